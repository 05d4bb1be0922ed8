/*
 * Pins down a growable array of doubles: its size, its allocation, how it handles bad arguments,
 * and its stored byte form. Size and allocation are checked apart, because shrinking or removing
 * leaves memory in place until FreeExtra or RemoveAll gives it back. Operations that can refuse
 * return false and leave the array as it was, except loading, which empties the array when it
 * fails. The helpers build arrays with Add and read them back as vectors.
 */
#include "common/DoubleArray.h"

#include "platform/Archive.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

std::vector<double> Values(const CDoubleArray& array)
{
    return {array.Values().begin(), array.Values().end()};
}

CDoubleArray Filled(std::initializer_list<double> values)
{
    CDoubleArray array;
    for (const double value : values)
        array.Add(value);
    return array;
}

// Takes a non-const array because the same Serialize also loads, with the archive deciding the
// direction.
std::vector<std::uint8_t> Stored(CDoubleArray& array)
{
    Archive ar = Archive::ForStoring();
    EXPECT_TRUE(array.Serialize(ar));
    return ar.Bytes();
}

TEST(CDoubleArray, IsEmptyWithAGrowByStepOfZeroWhenMade)
{
    const CDoubleArray array;
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetUpperBound(), -1);
    EXPECT_EQ(array.GetAllocatedSize(), 0);
    EXPECT_EQ(array.GetGrowBy(), 0);
}

// With a step of 0 there is never spare room, so each Add here allocates again.
TEST(CDoubleArray, AddReallocatesToExactlyTheSizeWithStepZero)
{
    CDoubleArray array;
    EXPECT_EQ(array.Add(4.5), 0);
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array.GetAllocatedSize(), 1);
    EXPECT_EQ(array.Add(-1.25), 1);
    EXPECT_EQ(array.GetAllocatedSize(), 2);
    EXPECT_EQ(array.Add(8.0), 2);
    EXPECT_EQ(array.GetAllocatedSize(), 3);
    EXPECT_EQ(Values(array), (std::vector<double>{4.5, -1.25, 8.0}));
    EXPECT_EQ(array.GetUpperBound(), 2);
}

TEST(CDoubleArray, GrowsByItsStepOnceItHasElements)
{
    CDoubleArray array;
    // Size 0 sets the step without adding elements. The allocations then go 1, 1 + 4 = 5 and 5 + 4
    // = 9.
    ASSERT_TRUE(array.SetSize(0, 4));
    array.Add(1.0);
    EXPECT_EQ(array.GetAllocatedSize(), 1) << "the first allocation is exactly the size";
    array.Add(2.0);
    EXPECT_EQ(array.GetAllocatedSize(), 5);
    for (int i = 0; i < 3; ++i)
        array.Add(3.0 + i);
    EXPECT_EQ(array.GetAllocatedSize(), 5);
    array.Add(6.0);
    EXPECT_EQ(array.GetAllocatedSize(), 9);
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2, 3, 4, 5, 6}));

    // One step from 9 gives 13, which is less than 20, so the allocation goes straight to 20.
    ASSERT_TRUE(array.SetSize(20));
    EXPECT_EQ(array.GetAllocatedSize(), 20) << "a step too small for the new size gives exactly the size";
    EXPECT_EQ(array.GetGrowBy(), 4) << "grow-by -1 keeps the step";
}

TEST(CDoubleArray, SetSizeZeroesNewElementsAndKeepsTheAllocationWhenShrinking)
{
    CDoubleArray array = Filled({1, 2, 3});
    ASSERT_TRUE(array.SetSize(5));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2, 3, 0, 0}));
    ASSERT_TRUE(array.SetSize(2));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2}));
    EXPECT_EQ(array.GetAllocatedSize(), 5);
    // Growing back within the allocation must clear the slots again, or the old 3 would reappear
    // at index 2.
    ASSERT_TRUE(array.SetSize(4));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2, 0, 0}))
        << "old values above the size come back as zeros";
    EXPECT_EQ(array.GetAllocatedSize(), 5);
}

