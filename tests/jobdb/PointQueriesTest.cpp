/*
 * Checks a point store's lookups, searches and scans in two ways. Small jobs built point by point
 * are compared with answers worked out by hand, and a random job of some four thousand records,
 * written as a file and opened, is compared with brute force read through the getters. Both rest
 * on one convention: a deleted point keeps its record and its place in the sort orders, and its
 * number turns negative. Results come in two kinds that must not be mixed, record indices and
 * positions in a sort order, so a position is first turned into a record through the order's
 * getter.
 */
#include "testing/PointStoreTesting.h"

#include "common/NullValue.h"
#include "common/PolarGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// Fixture for the hand-worked cases. FindByNumber and FindWithinRadius give records, while
// FindNearest and FindEastingPosition give positions in the easting order; the helpers turn both
// into point numbers, so that the expected values can be read against the points appended.
class PointQueriesTest : public PointStoreTest {
protected:
    // Opens the job again without the points that were added to it (and written through).
    void StartEmpty()
    {
        // The store lets go of the job before its file is removed; reopening then has no records
        // to read. Tests that loop over cases call this, so that one case's points do not reach
        // the next.
        store_.Release();
        std::filesystem::remove(JobFile("db.job"));
        Reopen();
        ASSERT_EQ(store_.GetCount(), 0);
    }
    // Deleting negates the number in place (the number order sorts by magnitude).
    void Delete(int number)
    {
        // Without the second argument the lookup finds live points, so deleting a number twice
        // fails here instead of negating it back to life.
        const std::uint16_t record = store_.FindByNumber(number);
        ASSERT_NE(record, kNotFound) << number;
        store_.SetNumber(record, -number, true);
    }
    void AppendNumbers(const std::vector<int>& numbers)
    {
        // All points lie at the same place, so the tests using this depend on the numbers alone.
        for (int number : numbers)
            ASSERT_NE(Append(number, 0.0, 0.0), kNotFound) << number;
    }
    // Points numbered by their easting, every 10 m from 100 to 200 along northing 0.
    void AppendEastingRow()
    {
        // Eleven points; since number and easting are equal, an expected number in the tables
        // below is also the place of the point.
        for (int easting = 100; easting <= 200; easting += 10)
            ASSERT_NE(Append(easting, easting, 0.0), kNotFound);
    }
    int NumberAtEastingPosition(int position) { return store_.GetNumber(store_.GetEastingOrder(position)); }
    std::vector<int> NumbersOf(const std::vector<int>& records)
    {
        // The order of the records is kept, so a comparison of the numbers also checks the order
        // in which a search listed them.
        std::vector<int> numbers;
        for (int record : records)
            numbers.push_back(store_.GetNumber(record));
        return numbers;
    }
};

TEST_F(PointQueriesTest, FindByNumberTellsLiveFromDeletedPoints)
{
    AppendNumbers({3, 4, 5});
    Delete(4);
    struct Case {
        int number;
        bool includeDeleted;
        int expectedNumber;  // 0: not found
    };
    // A deleted point comes back with its negative number, and just when asked for. The number
    // sought is not taken by magnitude: -4 finds nothing even though a record holds -4. The
    // numbers 0 and 2 fall before the first entry, 6 after the last.
    const Case cases[] = {
        {3, false, 3}, {5, false, 5}, {4, false, 0}, {4, true, -4}, {-3, true, 0},
        {-4, true, 0}, {6, false, 0}, {6, true, 0},  {0, false, 0}, {2, false, 0},
    };
    for (const Case& c : cases) {
        const std::uint16_t record = store_.FindByNumber(c.number, c.includeDeleted);
        if (c.expectedNumber == 0)
            EXPECT_EQ(record, kNotFound) << c.number << " " << c.includeDeleted;
        else
            EXPECT_EQ(store_.GetNumber(record), c.expectedNumber) << c.number << " " << c.includeDeleted;
    }
}

TEST_F(PointQueriesTest, FindByNumberInAnEmptyStoreFindsNothing)
{
    EXPECT_EQ(store_.FindByNumber(1), kNotFound);
    EXPECT_EQ(store_.FindByNumber(1, true), kNotFound);
    // SearchNumberOrder gives a position, not a record, but reports a miss with the same
    // kNotFound.
    EXPECT_EQ(store_.SearchNumberOrder(1, true), kNotFound);
}

