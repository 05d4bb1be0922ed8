/*
 * Keeps a growing list of slots for each cell, so filing and querying can alternate; Query removes
 * repeats by stamp and sorts, without testing any box.
 */
#include "surface/SlotGrid.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr int kMaxCellsASide = 2048;

BoxCells CellsOver(const PlanBox& extents, int slots, int slotsACell)
{
    // For example, 1000 slots at 4 a cell need 250 cells, so 16 a side. No slots still give one
    // cell, and a slotsACell below 1 counts as 1.
    const double cells = std::max(1.0, static_cast<double>(slots) / std::max(1, slotsACell));
    return {extents, std::clamp(static_cast<int>(std::ceil(std::sqrt(cells))), 1, kMaxCellsASide)};
}

}  // namespace

SlotGrid::SlotGrid(const PlanBox& extents, int slots, int slotsACell)
    : m_cells(CellsOver(extents, slots, slotsACell)), m_cellSlots(m_cells.CellCount())
{
}

void SlotGrid::File(int slot, const PlanBox& box)
{
    m_cells.ForEachCell(box, [&](std::size_t cell) { m_cellSlots[cell].push_back(slot); });
    // The stamps must cover this slot before a query looks it up.
    m_seen.Grow(static_cast<std::size_t>(slot) + 1);
}

void SlotGrid::Query(const PlanBox& window, std::vector<int>& slots)
{
    slots.clear();
    m_seen.NextQuery();
    m_cells.ForEachCell(window, [&](std::size_t cell) {
        for (const std::int32_t slot : m_cellSlots[cell])
            if (m_seen.FirstMeeting(static_cast<std::size_t>(slot)))
                slots.push_back(slot);
    });
    std::sort(slots.begin(), slots.end());
}

}  // namespace qm
