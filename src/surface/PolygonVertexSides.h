#pragma once

#include "surface/PolygonEdgeBands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qm {

// A polygon, and where each point record tested against it so far lies (PointInPolygon: 1 inside,
// 0 outside, -1 on the boundary), so that a vertex that several triangles share is tested once;
// the polygon's edges indexed by bands of northing.
class PolygonVertexSides {
public:
    PolygonVertexSides(const std::vector<double>& eastings, const std::vector<double>& northings)
        : eastings_(eastings), northings_(northings), edges_(eastings_.data(), northings_.data(), Count())
    {
    }
    const std::vector<double>& Eastings() const { return eastings_; }
    const std::vector<double>& Northings() const { return northings_; }
    int Count() const { return static_cast<int>(std::min(eastings_.size(), northings_.size())); }

    int Side(std::uint16_t record, double easting, double northing)
    {
        if (record >= sides_.size())
            sides_.resize(static_cast<std::size_t>(record) + 1, kUntested);
        std::int8_t& side = sides_[record];
        if (side == kUntested)
            side = static_cast<std::int8_t>(Where(easting, northing));
        return side;
    }
    // PointInPolygon of any position.
    int Where(double easting, double northing) const { return edges_.PointInPolygon(easting, northing); }

private:
    static constexpr std::int8_t kUntested = 2;
    const std::vector<double>& eastings_;
    const std::vector<double>& northings_;
    PolygonEdgeBands edges_;
    std::vector<std::int8_t> sides_;
};

}  // namespace qm
