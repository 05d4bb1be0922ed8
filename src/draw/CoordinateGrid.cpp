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
constexpr double kMetresPerSheetMm = 0.001;
constexpr double kTenthsMmPerMm = 10.0;
// Labels lie 5 mm inside the sheet along their line.
constexpr double kLabelInsetTenthsMm = 50.0;
// Radians to tenths of a degree for the label angles, with pi taken as 3.14159 (1800 / 3.14159).
constexpr double kLabelTenthsOfDegreePerRadian = 572.9582790879778;
constexpr std::uint32_t kLabelColour = 0;  // black

bool IsSameValue(double a, double b)
{
    return std::fabs(a - b) <= kGridTolerance;
}

// The other coordinate where an edge from (p, pOther) to (q, qOther) reaches the value v.
double Interpolated(double p, double q, double pOther, double qOther, double v)
{
    return pOther + (qOther - pOther) * (v - p) / (q - p);
}

// Draws grid lines on a printed page: world positions go through the sheet transform to 0.1 mm.
class PaperGrid {
public:
    PaperGrid(PlanPaintContext& context, const GridSettings& settings, const SheetPlacement& placement)
        : dc_(*context.dc), transforms_(context.transforms), settings_(settings), placement_(placement),
          tick_(settings.tickSize * kTenthsMmPerMm),
          crossBearing_((90.0 - context.transforms.m_plotRotation) * kPi / 180.0),
          distanceUnit_(context.document.m_modes.distanceOutputUnit)
    {
        labels_.InitForView(context.client, 0, 0, 0, &dc_);
    }

    void Draw(const GridLine& line)
    {
        const DcPoint a = OnPaper(line.first);
        const DcPoint b = OnPaper(line.second);
        if (settings_.kind == kGridLines) {
            Stroke(a, b);
            return;
        }
        if (settings_.kind == kGridCrosses && line.axis == GridAxis::Easting) {
            for (double northing : GridCrossNorthings(line, settings_.interval))
                Cross(OnPaper({line.value, northing}));
        }
        if (settings_.kind == kGridTicks || settings_.kind == kGridCrosses)
            Ticks(a, b);
    }

    // The value at both ends, reading from the left end: left aligned at the first end, right aligned
    // at the second.
    void Label(const GridLine& line)
    {
        DcPoint first = OnPaper(line.first);
        DcPoint second = OnPaper(line.second);
        if (second.x < first.x - kGridTolerance)
            std::swap(first, second);
        const double bearing = BearingOf(first, second);
        const double angle = -BearingToMathAngle(bearing) * kLabelTenthsOfDegreePerRadian;
        const std::string text = FormatC("%1.0f", MetresToDisplayValue(distanceUnit_, line.value));
        const std::int16_t height = TextHeightOf(settings_.textHeight);
        double dx = 0.0;
        double dy = 0.0;
        PolarOffset(bearing, kLabelInsetTenthsMm, dx, dy);
        labels_.TextOutFont(kLabelColour, settings_.fontFace, "", height, first.x + dx, first.y + dy, angle,
                            text);
        labels_.TextOutRight(kLabelColour, settings_.fontFace, "", height, second.x - dx, second.y - dy,
                             angle, text);
    }

private:
    DcPoint OnPaper(WorldPoint position) const
    {
        double x = position.easting;
        double y = position.northing;
        transforms_.WorldToSheet(x, y, placement_);
        return {TruncateToDevice(x * kTenthsMmPerMm), TruncateToDevice(y * kTenthsMmPerMm)};
    }

    static double BearingOf(DcPoint from, DcPoint to) { return BearingBetween(from.x, from.y, to.x, to.y); }

    static DcPoint Offset(DcPoint from, double dx, double dy)
    {
        return {TruncateToDevice(from.x + dx), TruncateToDevice(from.y + dy)};
    }

    void Stroke(DcPoint from, DcPoint to)
    {
        dc_.MoveTo(from);
        dc_.LineTo(to);
    }

    // A tick inward from each end along the line.
    void Ticks(DcPoint a, DcPoint b)
    {
        const double bearing = BearingOf(a, b);
        double dx = 0.0;
        double dy = 0.0;
        PolarOffset(bearing, tick_, dx, dy);
        Stroke(a, Offset(a, dx, dy));
        PolarOffset(bearing + kPi, tick_, dx, dy);
        Stroke(b, Offset(b, dx, dy));
    }

    // Four arms from the centre along world north, south, east and west.
    void Cross(DcPoint centre)
    {
        double northX = 0.0;
        double northY = 0.0;
        double eastX = 0.0;
        double eastY = 0.0;
        PolarOffset(crossBearing_, tick_, northX, northY);
        PolarOffset(crossBearing_ + kHalfPi, tick_, eastX, eastY);
        Stroke(centre, Offset(centre, northX, northY));
        Stroke(centre, Offset(centre, -northX, -northY));
        Stroke(centre, Offset(centre, eastX, eastY));
        Stroke(centre, Offset(centre, -eastX, -eastY));
    }

    DeviceContext& dc_;
    const PlanViewTransforms& transforms_;
    const GridSettings& settings_;
    SheetPlacement placement_;
    double tick_;
    // The bearing on the paper of world north.
    double crossBearing_;
    int distanceUnit_;
    CWorldDC labels_;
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
    // A drawing export has no device context: its collector is to take the same GridLinesOnSheet in
    // world coordinates here. Until there is one, an export gets no grid.
    if (context.dc == nullptr)
        return;
    // The grid belongs to plots: never on the screen.
    if (!context.dc->IsPrinting())
        return;
    const CPlotControlParams& plot = context.plot;
    const SheetPlacement placement = PlacementOf(plot);
    if (placement.scaleDenominator <= 0)
        return;
    const SheetCorners sheet =
        PlotSheetCorners(placement, context.transforms.m_plotRotation, plot.m_sheetX, plot.m_sheetY);

    DeviceContext& dc = *context.dc;
    const Pen previousPen = dc.SelectPen(Pen{PenStyle::Solid, 0, Rgb::FromColorRef(settings.penColour)});
    PaperGrid paper(context, settings, placement);
    for (const GridLine& line : GridLinesOnSheet(sheet, settings.interval)) {
        if (context.abort.Poll())
            break;
        paper.Draw(line);
        if (settings.labels != 0)
            paper.Label(line);
    }
    dc.SelectPen(previousPen);
}

}  // namespace qm
