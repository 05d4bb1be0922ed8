/*
 * Follows each bearing as a segment of fixed length from its point and crosses the two segments,
 * so the segment length sets how far away a meeting point may lie.
 */
#include "cogo/BearingIntersection.h"

#include "cogo/Directions.h"
#include "cogo/LineCrossing.h"

namespace qm {

CalculatedPoint IntersectTwoBearings(const WorldPoint& point1, double bearing1Dms, const WorldPoint& point2,
                                     double bearing2Dms)
{
    return SegmentCrossing(point1, PointAtBearing(point1, DmsToDirection(bearing1Dms), kBearingRayLength),
                           point2, PointAtBearing(point2, DmsToDirection(bearing2Dms), kBearingRayLength),
                           kNoIntersection);
}

}  // namespace qm
