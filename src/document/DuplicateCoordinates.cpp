#include "document/DuplicateCoordinates.h"

#include "jobdb/PointStore.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

namespace {

// The values of the live records that the comparison reads, taken once.
struct ScanPoints {
    std::vector<double> eastings;
    std::vector<double> northings;
    std::vector<double> heights;
    std::vector<double> designHeights;
    std::vector<double> chainages;
    std::vector<std::string> codes;
    std::vector<bool> live;
};

ScanPoints ReadPoints(CPointStore& store, const DuplicateFilterSettings& settings)
{
    const auto count = static_cast<std::size_t>(store.GetCount());
    ScanPoints points;
    points.eastings.resize(count);
    points.northings.resize(count);
    points.live.resize(count);
    if (settings.considerHeights)
        points.heights.resize(count);
    if (settings.considerDesignHeights)
        points.designHeights.resize(count);
    if (settings.considerChainages)
        points.chainages.resize(count);
    if (settings.considerCodes)
        points.codes.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const int record = static_cast<int>(k);
        points.live[k] = store.GetNumber(record) >= 0;
        points.eastings[k] = store.GetEasting(record);
        points.northings[k] = store.GetNorthing(record);
        if (settings.considerHeights)
            points.heights[k] = store.GetHeight(record);
        if (settings.considerDesignHeights)
            points.designHeights[k] = store.GetDesignHeight(record);
        if (settings.considerChainages)
            points.chainages[k] = store.GetChainage(record);
        if (settings.considerCodes)
            points.codes[k] = LowerAscii(store.GetCode(record));
    }
    return points;
}

bool AreDuplicates(const ScanPoints& points, const DuplicateFilterSettings& settings, std::size_t i,
                   std::size_t j)
{
    const auto within = [](const std::vector<double>& values, std::size_t a, std::size_t b,
                           double tolerance) { return std::abs(values[a] - values[b]) <= tolerance; };
    return std::abs(points.eastings[i] - points.eastings[j]) < settings.coordinateTolerance &&
           std::abs(points.northings[i] - points.northings[j]) < settings.coordinateTolerance &&
           (!settings.considerHeights || within(points.heights, i, j, settings.heightTolerance)) &&
           (!settings.considerDesignHeights ||
            within(points.designHeights, i, j, settings.designHeightTolerance)) &&
           (!settings.considerCodes || points.codes[i] == points.codes[j]) &&
           (!settings.considerChainages || within(points.chainages, i, j, settings.chainageTolerance));
}

// The grid of square cells: the records of each cell in record order, kept one cell after another
// in one array. A record whose position is not finite is no one's duplicate and in no cell.
class CellGrid {
public:
    CellGrid(const ScanPoints& points, double cellSize) : cellSize_(cellSize)
    {
        struct Entry {
            Key cell;
            std::uint32_t record;
        };
        std::vector<Entry> entries;
        entries.reserve(points.live.size());
        for (std::size_t k = 0; k < points.live.size(); ++k)
            if (IsPlaced(points, k))
                entries.push_back({{CellOf(points.eastings[k]), CellOf(points.northings[k])},
                                   static_cast<std::uint32_t>(k)});
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.cell.column != b.cell.column)
                return a.cell.column < b.cell.column;
            return a.cell.row != b.cell.row ? a.cell.row < b.cell.row : a.record < b.record;
        });
        records_.reserve(entries.size());
        cells_.reserve(entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k == 0 || !(entries[k].cell == entries[k - 1].cell))
                cells_.emplace(entries[k].cell, Range{k, k});
            ++cells_.find(entries[k].cell)->second.end;
            records_.push_back(entries[k].record);
        }
    }

    static bool IsPlaced(const ScanPoints& points, std::size_t k)
    {
        return points.live[k] && std::isfinite(points.eastings[k]) && std::isfinite(points.northings[k]);
    }

    std::int64_t CellOf(double coordinate) const
    {
        // Beyond this every cell is one: its records are all compared, which only costs time.
        constexpr double kFarthestCell = 1e15;
        return static_cast<std::int64_t>(
            std::clamp(std::floor(coordinate / cellSize_), -kFarthestCell, kFarthestCell));
    }

    // The records of the cell in record order, none when it is empty.
    std::span<const std::uint32_t> Records(std::int64_t column, std::int64_t row) const
    {
        const auto found = cells_.find(Key{column, row});
        if (found == cells_.end())
            return {};
        return std::span<const std::uint32_t>(records_).subspan(found->second.begin,
                                                                found->second.end - found->second.begin);
    }