// Number 8 deleted three times and added again stands beside its deleted copies in the number
// order; a probe into the middle of such a run must still give the first of them, or the live one.
TEST_F(PointQueriesTest, EqualMagnitudesGiveTheLiveOneOrTheFirstOne)
{
    // A number can be appended again once its point is deleted. This leaves records 1, -8, -8, -8,
    // 8, 9, in the order they were added.
    AppendNumbers({1, 8});
    Delete(8);
    AppendNumbers({8});
    Delete(8);
    AppendNumbers({8});
    Delete(8);
    AppendNumbers({8, 9});
    const std::vector<int> numbers = NumbersInNumberOrder();
    ASSERT_EQ(numbers, (std::vector<int>{1, -8, -8, -8, 8, 9}));

    // The run of magnitude 8 fills positions 1 to 4. With deleted points included the answer is
    // its first position, 1; without them it is position 4, where the live one stands behind its
    // three copies.
    EXPECT_EQ(store_.SearchNumberOrder(8, true), 1);
    EXPECT_EQ(store_.SearchNumberOrder(8, false), 4);
    EXPECT_EQ(store_.GetNumber(store_.FindByNumber(8)), 8);
    EXPECT_EQ(store_.SearchNumberOrder(-8, true), kNotFound);
}

TEST_F(PointQueriesTest, HighestAndLowestNumbersCountLivePointsOnly)
{
    // 0 stands for no live point, both in an empty store and, at the end, in one whose points are
    // all deleted.
    EXPECT_EQ(store_.GetHighestNumber(), 0);
    EXPECT_EQ(store_.GetLowestNumber(), 0);
    // The two extremes, 30 and 2, are the ones deleted, so the answers must move inward to 20 and
    // 5 although both records are still in the number order.
    AppendNumbers({20, 5, 12, 30, 2});
    Delete(30);
    Delete(2);
    EXPECT_EQ(store_.GetHighestNumber(), 20);
    EXPECT_EQ(store_.GetLowestNumber(), 5);
    for (int number : {20, 5, 12})
        Delete(number);
    EXPECT_EQ(store_.GetHighestNumber(), 0);
    EXPECT_EQ(store_.GetLowestNumber(), 0);
}

// The expected value is the first number of the lowest run of runLength unused numbers that starts
// at or after start, or 0 when there is none.
struct FreeNumberCase {
    int start;
    int runLength;
    int expected;
};

void ExpectFreeNumbers(CPointStore& store, const std::vector<FreeNumberCase>& cases)
{
    for (const FreeNumberCase& c : cases)
        EXPECT_EQ(store.NextFreeNumber(c.start, c.runLength), c.expected) << c.start << ", " << c.runLength;
}

TEST_F(PointQueriesTest, NextFreeNumberFindsARunOfUnusedNumbers)
{
    // Free are 4 to 6 and everything from 8. A run of 3 fits at 4, but a run of 4 would hit 7 and
    // so starts at 8.
    AppendNumbers({1, 2, 3, 7});
    ExpectFreeNumbers(store_, {
                                  {2, 1, 4},
                                  {2, 4, 8},
                                  {4, 3, 4},
                                  {1, 3, 4},
                                  {7, 1, 8},
                                  {8, 1, 8},
                                  // Numbers below 1 are no point numbers; a run shorter than 1 is
                                  // a run of 1, so the start itself must be free.
                                  {0, 1, 4},
                                  {-5, 2, 4},
                                  {3, 0, 4},
                                  {3, -2, 4},
                              });
}

TEST_F(PointQueriesTest, NextFreeNumberPassesOverDeletedNumbers)
{
    ExpectFreeNumbers(store_, {{100, 5, 100}, {0, 1, 1}});
    // A deleted number is free again: a single number from 3 on is 4. A run of two cannot start
    // there because 5 is live, so it starts at 6.
    AppendNumbers({3, 4, 5});
    Delete(4);
    ExpectFreeNumbers(store_, {{3, 1, 4}, {3, 2, 6}});
}

