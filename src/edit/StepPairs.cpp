/*
 * Finds pairs of nearby points with too large a height difference without comparing each point
 * with all others. The store is read once into arrays indexed by position in number order, and a
 * grid is built over them. Each point then asks the grid for later positions only, so a pair is
 * met once, with the earlier point first.
 */
#include "edit/StepPairs.h"

#include "common/PolarGeometry.h"
#include "document/PointCellGrid.h"
#include "jobdb/PointStore.h"

#include <cmath>
#include <cstddef>

namespace qm {

namespace {

constexpr double kNullHeight = 1e14;

// The points of the number order, by position, as the check reads them.
struct OrderedPoints {
    // One position means the same point in all five arrays, and the indexes the grid hands back
    // are these positions.
    std::vector<double> eastings;
    std::vector<double> northings;
    std::vector<double> heights;
    std::vector<std::int32_t> numbers;
    std::vector<bool> counted;  // live, with a height
};

OrderedPoints ReadInNumberOrder(CPointStore& store)
{
    const auto count = static_cast<std::size_t>(store.GetCount());
    OrderedPoints points;
    points.eastings.resize(count);
    points.northings.resize(count);
    points.heights.resize(count);
    points.numbers.resize(count);
    points.counted.resize(count);
    for (std::size_t position = 0; position < count; ++position) {
        const int record = store.GetNumberOrder(static_cast<int>(position));
        points.numbers[position] = store.GetNumber(record);
        points.eastings[position] = store.GetEasting(record);
        points.northings[position] = store.GetNorthing(record);
        points.heights[position] = store.GetHeight(record);
        points.counted[position] = points.numbers[position] > 0 && points.heights[position] <= kNullHeight;
    }
    return points;
}

}  // namespace

std::vector<StepPair> FindStepPairs(CPointStore& store, double radius, double heightDifference)
{
    std::vector<StepPair> pairs;
    // No distance is less than a radius that is not positive.
    if (!(radius > 0.0))
        return pairs;
    const OrderedPoints points = ReadInNumberOrder(store);
    const PointCellGrid grid(points.eastings, points.northings, points.counted, radius);
    PointCellGrid::Later later;
    for (std::size_t i = 0; i < points.counted.size(); ++i) {
        if (!points.counted[i] || !PointCellGrid::IsFinite(points.eastings[i], points.northings[i]))
            continue;
        grid.FindLater(points.eastings[i], points.northings[i], radius, static_cast<std::uint32_t>(i), later);
        std::uint32_t j = 0;
        while (later.Next(j)) {
            const double difference = std::abs(points.heights[i] - points.heights[j]);
            // Both tests are strict: heights 10.0 and 10.5 with 0.5 allowed are no step. The grid
            // only narrows the candidates, so the true distance still has to be measured; the
            // cheaper height test goes first.
            if (difference > heightDifference &&
                DistanceBetween(points.eastings[i], points.northings[i], points.eastings[j],
                                points.northings[j]) < radius)
                pairs.push_back({points.numbers[i], points.numbers[j], difference});
        }
    }
    return pairs;
}

}  // namespace qm
