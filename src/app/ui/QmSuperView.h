#pragma once

#include "app/JobView.h"
#include "app/ViewDisplaySettings.h"
#include "app/ui/CommandTarget.h"

#include <QWidget>

#include <span>
#include <string>

namespace qm {

class CQm1Doc;

// The common base of the four views of a job (plan, 3D, profile and section): the copies of the
// job's drive, folder and name, the view's display settings that the Modes sheet edits and
// <job>.mde keeps, its surface, and the pan and zoom rubber-band state. It registers with its
// document when made and leaves it when detached or destroyed. The string class definitions are
// the document's (one list per job).
class CQmSuperView : public QWidget, public JobView, public CommandTarget {
    Q_OBJECT

public:
    // className is the view's class name, by which the document and the main frame tell views apart
    // (kPlanViewClass and its siblings in JobView.h).
    CQmSuperView(CQm1Doc& document, const char* className, QWidget* parent = nullptr);
    ~CQmSuperView() override;

    // The document, or none once the view has left it.
    CQm1Doc* GetDocument() const { return document_; }
    // Leaves the document: the job is closing and the view is about to go.
    void DetachFromDocument();

    // The first showing: takes the job path and active surface, resolves the point range and reads
    // the job's string class definitions.
    virtual void OnInitialUpdate();

    // JobView
    void OnDocumentUpdate(int hint) override;
    void OnStringFoldersReleasing() override {}
    ViewDisplaySettings& DisplaySettings() override { return m_display; }
    bool IsViewVisible() const override { return isVisible(); }
    const char* ViewClassName() const override { return className_; }
    // Views that are not plan views take no calculation messages and no GPS positions.
    int OnCalcMsg(int opcode, int number) override;
    int OnGpsInput(const std::string& text) override;

    // CommandTarget: Pan, Zoom and Export EMF (Symbol).
    std::optional<bool> CommandState(int id) override;
    bool OnCommand(int id) override;

    // Arms the pan, or the zoom by a box, for the next press of the left button.
    void OnPan();
    void OnZoomWindow();

    std::string m_viewDrive;
    std::string m_viewFolder;
    std::string m_viewJob;
    ViewDisplaySettings m_display;
    int m_panState = 0;
    int m_zoomWindow = 0;
    int m_zoomState = 0;
    int m_anchorX = -1;
    int m_anchorY = -1;
    int m_lastX = -1;
    int m_lastY = -1;

private:
    static std::span<const AlwaysEnabledCommand<CQmSuperView>> Commands();

    CQm1Doc* document_;
    const char* className_;
};

}  // namespace qm