// A run that would pass the largest number is no run: 0, which is never a point number.
TEST_F(PointQueriesTest, NextFreeNumberGivesZeroWhenNoRunFitsBelowTheLargestNumber)
{
    // A run may end exactly on INT_MAX: two numbers from INT_MAX - 1 fit, two from INT_MAX do not.
    // The end of a run must therefore be tested without computing a number past INT_MAX, which
    // would overflow.
    ExpectFreeNumbers(store_, {{INT_MAX, 1, INT_MAX}, {INT_MAX, 2, 0}, {INT_MAX - 1, 2, INT_MAX - 1}});
    AppendNumbers({INT_MAX - 1, INT_MAX});
    // With the top two numbers taken, INT_MAX - 3 and INT_MAX - 2 are the last free pair; a third
    // number would run into INT_MAX - 1.
    ExpectFreeNumbers(store_, {
                                  {INT_MAX - 1, 1, 0},
                                  {INT_MAX, 1, 0},
                                  {INT_MAX - 3, 2, INT_MAX - 3},
                                  {INT_MAX - 3, 3, 0},
                              });
}

TEST_F(PointQueriesTest, FindNearestFindsTheNearestLivePointFromAnywhere)
{
    AppendEastingRow();
    struct Case {
        double easting;
        double northing;
        int expectedNumber;
    };
    // For (163, 40) the northing adds the same to both neighbours: 160 is about 40.11 away and 170
    // about 40.61. From (128, -1000) the distances to 130 and 120 differ by just 0.03 m, yet 130
    // must still win.
    const Case cases[] = {
        {96, 0, 100},       // within 5 m west of every point
        {90, 0, 100},       // farther west than that
        {-1e6, 3, 100},     //
        {500, 0, 200},      // east of every point
        {150, 0, 150},      // on a point
        {155, 0, 150},      // halfway: the one met first, walking west
        {163, 40, 160},     //
        {128, -1000, 130},  // far south: the easting difference decides
    };
    for (const Case& c : cases) {
        // The result is a position in the easting order, -1 when there is no live point, so it is
        // checked before it is used as an index.
        const int position = store_.FindNearest(c.easting, c.northing);
        ASSERT_GE(position, 0) << c.easting << ", " << c.northing;
        EXPECT_EQ(NumberAtEastingPosition(position), c.expectedNumber) << c.easting << ", " << c.northing;
    }
}

TEST_F(PointQueriesTest, FindNearestSkipsDeletedPoints)
{
    EXPECT_EQ(store_.FindNearest(0, 0), -1);
    AppendEastingRow();
    Delete(100);
    Delete(110);
    // 100 and 110 are nearer to 90 and still stand in the easting order, but both are deleted, so
    // the search has to go on to 120.
    EXPECT_EQ(NumberAtEastingPosition(store_.FindNearest(90, 0)), 120);
    for (int number = 120; number <= 200; number += 10)
        Delete(number);
    EXPECT_EQ(store_.FindNearest(150, 0), -1);
}

TEST_F(PointQueriesTest, FindWithinRadiusListsNearestFirstAndTiesAsMet)
{
    AppendEastingRow();
    Delete(180);
    struct Case {
        double easting;
        double northing;
        double radius;
        std::vector<int> expectedNumbers;
    };
    // The radius is inclusive: from 150 with radius 10, both 140 and 160 lie exactly on it and are
    // listed, 140 first because the walk goes west before east. From (150, 8) they are about 12.8
    // away and drop out. From 172 with radius 20 the distances are 2 to 170, 12 to 160 and 18 to
    // 190, while 150 at 22 is too far.
    const Case cases[] = {
        {90, 0, 15, {100}},  // west of every point by more than 5 m
        {90, 0, 5, {}},
        {-500, 0, 10, {}},
        {155, 0, 5, {150, 160}},        // equal distances: the westward walk meets 150 first
        {150, 0, 10, {150, 140, 160}},  //
        {150, 8, 10, {150}},            //
        {172, 0, 20, {170, 160, 190}},  // the deleted 180 is passed over
        {210, 0, 35, {200, 190}},       // east of every point
        {150, 0, 0, {150}},             // a radius of 0 takes a point exactly there
        {150, 0, -1, {}},
    };
    // The vector starts with a stale entry and is reused from case to case, so a search that
    // appended to it instead of replacing its contents would fail, most plainly where nothing is
    // expected.
    std::vector<int> records{99};
    for (const Case& c : cases) {
        store_.FindWithinRadius(c.easting, c.northing, c.radius, records);
        EXPECT_EQ(NumbersOf(records), c.expectedNumbers)
            << c.easting << ", " << c.northing << " r " << c.radius;
    }
}

