#include "document/Commands.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/AlterSelectedPoints.h"
#include "edit/DataUtilities.h"
#include "edit/SelectByRange.h"
#include "edit/ui/CodeSplittingDlg.h"
#include "edit/ui/CompressPointsDlg.h"
#include "edit/ui/DataThinningDlg.h"
#include "edit/ui/HeightUnitsDlg.h"
#include "edit/ui/SelectStringIdsDlg.h"
#include "edit/ui/SoundingsDlg.h"
#include "platform/UiServices.h"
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
    document.GetShortLineTable().m_rebuild = 1;
    document.UpdateAllViews(kHintJobData);
}

constexpr const char* kAlter = "altering selected points";
constexpr const char* kMoving = "moving points";
constexpr const char* kListings = "the listings and the short-line table";
constexpr const char* kQa = "the QA checks";
constexpr const char* kStringEditor = "the string editor";
constexpr const char* kStringOperations = "the string operations";
constexpr const char* kTraverse = "the traverse adjustment";

constexpr CommandRow kRows[] = {
    // Points
    {kSelectPointRange, "Select by &Range", OnDocument<SelectPointsByRange>, PointRangeDialogAvailable},
    {kAlterPoints, "A&lter", OnDocument<AlterSelectedPoints>, PointsSelected},
    {kCompressNumbering, "Compress &Numbering", OnDocument<CompressPointNumbering>, PointsSelected},
    {kRotatePoints, "&Rotate", Awaiting(Target::PlanView, kMoving), PointsSelected},
    {kTranslatePoints, "Tran&slate", Awaiting(Target::PlanView, kMoving), PointsSelected},
    {kTransformPoints, "Trans&form", Awaiting(Target::PlanView, kMoving), PointsSelected},
    {kListPoints, "L&ist", Awaiting(Target::Document, kListings), PointsSelected},
    {kCodeSplitting, "Code Splitting", OnDocument<SplitSelectedCodes>, PointsSelected},
    {kPointsNotInStrings, "Points not in Strings", Awaiting(Target::Document, kQa)},
    {kCodesNotInLibrary, "Codes not in Code Library", Awaiting(Target::Document, kQa)},
    {kCheckForSteps, "Check for Steps", Awaiting(Target::Document, kQa)},
    {kCheckBreaklines, "Check Breaklines", OnDocument<CheckBreaklines>},
    {kConvertSoundings, "&Convert Soundings to Levels", OnDocument<ConvertSoundings>, JobHasHeights},
    {kConvertHeightUnits, "Convert H&eight Units", OnDocument<ConvertJobHeightUnits>},
    {kSimpleThinning, "Simple", OnDocument<ThinJobPoints>},
    {kThinByCoordinates, "Thin via easting,northing,randomn etc", AlwaysDisabled(Target::PlanView)},
    {kEditPoint, "&Edit", OnPlanView<&CQm1View::OpenEditQuery>},
    {kQuery, "Query details about a point\nQuery", OnPlanView<&CQm1View::OpenEditQuery>},
    {kTraverseAdjustment, "Traverse Adjustment", Awaiting(Target::PlanView, kTraverse)},
    // Strings
    {kSelectStringRange, "Select by &Range", OnDocument<SelectStringIds>},
    {kAlterStrings, "&Alter", Awaiting(Target::Document, kAlter), StringsSelected},
    {kCopyStringIdsToCodes, "C&opy String ID's to Codes", OnDocument<CopyStringIdsToCodes>, StringsSelected},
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
