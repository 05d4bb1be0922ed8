/*
 * Supplies the rows for point and string editing, with the small adapters their handlers need.
 * RunOnTarget gives a handler its target and, when it asks, the scope; a function that needs more,
 * such as the line types or a dialog factory, is wrapped here. Document rows act on the job
 * itself, while plan view rows open dialogs through the view or run a command object on the view's
 * job. The handlers that change the job here finish by updating all its views.
 */
#include "document/Commands.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/AlterSelectedPoints.h"
#include "edit/CloseStrings.h"
#include "edit/DataUtilities.h"
#include "edit/DropPointsFromStrings.h"
#include "edit/PointListing.h"
#include "edit/QaReportChecks.h"
#include "edit/ReplacePointsWithArcs.h"
#include "edit/SelectByRange.h"
#include "edit/ShortLineParameters.h"
#include "edit/StringListing.h"
#include "edit/ui/AddStringsDlg.h"
#include "edit/ui/AlterStringsDlg.h"
#include "edit/ui/ChangeStringsDlg.h"
#include "edit/ui/CodeSplittingDlg.h"
#include "edit/ui/CompressPointsDlg.h"
#include "edit/ui/DataThinningDlg.h"
#include "edit/ui/HeightUnitsDlg.h"
#include "edit/ui/ReStringDlg.h"
#include "edit/ui/RotatePointsDlg.h"
#include "edit/ui/SelectStringIdsDlg.h"
#include "edit/ui/SimilarityDlg.h"
#include "edit/ui/SoundingsDlg.h"
#include "edit/ui/SpliceStringsDlg.h"
#include "edit/ui/SplitStringDlg.h"
#include "edit/ui/TranslatePointsDlg.h"
#include "edit/ui/TraverseAdjustDlg.h"
#include "platform/UiServices.h"
#include "shell/LineTypeServices.h"
#include "shell/Qm1View.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"
#include "shell/commands/OpenCalculation.h"

