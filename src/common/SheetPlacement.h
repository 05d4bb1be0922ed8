#pragma once

#include "common/WorldPoint.h"

namespace qm {

// Where a printed sheet sits in the world: the world position of its origin (the sheet's lower
// left), the plot scale denominator (N of 1:N; 0 or less: no plot scale) and the sheet's shift on
// the paper, in millimetres.
struct SheetPlacement {
    WorldPoint origin;
    int scaleDenominator = 0;
    double shiftX = 0.0;
    double shiftY = 0.0;
};

}  // namespace qm
