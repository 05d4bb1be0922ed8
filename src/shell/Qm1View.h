#pragma once

#include "cogo/Digitizer.h"
#include "cogo/GpsInput.h"
#include "common/ui/EntryEditHost.h"
#include "document/CalcMsg.h"
#include "document/PlanViewTransforms.h"
#include "draw/PlanDrawState.h"
#include "shell/QmSuperView.h"
#include "shell/QtTabletSource.h"
#include "shell/ShortLineWindows.h"
#include "shell/tools/AddPointsTool.h"
#include "shell/tools/BearingSnapTool.h"
#include "shell/tools/ContourLabelTool.h"
#include "shell/tools/DialogPicksTool.h"
#include "shell/tools/DistanceSnapTool.h"
#include "shell/tools/FenceTool.h"
#include "shell/tools/JoinPicksTool.h"
#include "shell/tools/PlotWindowTool.h"
#include "shell/tools/SelectPointTool.h"
#include "shell/tools/SelectStringTool.h"
#include "shell/tools/SelectTriangleTool.h"
#include "shell/tools/StructureTool.h"
#include "shell/tools/SymbolTool.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace qm {

class CDrawingExport;
class CMainFrame;
struct CalculationSetting;
class CPlotControlParams;
class CPointStore;
class CStringFolder;
class CTriangulator;

// The plan view of a job: its world window and the transforms between world and screen, the
// zoom operations, the mouse tools (one a mode, in the order of ToolOrder) and picking, the
// calculation messages of the dialogs it keeps, and the drawing of the job on the screen and on paper
// by its plot-control parameters.
//
// The view keeps the modeless calculation dialog and string dialog that its commands open; both are
// guarded, so a dialog that went away is never used, and the view closes them when it goes.
class CQm1View final : public CQmSuperView, public CalcMsgReceiver, public EntryEditHost {
    Q_OBJECT

public:
    explicit CQm1View(CQm1Doc& document, QWidget* parent = nullptr);
    ~CQm1View() override;

    // Makes the view's plot-control parameters (from <job>.pcp, or the defaults) and draws.
    void OnInitialUpdate() override;
    // The string dialog works on the folders: it is cancelled before they go.
    void OnStringFoldersReleasing() override;

    // --- Drawing --------------------------------------------------------------------------------

    // Printing: the default printer's paper size, then millimetre tenths from the page's lower left.
    // Screen: the window (zoomed to the job's extents while unset) fitted to the client area.
    void OnPrepareDC(DeviceContext& dc) override;
    // The background, then the plan of the job (see DrawPlan).
    void OnDraw(DeviceContext& dc) override;
    void StopDrawing() override { m_drawState.m_abort = 1; }
    // The view's plot-control parameters; none before the initial update.
    CPlotControlParams* PlotParams() const { return m_plotParams.get(); }
    // The plan drawn into a drawing-export collector for the DWG, DXF and FPF exports (see
    // DrawPlanForExport); the export commands set m_drawState's exporting flags for the call. 0 when
    // no plot scale is set (said to the user), else 1.
    int DrawForExport(CDrawingExport* collector);
    // Export FPF and Export DXF: the plot drawn into a collector and written as
    // <export path>.fpf or .dxf (CPlotControlParams::GetExportFilePath). FPF says "created" only
    // after a complete write; DXF says nothing when done. Failures are said to the user.
    void ExportFpf();
    void ExportDxf();
    // A line between two world positions in a colour, at once; nothing when an end lies more than
    // 32000 pixels off.
    void DrawWorldLine(double e1, double n1, double e2, double n2, Rgb colour);
    // Many such lines, each in its colour, at once as one drawing.
    struct WorldLine {
        double e1 = 0.0;
        double n1 = 0.0;
        double e2 = 0.0;
        double n2 = 0.0;
        Rgb colour;
    };
    void DrawWorldLines(std::span<const WorldLine> lines);
    // Shows the inverted tracking cross at the world position, moving it from where it was.
    void DrawTrackingCross(double easting, double northing) override;

    // --- Zoom -----------------------------------------------------------------------------------