namespace qm {

namespace {

using namespace command;

constexpr const char* kNotYetImplementedMessage = "not yet implemented";

void CheckBreaklines(CQm1Doc&)
{
    UiServices::Current().Message(kNotYetImplementedMessage);
}

// The next string drawing measures every labelled segment again.
void RecalcShortLines(CQm1Doc& document)
{
    // Set before the views are updated, so that the drawing which follows already finds the flag.
    document.GetShortLineTable().m_recalc = 1;
    document.UpdateAllViews(kHintJobData);
}

// Add Strings and Change Strings: the view's string dialog, with the program's line types.
template <typename Dialog>
void OpenStringEditor(CQm1View& view)
{
    // The view receives a factory, not a finished dialog, because the CalculationSetting the
    // constructor needs comes from the view. The lambda holds the view by reference and so must
    // not outlive it. The rows using this handler carry NoCalculationOrStringDialog, which
    // disables them while either kind of dialog is open.
    view.OpenStringDialog([&view](const CalculationSetting& setting) {
        return new Dialog(setting, LineTypeServices::Program(), &view);
    });
}

// Alter Selected Strings, with the program's line types.
void AlterStringsWithLineTypes(CQm1Doc& document)
{
    // AlterStrings takes the line types as a second argument, which a row's handler cannot be
    // given, so this wrapper fetches them at the moment the command runs.
    AlterStrings(document, LineTypeServices::Program());
}

// A string dialog the view keeps, taking the view's picks.
template <typename Dialog>
void OpenStringOperation(CQm1View& view)
{
    // Differs from OpenStringEditor in passing no line types and in going through the view's
    // calculation dialog. Unravel, Re-String and Splice are disabled while such a dialog is open;
    // Split is instead tied to exactly one selected string.
    view.OpenCalculationDialog(
        [&view](const CalculationSetting& setting) { return new Dialog(setting, &view); });
}

// A command object on the job's selections; the views are drawn again after it.
template <typename Command>
void RunStringCommand(CQm1View& view)
{
    // A view without a document is left alone: no command object is made and nothing is redrawn.
    if (CQm1Doc* document = view.GetDocument()) {
        // Nothing is called on the object, so its constructor has to do the whole edit. It must
        // stay ahead of the update, or the views would be told to redraw the old data.
        const Command command(*document);
        document->UpdateAllViews(kHintJobData);
    }
}

// A handler may be a free function, a template instance or a member function, since RunOnTarget
// calls it through std::invoke. A row without a rule is enabled whenever its target is there, so
// Drop, Replace and Close can be chosen with an empty selection. Edit and Query share one handler
// and differ in number and text; Query's text puts a status prompt before the line break.
constexpr CommandRow kRows[] = {
    // Points
    {kSelectPointRange, "Select by &Range", OnDocument<SelectPointsByRange>, PointRangeDialogAvailable},
    {kAlterPoints, "A&lter", OnDocument<AlterSelectedPoints>, PointsSelected},
    {kCompressNumbering, "Compress &Numbering", OnDocument<CompressPointNumbering>, PointsSelected},
    {kRotatePoints, "&Rotate", OnPlanView<OpenPointCalculation<CRotatePointsDlg>>, PointsSelected},
    {kTranslatePoints, "Tran&slate", OnPlanView<OpenPointCalculation<CTranslatePointsDlg>>, PointsSelected},
    {kTransformPoints, "Trans&form", OnPlanView<OpenPointCalculation<CSimilarityDlg>>, PointsSelected},
    {kListPoints, "L&ist", OnDocument<ListSelectedPoints>, PointListingAvailable},
    {kCodeSplitting, "Code Splitting", OnDocument<SplitSelectedCodes>, PointsSelected},
    {kPointsNotInStrings, "Points not in Strings", OnDocument<QaPointsNotInStrings>},
    {kCodesNotInLibrary, "Codes not in Code Library", OnDocument<QaCodesNotInLibrary>,
     CodeLibraryCheckDialogAvailable},
    {kCheckForSteps, "Check for Steps", OnDocument<QaCheckSteps>, StepCheckDialogAvailable},
    {kCheckBreaklines, "Check Breaklines", OnDocument<CheckBreaklines>},
    {kConvertSoundings, "&Convert Soundings to Levels", OnDocument<ConvertSoundings>, JobHasHeights},
    {kConvertHeightUnits, "Convert H&eight Units", OnDocument<ConvertJobHeightUnits>},
    {kSimpleThinning, "Simple", OnDocument<ThinJobPoints>},
    {kThinByCoordinates, "Thin via easting,northing,randomn etc", AlwaysDisabled(Target::PlanView)},
    {kEditPoint, "&Edit", OnPlanView<&CQm1View::OpenEditQuery>},
    {kQuery, "Query details about a point\nQuery", OnPlanView<&CQm1View::OpenEditQuery>},
    {kTraverseAdjustment, "Traverse Adjustment", OnPlanView<OpenPointCalculation<CTraverseAdjustDlg>>},
    // Strings
    {kSelectStringRange, "Select by &Range", OnDocument<SelectStringIds>},
    {kAlterStrings, "&Alter", OnDocument<AlterStringsWithLineTypes>, StringsSelected},
    {kCopyStringIdsToCodes, "C&opy String ID's to Codes", OnDocument<CopyStringIdsToCodes>, StringsSelected},
    {kListStrings, "&Listings", OnDocument<ListSelectedStrings>, StringListingAvailable},
    {kShortLineParameters, "Short Line Parameters", OnDocument<EditShortLineParameters>,
     ShortLineParamsDialogAvailable},
    {kRecalcShortLines, "Recalc Short Lines", OnDocument<RecalcShortLines>},
    {kAddStrings, "&Add...", OnPlanView<OpenStringEditor<CAddStringsDlg>>, NoCalculationOrStringDialog},
    {kChangeStrings, "&Change...", OnPlanView<OpenStringEditor<CChangeStringsDlg>>,
     NoCalculationOrStringDialog},
    {kSplitString, "&Split", OnPlanView<OpenStringOperation<CSplitStringDlg>>, OneStringSelected},
    {kUnravelString, "&Unravel Twisted String", OnPlanView<OpenStringOperation<CUnravelStringDlg>>,
     NoCalculationDialog},
    {kReString, "&Re-String", OnPlanView<OpenStringOperation<CReStringDlg>>, NoCalculationDialog},
    {kSpliceStrings, "&Splice Strings", OnPlanView<OpenStringOperation<CSpliceStringsDlg>>,
     NoCalculationDialog},
    {kDropPointsFromStrings, "&Drop points from strings",
     OnPlanView<RunStringCommand<CDropPointsFromStrings>>},
    {kReplacePointsWithArcs, "Replace Points with Arcs",
     OnPlanView<RunStringCommand<CReplacePointsWithArcs>>},
    {kCloseString, "Close a string", OnPlanView<RunStringCommand<CCloseStrings>>},
};

}  // namespace

// The table's index keeps pointers to these rows, so kRows must keep its static storage and not
// become a local or a container that is refilled.
std::span<const CommandRow> EditingCommandRows()
{
    return kRows;
}

}  // namespace qm
