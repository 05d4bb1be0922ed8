#include "draw/CoordinateGrid.h"

#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/PlanPaintContext.h"
#include "draw/WorldDC.h"
#include "exchange/DrawingExport.h"
#include "platform/DeviceContext.h"
#include "plot/PlotControlParams.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Grid values, ends and sheet spans closer than this are the same.
constexpr double kGridTolerance = 0.001;
constexpr int kMaxEdgeCandidates = 10'000;
constexpr int kMaxCrossesPerLine = 9'999;
constexpr double kTenthsMmPerMm = 10.0;
constexpr double kMetresPerSheetMm = 0.001;
// Labels lie 5 mm inside the sheet along their line.
constexpr double kLabelInsetTenthsMm = 50.0;
// Radians to tenths of a degree for the label angles, with pi taken as 3.14159 (1800 / 3.14159).
constexpr double kLabelTenthsOfDegreePerRadian = 572.9582790879778;
constexpr std::uint32_t kLabelColour = 0;  // black
// In an export the labels lie 5 world units inside the sheet, their points taken as millimetres.
constexpr double kExportLabelInset = 5.0;
constexpr double kMmPerPoint = 0.35277777777777775;
constexpr std::int16_t kSolidLineType = 1;

bool IsSameValue(double a, double b)
{
    return std::fabs(a - b) <= kGridTolerance;
}

// The other coordinate where an edge from (p, pOther) to (q, qOther) reaches the value v.
double Interpolated(double p, double q, double pOther, double qOther, double v)
{
    return pOther + (qOther - pOther) * (v - p) / (q - p);
}

// Draws the grid lines and their labels in a frame of its target: the strokes and labels in the
// frame's units go to the target, world positions reach the frame through FramePosition.
class GridPainter {
public:
    GridPainter(const GridSettings& settings, double tick, double crossBearing)
        : settings_(settings), tick_(tick), crossBearing_(crossBearing)
    {
    }
    virtual ~GridPainter() = default;
    GridPainter(const GridPainter&) = delete;
    GridPainter& operator=(const GridPainter&) = delete;

    void Draw(const GridLine& line)
    {
        const FramePoint a = FramePosition(line.first);
        const FramePoint b = FramePosition(line.second);
        if (settings_.kind == kGridLines) {
            Stroke(a, b);
            return;
        }
        if (settings_.kind == kGridCrosses && line.axis == GridAxis::Easting) {
            for (double northing : GridCrossNorthings(line, settings_.interval))
                Cross(FramePosition({line.value, northing}));
        }
        if (settings_.kind == kGridTicks || settings_.kind == kGridCrosses)
            Ticks(a, b);
    }

    // The value at both ends, reading from the left end: left aligned at the first end, right aligned
    // at the second.
    void Label(const GridLine& line, int distanceUnit)
    {
        FramePoint first = FramePosition(line.first);
        FramePoint second = FramePosition(line.second);
        if (second.x < first.x - kGridTolerance)
            std::swap(first, second);
        const double bearing = BearingOf(first, second);
        const double angle = -BearingToMathAngle(bearing) * kLabelTenthsOfDegreePerRadian;
        WriteLabels(first, second, bearing, angle,
                    FormatC("%1.0f", MetresToDisplayValue(distanceUnit, line.value)));
    }

protected:
    struct FramePoint {
        double x = 0.0;
        double y = 0.0;
    };

    virtual FramePoint FramePosition(WorldPoint position) const = 0;
    virtual void Stroke(FramePoint from, FramePoint to) = 0;
    virtual void WriteLabels(FramePoint first, FramePoint second, double bearing, double angle,
                             const std::string& text) = 0;

    static double BearingOf(FramePoint from, FramePoint to)
    {
        return BearingBetween(from.x, from.y, to.x, to.y);
    }

    // The step of that length along the bearing.
    static FramePoint Step(double bearing, double distance)
    {
        FramePoint step;
        PolarOffset(bearing, distance, step.x, step.y);
        return step;
    }
    static FramePoint Plus(FramePoint from, FramePoint step) { return {from.x + step.x, from.y + step.y}; }
    static FramePoint Minus(FramePoint from, FramePoint step) { return {from.x - step.x, from.y - step.y}; }

    const GridSettings& settings_;

private:
    // A tick inward from each end along the line.
    void Ticks(FramePoint a, FramePoint b)
    {
        const double bearing = BearingOf(a, b);
        Stroke(a, Plus(a, Step(bearing, tick_)));
        Stroke(b, Plus(b, Step(bearing + kPi, tick_)));
    }

    // Four arms from the centre along world north, south, east and west.
    void Cross(FramePoint centre)
    {
        const FramePoint north = Step(crossBearing_, tick_);
        const FramePoint east = Step(crossBearing_ + kHalfPi, tick_);
        Stroke(centre, Plus(centre, north));
        Stroke(centre, Minus(centre, north));
        Stroke(centre, Plus(centre, east));
        Stroke(centre, Minus(centre, east));
    }

