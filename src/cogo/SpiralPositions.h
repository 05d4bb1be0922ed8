#pragma once

#include "cogo/TransitionCurve.h"

#include <vector>

namespace qm {

// The positions along each spiral of a curve with n points set out between the ends: the entry
// spiral from the TS through its points at k · Ls in / (n + 1) to the SC, and the exit spiral from
// the ST through its points at k · Ls out / (n + 1) back from the ST to the CS (n + 2 each).
struct SpiralPositions {
    std::vector<WorldPoint> entry;
    std::vector<WorldPoint> exit;
};

SpiralPositions PositionsAlongSpirals(const TransitionCurve& curve, int pointsPerSpiral);

}  // namespace qm
