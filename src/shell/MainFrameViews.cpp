/*
 * Opens additional views of the active job and arranges view windows inside the MDI area. A
 * command is looked up in a table that gives the view kind and the warning for a missing document.
 * All placing is computed from the size of the area's viewport at the time of the call, so nothing
 * here follows a later resize.
 */
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/Qm1App.h"
#include "shell/QmSuperView.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace qm {

namespace {

struct OtherView {
    int command;
    ViewKind kind;
    const char* noDocumentMessage;
};

// Two commands lead to the same profile view; a new command needs only a row here.
constexpr OtherView kOtherViews[] = {
    {command::kThreeDViews, ViewKind::ThreeD, "No active document for 3D view command"},
    {command::kInteractiveDesign, ViewKind::Profile, "No active document for profile command"},
    {command::kDisplayProfile, ViewKind::Profile, "No active document for profile command"},
    {command::kDisplaySection, ViewKind::Section, "No active document for section view command"},
};

}  // namespace

void CMainFrame::OpenViewOfActiveJob(int id)
{
    // An id that is not in the table falls out of the loop without a message.
    for (const OtherView& other : kOtherViews) {
        if (other.command != id)
            continue;
        CQm1Doc* document = ActiveChildDocument();
        if (document == nullptr) {
            UiServices::Current().Message(other.noDocumentMessage, MessageIcon::Warning);
            return;
        }
        m_app.OpenView(*document, other.kind);
        return;
    }
}

void CMainFrame::PlaceNewViewWindow(QMdiSubWindow& window)
{
    const QSize area = m_mdiArea->viewport()->size();
    // In an area of 1200 by 800 the window becomes 900 by 600, which leaves x from 0 to 300 and y
    // from 0 to 200.
    window.resize(area * 3 / 4);
    const QPoint cascaded = window.pos();
    // A window's minimum size can make it larger than the area; std::max then keeps the upper
    // bound at 0, as std::clamp requires bounds in order.
    window.move(std::clamp(cascaded.x(), 0, std::max(area.width() - window.width(), 0)),
                std::clamp(cascaded.y(), 0, std::max(area.height() - window.height(), 0)));
}

// With one plan view, one profile view and at most one section view: the plan view takes the top
// two thirds, the profile view the bottom third (two thirds of the width when a section view is
// there) and the section view the bottom right. More than three views are tiled.
void CMainFrame::TileRoadworks()
{
    CQm1Doc* document = ActiveChildDocument();
    if (document == nullptr)
        return;
    const std::vector<CChildFrame*> frames = m_app.FramesOf(*document);
    if (frames.size() <= 1)
        return;
    if (frames.size() > 3) {
        m_mdiArea->tileSubWindows();
        return;
    }
    CChildFrame* plan = nullptr;
    CChildFrame* profile = nullptr;
    CChildFrame* section = nullptr;
    int plans = 0;
    int profiles = 0;
    int sections = 0;
    // Views of other classes are not counted. A plan, a profile and a 3D view therefore still get
    // the layout, but the 3D frame is only restored, not placed.
    for (CChildFrame* frame : frames) {
        const CQmSuperView& view = *frame->View();
        if (view.IsViewOfClass(kPlanViewClass)) {
            plan = frame;
            ++plans;
        } else if (view.IsViewOfClass(kProfileViewClass)) {
            profile = frame;
            ++profiles;
        } else if (view.IsViewOfClass(kSectionViewClass)) {
            section = frame;
            ++sections;
        }
    }
    // Exactly one plan and one profile also guarantee that both pointers are set below.
    if (plans != 1 || profiles != 1 || sections > 1)
        return;
    // A maximised or minimised frame has to return to its normal state before it can take a
    // geometry.
    for (CChildFrame* frame : frames)
        frame->showNormal();
    const int width = m_mdiArea->viewport()->width();
    const int height = m_mdiArea->viewport()->height();
    // In an area of 1200 by 900 the plan gets 1200 by 600, the profile 800 by 300 at y 600 and the
    // section 400 by 300 at x 800.
    plan->setGeometry(0, 0, width, 2 * height / 3);
    profile->setGeometry(0, 2 * height / 3, section != nullptr ? 2 * width / 3 : width, height / 3);
    if (section != nullptr)
        section->setGeometry(2 * width / 3, 2 * height / 3, width / 3, height / 3);
}

}  // namespace qm
