/*
 * Checks the orders a point store keeps beside its records, by number, easting, northing and
 * chainage, where a position in an order gives the index of a record. The tests reach them in
 * three ways: points added unsorted and put in order by ReindexPointStore, single changes that
 * re-sort one record at once, and batches that put the sorting off until EndBatch. Records
 * themselves stay where they were added, so the expected lists are record indices counted from 0.
 * Two tests use large stores to hold the cost and the depth of the sorting in check.
 */
#include "testing/PointStoreTesting.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace qm {
namespace {

class SortOrdersTest : public test::PointStoreTest {
protected:
    // Reads one whole order as record indices; entry is the store's getter for that order and
    // takes a position.
    std::vector<int> Order(std::uint16_t (CPointStore::*entry)(int))
    {
        std::vector<int> records;
        for (int position = 0; position < store_.GetCount(); ++position)
            records.push_back((store_.*entry)(position));
        return records;
    }

    // Appends a point at a chainage and offset without re-sorting.
    void AppendOnRoad(int number, double chainage, double offset)
    {
        PointValues values;
        values.chainage = chainage;
        values.offset = offset;
        store_.addpoints(0, number, values, false);
    }
};

TEST_F(SortOrdersTest, RebuildOrdersNumbersByMagnitudeAndKeepsDeletedPointsInPlace)
{
    store_.addpoints(0, 3, PointValues{}, false);
    store_.addpoints(0, 1, PointValues{}, false);
    store_.addpoints(0, 2, PointValues{}, false);
    // Records 0, 1 and 2 hold the numbers 3, 1 and 2, so the order lists record 1, then 2, then 0.
    store_.ReindexPointStore();
    EXPECT_EQ(Order(&CPointStore::GetNumberOrder), (std::vector<int>{1, 2, 0}));

    store_.addpoints(0, 6, PointValues{}, false);
    store_.addpoints(0, 5, PointValues{}, false);
    store_.addpoints(0, 4, PointValues{}, false);
    // A deleted point is one whose number is negated. By magnitude -5 stays between 4 and 6; a
    // signed comparison would put it in front.
    store_.SetNumber(4, -5, false);
    store_.ReindexPointStore();
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{1, 2, 3, 4, -5, 6}));
}

TEST_F(SortOrdersTest, DeletingWithResortLeavesThePointInItsPlace)
{
    for (int number : {4, 5, 6})
        Append(number, number, number);
    store_.SetNumber(1, -5, true);
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{4, -5, 6}));
    store_.SetNumber(1, 5, true);
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{4, 5, 6}));
}

TEST_F(SortOrdersTest, ChainageRunsAreOrderedByOffset)
{
    // Chainages 10, 10.0003 and 10.0004 count as equal, so the offsets decide and give records 3,
    // 0, 2. By chainage alone they would come as 2, 3, 0.
    AppendOnRoad(1, 10.0004, 0.0);
    AppendOnRoad(2, 20.0, 1.0);
    AppendOnRoad(3, 10.0, 5.0);
    AppendOnRoad(4, 10.0003, -2.0);
    AppendOnRoad(5, 30.0, 4.0);
    AppendOnRoad(6, 30.0, -4.0);
    store_.ReindexPointStore();
    // One run at 10 ordered -2, 0, 5; the two points at the end with the same chainage by offset.
    EXPECT_EQ(Order(&CPointStore::GetChainageOrder), (std::vector<int>{3, 0, 2, 1, 5, 4}));
    EXPECT_EQ(store_.CheckChainageOrder(), 1);
}

TEST_F(SortOrdersTest, MissingChainagesSortLastAndUnusableOnesBecomeTheLowest)
{
    // 1e15 stands for a missing value and sorts behind the real ones. NaN and infinity are
    // replaced by -1e15, which puts record 1 ahead of record 2 with its chainage of 5.
    AppendOnRoad(1, 1e15, 1e15);
    AppendOnRoad(2, std::numeric_limits<double>::quiet_NaN(), 0.0);
    AppendOnRoad(3, 5.0, std::numeric_limits<double>::infinity());
    store_.ReindexPointStore();
    EXPECT_EQ(Order(&CPointStore::GetChainageOrder), (std::vector<int>{1, 2, 0}));
    // The expected value goes through float because 1e15 has no exact float form, so the plain
    // double would not compare equal.
    EXPECT_EQ(store_.GetChainage(1), static_cast<double>(-1e15f));
    EXPECT_EQ(store_.GetOffset(2), static_cast<double>(-1e15f));
}

