/*
 * Projects a point, measured out along the distance line, at right angles onto the offset line and
 * then steps sideways from that foot. Bearings arrive as d.mmss and are converted before use. The
 * one failure comes from the segment distance, which is null when there is no foot.
 */
#include "cogo/DistanceOffset.h"

#include "cogo/Directions.h"
#include "common/NullValue.h"

namespace qm {

CalculatedPoint DistanceOffsetPoint(const WorldPoint& offsetOrigin, const WorldPoint& distanceOrigin,
                                    const DistanceOffsetValues& values)
{
    const WorldPoint along =
        PointAtBearing(distanceOrigin, DmsToDirection(values.distanceBearingDms), values.distance);
    const double offsetBearing = DmsToDirection(values.offsetBearingDms);
    const WorldPoint lineEnd = PointAtBearing(offsetOrigin, offsetBearing, kOffsetLineLength);
    const double toLine = DistancePointToSegment(offsetOrigin.easting, offsetOrigin.northing, lineEnd.easting,
                                                 lineEnd.northing, along.easting, along.northing);
    if (IsNullValue(toLine))
        return CalculatedPoint::Failed(kDistanceOffsetNoSolution);
    // The foot lies to the left of a point on the right of the offset line, and to its right else.
    const WorldPoint line = lineEnd - offsetOrigin;
    const WorldPoint fromOrigin = along - offsetOrigin;
    // Sign of the cross product: for a line due north, a point 5 m east gives 100000 * 5,
    // positive, so the foot is 5 m back to the left.
    const bool onTheRight = line.northing * fromOrigin.easting - line.easting * fromOrigin.northing >= 0.0;
    const WorldPoint foot = OffsetPoint(along, offsetBearing, onTheRight ? -toLine : toLine);
    return CalculatedPoint::Found(OffsetPoint(foot, offsetBearing, values.offset));
}

}  // namespace qm
