#pragma once

#include "cogo/PointSteps.h"

#include <span>

namespace qm {

// One row of a parallel boundary: a point of the chain and the offset, in metres and positive to
// the right of the direction of travel, of the leg that starts at it.
struct BoundaryRow {
    int number = 0;
    WorldPoint position{};
    double offset = 0.0;
};

// The boundary parallel to the chain of points, each leg offset by its start row's offset: the
// audit lines, the corners where consecutive offset lines meet, and with the options the first
// offset point (abeam the first point) and the last (abeam the last point, at the last leg's
// offset). A chain of fewer than 2 points gives no steps. The closing empty line is the caller's.
PointSteps ParallelBoundarySteps(std::span<const BoundaryRow> rows, bool firstOffsetPoint,
                                 bool lastOffsetPoint);

}  // namespace qm
