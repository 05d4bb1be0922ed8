/*
 * Runs the whole plan drawing in a fixed order, later steps painting over earlier ones. DrawPlan
 * sets up the pen and, on paper, the sheet; then come the grids, and the job's contents if it has
 * points. Marks that belong to the live screen come last. The painters share the context: its
 * device, rotation, switches and abort flag. String preparation sits here too, and its flag in the
 * document spares screen repaints from repeating it.
 */
#include "draw/PlanDrawing.h"

#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "document/ViewDisplaySettings.h"
#include "draw/CoordinateGrid.h"
#include "draw/PlanDrawState.h"
#include "draw/PlanLayerPainters.h"
#include "draw/PlanPaintContext.h"
#include "draw/PointPainters.h"
#include "draw/ScreenColour.h"
#include "draw/SelectedStringPainter.h"
#include "draw/StringDrawingPass.h"
#include "draw/TextPainter.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"

#include <cmath>

namespace qm {

namespace {

constexpr const char* kDrawingViewStatus = "Drawing view";

// The pen every painter finds selected: black, shown white on a black screen. Paper is drawn black
// whatever the screen's background.
Pen SequencePen(const PlanPaintContext& context)
{
    return Pen{PenStyle::Solid, 1, ShownColour(0, context.OnBlackScreen())};
}

// The plot window on the sheet, in 0.1 mm, as the page is clipped to it.
DcRect PlotWindowClip(const CPlotControlParams& plot)
{
    // With y upwards the second value, the top, exceeds the fourth. With shiftX 20, sheetX 180,
    // shiftY 30 and sheetY 250 the result is 201, 2799, 1999, 301, just inside the window's edges.
    // The far edges drop the fraction of a millimetre before scaling, so a sheetX of 180.7 still
    // gives 1999.
    return DcRect{static_cast<int>(std::trunc(10.0 * plot.m_shiftX + 1.0)),
                  10 * static_cast<int>(std::trunc(plot.m_sheetY + plot.m_shiftY)) - 1,
                  10 * static_cast<int>(std::trunc(plot.m_sheetX + plot.m_shiftX)) - 1,
                  static_cast<int>(std::trunc(10.0 * plot.m_shiftY + 1.0))};
}

// The paper-only first steps; false when there is no plot scale.
bool DrawSheetSetUp(PlanPaintContext& context)
{
    CPlotControlParams& plot = context.plot;
    if (plot.m_scale <= 0) {
        UiServices::Current().Message(kNoPlotScaleMessage);
        return false;
    }
    if (plot.m_border != 0)
        PlanLayerPainters::Paint(PlanLayer::SheetBorder, context);
    // The border is painted before this clip, which would otherwise cut it to the plot window.
    context.dc->IntersectClipRect(PlotWindowClip(plot));
    context.transforms.m_plotRotation = plot.m_plotBearing;
    DrawGrid(context, GridSettingsOf(plot));
    return true;
}

// On paper the plot's points switch decides; on the screen, display by layer takes precedence over
// the points and numbers switches.
void DrawPoints(PlanPaintContext& context, bool printing)
{
    if (printing) {
        if (context.plot.m_points != 0)
            PlotPoints(context);
    } else if (context.display.m_displayByLayer != 0) {
        DrawDatabaseByLayer(context);
    } else if (context.display.m_showPoints != 0 || context.display.m_showNumbers != 0) {
        DrawDatabase(context);
    }
}

// Everything from the depth faces to the piles, on the screen and on paper.
void DrawJobContents(PlanPaintContext& context, bool printing)
{
    PlanLayerPainters::Paint(PlanLayer::DepthFaces, context);
    if (context.plot.m_strings != 0) {
        // Must run before the lines are drawn, since it sets the symbols, label modes and shared
        // segments for them.
        PrepareStringsForDrawing(context);
        DrawLotLines(context);
    }
    DrawPoints(context, printing);
    DrawTextItems(context);
    // Paper ignores the view's show switches for these three layers.
    if (printing || context.display.m_showSymbols != 0)
        PlanLayerPainters::Paint(PlanLayer::Symbols, context);
    if (printing || context.display.m_showTriangles != 0)
        PlanLayerPainters::Paint(PlanLayer::Triangles, context);
    if (printing || context.display.m_showContours != 0)
        PlanLayerPainters::Paint(PlanLayer::Contours, context);
    PlanLayerPainters::Paint(PlanLayer::Piles, context);
}

void DrawScreenMarks(PlanPaintContext& context)
{
    if (context.display.m_showAreaPolygons != 0)
        PlanLayerPainters::Paint(PlanLayer::AreaPolygons, context);
    if (context.document.m_plotSheetConfirmed != 0)
        DrawPrintedPageOutline(context);
    DrawSelectedPoints(context);
    DrawSelectedStrings(context);
}

bool StringsWantLabels(CQm1Doc& document)
{
    for (const CStringClassDef& definition : document.GetStringClassDefs().Classes()) {
        if (definition.annotationOn[kBearingAnnotation] != 0 ||
            definition.annotationOn[kDistanceAnnotation] != 0)
            return true;
    }
    return false;
}

}  // namespace

void DrawPlan(PlanPaintContext& context)
{
    DeviceContext& dc = *context.dc;
    const Pen previousPen = dc.SelectPen(SequencePen(context));
    // An Escape left over from an earlier drawing would otherwise stop this one's first long loop.
    context.state.m_abort = 0;
    UiServices::Current().Status(kDrawingViewStatus);

    const bool printing = context.IsPrinting();
    if (!printing || DrawSheetSetUp(context)) {
        if (context.state.m_landGradingOpen != 0)
            PlanLayerPainters::Paint(PlanLayer::GradingGrid, context);
        PlanLayerPainters::Paint(PlanLayer::PilingGrid, context);
        if (context.document.m_pointStore.GetCount() > 0) {
            DrawJobContents(context, printing);
            if (!printing && !context.IsRecordingMetafile())
                DrawScreenMarks(context);
        }
    }
    dc.SelectPen(previousPen);
    // The drawing is over: its status text would otherwise stay as if it went on.
    UiServices::Current().Status("");
}

// Paper passes both tests and prepares on every call. The screen goes on only when a string class
// wants labels and the strings are not yet marked organised.
void PrepareStringsForDrawing(PlanPaintContext& context)
{
    CQm1Doc& document = context.document;
    const bool printing = context.IsPrinting();
    if (!printing && !StringsWantLabels(document))
        return;
    if (!printing && document.m_stringsOrganised != 0)
        return;
    OrganiseStrings(context);
}

void OrganiseStrings(PlanPaintContext& context)
{
    UiServices::Current().Status("Organising strings before displaying");
    context.plot.ApplyPointSymbol();
    context.plot.ApplyLabelModes();
    context.plot.MarkLabelledSegments();
    // Set after paper and export runs as well, so the next screen repaint finds the strings ready.
    context.document.m_stringsOrganised = 1;
}

}  // namespace qm
