/*
 * Turns two centres and radii into a pair of points: the shared intersection routine does the
 * geometry, and every outcome other than Two is answered with the one failure text.
 */
#include "cogo/DistanceIntersection.h"

#include "cogo/SolutionChoice.h"
#include "common/Intersections.h"

namespace qm {

CalculatedSolutions IntersectTwoDistances(const WorldPoint& point1, double distance1,
                                          const WorldPoint& point2, double distance2)
{
    const Intersection found = IntersectDistanceDistance(point1, distance1, point2, distance2);
    if (found.kind != IntersectionKind::Two)
        return CalculatedSolutions::Failed(kNoValidSolution);
    return CalculatedSolutions::Found(found.points);
}

}  // namespace qm
