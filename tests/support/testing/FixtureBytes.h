#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

// Reads a whole file into bytes (empty when it does not exist).
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// Overwrites the little-endian 32-bit field at byte at.
void SetU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

// Little-endian bytes written field by field, for fixtures made by hand from a file layout.
class FixtureBytes {
public:
    FixtureBytes& U8(std::uint8_t value);
    FixtureBytes& U16(std::uint16_t value);
    FixtureBytes& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    FixtureBytes& U32(std::uint32_t value);
    FixtureBytes& I32(std::int32_t value);
    FixtureBytes& F32(float value);
    FixtureBytes& F64(double value);
    // The text, NUL-padded to width bytes.
    FixtureBytes& Text(const std::string& text, std::size_t width);
    // The text in the framework archive's string form: a one-byte length below 255, else 0xFF and a
    // 16-bit length, then the characters.
    FixtureBytes& Str(const std::string& text);
    // UTF-16 code units, two bytes each; characters as they are; count zeros; more bytes.
    FixtureBytes& Utf16(std::u16string_view text);
    FixtureBytes& Ascii(std::string_view text);
    FixtureBytes& Zeros(std::size_t count);
    FixtureBytes& Append(const std::vector<std::uint8_t>& more);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    FixtureBytes& Raw(std::uint64_t value, int size);
    std::vector<std::uint8_t> bytes_;
};

}  // namespace qm::test
