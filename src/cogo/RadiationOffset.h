#pragma once

#include "cogo/Calculated.h"
#include "cogo/ParallelOffset.h"

#include <string>

namespace qm {

// The corner where two lines offset from one corner point meet: each line parallel to its bearing
// at its offset from the corner, followed 10 000 m both ways; "No Solution" when they do not meet
// there (parallel bearings among them).
CalculatedPoint RadiationOffsetPoint(const WorldPoint& corner, const OffsetLine& line1,
                                     const OffsetLine& line2);

// The bearing and distance from the corner to the new point as the dialog shows them.
struct RadiationTexts {
    std::string bearing;   // in the bearing output unit, width 12
    std::string distance;  // in the distance output unit, width 8, 3 decimals
};
RadiationTexts RadiationFromCorner(const WorldPoint& corner, const WorldPoint& point, int bearingUnit,
                                   int distanceUnit);

}  // namespace qm
