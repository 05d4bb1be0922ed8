#include "surface/SlotGrid.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr int kMaxCellsASide = 2048;

}  // namespace

SlotGrid::SlotGrid(const PlanBox& extents, int slots, int slotsACell) : m_extents(extents)
{
    const double cells = std::max(1.0, static_cast<double>(slots) / std::max(1, slotsACell));
    m_cells = std::clamp(static_cast<int>(std::ceil(std::sqrt(cells))), 1, kMaxCellsASide);
    m_cellSize =
        std::max({extents.maxEasting - extents.minEasting, extents.maxNorthing - extents.minNorthing, 1e-9}) /
        m_cells;
    m_cellSlots.resize(static_cast<std::size_t>(m_cells) * static_cast<std::size_t>(m_cells));
}

void SlotGrid::CellRange(double low, double high, double origin, int& first, int& last) const
{
    first = std::clamp(static_cast<int>(std::floor((low - origin) / m_cellSize)), 0, m_cells - 1);
    last = std::clamp(static_cast<int>(std::floor((high - origin) / m_cellSize)), 0, m_cells - 1);
}

void SlotGrid::File(int slot, const PlanBox& box)
{
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    CellRange(box.minEasting, box.maxEasting, m_extents.minEasting, firstColumn, lastColumn);
    CellRange(box.minNorthing, box.maxNorthing, m_extents.minNorthing, firstRow, lastRow);
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            m_cellSlots[static_cast<std::size_t>(c * m_cells + r)].push_back(slot);
    if (static_cast<std::size_t>(slot) >= m_seenAt.size())
        m_seenAt.resize(static_cast<std::size_t>(slot) + 1, 0);
}

void SlotGrid::Query(const PlanBox& window, std::vector<int>& slots)
{
    slots.clear();
    if (++m_queries == 0) {
        std::fill(m_seenAt.begin(), m_seenAt.end(), 0);
        m_queries = 1;
    }
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    CellRange(window.minEasting, window.maxEasting, m_extents.minEasting, firstColumn, lastColumn);
    CellRange(window.minNorthing, window.maxNorthing, m_extents.minNorthing, firstRow, lastRow);
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            for (const std::int32_t slot : m_cellSlots[static_cast<std::size_t>(c * m_cells + r)]) {
                auto& seen = m_seenAt[static_cast<std::size_t>(slot)];
                if (seen != m_queries) {
                    seen = m_queries;
                    slots.push_back(slot);
                }
            }
    std::sort(slots.begin(), slots.end());
}

}  // namespace qm
