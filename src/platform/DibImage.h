#pragma once

#include "platform/DrawingTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qm {

// A device-independent bitmap decoded to colours, its rows from the top.
struct DibImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;      // width * height, row by row from the top
    bool storedBottomUp = false;  // the file kept its rows from the bottom (source rectangles count so)

    Rgb At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// The most pixels a decoded bitmap may have: a picture of a symbol or a border needs far fewer, and a
// damaged header would otherwise ask for gigabytes.
inline constexpr std::int64_t kMaxDibPixels = 16 * 1024 * 1024;

// What decoding a bitmap gave: its image; or none, and damaged when the header, its dimensions or
// the bits do not hold together (every size is checked against the bytes given) or it has more than
// kMaxDibPixels, not damaged for a kind the decoder does not take.
struct DibDecoding {
    std::optional<DibImage> image;
    bool damaged = false;
};

// Decodes a bitmap from its BITMAPINFO (a BITMAPINFOHEADER or BITMAPCOREHEADER with its colour
// table) and its bits, as metafile records carry them: 1, 4, 8, 16, 24 and 32 bits a pixel,
// uncompressed (16 and 32 also with bit fields); compressed bitmaps are not taken. Colour tables of
// palette indices (DIB_PAL_COLORS) are not followed; their pixels take grey levels of the index.
DibDecoding DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                      bool paletteIndices);

// The same for a packed bitmap, its BITMAPINFO followed at once by its bits (Windows metafiles).
DibDecoding DecodePackedDib(std::span<const std::uint8_t> packed, bool paletteIndices);

}  // namespace qm