TEST(CDoubleArray, RefusesNegativeSizesAndSteps)
{
    CDoubleArray array = Filled({1, 2});
    ASSERT_TRUE(array.SetSize(2, 3));
    EXPECT_FALSE(array.SetSize(-1));
    // The refusal covers both arguments: neither the valid size 4 nor the step -2 takes effect,
    // and the step stays 3.
    EXPECT_FALSE(array.SetSize(4, -2));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2}));
    EXPECT_EQ(array.GetGrowBy(), 3);
    EXPECT_FALSE(array.SetAtGrow(-1, 5.0));
    EXPECT_FALSE(array.InsertAt(-1, 5.0));
    EXPECT_FALSE(array.InsertAt(0, 5.0, -1));
    EXPECT_FALSE(array.InsertArrayAt(-1, Filled({7})));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2}));
}

TEST(CDoubleArray, RemoveAllAndFreeExtraRelease)
{
    CDoubleArray array = Filled({1, 2, 3});
    array.SetSize(1);
    array.FreeExtra();
    EXPECT_EQ(array.GetAllocatedSize(), 1);
    EXPECT_EQ(Values(array), (std::vector<double>{1}));

    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetAllocatedSize(), 0);

    CDoubleArray emptied = Filled({1, 2});
    // Removing every element still keeps room for two; FreeExtra then releases all of it.
    emptied.RemoveAt(0, 2);
    EXPECT_EQ(emptied.GetAllocatedSize(), 2);
    emptied.FreeExtra();
    EXPECT_EQ(emptied.GetAllocatedSize(), 0);
}

TEST(CDoubleArray, ReadsAndWritesElementsInRange)
{
    CDoubleArray array = Filled({1, 2, 3});
    array.SetAt(0, 10.0);
    array.ElementAt(1) += 5.0;
    array[2] = -3.0;
    const CDoubleArray& view = array;
    EXPECT_EQ(view[1], 7.0);
    EXPECT_EQ(view.GetAt(2), -3.0);
    EXPECT_EQ(Values(array), (std::vector<double>{10, 7, -3}));
}

// EXPECT_DEBUG_DEATH expects the process to die in a debug build, in a child process, so this
// array stays untouched. With NDEBUG the statement simply runs, and then the inner checks count:
// reads out of range give 0 and writes are dropped.
TEST(CDoubleArrayDeathTest, AccessOutOfRangeStopsInDebugAndNeverTouchesMemory)
{
    CDoubleArray array = Filled({1, 2});
    EXPECT_DEBUG_DEATH(EXPECT_EQ(array.GetAt(2), 0.0), "index out of range");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(array.GetAt(-1), 0.0), "index out of range");
    EXPECT_DEBUG_DEATH(array.SetAt(2, 5.0), "index out of range");
    EXPECT_DEBUG_DEATH(array.ElementAt(-1) = 5.0, "index out of range");
    EXPECT_DEBUG_DEATH(array[7] = 5.0, "index out of range");
    // In a release build this runs after the stray writes of 5.0, so it shows that they do not
    // linger in whatever ElementAt hands out for a bad index.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(array.ElementAt(9), 0.0) << "a write out of range must not be read back",
                       "index out of range");
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2}));
}

TEST(CDoubleArray, SetAtGrowFillsTheGapWithZeros)
{
    CDoubleArray array = Filled({1});
    // Index 3 in an array of size 1 grows it to 4, with zeros at 1 and 2. An index inside the
    // array just overwrites.
    ASSERT_TRUE(array.SetAtGrow(3, 4.0));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 0, 0, 4}));
    ASSERT_TRUE(array.SetAtGrow(1, 2.0));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 2, 0, 4}));
}

