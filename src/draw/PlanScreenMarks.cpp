/*
 * Draws two of the plan's screen marks: the outline of the printed page and the numbers of the
 * selected points. Both turn world positions into screen positions through the view's transforms
 * and draw in the shown form of black, which is white on a black screen. The outline needs the
 * default printer's paper size, and each point number needs its record in the store.
 */
#include "draw/PlanDrawing.h"

#include "common/DeviceMapping.h"
#include "common/NumberText.h"
#include "document/ApplicationOptions.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/CoordinateGrid.h"
#include "draw/PlanDrawState.h"
#include "draw/PlanPaintContext.h"
#include "draw/ScreenColour.h"
#include "draw/ScreenLabels.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"

#include <vector>

namespace qm {

namespace {

constexpr Rgb kSelectedPointMark{255, 0, 0};

}  // namespace

void DrawPrintedPageOutline(PlanPaintContext& context)
{
    if (!context.defaultPaperMm) {
        // Said once: every repaint would say it again.
        if (context.state.m_paperErrorShown == 0)
            UiServices::Current().Message("Error getting paper size from Print Defaults");
        // The flag lives in the view's state and so outlasts this repaint.
        context.state.m_paperErrorShown = 1;
        return;
    }
    // The paper at the plot scale and rotation about the plot origin: the sheet of a plot window the
    // paper's size.
    const CPlotControlParams& plot = context.plot;
    const SheetCorners page = PlotSheetCorners(PlacementOf(plot), plot.m_plotBearing,
                                               context.defaultPaperMm->cx, context.defaultPaperMm->cy);
    std::vector<DcPoint> outline;
    // Corner 0 comes again at the end because a polyline does not close itself.
    for (int corner : {0, 1, 2, 3, 0}) {
        const WorldPoint& at = page[static_cast<std::size_t>(corner)];
        outline.push_back(
            {context.transforms.WorldToPixelX(at.easting), context.transforms.WorldToPixelY(at.northing)});
    }

    DeviceContext& dc = *context.dc;
    const Pen previous = dc.SelectPen(Pen{PenStyle::Dash, 1, ShownColour(0, context.OnBlackScreen())});
    dc.Polyline(outline);
    // The earlier pen goes back, since later painters expect to find it selected.
    dc.SelectPen(previous);
}

void DrawSelectedPoints(PlanPaintContext& context)
{
    CQm1Doc& document = context.document;
    if (document.GetSelectedPoints().empty())
        return;
    DeviceContext& dc = *context.dc;
    Font font = ScreenLabelFont(context);
    font.weight = kFontWeightBold;
    font.italic = true;
    font.underline = true;
    const ScreenLabelScope labels(dc, font, ShownColour(0, context.OnBlackScreen()));

    CPointStore& store = document.m_pointStore;
    for (const std::int32_t number : document.GetSelectedPoints()) {
        // A selected number with no record in the store is passed over, so the others still get
        // their marks.
        const std::uint16_t record = store.FindByNumber(number);
        if (record == 0xFFFF)
            continue;
        const double x = context.transforms.WorldToScreenX(store.GetEasting(record));
        const double y = context.transforms.WorldToScreenY(store.GetNorthing(record));
        dc.TextOut(ScreenLabelPosition(x, y), FormatC("%1d", number));
        // The red pixel is set after the text, so that the point's own number cannot cover it.
        dc.SetPixel({TruncateToDevice(x), TruncateToDevice(y)}, kSelectedPointMark);
    }
}

}  // namespace qm
