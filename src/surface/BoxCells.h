#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// The plan box of a segment or a triangle.
struct PlanBox {
    double minEasting = 0.0;
    double minNorthing = 0.0;
    double maxEasting = 0.0;
    double maxNorthing = 0.0;
};

// The plan box of a segment's two ends.
inline PlanBox SegmentBox(double e1, double n1, double e2, double n2)
{
    return {std::min(e1, e2), std::min(n1, n2), std::max(e1, e2), std::max(n1, n2)};
}

// The plan box of a triangle's corners.
inline PlanBox TriangleCornersBox(const std::array<double, 3>& eastings,
                                  const std::array<double, 3>& northings)
{
    const auto [minE, maxE] = std::minmax_element(eastings.begin(), eastings.end());
    const auto [minN, maxN] = std::minmax_element(northings.begin(), northings.end());
    return {*minE, *minN, *maxE, *maxN};
}

// True when two boxes share a point, their edges included.
inline bool BoxesMeet(const PlanBox& a, const PlanBox& b)
{
    return a.minEasting <= b.maxEasting && a.maxEasting >= b.minEasting && a.minNorthing <= b.maxNorthing &&
           a.maxNorthing >= b.minNorthing;
}

// A square of cells laid over a plan area from its lower left corner, and the cells a box meets.
// The cell of column c and row r is number c * side + r; a box beyond the area is taken at the
// edge cells. With no cells (the default) it must not be asked for any.
class BoxCells {
public:
    BoxCells() = default;
    // cellsASide cells a side, square, over the larger of the area's two extents (at least 1e-9).
    BoxCells(const PlanBox& area, int cellsASide)
        : m_minEasting(area.minEasting), m_minNorthing(area.minNorthing),
          m_cellSize(
              std::max({area.maxEasting - area.minEasting, area.maxNorthing - area.minNorthing, 1e-9}) /
              cellsASide),
          m_cells(cellsASide)
    {
    }

    int CellsASide() const { return m_cells; }
    std::size_t CellCount() const
    {
        return static_cast<std::size_t>(m_cells) * static_cast<std::size_t>(m_cells);
    }

    // Calls visit(cell number) for each cell the box meets, column by column, each row upwards.
    template <typename Visit>
    void ForEachCell(const PlanBox& box, Visit&& visit) const
    {
        const int firstColumn = Cell(box.minEasting, m_minEasting);
        const int lastColumn = Cell(box.maxEasting, m_minEasting);
        const int firstRow = Cell(box.minNorthing, m_minNorthing);
        const int lastRow = Cell(box.maxNorthing, m_minNorthing);
        for (int c = firstColumn; c <= lastColumn; ++c)
            for (int r = firstRow; r <= lastRow; ++r)
                visit(static_cast<std::size_t>(c * m_cells + r));
    }

private:
    int Cell(double value, double origin) const
    {
        return std::clamp(static_cast<int>(std::floor((value - origin) / m_cellSize)), 0, m_cells - 1);
    }

    double m_minEasting = 0.0;
    double m_minNorthing = 0.0;
    double m_cellSize = 1.0;
    int m_cells = 0;
};

// Which numbers one query has met, kept across queries without clearing: a number is met when its
// stamp is the query's, and each query takes the next stamp (all are cleared when they run out).
class QueryStamps {
public:
    // Room for the numbers below count; the new ones are not met.
    void Grow(std::size_t count)
    {
        if (count > m_stamps.size())
            m_stamps.resize(count, 0);
    }
    void NextQuery()
    {
        if (++m_query == 0) {
            std::fill(m_stamps.begin(), m_stamps.end(), 0);
            m_query = 1;
        }
    }
    // True the first time this query meets the number.
    bool FirstMeeting(std::size_t number)
    {
        std::uint32_t& stamp = m_stamps[number];
        if (stamp == m_query)
            return false;
        stamp = m_query;
        return true;
    }

private:
    std::vector<std::uint32_t> m_stamps;
    std::uint32_t m_query = 0;
};

}  // namespace qm
