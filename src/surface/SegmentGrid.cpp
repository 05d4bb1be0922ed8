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
    double maxEasting = -1e300;
    double maxNorthing = -1e300;
    m_minEasting = 1e300;
    m_minNorthing = 1e300;
    for (auto& box : m_boxes) {
        box.minEasting -= margin;
        box.minNorthing -= margin;
        box.maxEasting += margin;
        box.maxNorthing += margin;
        m_minEasting = std::min(m_minEasting, box.minEasting);
        m_minNorthing = std::min(m_minNorthing, box.minNorthing);
        maxEasting = std::max(maxEasting, box.maxEasting);
        maxNorthing = std::max(maxNorthing, box.maxNorthing);
    }
    const auto count = static_cast<double>(m_boxes.size());
    m_cells = std::clamp(static_cast<int>(std::ceil(std::sqrt(count))), 1, kMaxCellsASide);
    m_cellSize = std::max({maxEasting - m_minEasting, maxNorthing - m_minNorthing, 1e-9}) / m_cells;

    const auto cellCount = static_cast<std::size_t>(m_cells) * static_cast<std::size_t>(m_cells);
    m_cellStarts.assign(cellCount + 1, 0);
    const auto forEachCell = [&](const PlanBox& box, auto&& visit) {
        int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
        CellRange(box.minEasting, box.maxEasting, m_minEasting, firstColumn, lastColumn);
        CellRange(box.minNorthing, box.maxNorthing, m_minNorthing, firstRow, lastRow);
        for (int c = firstColumn; c <= lastColumn; ++c)
            for (int r = firstRow; r <= lastRow; ++r)
                visit(static_cast<std::size_t>(c * m_cells + r));
    };
    for (const auto& box : m_boxes)
        forEachCell(box, [&](std::size_t cell) { ++m_cellStarts[cell + 1]; });
    for (std::size_t k = 0; k < cellCount; ++k)
        m_cellStarts[k + 1] += m_cellStarts[k];
    m_cellBoxes.resize(static_cast<std::size_t>(m_cellStarts[cellCount]));
    std::vector<std::int32_t> filled(m_cellStarts.begin(), m_cellStarts.end() - 1);
    for (std::size_t b = 0; b < m_boxes.size(); ++b)
        forEachCell(m_boxes[b], [&](std::size_t cell) {
            m_cellBoxes[static_cast<std::size_t>(filled[cell]++)] = static_cast<std::int32_t>(b);
        });
    m_seenAt.assign(m_boxes.size(), 0);
}

void SegmentGrid::CellRange(double low, double high, double origin, int& first, int& last) const
{
    first = std::clamp(static_cast<int>(std::floor((low - origin) / m_cellSize)), 0, m_cells - 1);
    last = std::clamp(static_cast<int>(std::floor((high - origin) / m_cellSize)), 0, m_cells - 1);
}

void SegmentGrid::Query(const PlanBox& window, std::vector<int>& numbers) const
{
    numbers.clear();
    if (m_cells == 0)
        return;
    if (++m_queries == 0) {
        std::fill(m_seenAt.begin(), m_seenAt.end(), 0);
        m_queries = 1;
    }
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    CellRange(window.minEasting, window.maxEasting, m_minEasting, firstColumn, lastColumn);
    CellRange(window.minNorthing, window.maxNorthing, m_minNorthing, firstRow, lastRow);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const auto cell = static_cast<std::size_t>(c * m_cells + r);
            for (auto k = m_cellStarts[cell]; k < m_cellStarts[cell + 1]; ++k) {
                const auto number = m_cellBoxes[static_cast<std::size_t>(k)];
                auto& seen = m_seenAt[static_cast<std::size_t>(number)];
                if (seen == m_queries)
                    continue;
                seen = m_queries;
                const PlanBox& box = m_boxes[static_cast<std::size_t>(number)];
                if (box.maxEasting >= window.minEasting && box.minEasting <= window.maxEasting &&
                    box.maxNorthing >= window.minNorthing && box.minNorthing <= window.maxNorthing)
                    numbers.push_back(number);
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
}

}  // namespace qm
