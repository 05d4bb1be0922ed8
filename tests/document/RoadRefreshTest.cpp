/*
 * Exercises the road refresh of a document: recalculating the roads, deleting a section's design
 * points, building the sections' intersect points and freeing the variable templates. A fixture
 * opens a five-point job over scripted road parts; those parts and the tracking view append to one
 * shared log, so a test can check the order of steps across them. The log is attached after the
 * job is open, so it starts without the steps of opening. The tests compare that log, the view's
 * hints and the point numbers still found in the store.
 */
#include "common/DoubleArray.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/FakeTrackingView.h"
#include "testing/FixtureBytes.h"
#include "testing/PointStoreTesting.h"
#include "testing/RoadServiceDoubles.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::FakeTrackingView;
using test::FixtureBytes;
using test::MakeRecord;
using test::WriteBytes;

// A job of points 1 to 5 with the road doubles; reference line 0 on road 3; sections at chainages 50
// (point 1) and 100 (points 2 and 4), the second current.
class RoadRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        std::vector<CPointRecord> records;
        for (int number = 1; number <= 5; ++number)
            records.push_back(MakeRecord(number, 10.0 * number, 0.0));
        WriteBytes(folder_ / "db.job", test::RecordBytes(records));
        // Set before the open, so that the document meets this road data from the start. The
        // interval test asks for road 3 because of this entry.
        parts_.parameters.referenceLines[0] = {true, 3};
        parts_.objects.sections = {{50.0, {1}}, {100.0, {2, 4}}};
        parts_.objects.currentSection = 1;
        ASSERT_TRUE(doc_.OnOpenDocument((folder_ / "db.job").string()));
        doc_.AddView(&view_);
        parts_.parameters.log = &log_;
        parts_.objects.log = &log_;
        view_.log = &log_;
    }
    void TearDown() override
    {
        // view_ is declared after doc_ and so is destroyed before it; removing it here keeps the
        // document from holding a pointer to a dead view.
        doc_.RemoveView(&view_);
        EXPECT_TRUE(doc_.OnCloseDocument());
        Profile::SetLocationForTests("");
    }

    // Asks the store for each number in turn, so the list is ascending and can be compared with a
    // literal; a deleted point drops out because its lookup gives kNotFound.
    std::vector<int> LiveNumbers()
    {
        std::vector<int> numbers;
        for (int number = 1; number <= 5; ++number)
            if (doc_.m_pointStore.FindByNumber(number) != kNotFound)
                numbers.push_back(number);
        return numbers;
    }

    test::TempFolder folder_;
    ScriptedUiServices ui_;
    test::ScopedRoadParts parts_;
    CQm1Doc doc_;
    FakeTrackingView view_{ViewKind::Plan};
    std::vector<std::string> log_;
};

TEST_F(RoadRefreshTest, RecalculateRoadsRunsItsStepsInOrderAndUpdatesTheViewsOnce)
{
    EXPECT_EQ(doc_.RecalculateRoads(), 0);
    std::vector<std::string> expected = {"reference lines read", "reference lines read",
                                         "reference lines read", "refresh 0"};
    for (int line = 0; line < kRoadLineCount; ++line)
        expected.push_back("save vertical design " + std::to_string(line));
    for (const char* step :
         {"load vertical designs -1", "load superelevation usage", "build section index", "update 0"})
        expected.push_back(step);
    EXPECT_EQ(log_, expected)
        << "the three kinds of range table, design lines, superelevation, sections, views";
    EXPECT_EQ(view_.hints, std::vector<int>{0});
}

TEST_F(RoadRefreshTest, RecalculateRoadsReadsTheRangeTablesAgain)
{
    CDoubleArray chainages;
    doc_.GetIntervalChainages(3, chainages);
    EXPECT_EQ(chainages.GetSize(), 0);
    FixtureBytes table;
    table.F64(0.0).F64(25.0).F64(10.0);
    // The table is written after the open, so the three chainages found later must come from the
    // recalculation reading the folder again.
    WriteBytes(folder_ / "lsext003.job", table.Bytes());
    doc_.RecalculateRoads();
    doc_.GetIntervalChainages(3, chainages);
    EXPECT_EQ(chainages.GetSize(), 3);

    // Road 3's reference line goes off: the next refresh keeps no table for it.
    parts_.parameters.referenceLines[0].on = false;
    doc_.RecalculateRoads();
    // Without this the three chainages from above could still be in the array, and a size of 0
    // would depend on the call clearing it.
    chainages.RemoveAll();
    doc_.GetIntervalChainages(3, chainages);
    EXPECT_EQ(chainages.GetSize(), 0);
}

