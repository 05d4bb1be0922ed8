/*
 * Implements a growable array of doubles over a vector whose length is the allocation, while size_
 * tells how much of it is in use. SetAtGrow, Add and the two inserts all grow through SetSize and
 * only then write into the block, because growing may replace it. Shrinking to a size above 0
 * moves no memory, so slots past size_ may keep old values until SetSize zeroes them for reuse.
 * Loading empties the array first and resizes it once the archive is known to hold enough bytes.
 */
#include "common/DoubleArray.h"

#include "common/NumberText.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace qm {

namespace {

constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

}  // namespace

// Block and size are reset together: a size left behind without its block would let IsIndex accept
// indexes that have no storage.
CDoubleArray::CDoubleArray(CDoubleArray&& other) noexcept
    : block_(std::exchange(other.block_, {})), size_(std::exchange(other.size_, 0)), growBy_(other.growBy_)
{
}

CDoubleArray& CDoubleArray::operator=(CDoubleArray&& other) noexcept
{
    if (this != &other) {
        block_ = std::exchange(other.block_, {});
        size_ = std::exchange(other.size_, 0);
        growBy_ = other.growBy_;
    }
    return *this;
}

bool CDoubleArray::IsIndex(std::int32_t index) const
{
    return index >= 0 && index < size_;
}

void CDoubleArray::Reallocate(std::int32_t allocation)
{
    std::vector<double> block(static_cast<std::size_t>(allocation), 0.0);
    // The rest of the new block stays 0, which SetSize relies on for the elements it adds.
    std::copy_n(block_.begin(), std::min(size_, allocation), block.begin());
    block_ = std::move(block);
}

bool CDoubleArray::SetSize(std::int32_t newSize, std::int32_t growBy)
{
    if (newSize < 0 || growBy < kKeepGrowBy)
        return false;
    if (growBy != kKeepGrowBy)
        growBy_ = growBy;

    if (newSize == 0) {
        block_ = {};
    } else if (block_.empty()) {
        block_.assign(static_cast<std::size_t>(newSize), 0.0);
    } else if (newSize <= GetAllocatedSize()) {
        if (newSize > size_)
            std::fill(block_.begin() + size_, block_.begin() + newSize, 0.0);
    } else {
        // With an allocation of 10 and a step of 5, size 11 allocates 15 and size 40 allocates 40.
        // The sum is formed in 64 bits so that it cannot overflow before the cap.
        const std::int64_t stepped =
            std::min<std::int64_t>(std::int64_t{GetAllocatedSize()} + growBy_, kMaxSize);
        Reallocate(static_cast<std::int32_t>(std::max<std::int64_t>(stepped, newSize)));
    }
    // Set last, because Reallocate copies size_ elements and must still see the old size.
    size_ = newSize;
    return true;
}

void CDoubleArray::RemoveAll()
{
    SetSize(0);
}

void CDoubleArray::FreeExtra()
{
    if (size_ != GetAllocatedSize())
        Reallocate(size_);
}

double CDoubleArray::GetAt(std::int32_t index) const
{
    assert(IsIndex(index) && "CDoubleArray index out of range");
    return IsIndex(index) ? block_[static_cast<std::size_t>(index)] : 0.0;
}

void CDoubleArray::SetAt(std::int32_t index, double value)
{
    assert(IsIndex(index) && "CDoubleArray index out of range");
    if (IsIndex(index))
        block_[static_cast<std::size_t>(index)] = value;
}

double& CDoubleArray::ElementAt(std::int32_t index)
{
    assert(IsIndex(index) && "CDoubleArray index out of range");
    if (IsIndex(index))
        return block_[static_cast<std::size_t>(index)];
    // Cleared on each call, so a value written through an earlier out-of-range reference is not
    // read back.
    scratch_ = 0.0;
    return scratch_;
}

bool CDoubleArray::SetAtGrow(std::int32_t index, double value)
{
    // The largest index is refused because index + 1 would overflow.
    if (index < 0 || index == kMaxSize)
        return false;
    if (index >= size_)
        SetSize(index + 1);
    block_[static_cast<std::size_t>(index)] = value;
    return true;
}

std::int32_t CDoubleArray::Add(double value)
{
    const std::int32_t index = size_;
    return SetAtGrow(index, value) ? index : -1;
}

bool CDoubleArray::InsertAt(std::int32_t index, double value, std::int32_t count)
{
    // The larger of index and size_ covers both cases: an insert inside the array ends at size_ +
    // count, one beyond it at index + count.
    if (index < 0 || count < 0 || std::int64_t{std::max(index, size_)} + count > kMaxSize)
        return false;
    if (count == 0)
        return true;
    if (index < size_) {
        const std::int32_t oldSize = size_;
        SetSize(size_ + count);
        // With 5 elements, index 2 and count 1, elements 2 to 4 move to 3 to 5. The ranges can
        // overlap, so the last element moves first.
        std::move_backward(block_.begin() + index, block_.begin() + oldSize,
                           block_.begin() + oldSize + count);
    } else {
        SetSize(index + count);
    }
    std::fill_n(block_.begin() + index, count, value);
    return true;
}

bool CDoubleArray::InsertArrayAt(std::int32_t index, const CDoubleArray& other)
{
    if (index < 0)
        return false;
    if (other.size_ == 0)
        return true;
    // Copied first, since other may be this array, whose block InsertAt shifts or replaces.
    const std::vector<double> values(other.block_.begin(), other.block_.begin() + other.size_);
    // The first value only fills the gap; the copy below overwrites it.
    if (!InsertAt(index, values.front(), other.size_))
        return false;
    std::copy(values.begin(), values.end(), block_.begin() + index);
    return true;
}

bool CDoubleArray::RemoveAt(std::int32_t index, std::int32_t count)
{
    if (index < 0 || count < 0 || std::int64_t{index} + count > size_)
        return false;
    std::move(block_.begin() + index + count, block_.begin() + size_, block_.begin() + index);
    size_ -= count;
    return true;
}

bool CDoubleArray::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        if (size_ > kMaxStoredCount) {
            ar.Fail(
                FormatC("An array of %d values cannot be stored: the stored count holds at most %d values.",
                        size_, kMaxStoredCount));
            return false;
        }
        ar << static_cast<std::uint16_t>(size_);
        for (const double value : Values())
            ar << value;
        return !ar.Failed();
    }

    RemoveAll();
    std::uint16_t count = 0;
    ar >> count;
    if (ar.Failed())
        return false;
    // Checked before SetSize, so a count without its data allocates nothing.
    if (!ar.CanRead(count, sizeof(double))) {
        ar.Fail(FormatC("The stored array of %u values is cut short: only %zu bytes follow its count.",
                        static_cast<unsigned>(count), ar.Remaining()));
        return false;
    }
    SetSize(count);
    for (std::int32_t i = 0; i < size_; ++i)
        ar >> block_[static_cast<std::size_t>(i)];
    if (ar.Failed()) {
        RemoveAll();
        return false;
    }
    return true;
}

}  // namespace qm
