/*
 * Crosses two lines, each shifted sideways from its point, by following them forward from the
 * shifted points as segments of kParallelLineLength.
 */
#include "cogo/ParallelOffset.h"

#include "cogo/Directions.h"
#include "cogo/LineCrossing.h"

namespace qm {

CalculatedPoint ParallelOffsetPoint(const WorldPoint& point1, const OffsetLine& line1,
                                    const WorldPoint& point2, const OffsetLine& line2)
{
    const double bearing1 = DmsToDirection(line1.bearingDms);
    const double bearing2 = DmsToDirection(line2.bearingDms);
    // With a point at 0,0, a bearing of due north and an offset of 5, the line starts at easting
    // 5, northing 0.
    const WorldPoint start1 = OffsetPoint(point1, bearing1, line1.offset);
    const WorldPoint start2 = OffsetPoint(point2, bearing2, line2.offset);
    return SegmentCrossing(start1, PointAtBearing(start1, bearing1, kParallelLineLength), start2,
                           PointAtBearing(start2, bearing2, kParallelLineLength), kParallelOffsetNoSolution);
}

}  // namespace qm
