#pragma once

#include "surface/BoxCells.h"

#include <cstdint>
#include <vector>

namespace qm {

// Boxes filed by the cells of a grid over their extents, so that the boxes a window meets are found
// without looking at the others. Boxes are numbered in the order they were added; a query lists
// the numbers in that order, so a caller that walks them meets the boxes in their original order.
class SegmentGrid {
public:
    // The boxes, each widened by the margin on every side before it is filed.
    SegmentGrid(const std::vector<PlanBox>& boxes, double margin);

    // The numbers of the boxes that meet the window (edges included), ascending.
    void Query(const PlanBox& window, std::vector<int>& numbers) const;

private:
    BoxCells m_cells;
    std::vector<PlanBox> m_boxes;
    // The cell of column c and row r, k = c * m_cells + r, holds m_cellBoxes[m_cellStarts[k]] up to
    // m_cellBoxes[m_cellStarts[k + 1]].
    std::vector<std::int32_t> m_cellStarts;
    std::vector<std::int32_t> m_cellBoxes;
    mutable QueryStamps m_seen;
};

}  // namespace qm
