#pragma once

#include "surface/SegmentGrid.h"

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
    void CellRange(double low, double high, double origin, int& first, int& last) const;

    PlanBox m_extents;
    double m_cellSize = 1.0;
    int m_cells = 1;
    std::vector<std::vector<std::int32_t>> m_cellSlots;
    std::vector<std::uint32_t> m_seenAt;
    std::uint32_t m_queries = 0;
};

}  // namespace qm
