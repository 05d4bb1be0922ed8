/*
 * Pins down how a list of selected point numbers is sorted, freed of repeats, intersected and
 * combined with a new find. The sorting tests put points with chosen chainages, offsets and roads
 * into the fixture's store, because SortPointSelection looks its keys up there by number. The
 * intersection and combination tests work on plain number lists and need no store.
 */
#include "document/PointSelection.h"

#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointSelectionTest : public PointStoreTest {
protected:
    // Adds one point whose easting and northing equal its number. The ASSERT ends this helper
    // only, so a test goes on after a failed add, though it is marked as failed.
    void AddRoadPoint(int number, double chainage, double offset, int road = 0)
    {
        PointValues values;
        values.easting = number;
        values.northing = number;
        values.chainage = chainage;
        values.offset = offset;
        values.road = road;
        ASSERT_NE(store_.addpoints(0, number, values, true), kNotFound);
    }

    // Takes the list by value because SortPointSelection works in place, so the caller gets a
    // sorted copy.
    std::vector<std::int32_t> Sorted(std::vector<std::int32_t> numbers, int mode, bool groupByRoad = false)
    {
        SortPointSelection(numbers, mode, groupByRoad, store_);
        return numbers;
    }
};

TEST_F(PointSelectionTest, ByNumberSortsSignedAndDropsRepeats)
{
    EXPECT_THAT(Sorted({7, 3, 7, 5}, kSortByNumber), ElementsAre(3, 5, 7));
    EXPECT_THAT(Sorted({4, -2, 9, -2, 0}, kSortByNumber), ElementsAre(-2, 0, 4, 9));
    EXPECT_THAT(Sorted({}, kSortByNumber), IsEmpty());
}

TEST_F(PointSelectionTest, OtherModesOnlyDropAdjacentRepeats)
{
    // Neither mode reorders the list, so 5 and 3 may come back later. No points are stored, and
    // none are needed here.
    EXPECT_THAT(Sorted({5, 5, 3, 5, 3, 3}, 2), ElementsAre(5, 3, 5, 3));
    EXPECT_THAT(Sorted({5, 5, 3}, -1), ElementsAre(5, 3));
}

TEST_F(PointSelectionTest, ChainageKeysInThousandthsThenOffsetThenNumber)
{
    // Both chainages truncate to 20000 thousandths, so the offset decides.
    AddRoadPoint(10, 20.0004, 3.0);
    AddRoadPoint(11, 20.0001, 1.0);
    EXPECT_THAT(Sorted({10, 11}, kSortByChainageOffset), ElementsAre(11, 10));

    // Equal chainage and offset keys: the number decides.
    AddRoadPoint(21, 5.0, 2.0);
    AddRoadPoint(20, 5.0, 2.0);
    // Points 20 and 21 tie on chainage 5 and offset 2, so 20 comes first. Both go before the pair
    // at 20000 thousandths.
    EXPECT_THAT(Sorted({21, 10, 20, 11}, kSortByChainageOffset), ElementsAre(20, 21, 11, 10));
}

TEST_F(PointSelectionTest, ChainageKeysTruncateTowardZero)
{
    // -0.0009 and 0.0009 both give the key 0 (flooring would put -1 first), so the offsets decide.
    AddRoadPoint(1, -0.0009, 5.0);
    AddRoadPoint(2, 0.0009, 1.0);
    // -1.1 thousandths truncate to -1, so point 3 leads despite its large offset. Flooring would
    // give the order 3, 1, 2 instead.
    AddRoadPoint(3, -0.0011, 9.0);
    EXPECT_THAT(Sorted({1, 2, 3}, kSortByChainageOffset), ElementsAre(3, 2, 1));
}

TEST_F(PointSelectionTest, LargeChainagesKeepTheirOrder)
{
    // Thousandths of these chainages are beyond 32 bits.
    AddRoadPoint(1, 4.0e9, 0.0);
    AddRoadPoint(2, 3.0e9, 0.0);
    AddRoadPoint(3, -3.0e9, 0.0);
    EXPECT_THAT(Sorted({1, 2, 3}, kSortByChainageOffset), ElementsAre(3, 2, 1));
}

TEST_F(PointSelectionTest, PointsWithoutChainageOrOffsetSortAfterTheOthers)
{
    AddRoadPoint(1, 1e15, 0.0);   // null chainage
    AddRoadPoint(2, 5e10, 0.0);   // reads as missing
    AddRoadPoint(3, 10.0, 1e15);  // chainage without an offset
    AddRoadPoint(4, 10.0, -2.0);
    AddRoadPoint(5, 90.0, 0.0);
    AddRoadPoint(6, -1e12, 0.0);  // reads as missing
    // 99 has no point at all: it goes last.
    EXPECT_THAT(Sorted({99, 1, 2, 3, 4, 5, 6}, kSortByChainageOffset), ElementsAre(4, 3, 5, 1, 2, 6, 99));
}

