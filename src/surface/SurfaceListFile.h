#pragma once

#include "surface/Surface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

using Surfaces = std::vector<std::unique_ptr<CSurface>>;

// The surfaces file <job>.SPL: a 256-byte header (version, count), then for each surface a 256-byte
// record and its point ranges, code ranges, layer selections, area polygons, contour interval
// entries, colour bands (version 2 on), use-colours word and legend (version 3). Little-endian, no
// padding; texts NUL-terminated in fixed fields.

// What reading the bytes of a surfaces file gave: the surfaces read whole, in file order, and why
// the rest could not be read (empty when the whole file was read).
struct SurfaceListFileContents {
    Surfaces surfaces;
    std::string fault;
};

// Reads versions 1, 2 and 3. Every count is bounded by the bytes that follow it and every text by
// its field; a file that breaks off or holds more than it can gives the surfaces before the fault.
// A file that ends where the last surface's polygon count should be reads as having no polygons
// (and none of the parts after them). The surfaces are added as read from a file, unmodified.
SurfaceListFileContents ReadSurfaceListFile(std::vector<std::uint8_t> bytes);

// The bytes of a version-3 file of the surfaces, unused bytes of fixed fields zero. A list longer
// than a count can say (65,535) is written up to that many entries.
std::vector<std::uint8_t> SurfaceListFileBytes(const Surfaces& surfaces);

// 99 surfaces whose selections and polygons take a few hundred kilobytes each; 64 MB holds even
// polygons of a million vertices.
inline constexpr std::size_t kLargestSurfaceListFile = 64u << 20;

}  // namespace qm