TEST_F(PointQueriesTest, FindWithinRadiusWithTwoPointsOfOneEasting)
{
    // Each of the four points is exactly 3 from (100, 0), so distance decides nothing and the walk
    // alone sets the order. By easting they stand as 2, 1, 4, 3.
    Append(1, 100, 3);
    Append(2, 97, 0);
    Append(3, 103, 0);
    Append(4, 100, -3);
    std::vector<int> records;
    store_.FindWithinRadius(100, 0, 3, records);
    // The westward walk starts at the last point of easting 100 (number 4, added last), then 1, 2.
    EXPECT_EQ(NumbersOf(records), (std::vector<int>{4, 1, 2, 3}));
}

TEST_F(PointQueriesTest, FindEastingPositionAmongEqualEastings)
{
    // The easting order is 3, then 1, 2 and 4 at easting 50, then 5.
    Append(1, 50, 0);
    Append(2, 50, 10);
    Append(3, 40, 0);
    Append(4, 50, 20);
    Append(5, 60, 0);
    Delete(5);
    // A lookup that stopped at the first entry of easting 50 would give point 1 for 2 and 4 as
    // well; the position must belong to the very point asked for.
    for (int number : {1, 2, 3, 4}) {
        const int position = store_.FindEastingPosition(number);
        ASSERT_GE(position, 0) << number;
        EXPECT_EQ(NumberAtEastingPosition(position), number);
    }
    // Number 5 is deleted but still listed in the order, number 6 was never there; both give -1.
    EXPECT_EQ(store_.FindEastingPosition(5), -1);
    EXPECT_EQ(store_.FindEastingPosition(6), -1);
}

TEST_F(PointQueriesTest, CodeRangeInNaturalOrderOfLivePoints)
{
    EXPECT_EQ(store_.GetLowestCode(), "");
    EXPECT_EQ(store_.GetHighestCode(), "");
    // Natural order compares the digits as a number and ignores case, so "a2" comes before "A10",
    // where a plain comparison of characters would put "A10" first. The blanks around B are gone
    // when the code is read back.
    const std::pair<int, const char*> points[] = {{1, "A10"}, {2, "a2"}, {3, " B "}, {4, "0"}, {5, "ZZ"}};
    for (const auto& [number, code] : points)
        store_.SetCode(Append(number, 0, 0), code);
    // These two hold the lowest and the highest code, so a scan that counted deleted points would
    // answer "0" and "ZZ".
    Delete(4);
    Delete(5);
    EXPECT_EQ(store_.GetLowestCode(), "a2");
    EXPECT_EQ(store_.GetHighestCode(), "B");
}

TEST_F(PointQueriesTest, ChainageRangeOfLivePointsWithAChainage)
{
    EXPECT_EQ(store_.GetFirstChainage(), 0.0);
    EXPECT_EQ(store_.GetLastChainage(), 0.0);
    // Points 4 and 5 hold the extremes 5 and 30 and are deleted below, and point 2 has no
    // chainage, which leaves 10 to 20.
    const std::pair<int, double> points[] = {{1, 20.0}, {2, kNullValue}, {3, 10.0}, {4, 5.0}, {5, 30.0}};
    for (const auto& [number, chainage] : points) {
        const std::uint16_t record = Append(number, 0, 0);
        // The chainage order sorts by chainage and offset together, so the first setter leaves the
        // sorting to the second, which re-sorts once both values are in place.
        store_.SetChainage(record, chainage, false);
        store_.SetOffset(record, 0.0, true);
    }
    Delete(4);
    Delete(5);
    EXPECT_EQ(store_.GetFirstChainage(), 10.0);
    EXPECT_EQ(store_.GetLastChainage(), 20.0);
}

// A point without a chainage (also one whose unreadable chainage became -1e15) is no default.
TEST_F(PointQueriesTest, ChainageRangeWithoutChainagesIsZero)
{
    Append(1, 0, 0);
    const std::uint16_t record = Append(2, 0, 0);
    // Taken at face value, -1e15 would sort before any real chainage and become the first one.
    store_.SetChainage(record, -1e15, false);
    store_.SetOffset(record, 0.0, true);
    EXPECT_EQ(store_.GetFirstChainage(), 0.0);
    EXPECT_EQ(store_.GetLastChainage(), 0.0);
}

