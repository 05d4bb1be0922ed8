#include "draw/LineTypeSet.h"

#include "common/DeviceMapping.h"
#include "common/DoubleArray.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "draw/WorldDC.h"
#include "platform/DeviceContext.h"
#include "platform/ProgramFolders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace qm {

namespace {

constexpr int kSolidLineType = 1;
// The highest line type DrawLine lays; the others are drawn solid.
constexpr int kLastLaidLineType = 248;
// Segments longer than this across or down are not drawn at all.
constexpr long long kMaxSegmentSpan = 16383;
constexpr int kMaxRepetitions = 256;
// A carried phase of this much or less is dropped and the next segment starts a fresh repetition.
constexpr double kDroppedCarry = 1.0;
// ContinuePattern leaves at least this much carried when the whole segment lay in the repetition.
constexpr double kUnfinishedCarry = 0.001;

// Text elements: heights in pattern units to device units, turns in radians to tenths of a degree.
constexpr double kPrintedTextScale = 10.0;
constexpr double kTenthsOfDegreePerRadian = 572.9577951308232;

// Labelled curves.
constexpr double kCurveLimit = 32000;
constexpr double kCurvePatternScale = 10.0;
constexpr double kClosedCurveGap = 5.0;
constexpr double kStepsPerDeviceUnit = 0.5;
constexpr int kMaxSmoothingSteps = 10;
constexpr double kChordTolerance = 0.001;
constexpr double kSteepChordComponent = 1e6;
constexpr char kLabelFormat[] = " %1.*f ";
constexpr double kLabelTolerance = 1e-6;
constexpr double kLabelHalfTurn = 3.14159;
constexpr double kLabelQuarterTurn = 1.570795;
constexpr double kLabelTenthsOfDegreePerRadian = 572.9582790879778;
constexpr double kStraightLabelShift = 1.0;
constexpr double kSmoothLabelShift = 20.0;

constexpr TextAlign kBottomLeft{HorizontalAlign::Left, VerticalAlign::Bottom};

Font TextFont(int height, int escapement)
{
    Font font;
    font.height = height;
    font.escapement = escapement;
    font.weight = kFontWeightNormal;
    font.faceName = "Arial";
    return font;
}

DcPoint ToDevice(double x, double y)
{
    return {TruncateToDevice(x), TruncateToDevice(y)};
}

// Writes text bottom-left aligned at point in its own font, then puts the font and alignment back.
void WriteAligned(DeviceContext& dc, const Font& font, DcPoint point, const std::string& text)
{
    const Font oldFont = dc.SelectFont(font);
    const TextAlign oldAlign = dc.SetTextAlign(kBottomLeft);
    dc.TextOut(point, text);
    dc.SetTextAlign(oldAlign);
    dc.SelectFont(oldFont);
}

}  // namespace

// The frame of one segment from S to E: t the unit vector from S toward E, m = (t_y, -t_x) across it.
// The across offset turns the other way on a screen, whose y runs down.
struct CLineTypeSet::PatternFrame {
    PatternFrame(Point start, Point end, double length, double unitScale, bool printing)
        : t{(end.x - start.x) / length, (end.y - start.y) / length}, m{t.y, -t.x}, scale(unitScale),
          across(printing ? 1.0 : -1.0)
    {
    }

    // The device position of the pattern offset (u, v) from origin.
    Point Place(Point origin, double u, double v) const
    {
        const double w = across * v;
        return {origin.x + scale * (u * t.x + w * m.x), origin.y + scale * (u * t.y + w * m.y)};
    }
    // How far point lies beyond reference along the segment (negative before it).
    double Along(Point point, Point reference) const
    {
        return (point.x - reference.x) * t.x + (point.y - reference.y) * t.y;
    }
    // Where the line through from and to crosses the line through at square to the segment. Worked
    // out along the frame rather than from slopes, so that a dash along an axis is cut exactly at a
    // whole device unit.
    Point CrossingSquare(Point from, Point to, Point at) const
    {
        const double reach = Along(at, from);
        const double run = Along(to, from);
        if (run == 0)
            return to;
        return {from.x + (to.x - from.x) * reach / run, from.y + (to.y - from.y) * reach / run};
    }

    Point t;
    Point m;
    double scale;
    double across;
};

CLineTypeSet::CLineTypeSet() : table_(std::make_shared<const LineTypeTable>()) {}

void CLineTypeSet::Load()
{
    table_ = LoadLineTypeTable(VariableFolder());
}

void CLineTypeSet::Use(std::shared_ptr<const LineTypeTable> table)
{
    table_ = table ? std::move(table) : std::make_shared<const LineTypeTable>();
}

const std::string& CLineTypeSet::GetName(int lineType) const
{
    // Slot 0 is never named: it reads "Continuous" for any number outside the slots too.
    return table_->names[lineType >= 0 && lineType < kLineTypeSlots ? static_cast<std::size_t>(lineType) : 0];
}

