/*
 * Finds the circle through three ground points. The deflection at the middle point is worked out
 * first, since it both rejects points that fix no circle and gives the radius by the sine rule.
 * The centre follows from coordinate differences.
 */
#include "cogo/CircleThroughPoints.h"

#include "common/PolarGeometry.h"

#include <cmath>
#include <numbers>

namespace qm {

namespace {

constexpr double kStraightTolerance = 1e-6;

// The deflection at point 2 of the path 1, 2, 3, in 0 up to π; -1 when two points coincide.
double DeflectionAtSecondPoint(const WorldPoint& point1, const WorldPoint& point2, const WorldPoint& point3)
{
    const double bearing12 = BearingBetween(point1, point2);
    const double bearing23 = BearingBetween(point2, point3);
    // Only neighbouring pairs are tested here. When points 1 and 3 coincide the path doubles back,
    // and the caller's test near π rejects it.
    if (bearing12 < 0.0 || bearing23 < 0.0)
        return -1.0;
    const double turn = AngleBetweenBearings(bearing12, bearing23, true);
    return turn <= std::numbers::pi ? turn : 2.0 * std::numbers::pi - turn;
}

// The meeting point of the perpendicular bisectors, computed from point 1 so that large grid
// coordinates cost no digits.
WorldPoint Circumcentre(const WorldPoint& point1, const WorldPoint& point2, const WorldPoint& point3)
{
    const double aE = point2.easting - point1.easting;
    const double aN = point2.northing - point1.northing;
    const double bE = point3.easting - point1.easting;
    const double bN = point3.northing - point1.northing;
    // Four times the signed area of the triangle, so zero for points on a line. Points (0,0),
    // (2,0) and (0,2) give 8 and the centre (1,1).
    const double twiceArea = 2.0 * (aE * bN - aN * bE);
    const double aSquared = aE * aE + aN * aN;
    const double bSquared = bE * bE + bN * bN;
    return {point1.easting + (bN * aSquared - aN * bSquared) / twiceArea,
            point1.northing + (aE * bSquared - bE * aSquared) / twiceArea};
}

}  // namespace

CalculatedCircle CircleThroughThreePoints(const WorldPoint& point1, const WorldPoint& point2,
                                          const WorldPoint& point3)
{
    const double deflection = DeflectionAtSecondPoint(point1, point2, point3);
    if (deflection < kStraightTolerance || std::abs(deflection - std::numbers::pi) < kStraightTolerance)
        return CalculatedCircle::Failed(kThreePointsOnALine);
    // The same points turn through 135°, so the radius is 2 / 2 / sin 135° = 1.414. A deflection
    // between 0 and π keeps it positive.
    const double radius = DistanceBetween(point1, point3) / 2.0 / std::sin(deflection);
    return CalculatedCircle::Found({Circumcentre(point1, point2, point3), radius});
}

}  // namespace qm