TEST_F(PointQueriesTest, HeightScansOfLivePoints)
{
    struct Case {
        std::vector<double> liveHeights;
        double expectedMin;
        double expectedMax;
    };
    // A height that is null counts for neither end. The lowest height is reported however low it
    // is, while -200000 as the highest gives the null value.
    const Case cases[] = {
        {{5.0, -2.0, kNullValue}, -2.0, 5.0},
        {{kNullValue, kNullValue}, kNullValue, kNullValue},
        {{-200000.0}, -200000.0, kNullValue},  // a largest height that low is no height
        {{}, kNullValue, kNullValue},
    };
    for (const Case& c : cases) {
        StartEmpty();
        int number = 1;
        for (double height : c.liveHeights)
            Append(number++, 0, 0, height);
        // A deleted point with height 1000 is added to each case. It would raise the maximum if it
        // were counted, and in the case without live points it is the one record there is.
        Append(number, 0, 0, 1000.0);
        Delete(number);
        EXPECT_EQ(store_.ScanMinHeight(), c.expectedMin) << c.liveHeights.size();
        EXPECT_EQ(store_.ScanMaxHeight(), c.expectedMax) << c.liveHeights.size();
    }
}

TEST_F(PointQueriesTest, RoadNumberRangeOfLivePoints)
{
    EXPECT_EQ(store_.GetLowestRoadNumber(), 0);
    EXPECT_EQ(store_.GetHighestRoadNumber(), 0);
    // Roads 1 and 12 belong to the points deleted first, which leaves 3 to 7.
    const std::pair<int, int> points[] = {{1, 7}, {2, 3}, {3, 1}, {4, 12}};
    for (const auto& [number, road] : points)
        store_.SetRoadNumber(Append(number, 0, 0), road);
    Delete(3);
    Delete(4);
    EXPECT_EQ(store_.GetLowestRoadNumber(), 3);
    EXPECT_EQ(store_.GetHighestRoadNumber(), 7);
    Delete(1);
    Delete(2);
    // With records but no live point the lowest road number is 9999, unlike the 0 of a store
    // without records; the highest is 0 in both.
    EXPECT_EQ(store_.GetLowestRoadNumber(), 9999);
    EXPECT_EQ(store_.GetHighestRoadNumber(), 0);
}

TEST_F(PointQueriesTest, RenumberPointsMatchesEachPointByItsNumberBeforeTheCall)
{
    struct Case {
        std::vector<int> before;
        std::vector<int> oldNumbers;
        std::vector<int> newNumbers;
        std::vector<int> after;  // in record order
    };
    // The pairs apply at once, not one after the other: with 1 to 2 and 2 to 3, the first point
    // ends as 2 and is not carried on to 3, and 1 and 2 can trade numbers. When an old number is
    // listed twice, as 5 is, its first pair gives 7 and the second is ignored.
    const Case cases[] = {
        {{1, 2}, {1, 2}, {2, 3}, {2, 3}},         {{1, 2}, {1, 2}, {2, 1}, {2, 1}},
        {{1, 2, 3}, {1}, {10}, {10, 2, 3}},       {{5, 6}, {5, 5}, {7, 8}, {7, 6}},  // the first match counts
        {{1, 2, 3}, {9, 3}, {4, 30}, {1, 2, 30}},  // an absent number changes nothing
        {{1, 2}, {1, 2}, {0, -5}, {1, 2}},         // no point gets a number below 1
    };
    for (const Case& c : cases) {
        StartEmpty();
        AppendNumbers(c.before);
        store_.RenumberPoints(c.oldNumbers, c.newNumbers);
        std::vector<int> after;
        for (int index = 0; index < store_.GetCount(); ++index)
            after.push_back(store_.GetNumber(index));
        EXPECT_EQ(after, c.after) << c.before.size() << " " << c.oldNumbers.size();
        // No point is deleted in these cases, so the number order is simply the numbers sorted.
        std::vector<int> sorted = c.after;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(NumbersInNumberOrder(), sorted);
        // The numbers are distinct, so each must lead back to its own record; an order left
        // unsorted after renumbering would fail here.
        for (int index = 0; index < store_.GetCount(); ++index)
            EXPECT_EQ(store_.FindByNumber(store_.GetNumber(index)), index);
    }
}

TEST_F(PointQueriesTest, RenumberPointsLeavesDeletedPoints)
{
    AppendNumbers({3, 4, 5});
    Delete(4);
    // The old number 4 matches no live point, so the deleted record keeps -4 and 40 is never given
    // out.
    store_.RenumberPoints({4, 5}, {40, 50});
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{3, -4, 50}));
    EXPECT_EQ(store_.FindByNumber(40), kNotFound);
}