bool CLineTypeSet::IsDefined(int lineType) const
{
    return !PatternOf(lineType).empty();
}

std::span<const LineTypeElement> CLineTypeSet::PatternOf(int lineType) const
{
    if (lineType < 1 || lineType >= kLineTypeSlots)
        return {};
    const int first = table_->firstElement[static_cast<std::size_t>(lineType)];
    const std::vector<LineTypeElement>& elements = table_->elements;
    if (first < 0 || first >= static_cast<int>(elements.size()))
        return {};
    const auto end =
        std::find_if(elements.begin() + first, elements.end(),
                     [](const LineTypeElement& element) { return element.kind == kLineTypeEnd; });
    if (end == elements.end())
        return {};
    return {elements.begin() + first, end + 1};
}

int CLineTypeSet::DrawLine(DeviceContext& dc, int lineType, int x1, int y1, int x2, int y2, double scale)
{
    if (std::llabs(static_cast<long long>(x1) - x2) > kMaxSegmentSpan ||
        std::llabs(static_cast<long long>(y1) - y2) > kMaxSegmentSpan)
        return 0;
    if (lineType < 1 || lineType > kLastLaidLineType)
        lineType = kSolidLineType;
    const std::span<const LineTypeElement> pattern =
        lineType == kSolidLineType ? std::span<const LineTypeElement>() : PatternOf(lineType);
    const double length = DistanceBetween(x1, y1, x2, y2);
    const double patternLength = pattern.empty() ? 0.0 : scale * pattern.back().value[0];
    if (pattern.empty() || !(patternLength >= 1) || !(length / patternLength <= kMaxRepetitions)) {
        dc.MoveTo({x1, y1});
        dc.LineTo({x2, y2});
        return 0;
    }
    // A segment of no length has no direction to lay the pattern along.
    if (length == 0)
        return 0;
    Point start{static_cast<double>(x1), static_cast<double>(y1)};
    const Point end{static_cast<double>(x2), static_cast<double>(y2)};
    if (m_carry > kDroppedCarry && m_carry < patternLength) {
        ContinuePattern(dc, pattern, start, end, scale);
        if (m_carry >= kUnfinishedCarry)
            return 0;
    }
    LayPattern(dc, pattern, start, end, scale);
    return 0;
}

void CLineTypeSet::ContinuePattern(DeviceContext& dc, std::span<const LineTypeElement> pattern, Point& start,
                                   Point end, double scale)
{
    const double length = DistanceBetween(start.x, start.y, end.x, end.y);
    const PatternFrame frame(start, end, length, scale, dc.IsPrinting());
    const double mathAngle = BearingToMathAngle(BearingBetween(start.x, start.y, end.x, end.y));
    // Where the unfinished repetition began, on the line of this segment.
    const Point origin{start.x - m_carry * frame.t.x, start.y - m_carry * frame.t.y};
    for (const LineTypeElement& element : pattern) {
        const Point first = frame.Place(origin, element.value[0], element.value[1]);
        if (element.kind == kLineTypeEnd) {
            if (frame.Along(first, end) < 0) {
                // The rest is laid from the point of the segment level with the end element: its
                // sideways shift would take the start off the segment, where the rest would be
                // measured from afar and laid in as many repetitions as that distance holds.
                const double along = frame.Along(first, start);
                start = {start.x + along * frame.t.x, start.y + along * frame.t.y};
                m_carry = 0;
            } else {
                m_carry = DistanceBetween(origin.x, origin.y, end.x, end.y);
                start = end;
            }
            return;
        }
        if (element.kind == kLineTypeText) {
            if (frame.Along(first, start) >= 0 && frame.Along(first, end) < 0)
                DrawPatternText(dc, element, first, mathAngle);
            continue;
        }
        Point from = first;
        Point to = frame.Place(origin, element.value[2], element.value[3]);
        // The previous segment drew what lies before this one's start.
        const bool fromBeforeStart = frame.Along(from, start) < 0;
        const bool toBeforeStart = frame.Along(to, start) <= 0;
        if (fromBeforeStart && toBeforeStart)
            continue;
        if (fromBeforeStart != toBeforeStart)
            from = frame.CrossingSquare(from, to, start);
        const bool fromBeforeEnd = frame.Along(from, end) < 0;
        const bool toBeforeEnd = frame.Along(to, end) < 0;
        if (!fromBeforeEnd && !toBeforeEnd)
            continue;
        if (fromBeforeEnd != toBeforeEnd)
            to = frame.CrossingSquare(from, to, end);
        DrawDash(dc, from, to);
    }
}

