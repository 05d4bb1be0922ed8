/*
 * Converts text between UTF-16 and UTF-8 without ever failing. Malformed input becomes U+FFFD, and
 * decoding goes on with what follows it. Both directions work through whole code points, so
 * surrogate pairs and four-byte sequences turn into each other.
 */
#include "platform/Utf16.h"

namespace qm {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, so they count as no lead byte, and the decoder
    // needs no overlong check for length 2.
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    // Leads from F5 up would encode values beyond U+10FFFF.
    if (lead >= 0xF0 && lead < 0xF5)
        return 4;
    return 0;
}

}  // namespace

std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes)
{
    std::string out;
    // An odd byte at the end is dropped.
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = char32_t{bytes[2 * i]} | (char32_t{bytes[2 * i + 1]} << 8);
        if (IsHighSurrogate(unit) && i + 1 < units) {
            const char32_t next = char32_t{bytes[2 * i + 2]} | (char32_t{bytes[2 * i + 3]} << 8);
            if (IsLowSurrogate(next)) {
                // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its partner is replaced alone; the unit after it is still decoded on
        // its own in the next pass.
        AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        char32_t code = kReplacement;
        // A sequence cut off by the end of the text is invalid, which also keeps the loop below
        // from reading past it.
        bool valid = length > 0 && i + length <= text.size();
        if (valid) {
            // The mask keeps the lead's payload bits: 0x1F for length 2, 0x0F for 3 and 0x07 for
            // 4.
            code = length == 1 ? lead : lead & (0x7Fu >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto follow = static_cast<unsigned char>(text[i + k]);
                valid = valid && (follow & 0xC0) == 0x80;
                code = (code << 6) | (follow & 0x3F);
            }
            const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
            // Encoded surrogates are refused too, so the output holds them only in proper pairs.
            valid = valid && !overlong && code < 0x110000 && !(code >= 0xD800 && code < 0xE000);
        }
        if (!valid) {
            out += static_cast<char16_t>(kReplacement);
            // Moves on by one byte, not by the claimed length, so that a good character right
            // after a bad lead is kept. A text ending in E2 82 therefore gives two replacements.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // For 0x1F600 the offset is 0xF600, whose upper ten bits 0x3D give D83D and lower ten
            // bits 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

}  // namespace qm
