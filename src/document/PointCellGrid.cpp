/*
 * Sorts positions into square cells once, then tells which later ones may lie near a given
 * position without testing every pair. The constructor groups the indexes by cell in one array and
 * records each cell's stretch of it; FindLater picks the stretches the reach touches, and
 * Later::Next merges them into one ascending sequence. The results are candidates, so the caller
 * still has to compare coordinates. A Later points into the grid's array, so the grid must outlive
 * it.
 */
#include "document/PointCellGrid.h"

#include <algorithm>
#include <cmath>

namespace qm {

PointCellGrid::PointCellGrid(std::span<const double> eastings, std::span<const double> northings,
                             const std::vector<bool>& placed, double cellSize)
    : cellSize_(cellSize)
{
    struct Entry {
        Key cell;
        std::uint32_t index;
    };
    std::vector<Entry> entries;
    // The size of placed sets the loop, so both coordinate spans need at least as many elements.
    entries.reserve(placed.size());
    for (std::size_t k = 0; k < placed.size(); ++k)
        if (placed[k] && IsFinite(eastings[k], northings[k]))
            entries.push_back({{CellOf(eastings[k]), CellOf(northings[k])}, static_cast<std::uint32_t>(k)});
    // Ordering by cell first makes each cell one unbroken run; the index as last key gives the
    // ascending order that the binary search in FindLater relies on.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.cell.column != b.cell.column)
            return a.cell.column < b.cell.column;
        return a.cell.row != b.cell.row ? a.cell.row < b.cell.row : a.index < b.index;
    });
    indexes_.reserve(entries.size());
    cells_.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // A new cell starts empty at k and grows by one per entry: entries in cells A, A, B give
        // the ranges 0 to 2 and 2 to 3, end excluded.
        if (k == 0 || !(entries[k].cell == entries[k - 1].cell))
            cells_.emplace(entries[k].cell, Range{k, k});
        ++cells_.find(entries[k].cell)->second.end;
        indexes_.push_back(entries[k].index);
    }
}

bool PointCellGrid::IsFinite(double easting, double northing)
{
    return std::isfinite(easting) && std::isfinite(northing);
}

std::size_t PointCellGrid::KeyHash::operator()(const Key& key) const
{
    // Unsigned, so that the multiplication below wraps instead of overflowing.
    const auto column = static_cast<std::uint64_t>(key.column);
    const auto row = static_cast<std::uint64_t>(key.row);
    return static_cast<std::size_t>(column * 0x9E3779B97F4A7C15ULL ^ (row + 0x632BE59BD9B4E019ULL));
}

std::int64_t PointCellGrid::CellOf(double coordinate) const
{
    // Beyond this every cell is one: its indexes are all looked at, which only costs time. The
    // division and the floor keep the order of the coordinates, so a coordinate between two others
    // lies in a cell between theirs.
    constexpr double kFarthestCell = 1e15;
    const double cell = std::floor(coordinate / cellSize_);
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(cell))
        return 0;
    return static_cast<std::int64_t>(std::clamp(cell, -kFarthestCell, kFarthestCell));
}

void PointCellGrid::FindLater(double easting, double northing, double reach, std::uint32_t after,
                              Later& later) const
{
    later.runs_.clear();
    // A coordinate less than reach from another lies between the two rounded sums, which rounding
    // to nearest keeps on their sides of it.
    const std::int64_t firstColumn = CellOf(easting - reach);
    // With cell size 10, easting 25 and reach 10, the sums 15 and 35 give columns 1 to 3.
    const std::int64_t lastColumn = CellOf(easting + reach);
    const std::int64_t firstRow = CellOf(northing - reach);
    const std::int64_t lastRow = CellOf(northing + reach);
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            const auto found = cells_.find(Key{column, row});
            if (found == cells_.end())
                continue;
            const std::uint32_t* begin = indexes_.data() + found->second.begin;
            const std::uint32_t* end = indexes_.data() + found->second.end;
            const std::uint32_t* first = std::upper_bound(begin, end, after);
            if (first != end)
                later.runs_.push_back({first, end});
        }
}

bool PointCellGrid::Later::Next(std::uint32_t& index)
{
    // An index lies in one cell only, so two runs never tie: runs 4, 9 and 6, 7 come out as 4, 6,
    // 7, 9.
    Run* lowest = nullptr;
    for (Run& run : runs_)
        if (run.next != run.end && (lowest == nullptr || *run.next < *lowest->next))
            lowest = &run;
    if (lowest == nullptr)
        return false;
    index = *lowest->next++;
    return true;
}

}  // namespace qm
