#include "document/Commands.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/PointListing.h"
#include "edit/QaReportChecks.h"
#include "edit/SelectByRange.h"
#include "edit/ShortLineParameters.h"
#include "edit/StringListing.h"
#include "edit/ui/AddStringsDlg.h"
#include "edit/ui/ChangeStringsDlg.h"
#include "edit/ui/SelectStringIdsDlg.h"
#include "platform/UiServices.h"
#include "shell/LineTypeServices.h"
#include "shell/Qm1View.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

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
    document.GetShortLineTable().m_recalc = 1;
    document.UpdateAllViews(kHintJobData);
}

template <typename Dialog>
void OpenStringEditor(CQm1View& view)
{
    view.OpenStringDialog([&view](const CalculationSetting& setting) {
        return new Dialog(setting, LineTypeServices::Program(), &view);
    });
}

constexpr const char* kAlter = "altering selected points";
constexpr const char* kMoving = "moving points";
constexpr const char* kQa = "the QA checks";
constexpr const char* kOptions = "the data utilities";
constexpr const char* kStringOperations = "the string operations";
constexpr const char* kTraverse = "the traverse adjustment";

constexpr CommandRow kRows[] = {
    // Points
    {kSelectPointRange, "Select by &Range", OnDocument<SelectPointsByRange>, PointRangeDialogAvailable},
    {kAlterPoints, "A&lter", Awaiting(Target::Document, kAlter), PointsSelected},
    {kCompressNumbering, "Compress &Numbering", Awaiting(Target::Document, kAlter), PointsSelected},
    {kRotatePoints, "&Rotate", Awaiting(Target::PlanView, kMoving), PointsSelected},
    {kTranslatePoints, "Tran&slate", Awaiting(Target::PlanView, kMoving), PointsSelected},
    {kTransformPoints, "Trans&form", Awaiting(Target::PlanView, kMoving), PointsSelected},
    {kListPoints, "L&ist", OnDocument<ListSelectedPoints>, PointListingAvailable},
    {kCodeSplitting, "Code Splitting", Awaiting(Target::Document, kQa), PointsSelected},
    {kPointsNotInStrings, "Points not in Strings", OnDocument<QaPointsNotInStrings>},
    {kCodesNotInLibrary, "Codes not in Code Library", OnDocument<QaCodesNotInLibrary>,
     CodeLibraryCheckDialogAvailable},
    {kCheckForSteps, "Check for Steps", OnDocument<QaCheckSteps>, StepCheckDialogAvailable},
    {kCheckBreaklines, "Check Breaklines", OnDocument<CheckBreaklines>},
    {kConvertSoundings, "&Convert Soundings to Levels", Awaiting(Target::Document, kOptions), JobHasHeights},
    {kConvertHeightUnits, "Convert H&eight Units", Awaiting(Target::Document, kOptions)},
    {kSimpleThinning, "Simple", Awaiting(Target::Document, kOptions)},
    {kThinByCoordinates, "Thin via easting,northing,randomn etc", AlwaysDisabled(Target::PlanView)},
    {kEditPoint, "&Edit", OnPlanView<&CQm1View::OpenEditQuery>},
    {kQuery, "Query details about a point\nQuery", OnPlanView<&CQm1View::OpenEditQuery>},
    {kTraverseAdjustment, "Traverse Adjustment", Awaiting(Target::PlanView, kTraverse)},
    // Strings
    {kSelectStringRange, "Select by &Range", OnDocument<SelectStringIds>},
    {kAlterStrings, "&Alter", Awaiting(Target::Document, kAlter), StringsSelected},
    {kCopyStringIdsToCodes, "C&opy String ID's to Codes", Awaiting(Target::Document, kOptions),
     StringsSelected},
    {kListStrings, "&Listings", OnDocument<ListSelectedStrings>, StringListingAvailable},
    {kShortLineParameters, "Short Line Parameters", OnDocument<EditShortLineParameters>,
     ShortLineParamsDialogAvailable},
    {kRecalcShortLines, "Recalc Short Lines", OnDocument<RecalcShortLines>},
    {kAddStrings, "&Add...", OnPlanView<OpenStringEditor<CAddStringsDlg>>, NoCalculationOrStringDialog},
    {kChangeStrings, "&Change...", OnPlanView<OpenStringEditor<CChangeStringsDlg>>,
     NoCalculationOrStringDialog},
    {kSplitString, "&Split", Awaiting(Target::PlanView, kStringOperations), OneStringSelected},
    {kUnravelString, "&Unravel Twisted String", Awaiting(Target::PlanView, kStringOperations)},
    {kReString, "&Re-String", Awaiting(Target::PlanView, kStringOperations)},
    {kSpliceStrings, "&Splice Strings", Awaiting(Target::PlanView, kStringOperations)},
    {kDropPointsFromStrings, "&Drop points from strings", Awaiting(Target::PlanView, kStringOperations)},
    {kReplacePointsWithArcs, "Replace Points with Arcs", Awaiting(Target::PlanView, kStringOperations)},
    {kCloseString, "Close a string", Awaiting(Target::PlanView, kStringOperations)},
};

}  // namespace

std::span<const CommandRow> EditingCommandRows()
{
    return kRows;
}

}  // namespace qm
