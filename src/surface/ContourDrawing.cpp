// The contour file drawn: on the plan view's screen, on a printed plot and into an export collector.

#include "common/DeviceMapping.h"
#include "common/DoubleArray.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/SmoothPolyline.h"
#include "common/Units.h"
#include "draw/LineTypeSet.h"
#include "exchange/DrawingExport.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"
#include "surface/ContourSet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

// The screen's labels: 10 units high, one decimal, straight line type 1.
constexpr int kScreenLineType = 1;
constexpr int kScreenLabelHeight = 10;
constexpr int kScreenLabelDecimals = 1;
// An export text's height from the plot's label height in points.
constexpr double kMillimetresPerPoint = 0.35277777777777775;
// A label lies on a segment when its distance is within this of the segment's span.
constexpr double kLabelSlack = 1e-6;
// A line with a point beyond this many device units from the origin is not drawn on the screen, as
// CLineTypeSet leaves out such a curve.
constexpr double kScreenLimit = 32000.0;

// The pens and layers of the plot's tables for each line kind.
constexpr std::array<ContourPenKind, kContourLineKindCount> kKindPens = {
    kMajorPositivePen, kMajorNegativePen, kMinorPositivePen, kMinorNegativePen};

void FillArray(CDoubleArray& array, const std::vector<double>& values, double factor)
{
    array.SetSize(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        array.SetAt(static_cast<std::int32_t>(i), values[i] * factor);
}

// The rotation of a text along the segment, in tenths of a degree clockwise, turned so that it
// never reads upside down.
double TextRotationAlong(double e1, double n1, double e2, double n2)
{
    double bearing = BearingBetween(e1, n1, e2, n2);
    if (bearing > std::numbers::pi)
        bearing -= std::numbers::pi;
    return -BearingToMathAngle(bearing) * 1800.0 / std::numbers::pi;
}

// The labels of one line as texts of the collector, at the points their distances fall on.
void ExportLineLabels(CDrawingExport& collector, const CDoubleArray& es, const CDoubleArray& ns,
                      const std::vector<double>& labels, const std::string& text, double height,
                      const std::string& layer, Rgb colour, double elevation)
{
    double along = 0.0;
    for (std::int32_t i = 1; i < es.GetSize(); ++i) {
        const double e1 = es.GetAt(i - 1);
        const double n1 = ns.GetAt(i - 1);
        const double e2 = es.GetAt(i);
        const double n2 = ns.GetAt(i);
        const double length = DistanceBetween(e1, n1, e2, n2);
        for (double distance : labels) {
            if (distance < along - kLabelSlack || distance > along + length + kLabelSlack)
                continue;
            const double t = length > 0.0 ? (distance - along) / length : 0.0;
            collector.AddText(colour, e1 + t * (e2 - e1), n1 + t * (n2 - n1), elevation, height,
                              TextRotationAlong(e1, n1, e2, n2), text, layer, "standard", 0, 0);
        }
        along += length;
    }
}

}  // namespace

std::size_t ContourLineKind(bool major, double level)
{
    return (major ? 0u : 2u) + (level < 0.0 ? 1u : 0u);
}

ContourPens ContourPensOf(const CPlotControlParams& plot)
{
    ContourPens pens;
    for (std::size_t kind = 0; kind < kContourLineKindCount; ++kind)
        pens[kind] = {Rgb::FromColorRef(plot.m_contourPens[kKindPens[kind]]),
                      plot.m_contourLineStyles[kind].width};
    return pens;
}

bool CContourSet::DrawingStopped(const std::function<bool()>& stop)
{
    const bool stopped = (stop && stop()) || m_abort != 0;
    if (stopped)
        m_abort = 0;
    return stopped;
}

