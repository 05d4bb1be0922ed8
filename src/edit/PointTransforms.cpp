/*
 * Builds motions of the plane and applies them to selected points. MoveSelectedPoints finds the
 * record of each number, works out all the new positions and only then hands them to
 * WritePointMoves, so the store is not changed while it is still being searched and read.
 */
#include "edit/PointTransforms.h"

#include "common/PolarGeometry.h"
#include "edit/PointMoves.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qm {

namespace {

// The live points found by number for many numbers at once: the number order read once into pairs
// searched in memory, which is cheaper than a search of the store for each number of a large
// selection. A few numbers, or an order that does not ascend, are found by the store.
class NumberLookup {
public:
    NumberLookup(CPointStore& store, std::size_t wanted) : store_(store)
    {
        constexpr std::size_t kFewNumbers = 64;
        if (wanted <= kFewNumbers)
            return;
        const int count = store.GetCount();
        live_.reserve(static_cast<std::size_t>(count));
        for (int position = 0; position < count; ++position) {
            const std::uint16_t record = store.GetNumberOrder(position);
            const int number = store.GetNumber(record);
            if (number <= 0)
                continue;
            // Find searches by halves and needs strictly ascending numbers. A repeat or a step
            // back drops the pairs and leaves read_ false, so each number is then looked up by the
            // store.
            if (!live_.empty() && number <= live_.back().first) {
                live_.clear();
                return;
            }
            live_.emplace_back(number, record);
        }
        read_ = true;
    }

    std::uint16_t Find(int number) const
    {
        if (!read_)
            return store_.FindByNumber(number);
        const auto found =
            std::lower_bound(live_.begin(), live_.end(), number,
                             [](const auto& entry, int wanted) { return entry.first < wanted; });
        // lower_bound stops at the first number not below the wanted one, which may be a larger
        // number, so equality is checked as well.
        return found != live_.end() && found->first == number ? found->second : kNotFound;
    }

private:
    CPointStore& store_;
    std::vector<std::pair<int, std::uint16_t>> live_;
    bool read_ = false;
};

}  // namespace

WorldPoint PlaneMotion::Apply(const WorldPoint& position) const
{
    // The offset from `from`, turned clockwise: a bearing b becomes b + rotation.
    const double dE = position.easting - from.easting;
    const double dN = position.northing - from.northing;
    // The scale is folded into both factors. For a quarter turn at scale 1 they are 0 and 1, so a
    // point 10 north of `from` (dE 0, dN 10) lands 10 east of `to`.
    const double cosine = std::cos(rotation) * scale;
    const double sine = std::sin(rotation) * scale;
    return {to.easting + (dE * cosine + dN * sine), to.northing + (dN * cosine - dE * sine)};
}

PlaneMotion RotationAbout(const WorldPoint& pivot, double angle)
{
    return {pivot, pivot, angle, 1.0};
}

// With no turn and a scale of 1, Apply only adds the difference between `to` and `from`; `from`
// keeps its default and `to` carries the whole shift.
PlaneMotion Translation(double bearing, double distance)
{
    WorldPoint shift;
    PolarOffset(bearing, distance, shift.easting, shift.northing);
    return {{}, shift, 0.0, 1.0};
}

std::variant<PlaneMotion, std::string> SimilarityFrom(const ControlPairs& pairs)
{
    const double oldDistance = DistanceBetween(pairs.old1, pairs.old2);
    // The old distance is the divisor of the scale below, so it must not be close to zero.
    if (oldDistance < kMinimumControlSpacing)
        return std::string(kOldPointsTooClose);
    const double newDistance = DistanceBetween(pairs.new1, pairs.new2);
    if (newDistance < kMinimumControlSpacing)
        return std::string(kNewPointsTooClose);
    // The difference is not brought into one full turn, because Apply uses it only through sine
    // and cosine: bearings of 350 and 10 degrees give -340, which turns the same way as 20.
    const double rotation = BearingBetween(pairs.new1, pairs.new2) - BearingBetween(pairs.old1, pairs.old2);
    return PlaneMotion{pairs.old1, pairs.new1, rotation, newDistance / oldDistance};
}

int MoveSelectedPoints(CPointStore& store, std::span<const int> numbers, const PlaneMotion& motion)
{
    const NumberLookup records(store, numbers.size());
    std::vector<PointMove> moves;
    moves.reserve(numbers.size());
    for (const int number : numbers) {
        const std::uint16_t record = records.Find(number);
        // kNotFound is tested first so that the layer is never asked for without a record.
        if (record == kNotFound || store.IsLayerLocked(store.GetLayer(record)))
            continue;
        const WorldPoint position{store.GetEasting(record), store.GetNorthing(record)};
        moves.push_back({record, motion.Apply(position)});
    }
    WritePointMoves(store, moves);
    // Counts the points written, which can be fewer than the numbers given.
    return static_cast<int>(moves.size());
}

}  // namespace qm
