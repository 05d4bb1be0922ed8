/*
 * Packs the box numbers of all cells into one array with a start offset for each cell, so a query
 * reads just the runs of the cells its window touches. The constructor widens the boxes, sizes the
 * grid over their extents, then counts, sums and fills. Query drops repeats, tests each remaining
 * box against the window and sorts the numbers. It updates m_seen although it is const, so queries
 * on one grid must not overlap.
 */
#include "surface/SegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Cells a side are kept to this, so that a grid over few long boxes stays small.
constexpr int kMaxCellsASide = 1024;

}  // namespace

SegmentGrid::SegmentGrid(const std::vector<PlanBox>& boxes, double margin) : m_boxes(boxes)
{
    if (m_boxes.empty())
        return;
    PlanBox extents{1e300, 1e300, -1e300, -1e300};
    for (auto& box : m_boxes) {
        box.minEasting -= margin;
        box.minNorthing -= margin;
        box.maxEasting += margin;
        box.maxNorthing += margin;
        extents.minEasting = std::min(extents.minEasting, box.minEasting);
        extents.minNorthing = std::min(extents.minNorthing, box.minNorthing);
        extents.maxEasting = std::max(extents.maxEasting, box.maxEasting);
        extents.maxNorthing = std::max(extents.maxNorthing, box.maxNorthing);
    }
    const auto count = static_cast<double>(m_boxes.size());
    // Aims at about one cell a box: 10 boxes give ceil(3.16) = 4 cells a side.
    m_cells = BoxCells(extents, std::clamp(static_cast<int>(std::ceil(std::sqrt(count))), 1, kMaxCellsASide));

    const std::size_t cellCount = m_cells.CellCount();
    m_cellStarts.assign(cellCount + 1, 0);
    // Counts go in one place up, so the running sum turns them into starts: counts 2, 0, 3 become
    // 0, 2, 2, 5.
    for (const auto& box : m_boxes)
        m_cells.ForEachCell(box, [&](std::size_t cell) { ++m_cellStarts[cell + 1]; });
    for (std::size_t k = 0; k < cellCount; ++k)
        m_cellStarts[k + 1] += m_cellStarts[k];
    m_cellBoxes.resize(static_cast<std::size_t>(m_cellStarts[cellCount]));
    // Next free place of each cell, kept apart so that m_cellStarts is not changed by the filling.
    std::vector<std::int32_t> filled(m_cellStarts.begin(), m_cellStarts.end() - 1);
    for (std::size_t b = 0; b < m_boxes.size(); ++b)
        m_cells.ForEachCell(m_boxes[b], [&](std::size_t cell) {
            m_cellBoxes[static_cast<std::size_t>(filled[cell]++)] = static_cast<std::int32_t>(b);
        });
    m_seen.Grow(m_boxes.size());
}

void SegmentGrid::Query(const PlanBox& window, std::vector<int>& numbers) const
{
    numbers.clear();
    // A grid made from no boxes has no cell starts to read.
    if (m_cells.CellsASide() == 0)
        return;
    m_seen.NextQuery();
    m_cells.ForEachCell(window, [&](std::size_t cell) {
        for (auto k = m_cellStarts[cell]; k < m_cellStarts[cell + 1]; ++k) {
            const auto number = m_cellBoxes[static_cast<std::size_t>(k)];
            if (!m_seen.FirstMeeting(static_cast<std::size_t>(number)))
                continue;
            const PlanBox& box = m_boxes[static_cast<std::size_t>(number)];
            if (BoxesMeet(box, window))
                numbers.push_back(number);
        }
    });
    std::sort(numbers.begin(), numbers.end());
}

}  // namespace qm
