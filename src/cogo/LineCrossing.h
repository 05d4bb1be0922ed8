#pragma once

#include "cogo/Calculated.h"

namespace qm {

// The point where segment a1-a2 crosses segment b1-b2 (the shared intersection of segments, with
// its tolerance of 0.01); the failure message when they do not cross, run along one line or are
// parallel.
CalculatedPoint SegmentCrossing(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                                const WorldPoint& b2, const char* failure);

}  // namespace qm
