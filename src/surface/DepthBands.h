#pragma once

#include "surface/SurfaceRecords.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace qm {

// A corner of a triangle or of one of its pieces: world metres and a height.
struct DepthCorner {
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    friend bool operator==(const DepthCorner&, const DepthCorner&) = default;
};

// The part of a triangle that lies in one band of heights: a triangle (three corners) or a
// quadrilateral (four), its corners in order around it.
struct DepthPiece {
    std::size_t band = 0;
    int cornerCount = 0;
    std::array<DepthCorner, 4> corners{};
};

// How far a height may lie beyond a band's limit and still count as on it.
inline constexpr double kBandLimitTolerance = 0.001;

// The first band whose upper height reaches the height (within the tolerance); the number of bands
// when none does. The bands are in ascending order of upper height.
std::size_t FirstBandReaching(std::span<const ColourBand> bands, double height);

// Appends the pieces of the triangle in each band: band k holds the heights from the previous
// band's upper height (none below the first) to its own, heights above the last band are in none.
// A triangle within one band (to the tolerance) is one piece; otherwise it is divided at its middle
// corner's height into a lower and an upper part, and each part gives a piece in each band it
// reaches. Every height goes to one band only, so the pieces cover the triangle once.
void SliceTriangleIntoBands(std::array<DepthCorner, 3> corners, std::span<const ColourBand> bands,
                            std::vector<DepthPiece>& pieces);

}  // namespace qm
