#pragma once

#include "cogo/Calculated.h"

namespace qm {

// A circle in plane coordinates: its centre and radius in metres.
struct Circle {
    WorldPoint centre;
    double radius = 0.0;
};
using CalculatedCircle = Calculated<Circle>;

inline constexpr char kThreePointsOnALine[] = "No solution. 3points lie on a straight line";

// The circle through three points: the centre where the perpendicular bisectors of P1-P2 and P2-P3
// meet, the radius half the chord P1-P3 over the sine of the deflection at P2. "No solution. 3points
// lie on a straight line" when the deflection at P2 is within 1e-6 of 0 or of π, or two of the
// points coincide.
CalculatedCircle CircleThroughThreePoints(const WorldPoint& point1, const WorldPoint& point2,
                                          const WorldPoint& point3);

}  // namespace qm