    double tick_;
    // The bearing in the frame of world north.
    double crossBearing_;
};

// Draws grid lines on a printed page: world positions go through the sheet transform to 0.1 mm,
// every position truncated to the device.
class PaperGrid final : public GridPainter {
public:
    PaperGrid(PlanPaintContext& context, const GridSettings& settings, const SheetPlacement& placement)
        : GridPainter(settings, settings.tickSize * kTenthsMmPerMm,
                      (90.0 - context.transforms.m_plotRotation) * kPi / 180.0),
          dc_(*context.dc), transforms_(context.transforms), placement_(placement)
    {
        labels_.InitForView(context.client, 0, 0, 0, &dc_);
    }

private:
    FramePoint FramePosition(WorldPoint position) const override
    {
        double x = position.easting;
        double y = position.northing;
        transforms_.WorldToSheet(x, y, placement_);
        return {static_cast<double>(TruncateToDevice(x * kTenthsMmPerMm)),
                static_cast<double>(TruncateToDevice(y * kTenthsMmPerMm))};
    }

    void Stroke(FramePoint from, FramePoint to) override
    {
        dc_.MoveTo({TruncateToDevice(from.x), TruncateToDevice(from.y)});
        dc_.LineTo({TruncateToDevice(to.x), TruncateToDevice(to.y)});
    }

    void WriteLabels(FramePoint first, FramePoint second, double bearing, double angle,
                     const std::string& text) override
    {
        const std::int16_t height = TextHeightOf(settings_.textHeight);
        const FramePoint inset = Step(bearing, kLabelInsetTenthsMm);
        const FramePoint start = Plus(first, inset);
        const FramePoint end = Minus(second, inset);
        labels_.TextOutFont(kLabelColour, settings_.fontFace, "", height, start.x, start.y, angle, text);
        labels_.TextOutRight(kLabelColour, settings_.fontFace, "", height, end.x, end.y, angle, text);
    }

    DeviceContext& dc_;
    const PlanViewTransforms& transforms_;
    SheetPlacement placement_;
    CWorldDC labels_;
};

// Adds the grid to a drawing-export collector in world coordinates: each stroke a line on the layer
// of the grid kind coloured by layer, the labels on "text" 5 units inside the sheet, their height the
// label size in points as millimetres. The cross arms follow the world axes.
class ExportedGrid final : public GridPainter {
public:
    ExportedGrid(CDrawingExport& collector, const GridSettings& settings)
        : GridPainter(settings, settings.tickSize, 0.0), collector_(collector),
          layer_(settings.kind == kGridTicks     ? "ticks"
                 : settings.kind == kGridCrosses ? "cross"
                                                 : "lines")
    {
    }

private:
    FramePoint FramePosition(WorldPoint position) const override
    {
        return {position.easting, position.northing};
    }

    void Stroke(FramePoint from, FramePoint to) override
    {
        collector_.AddLine(layer_, from.x, from.y, 0.0, to.x, to.y, 0.0, Rgb{}, kSolidLineType, true);
    }

    void WriteLabels(FramePoint first, FramePoint second, double bearing, double angle,
                     const std::string& text) override
    {
        const double height = settings_.textHeight * kMmPerPoint;
        const FramePoint inset = Step(bearing, kExportLabelInset);
        const FramePoint start = Plus(first, inset);
        const FramePoint end = Minus(second, inset);
        collector_.AddText(Rgb{}, start.x, start.y, 0.0, height, angle, text, "text", "standard", 0, 0);
        collector_.AddText(Rgb{}, end.x, end.y, 0.0, height, angle, text, "text", "standard", kTextRight, 0);
    }

    CDrawingExport& collector_;
    const char* layer_;
};

}  // namespace

GridSettings GridSettingsOf(const CPlotControlParams& plot)
{
    return GridSettings{plot.m_gridType,       plot.m_gridInterval,   plot.m_tickLength,      plot.m_gridPen,
                        plot.m_gridAnnotation, plot.m_annotationFont, plot.m_annotationHeight};
}

bool IsGridDrawn(const GridSettings& settings)
{
    return settings.kind != kGridNone && settings.interval >= kSmallestGridInterval;
}

SheetCorners PlotSheetCorners(const SheetPlacement& placement, double rotationDegrees, double widthMm,
                              double heightMm)
{
    const double rotation = rotationDegrees * kPi / 180.0;
    const double width = std::trunc(widthMm) * placement.scaleDenominator * kMetresPerSheetMm;
    const double height = std::trunc(heightMm) * placement.scaleDenominator * kMetresPerSheetMm;
    SheetCorners corners;
    corners[0] = placement.origin;
    corners[1] = PointAtBearing(corners[0], rotation, width);
    corners[2] = PointAtBearing(corners[1], rotation - kHalfPi, height);
    corners[3] = PointAtBearing(corners[2], rotation - kPi, width);
    return corners;
}