    void ZoomToExtents();
    void FitWindowToClient();
    void ZoomToBox(DcPoint corner, DcPoint opposite) override;
    void PanAlong(DcPoint from, DcPoint to) override;
    void ZoomPrevious();
    // Asks for a factor and zooms by it.
    void ZoomMagnification();
    // The print and symbol-export extent of the job (see PlanViewTransforms::PrintExtentOf).
    void ComputePrintExtent(DcRect& rectangle);
    // Export EMF (Symbol): asks for the metafile's name; with OK the next drawing records the plan
    // into it (m_transforms.m_emfExport, m_emfFileName) and then draws the screen again.
    void OnExportEmf();
    std::string m_emfFileName;

    // --- Dialogs --------------------------------------------------------------------------------

    // The calculation dialog that now takes the view's picks. The dialog takes picks as a
    // CoordMsgReceiver and tells the view it closes with "CalcMsg" 2. One still open stays open
    // beneath it (Edit / Query opened over a calculation), takes the picks again when the new one
    // closes, and takes them while it is the active window.
    void KeepCalculationDialog(QWidget* dialog);
    // The same for the Add Strings or Change Strings dialog.
    void KeepStringDialog(QWidget* dialog);
    QWidget* CurrentDialog() const { return m_currentDialog.data(); }
    QWidget* DialogBeneath() const { return m_dialogBeneath.data(); }
    QWidget* StringDialog() const { return m_stringDialog.data(); }

    // --- Messages -------------------------------------------------------------------------------

    int OnCalcMsg(int opcode, const CalcMsgPayload& payload) override;
    // The scalar form relayed by the main frame: opcodes whose parameter is a number or unused.
    int OnCalcMsg(int opcode, int number) override;

    // --- GPS positions (shell/Qm1ViewGps.cpp) --------------------------------------------------

    // A position text of the GPS program: the tracking cross, the toolbar, the point stored by the
    // options (at most once a fix for the job), the status panes and the view's following.
    int OnGpsInput(const std::string& text) override;
    // GPS Options and Pickup (the toolbar, then the GPS program).
    void OnGpsOptions();
    void OnGpsPickup();
    GpsStoreOptions m_gpsOptions;
    // The last fix, in local coordinates.
    GpsFix m_gpsFix;
    // The clock the storing by time reads; tests set their own.
    GpsClock m_gpsClock = SystemGpsClock();

    // --- The digitiser (shell/Qm1ViewDigitizer.cpp) ---------------------------------------------

    // A packet of the tablet: control points while setting up, then points captured beyond the
    // minimum distance; button 1 suspends the tablet. 1 when handled, 0 when suspended or missing.
    int OnDigitizerPacket(unsigned serial);
    void OnConfigureDigitizing();
    void OnUseExistingConfiguration();
    void OnChangeTolerance();
    void OnDigitizingEnd();
    void OnDigitizerInformation();
    // Key B: the nearest point to the puck and its position to the string dialog holding the picks.
    void OnDigitizerKey();
    TabletSource& Tablet();
    // While digitising: stops an enabled tablet, and takes up a suspended one again.
    void SuspendTablet() override;
    void ResumeTablet();
    std::unique_ptr<QtTabletSource> m_tabletSource;
    std::unique_ptr<CDigitizer> m_digitizer;
    int m_digitizing = 0;
    int m_digitizerSetup = 0;

    // --- The entry edits of the view's dialogs ----------------------------------------------------

    std::optional<int> BearingInputUnit() const override;
    std::optional<int> DistanceInputUnit() const override;
    void RequestPick(int request, QObject* edit) override;
    void SnapPointNumber(int number) override;
    void ShowPrompt(const std::string& text) override;
    void HidePrompt() override;
    bool PickAtLastMousePosition() override;

    // --- Commands (their rows: shell/commands/ViewCommands.cpp) --------------------------------

