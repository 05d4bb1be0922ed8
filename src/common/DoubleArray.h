#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm {

class Archive;

// The growable array of doubles used for coordinate lists, extents, profiles and tables.
//
// Growth: the array keeps an allocation of at least its size. Growing within the allocation only
// zeroes the new elements; growing beyond it reallocates to the old allocation plus the grow-by
// step, or to exactly the new size when that is not more. The grow-by step of a new array is 0, so
// every growth reallocates exactly: callers that add many elements set a step or the size first.
//
// Index checks: every index is checked. Reading an element outside 0..size-1 gives 0, writing one
// is ignored, and ElementAt / operator[] out of range hand out a scratch value that is not part of
// the array. In a debug build each of these also stops at an assertion, since it is a fault in the
// caller. Negative sizes, counts and positions are refused (the call returns false and changes
// nothing).
//
// Stored form: a 16-bit unsigned count, then that many 8-byte doubles, little-endian.
class CDoubleArray {
public:
    // Passed as the grow-by step of SetSize: keep the current step.
    static constexpr std::int32_t kKeepGrowBy = -1;
    // The most elements the stored form can hold.
    static constexpr std::int32_t kMaxStoredCount = 65535;

    CDoubleArray() = default;
    CDoubleArray(const CDoubleArray&) = default;
    CDoubleArray& operator=(const CDoubleArray&) = default;
    // A moved-from array is empty.
    CDoubleArray(CDoubleArray&& other) noexcept;
    CDoubleArray& operator=(CDoubleArray&& other) noexcept;
    ~CDoubleArray() = default;

    std::int32_t GetSize() const { return size_; }
    std::int32_t GetUpperBound() const { return size_ - 1; }
    // The number of elements the array has room for without reallocating.
    std::int32_t GetAllocatedSize() const { return static_cast<std::int32_t>(block_.size()); }
    std::int32_t GetGrowBy() const { return growBy_; }

    // Sets the size; new elements are 0. A grow-by other than kKeepGrowBy becomes the step.
    // Size 0 frees the elements. Refuses a negative size or a grow-by below kKeepGrowBy.
    bool SetSize(std::int32_t newSize, std::int32_t growBy = kKeepGrowBy);
    // Frees the elements.
    void RemoveAll();
    // Reallocates to exactly the size (frees the elements when the size is 0).
    void FreeExtra();

    double GetAt(std::int32_t index) const;
    void SetAt(std::int32_t index, double value);
    double& ElementAt(std::int32_t index);
    double& operator[](std::int32_t index) { return ElementAt(index); }
    double operator[](std::int32_t index) const { return GetAt(index); }
    // The elements in order.
    std::span<const double> Values() const { return {block_.data(), static_cast<std::size_t>(size_)}; }

    // Writes element index, first growing the array to index + 1 when it is not that large.
    bool SetAtGrow(std::int32_t index, double value);
    // Appends a value; returns its index, or -1 when the array cannot grow any further.
    std::int32_t Add(double value);
    // Inserts count copies of value at index, moving the elements from index up. An index at or
    // beyond the size grows the array to index + count (zeros between) and writes there. A count
    // of 0 changes nothing.
    bool InsertAt(std::int32_t index, double value, std::int32_t count = 1);
    // Inserts all elements of another array (which may be this one) at index, in order.
    bool InsertArrayAt(std::int32_t index, const CDoubleArray& other);
    // Removes count elements from index, moving later ones down; the allocation stays.
    // Refuses a range that does not lie within the array.
    bool RemoveAt(std::int32_t index, std::int32_t count = 1);

    // Stores or loads the array in its stored form. Storing more than kMaxStoredCount elements
    // fails the archive with a message naming the size and the limit, and writes nothing. Loading
    // a count whose doubles are not all there fails the archive and leaves the array empty.
    // Returns false when the archive has failed.
    bool Serialize(Archive& ar);

private:
    bool IsIndex(std::int32_t index) const;
    // Reallocates to the given allocation, keeping the elements below the size.
    void Reallocate(std::int32_t allocation);

    std::vector<double> block_;  // the allocation; elements at and beyond size_ are unused
    std::int32_t size_ = 0;
    std::int32_t growBy_ = 0;
    double scratch_ = 0.0;  // handed out by ElementAt for an index outside the array
};

}  // namespace qm
