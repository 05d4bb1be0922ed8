/*
 * Measures the distance from the clicked position to both solutions and returns the one whose
 * distance is the smaller.
 */
#include "cogo/SolutionChoice.h"

#include "common/PolarGeometry.h"

namespace qm {

WorldPoint NearerSolution(const SolutionPair& solutions, const WorldPoint& clicked)
{
    return DistanceBetween(solutions[0], clicked) < DistanceBetween(solutions[1], clicked) ? solutions[0]
                                                                                           : solutions[1];
}

}  // namespace qm
