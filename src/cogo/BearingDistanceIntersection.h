#pragma once

#include "cogo/Calculated.h"

namespace qm {

// The two points where the line through point 1 along the bearing (d.mmss) cuts the circle of the
// distance (metres) about point 2: the farther along the bearing first, but the nearer first for a
// bearing straight at point 2 from outside the circle; from inside the circle along the line of the
// two points, the crossing ahead twice. A line touching the circle gives its touching point twice.
// "There is no valid solution" when the line misses the circle.
CalculatedSolutions IntersectBearingAndDistance(const WorldPoint& point1, double bearingDms,
                                                const WorldPoint& point2, double distance);

}  // namespace qm
