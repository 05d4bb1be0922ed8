/*
 * Holds the table of the calculation, structure, piling, digitiser and GPS commands. A row ties a
 * command's id to its text, to a handler that works on the plan view or on the document, and in
 * many cases to a rule for when it is enabled. The command routing finds a row by its id, checks
 * that the handler's target is there, asks the rule and then runs the handler. The functions ahead
 * of the table fit calls that need an extra argument or a dialog of their own to the form a row
 * takes.
 */
#include "cogo/ui/AngleDistanceDlg.h"
#include "cogo/ui/ArcChordDlg.h"
#include "cogo/ui/AutolineDlg.h"
#include "cogo/ui/AutoroadDlg.h"
#include "cogo/ui/BearingDistanceIntersectionDlg.h"
#include "cogo/ui/BearingDistanceTableDlg.h"
#include "cogo/ui/BearingIntersectionDlg.h"
#include "cogo/ui/CalculateGridsDlg.h"
#include "cogo/ui/ChainageOffsetDlg.h"
#include "cogo/ui/ChainageOffsetReportDlg.h"
#include "cogo/ui/CulDeSacDlg.h"
#include "cogo/ui/CurveCalculatorDlg.h"
#include "cogo/ui/DistanceIntersectionDlg.h"
#include "cogo/ui/DistanceOffsetDlg.h"
#include "cogo/ui/EqualSegmentsDlg.h"
#include "cogo/ui/LotArrayDlg.h"
#include "cogo/ui/MalaysianTransformationDlg.h"
#include "cogo/ui/MinimumAreaDlg.h"
#include "cogo/ui/ParallelOffsetDlg.h"
#include "cogo/ui/ParallelPointsDlg.h"
#include "cogo/ui/PointMonitoringDlg.h"
#include "cogo/ui/RadiationOffsetDlg.h"
#include "cogo/ui/RouteCurveDlg.h"
#include "cogo/ui/SimilarReverseCurvesDlg.h"
#include "cogo/ui/SpiralCurveDlg.h"
#include "cogo/ui/StakeOutDlg.h"
#include "cogo/ui/TangentToCircleDlg.h"
#include "cogo/ui/ThreePointArcDlg.h"
#include "cogo/ui/TruncationsDlg.h"
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "edit/ui/FeatureCodeLibraryDlg.h"
#include "shell/Qm1View.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"
#include "shell/commands/OpenCalculation.h"
#include "shell/commands/StructureCommands.h"

#include <QApplication>

