// The grid index of a triangle model and the queries that locate triangles by position.

#include "surface/TriangleSet.h"
#include "surface/TriangleSetVertices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace qm {

namespace {

// About this many triangles share a grid cell.
constexpr int kTrianglesPerCell = 100;

// Two vertices closer than this in both coordinates are one.
constexpr double kSameVertex = 1e-10;

struct TriangleBox {
    double minEasting = 0.0;
    double maxEasting = 0.0;
    double minNorthing = 0.0;
    double maxNorthing = 0.0;
};

// The box of a triangle's corners; false when two corners are one.
inline bool BoxOfDistinctCorners(const std::array<double, 3>& eastings,
                                 const std::array<double, 3>& northings, TriangleBox& box)
{
    box.minEasting = std::min(eastings[0], std::min(eastings[1], eastings[2]));
    box.maxEasting = std::max(eastings[0], std::max(eastings[1], eastings[2]));
    box.minNorthing = std::min(northings[0], std::min(northings[1], northings[2]));
    box.maxNorthing = std::max(northings[0], std::max(northings[1], northings[2]));
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t next = (k + 1) % 3;
        if (std::fabs(eastings[k] - eastings[next]) < kSameVertex &&
            std::fabs(northings[k] - northings[next]) < kSameVertex)
            return false;
    }
    return true;
}

// The cell an offset from the grid's edge falls in, truncated toward zero: -1 before the first
// cell, n beyond the last (and for a grid without width).
int CellOf(double offset, double cellSize, int n)
{
    double cell = offset / cellSize;
    if (std::isnan(cell))
        cell = 0.0;
    return static_cast<int>(std::clamp(cell, -1.0, static_cast<double>(n)));
}

}  // namespace

void CTriangleSet::EnsureGrid() const
{
    if (m_gridStale)
        BuildGridIndex();
}

void CTriangleSet::BuildGridIndex() const
{
    m_gridStale = false;
    const int n = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m_count / kTrianglesPerCell))));
    m_gridSize = n;
    m_gridCells.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), {});

    // The extents of the valid triangles, taken afresh at every build, so that a model reused for
    // another surface finds its points.
    m_minEasting = m_minNorthing = 1e15;
    m_maxEasting = m_maxNorthing = -1e15;
    if (m_pointStore == nullptr)
        return;
    StoreRecords records(*m_pointStore, StoreRecords::Reading::NumbersAndPositions);
    std::vector<std::uint8_t> valid(static_cast<std::size_t>(m_count), 0);
    Corners corners;
    for (int slot = 0; slot < m_count; ++slot) {
        if (!ReadCorners(slot, corners, false, records))
            continue;
        valid[static_cast<std::size_t>(slot)] = 1;
        for (std::size_t k = 0; k < 3; ++k) {
            m_minEasting = std::min(m_minEasting, corners.eastings[k]);
            m_maxEasting = std::max(m_maxEasting, corners.eastings[k]);
            m_minNorthing = std::min(m_minNorthing, corners.northings[k]);
            m_maxNorthing = std::max(m_maxNorthing, corners.northings[k]);
        }
    }
    const double cellWidth = (m_maxEasting - m_minEasting) / n;
    const double cellHeight = (m_maxNorthing - m_minNorthing) / n;
    TriangleBox box;
    for (int slot = 0; slot < m_count; ++slot) {
        if (valid[static_cast<std::size_t>(slot)] == 0 || !ReadCorners(slot, corners, false, records) ||
            !BoxOfDistinctCorners(corners.eastings, corners.northings, box))
            continue;
        const int firstColumn = std::max(0, CellOf(box.minEasting - m_minEasting, cellWidth, n));
        const int lastColumn = std::min(n - 1, CellOf(box.maxEasting - m_minEasting, cellWidth, n));
        const int firstRow = std::max(0, CellOf(box.minNorthing - m_minNorthing, cellHeight, n));
        const int lastRow = std::min(n - 1, CellOf(box.maxNorthing - m_minNorthing, cellHeight, n));
        for (int column = firstColumn; column <= lastColumn; ++column)
            for (int row = firstRow; row <= lastRow; ++row)
                m_gridCells[static_cast<std::size_t>(column * n + row)].push_back(slot);
    }
}

void CTriangleSet::CellRange(double low, double high, double gridMin, double cellSize, int& first,
                             int& last) const
{
    first = std::max(0, CellOf(low - gridMin, cellSize, m_gridSize));
    last = std::min(m_gridSize - 1, CellOf(high - gridMin, cellSize, m_gridSize));
}

int CTriangleSet::LocateTriangle(double easting, double northing) const
{
    EnsureGrid();
    const int n = m_gridSize;
    if (n <= 0 || m_gridCells.empty())
        return -1;
    const double cellWidth = (m_maxEasting - m_minEasting) / n;
    const double cellHeight = (m_maxNorthing - m_minNorthing) / n;
    if (!(std::fabs(cellWidth) >= 0.001) || !(std::fabs(cellHeight) >= 0.001))
        return -1;
    const int column = CellOf(easting - m_minEasting, cellWidth, n);
    const int row = CellOf(northing - m_minNorthing, cellHeight, n);
    if (column < 0 || row < 0)
        return -1;
    // A position on the largest easting or northing lies in the last cell, not beyond it.
    const auto& cell =
        m_gridCells[static_cast<std::size_t>(std::min(column, n - 1) * n + std::min(row, n - 1))];
    Corners corners;
    for (const std::int32_t slot : cell)
        if (ReadCorners(slot, corners, false) && Contains(corners, easting, northing))
            return slot;
    return -1;
}

void CTriangleSet::FindTrianglesInWindow(std::vector<int>& triangles, double minEasting, double minNorthing,
                                         double maxEasting, double maxNorthing) const
{
    triangles.clear();
    if (m_pointStore == nullptr)
        return;
    StoreRecords records(*m_pointStore, StoreRecords::Reading::NumbersAndPositions);
    Corners corners;
    for (int slot = 0; slot < m_count; ++slot) {
        TriangleBox box;
        if (ReadCorners(slot, corners, false, records) &&
            BoxOfDistinctCorners(corners.eastings, corners.northings, box) && box.minEasting <= maxEasting &&
            box.maxEasting >= minEasting && box.minNorthing <= maxNorthing && box.maxNorthing >= minNorthing)
            triangles.push_back(slot);
    }
}

}  // namespace qm
