/*
 * Works out the eight height bands that colour a surface and moves the colour settings between the
 * surface and a plain value struct. LoadSurfaceColours lays the surface's own bands over the
 * defaults, and ApplySurfaceColours writes an edited set back. CutFillColourBands offers a second
 * set, centred on 0.
 */
#include "surface/SurfaceColourDefaults.h"

#include "platform/DrawingTypes.h"
#include "surface/Surface.h"

#include <cmath>

namespace qm {

namespace {

constexpr std::uint32_t ColourRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return Rgb{red, green, blue}.ToColorRef();
}

}  // namespace

SurfaceColourBands DefaultColourBands(double minLevel, double maxLevel)
{
    SurfaceColourBands bands;
    const double step = (maxLevel - minLevel) / SurfaceColourBands::kCount;
    // Heights are upper bounds, hence band + 1. Levels 10 to 26 give a step of 2 and heights 12,
    // 14 and so on up to 26.
    for (std::size_t band = 0; band < SurfaceColourBands::kCount; ++band)
        bands.heights[band] = minLevel + step * static_cast<double>(band + 1);
    bands.colours = {ColourRef(255, 255, 255), ColourRef(255, 255, 0), ColourRef(255, 255, 128),
                     ColourRef(0, 255, 128),   ColourRef(0, 255, 0),   ColourRef(0, 128, 0),
                     ColourRef(128, 64, 64),   ColourRef(0, 0, 0)};
    return bands;
}

std::optional<SurfaceColourBands> CutFillColourBands(double minLevel, double maxLevel)
{
    // A range that just touches 0, such as -3 to 0, is accepted.
    if (minLevel > 0.0 || maxLevel < 0.0)
        return std::nullopt;
    // The end farther from 0 is kept and the other becomes its mirror image: -7 to 3 turns into -7
    // to 7.
    if (std::fabs(minLevel) >= std::fabs(maxLevel))
        maxLevel = -minLevel;
    else
        minLevel = -maxLevel;
    const double seventh = maxLevel / 7.0;
    // Upper bounds in sevenths of the half range, counted from the low end. For -7 to 7 the
    // heights are -5, -3, -1, 0, 1, 3, 5 and 7, so the two bands that meet at 0 are half as wide
    // as the others.
    constexpr std::array<double, SurfaceColourBands::kCount> kSevenths = {2, 4, 6, 7, 8, 10, 12, 14};
    SurfaceColourBands bands;
    for (std::size_t band = 0; band < SurfaceColourBands::kCount; ++band)
        bands.heights[band] = minLevel + kSevenths[band] * seventh;
    bands.colours = {ColourRef(255, 0, 0),   ColourRef(255, 85, 85), ColourRef(255, 136, 136),
                     ColourRef(0, 128, 0),   ColourRef(0, 128, 0),   ColourRef(136, 136, 255),
                     ColourRef(85, 85, 255), ColourRef(0, 0, 255)};
    return bands;
}

SurfaceColourValues LoadSurfaceColours(const CSurface& surface)
{
    SurfaceColourValues values;
    values.useColours = surface.GetUseColors();
    // Defaults go in first because GetColorBand writes nothing for a missing band: a surface with
    // three bands keeps the defaults for bands 3 to 7.
    values.bands = DefaultColourBands(surface.m_minLevel, surface.m_maxLevel);
    for (std::size_t band = 0; band < SurfaceColourBands::kCount; ++band)
        surface.GetColorBand(static_cast<int>(band), &values.bands.heights[band],
                             &values.bands.colours[band]);
    values.showLegend = surface.GetShowLegend();
    values.legendEasting = surface.GetLegendEasting();
    values.legendNorthing = surface.GetLegendNorthing();
    return values;
}

void ApplySurfaceColours(const SurfaceColourValues& values, CSurface& surface)
{
    surface.RemoveAllColorBands();
    for (std::size_t band = 0; band < SurfaceColourBands::kCount; ++band)
        surface.AddColorBand(values.bands.heights[band], values.bands.colours[band]);
    // These setters mark the surface modified; replacing the bands above does not.
    surface.SetUseColors(values.useColours ? 1 : 0);
    surface.SetShowLegend(values.showLegend ? 1 : 0);
    surface.SetLegendEasting(values.legendEasting);
    surface.SetLegendNorthing(values.legendNorthing);
}

}  // namespace qm