TEST_F(RoadRefreshTest, AJobWithoutRoadObjectsStillUpdatesItsViews)
{
    test::TempFolder other;
    WriteBytes(other / "db.job", test::RecordBytes({MakeRecord(1, 0.0, 0.0)}));
    // The readers have to go before the open, which is when the document would get its road parts.
    JobPartReaders::Unregister(JobPart::RoadParameters);
    JobPartReaders::Unregister(JobPart::RoadObjects);
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument((other / "db.job").string()));
    FakeTrackingView view(ViewKind::Plan);
    doc.AddView(&view);
    EXPECT_EQ(doc.GetRoadObjects(), nullptr);
    EXPECT_EQ(doc.RecalculateRoads(), 0);
    // With no road objects both calls must return quietly; the single hint checked below is the
    // one from RecalculateRoads.
    doc.DeleteSectionDesignPoints(0.0);
    doc.OnSectionIntersectPoints();
    EXPECT_EQ(view.hints, std::vector<int>{0});
    EXPECT_EQ(doc.m_pointStore.FindByNumber(1), 0);
    doc.RemoveView(&view);
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(RoadRefreshTest, DeleteSectionDesignPointsDeletesTheCurrentSectionsPointsAtItsChainageOnly)
{
    // The chainage is matched with a small tolerance: 100.0009 is 0.0009 away from 100 and
    // deletes, 100.0011 is 0.0011 away and does not. 50.0 hits the other section exactly, but that
    // one is not current.
    struct Case {
        double chainage;
        bool deletes;
    } const cases[] = {{100.0, true},     {100.0009, true}, {99.9991, true},
                       {100.0011, false}, {99.998, false},  {50.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chainage);
        // Brings back what the case before deleted, so each case starts with five live points.
        for (int number : {2, 4})
            doc_.m_pointStore.UndeletePoint(number);
        log_.clear();
        view_.hints.clear();
        doc_.DeleteSectionDesignPoints(c.chainage);
        EXPECT_EQ(LiveNumbers(), c.deletes ? (std::vector<int>{1, 3, 5}) : (std::vector<int>{1, 2, 3, 4, 5}));
        const bool refreshed = std::find(log_.begin(), log_.end(), "build section index") != log_.end();
        EXPECT_EQ(refreshed, c.deletes);
        EXPECT_EQ(view_.hints, c.deletes ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST_F(RoadRefreshTest, SectionIntersectPointsRebuildsTheIndexAfterEachSectionAndReadsTheCountAgain)
{
    bool added = false;
    // The first rebuild grows the list from two sections to three. "intersect points 2" is logged
    // only if the loop reads the count again after each section. The flag stops further additions,
    // which would otherwise keep the loop running.
    parts_.objects.afterBuildSectionIndex = [this, &added] {
        if (!added)
            parts_.objects.sections.push_back({150.0, {}});
        added = true;
    };
    doc_.OnSectionIntersectPoints();
    EXPECT_EQ(log_,
              (std::vector<std::string>{"intersect points 0", "build section index", "intersect points 1",
                                        "build section index", "intersect points 2", "build section index"}));
}

TEST_F(RoadRefreshTest, TheVariableTemplatesAreFreed)
{
    // Two entries far apart are filled, so clearing just the first would be noticed.
    doc_.GetVariableTemplates()[0].push_back({10.0, 1.0, 2.0});
    doc_.GetVariableTemplates()[99].push_back({20.0, 1.0, 2.0});
    doc_.ClearVariableTemplates();
    for (const auto& table : doc_.GetVariableTemplates())
        EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace qm
