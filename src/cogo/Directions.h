#pragma once

#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"
#include "common/WorldPoint.h"

namespace qm {

// The offset steps of the point calculations.

// The point at right angles to the bearing (radians) from the point: a positive offset to the
// right of the bearing, a negative one to the left by its size; 0 stays at the point.
inline WorldPoint OffsetPoint(const WorldPoint& from, double bearing, double offset)
{
    return PointAtBearing(from, bearing + kHalfPi, offset);
}

}  // namespace qm
