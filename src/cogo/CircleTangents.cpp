/*
 * Finds where tangents touch circles: the outer and inner common tangents of two circles, and the
 * tangents from a point. Each function solves the right-angled triangle at a centre for an angle
 * alpha and then steps one radius out at the bearing plus and minus alpha. Arrangements without
 * such a triangle are refused first, which also keeps the spacing that is divided by above zero.
 */
#include "cogo/CircleTangents.h"

#include "common/PolarGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

constexpr double kSameSizeTolerance = 0.001;

bool IsCircle(const Circle& circle)
{
    return circle.radius > 0.0;
}

// The angle whose cosine is the ratio, the ratio kept within 1 so that rounding at a touch gives 0.
double ClampedAcos(double ratio)
{
    // Only the upper end needs a limit, as the callers pass ratios that are not negative.
    return std::acos(std::min(ratio, 1.0));
}

}  // namespace

CalculatedTangents SimilarCurveTangents(const Circle& first, const Circle& second)
{
    if (!IsCircle(first) || !IsCircle(second))
        return CalculatedTangents::Failed(kNoCircle);
    // This has to come before the division below: two equal circles about one centre would pass
    // the containment test and give 0 / 0.
    if (std::abs(first.radius - second.radius) < kSameSizeTolerance)
        return CalculatedTangents::Failed(kCirclesSameSize);
    const Circle& small = first.radius < second.radius ? first : second;
    const Circle& large = first.radius < second.radius ? second : first;
    const double spacing = DistanceBetween(small.centre, large.centre);
    // A small circle touching the large one from inside gets through; its ratio is 1, and both
    // tangents fall together at the touching point.
    if (spacing + small.radius < large.radius)
        return CalculatedTangents::Failed(kCircleContained);
    // Measured at the small centre from the direction of the large one. Radii 1 and 3 at a spacing
    // of 4 give acos(0.5) = 60°, so alpha is 120° and the radii lean back, away from the large
    // circle.
    const double alpha = std::numbers::pi - ClampedAcos((large.radius - small.radius) / spacing);
    const double bearing = BearingBetween(small.centre, large.centre);
    CommonTangents tangents{small, large, {}};
    for (std::size_t side = 0; side < 2; ++side) {
        // One direction serves both circles, because an outer tangent has them on the same side
        // and its two radii are parallel.
        const double radial = side == 0 ? bearing - alpha : bearing + alpha;
        tangents.lines[side] = {PointAtBearing(small.centre, radial, small.radius),
                                PointAtBearing(large.centre, radial, large.radius)};
    }
    return CalculatedTangents::Found(tangents);
}

CalculatedTangents ReverseCurveTangents(const Circle& first, const Circle& second)
{
    if (!IsCircle(first) || !IsCircle(second))
        return CalculatedTangents::Failed(kNoCircle);
    const double spacing = DistanceBetween(first.centre, second.centre);
    if (spacing < first.radius + second.radius)
        return CalculatedTangents::Failed(kCirclesTooClose);
    // Radii 2 and 3 at a spacing of 10 give acos(0.5) = 60°.
    const double alpha = ClampedAcos((first.radius + second.radius) / spacing);
    const double bearing12 = BearingBetween(first.centre, second.centre);
    const double bearing21 = BearingBetween(second.centre, first.centre);
    CommonTangents tangents{first, second, {}};
    for (std::size_t side = 0; side < 2; ++side) {
        // The same turn is applied to two opposite bearings, so the radii point in opposite
        // directions and the tangent crosses the line between the centres.
        const double turn = side == 0 ? -alpha : alpha;
        tangents.lines[side] = {PointAtBearing(first.centre, bearing12 + turn, first.radius),
                                PointAtBearing(second.centre, bearing21 + turn, second.radius)};
    }
    return CalculatedTangents::Found(tangents);
}

CalculatedSolutions TangentPointsFromPoint(const WorldPoint& point, const Circle& circle)
{
    if (!IsCircle(circle))
        return CalculatedSolutions::Failed(kNoCircle);
    const double spacing = DistanceBetween(circle.centre, point);
    if (spacing < circle.radius)
        return CalculatedSolutions::Failed(kPointInsideCircle);
    // A point 10 from the centre of a circle of radius 5 gives acos(0.5) = 60° to either side.
    const double alpha = ClampedAcos(circle.radius / spacing);
    const double bearing = BearingBetween(circle.centre, point);
    return CalculatedSolutions::Found({PointAtBearing(circle.centre, bearing + alpha, circle.radius),
                                       PointAtBearing(circle.centre, bearing - alpha, circle.radius)});
}

}  // namespace qm
