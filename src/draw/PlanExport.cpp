/*
 * Draws the plan into the context's export collector, which must be set, with the same painters as
 * the screen and paper use. The scale is checked first, then the plot's rotation goes to the view
 * and the collector, and after that the layers run one by one. The plot's switches, not the
 * view's, choose the optional layers.
 */
#include "draw/PlanExport.h"

#include "common/AngleConversions.h"
#include "document/PlanViewTransforms.h"
#include "draw/CoordinateGrid.h"
#include "draw/PlanDrawState.h"
#include "draw/PlanDrawing.h"
#include "draw/PlanLayerPainters.h"
#include "draw/PlanPaintContext.h"
#include "draw/PointPainters.h"
#include "draw/StringDrawingPass.h"
#include "draw/TextPainter.h"
#include "exchange/DrawingExport.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"

namespace qm {

int DrawPlanForExport(PlanPaintContext& context)
{
    CPlotControlParams& plot = context.plot;
    if (plot.m_scale <= 0) {
        UiServices::Current().Message(kNoPlotScaleMessage);
        return 0;
    }
    context.state.m_abort = 0;
    context.transforms.m_plotRotation = plot.m_plotBearing;
    // The view takes the bearing in degrees, the collector in radians: 90 becomes about 1.5708.
    context.collector->SetPlotTransform(plot.m_originEast, plot.m_originNorth,
                                        static_cast<double>(plot.m_scale), plot.m_plotBearing * kPi / 180.0);

    DrawGrid(context, GridSettingsOf(plot));
    if (context.state.m_landGradingOpen != 0)
        PlanLayerPainters::Paint(PlanLayer::GradingGrid, context);
    PlanLayerPainters::Paint(PlanLayer::DepthFaces, context);
    if (plot.m_points != 0)
        PlotPoints(context);
    if (plot.m_strings != 0) {
        // Called directly because, with no device, IsPrinting is false and
        // PrepareStringsForDrawing could skip the work.
        OrganiseStrings(context);
        DrawLotLines(context);
    }
    PlanLayerPainters::Paint(PlanLayer::PilingGrid, context);
    PlanLayerPainters::Paint(PlanLayer::Piles, context);
    PlanLayerPainters::Paint(PlanLayer::Symbols, context);
    if (plot.m_contours != 0)
        PlanLayerPainters::Paint(PlanLayer::Contours, context);
    if (plot.m_triangles != 0)
        PlanLayerPainters::Paint(PlanLayer::Triangles, context);
    DrawTextItems(context);
    return 1;
}

}  // namespace qm
