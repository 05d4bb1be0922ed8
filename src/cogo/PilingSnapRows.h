#pragma once

#include "common/PilingGridGeometry.h"

#include <span>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;

// One row of the piling snap table as typed: the pile structure's name, the offsets along the
// grid's axes, the grid's number and the location list.
struct PilingSnapRow {
    std::string structure;
    std::string offX;
    std::string offY;
    std::string tableNumber;
    std::string locations;
};

// The grid a row's table number names: 1 to the number of grids, anything else grid 1.
int PilingSnapGridNumber(const std::string& tableNumber, std::size_t gridCount);

// Inserts each row's pile structure (scale 1, no snapping) at every pile position of its location
// list, with the position's rotation and new points numbered from firstNumber; the rows are read
// up to the first whose structure or location list is empty. Returns the number of points added.
int SnapPilings(CQm1Doc& document, std::span<const PilingGridNodes> grids,
                const std::vector<PilingSnapRow>& rows, int firstNumber);

}  // namespace qm
