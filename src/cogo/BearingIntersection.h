#pragma once

#include "cogo/Calculated.h"

namespace qm {

// How far ahead of each point its bearing is followed.
inline constexpr double kBearingRayLength = 100000.0;
inline constexpr char kNoIntersection[] = "No intersection";

// The point where the bearings (d.mmss) from the two points meet, ahead of both and within
// 100 000 m of each; "No intersection" for bearings that meet behind a point, farther away, or
// not at all (parallel, or along one line).
CalculatedPoint IntersectTwoBearings(const WorldPoint& point1, double bearing1Dms, const WorldPoint& point2,
                                     double bearing2Dms);

}  // namespace qm
