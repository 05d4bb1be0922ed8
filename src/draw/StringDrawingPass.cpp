#include "draw/StringDrawingPass.h"

#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "common/NullValue.h"
#include "document/ApplicationOptions.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/CoordinateGrid.h"
#include "draw/HatchLibrary.h"
#include "draw/JobHatches.h"
#include "draw/PlanDrawState.h"
#include "draw/PlanPaintContext.h"
#include "draw/ShortLineTablePlot.h"
#include "draw/StringAnnotator.h"
#include "draw/StringDrawingState.h"
#include "draw/StringFolderPainter.h"
#include "exchange/DrawingExport.h"
#include "jobdb/StringFolder.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"

#include <algorithm>

namespace qm {

namespace {

constexpr const char* kEnteredStatus = "Strings - Entered drawlotlines";
constexpr const char* kFillsStatus = "Strings - drawing fill and hatch areas";
constexpr const char* kLinesStatus = "Strings - drawing string lines";
constexpr const char* kIdsStatus = "Strings - drawing string IDs";
constexpr const char* kDistancesStatus = "Strings - drawing string distances";
constexpr const char* kChainagesStatus = "Strings - drawing string chainages";
// A metafile's units a metre of the job.
constexpr double kMetafileUnitsPerMetre = 100.0;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// The job's hatch patterns; a job without them hatches nothing (fills still draw).
const CHatchLibrary& HatchLibraryOf(CQm1Doc& document)
{
    static const CHatchLibrary none;
    const CHatchLibrary* hatches = HatchesOf(document);
    return hatches != nullptr ? *hatches : none;
}

// The values every target shares.
StringDrawingState SharedState(PlanPaintContext& context)
{
    const CPlotControlParams& plot = context.plot;
    const PlanViewTransforms& transforms = context.transforms;
    StringDrawingState state;
    state.m_dc = context.dc;
    state.m_sheetShiftX = plot.m_shiftX;
    state.m_sheetShiftY = plot.m_shiftY;
    state.m_screenScale = transforms.m_scale;
    state.m_plotScale = plot.m_scale;
    state.m_plotRotation = Radians(plot.m_plotBearing);
    state.m_clientHeight = transforms.m_clientHeight;
    state.m_distanceUnit = context.document.m_modes.distanceOutputUnit;
    state.m_bearingOutput = context.document.m_modes.bearingOutputUnit;
    state.m_areaStep = plot.m_labelAccuracy[kAreaAccuracy];
    state.m_distanceStep = plot.m_labelAccuracy[kDistanceAccuracy];
    state.m_bearingStep = plot.m_labelAccuracy[kBearingAccuracy];
    state.m_chainageStep = plot.m_labelAccuracy[kChainageAccuracy];
    state.m_angleStep = plot.m_labelAccuracy[kAngleAccuracy];
    state.m_blackBackground = context.OnBlackScreen();
    state.m_classDefs = &context.document.GetStringClassDefs().Classes();
    state.m_shortLines = &context.document.GetShortLineTable();
    state.m_abort = &context.abort;
    return state;
}

// The printed page: the plot origin and the opposite corner of the printer's paper at the plot
// scale and rotation, and the world extent of the paper's four corners.
void FillSheetWindow(StringDrawingState& state, const CPlotControlParams& plot, const DeviceContext& dc)
{
    const SheetCorners corners =
        PlotSheetCorners(PlacementOf(plot), plot.m_plotBearing, dc.GetDeviceCaps(DeviceCap::HorzSize),
                         dc.GetDeviceCaps(DeviceCap::VertSize));
    state.m_printing = 1;
    state.m_windowMinE = corners[0].easting;
    state.m_windowMinN = corners[0].northing;
    state.m_windowMaxE = corners[2].easting;
    state.m_windowMaxN = corners[2].northing;
    const auto [minE, maxE] = std::minmax_element(
        corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.easting < b.easting; });
    const auto [minN, maxN] = std::minmax_element(
        corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.northing < b.northing; });
    state.m_sheetMinE = minE->easting;
    state.m_sheetMaxE = maxE->easting;
    state.m_sheetMinN = minN->northing;
    state.m_sheetMaxN = maxN->northing;
}

// The drawing state of the context's target.
StringDrawingState TargetState(PlanPaintContext& context)
{
    StringDrawingState state = SharedState(context);
    const CPlotControlParams& plot = context.plot;
    if (context.IsExporting()) {
        state.m_dc = nullptr;
        state.m_export = context.collector;
        state.m_exporting = 1;
        state.m_windowMinE = plot.m_originEast;
        state.m_windowMinN = plot.m_originNorth;
    } else if (context.IsPrinting()) {
        FillSheetWindow(state, plot, *context.dc);
    } else if (context.IsRecordingMetafile()) {
        // The metafile's own extents at its units a metre, the height of its extent as the client
        // height.
        const PlanViewTransforms& transforms = context.transforms;
        state.m_windowMinE = transforms.m_emfMinE;
        state.m_windowMinN = transforms.m_emfMinN;
        state.m_windowMaxE = transforms.m_emfMaxE;
        state.m_windowMaxN = transforms.m_emfMaxN;
        state.m_screenScale = kMetafileUnitsPerMetre;
        state.m_clientHeight =
            TruncateToDevice((transforms.m_emfMaxN - transforms.m_emfMinN) * kMetafileUnitsPerMetre);
    } else {
        const PlanViewTransforms& transforms = context.transforms;
        state.m_windowMinE = transforms.m_minE;
        state.m_windowMinN = transforms.m_minN;
        state.m_windowMaxE = transforms.m_maxE;
        state.m_windowMaxN = transforms.m_maxN;
    }
    return state;
}

