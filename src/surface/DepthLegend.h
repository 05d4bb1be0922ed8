#pragma once

#include "surface/SurfaceRecords.h"

#include <cstddef>
#include <span>
#include <string>

namespace qm {

class CSurface;
struct DepthFaceTarget;

// The legend's line of band k, its limits in the distance unit: "     to %5.2f" for the first band,
// "%5.1f to %5.1f" from the previous band's upper height for the others.
std::string DepthLegendText(std::span<const ColourBand> bands, std::size_t k, int distanceUnit);

// The legend of the surface's bands, when its legend switch is on and it has bands: "Legend" and a
// coloured square and its line for each band. On the screen at fixed places in the window; on paper
// from the legend's position on the sheet; in a drawing export, "Depth values" and 3D faces at the
// legend's position in world metres. Device texts take the device's font, colour and alignment.
void DrawDepthLegend(const CSurface& surface, const DepthFaceTarget& target, int distanceUnit);

}  // namespace qm
