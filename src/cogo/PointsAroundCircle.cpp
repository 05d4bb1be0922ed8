/*
 * Steps round a circle from a start point, turning the arc or chord length into a constant angle
 * at the centre.
 */
#include "cogo/PointsAroundCircle.h"

#include "common/PolarGeometry.h"

#include <cmath>

namespace qm {

namespace {

constexpr double kShortestLength = 0.0001;

}  // namespace

Calculated<std::vector<WorldPoint>> PointsAroundCircle(const WorldPoint& centre, const WorldPoint& start,
                                                       const CircleSpacing& spacing)
{
    // Written as a negated comparison so that a NaN length fails as well.
    if (!(spacing.length >= kShortestLength))
        return Calculated<std::vector<WorldPoint>>::Failed(kNoArcChordLength);
    const double radius = DistanceBetween(centre, start);
    // A chord cannot be longer than the diameter; this also keeps the asin argument below at 1 or
    // less.
    if (radius < kShortestLength || (spacing.chords && 2.0 * radius < spacing.length))
        return Calculated<std::vector<WorldPoint>>::Failed(kArcWillNotFit);
    // With radius 10, a chord of 10 gives 2 asin(0.5), or 60 degrees, and an arc of 10 gives 1
    // radian.
    const double step =
        spacing.chords ? 2.0 * std::asin(spacing.length / (2.0 * radius)) : spacing.length / radius;
    double bearing = BearingBetween(centre, start);
    std::vector<WorldPoint> points;
    for (int i = 0; i < spacing.count; ++i) {
        // The bearing turns before the point is placed, so the start point itself is not returned.
        bearing += spacing.clockwise ? step : -step;
        points.push_back(PointAtBearing(centre, bearing, radius));
    }
    return Calculated<std::vector<WorldPoint>>::Found(points);
}

// The typed number counts only when both options are on; otherwise a single point is made.
int ArcChordCount(bool chained, bool multiple, int number)
{
    return chained && multiple ? number : 1;
}

}  // namespace qm
