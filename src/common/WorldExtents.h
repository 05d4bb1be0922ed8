#pragma once

#include "common/NullValue.h"
#include "common/WorldPoint.h"

#include <algorithm>

namespace qm {

// The eastings and northings a window, a job or a set of positions covers. Extents of nothing have
// every bound kNullValue (1e15); a maximum easting beyond ±1e14 means none, which also takes the
// extents that a search from +1e15 (minima) and -1e15 (maxima) leaves when it found nothing.
struct WorldExtents {
    // A maximum easting beyond this, either way, means no extents.
    static constexpr double kNoneLimit = 1e14;

    double minE = kNullValue;
    double maxE = kNullValue;
    double minN = kNullValue;
    double maxN = kNullValue;

    constexpr bool IsEmpty() const { return maxE > kNoneLimit || maxE < -kNoneLimit; }
    // Widens the extents to the position; extents of nothing become that position alone.
    constexpr void Include(const WorldPoint& point)
    {
        if (IsEmpty()) {
            minE = maxE = point.easting;
            minN = maxN = point.northing;
            return;
        }
        minE = std::min(minE, point.easting);
        maxE = std::max(maxE, point.easting);
        minN = std::min(minN, point.northing);
        maxN = std::max(maxN, point.northing);
    }
    // The position lies within the extents or on their edge; nothing lies within no extents.
    constexpr bool Contains(const WorldPoint& point) const
    {
        return !IsEmpty() && point.easting >= minE && point.easting <= maxE && point.northing >= minN &&
               point.northing <= maxN;
    }

    friend constexpr bool operator==(const WorldExtents&, const WorldExtents&) = default;
};

}  // namespace qm