namespace {

// A line's vertices in device units, into the caller's room.
void DevicePoints(const ContourScreenMapping& mapping, const ContourLine& line,
                  std::vector<std::pair<double, double>>& points)
{
    points.clear();
    const std::size_t count = std::min(line.eastings.size(), line.northings.size());
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.emplace_back((line.eastings[i] - mapping.originEasting) * mapping.scale,
                            mapping.clientHeight -
                                mapping.scale * (line.northings[i] - mapping.originNorthing));
}

bool WithinScreenLimit(const std::vector<std::pair<double, double>>& points)
{
    return std::ranges::all_of(points, [](const auto& p) {
        return std::fabs(p.first) <= kScreenLimit && std::fabs(p.second) <= kScreenLimit;
    });
}

// A line reaching beyond the screen limit (a close zoom): each segment clipped to the device, so the
// part in view is still drawn.
void DrawClippedSegments(DeviceContext& dc, const std::vector<std::pair<double, double>>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        int x1 = TruncateToDevice(points[i - 1].first);
        int y1 = TruncateToDevice(points[i - 1].second);
        int x2 = TruncateToDevice(points[i].first);
        int y2 = TruncateToDevice(points[i].second);
        if (ClipLineToDevice(dc, x1, y1, x2, y2))
            dc.Polyline({{x1, y1}, {x2, y2}});
    }
}

// A screen line without labels: one polyline of its device points. room is the caller's, reused
// from line to line.
void DrawPlainLine(DeviceContext& dc, const std::vector<std::pair<double, double>>& points,
                   std::vector<DcPoint>& room)
{
    room.clear();
    for (const auto& [x, y] : points)
        room.push_back({TruncateToDevice(x), TruncateToDevice(y)});
    if (room.size() >= 2)
        dc.Polyline(room);
}

}  // namespace

void CContourSet::Draw(const ContourScreenMapping& mapping, DeviceContext& dc, const ContourPens& pens,
                       int distanceUnit, const std::function<bool()>& stop)
{
    std::vector<ContourLine> lines;
    if (!ReadContourLines(lines, false))
        return;
    m_abort = 0;
    CLineTypeSet lineTypes;
    CDoubleArray xs;
    CDoubleArray ys;
    CDoubleArray labels;
    std::vector<DcPoint> points;
    std::vector<std::pair<double, double>> devicePoints;
    const Pen oldPen = dc.State().pen;
    for (const ContourLine& line : lines) {
        if (DrawingStopped(stop))
            break;
        const ContourPen& pen = pens[ContourLineKind(line.major, line.level)];
        dc.SelectPen({PenStyle::Solid, std::max(pen.width - 1, 0), pen.colour});
        DevicePoints(mapping, line, devicePoints);
        if (!WithinScreenLimit(devicePoints)) {
            DrawClippedSegments(dc, devicePoints);
            continue;
        }
        // Most lines carry no label on the screen: they go to the device in one call.
        if (!line.major || line.labels.empty()) {
            DrawPlainLine(dc, devicePoints, points);
            continue;
        }
        FillArray(labels, line.labels, mapping.scale);
        xs.SetSize(static_cast<std::int32_t>(devicePoints.size()));
        ys.SetSize(static_cast<std::int32_t>(devicePoints.size()));
        for (std::size_t i = 0; i < devicePoints.size(); ++i) {
            const auto at = static_cast<std::int32_t>(i);
            xs.SetAt(at, devicePoints[i].first);
            ys.SetAt(at, devicePoints[i].second);
        }
        lineTypes.DrawLabelledCurve(dc, kScreenLineType, xs, ys,
                                    MetresToDisplayValue(distanceUnit, line.level), labels,
                                    kScreenLabelHeight, kScreenLabelDecimals);
    }
    dc.SelectPen(oldPen);
}

