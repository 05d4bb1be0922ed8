/*
 * Runs the contour clipping of a view and arms the fence for its two profile commands. Clipping
 * does its work at once and then refreshes the job's views, while the profile commands only
 * prepare the fence tool and leave the rest to the user's clicks.
 */
#include "shell/ContourClipAndProfileCommands.h"

#include "common/ProgressText.h"
#include "common/ui/PleaseWaitDlg.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/BoundaryQuestionDialogs.h"
#include "shell/Qm1View.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetPart.h"
#include "surface/TriangleSetEx.h"
#include "surface/WorkingTriangleModel.h"

namespace qm {

namespace {

constexpr const char* kTwoClicks = "Use mouse to click in two points for profile";
constexpr const char* kClicksAndEnter = "Use mouse to click in points for profile, Press Enter to finish";

void ArmProfile(CQm1View& view, FenceAction action, const char* status)
{
    CQm1Doc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // Only a profile taken from the model needs one: a missing model, or a check result other than
    // 0, ends the command with nothing armed.
    if (view.m_display.m_interpolateFromContours == 0) {
        const CTriangleSetEx* model = WorkingModelOf(*document);
        if (model == nullptr || model->CheckModel(nullptr) != 0)
            return;
    }
    UiServices::Current().Status(status);
    view.m_fenceTool.Arm(action);
}

}  // namespace

void RunContourClipping(CQm1View& view)
{
    CQm1Doc* document = view.GetDocument();
    CContourSet* contours = ContoursOfSurface(document, view.m_display.m_surfaceNumber);
    if (contours == nullptr)
        return;
    int rewritten = 0;
    {
        // The block ends the wait window's life before the views are updated.
        CPleaseWaitDlg wait(&view);
        wait.Create();
        const ProgressTextWindows windows(&wait, &wait);
        BoundaryQuestionDialogs questions(&view);
        rewritten = contours->ClipToBoundaries(document->FindStringFolder("bound"), questions,
                                               [&wait] { return wait.IsCancelRequested(); });
    }
    // With nothing rewritten, the view's contour setting and the other views stay as they are.
    if (rewritten == 0)
        return;
    view.m_display.m_showContours = 1;
    // Every view of the job shows the contour file as it is now.
    document->UpdateAllViews(kHintJobData);
}

void ArmSimpleProfile(CQm1View& view)
{
    ArmProfile(view, FenceAction::SimpleProfile, kTwoClicks);
}

void ArmMultiProfile(CQm1View& view)
{
    ArmProfile(view, FenceAction::MultiProfile, kClicksAndEnter);
}

}  // namespace qm
