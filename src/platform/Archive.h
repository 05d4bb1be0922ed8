#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// A byte stream in the layout of the Windows application framework's archive, so stored job files
// and clipboard blocks keep their bytes: little-endian integers, IEEE floats and doubles, and
// length-prefixed strings without terminator.
//
// String form: a length below 255 is one byte; else the byte 0xFF and a 16-bit length when the
// length is below 0xFFFE; else 0xFF, the 16-bit value 0xFFFF and a 32-bit length. The characters
// follow. The framework's Unicode marker (0xFF, 0xFFFE) is never written and fails a load.
//
// Loading never trusts a count or a length beyond the bytes that remain: a read past the end or a
// malformed string length fails the archive, and a failed archive gives zeros and empty strings for
// every later read and stays failed.
class Archive {
public:
    // An archive that writes into its own byte buffer.
    static Archive ForStoring();
    // An archive that reads the given bytes from the start.
    static Archive ForLoading(std::vector<std::uint8_t> bytes);

    // Reads a whole file into a loading archive. When the file cannot be read, or is larger than
    // maxBytes (the largest its format can be, see ReadWholeFile), the archive returned is failed
    // with the reason, and *error (when given) receives the same text, naming the file.
    static Archive LoadFile(const std::string& path, std::size_t maxBytes, std::string* error);

    bool IsStoring() const;
    bool IsLoading() const;

    // Storing.
    Archive& operator<<(std::uint8_t value);
    Archive& operator<<(std::int8_t value);
    Archive& operator<<(std::uint16_t value);
    Archive& operator<<(std::int16_t value);
    Archive& operator<<(std::uint32_t value);
    Archive& operator<<(std::int32_t value);
    Archive& operator<<(std::uint64_t value);
    Archive& operator<<(std::int64_t value);
    Archive& operator<<(float value);
    Archive& operator<<(double value);
    // The framework's string form (above). A string too long for a 32-bit length fails the archive.
    Archive& operator<<(const std::string& value);
    Archive& operator<<(const char* value);
    void WriteBytes(const void* data, std::size_t size);
    // The bytes stored so far (for a loading archive: the bytes it reads).
    const std::vector<std::uint8_t>& Bytes() const;

    // Writes the stored bytes to a file, replacing it only after a complete, checked write (see
    // SafeFileWriter). A failed archive is not written. Returns false with *error (when given) set.
    bool StoreToFile(const std::string& path, std::string* error) const;

    // Loading.
    Archive& operator>>(std::uint8_t& value);
    Archive& operator>>(std::int8_t& value);
    Archive& operator>>(std::uint16_t& value);
    Archive& operator>>(std::int16_t& value);
    Archive& operator>>(std::uint32_t& value);
    Archive& operator>>(std::int32_t& value);
    Archive& operator>>(std::uint64_t& value);
    Archive& operator>>(std::int64_t& value);
    Archive& operator>>(float& value);
    Archive& operator>>(double& value);
    Archive& operator>>(std::string& value);
    // Reads size bytes; on failure fills data with zeros and returns false.
    bool ReadBytes(void* data, std::size_t size);
    // The bytes left to read (0 once failed).
    std::size_t Remaining() const;
    // True when count elements of elementSize bytes each can still be read; the product never
    // overflows (a count too large for the remaining bytes is simply false).
    bool CanRead(std::uint64_t count, std::size_t elementSize) const;

    bool Failed() const;
    // Marks the archive bad; the first reason is kept.
    void Fail(const std::string& reason);
    const std::string& FailureReason() const;

    // An argument of any other type (a char, a bool, a long long, a long double) would otherwise
    // convert silently to one of the types above; such calls do not compile. On Linux long and
    // size_t are std::int64_t and std::uint64_t and take 8 bytes, where a Windows long takes 4: a
    // field that is a long in the stored layout is written and read as std::int32_t.
    template <typename T>
    Archive& operator<<(T) = delete;
    template <typename T>
    Archive& operator>>(T&) = delete;

private:
    enum class Mode { Storing, Loading };
    Archive(Mode mode, std::vector<std::uint8_t> bytes);

    template <typename T>
    Archive& StoreLittleEndian(T value);
    template <typename T>
    Archive& LoadLittleEndian(T& value);

    Mode mode_;
    std::vector<std::uint8_t> bytes_;
    std::size_t readPosition_ = 0;
    bool failed_ = false;
    std::string failureReason_;
};

}  // namespace qm
