/*
 * Finds the point where two lines, shifted sideways from a common corner, cross, and words the
 * bearing and distance from that corner to a point. The two functions share no state: the position
 * the first one finds can be handed to the second, along with the same corner.
 */
#include "cogo/RadiationOffset.h"

#include "cogo/Directions.h"
#include "cogo/LineCrossing.h"
#include "common/Units.h"

namespace qm {

namespace {

constexpr int kBearingWidth = 12;
constexpr int kDistanceWidth = 8;
constexpr int kDistanceDecimals = 3;

}  // namespace

CalculatedPoint RadiationOffsetPoint(const WorldPoint& corner, const OffsetLine& line1,
                                     const OffsetLine& line2)
{
    const double bearing1 = DmsToDirection(line1.bearingDms);
    const double bearing2 = DmsToDirection(line2.bearingDms);
    const WorldPoint middle1 = OffsetPoint(corner, bearing1, line1.offset);
    const WorldPoint middle2 = OffsetPoint(corner, bearing2, line2.offset);
    // Each line runs through its shifted point, backwards and forwards along its own bearing, so a
    // crossing behind the corner counts as well as one ahead.
    return SegmentCrossing(PointAtBearing(middle1, bearing1, -kParallelLineLength),
                           PointAtBearing(middle1, bearing1, kParallelLineLength),
                           PointAtBearing(middle2, bearing2, -kParallelLineLength),
                           PointAtBearing(middle2, bearing2, kParallelLineLength), kParallelOffsetNoSolution);
}

RadiationTexts RadiationFromCorner(const WorldPoint& corner, const WorldPoint& point, int bearingUnit,
                                   int distanceUnit)
{
    RadiationTexts texts;
    FormatAngle(bearingUnit, BearingBetween(corner, point), texts.bearing, kBearingWidth);
    double distance = DistanceBetween(corner, point);
    MetresToDisplay(distanceUnit, distance);
    FormatDistance(distanceUnit, distance, texts.distance, kDistanceWidth, kDistanceDecimals);
    return texts;
}

}  // namespace qm
