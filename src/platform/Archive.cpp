/*
 * Turns values into a byte buffer and back, in little-endian order on any host. An archive either
 * stores or loads for its whole life; the stream operators funnel into WriteBytes or ReadBytes,
 * which check the mode. The first failure sticks: later writes add nothing and later reads of
 * numbers give zero, so a caller can chain many operations and check Failed once at the end. Files
 * are read and written whole, outside the streaming.
 */
#include "platform/Archive.h"

#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace qm {

namespace {

// Length prefixes of the framework's string form.
constexpr std::uint8_t kWideLengthMarker = 0xFF;     // a 16-bit length follows
// Stands where a 16-bit length would, so lengths from 0xFFFE up cannot use that form.
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;     // the framework's wide-character string
constexpr std::uint16_t kLongLengthMarker = 0xFFFF;  // a 32-bit length follows

}  // namespace

Archive::Archive(Mode mode, std::vector<std::uint8_t> bytes) : mode_(mode), bytes_(std::move(bytes)) {}

Archive Archive::ForStoring()
{
    return Archive(Mode::Storing, {});
}

Archive Archive::ForLoading(std::vector<std::uint8_t> bytes)
{
    return Archive(Mode::Loading, std::move(bytes));
}

Archive Archive::LoadFile(const std::string& path, std::size_t maxBytes, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    std::string problem = ReadWholeFile(path, maxBytes, bytes);
    // After a read error the archive starts empty, so that no part of a half-read file can be
    // taken for data.
    Archive archive = ForLoading(problem.empty() ? std::move(bytes) : std::vector<std::uint8_t>{});
    if (!problem.empty()) {
        // The archive carries the error itself, so a caller that passes no error pointer still
        // finds it through Failed.
        archive.Fail(problem);
        if (error)
            *error = problem;
    }
    return archive;
}

bool Archive::IsStoring() const
{
    return mode_ == Mode::Storing;
}

bool Archive::IsLoading() const
{
    return mode_ == Mode::Loading;
}

template <typename T>
Archive& Archive::StoreLittleEndian(T value)
{
    // Copying the bytes with memcpy serves integers and floating-point values alike. The 16-bit
    // value 0x1234 is stored as 34 12.
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    WriteBytes(bytes, sizeof(T));
    return *this;
}

