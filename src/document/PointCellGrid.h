#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace qm {

// Indexes of positions (into the caller's arrays of eastings and northings) in square cells, the
// indexes of each cell in increasing order, kept one cell after another in one array. It finds, for
// a position, every later index whose position differs from it by less than the reach in both
// axes, and more, in increasing order: a scan of every index against every later one that only
// looks at such near pairs meets them, in its order, through the grid.
//
// The cells to look at are those of the reach's corners, rounded as the coordinates are, so no
// pair is missed however the division by the cell size rounds. A position that is not finite is in
// no cell.
class PointCellGrid {
public:
    // placed[k] says whether index k goes into the grid; cellSize > 0.
    PointCellGrid(std::span<const double> eastings, std::span<const double> northings,
                  const std::vector<bool>& placed, double cellSize);

    // Whether a position can be in a cell.
    static bool IsFinite(double easting, double northing);

    // The later indexes near one position, in increasing order.
    class Later {
    public:
        // The next index; false when none is left.
        bool Next(std::uint32_t& index);

    private:
        friend class PointCellGrid;
        struct Run {
            const std::uint32_t* next;
            const std::uint32_t* end;
        };
        std::vector<Run> runs_;
    };

    // Sets later to the indexes after `after` in the cells about (easting, northing) that a position
    // less than reach away in both axes can lie in.
    void FindLater(double easting, double northing, double reach, std::uint32_t after, Later& later) const;

private:
    struct Key {
        std::int64_t column;
        std::int64_t row;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Range {
        std::size_t begin;
        std::size_t end;
    };

    std::int64_t CellOf(double coordinate) const;

    double cellSize_;
    std::vector<std::uint32_t> indexes_;
    std::unordered_map<Key, Range, KeyHash> cells_;
};

}  // namespace qm
