#pragma once

#include "cogo/Calculated.h"

namespace qm {

// The two points at distance 1 from point 1 and distance 2 from point 2 (metres), first the one to
// the right of the line from point 1 to point 2; touching circles give the touching point twice.
// "There is no valid solution" when the circles do not meet, or a distance or the points' spacing
// is below 0.005.
CalculatedSolutions IntersectTwoDistances(const WorldPoint& point1, double distance1,
                                          const WorldPoint& point2, double distance2);

}  // namespace qm