TEST_F(PointQueriesTest, ChangeNumberRefusesALiveNewNumber)
{
    AppendNumbers({1, 2, 4});
    Delete(4);
    struct Case {
        int oldNumber;
        int newNumber;
        int expected;
        std::vector<int> numberOrder;
    };
    // The cases run on one store and build on each other: the last one renumbers the 9 made by the
    // one before, and the refused ones must leave the order as it was. The result is 1 for a
    // changed number and 0 for a refusal. In the last case the live 4 takes its place behind the
    // deleted -4.
    const Case cases[] = {
        {1, 2, 0, {1, 2, -4}}, {6, 7, 0, {1, 2, -4}},  // no point to renumber
        {1, 0, 0, {1, 2, -4}}, {1, -3, 0, {1, 2, -4}},
        {1, 9, 1, {2, -4, 9}}, {9, 4, 1, {2, -4, 4}},  // a deleted point does not hold its number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store_.ChangeNumber(c.oldNumber, c.newNumber), c.expected)
            << c.oldNumber << " " << c.newNumber;
        EXPECT_EQ(NumbersInNumberOrder(), c.numberOrder) << c.oldNumber << " " << c.newNumber;
    }
    EXPECT_EQ(store_.GetNumber(store_.FindByNumber(4)), 4);
}

// --- A random store against brute force ---------------------------------------------------------

constexpr double kRunWidth = 0.0005;

// Fixture for a large random job. The records are written straight to the job file and opened, so
// the orders tested first are those of a whole job, not of points added singly.
class RandomPointStoreTest : public PointStoreTest {
protected:
    static constexpr int kPoints = 4000;