namespace qm {

namespace {

using namespace command;

// A document handler is given the document and nothing else, so the parent for the dialog is taken
// from the application's active window.
void OpenFeatureCodeLibrary(CQm1Doc& document)
{
    RunFeatureCodeLibrary(document, QApplication::activeWindow());
}

// A row's handler is called with the view alone, so the choice between the two commands is made a
// template argument, and each value gives a function of its own. The table uses false for
// kBearingDistance and true for kRadiate.
template <bool radiate>
void OpenBearingDistance(CQm1View& view)
{
    view.OpenBearingDistance(radiate);
}

void OpenJoin(CQm1View& view)
{
    view.OnJoin();
}

// One dialog class serves two commands: true is used for kSimilarCurves and false for
// kReverseCurves.
template <bool similar>
void OpenSimilarReverseCurves(CQm1View& view)
{
    // The view is handed a function that makes the dialog, not a finished dialog, because the
    // dialog's constructor needs the CalculationSetting that the view supplies. The flag is a
    // constant of the template, so the lambda has to capture only the view.
    view.OpenCalculationDialog([&view](const CalculationSetting& setting) {
        return new CSimilarReverseCurvesDlg(setting, similar, &view);
    });
}

// Opens the same dialog for kAutoroad and kCentrelineHeights; the second differs only in the mode
// set on the dialog.
template <bool centrelineHeights>
void OpenAutoroad(CQm1View& view)
{
    view.OpenCalculationDialog([&view](const CalculationSetting& setting) {
        auto* dialog = new CAutoroadDlg(setting, &view);
        // The mode is set before the dialog is handed back, so the view receives it already
        // switched over. For kAutoroad no mode is set and the dialog keeps the one it was
        // constructed with.
        if (centrelineHeights)
            dialog->SetCentrelineHeightsMode(1);
        return dialog;
    });
}

// The columns are the id, the text, the handler and the enabling rule. OnPlanView takes functions
// or methods of CQm1View, and OnDocument takes functions of CQm1Doc, so a new command must pick
// the one that fits its function. A row may leave out the rule, as kJoin does; the routing treats
// a null rule as enabled whenever the target is there. The text may be null too, as for
// kDigitizerKey, so code that shows it must allow for that. For an id with several rows the
// routing takes the first that can serve, which makes their order matter.
constexpr CommandRow kRows[] = {
    // Modeless calculation dialogs
    {kBearingDistance, "&Bearing && Distance", OnPlanView<OpenBearingDistance<false>>, NoCalculationDialog},
    {kRadiate, "&Radiate", OnPlanView<OpenBearingDistance<true>>, NoCalculationDialog},
    {kBearingIntersection, "2 &Bearing Intersection",
     OnPlanView<OpenPointCalculation<CBearingIntersectionDlg>>, NoCalculationDialog},
    {kDistanceIntersection, "2 &Distance Intersection",
     OnPlanView<OpenPointCalculation<CDistanceIntersectionDlg>>, NoCalculationDialog},
    {kBearingDistanceIntersection, "&Bearing && Distance Int",
     OnPlanView<OpenPointCalculation<CBearingDistanceIntersectionDlg>>, NoCalculationDialog},
    {kChainageOffset, "&Chainage && Offset", OnPlanView<OpenPointCalculation<CChainageOffsetDlg>>,
     NoCalculationDialog},
    {kDistanceOffset, "&Distance && Offset", OnPlanView<OpenPointCalculation<CDistanceOffsetDlg>>,
     NoCalculationDialog},
    {kParallelOffset, "&Parallel Offset", OnPlanView<OpenPointCalculation<CParallelOffsetDlg>>,
     NoCalculationDialog},
    {kRadiationFromOffset, "&Radiation from Offset", OnPlanView<OpenPointCalculation<CRadiationOffsetDlg>>,
     NoCalculationDialog},
    {kIpRadius, "&IP && Radius", OnPlanView<OpenPointCalculation<CCurveCalculatorDlg>>, NoCalculationDialog},
    {kAngleDistance, "&Angle && Distance", OnPlanView<OpenPointCalculation<CAngleDistanceDlg>>,
     NoCalculationDialog},
    {kChainageOffsetReport, "Chainage and Offset Report",
     OnPlanView<OpenPointCalculation<CChainageOffsetReportDlg>>, NoCalculationDialog},
    {kThreePointArc, "3 &Point Arc", OnPlanView<OpenPointCalculation<CThreePointArcDlg>>,
     NoCalculationOrStringDialog},
    {kArcChord, "Arc/Chord", OnPlanView<OpenPointCalculation<CArcChordDlg>>, NoCalculationOrStringDialog},
    {kTangent, "Tangent", OnPlanView<OpenPointCalculation<CTangentToCircleDlg>>, NoCalculationOrStringDialog},
    {kSimilarCurves, "Similar", OnPlanView<OpenSimilarReverseCurves<true>>, NoCalculationOrStringDialog},
    {kReverseCurves, "Reverse", OnPlanView<OpenSimilarReverseCurves<false>>, NoCalculationOrStringDialog},
    {kSpiral, "Spiral", OnPlanView<OpenPointCalculation<CSpiralCurveDlg>>, NoCalculationOrStringDialog},
    {kRouteCurve, "Route Curve", OnPlanView<OpenPointCalculation<CRouteCurveDlg>>,
     NoCalculationOrStringDialog},
    {kParallelPoints, "Parallel", OnPlanView<OpenPointCalculation<CParallelPointsDlg>>,
     NoCalculationOrStringDialog},
    {kAutoroad, "Autoroad", OnPlanView<OpenAutoroad<false>>, NoCalculationOrStringDialog},
    {kCentrelineHeights, "Centreline Heights", OnPlanView<OpenAutoroad<true>>, NoCalculationOrStringDialog},
    {kEqualSegments, "Equal Segments", OnPlanView<OpenPointCalculation<CEqualSegmentsDlg>>,
     NoCalculationOrStringDialog},
    {kAutoline, "Autoline", OnPlanView<OpenStyledCalculation<CAutolineDlg>>, NoCalculationOrStringDialog},
    {kCulDeSacs, "Cul-de-Sacs", OnPlanView<OpenPointCalculation<CCulDeSacDlg>>, NoCalculationOrStringDialog},
    {kStakeOutReport, "Stake Out Report", OnPlanView<OpenPointCalculation<CStakeOutDlg>>,
     NoCalculationOrStringDialog},
    {kLotArray, "&Lot Array", OnPlanView<OpenStyledCalculation<CLotArrayDlg>>, NoCalculationOrStringDialog},
    {kGrids, "&Grids", OnPlanView<OpenPointCalculation<CCalculateGridsDlg>>, NoCalculationOrStringDialog},
    {kTruncations, "Truncations", OnPlanView<OpenPointCalculation<CTruncationsDlg>>,
     NoCalculationOrStringDialog},
    {kBearingDistanceTable, "Bearing & Distance Table",
     OnPlanView<OpenPointCalculation<CBearingDistanceTableDlg>>},
    {kMinimumArea, "Minimum Area", OnPlanView<OpenPointCalculation<CMinimumAreaDlg>>},
    {kJoin, "Join\nJoin", OnPlanView<OpenJoin>},
    // Modal dialogs of the document
    {kMalaysianTransformation, "&Malaysian Transformation...", OnDocument<RunMalaysianTransformation>},
    {kPointMonitoring, "Point Monitoring", OnDocument<RunPointMonitoring>},
    {kFeatureCodes, "Feature &Codes...", OnDocument<OpenFeatureCodeLibrary>},
    // Structures and piling
    {kStoreStructure, "Store a structure", OnDocument<StoreStructure>, StringsSelected},
    {kDefinePileStructure, "Define Pile Structure", OnDocument<DefinePileStructure>, StringsSelected},
    {kInsertStructure, "Insert a Structure", OnPlanView<InsertStructureAtCursor>},
    {kDefinePileLocation, "Define Pile Location", OnPlanView<DefinePileLocation>},
    {kPilingSnapTable, "Define Pile Location - Table", OnPlanView<RunPilingSnapTable>},
    {kPilingReport, "Piling Report", OnPlanView<RunPilingReport>},
    // The digitiser and GPS
    {kConfigureDigitizing, "Configure Digitizing", OnPlanView<&CQm1View::OnConfigureDigitizing>},
    {kUseExistingConfiguration, "Use Existing Configuration",
     OnPlanView<&CQm1View::OnUseExistingConfiguration>},
    {kChangeTolerance, "Change Tolerance", OnPlanView<&CQm1View::OnChangeTolerance>},
    {kDigitizingEnd, "Digitizing End", OnPlanView<&CQm1View::OnDigitizingEnd>},
    {kDigitizerInformation, "Digitizer Infomation", OnPlanView<&CQm1View::OnDigitizerInformation>},
    {kDigitizerKey, nullptr, OnPlanView<&CQm1View::OnDigitizerKey>},
    {kGpsOptions, "&Options", OnPlanView<&CQm1View::OnGpsOptions>},
    {kGpsPickup, "&Pickup", OnPlanView<&CQm1View::OnGpsPickup>},
};

}  // namespace

// The span refers to the constant table itself and copies nothing, so it stays valid for the whole
// run of the program. Its length follows the table, and a row added there needs no change here.
std::span<const CommandRow> CogoCommandRows()
{
    return kRows;
}

}  // namespace qm
