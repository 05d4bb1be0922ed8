#pragma once

#include "jobdb/PointRecordView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace qm {

// A grid of square cells over the positions of a point store's records, each cell listing the
// records whose position lies in it, for the searches near a position. It holds record indexes
// only: the searches read the positions, and whether a point is deleted, from the records. Every
// record with a finite position is listed, deleted ones too.
//
// The grid spans the bulk of the points (a stray point far off does not make the cells coarse):
// the cells along its edges reach out without end, so a point beyond the grid is listed in the
// edge cell nearest it and every search still meets it.
class PointStoreGrid {
public:
    bool IsBuilt() const { return built_; }
    // The records the grid knows of: 0 to this - 1.
    int Records() const { return static_cast<int>(cellOf_.size()); }
    // True when so many points were listed beyond the grid, or added, since it was built that the
    // cells no longer suit the points; it should then be built again.
    bool IsWorn() const;

    void Clear();
    // Lists records 0 to count - 1 at their positions in cells sized for them.
    void Build(const PointRecordView& records, int count);
    // Lists the record at its new position (unlisted when that is not finite); a record past those
    // the grid knows of is added, with any between it and them unlisted. Nothing while not built.
    void Place(int record, double easting, double northing);

    // Gives visit(record) every record listed in a cell that meets the square of the half width
    // around the position (a little more, for rounding).
    template <typename Visit>
    void VisitAround(double easting, double northing, double halfWidth, Visit visit) const
    {
        const double reach = halfWidth + RoundingMargin(easting, northing, halfWidth);
        const int lastColumn = ColumnOf(easting + reach);
        const int lastRow = RowOf(northing + reach);
        for (int row = RowOf(northing - reach); row <= lastRow; ++row)
            for (int column = ColumnOf(easting - reach); column <= lastColumn; ++column)
                VisitCell(column, row, visit);
    }

    // Gives visit(record) the records of the cells ring by ring outward from the cell of the
    // position, ending before the first ring whose cells all lie farther from the position than
    // limit() (asked before each ring) and the reach of a point counted as coincident with it.
    template <typename Limit, typename Visit>
    void VisitOutward(double easting, double northing, Limit limit, Visit visit) const
    {
        const int column = ColumnOf(easting);
        const int row = RowOf(northing);
        const double margin = kCoincidentReach + RoundingMargin(easting, northing, 0.0);
        VisitCell(column, row, visit);
        for (int ring = 1;; ++ring) {
            // The nearest a cell of the ring can be: past a side of the square of the rings inside
            // it, on a side where the grid goes on.
            double nearest = std::numeric_limits<double>::infinity();
            if (column - ring >= 0)
                nearest = std::min(nearest, easting - (west_ + (column - ring + 1) * size_));
            if (column + ring < columns_)
                nearest = std::min(nearest, west_ + (column + ring) * size_ - easting);
            if (row - ring >= 0)
                nearest = std::min(nearest, northing - (south_ + (row - ring + 1) * size_));
            if (row + ring < rows_)
                nearest = std::min(nearest, south_ + (row + ring) * size_ - northing);
            if (nearest == std::numeric_limits<double>::infinity() || nearest > limit() + margin)
                return;
            const int firstColumn = std::max(column - ring, 0);
            const int lastColumn = std::min(column + ring, columns_ - 1);
            for (const int ringRow : {row - ring, row + ring})
                if (ringRow >= 0 && ringRow < rows_)
                    for (int c = firstColumn; c <= lastColumn; ++c)
                        VisitCell(c, ringRow, visit);
            const int firstRow = std::max(row - ring + 1, 0);
            const int lastRow = std::min(row + ring - 1, rows_ - 1);
            for (const int ringColumn : {column - ring, column + ring})
                if (ringColumn >= 0 && ringColumn < columns_)
                    for (int r = firstRow; r <= lastRow; ++r)
                        VisitCell(ringColumn, r, visit);
        }
    }

private:
    static constexpr std::uint16_t kNone = 0xFFFF;
    static constexpr std::int32_t kUnlisted = -1;
    // Two points less than 1e-6 apart in each direction are 0 apart (DistanceBetween).
    static constexpr double kCoincidentReach = 2e-6;

    // What rounding may move a position or a cell's edge by near these values.
    double RoundingMargin(double easting, double northing, double halfWidth) const
    {
        return 1e-9 * (1.0 + std::fabs(easting) + std::fabs(northing) + halfWidth + std::fabs(west_) +
                       std::fabs(south_));
    }
    // The column or row of a coordinate, those beyond the grid in its edge cells.
    static int Band(double coordinate, double origin, double inverseSize, int bands)
    {
        const double band = std::floor((coordinate - origin) * inverseSize);
        if (!(band >= 0.0))
            return 0;
        return band >= bands - 1 ? bands - 1 : static_cast<int>(band);
    }
    int ColumnOf(double easting) const { return Band(easting, west_, inverseSize_, columns_); }
    int RowOf(double northing) const { return Band(northing, south_, inverseSize_, rows_); }
    int CellOf(double easting, double northing) const
    {
        return RowOf(northing) * columns_ + ColumnOf(easting);
    }
    bool Inside(double easting, double northing) const;
    void List(int record, int cell);
    void Unlist(int record);

    template <typename Visit>
    void VisitCell(int column, int row, Visit& visit) const
    {
        for (std::uint16_t record = first_[static_cast<std::size_t>(row * columns_ + column)];
             record != kNone; record = next_[record])
            visit(static_cast<int>(record));
    }

    bool built_ = false;
    double west_ = 0.0;
    double south_ = 0.0;
    double size_ = 1.0;
    double inverseSize_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    int builtRecords_ = 0;
    int placedBeyond_ = 0;
    std::vector<std::uint16_t> first_;  // by cell: its first record, kNone when empty
    std::vector<std::uint16_t> next_;   // by record: the next record of its cell
    std::vector<std::int32_t> cellOf_;  // by record: its cell, kUnlisted
};

}  // namespace qm