    void SetUp() override
    {
        PointStoreTest::SetUp();
        // Twice as many numbers as points are shuffled and the first half used, so live numbers
        // are unique and about half the range from 1 to 8000 is missing, which gives the lookups
        // misses as well as hits.
        std::vector<int> numbers(kPoints * 2);
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), random_);
        std::vector<CPointRecord> records;
        for (int i = 0; i < kPoints; ++i) {
            CPointRecord record =
                MakeRecord(numbers[static_cast<std::size_t>(i)], RandomEasting(), Uniform(5000, 6000));
            if (Chance(0.1))
                record.number = -record.number;
            record.chainage = static_cast<float>(RandomChainage());
            record.offset = Chance(0.1) ? 1e15f : static_cast<float>(Uniform(-20, 20));
            records.push_back(record);
        }
        // Deleted copies of live numbers, as deleting and adding a number again leaves them.
        for (int i = 0; i < 40; ++i) {
            CPointRecord record = records[static_cast<std::size_t>(i)];
            // Some of the first 40 records are already deleted; negating the magnitude keeps their
            // copies deleted too, where a plain change of sign would make a second live point. The
            // new easting puts the copy away from its original in the easting order.
            record.number = -std::abs(record.number);
            record.easting = RandomEasting();
            records.push_back(record);
        }
        WriteBytes(JobFile("db.job"), RecordBytes(records));
        Reopen();
        ASSERT_EQ(store_.GetCount(), static_cast<int>(records.size()));
    }

    double Uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A fifth of the points share one of a few eastings.
    double RandomEasting() { return Chance(0.2) ? 1000.0 + 50.0 * Pick(0, 20) : Uniform(1000, 2000); }
    // Runs of chainages within 0.0004 of a multiple of 0.5 m, and some points without one.
    double RandomChainage()
    {
        if (Chance(0.2))
            return kNullValue;
        // The steps 0, 0.0002 and 0.0004 stay inside the run width of 0.0005 and the next multiple
        // lies far outside it, so 12.0, 12.0002 and 12.0004 form one run, to be ordered by offset.
        return 0.5 * Pick(0, 200) + 0.0002 * Pick(0, 2);
    }

    bool IsLive(int record) { return store_.GetNumber(record) >= 0; }
    double DistanceTo(int record, double easting, double northing)
    {
        return DistanceBetween(easting, northing, store_.GetEasting(record), store_.GetNorthing(record));
    }

    template <typename GetEntry>
    void ExpectPermutation(const char* name, GetEntry entry)
    {
        const int count = store_.GetCount();
        // As many entries as records, each in range and none repeated, means that each record is
        // listed exactly once.
        std::vector<bool> listed(static_cast<std::size_t>(count), false);
        for (int position = 0; position < count; ++position) {
            const std::uint16_t record = entry(position);
            // The range check comes before the entry is used as an index into the flags.
            ASSERT_LT(record, count) << name << " at " << position;
            ASSERT_FALSE(listed[record]) << name << " lists " << record << " twice";
            listed[record] = true;
        }
    }

    template <typename GetEntry, typename KeyOf>
    void ExpectAscending(const char* name, GetEntry entry, KeyOf keyOf)
    {
        // Ascending keys alone would also be met by an order that repeats one record, so the
        // entries are first shown to be a permutation. Equal keys may stand in either order.
        ExpectPermutation(name, entry);
        for (int position = 1; position < store_.GetCount(); ++position)
            ASSERT_LE(keyOf(entry(position - 1)), keyOf(entry(position))) << name << " at " << position;
    }

    // The runs are fixed by the chainages alone: sorted, each run takes the chainages within the
    // run width of its smallest. The order must list the runs one after the other, each by offset.
    void ExpectChainageOrder()
    {
        auto entry = [this](int p) { return store_.GetChainageOrder(p); };
        ExpectPermutation("chainage order", entry);
        const int count = store_.GetCount();
        std::vector<double> chainages;
        for (int record = 0; record < count; ++record)
            chainages.push_back(store_.GetChainage(record));
        std::vector<double> sorted = chainages;
        std::sort(sorted.begin(), sorted.end());
        std::vector<double> runStarts;
        // The width is measured from the first chainage of the run, not from the one before, so a
        // run cannot creep on through small steps: 0.5, 0.5002 and 0.5004 share the start 0.5,
        // while 0.5006 would start a new run.
        for (double chainage : sorted) {
            if (runStarts.empty() || chainage > runStarts.back() + kRunWidth)
                runStarts.push_back(chainage);
        }
        auto chainageOf = [&](int record) { return chainages[static_cast<std::size_t>(record)]; };
        // Counts the run starts not above the chainage, so runs are numbered from 1: with starts
        // 0.5 and 1.0, 0.5002 is in run 1 and 1.0 in run 2.
        auto runOf = [&](int record) {
            return std::upper_bound(runStarts.begin(), runStarts.end(), chainageOf(record)) -
                   runStarts.begin();
        };
        for (int position = 1; position < count; ++position) {
            const int previous = entry(position - 1);
            const int record = entry(position);
            ASSERT_LE(runOf(previous), runOf(record)) << "chainage order at " << position << ": chainages "
                                                      << chainageOf(previous) << ", " << chainageOf(record);
            // Within a run the chainages themselves may go down; just the offsets must ascend.
            if (runOf(previous) == runOf(record)) {
                ASSERT_LE(store_.GetOffset(previous), store_.GetOffset(record))
                    << "chainage order at " << position << ": chainages " << chainageOf(previous) << ", "
                    << chainageOf(record);
            }
        }
    }

    void ExpectSortOrders()
    {
        // Sorted by magnitude, so that deleted points stay beside the live ones of the same
        // number.
        ExpectAscending(
            "number order", [this](int p) { return store_.GetNumberOrder(p); },
            [this](int record) { return std::abs(store_.GetNumber(record)); });
        ExpectAscending(
            "easting order", [this](int p) { return store_.GetEastingOrder(p); },
            [this](int record) { return store_.GetEasting(record); });
        ExpectAscending(
            "northing order", [this](int p) { return store_.GetNorthingOrder(p); },
            [this](int record) { return store_.GetNorthing(record); });
        ExpectChainageOrder();
    }

    void ExpectFindByNumberAsBruteForce()
    {
        // A live number belongs to one record, so a map will do; deleted copies may share a number
        // and need the multimap.
        std::map<int, int> live;
        std::multimap<int, int> deleted;
        int largest = 0;
        for (int record = 0; record < store_.GetCount(); ++record) {
            const int number = store_.GetNumber(record);
            largest = std::max(largest, std::abs(number));
            if (number >= 0)
                live[number] = record;
            else
                deleted.emplace(-number, record);
        }
        // Goes through the gaps too, and one past the largest magnitude, to probe behind the end
        // of the order.
        for (int number = 1; number <= largest + 1; ++number) {
            const auto found = live.find(number);
            const int expected = found == live.end() ? kNotFound : found->second;
            ASSERT_EQ(store_.FindByNumber(number), expected) << number;
            // With deleted points included, any record of the right magnitude passes, as several
            // may share it; which of them comes first is checked by the hand-worked cases.
            const std::uint16_t any = store_.FindByNumber(number, true);
            if (found == live.end() && deleted.count(number) == 0)
                ASSERT_EQ(any, kNotFound) << number;
            else
                ASSERT_EQ(std::abs(store_.GetNumber(any)), number) << number;
        }
    }

    void ExpectSpatialQueriesAsBruteForce()
    {
        const int count = store_.GetCount();
        std::vector<int> found;
        for (int query = 0; query < 300; ++query) {
            // Some queries lie well outside the points, west, east, north or south of them.
            const double easting = Uniform(400, 2600);
            // The points lie between 1000 and 2000 east and 5000 and 6000 north, so many queries
            // are farther from all of them than the largest radius, 60, and must give an empty
            // list.
            const double northing = Uniform(4500, 6500);
            const double radius = Uniform(0, 60);
            double nearest = kNullValue;
            std::vector<int> within;
            for (int record = 0; record < count; ++record) {
                if (!IsLive(record))
                    continue;
                const double distance = DistanceTo(record, easting, northing);
                nearest = std::min(nearest, distance);
                if (distance <= radius)
                    within.push_back(record);
            }
            const int position = store_.FindNearest(easting, northing);
            ASSERT_GE(position, 0);
            const int record = store_.GetEastingOrder(position);
            ASSERT_TRUE(IsLive(record));
            // Distances are compared, not records, since two points may be equally near. Both
            // sides come from DistanceTo, so exact equality can be asked for.
            ASSERT_EQ(DistanceTo(record, easting, northing), nearest) << easting << ", " << northing;

            store_.FindWithinRadius(easting, northing, radius, found);
            // The brute force lists records in ascending order but the search lists them by
            // distance, so a sorted copy is compared for the contents and the original is then
            // checked for its order.
            std::vector<int> foundSorted = found;
            std::sort(foundSorted.begin(), foundSorted.end());
            ASSERT_EQ(foundSorted, within) << easting << ", " << northing << " r " << radius;
            for (std::size_t k = 1; k < found.size(); ++k)
                ASSERT_LE(DistanceTo(found[k - 1], easting, northing),
                          DistanceTo(found[k], easting, northing));
        }
    }

    void ExpectEastingPositions()
    {
        for (int record = 0; record < store_.GetCount(); ++record) {
            if (!IsLive(record))
                continue;
            // The number must lead back to this very record, even where a fifth of the points
            // share a few eastings or a deleted copy has the same number.
            const int position = store_.FindEastingPosition(store_.GetNumber(record));
            ASSERT_GE(position, 0) << record;
            ASSERT_EQ(store_.GetEastingOrder(position), record);
        }
    }

    void ExpectQueriesAsBruteForce()
    {
        // The orders are checked first because the searches walk them: a failure here explains
        // those that follow.
        ExpectSortOrders();
        ExpectFindByNumberAsBruteForce();
        ExpectSpatialQueriesAsBruteForce();
        ExpectEastingPositions();
    }

    // The seed is fixed and each test gets a new fixture, so every run with the same standard
    // library builds the same job and a failure can be repeated.
    std::mt19937 random_{20240611};
};

