#pragma once

#include "common/PilingGridGeometry.h"

#include <span>
#include <string_view>
#include <vector>

namespace qm {

class CPointStore;

// Where a pile goes, and its rotation in degrees (the bearing of its first axis).
struct PilePosition {
    WorldPoint at;
    double rotation = 90.0;
};

// The most items a location list yields, and the most references one range of references gives.
inline constexpr int kMaxLocationPasses = 100;
inline constexpr int kMaxRangeReferences = 1000;

// The piles of a location list on grid number grid (1 to the number of grids) with the offsets along
// the grid's first and second axis. Items are separated by commas: a grid reference names a node
// (rotation the first axis's bearing); a range of references "B2~C3" names the nodes from the left
// end's column to the right end's column and, within each, from its row to the right end's row; a
// range with only its left end a reference is that reference; a range of point numbers "a~b" runs
// up or down by one (under 10,000 apart); any other item is a point number, its pile at the point
// moved by the offsets east and north (rotation 90). At most kMaxLocationPasses items are taken,
// counting those ranges give; items that name nothing are passed over.
std::vector<PilePosition> ComputePilePositions(std::span<const PilingGridNodes> grids, int grid,
                                               std::string_view list, double offX, double offY,
                                               CPointStore& store);

}  // namespace qm