    // Add Points, Single Selection and Single String Selection exclude each other: switching one on
    // switches every other mode off. Select Independent Triangles toggles its mode alone.
    void ToggleMode(ModeTool& mode);
    // Escape: every mode the user switched on goes off (a pending symbol or plot window is dropped)
    // and the point, string and triangle selections are cleared.
    void OnEscape();
    // Enter: the tool drawing a figure of many clicks (a fence, a contour label line) ends it.
    void OnEnter();
    // Zoom In and Zoom Out about the centre; the window before becomes the previous window.
    void OnZoomIn();
    void OnZoomOut();
    // The single-key zooms: while the zoom window is armed and no box is dragged, disarms it, zooms
    // and redraws; otherwise nothing.
    void ZoomWhileArmed(void (*zoom)(CQm1View& view));
    // F2, F5, F6: toggles a point-label switch; switching it on switches the other labels off.
    void ToggleLabel(int ViewDisplaySettings::*label);
    // F4, F7, F8: toggles a display switch of the view.
    void ToggleDisplay(int ViewDisplaySettings::*displaySwitch);
    // F3: toggles the plot parameters' strings switch.
    void ToggleStringDisplay();
    // Position Plot Window: the outline of the plot sheet at the plot scale follows the mouse and a
    // click places the plot window; without a plot scale the user is told to set one.
    void OnPositionPlotWindow();
    // Plot Parameters and the commands of its pages: the sheet "View-Print-Export Control" on the
    // view's plot parameters, at a page (PlotSheetPageIndex) and with the Piling page's focus
    // (PilingFocus); OK redraws the view.
    void OpenPlotSheet(int startPage, int pilingFocus);
    // The calculation dialogs the view's commands open: the Bearing & Distance dialog (or Radiate),
    // none while another calculation dialog is open; and Edit / Query, over one that is open.
    void OpenBearingDistance(bool radiate);
    void OpenEditQuery();
    // Insert a Symbol: the symbol chosen in Symbol Details becomes pending, its box at its size in
    // the plan; Insert Text: the modeless Insert Text dialog, none while another calculation dialog
    // is open.
    void OnInsertSymbol();
    void OnInsertText();
    // A point calculation dialog that the function makes for the view and its job; none while
    // another calculation dialog is open.
    void OpenCalculationDialog(const std::function<QWidget*(const CalculationSetting& setting)>& make);
    // Join: the Join dialog, kept apart from the calculation dialogs; none while one is open.
    void OnJoin();
    // Calculate Contours of the view's surface, each cut drawn at once; when done, offers to save
    // them. Save Contours of the view's surface, then the contour display on.
    void OnCalculateContours();
    void OnSaveContours();
    // Manual contour labels: arms the entry of label lines (ContourLabelTool).
    void OnManualContourLabels();
    // The string dialog (Add Strings, Change Strings) that the function makes; none while one is open.
    void OpenStringDialog(const std::function<QWidget*(const CalculationSetting& setting)>& make);
    // Form Model (shell/Qm1ViewFormModel.cpp): forms the model of the view's surface, showing the
    // triangles as they come; once formed, writes every string folder's text file, shows the
    // triangles and the report when it holds lines.
    void OnFormModel();
    // Point Heights (shell/Qm1ViewHeights.cpp): the Interpolate Heights dialog over the job's points,
    // the view's surface preferred; the view repaints when a height changed.
    void OnInterpolateHeights();
    // Surface Area (shell/Qm1ViewSurfaceArea.cpp): how the area of the view's surface is given, by
    // the job's extents, a dragged box, drawn polygons or the job's "intri" strings.
    void OnSurfaceArea();
    // A polygon drawn with the Surface Area fence, added to the view's surface.
    void AddSurfaceAreaPolygon(const std::vector<WorldPoint>& polygon);
    // Export VRML 3D: the job's world to the plot's export name + ".wrl", then offers to view it.
    void OnExportVrml();
    // The volumes (shell/Qm1ViewVolumes.cpp): To a Plane and Storage Capacity run their dialogs
    // over the job's surfaces and report; Surface to Surface opens the Volume Between Surfaces
    // dialog as the view's current dialog.
    void OnVolumeToPlane();
    void OnStorageCapacity();
    void OnVolumeBetweenSurfaces();
    // Remove Triangles by the boundaries (shell/Qm1ViewModelEditing.cpp): trims the model to the
    // strings of the folder "bound", asking about open strings and undecided sides, then saves,
    // reloads and redraws it.
    void RemoveTrianglesByBoundaries();
    // Merge with Triangles: the breaklines of the model's surface forced into it (the view's
    // surface selects the points when no Form Model has run in the document).
    void OnMergeWithTriangles();
    // Writes every folder's text file, merges the breaklines with a Please Wait window, redraws
    // and shows the report when it holds lines.
    void MergeBreaklinesIntoModel(CQm1Doc& document, CTriangulator& model);

    // The view's world window and its transforms between world and screen, which the painters, the
    // picks and the mouse tools use; and what the painters read and set of the view besides.
    PlanViewTransforms m_transforms;
    PlanDrawState m_drawState;

