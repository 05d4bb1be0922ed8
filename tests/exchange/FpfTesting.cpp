/*
 * Builds FPF files byte by byte and reads them back into items. FpfFixture starts with a 32-byte
 * header, appends 8-byte records through chained calls, and gives the closed file in Ended.
 * ReadFpf checks the header and then walks the records, where the kind of a record decides how
 * many further records belong to its item. It stops at the end record or at the first thing it
 * cannot read, and only a proper end sets ended.
 */
#include "FpfTesting.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qm::test {

FpfFixture::FpfFixture(double sheetWidth, double sheetHeight)
{
    bytes_.U16(0).U16(0).U16(65535).U16(65535).F64(sheetWidth).F64(sheetHeight).F64(1.0);
}

FpfFixture& FpfFixture::Item(std::uint8_t kind, std::uint8_t value, std::uint16_t word1, std::uint16_t word2,
                             std::uint16_t word3)
{
    bytes_.U8(kind).U8(value).U16(word1).U16(word2).U16(word3);
    return *this;
}

FpfFixture& FpfFixture::Words(std::uint16_t word0, std::uint16_t word1, std::uint16_t word2,
                              std::uint16_t word3)
{
    bytes_.U16(word0).U16(word1).U16(word2).U16(word3);
    return *this;
}

FpfFixture& FpfFixture::Characters(const std::string& text)
{
    bytes_.Text(text, 8);
    return *this;
}

FpfFixture& FpfFixture::Layer(const std::string& name, std::uint8_t pen, std::uint8_t lineType)
{
    // The name takes the six bytes that hold three words in other records, so the record is still
    // 8 bytes long.
    bytes_.U8(7).U8(1).Text(name, 6);
    return Item(4, pen, 0, 0, 0).Item(13, lineType, 100, 0, 0);
}

std::vector<std::uint8_t> FpfFixture::Ended() const
{
    // Works on a copy, so the fixture can take more records afterwards.
    FixtureBytes ended = bytes_;
    ended.U8(255).U8(0).U16(0).U16(0).U16(0);
    while (ended.Bytes().size() % 512 != 0)
        ended.U8(0);
    return ended.Bytes();
}

namespace {

std::uint16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

double DoubleAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // The lowest byte comes first in the file, so the loop starts at byte 7 and shifts its way
    // down to byte 0.
    std::uint64_t bits = 0;
    for (std::size_t i = 8; i-- > 0;)
        bits = (bits << 8) | bytes[at + i];
    return std::bit_cast<double>(bits);
}

// The characters of a span of bytes up to its first zero.
std::string CharactersAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width)
{
    std::string text;
    for (std::size_t i = at; i < at + width && bytes[i] != 0; ++i)
        text.push_back(static_cast<char>(bytes[i]));
    return text;
}

}  // namespace

FpfContents ReadFpf(const std::vector<std::uint8_t>& bytes)
{
    FpfContents contents;
    if (bytes.size() < 32 || WordAt(bytes, 0) != 0 || WordAt(bytes, 2) != 0 || WordAt(bytes, 4) != 65535 ||
        WordAt(bytes, 6) != 65535 || DoubleAt(bytes, 24) != 1.0)
        return contents;
    contents.sheetWidth = DoubleAt(bytes, 8);
    contents.sheetHeight = DoubleAt(bytes, 16);
    std::size_t at = 32;
    while (at + 8 <= bytes.size()) {
        FpfItem item;
        item.kind = bytes[at];
        item.value = bytes[at + 1];
        for (std::size_t w = 0; w < 3; ++w)
            item.words[w] = WordAt(bytes, at + 2 + 2 * w);
        std::size_t records = 1;
        switch (item.kind) {
        case 1:
        case 2:
        case 4:
        case 13: break;
        case 7:
            item.text = CharactersAt(bytes, at + 2, 6);
            // The bytes are a name, so the words already read from them are cleared to match an
            // item built from the name alone.
            std::fill(std::begin(item.words), std::end(item.words), 0);
            break;
        case 3: {
            // Characters fill whole records: 10 of them need (10 + 7) / 8 = 2 more, so the item
            // spans 24 bytes.
            records += (std::size_t{item.value} + 7) / 8;
            if (at + 8 * records > bytes.size())
                return contents;
            const auto text = bytes.begin() + static_cast<std::ptrdiff_t>(at + 8);
            item.text = std::string(text, text + item.value);
            break;
        }
        case 5:
            records = 2;
            if (at + 16 > bytes.size())
                return contents;
            item.text = CharactersAt(bytes, at + 8, 8);
            break;
        case 9:
            records = 2;
            if (at + 16 > bytes.size())
                return contents;
            for (std::size_t w = 0; w < 4; ++w)
                item.more.push_back(WordAt(bytes, at + 8 + 2 * w));
            break;
        case 255:
            // A length that is no multiple of 512, or anything but zeros after the end record's
            // kind, leaves ended false.
            contents.ended =
                bytes.size() % 512 == 0 && std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                                       bytes.end(), [](std::uint8_t b) { return b == 0; });
            return contents;
        default: return contents;
        }
        contents.items.push_back(item);
        at += 8 * records;
    }
    return contents;
}

}  // namespace qm::test