std::vector<double> GridValuesAlong(double start, double end, double interval)
{
    std::vector<double> values;
    if (!(interval >= kSmallestGridInterval) || !std::isfinite(start) || !std::isfinite(end) ||
        !(std::fabs(end - start) > kGridTolerance))
        return values;
    const bool rising = end > start;
    const double firstMultiple = std::floor(start / interval) + (rising ? 0.0 : 1.0);
    const double step = rising ? 1.0 : -1.0;
    for (int i = 0; i < kMaxEdgeCandidates; ++i) {
        const double value = (firstMultiple + i * step) * interval;
        if (rising ? value < start - kGridTolerance : value > start + kGridTolerance)
            continue;
        if (rising ? value > end - kGridTolerance : value < end + kGridTolerance)
            break;
        values.push_back(value);
    }
    return values;
}

SheetCrossings SheetCrossingsOf(const SheetCorners& sheet, double interval)
{
    SheetCrossings crossings;
    for (std::size_t edge = 0; edge < sheet.size(); ++edge) {
        const WorldPoint p = sheet[edge];
        const WorldPoint q = sheet[(edge + 1) % sheet.size()];
        for (double easting : GridValuesAlong(p.easting, q.easting, interval))
            crossings.eastings.push_back(
                {easting, {easting, Interpolated(p.easting, q.easting, p.northing, q.northing, easting)}});
        for (double northing : GridValuesAlong(p.northing, q.northing, interval))
            crossings.northings.push_back(
                {northing, {Interpolated(p.northing, q.northing, p.easting, q.easting, northing), northing}});
    }
    return crossings;
}

std::vector<GridLine> PairCrossings(std::vector<GridCrossing> crossings, GridAxis axis)
{
    std::vector<GridLine> lines;
    std::size_t i = 0;
    while (i + 1 < crossings.size()) {
        const double value = crossings[i].value;
        const auto partner =
            std::find_if(crossings.begin() + static_cast<std::ptrdiff_t>(i) + 1, crossings.end(),
                         [value](const GridCrossing& c) { return IsSameValue(c.value, value); });
        if (partner == crossings.end()) {
            ++i;
            continue;
        }
        lines.push_back({axis, value, crossings[i].position, partner->position});
        crossings.erase(partner);
        crossings.erase(crossings.begin() + static_cast<std::ptrdiff_t>(i));
        // The crossings before i found no partner and taking two out gives them none, so the search
        // goes on at i rather than from the start.
    }
    return lines;
}

std::vector<GridLine> GridLinesOnSheet(const SheetCorners& sheet, double interval)
{
    SheetCrossings crossings = SheetCrossingsOf(sheet, interval);
    std::vector<GridLine> lines = PairCrossings(std::move(crossings.eastings), GridAxis::Easting);
    std::vector<GridLine> northings = PairCrossings(std::move(crossings.northings), GridAxis::Northing);
    lines.insert(lines.end(), northings.begin(), northings.end());
    return lines;
}

std::vector<double> GridCrossNorthings(const GridLine& line, double interval)
{
    std::vector<double> northings;
    const double low = std::min(line.first.northing, line.second.northing);
    const double high = std::max(line.first.northing, line.second.northing);
    if (!(interval >= kSmallestGridInterval) || !std::isfinite(low) || !std::isfinite(high))
        return northings;
    const double below = std::floor(low / interval);
    for (int k = 1; k <= kMaxCrossesPerLine; ++k) {
        const double northing = (below + k) * interval;
        if (northing >= high - kGridTolerance)
            break;
        if (northing > low + kGridTolerance)
            northings.push_back(northing);
    }
    return northings;
}

void DrawGrid(PlanPaintContext& context, const GridSettings& settings)
{
    if (!IsGridDrawn(settings))
        return;
    // The grid belongs to plots and exports: never on the screen.
    if (!context.IsExporting() && (context.dc == nullptr || !context.dc->IsPrinting()))
        return;
    const CPlotControlParams& plot = context.plot;
    const SheetPlacement placement = PlacementOf(plot);
    if (placement.scaleDenominator <= 0)
        return;
    const SheetCorners sheet =
        PlotSheetCorners(placement, context.transforms.m_plotRotation, plot.m_sheetX, plot.m_sheetY);
    const int distanceUnit = context.document.m_modes.distanceOutputUnit;
    const auto drawLines = [&](GridPainter& painter) {
        for (const GridLine& line : GridLinesOnSheet(sheet, settings.interval)) {
            if (context.abort.Poll())
                break;
            painter.Draw(line);
            if (settings.labels != 0)
                painter.Label(line, distanceUnit);
        }
    };
    if (context.IsExporting()) {
        ExportedGrid exported(*context.collector, settings);
        drawLines(exported);
        return;
    }
    DeviceContext& dc = *context.dc;
    const Pen previousPen = dc.SelectPen(Pen{PenStyle::Solid, 0, Rgb::FromColorRef(settings.penColour)});
    PaperGrid paper(context, settings, placement);
    drawLines(paper);
    dc.SelectPen(previousPen);
}

}  // namespace qm
