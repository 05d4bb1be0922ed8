/*
 * Decodes Windows bitmaps held in memory, as header plus pixel bytes or as one packed block, into
 * Rgb values with the top row first. ReadLayout brings both header forms to one Layout. InfoSize
 * uses it to find where the pixels of a packed block begin; DecodePackedDib splits there and hands
 * both parts to DecodeDib. Sizes, format and colour table are checked before the image is
 * allocated, and a failed check returns the damaged result without an image.
 */
#include "platform/DibImage.h"

#include <array>
#include <bit>

namespace qm {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgbCompression = 0;
constexpr std::uint32_t kBitFieldsCompression = 3;

// Reads without a range check; the caller makes sure that at + 1 lies inside.
std::uint32_t U16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | (std::uint32_t{bytes[at + 1]} << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return U16(bytes, at) | (U16(bytes, at + 2) << 16);
}

// One channel of a bit-field pixel scaled to 0..255; an empty mask gives 0.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    // Moves the mask down to bit 0 and scales by its largest value: mask 0x7C00 gives shift 10 and
    // maximum 31, so a field of 16 becomes 16 * 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / maximum);
}

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // positive: rows from the bottom
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgbCompression;
    std::uint32_t coloursUsed = 0;
    std::size_t tableOffset = 0;
    std::size_t tableEntrySize = 4;
};

std::optional<Layout> ReadLayout(std::span<const std::uint8_t> info)
{
    if (info.size() < 4)
        return std::nullopt;
    Layout layout;
    const std::uint32_t headerSize = U32(info, 0);
    if (headerSize == kCoreHeaderSize && info.size() >= kCoreHeaderSize) {
        layout.width = U16(info, 4);
        // Read as unsigned, so a bitmap with this header always counts as stored from the bottom.
        layout.height = U16(info, 6);
        layout.bitCount = U16(info, 10);
        layout.tableEntrySize = 3;
    } else if (headerSize >= kInfoHeaderSize && headerSize <= info.size()) {
        layout.width = static_cast<std::int32_t>(U32(info, 4));
        // The sign is kept: a negative height means that the first stored row is the top one.
        layout.height = static_cast<std::int32_t>(U32(info, 8));
        layout.bitCount = U16(info, 14);
        layout.compression = U32(info, 16);
        layout.coloursUsed = U32(info, 32);
    } else {
        return std::nullopt;
    }
    layout.tableOffset = headerSize;
    return layout;
}

// The bytes of the header and colour table (or masks) of a BITMAPINFO.
std::optional<std::size_t> InfoSize(std::span<const std::uint8_t> info, bool paletteIndices)
{
    const std::optional<Layout> layout = ReadLayout(info);
    if (!layout)
        return std::nullopt;
    if (layout->compression == kBitFieldsCompression)
        return layout->tableOffset + 12;
    if (layout->bitCount > 8)
        return layout->tableOffset;
    // Zero coloursUsed means a full table: 4 bits give 16 entries. The size must agree with the
    // table reading in DecodeDib, or a packed block is split at the wrong byte.
    const std::uint32_t most = 1u << layout->bitCount;
    const std::uint64_t count = layout->coloursUsed == 0 ? most : layout->coloursUsed;
    if (count > most)
        return std::nullopt;
    return layout->tableOffset + count * (paletteIndices ? 2 : layout->tableEntrySize);
}

}  // namespace

