#pragma once

#include "common/WorldPoint.h"

#include <functional>
#include <string>

namespace qm {

// One axis of a grid: its bearing (d.mmss), the interval between nodes (metres), the number of
// intervals and the tag its first node carries.
struct GridAxis {
    double bearingDms = 0.0;
    double interval = 0.0;
    int intervals = 0;
    std::string tag;
};

// A node to be stored, with the code that names it: the axis 1 tag followed by the axis 2 tag.
struct GridNode {
    WorldPoint position;
    std::string code;
};

// Hands the nodes of the grid from the start point to take, row by row along axis 2, each row's
// origin first and then its nodes along axis 1: (intervals 1 + 1) x (intervals 2 + 1) nodes, the
// start point's own first. Each step along an axis counts its tag on (NextGridTag); the axis 1 tag
// starts again at every row. The walk stops when take returns false. The nodes are worked out one at
// a time, so a grid of any size costs no memory.
void WalkGridNodes(const WorldPoint& start, const GridAxis& axis1, const GridAxis& axis2,
                   const std::function<bool(const GridNode&)>& take);

}  // namespace qm
