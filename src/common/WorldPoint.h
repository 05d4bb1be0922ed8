#pragma once

namespace qm {

// A position in plane survey coordinates, in metres: the easting first, then the northing. Bearings
// between positions run clockwise from north (PolarGeometry.h). Device positions are DcPoint.
struct WorldPoint {
    double easting = 0.0;
    double northing = 0.0;

    friend constexpr bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// Component-wise sums, differences and scalings, for the interpolations and reflections of curves.
constexpr WorldPoint operator+(const WorldPoint& a, const WorldPoint& b)
{
    return {a.easting + b.easting, a.northing + b.northing};
}

constexpr WorldPoint operator-(const WorldPoint& a, const WorldPoint& b)
{
    return {a.easting - b.easting, a.northing - b.northing};
}

constexpr WorldPoint operator*(double factor, const WorldPoint& point)
{
    return {factor * point.easting, factor * point.northing};
}

}  // namespace qm
