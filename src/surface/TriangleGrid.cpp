// The grid index of a triangle model and the queries that locate triangles by position.

#include "common/WorkerTeam.h"
#include "surface/BoxCells.h"
#include "surface/TriangleSet.h"
#include "surface/TriangleSetVertices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace qm {

namespace {

// About this many triangles share a grid cell.
constexpr int kTrianglesPerCell = 100;

// The cells a triangle's box spans; a triangle in none has its first column after its last.
struct CellSpan {
    std::int16_t firstColumn;
    std::int16_t lastColumn;
    std::int16_t firstRow;
    std::int16_t lastRow;
};
constexpr CellSpan kNoCells{1, 0, 1, 0};

// The column and row a record's position falls in, as CellOf gives them (-1 to n).
struct RecordCell {
    std::int16_t column;
    std::int16_t row;
};

// The cell an offset from the grid's edge falls in, truncated toward zero: -1 before the first
// cell, n beyond the last (and for a grid without width).
int CellOf(double offset, double cellSize, int n)
{
    // By the reciprocal, which a loop over many triangles takes once; every caller divides alike, so
    // a triangle's cells and a position's cell agree.
    const double cell = offset * (1.0 / cellSize);
    const auto last = static_cast<double>(n);
    // A NaN, for which no comparison holds, falls in the first cell.
    return static_cast<int>(cell >= -1.0 ? std::min(cell, last) : (cell < -1.0 ? -1.0 : 0.0));
}

// Calls visit(cell) for every cell of a span, column by column, each column's rows in order, the
// cell of column c and row r being c * n + r. A span of at most two cells each way, as nearly every
// one is, takes no loop.
template <class Visit>
void ForEachCell(const CellSpan& span, int n, const Visit& visit)
{
    const int columns = span.lastColumn - span.firstColumn;
    const int rows = span.lastRow - span.firstRow;
    if (columns >= 0 && columns <= 1 && rows >= 0 && rows <= 1) {
        const int first = span.firstColumn * n + span.firstRow;
        visit(first);
        if (rows != 0)
            visit(first + 1);
        if (columns != 0) {
            visit(first + n);
            if (rows != 0)
                visit(first + n + 1);
        }
        return;
    }
    for (int column = span.firstColumn; column <= span.lastColumn; ++column)
        for (int row = span.firstRow; row <= span.lastRow; ++row)
            visit(column * n + row);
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
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    m_gridCellStarts.assign(cells + 1, 0);
    m_gridSlots.clear();

    // The extents of the valid triangles, taken afresh at every build, so that a model reused for
    // another surface finds its points.
    m_minEasting = m_minNorthing = 1e15;
    m_maxEasting = m_maxNorthing = -1e15;
    LoadedReading loaded = std::exchange(m_loaded, LoadedReading{});
    if (m_pointStore == nullptr)
        return;
    const bool loadedHold = loaded.records && &loaded.records->Store() == m_pointStore &&
                            loaded.records->IsCurrent() && loaded.changes == m_changes;
    const std::shared_ptr<StoreRecords> records =
        loadedHold ? loaded.records
                   : std::make_shared<StoreRecords>(*m_pointStore, StoreRecords::Reading::Once);
    const auto slots = static_cast<std::size_t>(m_count);
    // The slots filed in cells: the valid ones, their record indexes then checked, with distinct
    // corners. After a load that still holds every slot is valid, within the extents it took.
    std::vector<std::uint8_t> filed = std::move(loaded.distinctCorners);
    PlanExtents extents = loaded.extents;
    if (!loadedHold) {
        extents = PlanExtents{};
        filed.assign(slots, 0);
        Corners corners;
        for (std::size_t slot = 0; slot < slots; ++slot) {
            if (!ReadCorners(static_cast<int>(slot), corners, false, *records))
                continue;
            extents.Take(corners.eastings, corners.northings);
            filed[slot] = CornersAreDistinct(corners.eastings, corners.northings) ? 1 : 0;
        }
    }
    m_minEasting = extents.minEasting;
    m_maxEasting = extents.maxEasting;
    m_minNorthing = extents.minNorthing;
    m_maxNorthing = extents.maxNorthing;
    const double cellWidth = (m_maxEasting - m_minEasting) / n;
    const double cellHeight = (m_maxNorthing - m_minNorthing) / n;
    // Each record's cell, taken once for the six triangles or so it is a corner of. The cell of an
    // offset never falls as the offset grows, so the cells of a triangle's box are those from the
    // least to the greatest of its corners' cells. The grid has fewer than 5000 cells a side for the
    // most slots an int counts. A record within the grid also keeps its cell's index (column c and
    // row r at c * n + r), so that a triangle whose three corners share one cell is filed without
    // working out its span.
    const std::span<const PointPlace> places = records->Places();
    WorkerTeam team(slots);
    const auto members = static_cast<std::size_t>(team.Size());
    std::vector<RecordCell> recordCells(places.size());
    std::vector<std::int32_t> recordCellIndexes(places.size());
    team.Run([&](int member) {
        const auto [first, end] = team.Share(places.size(), member);
        for (std::size_t record = first; record < end; ++record) {
            const int column = CellOf(places[record].easting - m_minEasting, cellWidth, n);
            const int row = CellOf(places[record].northing - m_minNorthing, cellHeight, n);
            recordCells[record] = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
            recordCellIndexes[record] =
                column >= 0 && column < n && row >= 0 && row < n ? column * n + row : -1;
        }
    });
    const auto lastCell = static_cast<std::int16_t>(n - 1);
    const auto spanOf = [&](std::size_t slot) {
        constexpr std::int16_t kFirstCell = 0;
        const std::array<std::uint32_t, 3>& indices = m_indices[slot];
        const RecordCell a = recordCells[static_cast<std::uint16_t>(indices[0])];
        const RecordCell b = recordCells[static_cast<std::uint16_t>(indices[1])];
        const RecordCell c = recordCells[static_cast<std::uint16_t>(indices[2])];
        return CellSpan{std::max(kFirstCell, std::min({a.column, b.column, c.column})),
                        std::min(lastCell, std::max({a.column, b.column, c.column})),
                        std::max(kFirstCell, std::min({a.row, b.row, c.row})),
                        std::min(lastCell, std::max({a.row, b.row, c.row}))};
    };
    // Every cell's slots follow one another in one list: each member counts the cells of its share
    // of the slots, and then files them from where its share of each cell begins, so that a cell
    // lists its slots in slot order. Most triangles have their corners in one cell, kept as its
    // index; the others, whose span is worked out again for filing, are marked as in several.
    constexpr std::int32_t kInNoCell = -1;
    constexpr std::int32_t kInSeveralCells = -2;
    const std::unique_ptr<std::int32_t[]> slotCells(new std::int32_t[slots]);
    // Per member, its count of each cell and then the place in the list of its next slot there.
    std::vector<std::int32_t> memberCells(members * cells, 0);
    team.Run([&](int member) {
        const auto [first, end] = team.Share(slots, member);
        std::int32_t* const counts = memberCells.data() + static_cast<std::size_t>(member) * cells;
        for (std::size_t slot = first; slot < end; ++slot) {
            const std::array<std::uint32_t, 3>& indices = m_indices[slot];
            const std::int32_t corner = recordCellIndexes[static_cast<std::uint16_t>(indices[0])];
            if (filed[slot] && corner >= 0 &&
                corner == recordCellIndexes[static_cast<std::uint16_t>(indices[1])] &&
                corner == recordCellIndexes[static_cast<std::uint16_t>(indices[2])]) {
                slotCells[slot] = corner;
                ++counts[corner];
                continue;
            }
            const CellSpan span = filed[slot] ? spanOf(slot) : kNoCells;
            if (span.firstColumn > span.lastColumn || span.firstRow > span.lastRow) {
                slotCells[slot] = kInNoCell;
                continue;
            }
            slotCells[slot] = kInSeveralCells;
            ForEachCell(span, n, [&](int cell) { ++counts[cell]; });
        }
    });
    std::int32_t filedEntries = 0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        m_gridCellStarts[cell] = filedEntries;
        for (std::size_t member = 0; member < members; ++member) {
            std::int32_t& count = memberCells[member * cells + cell];
            const std::int32_t memberStart = filedEntries;
            filedEntries += count;
            count = memberStart;
        }
    }
    m_gridCellStarts[cells] = filedEntries;
    m_gridSlots.resize(static_cast<std::size_t>(filedEntries));
    team.Run([&](int member) {
        const auto [first, end] = team.Share(slots, member);
        std::int32_t* const next = memberCells.data() + static_cast<std::size_t>(member) * cells;
        const auto fileIn = [&](int cell, std::int32_t entry) {
            m_gridSlots[static_cast<std::size_t>(next[cell]++)] = entry;
        };
        for (std::size_t slot = first; slot < end; ++slot) {
            const std::int32_t cell = slotCells[slot];
            const auto entry = static_cast<std::int32_t>(slot);
            if (cell >= 0)
                fileIn(cell, entry);
            else if (cell == kInSeveralCells)
                ForEachCell(spanOf(slot), n, [&](int spanned) { fileIn(spanned, entry); });
        }
    });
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
    if (n <= 0 || !HasGridCells())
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
    Corners corners;
    for (const std::int32_t slot : GridCell(std::min(column, n - 1), std::min(row, n - 1)))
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
    StoreRecords records(*m_pointStore, StoreRecords::Reading::Once);
    const PlanBox window{minEasting, minNorthing, maxEasting, maxNorthing};
    Corners corners;
    for (int slot = 0; slot < m_count; ++slot) {
        if (!ReadCorners(slot, corners, false, records) ||
            !CornersAreDistinct(corners.eastings, corners.northings))
            continue;
        if (BoxesMeet(TriangleCornersBox(corners.eastings, corners.northings), window))
            triangles.push_back(slot);
    }
}

}  // namespace qm
