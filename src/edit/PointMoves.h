#pragma once

#include "common/WorldPoint.h"

#include <cstdint>
#include <span>

namespace qm {

class CPointStore;

// One point's new plan position: its record index and where it goes.
struct PointMove {
    std::uint16_t record = 0;
    WorldPoint position;
};

// Moves the points to their new positions. The coordinates are written without moving each record
// in its orders, and the orders are rebuilt once afterwards, so a move of many points costs one
// sort instead of one search a point; the extents are recomputed at the next query, since the
// moved points may have left them.
void WritePointMoves(CPointStore& store, std::span<const PointMove> moves);

}  // namespace qm
