#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace qm {

class CSurface;

// The eight height bands in which the plan view colours a surface: band i runs up to height i and is
// drawn in colour i (a COLORREF).
struct SurfaceColourBands {
    static constexpr std::size_t kCount = 8;
    std::array<double, kCount> heights{};
    std::array<std::uint32_t, kCount> colours{};
    friend bool operator==(const SurfaceColourBands&, const SurfaceColourBands&) = default;
};

// Eight equal bands over minLevel..maxLevel, from white up to black.
SurfaceColourBands DefaultColourBands(double minLevel, double maxLevel);

// Bands for a difference surface, symmetric about 0 (the larger of the two ends mirrored), red for
// cut and blue for fill, green about 0. None when the range lies wholly above or below 0.
std::optional<SurfaceColourBands> CutFillColourBands(double minLevel, double maxLevel);

// What the Surface Colors page shows and keeps of a surface.
struct SurfaceColourValues {
    bool useColours = false;
    SurfaceColourBands bands;
    bool showLegend = true;
    double legendEasting = 0.0;
    double legendNorthing = 0.0;
};

// The surface's colouring: its first eight bands, or the defaults over its level range when it has
// none (a band missing beyond its last keeps the default).
SurfaceColourValues LoadSurfaceColours(const CSurface& surface);

// Replaces the surface's bands by the eight and writes the switches and the legend position.
void ApplySurfaceColours(const SurfaceColourValues& values, CSurface& surface);

}  // namespace qm