class StringDrawingPass {
public:
    explicit StringDrawingPass(PlanPaintContext& context)
        : context_(context), ui_(UiServices::Current()), hatches_(HatchLibraryOf(context.document)),
          table_(context.document.GetShortLineTable())
    {
    }

    void Run()
    {
        ui_.Status(kEnteredStatus);
        const bool plotMode = context_.IsPrinting() || context_.IsExporting();
        if (table_.m_recalc != 0)
            table_.Clear();
        for (const auto& item : context_.document.GetStringFolders()) {
            CStringFolder* folder = item->GetFolder();
            if (folder == nullptr)
                continue;
            folder->ComputeStringExtents();
            const StringDrawingState state = TargetState(context_);
            const bool drawn = plotMode ? DrawOnSheet(*folder, state) : DrawOnScreen(*folder, state);
            folder->ClearStringExtents();
            if (!drawn || context_.abort.Poll())
                break;
        }
        table_.m_recalc = 0;
        if (table_.m_mode == CShortLineTable::kTag)
            ListShortLineTables(TargetState(context_));
        ui_.Status("");
    }

private:
    // In tag mode the short-line and short-arc tables are listed after the strings: into a drawing
    // export at the window's lower-left corner, and on paper at the plot parameters' table
    // positions (sheet millimetres, in the context's 0.1 mm). The screen shows them in the view's
    // windows, which the view fills after its drawing.
    void ListShortLineTables(const StringDrawingState& state)
    {
        if (state.m_export != nullptr) {
            PlotLineTable(table_, *state.m_export, state.m_windowMinE, state.m_windowMinN);
            PlotArcTable(table_, *state.m_export, state.m_windowMinE, state.m_windowMinN);
        } else if (context_.IsPrinting()) {
            const CPlotControlParams& plot = context_.plot;
            table_.ShowLineTable(*context_.dc, TruncateToDevice(plot.m_shortLineTableX * 10.0),
                                 TruncateToDevice(plot.m_shortLineTableY * 10.0));
            table_.ShowArcTable(*context_.dc, TruncateToDevice(plot.m_shortArcTableX * 10.0),
                                TruncateToDevice(plot.m_shortArcTableY * 10.0));
        }
    }

    // Each returns false when Escape stopped the folder, which ends the pass.
    bool DrawOnSheet(CStringFolder& folder, const StringDrawingState& state)
    {
        CStringFolderPainter painter(folder, state);
        CStringAnnotator annotator(folder, state);
        return painter.DrawFillsAndHatches(hatches_) && painter.DrawLines() && annotator.DrawIdsAndAreas() &&
               annotator.DrawDistancesAndBearings() && annotator.DrawChainagesAndAngles();
    }

    bool DrawOnScreen(CStringFolder& folder, const StringDrawingState& state)
    {
        folder.SetScreenMapping(
            {state.m_windowMinE, state.m_windowMinN, state.m_screenScale, state.m_clientHeight});
        CStringFolderPainter painter(folder, state);
        CStringAnnotator annotator(folder, state);
        // The plan is drawn whole, so the area painted is the window (the view's, or the metafile's
        // extent); the table's rebuild measures every string.
        if (table_.m_recalc != 0)
            painter.MarkStringsInView(-kNullValue, -kNullValue, kNullValue, kNullValue);
        else
            painter.MarkStringsInView(state.m_windowMinE, state.m_windowMinN, state.m_windowMaxE,
                                      state.m_windowMaxN);
        // Escape is looked at between the stages as well as within them.
        ui_.Status(kFillsStatus);
        if (!painter.DrawFillsAndHatches(hatches_))
            return false;
        ui_.Status(kLinesStatus);
        if (context_.abort.Poll() || !painter.DrawLines())
            return false;
        ui_.Status(kIdsStatus);
        if (context_.abort.Poll() || !annotator.DrawIdsAndAreas())
            return false;
        ui_.Status(kDistancesStatus);
        if (context_.abort.Poll() || !annotator.DrawDistancesAndBearings())
            return false;
        ui_.Status(kChainagesStatus);
        if (context_.abort.Poll())
            return false;
        return annotator.DrawChainagesAndAngles();
    }

    PlanPaintContext& context_;
    UiServices& ui_;
    const CHatchLibrary& hatches_;
    CShortLineTable& table_;
};

}  // namespace

void DrawLotLines(PlanPaintContext& context)
{
    StringDrawingPass(context).Run();
}

}  // namespace qm
