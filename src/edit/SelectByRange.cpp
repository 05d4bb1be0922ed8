/*
 * Turns range criteria from a dialog into the document's point selection. Both questions, the
 * criteria and how to combine the result with an existing selection, come before the search, so a
 * cancelled command does not run it.
 */
#include "edit/SelectByRange.h"

#include "document/ApplicationOptions.h"
#include "document/JobView.h"
#include "document/PointSelection.h"
#include "document/Qm1Doc.h"
#include "document/SelectedPointsPrompt.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

class CancellingPrompt final : public PointRangePrompt {
public:
    std::optional<PointRangeCriteria> Ask(CPointStore&, int, int) override { return std::nullopt; }
};

}  // namespace

PointRangePrompt& PointRangePrompt::Fallback()
{
    static CancellingPrompt cancelling;
    return cancelling;
}

void SelectPointsByRange(CQm1Doc& document)
{
    const std::optional<PointRangeCriteria> criteria =
        PointRangePrompt::Current().Ask(document.m_pointStore, document.m_modes.distanceOutputUnit,
                                        ApplicationOptions::Current().coordinateOrder);
    if (!criteria)
        return;
    std::vector<std::int32_t>& selection = document.GetSelectedPoints();
    // With nothing selected there is nothing to combine with, so Replace stands without a
    // question.
    std::optional<SelectionCombine> answer = SelectionCombine::Replace;
    if (!selection.empty())
        answer = SelectedPointsPrompt::Current().Ask();
    if (answer) {
        WaitCursorScope wait;
        const std::vector<std::int32_t> found =
            FindPointsInRanges(document.m_pointStore, *criteria, document.m_modes.distanceOutputUnit);
        CombinePointSelection(selection, *answer, found);
    }
    // Reached after Cancel in the second question too, with the selection unchanged.
    document.UpdateAllViews(kHintPointSelection);
}

}  // namespace qm