// The orders of a point file are sorted as it is read: a NaN coordinate sorts as the 0 it is
// repaired to, and is saved so.
TEST_F(SortOrdersTest, NanCoordinatesOfAPointFileSortAsZeroAndAreSavedAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    test::WriteBytes(JobFile("db.job"),
                     test::RecordBytes({test::MakeRecord(1, 5.0, nan), test::MakeRecord(2, nan, 3.0),
                                        test::MakeRecord(3, -1.0, -1.0)}));
    Reopen();
    // In record order the eastings count as 5, 0 and -1 and the northings as 0, 3 and -1, with 0
    // in the place of each NaN.
    EXPECT_EQ(Order(&CPointStore::GetEastingOrder), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Order(&CPointStore::GetNorthingOrder), (std::vector<int>{2, 0, 1}));
    ASSERT_EQ(store_.Save(), -1);
    const std::vector<std::uint8_t> saved = test::FileBytes(JobFile("db.job"));
    ASSERT_EQ(saved.size(), 3 * kDiskRecordSize);
    CPointRecord first;
    CPointRecord second;
    std::memcpy(&first, saved.data(), kDiskRecordSize);
    std::memcpy(&second, saved.data() + kDiskRecordSize, kDiskRecordSize);
    // The fields of the record are packed and the expectation macros take their arguments by
    // reference, so the values are copied to plain doubles first.
    const double repairedNorthing = first.northing;
    const double repairedEasting = second.easting;
    EXPECT_EQ(repairedNorthing, 0.0);
    EXPECT_EQ(repairedEasting, 0.0);
}

TEST_F(SortOrdersTest, ValidChainageOrderIsKeptAsItStands)
{
    AppendOnRoad(1, 10.0, 1.0);
    AppendOnRoad(2, 10.0, 1.0);
    // Both points tie on chainage and offset, so either listing is valid. A fresh sort would give
    // 0, 1; finding 1, 0 afterwards shows that a valid order is left alone.
    store_.SetChainageOrder(0, 1);
    store_.SetChainageOrder(1, 0);
    store_.ReindexPointStore();
    EXPECT_EQ(Order(&CPointStore::GetChainageOrder), (std::vector<int>{1, 0}));

    // An order that lists a record twice is rebuilt.
    store_.SetChainageOrder(0, 0);
    store_.SetChainageOrder(1, 0);
    EXPECT_EQ(store_.CheckChainageOrder(), 0);
    store_.ReindexPointStore();
    EXPECT_EQ(Order(&CPointStore::GetChainageOrder), (std::vector<int>{0, 1}));
}

TEST_F(SortOrdersTest, ResortingMovesOneRecordToItsPlace)
{
    for (int number = 1; number <= 5; ++number)
        Append(number, number * 10.0, 100.0 - number);
    EXPECT_EQ(Order(&CPointStore::GetEastingOrder), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Order(&CPointStore::GetNorthingOrder), (std::vector<int>{4, 3, 2, 1, 0}));
    // Record 1 goes from 20 to 1000 and then to -1, so it moves to the last place and then to the
    // first, while the others keep their order among themselves.
    store_.SetEasting(1, 1000.0, true);
    EXPECT_EQ(Order(&CPointStore::GetEastingOrder), (std::vector<int>{0, 2, 3, 4, 1}));
    store_.SetEasting(1, -1.0, true);
    EXPECT_EQ(Order(&CPointStore::GetEastingOrder), (std::vector<int>{1, 0, 2, 3, 4}));
    // The northings fall from 99 to 95, so record 4 starts as the lowest and at 1000 moves from
    // first to last.
    store_.SetNorthing(4, 1000.0, true);
    EXPECT_EQ(Order(&CPointStore::GetNorthingOrder), (std::vector<int>{3, 2, 1, 0, 4}));
    store_.SetNumber(0, 9, true);
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{2, 3, 4, 5, 9}));
}