void CContourSet::DrawLabels(const ContourPlotting& plotting)
{
    const CPlotControlParams& plot = plotting.plot;
    if (plot.m_contours == 0 || plot.m_scale < 0.1)
        return;
    std::vector<ContourLine> lines;
    if (!ReadContourLines(lines, false))
        return;
    m_abort = 0;
    const double scale = plot.m_scale;
    const double rotation = plot.m_plotBearing * std::numbers::pi / 180.0;
    const int decimals = plot.m_contourLabelDecimals;
    if (plotting.dc != nullptr) {
        plotting.lineTypes.m_smooth = plot.m_smoothing;
        plotting.lineTypes.m_tension = plot.m_smoothingFactor;
    }
    const Pen oldPen = plotting.dc != nullptr ? plotting.dc->State().pen : Pen{};
    CDoubleArray xs;
    CDoubleArray ys;
    CDoubleArray labels;
    for (const ContourLine& line : lines) {
        if (DrawingStopped(plotting.stop))
            break;
        const double shownLevel = MetresToDisplayValue(plotting.distanceUnit, line.level);
        const std::size_t kind = ContourLineKind(line.major, line.level);
        const bool labelled = (line.major ? plot.m_majorLabels : plot.m_minorLabels) != 0;
        const std::vector<double> noLabels;
        const std::vector<double>& distances = labelled ? line.labels : noLabels;
        const ContourLineStyle& style = plot.m_contourLineStyles[kind];
        const ContourPenKind linePen = kKindPens[kind];
        const ContourPenKind labelPen = line.major ? kMajorLabelPen : kMinorLabelPen;

        if (plotting.dc != nullptr) {
            DeviceContext& dc = *plotting.dc;
            xs.SetSize(static_cast<std::int32_t>(line.eastings.size()));
            ys.SetSize(static_cast<std::int32_t>(line.northings.size()));
            for (std::size_t i = 0; i < line.eastings.size(); ++i) {
                double x = 0.0;
                double y = 0.0;
                RotateScale(line.eastings[i], line.northings[i], plot.m_originEast, plot.m_originNorth,
                            1000.0 / scale, rotation, x, y);
                xs.SetAt(static_cast<std::int32_t>(i), (x + plot.m_shiftX) * 10.0);
                ys.SetAt(static_cast<std::int32_t>(i), (y + plot.m_shiftY) * 10.0);
            }
            FillArray(labels, distances, 10000.0 / scale);
            dc.SelectPen({PenStyle::Solid, std::max(style.width - 1, 0),
                          Rgb::FromColorRef(plot.m_contourPens[linePen])});
            const double height = line.major ? plot.m_majorLabelSize : plot.m_minorLabelSize;
            plotting.lineTypes.DrawLabelledCurve(dc, style.lineType, xs, ys, shownLevel, labels,
                                                 static_cast<int>(height), decimals);
        }
        if (plotting.collector != nullptr) {
            CDrawingExport& collector = *plotting.collector;
            UiServices::Current().Status(FormatC("contour level %8.*f", decimals, shownLevel));
            FillArray(xs, line.eastings, 1.0);
            FillArray(ys, line.northings, 1.0);
            if (plot.m_smoothing != 0)
                SmoothPolyline(plot.m_smoothingFactor, xs, ys, xs, ys);
            if (xs.GetSize() == 0)
                continue;
            collector.BeginPolyline(xs.GetAt(0), ys.GetAt(0), line.level, plot.m_contourLayers[linePen],
                                    Rgb::FromColorRef(plot.m_contourPens[linePen]), style.lineType);
            for (std::int32_t i = 1; i < xs.GetSize(); ++i)
                collector.AddPolylineVertex(xs.GetAt(i), ys.GetAt(i), line.level, 0.0);
            const double height =
                (line.major ? plot.m_majorLabelSize : plot.m_minorLabelSize) * kMillimetresPerPoint;
            ExportLineLabels(collector, xs, ys, distances, FormatC("%1.*f", decimals, shownLevel), height,
                             plot.m_contourLayers[labelPen], Rgb::FromColorRef(plot.m_contourPens[labelPen]),
                             shownLevel);
        }
    }
    if (plotting.dc != nullptr)
        plotting.dc->SelectPen(oldPen);
}

}  // namespace qm
