#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

// Little-endian values read at offsets of a span of bytes that are not trusted: a read that reaches
// beyond the end gives 0 (or an empty span) and marks the view bad, so that a reader checks once
// after a group of reads instead of before each one.
class BoundedBytes {
public:
    explicit BoundedBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    bool Bad() const { return bad_; }
    void MarkBad() const { bad_ = true; }

    // True when count elements of elementSize bytes from offset lie inside; never overflows.
    bool Has(std::size_t offset, std::uint64_t count, std::size_t elementSize = 1) const
    {
        if (offset > bytes_.size())
            return false;
        const std::uint64_t left = bytes_.size() - offset;
        return elementSize == 0 || count <= left / elementSize;
    }

    std::uint8_t U8(std::size_t at) const { return Has(at, 1) ? bytes_[at] : Fail(); }
    std::uint16_t U16(std::size_t at) const
    {
        return Has(at, 2) ? static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)) : Fail();
    }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const
    {
        if (!Has(at, 4))
            return Fail();
        return static_cast<std::uint32_t>(bytes_[at]) | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }

    // count elements of elementSize bytes from offset; empty (and bad) when they do not lie inside.
    std::span<const std::uint8_t> Sub(std::size_t offset, std::uint64_t count,
                                      std::size_t elementSize = 1) const
    {
        if (!Has(offset, count, elementSize)) {
            bad_ = true;
            return {};
        }
        return bytes_.subspan(offset, static_cast<std::size_t>(count) * elementSize);
    }

private:
    std::uint8_t Fail() const
    {
        bad_ = true;
        return 0;
    }

    std::span<const std::uint8_t> bytes_;
    mutable bool bad_ = false;
};

}  // namespace qm