TEST_F(RandomPointStoreTest, QueriesAfterReindexing)
{
    // The orders as opening the job leaves them are checked first, then those of an explicit
    // rebuild, which must satisfy the same checks.
    ExpectQueriesAsBruteForce();
    store_.ReindexPointStore();
    ExpectQueriesAsBruteForce();
}

TEST_F(RandomPointStoreTest, QueriesAfterSingleResorts)
{
    // Starts at 8001, above all numbers dealt out in SetUp, and goes up with each use, so no
    // change can produce a second live point with the same number.
    int unused = kPoints * 2 + 1;
    for (int change = 0; change < 300; ++change) {
        const int record = Pick(0, store_.GetCount() - 1);
        switch (change % 5) {
        case 0: store_.SetEasting(record, RandomEasting(), true); break;
        case 1: store_.SetNorthing(record, Uniform(5000, 6000), true); break;
        case 2: store_.SetChainage(record, RandomChainage(), true); break;
        case 3: store_.SetOffset(record, Uniform(-20, 20), true); break;
        // The sign is kept, so a live point stays live and a deleted one stays deleted while its
        // place in the number order changes.
        default: store_.SetNumber(record, IsLive(record) ? unused++ : -unused++, true); break;
        }
    }
    // Checked once after all 300 changes, 60 of each kind, since a record put in the wrong place
    // by one re-sort could also mislead those after it.
    ExpectQueriesAsBruteForce();
}

}  // namespace
}  // namespace qm::test
