#pragma once

#include "cogo/Calculated.h"

namespace qm {

// How far along the bearing of offset its line is followed from the origin of offset.
inline constexpr double kOffsetLineLength = 100000.0;
inline constexpr char kDistanceOffsetNoSolution[] = "No solution";

struct DistanceOffsetValues {
    double offsetBearingDms = 0.0;    // the line the offset is measured from
    double distanceBearingDms = 0.0;  // the line the distance is measured along
    double distance = 0.0;            // metres along the distance line
    double offset = 0.0;              // metres at right angles to the offset line, positive right
};

// A distance along one line and an offset from another: the point at the distance along the
// distance line from its origin is dropped at right angles onto the offset line, and the new point
// lies at the offset from that foot. "No solution" when the foot falls outside the offset line
// (behind its origin or beyond 100 000 m).
CalculatedPoint DistanceOffsetPoint(const WorldPoint& offsetOrigin, const WorldPoint& distanceOrigin,
                                    const DistanceOffsetValues& values);

}  // namespace qm
