#include "draw/PointPainters.h"

#include "common/DeviceMapping.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/ColourTables.h"
#include "draw/PlanPaintContext.h"
#include "draw/PointLabels.h"
#include "draw/PointSelectionLists.h"
#include "draw/WorldDC.h"
#include "jobdb/PointStore.h"
#include "platform/DeviceContext.h"
#include "plot/PlotControlParams.h"

#include <cmath>
#include <cstring>
#include <string>

namespace qm {

namespace {

// Points whose sheet position lies farther out than this (millimetres) are not printed.
constexpr double kSheetLimitMm = 3200.0;
constexpr double kTenthsPerMm = 10.0;
// The symbol sizes' multiples: the half side of a cross and a circle's radius, and the inner
// circle's radius of a double circle.
constexpr double kSymbolRadius = 5.0;
constexpr double kInnerCircleRadius = 2.88;

std::string LayerSymbolText(const CLayerRecord& layer)
{
    return std::string(layer.symbol, strnlen(layer.symbol, sizeof layer.symbol));
}

// Plots the points on a printed page (0.1 mm, y up) through a world device context for the texts.
class PaperPointPlotter {
public:
    explicit PaperPointPlotter(PlanPaintContext& context)
        : context_(context), dc_(*context.dc), plot_(context.plot), store_(context.document.m_pointStore),
          unit_(context.document.m_modes.distanceOutputUnit), placement_(PlacementOf(context.plot))
    {
        worldDc_.InitForView(context.client, plot_.m_originEast, plot_.m_originNorth, plot_.m_scale, &dc_);
    }

    void Run()
    {
        const BackgroundMode previousMode = dc_.SetBackgroundMode(BackgroundMode::Transparent);
        PointLabelValues point;
        const int count = store_.GetCount();
        for (int index = 0; index < count; ++index) {
            if (context_.abort.Poll())
                break;
            ReadPointLabelValues(store_, index, kAllLabelFields, point);
            if (point.number < 0)
                continue;
            PlotPoint(point, PointLayerRecord(store_, index));
        }
        dc_.SetBackgroundMode(previousMode);
    }

private:
    bool IsSelected(const PointLabelValues& point, const CLayerRecord& layer) const
    {
        if (plot_.m_selectionMode == 0)
            return layer.plot != 0;
        return PassesSelectionLists(plot_.m_pointRanges, plot_.m_codeRanges, plot_.m_layerSelections,
                                    point.number, point.code, point.layerName);
    }

    void PlotPoint(const PointLabelValues& point, const CLayerRecord& layer)
    {
        if (!IsSelected(point, layer))
            return;
        double sheetX = point.easting;
        double sheetY = point.northing;
        if (!context_.transforms.WorldToSheet(sheetX, sheetY, placement_))
            return;
        if (std::fabs(sheetX) > kSheetLimitMm || std::fabs(sheetY) > kSheetLimitMm)
            return;
        WriteTexts(point, sheetX, sheetY, LayerColourTable(layer.colour));
        DrawSymbol(PlotSymbolOf(plot_.m_pointSymbol, LayerSymbolText(layer)), sheetX, sheetY);
    }

    void WriteTexts(const PointLabelValues& point, double sheetX, double sheetY, std::uint32_t layerColour)
    {
        for (std::size_t k = 0; k < kPointTextKindCount; ++k) {
            const auto kind = static_cast<PointTextKind>(k);
            const PointTextStyle& style = plot_.m_pointTexts[kind];
            if (style.on == 0)
                continue;
            const std::optional<std::string> text = PlotPointText(kind, point, style.decimals, unit_);
            if (!text)
                continue;
            const std::uint32_t colour = plot_.m_usePointLayer != 0 ? layerColour : style.pen;
            const double x = (sheetX + style.xOffset) * kTenthsPerMm;
            const double y = (sheetY + style.yOffset) * kTenthsPerMm;
            const double angle = style.angle * -10.0;
            const std::int16_t points = TextHeightOf(style.height);
            if (IsDecimalAlignedText(kind, style))
                worldDc_.TextOutDecimal(colour, style.font, "", points, x, y, angle, *text);
            else
                worldDc_.TextOutFont(colour, style.font, "", points, x, y, angle, *text);
        }
    }

    // The symbol at the sheet position with the context's pen, each size multiple truncated alone.
    void DrawSymbol(PlotSymbol symbol, double sheetX, double sheetY)
    {
        const int x = TruncateToDevice(sheetX * kTenthsPerMm);
        const int y = TruncateToDevice(sheetY * kTenthsPerMm);
        const double size = plot_.m_pointSymbolSize;
        const int radius = TruncateToDevice(kSymbolRadius * size);
        switch (symbol) {
        case PlotSymbol::None: break;
        case PlotSymbol::Cross:
            dc_.MoveTo({x, y + radius});
            dc_.LineTo({x, y - radius});
            dc_.MoveTo({x + radius, y});
            dc_.LineTo({x - radius, y});
            break;
        case PlotSymbol::Circle: DrawHollowCircle(x, y, radius); break;
        case PlotSymbol::DoubleCircle:
            DrawHollowCircle(x, y, radius);
            DrawHollowCircle(x, y, TruncateToDevice(kInnerCircleRadius * size));
            break;
        case PlotSymbol::Dot:
            dc_.MoveTo({x, y});
            dc_.LineTo({x, y});
            break;
        }
    }

    void DrawHollowCircle(int x, int y, int radius)
    {
        const Brush previous = dc_.SelectBrush(Brush{BrushStyle::Null, {}});
        dc_.Ellipse({x - radius, y - radius, x + radius, y + radius});
        dc_.SelectBrush(previous);
    }

    PlanPaintContext& context_;
    DeviceContext& dc_;
    const CPlotControlParams& plot_;
    CPointStore& store_;
    const int unit_;
    const SheetPlacement placement_;
    CWorldDC worldDc_;
};

}  // namespace

void PlotPoints(PlanPaintContext& context)
{
    if (context.plot.m_points == 0)
        return;
    if (context.dc == nullptr) {
        // A drawing export hands the points to its collector here.
        return;
    }
    PaperPointPlotter(context).Run();
}

}  // namespace qm