TEST_F(PointSelectionTest, RepeatsThatSortTogetherAreDropped)
{
    AddRoadPoint(1, 3.0, 0.0);
    AddRoadPoint(2, 1.0, 0.0);
    // The sort brings the repeats together as 2, 2, 1, 1, 1, and dropping neighbours then leaves
    // one of each.
    EXPECT_THAT(Sorted({1, 2, 1, 2, 1}, kSortByChainageOffset), ElementsAre(2, 1));
}

TEST_F(PointSelectionTest, GroupedByRoadListsTheLowestRoadFirst)
{
    AddRoadPoint(1, 10.0, 0.0, 2);
    AddRoadPoint(2, 50.0, 0.0, 1);
    AddRoadPoint(3, 5.0, 0.0, 2);
    AddRoadPoint(4, 20.0, 0.0, 1);
    AddRoadPoint(5, 1.0, 0.0, 7);
    // Road 1 gives 4 and 2 (chainages 20 and 50), road 2 gives 3 and 1 (5 and 10), then road 7
    // gives 5, although its chainage 1 is the lowest of them.
    EXPECT_THAT(Sorted({1, 2, 3, 4, 5}, kSortByChainageOffset, true), ElementsAre(4, 2, 3, 1, 5));
    EXPECT_THAT(Sorted({1, 2, 3, 4, 5}, kSortByChainageOffset, false), ElementsAre(5, 3, 1, 4, 2));
}

TEST_F(PointSelectionTest, GroupedByRoadOrdersRoadsFarApart)
{
    // Points without a chainage sort last within their road; numbers without a point after all.
    AddRoadPoint(1, 10.0, 0.0, 65000);
    AddRoadPoint(2, 20.0, 0.0, 20000);
    AddRoadPoint(3, 30.0, 0.0, 0);
    AddRoadPoint(4, 1e15, 0.0, 0);
    EXPECT_THAT(Sorted({99, 1, 2, 3, 4}, kSortByChainageOffset, true), ElementsAre(3, 4, 2, 1, 99));
}

// A list before and after IntersectPointSelection, which works in place.
struct IntersectCase {
    std::vector<std::int32_t> numbers;
    std::vector<std::int32_t> expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the input list as the parameter,
// instead of the bytes of the struct.
void PrintTo(const IntersectCase& intersect, std::ostream* out)
{
    *out << ::testing::PrintToString(intersect.numbers);
}

class IntersectPointSelectionTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectPointSelectionTest, KeepsNumbersOccurringTwiceOnceAscending)
{
    std::vector<std::int32_t> numbers = GetParam().numbers;
    IntersectPointSelection(numbers);
    EXPECT_EQ(numbers, GetParam().expected);
}

// A number counts as shared once it occurs at least twice, wherever the two stand. Three 4s still
// give a single 4, and a number that occurs once is dropped.
INSTANTIATE_TEST_SUITE_P(PointSelection, IntersectPointSelectionTest,
                         ::testing::Values(IntersectCase{{1, 2, 3, 2, 3, 4}, {2, 3}},
                                           IntersectCase{{1, 1, 2}, {1}}, IntersectCase{{}, {}},
                                           IntersectCase{{7}, {}}, IntersectCase{{4, 4, 4}, {4}},
                                           IntersectCase{{3, 1, 2}, {}},
                                           IntersectCase{{9, 5, 9, 5, 1, 5}, {5, 9}}));

TEST(CombinePointSelection, ReplaceOrAndMeetThePresentSelection)
{
    const struct {
        const char* name;
        std::vector<std::int32_t> selection;
        SelectionCombine combine;
        std::vector<std::int32_t> found;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"replace", {1, 2, 3}, SelectionCombine::Replace, {5, 4}, {5, 4}},
        {"or appends, repeats and all", {3, 1, 2}, SelectionCombine::Or, {2, 9}, {3, 1, 2, 2, 9}},
        {"and keeps the numbers in both", {1, 2, 3}, SelectionCombine::And, {2, 3, 4, 5}, {2, 3}},
        {"and with a number selected twice", {1, 2, 2, 3, 1}, SelectionCombine::And, {2, 3, 4}, {2, 3}},
        {"and with nothing found", {1, 1}, SelectionCombine::And, {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::int32_t> selection = test.selection;
        CombinePointSelection(selection, test.combine, test.found);
        EXPECT_EQ(selection, test.expected);
    }
}

}  // namespace
}  // namespace qm::test
