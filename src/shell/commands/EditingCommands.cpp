#include "document/Commands.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/SelectByRange.h"
#include "edit/ui/RotatePointsDlg.h"
#include "edit/ui/SelectStringIdsDlg.h"
#include "edit/ui/SimilarityDlg.h"
#include "edit/ui/TranslatePointsDlg.h"
#include "edit/ui/TraverseAdjustDlg.h"
#include "platform/UiServices.h"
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
    document.GetShortLineTable().m_rebuild = 1;
    document.UpdateAllViews(kHintJobData);
}

constexpr const char* kAlter = "altering selected points";
constexpr const char* kListings = "the listings and the short-line table";
constexpr const char* kQa = "the QA checks";
constexpr const char* kOptions = "the data utilities";
constexpr const char* kStringEditor = "the string editor";
constexpr const char* kStringOperations = "the string operations";

constexpr CommandRow kRows[] = {
    // Points
    {kSelectPointRange, "Select by &Range", OnDocument<SelectPointsByRange>, PointRangeDialogAvailable},
    {kAlterPoints, "A&lter", Awaiting(Target::Document, kAlter), PointsSelected},
    {kCompressNumbering, "Compress &Numbering", Awaiting(Target::Document, kAlter), PointsSelected},
    {kRotatePoints, "&Rotate", OnPlanView<OpenPointCalculation<CRotatePointsDlg>>, PointsSelected},
    {kTranslatePoints, "Tran&slate", OnPlanView<OpenPointCalculation<CTranslatePointsDlg>>, PointsSelected},
    {kTransformPoints, "Trans&form", OnPlanView<OpenPointCalculation<CSimilarityDlg>>, PointsSelected},
    {kListPoints, "L&ist", Awaiting(Target::Document, kListings), PointsSelected},
    {kCodeSplitting, "Code Splitting", Awaiting(Target::Document, kQa), PointsSelected},
    {kPointsNotInStrings, "Points not in Strings", Awaiting(Target::Document, kQa)},
    {kCodesNotInLibrary, "Codes not in Code Library", Awaiting(Target::Document, kQa)},
    {kCheckForSteps, "Check for Steps", Awaiting(Target::Document, kQa)},
    {kCheckBreaklines, "Check Breaklines", OnDocument<CheckBreaklines>},
    {kConvertSoundings, "&Convert Soundings to Levels", Awaiting(Target::Document, kOptions), JobHasHeights},
    {kConvertHeightUnits, "Convert H&eight Units", Awaiting(Target::Document, kOptions)},
    {kSimpleThinning, "Simple", Awaiting(Target::Document, kOptions)},
    {kThinByCoordinates, "Thin via easting,northing,randomn etc", AlwaysDisabled(Target::PlanView)},
    {kEditPoint, "&Edit", OnPlanView<&CQm1View::OpenEditQuery>},
    {kQuery, "Query details about a point\nQuery", OnPlanView<&CQm1View::OpenEditQuery>},
    {kTraverseAdjustment, "Traverse Adjustment", OnPlanView<OpenPointCalculation<CTraverseAdjustDlg>>},
    // Strings
    {kSelectStringRange, "Select by &Range", OnDocument<SelectStringIds>},
    {kAlterStrings, "&Alter", Awaiting(Target::Document, kAlter), StringsSelected},
    {kCopyStringIdsToCodes, "C&opy String ID's to Codes", Awaiting(Target::Document, kOptions),
     StringsSelected},
    {kListStrings, "&Listings", Awaiting(Target::Document, kListings), StringsSelected},
    {kShortLineParameters, "Short Line Parameters", Awaiting(Target::Document, kListings)},
    {kRecalcShortLines, "Recalc Short Lines", OnDocument<RecalcShortLines>},
    {kAddStrings, "&Add...", Awaiting(Target::PlanView, kStringEditor), NoCalculationOrStringDialog},
    {kChangeStrings, "&Change...", Awaiting(Target::PlanView, kStringEditor), NoCalculationOrStringDialog},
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