DibDecoding DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                      bool paletteIndices)
{
    const DibDecoding damaged{std::nullopt, true};
    const std::optional<Layout> layout = ReadLayout(info);
    if (!layout)
        return damaged;
    const std::int64_t width = layout->width;
    // Negated in 64 bits, so even the lowest 32-bit height has a positive counterpart; the product
    // below fits as well.
    const std::int64_t rows = layout->height < 0 ? -layout->height : layout->height;
    const std::uint32_t bitCount = layout->bitCount;
    if (width <= 0 || rows <= 0 || width * rows > kMaxDibPixels)
        return damaged;
    const bool bitFields = layout->compression == kBitFieldsCompression && (bitCount == 16 || bitCount == 32);
    // An unhandled compression gives a default result, not the damaged one.
    if (layout->compression != kRgbCompression && !bitFields)
        return {};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return damaged;

    // The colour table of the palette formats, or the three masks of bit fields.
    std::vector<Rgb> table;
    // Without bit fields, 16-bit pixels hold 5 bits a channel, and 32-bit pixels hold 8 with the
    // top byte ignored.
    std::array<std::uint32_t, 3> masks{0x7C00, 0x03E0, 0x001F};
    if (bitCount == 32)
        masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    if (bitFields) {
        if (info.size() < layout->tableOffset + 12)
            return damaged;
        for (std::size_t i = 0; i < 3; ++i)
            masks[i] = U32(info, layout->tableOffset + 4 * i);
    } else if (bitCount <= 8) {
        const std::uint32_t most = 1u << bitCount;
        const std::uint32_t count = layout->coloursUsed == 0 ? most : layout->coloursUsed;
        if (count > most)
            return damaged;
        const std::size_t entrySize = paletteIndices ? 2 : layout->tableEntrySize;
        if (info.size() < layout->tableOffset + count * entrySize)
            return damaged;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = layout->tableOffset + i * entrySize;
            if (paletteIndices) {
                // The low byte of the index serves as a grey level: 0x0080 gives (128, 128, 128).
                const auto grey = static_cast<std::uint8_t>(U16(info, at));
                table.push_back({grey, grey, grey});
            } else {
                // Entries are stored blue, green, red.
                table.push_back({info[at + 2], info[at + 1], info[at]});
            }
        }
    }

    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits need 30 bytes and take 32.
    const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
    if (stride * rows > static_cast<std::int64_t>(bits.size()))
        return damaged;

    DibImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(rows);
    image.storedBottomUp = layout->height > 0;
    image.pixels.resize(static_cast<std::size_t>(width * rows));
    for (std::int64_t row = 0; row < rows; ++row) {
        // In a bottom-up bitmap of 3 rows, stored row 0 becomes image row 2.
        const std::int64_t imageRow = layout->height > 0 ? rows - 1 - row : row;
        const std::uint8_t* line = bits.data() + row * stride;
        Rgb* out = image.pixels.data() + imageRow * width;
        for (std::int64_t x = 0; x < width; ++x) {
            Rgb colour{};
            if (bitCount <= 8) {
                const std::int64_t bit = x * bitCount;
                // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 has shift 4 and
                // pixel 1 shift 0 in the same byte.
                const unsigned shift = 8 - bitCount - static_cast<unsigned>(bit % 8);
                const unsigned index = (line[bit / 8] >> shift) & ((1u << bitCount) - 1);
                // An index beyond a shortened table keeps the default colour.
                if (index < table.size())
                    colour = table[index];
            } else if (bitCount == 24) {
                colour = {line[3 * x + 2], line[3 * x + 1], line[3 * x]};
            } else {
                const std::size_t bytes = bitCount / 8;
                std::uint32_t pixel = 0;
                for (std::size_t b = 0; b < bytes; ++b)
                    pixel |= static_cast<std::uint32_t>(line[bytes * static_cast<std::size_t>(x) + b])
                             << (8 * b);
                colour = {Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2])};
            }
            out[x] = colour;
        }
    }
    return {std::move(image), false};
}

DibDecoding DecodePackedDib(std::span<const std::uint8_t> packed, bool paletteIndices)
{
    const std::optional<std::size_t> infoSize = InfoSize(packed, paletteIndices);
    // Splitting needs a point inside the block, so a header that claims more bytes than there are
    // counts as damaged.
    if (!infoSize || *infoSize > packed.size())
        return {std::nullopt, true};
    return DecodeDib(packed.first(*infoSize), packed.subspan(*infoSize), paletteIndices);
}

}  // namespace qm