template <typename T>
Archive& Archive::LoadLittleEndian(T& value)
{
    std::uint8_t bytes[sizeof(T)];
    // The result need not be checked: on failure the buffer is filled with zeros, so value becomes
    // zero rather than staying undefined.
    ReadBytes(bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return *this;
}

Archive& Archive::operator<<(std::uint8_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(std::int8_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(std::uint16_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(std::int16_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(std::uint32_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(std::int32_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(std::uint64_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(std::int64_t value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(float value)
{
    return StoreLittleEndian(value);
}
Archive& Archive::operator<<(double value)
{
    return StoreLittleEndian(value);
}

Archive& Archive::operator<<(const std::string& value)
{
    const std::size_t length = value.size();
    // Checked before any prefix is written, so a refused text leaves no partial record in the
    // buffer.
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        Fail("A text is too long to be stored");
        return *this;
    }
    // Lengths 0 to 254 take one byte, 255 to 65533 three, and longer ones seven. Length 300 is
    // written as FF 2C 01, and 65534 as FF FF FF FE FF 00 00.
    if (length < kWideLengthMarker) {
        *this << static_cast<std::uint8_t>(length);
    } else if (length < kUnicodeMarker) {
        *this << kWideLengthMarker << static_cast<std::uint16_t>(length);
    } else {
        *this << kWideLengthMarker << kLongLengthMarker << static_cast<std::uint32_t>(length);
    }
    WriteBytes(value.data(), length);
    return *this;
}

Archive& Archive::operator<<(const char* value)
{
    // The pointer must not be null, and the text ends at its first zero byte, whereas the
    // std::string form keeps embedded zeros.
    return *this << std::string(value);
}

void Archive::WriteBytes(const void* data, std::size_t size)
{
    if (!IsStoring()) {
        Fail("Writing to an archive that is loading");
        return;
    }
    if (failed_ || size == 0)
        return;
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
}

const std::vector<std::uint8_t>& Archive::Bytes() const
{
    return bytes_;
}

bool Archive::StoreToFile(const std::string& path, std::string* error) const
{
    // A failed archive may lack part of its data, so the target file is not touched.
    if (failed_) {
        if (error)
            *error = "The file " + path + " was not written: " + failureReason_;
        return false;
    }
    return WriteFileReplacing(path, bytes_, error);
}

Archive& Archive::operator>>(std::uint8_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(std::int8_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(std::uint16_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(std::int16_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(std::uint32_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(std::int32_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(std::uint64_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(std::int64_t& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(float& value)
{
    return LoadLittleEndian(value);
}
Archive& Archive::operator>>(double& value)
{
    return LoadLittleEndian(value);
}

Archive& Archive::operator>>(std::string& value)
{
    // Cleared first, so a read that fails leaves an empty text.
    value.clear();
    std::uint8_t shortLength = 0;
    *this >> shortLength;
    // Widens step by step: FF in the first byte calls for a 16-bit length, and FFFF there for a
    // 32-bit one. FF 2C 01 gives 300.
    std::uint32_t length = shortLength;
    if (shortLength == kWideLengthMarker) {
        std::uint16_t wideLength = 0;
        *this >> wideLength;
        length = wideLength;
        if (wideLength == kUnicodeMarker) {
            Fail("A text is stored in the wide-character form, which this program does not read");
        } else if (wideLength == kLongLengthMarker) {
            *this >> length;
        }
    }
    // One check covers the prefix reads above and the refused wide-character form.
    if (failed_)
        return *this;
    // The length comes from the data, so it is held against what remains before any memory is set
    // aside for it.
    if (!CanRead(length, 1)) {
        Fail("A text is longer than the data that remain");
        return *this;
    }
    value.assign(reinterpret_cast<const char*>(bytes_.data() + readPosition_), length);
    // The text was copied straight from the buffer, not through ReadBytes, so the position is
    // moved here.
    readPosition_ += length;
    return *this;
}

// Reads all of size or nothing: on failure data is zeroed and the position stays where it was.
bool Archive::ReadBytes(void* data, std::size_t size)
{
    if (!IsLoading())
        Fail("Reading from an archive that is storing");
    // Skipped after a failure, when Remaining reports 0 and would make any read look like a short
    // one.
    if (!failed_ && size > Remaining())
        Fail("The data end before the record is complete");
    if (failed_) {
        if (size > 0)
            std::memset(data, 0, size);
        return false;
    }
    if (size > 0)
        std::memcpy(data, bytes_.data() + readPosition_, size);
    readPosition_ += size;
    return true;
}

std::size_t Archive::Remaining() const
{
    // Reporting 0 after a failure makes CanRead refuse any further elements.
    if (failed_ || !IsLoading())
        return 0;
    return bytes_.size() - readPosition_;
}

bool Archive::CanRead(std::uint64_t count, std::size_t elementSize) const
{
    // Also keeps a zero element size out of the division below.
    if (count == 0 || elementSize == 0)
        return !failed_;
    const std::uint64_t remaining = Remaining();
    // Dividing avoids the overflow that count * elementSize could run into. With 10 bytes left and
    // elements of 4, the quotient is 2, so a count of 3 is refused.
    return count <= remaining / elementSize;
}

bool Archive::Failed() const
{
    return failed_;
}

void Archive::Fail(const std::string& reason)
{
    // The first reason is kept, since later failures usually follow from it.
    if (failed_)
        return;
    failed_ = true;
    failureReason_ = reason;
}

const std::string& Archive::FailureReason() const
{
    return failureReason_;
}

}  // namespace qm