    QPointer<QWidget> m_currentDialog;
    QPointer<QWidget> m_dialogBeneath;
    QPointer<QWidget> m_stringDialog;
    // The open Join dialog, which takes every click before the calculation dialogs.
    QPointer<QWidget> m_joinDialog;
    int m_stringDialogHasFocus = 0;

    // --- Mouse tools ----------------------------------------------------------------------------

    // The tool a press of the left button goes to now: the first in the order that takes it; none
    // when none does.
    MouseTool* ToolForPress() const;
    // Picking: the record index of the point picked at (x, y), asking which when several are near;
    // none when no point is within reach.
    std::optional<int> PickPoint(int x, double easting, double northing);
    // The point store of the view's job; none once the view left it or the store is closed.
    CPointStore* Store() const;

    // The plan view's own tools; the Zoom and Pan tools are the view base's.
    DistanceSnapTool m_distanceSnapTool{*this};
    BearingSnapTool m_bearingSnapTool{*this};
    FenceTool m_fenceTool{*this};
    ContourLabelTool m_contourLabelTool{*this};
    JoinPicksTool m_joinPicksTool{*this};
    DialogPicksTool m_dialogPicksTool{*this};
    AddPointsTool m_addPointsTool{*this};
    SelectPointTool m_selectPointTool{*this};
    SelectStringTool m_selectStringTool{*this};
    SelectTriangleTool m_selectTriangleTool{*this};
    PlotWindowTool m_plotWindowTool{*this};
    SymbolTool m_symbolTool{*this};
    StructureTool m_structureTool{*this};

    // The tracking cross in the overlay; a repaint of the scene leaves it, a cleared overlay does not.
    int m_crossShown = 0;
    int m_crossX = 0;
    int m_crossY = 0;

    // The world position of the mouse's last move over the view; 1e15 before the first.
    double m_lastMouseEasting = 1e15;
    double m_lastMouseNorthing = 1e15;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void OnOverlayCleared() override;

private:
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnMouseMove(int x, int y);
    void OnKeyUp(int key);
    void OnSetFocus();
    void ShowPositionReadouts(double easting, double northing);
    // Auto zoom or auto pan to the last GPS fix when it lies outside the window.
    void FollowGpsPosition();
    void StartDigitizer();
    // The window becomes the calibrated tablet's ground area, redrawn.
    void ShowTabletArea();
    void TakeControlPoint(int x, int y);
    void CapturePoint(double easting, double northing);

    // The mouse tools in the order a press is offered to them.
    std::vector<MouseTool*> ToolOrder();
    // The tool the moves and the release go to: the first in the order that drags; none when none
    // does.
    MouseTool* DraggingTool() const;
    MousePosition PositionAt(int x, int y) const;
    // Switches off every mode the user switched on (MouseTool::Cancel).
    void CancelModes();

    // The calculation messages, by kind.
    // Marks and labels the stored points of a list (numbers or arc point pairs) up to its end, and
    // passes each on to the string dialog.
    template <typename Entry>
    void MarkStoredPoints(std::span<const Entry> entries);
    void MarkPoint(int number);
    void DialogClosing(const CoordMsgReceiver* closing);
    void DrawInvertedLine(double e1, double n1, double e2, double n2);
    void DrawInvertedRay(double easting, double northing, double bearingRadians);
    // The screen square a circle of the world is drawn in.
    DcRect CircleBounds(double centreEasting, double centreNorthing, double radius) const;
    void DrawInvertedCircle(const CalcCircle& circle);
    void DrawInvertedArc(const CalcArc& arc);
    void HighlightString(CStringFolder* folder);
    void HighlightTriangle(int triangle);
    void AddTriangle(const CalcTrianglePoints& corners);
    void DrawTriangleOutline(int triangle);
    // The world positions of a triangle's corners; false when it or a corner is missing.
    bool TriangleCorners(int triangle, double (&eastings)[3], double (&northings)[3]);

    // A dialog the view keeps: the commands' states follow its closing.
    void WatchKeptDialog(QWidget* dialog);
    bool CanOpenCalculationDialog() const { return m_currentDialog.isNull(); }

    std::unique_ptr<CPlotControlParams> m_plotParams;
    // The short-line tables of the job's drawing in tag mode.
    ShortLineWindows m_shortLineWindows{this};
    const std::vector<MouseTool*> m_tools = ToolOrder();
};

}  // namespace qm
