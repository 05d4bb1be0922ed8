#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qm {

class CTriangleSet;

// A triangle of a surface as the volume calculation reads it once: its point numbers, corners and
// heights, whether all three points exist (valid) and whether a height is null.
struct VolumeTriangle {
    std::array<std::int32_t, 3> points{};
    std::array<double, 3> e{};
    std::array<double, 3> n{};
    std::array<double, 3> h{};
    bool valid = false;
    bool nullHeight = false;

    double PlaneHeight(double easting, double northing) const;
    double MinNorthing() const;
    double MaxNorthing() const;
};

// Every slot of the set, in slot order (deleted and invalid slots are not valid).
std::vector<VolumeTriangle> ReadVolumeTriangles(const CTriangleSet& set);

// Calls take(base, overlay) for each pair of valid triangles the volume calculation intersects,
// base triangles in slot order and for each the overlay triangles in slot order: those whose
// easting ranges (vertex 1 to vertex 3) meet and whose one-byte buckets over the common extents
// (256 a side, widened by one) meet. The pairs are found through a grid of the overlay's boxes, so
// only triangles near each other are looked at. take returns false to pass on to the next base
// triangle.
void ForEachOverlappingPair(const std::vector<VolumeTriangle>& base,
                            const std::vector<VolumeTriangle>& overlay,
                            const std::function<bool(const VolumeTriangle&, const VolumeTriangle&)>& take);

}  // namespace qm
