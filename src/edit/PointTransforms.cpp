#include "edit/PointTransforms.h"

#include "common/PolarGeometry.h"
#include "edit/PointMoves.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"

#include <cmath>
#include <vector>

namespace qm {

WorldPoint PlaneMotion::Apply(const WorldPoint& position) const
{
    // The offset from `from`, turned clockwise: a bearing b becomes b + rotation.
    const double dE = position.easting - from.easting;
    const double dN = position.northing - from.northing;
    const double cosine = std::cos(rotation) * scale;
    const double sine = std::sin(rotation) * scale;
    return {to.easting + (dE * cosine + dN * sine), to.northing + (dN * cosine - dE * sine)};
}

PlaneMotion RotationAbout(const WorldPoint& pivot, double angle)
{
    return {pivot, pivot, angle, 1.0};
}

PlaneMotion Translation(double bearing, double distance)
{
    WorldPoint shift;
    PolarOffset(bearing, distance, shift.easting, shift.northing);
    return {{}, shift, 0.0, 1.0};
}

std::variant<PlaneMotion, std::string> SimilarityFrom(const ControlPairs& pairs)
{
    const double oldDistance = DistanceBetween(pairs.old1, pairs.old2);
    if (oldDistance < kMinimumControlSpacing)
        return std::string(kOldPointsTooClose);
    const double newDistance = DistanceBetween(pairs.new1, pairs.new2);
    if (newDistance < kMinimumControlSpacing)
        return std::string(kNewPointsTooClose);
    const double rotation = BearingBetween(pairs.new1, pairs.new2) - BearingBetween(pairs.old1, pairs.old2);
    return PlaneMotion{pairs.old1, pairs.new1, rotation, newDistance / oldDistance};
}

int MoveSelectedPoints(CPointStore& store, std::span<const int> numbers, const PlaneMotion& motion)
{
    std::vector<PointMove> moves;
    moves.reserve(numbers.size());
    for (const int number : numbers) {
        const std::uint16_t record = store.FindByNumber(number);
        if (record == kNotFound || store.IsLayerLocked(store.GetLayer(record)))
            continue;
        const WorldPoint position{store.GetEasting(record), store.GetNorthing(record)};
        moves.push_back({record, motion.Apply(position)});
    }
    WritePointMoves(store, moves);
    return static_cast<int>(moves.size());
}

}  // namespace qm
