/*
 * Generates grid nodes one by one and passes each to a callback, which can end the walk. Positions
 * and tags advance together, each from the one before.
 */
#include "cogo/GridNodes.h"

#include "cogo/Directions.h"
#include "cogo/GridTags.h"

#include <algorithm>

namespace qm {

void WalkGridNodes(const WorldPoint& start, const GridAxis& axis1, const GridAxis& axis2,
                   const std::function<bool(const GridNode&)>& take)
{
    const double bearing1 = DmsToDirection(axis1.bearingDms);
    const double bearing2 = DmsToDirection(axis2.bearingDms);
    // A negative count is treated as 0, so at least the start node is handed out.
    const int along = std::max(axis1.intervals, 0);
    const int across = std::max(axis2.intervals, 0);
    WorldPoint rowOrigin = start;
    std::string tag2 = axis2.tag;
    for (long long row = 0; row <= across; ++row) {
        if (row > 0) {
            tag2 = NextGridTag(tag2);
            rowOrigin = PointAtBearing(rowOrigin, bearing2, axis2.interval);
        }
        // Tags A and 1 with two intervals by one give A1, B1, C1, then A2, B2, C2.
        std::string tag1 = axis1.tag;
        WorldPoint node = rowOrigin;
        if (!take({node, tag1 + tag2}))
            return;
        for (int step = 0; step < along; ++step) {
            tag1 = NextGridTag(tag1);
            node = PointAtBearing(node, bearing1, axis1.interval);
            if (!take({node, tag1 + tag2}))
                return;
        }
    }
}

}  // namespace qm
