#pragma once

#include "platform/Metafile.h"

#include <cstdint>
#include <optional>
#include <span>

namespace qm {

// Reading pictures from the bytes of enhanced, placeable and plain Windows metafiles, as they come
// from the Variable folder, from symbol libraries passed between offices and from names stored in
// jobs: nothing in them is trusted. Every record size (at least the record's own header, a multiple
// of 4 bytes in an enhanced metafile, within the bytes), every count and offset inside a record, the
// sizes in the headers and every bitmap's dimensions are checked against the bytes before use; a
// picture that fails any check is not read. Records the player has no use for are passed over by
// their sizes. Each function works on bytes in memory.

// Why a picture was not read.
enum class MetafileReadFailure {
    None,
    NotAMetafile,  // no header of the kind
    BadSize,       // the header's size of the metafile is 0 or reaches beyond the bytes
    OutOfMemory,   // the records could not be held
    BadRecords,    // a record is damaged or cut short, or the end record is missing
};

struct MetafileReadResult {
    std::optional<Metafile> picture;
    MetafileReadFailure failure = MetafileReadFailure::None;
};

// The device a Windows metafile is read for: the picture's header takes its size (as Windows makes
// a converted picture fit its reference device).
struct MetafileReference {
    DcSize pixels;
    DcSize millimetres;
};

// The placeable header's key at byte 0 and the size (in 16-bit words) of its Windows metafile.
inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr std::size_t kPlaceableHeaderSize = 22;
inline constexpr std::size_t kPlaceableSizeOffset = 28;

// The kind the bytes are, by the enhanced-metafile signature at byte 40 first, then the placeable
// key at byte 0; anything else is taken for a plain Windows metafile.
MetafileKind DetectMetafileKind(std::span<const std::uint8_t> bytes);

// An enhanced metafile: its header, then its records up to the end record.
MetafileReadResult ReadEnhancedMetafile(std::span<const std::uint8_t> bytes);
// A placeable Windows metafile: the 22-byte placeable header, then the Windows metafile whose size in
// words is at byte 28 (a size of the whole file, placeable header and all, as some writers give it,
// is taken for the metafile's to the end of the file).
MetafileReadResult ReadPlaceableMetafile(std::span<const std::uint8_t> bytes,
                                         const std::optional<MetafileReference>& reference);
// A Windows metafile from its own header on (which gives its size in words).
MetafileReadResult ReadPlainMetafile(std::span<const std::uint8_t> bytes,
                                     const std::optional<MetafileReference>& reference);
// Any of the three, by DetectMetafileKind.
MetafileReadResult ReadMetafile(std::span<const std::uint8_t> bytes,
                                const std::optional<MetafileReference>& reference);

}  // namespace qm
