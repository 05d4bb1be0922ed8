#pragma once

#include "document/SelectionRanges.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// The kinds of surface; the kind chooses which height of a point a surface's model uses.
enum SurfaceType : std::int16_t {
    kSurfaceNatural = 0,
    kSurfaceDesign = 1,
    kSurfaceCombined = 2,
    kSurfaceContoursOnly = 3,
    kSurfaceDifference = 4,
};

// The most surfaces a job holds; surface numbers run from 1 to this.
inline constexpr int kMaxSurfaces = 99;

// The longest texts the records keep, as the surfaces file stores them (each in a field one byte
// longer, for its terminator).
inline constexpr std::size_t kSurfaceNameLength = 30;
inline constexpr std::size_t kRangeCodeLength = 8;
inline constexpr std::size_t kSelectionLayerLength = 32;
inline constexpr std::size_t kIntervalNameLength = 30;

// The names of the first two contour interval entries.
inline constexpr const char* kMinorIntervalName = "minor";
inline constexpr const char* kMajorIntervalName = "major";

// The contour interval of one kind ("minor", "major") between two levels.
struct ContourInterval {
    double interval = 0.0;
    std::string name;
    double minLevel = 0.0;
    double maxLevel = 0.0;
    friend bool operator==(const ContourInterval&, const ContourInterval&) = default;
};

// A height band of a surface drawn in colours: heights up to upperHeight take the colour
// (0x00BBGGRR).
struct ColourBand {
    double upperHeight = 0.0;
    std::uint32_t colour = 0;
    friend bool operator==(const ColourBand&, const ColourBand&) = default;
};

}  // namespace qm
