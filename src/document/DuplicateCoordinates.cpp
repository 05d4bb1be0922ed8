/*
 * Copies the values to compare out of the point store once, lays the live positions into a cell
 * grid and hands each matching pair to the caller's callback. The store is not read again during
 * the scan, so the callback's result is what tells the scan that a record has gone. Indexes into
 * the copied values are record numbers, and they stay fixed while records are marked as deleted.
 */
#include "document/DuplicateCoordinates.h"

#include "document/PointCellGrid.h"
#include "jobdb/PointStore.h"
#include "platform/AsciiCase.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

namespace {

// The values of the live records that the comparison reads, taken once.
struct ScanPoints {
    std::vector<double> eastings;
    std::vector<double> northings;
    // This and the following vectors up to codes are filled only when their consideration is
    // switched on; otherwise they stay empty and must not be indexed.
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
        // A deleted record keeps its slot, so that index k remains the record number passed to
        // onPair.
        points.live[k] = store.GetNumber(record) >= 0;
        points.eastings[k] = store.GetEasting(record);
        points.northings[k] = store.GetNorthing(record);
        if (settings.considerHeights)
            points.heights[k] = store.GetHeight(record);
        if (settings.considerDesignHeights)
            points.designHeights[k] = store.GetDesignHeight(record);
        if (settings.considerChainages)
            points.chainages[k] = store.GetChainage(record);
        // Folding case once here lets the comparison use plain equality.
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
    // Each switch is tested before its vector is indexed, since that vector is empty when the
    // switch is off. Positions need a difference below the tolerance, the other values one up to
    // it: 10.0 and 10.5 with a tolerance of 0.5 fail as eastings but pass as heights. A height
    // tolerance of 0 thus still matches equal heights.
    return std::abs(points.eastings[i] - points.eastings[j]) < settings.coordinateTolerance &&
           std::abs(points.northings[i] - points.northings[j]) < settings.coordinateTolerance &&
           (!settings.considerHeights || within(points.heights, i, j, settings.heightTolerance)) &&
           (!settings.considerDesignHeights ||
            within(points.designHeights, i, j, settings.designHeightTolerance)) &&
           (!settings.considerCodes || points.codes[i] == points.codes[j]) &&
           (!settings.considerChainages || within(points.chainages, i, j, settings.chainageTolerance));
}

}  // namespace

void ScanDuplicatePairs(CPointStore& store, const DuplicateFilterSettings& settings,
                        const std::function<DuplicatePairResult(int first, int second)>& onPair)
{
    // No two positions differ by less than a tolerance that is not positive.
    if (!(settings.coordinateTolerance > 0.0))
        return;
    ScanPoints points = ReadPoints(store, settings);
    const double tolerance = settings.coordinateTolerance;
    const PointCellGrid grid(points.eastings, points.northings, points.live, tolerance);
    PointCellGrid::Later later;
    for (std::size_t i = 0; i < points.live.size(); ++i) {
        if (!points.live[i] || !PointCellGrid::IsFinite(points.eastings[i], points.northings[i]))
            continue;
        grid.FindLater(points.eastings[i], points.northings[i], tolerance, static_cast<std::uint32_t>(i),
                       later);
        std::uint32_t j = 0;
        // The first record is tested again before each candidate, so its deletion ends the inner
        // loop.
        while (points.live[i] && later.Next(j)) {
            // The later record may have been deleted in a pair with an earlier first record.
            if (!points.live[j] || !AreDuplicates(points, settings, i, j))
                continue;
            // With records 0, 1 and 2 all duplicates, SecondDeleted on (0, 1) leads to (0, 2) and
            // record 1 is passed over afterwards; FirstDeleted on (0, 1) leads straight to (1, 2).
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