TEST_F(SortOrdersTest, BatchRebuildsTheOrdersOnceAtTheEndAndFindsItsPointsMeanwhile)
{
    Append(5, 50.0, 5.0);
    Append(4, 40.0, 4.0);
    store_.BeginBatch();
    EXPECT_TRUE(store_.m_batchMode);
    Append(3, 30.0, 3.0);
    Append(1, 10.0, 1.0);
    Append(2, 20.0, 2.0);
    // The orders wait for the batch's end, but every point is found by number.
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{4, 5, 3, 1, 2}));
    EXPECT_EQ(Order(&CPointStore::GetEastingOrder), (std::vector<int>{1, 0, 2, 3, 4}));
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(store_.GetNumber(store_.FindByNumber(number)), number);
    EXPECT_EQ(store_.GetHighestNumber(), 5);
    // The deletion counts at once, before the orders are rebuilt: the plain search no longer finds
    // number 2, the search with the flag set still finds it at record 4, and 2 is free to be given
    // out again.
    store_.DeletePoint(2, true);
    EXPECT_EQ(store_.FindByNumber(2), kNotFound);
    EXPECT_EQ(store_.FindByNumber(2, true), 4);
    EXPECT_EQ(store_.NextFreeNumber(1, 1), 2);
    // The eastings are 50, 40, 30, 10 and 20 in record order, so the rebuilt order is 3, 4, 2, 1,
    // 0. The northings rise with them and give the same.
    store_.EndBatch();
    EXPECT_FALSE(store_.m_batchMode);
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{1, -2, 3, 4, 5}));
    EXPECT_EQ(Order(&CPointStore::GetEastingOrder), (std::vector<int>{3, 4, 2, 1, 0}));
    EXPECT_EQ(Order(&CPointStore::GetNorthingOrder), (std::vector<int>{3, 4, 2, 1, 0}));
}

TEST_F(SortOrdersTest, BatchOfDescendingNumbersTakesAboutAsLongAsAnAscendingOne)
{
    constexpr int kPoints = 40000;
    store_.m_writeThrough = false;
    const auto addBatch = [this](bool descending) {
        // Letting go of the job and removing its file before reopening makes both runs start from
        // an empty store, so their times can be compared.
        store_.Release();
        std::filesystem::remove(JobFile("db.job"));
        Reopen();
        store_.m_writeThrough = false;
        const auto start = std::chrono::steady_clock::now();
        store_.BeginBatch();
        for (int i = 1; i <= kPoints; ++i) {
            // The descending run goes from 40000 down to 1, so each new point belongs at the very
            // front of the number and easting orders, the costliest place to insert one.
            int number = descending ? kPoints + 1 - i : i;
            PointValues values;
            values.easting = number;
            if (store_.AddPoint(values, number, true, true) == kNotFound)
                ADD_FAILURE() << number;
        }
        // A number the batch already holds is a duplicate: the prompt (here none) is asked.
        int again = kPoints / 2;
        EXPECT_EQ(store_.AddPoint(PointValues{}, again, true, true), kNotFound);
        store_.EndBatch();
        return std::chrono::steady_clock::now() - start;
    };
    const auto ascending = addBatch(false);
    // This run comes second because the checks below look at the store it leaves, where number 1
    // was added last and is record 39999.
    const auto descending = addBatch(true);
    EXPECT_EQ(store_.GetCount(), kPoints);
    const std::vector<int> numbers = NumbersInNumberOrder();
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(store_.FindByNumber(1), kPoints - 1);
    // Moving each point to its place one by one took about 600 times as long as ascending adds.
    EXPECT_LT(descending, 5 * ascending + std::chrono::seconds(1))
        << std::chrono::duration<double>(descending).count() << " s against "
        << std::chrono::duration<double>(ascending).count() << " s";
}

TEST_F(SortOrdersTest, LargeOrderedAndEqualKeysRebuildWithoutDeepRecursion)
{
    store_.m_writeThrough = false;
    PointValues values;
    values.easting = 5.0;
    // The numbers arrive exactly reversed and the eastings are all equal, two inputs on which a
    // simple quicksort can recurse once per record and use up the stack.
    for (int number = kMaxRecords; number >= 1; --number)
        ASSERT_NE(store_.addpoints(0, number, values, false), kNotFound);
    store_.ReindexPointStore();
    std::vector<int> numbers = NumbersInNumberOrder();
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), kMaxRecords);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // Equal eastings keep their record order.
    EXPECT_EQ(store_.GetEastingOrder(0), 0);
    EXPECT_EQ(store_.GetEastingOrder(kMaxRecords - 1), kMaxRecords - 1);
}

TEST_F(SortOrdersTest, EmptyStoreRebuildsSilently)
{
    // With no records there is nothing to sort, so neither a status text nor a message may appear.
    store_.ReindexPointStore();
    EXPECT_TRUE(ui_.StatusTexts().empty());
    EXPECT_TRUE(ui_.Messages().empty());
}

}  // namespace
}  // namespace qm
