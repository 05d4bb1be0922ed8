#pragma once

#include "cogo/Calculated.h"

namespace qm {

// The message of the intersections with two solutions when the lines of position do not meet.
inline constexpr char kNoValidSolution[] = "There is no valid solution";

// Of two solutions, the one nearer to the position the user clicked; the second when both are
// equally near.
WorldPoint NearerSolution(const SolutionPair& solutions, const WorldPoint& clicked);

}  // namespace qm