void CLineTypeSet::LayPattern(DeviceContext& dc, std::span<const LineTypeElement> pattern, Point start,
                              Point end, double scale)
{
    const double length = DistanceBetween(start.x, start.y, end.x, end.y);
    if (length == 0) {
        m_carry = 0;
        return;
    }
    const PatternFrame frame(start, end, length, scale, dc.IsPrinting());
    const double mathAngle = BearingToMathAngle(BearingBetween(start.x, start.y, end.x, end.y));
    const LineTypeElement& endElement = pattern.back();
    const std::span<const LineTypeElement> drawn = pattern.first(pattern.size() - 1);
    const double patternLength = scale * endElement.value[0];
    // No more than DrawLine lets through: the start lies on the segment, so the segment laid here is
    // no longer than the one it measured.
    const int whole = std::min(TruncateToDevice(length / patternLength), kMaxRepetitions);

    // Each element of one repetition from origin; in the partial repetition (cut) nothing starts at
    // or beyond the end and a dash that runs past it stops there.
    const auto layRepetition = [&](Point origin, bool cut) {
        for (const LineTypeElement& element : drawn) {
            const Point first = frame.Place(origin, element.value[0], element.value[1]);
            if (cut && frame.Along(first, end) >= 0)
                continue;
            if (element.kind == kLineTypeText) {
                DrawPatternText(dc, element, first, mathAngle);
                continue;
            }
            Point to = frame.Place(origin, element.value[2], element.value[3]);
            if (cut && frame.Along(to, end) > 0)
                to = frame.CrossingSquare(first, to, end);
            DrawDash(dc, first, to);
        }
    };

    Point origin = start;
    for (int repetition = 0; repetition < whole; ++repetition) {
        layRepetition(origin, false);
        origin = frame.Place(origin, endElement.value[0], endElement.value[1]);
    }
    layRepetition(origin, true);
    if (frame.Along(frame.Place(origin, endElement.value[0], endElement.value[1]), end) >= 0)
        dc.MoveTo(ToDevice(end.x, end.y));
    m_carry = length - whole * patternLength;
}

void CLineTypeSet::DrawDash(DeviceContext& dc, Point from, Point to)
{
    const bool penAtStart = m_hasLast && from.x == m_lastX && from.y == m_lastY &&
                            dc.State().currentPosition == ToDevice(m_lastX, m_lastY);
    if (!penAtStart)
        dc.MoveTo(ToDevice(from.x, from.y));
    dc.LineTo(ToDevice(to.x, to.y));
    m_lastX = to.x;
    m_lastY = to.y;
    m_hasLast = true;
}

void CLineTypeSet::DrawPatternText(DeviceContext& dc, const LineTypeElement& element, Point anchor,
                                   double mathAngle)
{
    const double height = element.value[3] * (dc.IsPrinting() ? kPrintedTextScale : kTenthsMmPerPoint);
    const int escapement = TruncateToDevice(-mathAngle * kTenthsOfDegreePerRadian);
    WriteAligned(dc, TextFont(TruncateToDevice(height), escapement), ToDevice(anchor.x, anchor.y),
                 element.text);
}

void CLineTypeSet::DrawLabelledCurve(DeviceContext& dc, int lineType, const CDoubleArray& xs,
                                     const CDoubleArray& ys, double level, const CDoubleArray& labelAt,
                                     int textHeight, int decimals)
{
    const int count = std::min(xs.GetSize(), ys.GetSize());
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Point point{xs.GetAt(i), ys.GetAt(i)};
        if (!(std::fabs(point.x) <= kCurveLimit && std::fabs(point.y) <= kCurveLimit))
            return;
        points.push_back(point);
    }
    const bool smooth = m_smooth != 0;
    if (points.empty() || (smooth && points.size() < 2))
        return;
    dc.MoveTo(ToDevice(points[0].x, points[0].y));
    if (smooth && points.size() == 2) {
        dc.LineTo(ToDevice(points[1].x, points[1].y));
        return;
    }

    CurveLabel label;
    label.text = FormatC(kLabelFormat, decimals, level);
    label.smooth = smooth;
    label.height = smooth ? TruncateToDevice(textHeight * kTenthsMmPerPoint) : textHeight;
    double along = 0;
    const auto drawPiece = [&](Point from, Point to) {
        DrawCurvePiece(dc, lineType, from, to);
        along = DrawLabels(dc, from, to, along, labelAt, label);
    };

    if (!smooth) {
        for (std::size_t i = 1; i < points.size(); ++i)
            drawPiece(points[i - 1], points[i]);
        return;
    }
    const std::size_t last = points.size() - 1;
    const bool closed =
        DistanceBetween(points[0].x, points[0].y, points[last].x, points[last].y) < kClosedCurveGap;
    const auto reflect = [](Point through, Point from) {
        return Point{2 * through.x - from.x, 2 * through.y - from.y};
    };
    for (std::size_t i = 0; i < last; ++i) {
        const Point p1 = points[i];
        const Point p2 = points[i + 1];
        const Point p0 = i > 0 ? points[i - 1] : closed ? points[last - 1] : reflect(p1, p2);
        const Point p3 = i + 1 < last ? points[i + 2] : closed ? points[1] : reflect(p2, p1);
        Point t1;
        Point t2;
        CurveTangents(p0, p1, p2, p3, t1, t2);
        const int steps =
            std::clamp(TruncateToDevice(kStepsPerDeviceUnit * DistanceBetween(p1.x, p1.y, p2.x, p2.y)), 1,
                       kMaxSmoothingSteps);
        Point from = p1;
        for (int step = 1; step <= steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            const double h00 = 2 * t * t * t - 3 * t * t + 1;
            const double h01 = 1 - h00;
            const double h10 = t * t * t - 2 * t * t + t;
            const double h11 = t * t * t - t * t;
            const Point to{h00 * p1.x + h01 * p2.x + h10 * t1.x + h11 * t2.x,
                           h00 * p1.y + h01 * p2.y + h10 * t1.y + h11 * t2.y};
            drawPiece(from, to);
            from = to;
        }
    }
}

