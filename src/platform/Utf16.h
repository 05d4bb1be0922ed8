#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qm {

// Conversions between UTF-8 and the UTF-16 of Windows' wide texts (metafile texts and face names).

// UTF-16 little-endian code units (two bytes each; an odd last byte is left out) to UTF-8. A lone
// surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes);

// UTF-8 to UTF-16 code units. A malformed byte becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);

}  // namespace qm
