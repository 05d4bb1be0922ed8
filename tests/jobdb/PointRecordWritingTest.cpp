// Writing many records in one pass (CPointStore::RecordWriting): the fields, the extents, the
// count of changes and the grid of positions come out as the single setters leave them.

#include "testing/PointStoreTesting.h"

#include "jobdb/PointStoreRecordWriting.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm::test {
namespace {

using PointRecordWritingTest = PointStoreTest;

// The pass sits in its own block so that it has ended before the store's own getters are asked;
// the getters of the pass must give the new values while it is still open.
TEST_F(PointRecordWritingTest, FieldsAndExtentsFollowTheWrites)
{
    Append(1, 100.0, 200.0, 10.0);
    Append(2, 150.0, 180.0, 20.0);
    ASSERT_EQ(store_.FindOrAddLayer("WALLS"), 1);
    {
        CPointStore::RecordWriting records(store_);
        records.SetNumber(0, 11);
        records.SetEasting(0, 90.0);
        records.SetNorthing(1, 260.0);
        records.SetHeight(0, 30.1);
        // A missing height widens the minimum only, as the single setter does.
        records.SetHeight(1, 1e15);
        records.SetDesignHeight(1, 7.5);
        records.SetChainage(0, 12.5);
        records.SetOffset(0, -2.0);
        records.SetAttribute(1, kAttributeNotContourable);
        records.SetLayer(1, 1);
        EXPECT_EQ(records.GetNumber(0), 11);
        EXPECT_EQ(records.GetEasting(0), 90.0);
        EXPECT_EQ(records.GetLayer(1), 1);
    }
    EXPECT_EQ(store_.GetNumber(0), 11);
    EXPECT_EQ(store_.GetEasting(0), 90.0);
    EXPECT_EQ(store_.GetNorthing(1), 260.0);
    // Heights are kept in single precision and 30.1 has no exact float, so the expected value is
    // 30.1f widened to double. Values such as 7.5 and 12.5 are exact in either and are compared as
    // written.
    EXPECT_EQ(store_.GetHeight(0), static_cast<double>(30.1f));
    EXPECT_EQ(store_.GetHeight(1), static_cast<double>(1e15f));
    EXPECT_EQ(store_.GetDesignHeight(1), 7.5);
    EXPECT_EQ(store_.GetChainage(0), 12.5);
    EXPECT_EQ(store_.GetOffset(0), -2.0);
    EXPECT_EQ(store_.GetAttribute(1), kAttributeNotContourable);
    EXPECT_EQ(store_.GetLayerName(1), "WALLS");
    EXPECT_TRUE(store_.IsDirty());
    EXPECT_EQ(store_.GetMinEasting(), 90.0);
    EXPECT_EQ(store_.GetMaxNorthing(), 260.0);
    // The maximum rose from 20 to 30.1, and the 1e15 written to record 1 did not raise it.
    // Argument 1 asks for the range of design heights, where 7.5 is the only one this test sets.
    EXPECT_EQ(store_.GetMaxHeight(0), static_cast<double>(30.1f));
    EXPECT_EQ(store_.GetMinHeight(1), 7.5);
}

// No layer is added here, so index 9 has no entry in the table; the open pass itself must answer 0
// for it.
TEST_F(PointRecordWritingTest, ALayerBeyondTheTableReadsAsLayerZero)
{
    Append(1, 100.0, 200.0);
    CPointStore::RecordWriting records(store_);
    records.SetLayer(0, 9);
    EXPECT_EQ(records.GetLayer(0), 0);
}

TEST_F(PointRecordWritingTest, NumbersAndPositionsCountAsOneChangeWhenTheScopeEnds)
{
    struct Case {
        const char* what;
        void (*write)(CPointStore::RecordWriting&);
        bool counted;
    };
    const std::vector<Case> cases = {
        {"a number", [](CPointStore::RecordWriting& r) { r.SetNumber(0, 5); }, true},
        {"an easting", [](CPointStore::RecordWriting& r) { r.SetEasting(1, 1.0); }, true},
        {"a northing", [](CPointStore::RecordWriting& r) { r.SetNorthing(1, 1.0); }, true},
        {"a height", [](CPointStore::RecordWriting& r) { r.SetHeight(0, 3.0); }, false},
        {"an attribute", [](CPointStore::RecordWriting& r) { r.SetAttribute(0, 1); }, false},
        {"nothing", [](CPointStore::RecordWriting&) {}, false},
    };
    Append(1, 100.0, 200.0);
    Append(2, 150.0, 180.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, since the cases share one store and earlier ones have moved
        // the stamp.
        const std::uint64_t before = store_.GetPointsStamp();
        {
            CPointStore::RecordWriting records(store_);
            c.write(records);
            // An open pass holds its count back; the stamp may move only when the pass is
            // destroyed at the closing brace.
            EXPECT_EQ(store_.GetPointsStamp(), before);
        }
        EXPECT_EQ(store_.GetPointsStamp() != before, c.counted);
    }
}

TEST_F(PointRecordWritingTest, MovedPointsAreFoundAtTheirNewPlaces)
{
    // Point n becomes record n - 1, the points lying 10 apart along one northing. Record 9 is thus
    // point 10 at 1000 + 100 = 1100, and a radius of 1 reaches no neighbour.
    for (int n = 1; n <= 50; ++n)
        Append(n, 1000.0 + 10.0 * n, 5000.0);
    std::vector<int> within;
    // The search builds the grid of positions, which the moves must reach.
    store_.FindWithinRadius(1100.0, 5000.0, 1.0, within);
    ASSERT_EQ(within, std::vector<int>{9});
    {
        CPointStore::RecordWriting records(store_);
        // Record 9 passes through (2000, 5000) on its way and must end at (2000, 7000). Record 20,
        // at easting 1210, changes its northing alone.
        records.SetEasting(9, 2000.0);
        records.SetNorthing(9, 7000.0);
        records.SetNorthing(20, 7000.5);
    }
    store_.FindWithinRadius(1100.0, 5000.0, 1.0, within);
    EXPECT_TRUE(within.empty());
    store_.FindWithinRadius(2000.0, 7000.0, 1.0, within);
    EXPECT_EQ(within, std::vector<int>{9});
    store_.FindWithinRadius(1210.0, 7000.5, 1.0, within);
    EXPECT_EQ(within, std::vector<int>{20});
}

TEST_F(PointRecordWritingTest, PlacesReadOnceFollowEveryChangeOfTheRecords)
{
    // Each case changes record 1, point 2 at (150, 180), after the places were read.
    struct Case {
        const char* what;
        void (*change)(CPointStore&);
        // The place expected of record 1 afterwards; a deleted point keeps its position and
        // carries its number negated, 2 becoming -2.
        PointPlace changed;
    };
    const std::vector<Case> cases = {
        {"a move", [](CPointStore& s) { s.SetEasting(1, 175.0, true); }, {2, 175.0, 180.0}},
        {"a new number", [](CPointStore& s) { s.SetNumber(1, 12, true); }, {12, 150.0, 180.0}},
        {"a deletion", [](CPointStore& s) { s.DeleteRecord(1); }, {-2, 150.0, 180.0}},
        {"a pass of writes",
         [](CPointStore& s) {
             CPointStore::RecordWriting records(s);
             records.SetNorthing(1, 190.0);
         },
         {2, 150.0, 190.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the job file before reopening gives each case an empty store, so its two points
        // are again records 0 and 1.
        std::filesystem::remove(JobFile("db.job"));
        Reopen();
        Append(1, 100.0, 200.0);
        Append(2, 150.0, 180.0);
        // This read must come before the change: without it no earlier list would exist for the
        // change to outdate.
        ASSERT_EQ(store_.Places()->at(1).easting, 150.0);
        c.change(store_);
        const std::shared_ptr<const std::vector<PointPlace>> places = store_.Places();
        ASSERT_EQ(places->size(), 2u);
        EXPECT_EQ(places->at(1).number, c.changed.number);
        EXPECT_EQ(places->at(1).easting, c.changed.easting);
        EXPECT_EQ(places->at(1).northing, c.changed.northing);
    }
    // A point added, and one written while a pass of writes is still open, whose changes count
    // only at its end.
    Append(3, 300.0, 400.0);
    // The last case left two records, so point 3 is record 2. This read also gives the open pass
    // below an earlier list to outdate.
    EXPECT_EQ(store_.Places()->size(), 3u);
    CPointStore::RecordWriting records(store_);
    records.SetEasting(2, 310.0);
    EXPECT_EQ(store_.Places()->at(2).easting, 310.0);
}

}  // namespace
}  // namespace qm::test