TEST(CDoubleArray, InsertAtPlacesCopiesAndMovesTheRestUp)
{
    struct Case {
        std::vector<double> start;
        std::int32_t index;
        double value;
        std::int32_t count;
        std::vector<double> expected;
    };
    // An index beyond the end first fills the gap with zeros: inserting at 5 in {1, 2} gives zeros
    // at 2 to 4. A count of 0 changes nothing, even beyond the end, so no gap is filled then.
    const Case cases[] = {
        {{1, 2, 3}, 1, 7.5, 2, {1, 7.5, 7.5, 2, 3}},
        {{1, 2}, 5, 9, 1, {1, 2, 0, 0, 0, 9}},
        {{1, 2}, 0, -4, 1, {-4, 1, 2}},
        {{1, 2}, 2, 6, 3, {1, 2, 6, 6, 6}},
        {{}, 0, 5, 2, {5, 5}},
        {{1, 2}, 1, 8, 0, {1, 2}},
        {{1, 2}, 4, 8, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        CDoubleArray array;
        for (const double value : c.start)
            array.Add(value);
        EXPECT_TRUE(array.InsertAt(c.index, c.value, c.count));
        EXPECT_EQ(Values(array), c.expected)
            << "InsertAt(" << c.index << ", " << c.value << ", " << c.count << ")";
    }
}

TEST(CDoubleArray, InsertArrayAtInsertsInOrderIncludingItself)
{
    CDoubleArray array = Filled({1, 2, 3});
    ASSERT_TRUE(array.InsertArrayAt(1, Filled({8, 9})));
    EXPECT_EQ(Values(array), (std::vector<double>{1, 8, 9, 2, 3}));

    ASSERT_TRUE(array.InsertArrayAt(2, CDoubleArray{}));
    EXPECT_EQ(array.GetSize(), 5);

    CDoubleArray twice = Filled({1, 2});
    // The source is also the target, so its values have to be those from before the tail moves up:
    // 1, then the copy 1 2, then the old 2.
    ASSERT_TRUE(twice.InsertArrayAt(1, twice));
    EXPECT_EQ(Values(twice), (std::vector<double>{1, 1, 2, 2}));

    CDoubleArray beyond = Filled({1});
    ASSERT_TRUE(beyond.InsertArrayAt(3, Filled({5, 6})));
    EXPECT_EQ(Values(beyond), (std::vector<double>{1, 0, 0, 5, 6}));
}

TEST(CDoubleArray, RemoveAtMovesLaterElementsDownAndRefusesRangesOutside)
{
    CDoubleArray array = Filled({1, 2, 3});
    ASSERT_TRUE(array.RemoveAt(0, 2));
    EXPECT_EQ(Values(array), (std::vector<double>{3}));
    EXPECT_EQ(array.GetAllocatedSize(), 3);

    CDoubleArray middle = Filled({1, 2, 3, 4});
    ASSERT_TRUE(middle.RemoveAt(1));
    EXPECT_EQ(Values(middle), (std::vector<double>{1, 3, 4}));
    // The range 1 to 3 would end past the last index, 2. It is refused as a whole instead of being
    // cut down to the elements that exist.
    EXPECT_FALSE(middle.RemoveAt(1, 3));
    EXPECT_FALSE(middle.RemoveAt(3));
    EXPECT_FALSE(middle.RemoveAt(-1));
    EXPECT_FALSE(middle.RemoveAt(0, -1));
    EXPECT_EQ(Values(middle), (std::vector<double>{1, 3, 4}));
}

TEST(CDoubleArray, CopiesAreIndependentAndAMovedFromArrayIsEmpty)
{
    CDoubleArray original = Filled({1, 2});
    CDoubleArray copy = original;
    copy.SetAt(0, 9.0);
    EXPECT_EQ(Values(original), (std::vector<double>{1, 2}));
    EXPECT_EQ(copy.GetAllocatedSize(), 2);

    CDoubleArray moved = std::move(original);
    EXPECT_EQ(Values(moved), (std::vector<double>{1, 2}));
    // The standard library usually promises just a valid state after a move. Here the source must
    // be empty with no allocation, and usable again, so the next Add returns index 0.
    EXPECT_EQ(original.GetSize(), 0);
    EXPECT_EQ(original.GetAllocatedSize(), 0);
    EXPECT_EQ(original.Add(3.0), 0);

    copy = std::move(moved);
    EXPECT_EQ(Values(copy), (std::vector<double>{1, 2}));
    EXPECT_EQ(moved.GetSize(), 0);
}

// Stored form: a 16-bit count, then the doubles, all little-endian.
const std::vector<std::uint8_t> kTwoValues = {
    0x02, 0x00,                                      // count 2
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,  // -2.5
};

TEST(CDoubleArrayStoredForm, MatchesTheFixturesByteForByte)
{
    CDoubleArray empty;
    EXPECT_EQ(Stored(empty), (std::vector<std::uint8_t>{0x00, 0x00}));

    CDoubleArray two = Filled({1.0, -2.5});
    EXPECT_EQ(Stored(two), kTwoValues);
}

TEST(CDoubleArrayStoredForm, LoadsTheFixture)
{
    Archive ar = Archive::ForLoading(kTwoValues);
    // Starts with three other values to show that loading replaces the contents, including the
    // allocation, and does not append.
    CDoubleArray array = Filled({7, 7, 7});
    ASSERT_TRUE(array.Serialize(ar));
    EXPECT_EQ(Values(array), (std::vector<double>{1.0, -2.5}));
    EXPECT_EQ(array.GetAllocatedSize(), 2);
    EXPECT_EQ(ar.Remaining(), 0u);
}

TEST(CDoubleArrayStoredForm, SurvivesAWriteReadRoundTrip)
{
    // Values that a detour through text or float could lose: a negative zero, a very large number
    // and the smallest subnormal.
    CDoubleArray array = Filled({0.1, -0.0, 1e300, 4.9e-324, -123456.789});
    const std::vector<std::uint8_t> bytes = Stored(array);
    ASSERT_EQ(bytes.size(), 2u + 5u * 8u);

    Archive ar = Archive::ForLoading(bytes);
    CDoubleArray loaded;
    ASSERT_TRUE(loaded.Serialize(ar));
    EXPECT_EQ(Values(loaded), Values(array));
    // -0.0 equals 0.0 in the comparison above, so the sign has to be checked separately.
    EXPECT_TRUE(std::signbit(loaded.GetAt(1)));
    EXPECT_EQ(Stored(loaded), bytes);
}

TEST(CDoubleArrayStoredForm, TruncatedInputFailsAndLeavesTheArrayEmpty)
{
    // Cut off before the count, inside it, one byte before the end, and after the first whole
    // value. In the last case one double can be read, yet the array must still end up empty and
    // not partly filled.
    const std::vector<std::vector<std::uint8_t>> truncated = {
        {},
        {0x02},
        {kTwoValues.begin(), kTwoValues.end() - 1},
        {kTwoValues.begin(), kTwoValues.begin() + 10},
    };
    for (const auto& bytes : truncated) {
        Archive ar = Archive::ForLoading(bytes);
        CDoubleArray array = Filled({5, 6});
        EXPECT_FALSE(array.Serialize(ar)) << bytes.size() << " bytes";
        EXPECT_TRUE(ar.Failed());
        EXPECT_EQ(array.GetSize(), 0);
        EXPECT_EQ(array.GetAllocatedSize(), 0);
    }
}

TEST(CDoubleArrayStoredForm, StoresTheLargestCountAndRefusesOneMore)
{
    CDoubleArray largest;
    ASSERT_TRUE(largest.SetSize(CDoubleArray::kMaxStoredCount));
    largest.SetAt(CDoubleArray::kMaxStoredCount - 1, 2.0);
    const std::vector<std::uint8_t> bytes = Stored(largest);
    // The count field has 16 bits, so 65535 is the most it can state: 2 + 65535 * 8 = 524282
    // bytes.
    ASSERT_EQ(bytes.size(), 2u + 65535u * 8u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    // In little-endian order the last byte is the top byte of the final 2.0, which is 0x40.
    EXPECT_EQ(bytes.back(), 0x40);

    Archive back = Archive::ForLoading(bytes);
    CDoubleArray loaded;
    ASSERT_TRUE(loaded.Serialize(back));
    EXPECT_EQ(loaded.GetSize(), 65535);
    EXPECT_EQ(loaded.GetAt(65534), 2.0);

    CDoubleArray tooLarge;
    // 65536 would wrap to 0 in 16 bits and load back as an empty array, so storing fails before
    // any byte is written. The reason names both the size and the limit.
    ASSERT_TRUE(tooLarge.SetSize(65536));
    Archive ar = Archive::ForStoring();
    EXPECT_FALSE(tooLarge.Serialize(ar));
    EXPECT_TRUE(ar.Failed());
    EXPECT_TRUE(ar.Bytes().empty()) << "no wrapped count may be written";
    EXPECT_NE(ar.FailureReason().find("65536"), std::string::npos) << ar.FailureReason();
    EXPECT_NE(ar.FailureReason().find("65535"), std::string::npos) << ar.FailureReason();
}

}  // namespace
}  // namespace qm
