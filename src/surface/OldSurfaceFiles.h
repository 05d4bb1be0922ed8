#pragma once

#include "surface/Surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// The single-surface files of older jobs, still written for the current surface: CONTPRM2.<job>
// (292 bytes: the area, the levels, the first ten include point and code ranges, the type, the two
// distances and the polygon switch) and CONTDATA.<job> (32 bytes: the levels and the major and minor
// intervals). Little-endian, no padding.

inline constexpr std::size_t kOldParametersFileSize = 292;
inline constexpr std::size_t kOldIntervalsFileSize = 32;
// Fewer bytes than this in CONTPRM2 make it a file that ends early.
inline constexpr std::size_t kOldParametersLeast = 290;

// Surface 1, "Surface1", from the bytes of a CONTPRM2 file (at most its first 292): each field read
// whole is taken, the rest keep the presets of a new surface (a minimum point distance of 0.001, a
// range without both its ends is not taken). The point ranges end at the first whose first number
// is 0, the code ranges at the first whose first code is "$$$" (any case).
CSurface SurfaceFromOldParameters(const std::vector<std::uint8_t>& bytes);

// Adds the interval entries "minor" and "major" that a CONTDATA file of 32 bytes gives; false, with
// nothing added, when it holds fewer.
bool AddOldIntervals(const std::vector<std::uint8_t>& bytes, CSurface& surface);

// The bytes of the two files for the surface: only its include ranges, ten of each kind at most,
// unused point numbers 0 and unused codes "$$$".
std::vector<std::uint8_t> OldParametersFileBytes(const CSurface& surface);
std::vector<std::uint8_t> OldIntervalsFileBytes(const CSurface& surface);

}  // namespace qm
