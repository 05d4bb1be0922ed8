#include "cogo/LineCrossing.h"

#include "common/Intersections.h"

namespace qm {

CalculatedPoint SegmentCrossing(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                                const WorldPoint& b2, const char* failure)
{
    // Segments along one line share no single point: only a crossing counts.
    const Intersection found = IntersectSegments(a1, a2, b1, b2);
    if (found.kind != IntersectionKind::One)
        return CalculatedPoint::Failed(failure);
    return CalculatedPoint::Found(found.points[0]);
}

}  // namespace qm
