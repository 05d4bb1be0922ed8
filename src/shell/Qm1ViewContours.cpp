// The plan view's contour commands: Calculate Contours and Save Contours.

#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "surface/ContourSetPart.h"
#include "surface/JobSurfaces.h"
#include "surface/SaveContours.h"

#include <vector>

namespace qm {

namespace {

constexpr const char* kSaveNow = "Contours have been calculated\nSave them now ?";
constexpr const char* kSorting = "Sorting contours";

// Draws the cuts of Calculate Contours on the view as they come, a batch as one drawing.
class ViewCutSink final : public ContourCutSink {
public:
    explicit ViewCutSink(CQm1View& view) : view_(view) {}
    void DrawCuts(std::span<const DrawnContourCut> cuts) override
    {
        lines_.clear();
        for (const DrawnContourCut& cut : cuts)
            lines_.push_back({cut.e1, cut.n1, cut.e2, cut.n2, cut.colour});
        view_.DrawWorldLines(lines_);
        UiServices::Current().ProcessPendingEvents();
    }

private:
    CQm1View& view_;
    std::vector<CQm1View::WorldLine> lines_;
};

}  // namespace

void CQm1View::OnCalculateContours()
{
    CContourSet* contours = ContoursOfSurface(GetDocument(), m_display.m_surfaceNumber);
    if (contours == nullptr)
        return;
    ViewCutSink sink(*this);
    int calculated = 0;
    {
        WaitCursorScope wait;
        calculated = contours->Calculate(&sink);
    }
    if (calculated != 0 &&
        UiServices::Current().Ask(kSaveNow, AskButtons::YesNo, MessageIcon::Question) == Answer::Yes)
        OnSaveContours();
}

void CQm1View::OnSaveContours()
{
    CQm1Doc* document = GetDocument();
    CSurfaceList* surfaces = document != nullptr ? SurfacesOf(*document) : nullptr;
    if (surfaces == nullptr)
        return;
    UiServices& ui = UiServices::Current();
    ui.Status(kSorting);
    {
        WaitCursorScope wait;
        SaveContours([&ui](const std::string& stage) { ui.Status(stage); }, document->GetJobDrive(),
                     document->GetJobFolder(), document->GetJobName(), *surfaces, m_display.m_surfaceNumber,
                     1);
    }
    ui.Status("");
    m_display.m_showContours = 1;
    // Every view of the job shows the contour file as it is now.
    document->UpdateAllViews(kHintJobData);
}

}  // namespace qm
