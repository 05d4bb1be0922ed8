#pragma once

#include <array>
#include <cstdint>

namespace qm {

// The 3D view's label font: 8 × 13 pixel bitmaps of the printable ASCII characters, 13 bytes a
// glyph from the bottom row up, the leftmost pixel in the high bit; the baseline on row 2.
inline constexpr int kFirstRasterGlyph = 32;
inline constexpr int kRasterGlyphCount = 95;
inline constexpr int kRasterGlyphWidth = 8;
inline constexpr int kRasterGlyphHeight = 13;
inline constexpr int kRasterGlyphBaseline = 2;
inline constexpr int kRasterGlyphAdvance = 10;
using RasterGlyph = std::array<std::uint8_t, kRasterGlyphHeight>;

// The glyph of a character code; blank for a code outside 32 to 126.
RasterGlyph RasterGlyphOf(int code);

}  // namespace qm
