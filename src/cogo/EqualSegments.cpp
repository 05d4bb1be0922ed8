/*
 * Splits a line or an arc into equal parts. The length check runs before any point is worked out
 * and uses the same sweep as the arc's division, so a zero sweep fails as too short. Arc points
 * are set out from the centre, line points from the start.
 */
#include "cogo/EqualSegments.h"

#include "common/PolarGeometry.h"

#include <cmath>

namespace qm {

namespace {

double Sweep(const SegmentedFigure& figure)
{
    const double toStart = BearingBetween(figure.centre, figure.start);
    const double toEnd = BearingBetween(figure.centre, figure.end);
    return AngleBetweenBearings(toStart, toEnd, figure.kind == SegmentedKind::ClockwiseArc);
}

}  // namespace

double SegmentedLength(const SegmentedFigure& figure)
{
    if (figure.kind == SegmentedKind::Line)
        return DistanceBetween(figure.start, figure.end);
    return DistanceBetween(figure.centre, figure.start) * Sweep(figure);
}

Calculated<std::vector<WorldPoint>> EqualSegmentPoints(const SegmentedFigure& figure, int segments)
{
    using Result = Calculated<std::vector<WorldPoint>>;
    if (segments <= 0)
        return Result::Failed(kFillInSegments);
    if (std::fabs(SegmentedLength(figure)) < 0.001)
        return Result::Failed(kNoSegmentLength);
    std::vector<WorldPoint> points;
    if (figure.kind == SegmentedKind::Line) {
        const double length = DistanceBetween(figure.start, figure.end);
        const double bearing = BearingBetween(figure.start, figure.end);
        // The start and the end are left out: a 100 m line in 4 parts gives points at 25, 50 and
        // 75 m, and 1 part gives an empty but successful list.
        for (int i = 1; i < segments; ++i)
            points.push_back(PointAtBearing(figure.start, bearing, i * length / segments));
        return Result::Found(points);
    }
    const double radius = DistanceBetween(figure.centre, figure.start);
    // The sweep has no sign, so the direction of turn is put in here: bearings grow clockwise and
    // shrink anticlockwise.
    const double step = Sweep(figure) / segments * (figure.kind == SegmentedKind::ClockwiseArc ? 1.0 : -1.0);
    double bearing = BearingBetween(figure.centre, figure.start);
    for (int i = 1; i < segments; ++i) {
        bearing += step;
        points.push_back(PointAtBearing(figure.centre, bearing, radius));
    }
    return Result::Found(points);
}

}  // namespace qm
