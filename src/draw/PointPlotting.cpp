#include "draw/PointPainters.h"

#include "common/DeviceMapping.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/ColourTables.h"
#include "draw/PlanPaintContext.h"
#include "draw/PointLabels.h"
#include "draw/PointSelectionLists.h"
#include "draw/WorldDC.h"
#include "exchange/DrawingExport.h"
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
// Heights of a larger magnitude are missing: such points go into a 3D export at height 0.
constexpr double kLargestExportHeight = 1e10;

std::string LayerSymbolText(const CLayerRecord& layer)
{
    return std::string(layer.symbol, strnlen(layer.symbol, sizeof layer.symbol));
}

// Walks the job's points for a plot: the points the selection lists (or the layers' plot switches)
// choose, each placed by the target, with the texts that are on and its symbol, on the layer and in
// the colour the use-point-layer switch gives.
class PointPlotter {
public:
    explicit PointPlotter(PlanPaintContext& context)
        : context_(context), plot_(context.plot), store_(context.document.m_pointStore),
          unit_(context.document.m_modes.distanceOutputUnit)
    {
    }
    virtual ~PointPlotter() = default;
    PointPlotter(const PointPlotter&) = delete;
    PointPlotter& operator=(const PointPlotter&) = delete;

    void Run()
    {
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
    }

protected:
    // The point's place on the target; false for a point the target leaves out.
    virtual bool Place(const PointLabelValues& point) = 0;
    virtual void WriteText(PointTextKind kind, const PointTextStyle& style, const std::string& text,
                           const std::string& layer, std::uint32_t colour) = 0;
    virtual void DrawSymbol(PlotSymbol symbol, const std::string& layer) = 0;

    PlanPaintContext& context_;
    const CPlotControlParams& plot_;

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
        if (!IsSelected(point, layer) || !Place(point))
            return;
        const bool onPointLayer = plot_.m_usePointLayer != 0;
        const std::uint32_t layerColour = LayerColourTable(layer.colour);
        for (std::size_t k = 0; k < kPointTextKindCount; ++k) {
            const auto kind = static_cast<PointTextKind>(k);
            const PointTextStyle& style = plot_.m_pointTexts[kind];
            if (style.on == 0)
                continue;
            if (const std::optional<std::string> text = PlotPointText(kind, point, style.decimals, unit_))
                WriteText(kind, style, *text, onPointLayer ? point.layerName : style.layer,
                          onPointLayer ? layerColour : style.pen);
        }
        DrawSymbol(PlotSymbolOf(plot_.m_pointSymbol, LayerSymbolText(layer)),
                   onPointLayer ? point.layerName : plot_.m_pointLayer);
    }

    CPointStore& store_;
    const int unit_;
};

// Plots the points on a printed page (0.1 mm, y up) through a world device context for the texts;
// points farther out than 3.2 m on the sheet are left out. Layers play no part on paper.
class PaperPointPlotter final : public PointPlotter {
public:
    explicit PaperPointPlotter(PlanPaintContext& context)
        : PointPlotter(context), dc_(*context.dc), placement_(PlacementOf(context.plot))
    {
        worldDc_.InitForView(context.client, plot_.m_originEast, plot_.m_originNorth, plot_.m_scale, &dc_);
    }

    void Plot()
    {
        const BackgroundMode previousMode = dc_.SetBackgroundMode(BackgroundMode::Transparent);
        Run();
        dc_.SetBackgroundMode(previousMode);
    }

private:
    bool Place(const PointLabelValues& point) override
    {
        sheetX_ = point.easting;
        sheetY_ = point.northing;
        if (!context_.transforms.WorldToSheet(sheetX_, sheetY_, placement_))
            return false;
        return std::fabs(sheetX_) <= kSheetLimitMm && std::fabs(sheetY_) <= kSheetLimitMm;
    }

    void WriteText(PointTextKind kind, const PointTextStyle& style, const std::string& text,
                   const std::string&, std::uint32_t colour) override
    {
        const double x = (sheetX_ + style.xOffset) * kTenthsPerMm;
        const double y = (sheetY_ + style.yOffset) * kTenthsPerMm;
        const double angle = style.angle * -10.0;
        const std::int16_t points = TextHeightOf(style.height);
        if (IsDecimalAlignedText(kind, style))
            worldDc_.TextOutDecimal(colour, style.font, "", points, x, y, angle, text);
        else
            worldDc_.TextOutFont(colour, style.font, "", points, x, y, angle, text);
    }

    // The symbol at the sheet position with the context's pen, each size multiple truncated alone.
    void DrawSymbol(PlotSymbol symbol, const std::string&) override
    {
        const int x = TruncateToDevice(sheetX_ * kTenthsPerMm);
        const int y = TruncateToDevice(sheetY_ * kTenthsPerMm);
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

    DeviceContext& dc_;
    const SheetPlacement placement_;
    CWorldDC worldDc_;
    double sheetX_ = 0.0;
    double sheetY_ = 0.0;
};

// Hands the points to a drawing-export collector in world coordinates: the texts moved by their
// offsets, turned by their angles and named by their faces as styles, the symbols by name ("CROSS",
// "CIRCLE", "DOUBLECIRCLE" at the symbol size) and dots as points; heights as z with the 3D switch
// on. An empty layer is the collector's "0".
class ExportPointPlotter final : public PointPlotter {
public:
    explicit ExportPointPlotter(PlanPaintContext& context)
        : PointPlotter(context), collector_(*context.collector)
    {
    }

private:
    bool Place(const PointLabelValues& point) override
    {
        easting_ = point.easting;
        northing_ = point.northing;
        height_ =
            plot_.m_export3d != 0 && std::fabs(point.height) <= kLargestExportHeight ? point.height : 0.0;
        return true;
    }

    void WriteText(PointTextKind, const PointTextStyle& style, const std::string& text,
                   const std::string& layer, std::uint32_t colour) override
    {
        collector_.AddText(Rgb::FromColorRef(colour), easting_ + style.xOffset, northing_ + style.yOffset,
                           height_, style.dwgHeight, style.angle * -10.0, text, layer, style.font, 0, 0);
    }

    void DrawSymbol(PlotSymbol symbol, const std::string& layer) override
    {
        const char* name = nullptr;
        switch (symbol) {
        case PlotSymbol::None: return;
        case PlotSymbol::Dot: collector_.AddPoint(layer, easting_, northing_, height_); return;
        case PlotSymbol::Cross: name = "CROSS"; break;
        case PlotSymbol::Circle: name = "CIRCLE"; break;
        case PlotSymbol::DoubleCircle: name = "DOUBLECIRCLE"; break;
        }
        collector_.AddSymbol(layer, name, easting_, northing_, height_, plot_.m_pointSymbolSize, 0.0);
    }

    CDrawingExport& collector_;
    double easting_ = 0.0;
    double northing_ = 0.0;
    double height_ = 0.0;
};

}  // namespace

void PlotPoints(PlanPaintContext& context)
{
    if (context.plot.m_points == 0)
        return;
    if (context.IsExporting())
        ExportPointPlotter(context).Run();
    else if (context.dc != nullptr)
        PaperPointPlotter(context).Plot();
}

}  // namespace qm