void CLineTypeSet::DrawCurvePiece(DeviceContext& dc, int lineType, Point from, Point to)
{
    DcPoint a = ToDevice(from.x, from.y);
    DcPoint b = ToDevice(to.x, to.y);
    if (lineType != kSolidLineType) {
        DrawLine(dc, lineType, a.x, a.y, b.x, b.y, kCurvePatternScale);
        return;
    }
    // Drawn whether or not the line meets the device: only a line that does is changed.
    ClipLineToDevice(dc, a.x, a.y, b.x, b.y);
    dc.MoveTo(a);
    dc.LineTo(b);
}

double CLineTypeSet::DrawLabels(DeviceContext& dc, Point from, Point to, double along,
                                const CDoubleArray& labelAt, const CurveLabel& label)
{
    const double length = DistanceBetween(from.x, from.y, to.x, to.y);
    const double alongEnd = along + length;
    // A piece of no length has no direction: the pieces either side label its point.
    if (length == 0)
        return alongEnd;
    double bearing = BearingBetween(from.x, from.y, to.x, to.y);
    if (bearing > kLabelHalfTurn)
        bearing -= kLabelHalfTurn;
    const int escapement = TruncateToDevice(-BearingToMathAngle(bearing) * kLabelTenthsOfDegreePerRadian);
    const Font font = TextFont(label.height, escapement);
    const bool shiftLeft = !label.smooth && dc.IsPrinting();
    const double shiftBearing = shiftLeft ? bearing - kLabelQuarterTurn : bearing + kLabelQuarterTurn;
    double shiftX = 0;
    double shiftY = 0;
    PolarOffset(shiftBearing, label.smooth ? kSmoothLabelShift : kStraightLabelShift, shiftX, shiftY);
    for (const double distance : labelAt.Values()) {
        if (!(distance > along - kLabelTolerance && distance < alongEnd + kLabelTolerance))
            continue;
        const double fraction = (distance - along) / length;
        const double x = from.x + fraction * (to.x - from.x) + shiftX;
        const double y = from.y + fraction * (to.y - from.y) + shiftY;
        WriteAligned(dc, font, ToDevice(x, y), label.text);
    }
    return alongEnd;
}

void CLineTypeSet::CurveTangents(Point p0, Point p1, Point p2, Point p3, Point& t1, Point& t2) const
{
    const double c01 = DistanceBetween(p0.x, p0.y, p1.x, p1.y);
    const double c12 = DistanceBetween(p1.x, p1.y, p2.x, p2.y);
    const double c23 = DistanceBetween(p2.x, p2.y, p3.x, p3.y);
    const double c = c01 < c12 && c01 < c23 ? c01 : c12 < c01 && c12 < c23 ? c12 : c23;
    const Point d01{ChordComponent(p1.x - p0.x, c01), ChordComponent(p1.y - p0.y, c01)};
    const Point d12{ChordComponent(p2.x - p1.x, c12), ChordComponent(p2.y - p1.y, c12)};
    const Point d23{ChordComponent(p3.x - p2.x, c23), ChordComponent(p3.y - p2.y, c23)};
    const double factor = m_tension * c;
    t1 = {factor * (d01.x + d12.x), factor * (d01.y + d12.y)};
    t2 = {factor * (d12.x + d23.x), factor * (d12.y + d23.y)};
}

double CLineTypeSet::ChordComponent(double difference, double chord)
{
    if (chord < kChordTolerance)
        return std::fabs(difference) < kChordTolerance ? 0.0 : kSteepChordComponent;
    return difference / chord;
}

}  // namespace qm
