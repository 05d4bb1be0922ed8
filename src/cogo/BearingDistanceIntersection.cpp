/*
 * Turns the d.mmss bearing into a direction, has the shared routine cut the line with the circle
 * and wraps the outcome as two solutions or a message.
 */
#include "cogo/BearingDistanceIntersection.h"

#include "cogo/Directions.h"
#include "cogo/SolutionChoice.h"
#include "common/Intersections.h"

namespace qm {

CalculatedSolutions IntersectBearingAndDistance(const WorldPoint& point1, double bearingDms,
                                                const WorldPoint& point2, double distance)
{
    const Intersection found = IntersectBearingDistance(point1, DmsToDirection(bearingDms), point2, distance);
    // Every kind other than Two ends in the same message.
    if (found.kind != IntersectionKind::Two)
        return CalculatedSolutions::Failed(kNoValidSolution);
    return CalculatedSolutions::Found(found.points);
}

}  // namespace qm
