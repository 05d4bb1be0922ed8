/*
 * Builds test fixtures as byte vectors, and reads and writes them as files. The integer and
 * floating-point writers end in Raw, which appends low byte first whatever the host's byte order,
 * while the text and block writers append to the same vector directly. Writers return the object,
 * so the order of a chain of calls is the layout of the file.
 */
#include "testing/FixtureBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace qm::test {

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ASSERT_TRUE needs a void function and returns from this one only, so the caller runs on after a
// failure.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

// The four bytes must already exist, as nothing checks the range: 0x01020304 at 8 puts 04 in byte
// 8 and 01 in byte 11.
void SetU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

FixtureBytes& FixtureBytes::Raw(std::uint64_t value, int size)
{
    for (int byte = 0; byte < size; ++byte)
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    return *this;
}

FixtureBytes& FixtureBytes::U8(std::uint8_t value)
{
    return Raw(value, 1);
}

FixtureBytes& FixtureBytes::U16(std::uint16_t value)
{
    return Raw(value, 2);
}

FixtureBytes& FixtureBytes::U32(std::uint32_t value)
{
    return Raw(value, 4);
}

FixtureBytes& FixtureBytes::I32(std::int32_t value)
{
    return Raw(static_cast<std::uint32_t>(value), 4);
}

FixtureBytes& FixtureBytes::F32(float value)
{
    // The bit pattern is copied, not the value converted: 1.0f is 0x3F800000 and gives 00 00 80
    // 3F.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Raw(bits, 4);
}

FixtureBytes& FixtureBytes::F64(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Raw(bits, 8);
}

FixtureBytes& FixtureBytes::Text(const std::string& text, std::size_t width)
{
    // A text of width bytes or more is cut there and gets no NUL.
    for (std::size_t i = 0; i < width; ++i)
        bytes_.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    return *this;
}

FixtureBytes& FixtureBytes::Str(const std::string& text)
{
    // A length of 255 takes the long form because 0xFF is the marker: 254 gives FE, 255 gives FF
    // FF 00. The text must stay within 65535 bytes for its length to fit.
    if (text.size() < 255) {
        U8(static_cast<std::uint8_t>(text.size()));
    } else {
        U8(0xFF);
        U16(static_cast<std::uint16_t>(text.size()));
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

FixtureBytes& FixtureBytes::Utf16(std::u16string_view text)
{
    for (const char16_t unit : text)
        U16(unit);
    return *this;
}

FixtureBytes& FixtureBytes::Ascii(std::string_view text)
{
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

FixtureBytes& FixtureBytes::Zeros(std::size_t count)
{
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

FixtureBytes& FixtureBytes::Append(const std::vector<std::uint8_t>& more)
{
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
}

}  // namespace qm::test
