#pragma once

#include "document/JobView.h"
#include "document/ModeSheetOrder.h"
#include "document/ViewDisplaySettings.h"
#include "platform/TransientOverlay.h"
#include "shell/tools/PanLineTool.h"
#include "shell/tools/ZoomBoxTool.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <span>
#include <string>
#include <vector>

class QPrinter;

namespace qm {

class CMainFrame;
class CQm1Doc;
class DeviceContext;

// A key of a view and the command it gives.
struct KeyCommand {
    int key;
    int command;
};

// The common base of the four views of a job (plan, 3D, profile and section): the copies of the
// job's drive, folder and name, the view's display settings that the Modes sheet edits and
// <job>.mde keeps, its surface, and the mouse tools of the Zoom and Pan commands, which the view
// lists in the order its mouse handling offers a press to its tools. It registers with its document
// when made and leaves it when detached or destroyed. The string class definitions are the
// document's (one list per job).
class CQmSuperView : public QWidget, public JobView {
    Q_OBJECT

public:
    // className is the view's class name, by which the document and the main frame tell views apart
    // (kPlanViewClass and its siblings in JobView.h).
    CQmSuperView(CQm1Doc& document, const char* className, QWidget* parent = nullptr);
    ~CQmSuperView() override;

    // The document, or none once the view has left it.
    CQm1Doc* GetDocument() const { return m_document; }
    // Leaves the document: the job is closing and the view is about to go.
    void DetachFromDocument();
    // The main frame; none without a running program or once the view is going (the frame may be
    // going with it).
    CMainFrame* Frame() const;

    // The first showing: takes the job path and active surface, resolves the point range and reads
    // the job's string class definitions.
    virtual void OnInitialUpdate();

    // JobView
    void OnDocumentUpdate(int hint) override;
    void OnStringFoldersReleasing() override {}
    ViewDisplaySettings& DisplaySettings() override { return m_display; }
    bool IsViewVisible() const override { return isVisible(); }
    const char* ViewClassName() const override { return m_className; }
    std::optional<ViewKind> GetViewKind() const override { return m_kind; }
    void InvalidateView() override { Redraw(); }
    // Views that are not plan views take no calculation messages and no GPS positions.
    int OnCalcMsg(int opcode, int number) override;
    int OnGpsInput(const std::string& text) override;

    // Arms the pan, or the zoom by a box, for the next press of the left button; a digitising
    // tablet stops until the box or the line is done.
    void OnPan()
    {
        SuspendTablet();
        m_panLineTool.Arm();
    }
    void OnZoomWindow()
    {
        SuspendTablet();
        m_zoomBoxTool.Arm();
    }
    // A view that digitises stops its tablet while the mouse works.
    virtual void SuspendTablet() {}
    // What the zoom box and the pan line do at their release, in client pixels: the window becomes
    // the box (fitted) and the view is drawn again; the window moves by the line. A view without a
    // world window does nothing.
    virtual void ZoomToBox(DcPoint, DcPoint) {}
    virtual void PanAlong(DcPoint, DcPoint) {}

    // Layer Sheet, Mode Sheet and Surface Parameters: the modal sheet "Layers, Modes, Surface
    // Parameters" on the view and its job, opened at its first page of that order. OK gives the view,
    // the job and the program the sheet's values (ApplyModeSheet), makes a constant layer the
    // toolbar's only layer and draws the view again; the views of the job are drawn again too when
    // the Layers page changed the layer table.
    void OpenModeSheet(ModeSheetOrder order);

    // --- Drawing --------------------------------------------------------------------------------

    // Sets up a device context for the view's drawing (the screen or paper).
    virtual void OnPrepareDC(DeviceContext& dc);
    // Draws the view's scene; the screen's is the whole client area.
    virtual void OnDraw(DeviceContext& dc);
    // Draws at once over the scene, as a Windows client device context does: what draw draws with an
    // inverting raster operation toggles as one transient figure, the rest stays as marks (see
    // TransientOverlay). Device units are the client area's pixels.
    void DrawOnClient(const std::function<void(DeviceContext& dc)>& draw);
    const TransientOverlay& Overlay() const { return m_overlay; }
    // An inverted polyline in client pixels, at once: drawing it again removes it.
    void DrawInvertedPolyline(const std::vector<DcPoint>& points);
    // A full repaint: the overlay is cleared and the scene drawn again (invalidate with erasing).
    // The scene is drawn as soon as the program is idle, outside a paint event, so that a long
    // drawing can hand pending input over and stop at Escape.
    void Redraw();

    // --- Printing -------------------------------------------------------------------------------

    // Draws the view on the printer's page (OnPrepareDC, then OnDraw); a view that renders its
    // picture another way prints it its own way.
    virtual void PrintOn(QPrinter& printer);
    // Print: the print dialog, then the page. Print Preview: the page in the preview window.
    void OnFilePrint();
    void OnFilePrintPreview();

    std::string m_viewDrive;
    std::string m_viewFolder;
    std::string m_viewJob;
    ViewDisplaySettings m_display;
    ZoomBoxTool m_zoomBoxTool{*this};
    PanLineTool m_panLineTool{*this};

protected:
    // Gives the command of the key's row of the table to the main frame for this view; false when
    // the table has no row for the key.
    bool RouteKey(std::span<const KeyCommand> table, int key);
    // The view's destruction has begun: Frame gives none from now on.
    void MarkGoing() { m_going = true; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The overlay was cleared by a full repaint: figures the view remembers drawing are gone.
    virtual void OnOverlayCleared() {}
    // True while a drawing may let pending input through (not inside a paint event, whose input
    // has to wait until it is done).
    bool MayLetEventsThrough() const { return m_letEventsThrough; }

private:
    // Draws the scene into its image; a drawing already under way (the handed-over input asked for
    // another) is left to finish, and the scene stays stale.
    void DrawScene(bool letEventsThrough);
    void ScheduleSceneDrawing();

    CQm1Doc* m_document;
    const char* m_className;
    const std::optional<ViewKind> m_kind;
    TransientOverlay m_overlay;
    QImage m_scene;
    bool m_sceneStale = true;
    bool m_sceneScheduled = false;
    bool m_drawing = false;
    bool m_letEventsThrough = false;
    bool m_going = false;
};

}  // namespace qm