private:
    struct Key {
        std::int64_t column;
        std::int64_t row;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            const auto column = static_cast<std::uint64_t>(key.column);
            const auto row = static_cast<std::uint64_t>(key.row);
            return static_cast<std::size_t>(column * 0x9E3779B97F4A7C15ULL ^ (row + 0x632BE59BD9B4E019ULL));
        }
    };
    struct Range {
        std::size_t begin;
        std::size_t end;
    };

    double cellSize_;
    std::vector<std::uint32_t> records_;
    std::unordered_map<Key, Range, KeyHash> cells_;
};

// The later records of the nine cells about a record, merged into record order.
class Neighbours {
public:
    Neighbours(const CellGrid& grid, std::int64_t column, std::int64_t row, std::uint32_t after)
    {
        for (std::int64_t dc = -1; dc <= 1; ++dc)
            for (std::int64_t dr = -1; dr <= 1; ++dr) {
                const std::span<const std::uint32_t> records = grid.Records(column + dc, row + dr);
                const auto first = std::upper_bound(records.begin(), records.end(), after);
                if (first != records.end())
                    runs_[runCount_++] = {first, records.end()};
            }
    }

    // The next record in record order; false when none is left.
    bool Next(std::uint32_t& record)
    {
        Run* lowest = nullptr;
        for (std::size_t k = 0; k < runCount_; ++k)
            if (runs_[k].next != runs_[k].end && (lowest == nullptr || *runs_[k].next < *lowest->next))
                lowest = &runs_[k];
        if (lowest == nullptr)
            return false;
        record = *lowest->next++;
        return true;
    }

private:
    struct Run {
        std::span<const std::uint32_t>::iterator next;
        std::span<const std::uint32_t>::iterator end;
    };
    std::array<Run, 9> runs_{};
    std::size_t runCount_ = 0;
};

}  // namespace

void ScanDuplicatePairs(CPointStore& store, const DuplicateFilterSettings& settings,
                        const std::function<DuplicatePairResult(int first, int second)>& onPair)
{
    // No two positions differ by less than a tolerance that is not positive.
    if (!(settings.coordinateTolerance > 0.0))
        return;
    ScanPoints points = ReadPoints(store, settings);
    // Cells twice the tolerance wide: two positions less than a tolerance apart then lie in
    // neighbouring cells however the division by the cell size rounds.
    const CellGrid grid(points, 2.0 * settings.coordinateTolerance);
    for (std::size_t i = 0; i < points.live.size(); ++i) {
        if (!CellGrid::IsPlaced(points, i))
            continue;
        Neighbours later(grid, grid.CellOf(points.eastings[i]), grid.CellOf(points.northings[i]),
                         static_cast<std::uint32_t>(i));
        std::uint32_t j = 0;
        while (points.live[i] && later.Next(j)) {
            if (!points.live[j] || !AreDuplicates(points, settings, i, j))
                continue;
            switch (onPair(static_cast<int>(i), static_cast<int>(j))) {
            case DuplicatePairResult::Kept: break;
            case DuplicatePairResult::FirstDeleted: points.live[i] = false; break;
            case DuplicatePairResult::SecondDeleted: points.live[j] = false; break;
            case DuplicatePairResult::Stop: return;
            }
        }
    }
}

}  // namespace qm
