/*
 * Answers whether a command can run or shows its check mark, by reading state and changing none. A
 * rule looks at the scope's document, frame or plan view, or asks whether a subsystem has
 * installed a dialog, and some rules combine both. Where a rule needs a part of the scope that is
 * null, that part counts as nothing selected, nothing open to act on or nothing switched on, so a
 * rule can be asked with any scope.
 */
#include "shell/commands/EnableRules.h"

#include "common/NullValue.h"
#include "document/ExchangeDialogs.h"
#include "document/JoinStringsPrompt.h"
#include "document/QaPrompts.h"
#include "document/Qm1Doc.h"
#include "document/StringFolderPrompts.h"
#include "document/WorkingSurfaceModel.h"
#include "document/ui/ModeSheetSurfacePages.h"
#include "edit/PointListing.h"
#include "edit/SelectByRange.h"
#include "edit/ShortLineParameters.h"
#include "edit/StringListing.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"

#include <cstddef>

namespace qm {

namespace {

// A scope without a document counts as zero points, so the selection rules built on this need no
// null test of their own. The string and triangle counts below work alike.
std::size_t SelectedPointCount(const CommandScope& scope)
{
    return scope.document != nullptr ? scope.document->GetSelectedPoints().size() : 0;
}

std::size_t SelectedStringCount(const CommandScope& scope)
{
    return scope.document != nullptr ? scope.document->GetSelectedStrings().size() : 0;
}

std::size_t SelectedTriangleCount(const CommandScope& scope)
{
    return scope.document != nullptr ? scope.document->GetSelectedTriangles().size() : 0;
}

}  // namespace

bool PointsSelected(const CommandScope& scope)
{
    return SelectedPointCount(scope) > 0;
}

bool PointsOrStringsSelected(const CommandScope& scope)
{
    return SelectedPointCount(scope) > 0 || SelectedStringCount(scope) > 0;
}

bool StringsSelected(const CommandScope& scope)
{
    return SelectedStringCount(scope) > 0;
}

bool TwoStringsSelected(const CommandScope& scope)
{
    return SelectedStringCount(scope) >= 2;
}

// An exact count, unlike TwoStringsSelected, which accepts any number from two up: with three
// strings selected this is false and that one true.
bool OneStringSelected(const CommandScope& scope)
{
    return SelectedStringCount(scope) == 1;
}

bool TrianglesSelected(const CommandScope& scope)
{
    return SelectedTriangleCount(scope) > 0;
}

// Exactly two, because the command it enables swaps the sides of a pair: one triangle or three
// selected give false.
bool TwoTrianglesSelected(const CommandScope& scope)
{
    return SelectedTriangleCount(scope) == 2;
}

bool ClipboardOffersJobBlock(const CommandScope& scope)
{
    return scope.frame != nullptr && scope.frame->ClipboardOffersJobBlock();
}

bool JobHasHeights(const CommandScope& scope)
{
    if (scope.document == nullptr)
        return false;
    // The count is tested first, so the heights are read only from a store that holds points. One
    // extreme that is not null is enough; both must be null for a job with points to be refused.
    CPointStore& store = scope.document->m_pointStore;
    return store.GetCount() > 0 &&
           (!IsNullValue(store.GetMinHeight(0)) || !IsNullValue(store.GetMaxHeight(0)));
}

bool BackupDialogAvailable(const CommandScope&)
{
    return ExchangeDialogs::Installed() != nullptr;
}

bool ExportPossible(const CommandScope& scope)
{
    // True for an empty job even with no dialogs installed, since ExportJob then just shows its
    // message. With 5 points and no dialogs both halves are false, which keeps ExportJob from
    // reaching for dialogs that are not there.
    return ExchangeDialogs::Installed() != nullptr ||
           (scope.document != nullptr && scope.document->m_pointStore.GetCount() == 0);
}

bool StringFileDialogAvailable(const CommandScope&)
{
    return StringFilePrompt::Installed() != nullptr;
}

bool DuplicateFilterDialogAvailable(const CommandScope&)
{
    return QaDuplicatesPrompt::Installed() != nullptr;
}

bool PointRangeDialogAvailable(const CommandScope&)
{
    return PointRangePrompt::Installed() != nullptr;
}

bool PointListingAvailable(const CommandScope& scope)
{
    // Both conditions must hold: with the prompt installed but no points selected, the listing
    // stays disabled.
    return PointListingPrompt::Installed() != nullptr && PointsSelected(scope);
}

bool StringListingAvailable(const CommandScope& scope)
{
    return StringListFormatPrompt::Installed() != nullptr && StringsSelected(scope);
}

bool ShortLineParamsDialogAvailable(const CommandScope&)
{
    return ShortLineModePrompt::Installed() != nullptr;
}

bool StringPointsCheckDialogAvailable(const CommandScope&)
{
    return QaStringPointsPrompt::Installed() != nullptr;
}

bool StepCheckDialogAvailable(const CommandScope&)
{
    return QaStepsPrompt::Installed() != nullptr;
}

bool CodeLibraryCheckDialogAvailable(const CommandScope&)
{
    return QaCodeLibraryPrompt::Installed() != nullptr;
}

bool JoinStringsPossible(const CommandScope& scope)
{
    return JoinStringsPrompt::Installed() != nullptr && TwoStringsSelected(scope);
}

bool JobHasRoadObjects(const CommandScope& scope)
{
    return scope.document != nullptr && scope.document->GetRoadObjects() != nullptr;
}

bool ModeSheetSurfacePagesAvailable(const CommandScope&)
{
    return ModeSheetSurfacePages::Installed() != nullptr;
}

bool NoCalculationDialog(const CommandScope& scope)
{
    // False, not true, when the active view is no plan view, as there is then no view to open a
    // dialog in.
    return scope.planView != nullptr && scope.planView->CurrentDialog() == nullptr;
}

bool NoCalculationOrStringDialog(const CommandScope& scope)
{
    // The order matters: NoCalculationDialog is true only with a plan view present, so the second
    // half can use the pointer without testing it.
    return NoCalculationDialog(scope) && scope.planView->StringDialog() == nullptr;
}

bool AddPointsOn(const CommandScope& scope)
{
    // Used as a check mark, so with another kind of view active the command simply shows
    // unchecked. The three tool rules below work alike.
    return scope.planView != nullptr && scope.planView->m_addPointsTool.IsOn();
}

bool SelectPointOn(const CommandScope& scope)
{
    return scope.planView != nullptr && scope.planView->m_selectPointTool.IsOn();
}

bool SelectStringOn(const CommandScope& scope)
{
    return scope.planView != nullptr && scope.planView->m_selectStringTool.IsOn();
}

bool SelectTriangleOn(const CommandScope& scope)
{
    return scope.planView != nullptr && scope.planView->m_selectTriangleTool.IsOn();
}

bool InstantHeightOn(const CommandScope& scope)
{
    // Either step can end in null, a scope without a document or a job without a surface model,
    // and both leave the mark off.
    const WorkingSurfaceModel* model =
        scope.document != nullptr ? scope.document->GetSurfaceModel() : nullptr;
    return model != nullptr && model->InstantHeightDisplay();
}

}  // namespace qm
