#pragma once

#include "surface/BoxCells.h"

#include <cstdint>
#include <vector>

namespace qm {

// Slots of a triangle model filed by the grid cells their boxes meet, kept current by the caller
// as slots are replaced and appended: a slot is filed again under its new box and its old entries
// stay, so a query lists every slot filed near the window and the caller checks the slot's present
// box. A window beyond the grid is taken at the grid's edge cells.
class SlotGrid {
public:
    // A grid of about slotsACell slots a cell over the extents.
    SlotGrid(const PlanBox& extents, int slots, int slotsACell);

    void File(int slot, const PlanBox& box);
    // The slots filed in the cells the window meets, ascending, each once.
    void Query(const PlanBox& window, std::vector<int>& slots);

private:
    BoxCells m_cells;
    std::vector<std::vector<std::int32_t>> m_cellSlots;
    QueryStamps m_seen;
};

}  // namespace qm
