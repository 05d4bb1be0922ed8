/*
 * Runs the lot array, autoline and autoroad commands on a real job in a temporary folder, and
 * checks the chainage, cul-de-sac and equal-segment calculations on literal values without a job.
 * The fixture writes its records, opens them as a document, and lets the tests read results back
 * from the string folders and the point store. Its run helpers pass next_ as the first new point
 * number and take it back from the result, so repeated runs in one test do not reuse numbers. The
 * numbers that a run reports as stored gather in stored_ until a test clears it.
 */
#include "cogo/Autoline.h"
#include "cogo/Autoroad.h"
#include "cogo/CulDeSac.h"
#include "cogo/EqualSegments.h"
#include "cogo/LotArray.h"
#include "document/JobFolders.h"

#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kTolerance = 1e-6;

// A job holding point 1 at (1000, 1000) and a road of points 20.., open in a document whose input
// modes store the computed values as they are; new points are numbered from 101.
class LotDesignTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can rely on an open
    // document.
    void SetUp() override
    {
        // Records() is virtual and is called from SetUp, not from a constructor, so an override in
        // a derived fixture supplies its own job.
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(folder_.Path(), "job", Records())));
        doc_.m_modes.ResetInputModes();
        ui_.ClearRecords();
    }

    // Expects an open document: a test that closes doc_ itself has to open it again before it
    // returns.
    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // Point 1, and points 20 to 24 of road 1 at chainages 0 to 40 with offsets about 5 m.
    virtual std::vector<CPointRecord> Records()
    {
        std::vector<CPointRecord> records{MakeRecord(1, 1000.0, 1000.0)};
        // Point 21 lies 0.5 mm off 5 m and point 22 lies 2 mm off, one on each side of the
        // one-millimetre tolerance that the autoline tests check.
        const float offsets[] = {5.0f, 4.9995f, 4.998f, 5.0f, 5.0f};
        for (int i = 0; i < 5; ++i) {
            CPointRecord record = MakeRecord(20 + i, 2000.0 + 10.0 * i, 2005.0);
            record.road = 1;
            record.chainage = static_cast<float>(10 * i);
            record.offset = offsets[i];
            records.push_back(record);
        }
        return records;
    }

    // Creates the folder on the first call and finds it afterwards, so a test may ask for it
    // before any run. The dereference relies on "lots" being an accepted name; a refused one gives
    // a null pointer.
    CStringFolder& Lots() { return *FindOrAddJobFolder(doc_, "lots"); }

    LotArrayRun RunLots(const std::vector<LotArrayCells>& rows,
                        LotNumbering numbering = LotNumbering::Straight)
    {
        LotStyle style;
        style.numbering = numbering;
        // Lot ids start again at 1 in each run while point numbers carry on from next_. The
        // callback collects the new point numbers in the order they are stored.
        const LotArrayRun run = RunLotArrays(doc_, Lots(), rows, style, {1, next_, 0, 0},
                                             [this](int n) { stored_.push_back(n); });
        next_ = run.nextPoint;
        return run;
    }

    std::vector<std::string> LotIds()
    {
        std::vector<std::string> ids;
        CStringFolder& lots = Lots();
        // Store order is the order in which the lots were added, which the numbering test depends
        // on.
        for (int s = 0; s < lots.GetStore().GetStringCount(); ++s)
            ids.push_back(lots.GetStringId(s));
        return ids;
    }

    std::vector<int> Vertices(CStringFolder& folder, int s)
    {
        // Gives point numbers, not record indexes. A closed lot lists its first number again at
        // the end.
        std::vector<int> numbers;
        for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i)
            numbers.push_back(folder.GetStore().GetVertexPoint(s, i));
        return numbers;
    }

    WorldPoint Point(int number)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        // A fatal assertion needs a function that returns void, so this one is an EXPECT that
        // names the missing point.
        EXPECT_NE(record, kNotFound) << "point " << number;
        return {doc_.m_pointStore.GetEasting(record), doc_.m_pointStore.GetNorthing(record)};
    }

    // Members are destroyed in reverse order, so doc_ goes before the temporary folder its job
    // lies in and before the UI services.
    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    std::vector<int> stored_;
    int next_ = 101;  // the next run's first new point
};

// Front east, sides north: lots of 10 by 30.
LotArrayCells EastRow(const std::string& point, const std::string& fronts, const std::string& deep,
                      const std::string& road = "0.0", const std::string& arrays = "1")
{
    // In order: first point, front bearing, side bearing, lots along the front, front length, side
    // length, lots deep, road width after an array, and number of arrays. They are text because
    // the command reads them as table cells.
    return {point, "90", "0", fronts, "10", "30", deep, road, arrays};
}

// --- Lot arrays -----------------------------------------------------------------------------------

struct NumberingCase {
    LotNumbering numbering;
    std::vector<std::string> ids;  // in the order the lots are added: front, rear, front, rear, ...
};

// Each parameter gets a fresh fixture, so both numberings start from the same job, at lot 1 and
// point 101.
class LotNumberingTest : public LotDesignTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(LotNumberingTest, TwoDeepLotsAreNumberedStaggeredOrStraightAndTheNextArrayStartsAtSeven)
{
    const LotArrayRun run = RunLots({EastRow("1", "3", "2")}, GetParam().numbering);
    EXPECT_THAT(run.failure, IsEmpty());
    // Three fronts two deep make six lots, ids 1 to 6, so the next free id is 7.
    EXPECT_EQ(run.firstId, 7);
    std::vector<std::string> ids = LotIds();
    EXPECT_EQ(ids, GetParam().ids);
}

// The lots are added as front and rear pairs in both cases. Staggered numbers each pair in turn: 1
// and 2, then 3 and 4. Straight numbers the whole front row 1 to 3 before the rear row 4 to 6, so
// the pairs read 1 and 4, 2 and 5, 3 and 6.
INSTANTIATE_TEST_SUITE_P(
    Numberings, LotNumberingTest,
    ::testing::Values(NumberingCase{LotNumbering::Staggered, {"1", "2", "3", "4", "5", "6"}},
                      NumberingCase{LotNumbering::Straight, {"1", "4", "2", "5", "3", "6"}}));

TEST_F(LotDesignTest, TwoArraysOfTwoOneDeepAcrossARoadMakeTwelvePointsAndFourLots)
{
    const LotArrayRun run = RunLots({EastRow("1", "2", "1", "20", "2")});
    EXPECT_THAT(run.failure, IsEmpty());
    // Two lots side by side have six corners, of which point 1 exists already, so an array stores
    // five. A road point follows each array, the last one included: 2 * (5 + 1) = 12, numbers 101
    // to 112.
    EXPECT_EQ(stored_.size(), 12u);
    EXPECT_EQ(LotIds().size(), 4u);
    EXPECT_EQ(run.nextPoint, 113);
    // The second array starts at the road point, 20 m on from the last front corner.
    const WorldPoint road = Point(106);
    EXPECT_NEAR(road.easting, 1040.0, kTolerance);
    EXPECT_NEAR(road.northing, 1000.0, kTolerance);
    // Strings 0 and 1 are the first array's lots, so string 2 is the first lot across the road.
    EXPECT_EQ(Vertices(Lots(), 2).front(), 106);
}

TEST_F(LotDesignTest, ARoadOfFiveMillimetresIsNoGapAndSixMillimetresIsARoadPoint)
{
    RunLots({EastRow("1", "1", "1", "0.005", "2")});
    // Without a road point each one-lot array stores three corners, 2 * 3 = 6.
    EXPECT_EQ(stored_.size(), 6u);
    // The second array starts at the first array's front corner.
    EXPECT_EQ(Vertices(Lots(), 1).front(), 101);

    // Only the list of numbers is cleared. The two lots of the first run stay in the folder, so
    // this run adds strings 2 and 3.
    stored_.clear();
    RunLots({EastRow("1", "1", "1", "0.006", "2")});
    // Each array now stores its three corners and a road point, 2 * (3 + 1) = 8.
    EXPECT_EQ(stored_.size(), 8u);
    // Indexes 0 to 2 are the first array's corners, so index 3 is its road point, at 1000 + 10 +
    // 0.006 east.
    const int roadPoint = stored_[3];
    EXPECT_NEAR(Point(roadPoint).easting, 1010.006, kTolerance);
    EXPECT_EQ(Vertices(Lots(), 3).front(), roadPoint);
}

TEST_F(LotDesignTest, ARowOfLContinuesFromWhereThePreviousRowEnded)
{
    // The letter stands in place of a point number. It works in lower case here, and the failure
    // cases below use the capital.
    RunLots({EastRow("1", "2", "1"), EastRow("l", "1", "1")});
    ASSERT_EQ(LotIds().size(), 3u);
    // Row 1 ends at its last front corner, 20 m east of point 1.
    const int reached = Vertices(Lots(), 1)[1];
    // Vertex 1 of a lot is its second front corner. String 1 is the lot from 1010 to 1020 east, so
    // this is the far end of row 1.
    EXPECT_NEAR(Point(reached).easting, 1020.0, kTolerance);
    EXPECT_EQ(Vertices(Lots(), 2).front(), reached);
}

TEST_F(LotDesignTest, EveryLotIsAClosedStringOfFrontTimesDepth)
{
    RunLots({EastRow("1", "3", "2", "15", "2")});
    CStringFolder& lots = Lots();
    // Three fronts, two deep, in two arrays: 3 * 2 * 2 = 12.
    ASSERT_EQ(lots.GetStore().GetStringCount(), 12);
    for (int s = 0; s < lots.GetStore().GetStringCount(); ++s) {
        double area = 0.0;
        lots.GetArea(s, area);
        // The sign of the area is left out of the check; only its size of 10 * 30 counts.
        EXPECT_NEAR(std::fabs(area), 300.0, 1e-6) << "lot " << lots.GetStringId(s);
        const std::vector<int> vertices = Vertices(lots, s);
        // Four corners and the first one repeated to close the string.
        ASSERT_EQ(vertices.size(), 5u);
        EXPECT_EQ(vertices.front(), vertices.back());
    }
}

TEST_F(LotDesignTest, ARowThatCannotRunStopsWithItsMessageAndEarlierRowsStay)
{
    // In each case the last row is the one that fails, and each row before it makes exactly one
    // lot. The expected number of lots added is therefore the number of rows less one.
    struct Case {
        std::vector<LotArrayCells> rows;
        std::string message;
    };
    // The causes in turn: no earlier row to continue from, three lots deep, a first point that is
    // not in the job, a NULL length and an empty bearing. The row numbers in the messages count
    // from 1.
    const Case cases[] = {
        {{EastRow("L", "1", "1")}, kFirstRowNeedsPoint},
        {{EastRow("1", "1", "1"), EastRow("1", "1", "3")}, kOneOrTwoDeep},
        {{EastRow("1", "1", "1"), EastRow("77", "1", "1")}, "Row 2: point 77 is not in the job"},
        {{EastRow("1", "1", "1"), {"1", "90", "0", "1", "NULL", "30", "1", "0", "1"}},
         "Row 2: enter a value for \"Front\""},
        {{EastRow("1", "1", "1"), {"1", "90", "", "1", "10", "30", "1", "0", "1"}},
         "Row 2: enter a value for \"Side Brg\""},
    };
    for (const Case& c : cases) {
        // The cases share one document and its folder, so lots are counted as a difference from
        // the start of each case.
        const int before = Lots().GetStore().GetStringCount();
        const LotArrayRun run = RunLots(c.rows);
        EXPECT_EQ(run.failure, c.message);
        EXPECT_EQ(Lots().GetStore().GetStringCount() - before, static_cast<int>(c.rows.size()) - 1)
            << c.message;
    }
}

TEST_F(LotDesignTest, AnEmptyFirstPtChangesNothing)
{
    // An empty first point is no failure, unlike an empty bearing in a row that has a first point:
    // the run ends with no message, no points and no lots.
    const LotArrayRun run = RunLots({EastRow("", "1", "1")});
    EXPECT_THAT(run.failure, IsEmpty());
    EXPECT_THAT(stored_, IsEmpty());
    EXPECT_THAT(LotIds(), IsEmpty());
}

TEST_F(LotDesignTest, ARefusedStoreStopsTheRunWithoutALotOnAMissingNumber)
{
    // Row 1 stores 16 to 18; row 2's rear corner would take number 20, which the job holds, and
    // the duplicate-number prompt is cancelled.
    ScriptedDuplicateNumberPrompt duplicates;
    // Calls the command directly, because the numbers have to start at 16 to run into point 20 and
    // next_ would start them at 101.
    const LotArrayRun run = RunLotArrays(doc_, Lots(), {EastRow("1", "1", "1"), EastRow("l", "1", "1")}, {},
                                         {1, 16, 0, 0}, [this](int n) { stored_.push_back(n); });
    EXPECT_EQ(run.failure, "Row 2: point 20 could not be stored");
    // Row 2 had already stored its front corner as 19 when number 20 was refused. That point stays
    // in the job, but no lot is added that would refer to the missing corner.
    EXPECT_THAT(stored_, ElementsAre(16, 17, 18, 19));
    ASSERT_EQ(Lots().GetStore().GetStringCount(), 1);
    EXPECT_THAT(Vertices(Lots(), 0), ElementsAre(1, 16, 17, 18, 1));
    // The refused number was not used up, so the next free point is still 20.
    EXPECT_EQ(run.nextPoint, 20);
}

TEST_F(LotDesignTest, AFolderTypedInAnotherCaseGetsTheLotsAndKeepsThemThroughASave)
{
    CStringFolder* typed = FindOrAddJobFolder(doc_, "LOTS");
    ASSERT_NE(typed, nullptr);
    // Both spellings must lead to the same folder object. A second folder differing only in case
    // would split the lots between them.
    EXPECT_EQ(typed, FindJobFolder(doc_, "lots"));
    // The last argument shows that a run accepts an empty callback.
    RunLotArrays(doc_, *typed, {EastRow("1", "2", "1")}, {}, {1, 101, 0, 0}, {});
    EXPECT_EQ(Lots().GetStore().GetStringCount(), 2);
    // Closing is the only step between adding the lots and reading them back, so they have to be
    // on disk once it returns.
    EXPECT_TRUE(doc_.OnCloseDocument());

    // A separate document object, so the count below comes from the files and not from what doc_
    // held in memory.
    CQm1Doc again;
    ASSERT_TRUE(again.OnOpenDocument((folder_.Path() / "db.job").string()));
    CStringFolder* reopened = FindJobFolder(again, "lots");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetStore().GetStringCount(), 2);
    EXPECT_TRUE(again.OnCloseDocument());
    // TearDown expects to close an open document.
    ASSERT_TRUE(doc_.OnOpenDocument((folder_.Path() / "db.job").string()));
}

TEST_F(LotDesignTest, OnlyPlainFolderNamesAreTaken)
{
    // Path separators, a drive colon, an empty name and a control character are each refused with
    // a null pointer. The hex escape ends before the letter t, which is no hex digit, so the last
    // name holds character 1 between "lo" and "ts".
    for (const char* name : {"../lots", "a/b", "c:lots", "", "lo\x01ts"})
        EXPECT_EQ(FindOrAddJobFolder(doc_, name), nullptr) << name;
}

// --- Autoline -------------------------------------------------------------------------------------

TEST_F(LotDesignTest, AutolineTakesTheBandWithinAMillimetreInChainageOrderPassingDeletedPoints)
{
    // The arguments are the road and the two limits of the offset band. Point 21 at 4.9995 is 0.5
    // mm outside and is taken; point 22 at 4.998 is 2 mm outside and is left out.
    EXPECT_THAT(AutolinePoints(doc_.m_pointStore, {1, 5.0, 5.0}), ElementsAre(20, 21, 23, 24));
    doc_.m_pointStore.DeletePoint(23, true);
    ASSERT_EQ(doc_.m_pointStore.FindByNumber(23), kNotFound);
    EXPECT_THAT(AutolinePoints(doc_.m_pointStore, {1, 5.0, 5.0}), ElementsAre(20, 21, 24));
    // No point belongs to road 2, which gives an empty list and not an error.
    EXPECT_THAT(AutolinePoints(doc_.m_pointStore, {2, 5.0, 5.0}), IsEmpty());
}

TEST_F(LotDesignTest, AutolineNeedsTwoPointsAndJoinsThemInTheJobsFolderOfThatName)
{
    // Only point 22 falls in this band, since point 21 is 1.5 mm away. One point makes no line,
    // and the next check shows that the run stops before it creates the folder.
    EXPECT_EQ(RunAutoline(doc_, {1, 4.998, 4.998}, {"edge", "1", 0, 1}), kAutolineNothing);
    EXPECT_EQ(FindJobFolder(doc_, "edge"), nullptr);
    // This band holds enough points, so the message can only come from the folder name.
    EXPECT_EQ(RunAutoline(doc_, {1, 5.0, 5.0}, {"a/b", "1", 0, 1}), kFolderNameMessage);

    // An empty result means success. The name is typed in capitals and the string is then read
    // through "lots".
    EXPECT_THAT(RunAutoline(doc_, {1, 5.0, 5.0}, {"LOTS", "e5", 0, 1}), IsEmpty());
    CStringFolder& lots = Lots();
    ASSERT_EQ(lots.GetStore().GetStringCount(), 1);
    EXPECT_EQ(lots.GetStringId(0), "e5");
    EXPECT_THAT(Vertices(lots, 0), ElementsAre(20, 21, 23, 24));
}

// --- Autoroad -------------------------------------------------------------------------------------

TEST(AutoroadChainages, RangesStepUpToTheirEndWithinAMillimetre)
{
    struct Case {
        ChainageRangeCells row;
        std::vector<double> chainages;
    };
    // At 99.9995 the step to 100 is 0.5 mm past the end and is kept as 100, not cut back to the
    // end; at 99.998 it is 2 mm past, so the list stops at 80. A negative interval, a missing
    // interval with a To, and an interval under a millimetre each give an empty list. A From on
    // its own gives that single chainage.
    const Case cases[] = {
        {{"0", "100", "20"}, {0, 20, 40, 60, 80, 100}},
        {{"0", "99.9995", "20"}, {0, 20, 40, 60, 80, 100}},
        {{"0", "99.998", "20"}, {0, 20, 40, 60, 80}},
        {{"100", "0", "-20"}, {}},
        {{"100", "100", "-20"}, {}},
        {{"0", "100", "20"}, {0, 20, 40, 60, 80, 100}},
        {{"35", "", ""}, {35}},
        {{"0", "100", ""}, {}},
        {{"0", "100", "0.0005"}, {}},
    };
    for (const Case& c : cases) {
        const auto found = RangeChainages({c.row}, 0);
        // An empty list still counts as a value; only a cell that cannot be read leaves it unset.
        ASSERT_TRUE(found.value) << c.row.from << " " << c.row.to << " " << c.row.interval;
        ASSERT_EQ(found.value->size(), c.chainages.size()) << c.row.to << " " << c.row.interval;
        for (std::size_t i = 0; i < c.chainages.size(); ++i)
            EXPECT_NEAR((*found.value)[i], c.chainages[i], 1e-9);
    }
}

TEST(AutoroadChainages, TheTableEndsAtAnEmptyFromAndRefusesCellsThatHoldNoLength)
{
    // The second row's empty From ends the table although its other cells are filled, so the 7
    // below it is not read.
    const auto two = RangeChainages({{"5", "", ""}, {"", "100", "20"}, {"7", "", ""}}, 0);
    ASSERT_TRUE(two.value);
    EXPECT_THAT(*two.value, ElementsAre(5.0));
    // NULL is not the same as empty: it is refused with a message instead of ending the table.
    EXPECT_EQ(RangeChainages({{"5", "", ""}, {"NULL", "", ""}}, 0).failure,
              "Row 2: enter a length for \"From\"");
    EXPECT_EQ(RangeChainages({{"0", "NULL", "20"}}, 0).failure, "Row 1: enter a length for \"To\"");
    EXPECT_EQ(RoadOffsets({{"0", ""}, {"x", ""}}, 0).failure, "Column 2: enter a length for \"Off\"");
}

TEST(AutoroadChainages, BothMergesTheVertexChainagesDroppingThoseWithinAMillimetre)
{
    // 0.0004 is 0.4 mm from the chainage 0 already listed and is dropped, while 73.2 is sorted
    // into its place.
    EXPECT_THAT(MergeChainages({0.0, 50.0, 100.0}, {0.0004, 73.2}), ElementsAre(0.0, 50.0, 73.2, 100.0));
    // A vertex chainage past the last range value is still added.
    EXPECT_THAT(MergeChainages({0.0, 50.0}, {120.0}), ElementsAre(0.0, 50.0, 120.0));
}

TEST(AutoroadChainages, TheOffsetsRunToTheFirstEmptyOneWithTheirHeightAdjustments)
{
    // The third column has an adjustment but no offset, so the list ends there and the 7 after it
    // is ignored.
    const auto offsets = RoadOffsets({{"0", ""}, {"-5", "0.15"}, {"", "3"}, {"7", ""}}, 0);
    ASSERT_TRUE(offsets.value);
    ASSERT_EQ(offsets.value->size(), 2u);
    EXPECT_DOUBLE_EQ((*offsets.value)[1].offset, -5.0);
    EXPECT_DOUBLE_EQ((*offsets.value)[1].heightAdjustment, 0.15);
    EXPECT_EQ(RoadFolderName(false), "lotrd0");
    EXPECT_EQ(RoadFolderName(true), "lotrd1");
}

// A centreline of points 60.. with heights: a straight of 50 m north from (0, 0), then a curve
// clockwise about (50, 50) through a quarter circle to (50, 100), whose point has no height.
class AutoroadTest : public LotDesignTest {
protected:
    std::vector<CPointRecord> Records() override
    {
        // Replaces the base records altogether, so neither point 1 nor road 1 exists in these
        // tests.
        return {MakeRecord(60, 0.0, 0.0, 10.0f), MakeRecord(61, 0.0, 50.0, 20.0f), MakeRecord(62, 50.0, 50.0),
                MakeRecord(63, 50.0, 100.0)};
    }

    void SetUp() override
    {
        // The base SetUp comes first because the folder can only be added once the document is
        // open.
        LotDesignTest::SetUp();
        centreline_ = FindOrAddJobFolder(doc_, "road");
        centreline_->AddString("cl", 0, 1);
        centreline_->AppendVertex(60, 0);
        centreline_->AppendVertex(61, 0);
        // An arc is held as start, centre, end. The direction flag sits on the centre vertex,
        // between the two points the arc joins.
        centreline_->AppendVertex(62, VertexFlagsOfArcDirection(kArcClockwise));
        centreline_->AppendVertex(63, 0);
    }

    AutoroadRun Run(const std::vector<double>& chainages, const std::vector<RoadOffset>& offsets,
                    const AutoroadOptions& options)
    {
        // Uses string 0, the only one in the centreline folder, and carries the point numbers on
        // from one run to the next.
        const AutoroadRun run = RunAutoroad(doc_, *centreline_, 0, chainages, offsets, options, next_,
                                            [this](int n) { stored_.push_back(n); });
        next_ = run.nextPoint;
        return run;
    }

    // Takes the getter as a member pointer, so one helper reads heights, design heights, chainages
    // and offsets. The number has to be one the job holds.
    double Field(int number, double (CPointStore::*get)(int))
    {
        return (doc_.m_pointStore.*get)(doc_.m_pointStore.FindByNumber(number));
    }

    // Set in SetUp after the document is opened; the fixture does not delete it.
    CStringFolder* centreline_ = nullptr;
};

TEST_F(AutoroadTest, AlignmentChainagesAreTheVerticesWithoutTheArcCentre)
{
    const std::vector<double> chainages = AlignmentChainages(*centreline_, 0);
    // Four vertices give three chainages: 0, 50 at the start of the curve and 50 + 25 * pi, about
    // 128.54, at its end. The quarter circle of radius 50 is 25 * pi long.
    ASSERT_EQ(chainages.size(), 3u);
    EXPECT_NEAR(chainages[1], 50.0, 1e-9);
    EXPECT_NEAR(chainages[2], 50.0 + 25.0 * std::numbers::pi, 1e-9);
}

TEST_F(AutoroadTest, OffsetStringsCarryTheCurvesCentreSoTheyAreConcentricArcs)
{
    const double onCurve = 50.0 + 12.5 * std::numbers::pi;  // half way round
    const AutoroadRun run = Run({10.0, onCurve}, {{0.0, 0.0}, {5.0, 0.0}}, {false, 0, true, false, false});
    EXPECT_FALSE(run.refused);
    // Two chainages at two offsets. The arc centre in the strings is the existing point 62, so it
    // adds nothing to the count.
    EXPECT_EQ(stored_.size(), 4u);
    CStringFolder* road = FindJobFolder(doc_, "lotrd0");
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->GetStore().GetStringCount(), 2);
    EXPECT_EQ(road->GetStringId(1), "2");
    // Points are numbered offset by offset: 101 and 102 at offset 0, then 103 and 104 at offset 5.
    EXPECT_THAT(Vertices(*road, 1), ElementsAre(103, 62, 104));
    EXPECT_EQ(road->GetStore().GetArcDirection(1, 1), kArcClockwise);
    // 5 m right of a clockwise curve lies 5 m nearer its centre.
    const WorldPoint off = Point(104);
    // The centreline radius of 50 less the offset of 5.
    EXPECT_NEAR(DistanceBetween(off.easting, off.northing, 50.0, 50.0), 45.0, 1e-6);
    // Without road data the points carry road 0, chainage 0 and offset 0.
    EXPECT_EQ(doc_.m_pointStore.GetRoadNumber(doc_.m_pointStore.FindByNumber(104)), 0);
    EXPECT_DOUBLE_EQ(Field(104, &CPointStore::GetChainage), 0.0);
}

TEST_F(AutoroadTest, TaggedPointsGoToLotrd1WithRoadChainageAndOffset)
{
    // The first two options ask for road data and give the road number 7. They also move the
    // output from lotrd0 to lotrd1.
    Run({10.0}, {{-3.0, 0.0}}, {true, 7, true, false, false});
    EXPECT_EQ(FindJobFolder(doc_, "lotrd0"), nullptr);
    ASSERT_NE(FindJobFolder(doc_, "lotrd1"), nullptr);
    EXPECT_EQ(doc_.m_pointStore.GetRoadNumber(doc_.m_pointStore.FindByNumber(101)), 7);
    EXPECT_NEAR(Field(101, &CPointStore::GetChainage), 10.0, 1e-5);
    EXPECT_NEAR(Field(101, &CPointStore::GetOffset), -3.0, 1e-5);
}

TEST_F(AutoroadTest, HeightsFollowTheCentrelinePlusTheAdjustmentAndAMissingHeightStaysMissing)
{
    // Chainage 25 lies half way up the straight (heights 10 and 20); the curve ends on a point
    // without a height.
    const double onCurve = 50.0 + 12.5 * std::numbers::pi;
    // Half way between 10 and 20 is 15, and the adjustment makes 15.5. On the curve one end has no
    // height, so the result is null, not the adjustment alone.
    Run({25.0, onCurve}, {{0.0, 0.5}}, {false, 0, false, true, false});
    EXPECT_NEAR(Field(101, &CPointStore::GetHeight), 15.5, 1e-5);
    EXPECT_TRUE(IsNullValue(Field(102, &CPointStore::GetHeight)));

    // Cleared so that stored_[0] is the first point of the second run.
    stored_.clear();
    Run({25.0}, {{0.0, -1.0}}, {false, 0, false, true, true});
    // With the last option set, 15 - 1 = 14 goes to the design height and the ordinary height
    // stays null.
    EXPECT_NEAR(Field(stored_[0], &CPointStore::GetDesignHeight), 14.0, 1e-5);
    EXPECT_TRUE(IsNullValue(Field(stored_[0], &CPointStore::GetHeight)));
}

TEST_F(AutoroadTest, AChainageBeyondTheCentrelineStoresNothingAndIsListed)
{
    // The centreline is about 128.54 m long, so 500 has no position. The run carries on past it
    // and still stores chainage 20.
    const AutoroadRun run = Run({10.0, 500.0, 20.0}, {{0.0, 0.0}}, {});
    EXPECT_EQ(stored_.size(), 2u);
    EXPECT_THAT(run.withoutPosition, ElementsAre(500.0));
    // The bound catches a point stored at some far-off position instead of on the centreline.
    for (const int number : stored_)
        EXPECT_LT(std::fabs(Point(number).northing), 1e6);
    EXPECT_EQ(ChainagesNotSetOutMessage(run.withoutPosition, 0),
              "No position on the centreline at chainage 500.000; nothing was stored there.");
}

// --- Cul-de-sac -----------------------------------------------------------------------------------

TEST(CulDeSacDesign, AStraightEndSetsOutNineOrTenPointsWithTheFilletsSeventeenMetresBack)
{
    const WorldPoint previous{0.0, 0.0};
    const WorldPoint end{0.0, 100.0};
    // Road width 10, fillet radii 5 and 5, bulb radius 15, and the end point taken as the bulb
    // centre.
    CulDeSacSizes sizes{10.0, 5.0, 5.0, 15.0, true};
    const CulDeSacPoints centred = StraightEndCulDeSac(previous, end, sizes);
    EXPECT_THAT(centred.failure, IsEmpty());
    ASSERT_EQ(centred.points.size(), 9u);
    // A fillet centre lies 5 + 5 = 10 from the centreline, half the road width plus the fillet
    // radius, and 15 + 5 = 20 from the bulb centre. Its distance back along the road is sqrt(20 *
    // 20 - 10 * 10) = sqrt(300), about 17.32.
    const double d = std::sqrt(300.0);
    // Right edge tangent point, fillet centre, bulb tangent point; the same on the left.
    EXPECT_NEAR(centred.points[0].easting, 5.0, kTolerance);
    EXPECT_NEAR(centred.points[0].northing, 100.0 - d, kTolerance);
    EXPECT_NEAR(centred.points[1].easting, 10.0, kTolerance);
    EXPECT_NEAR(DistanceBetween(centred.points[2], end), 15.0, kTolerance);
    EXPECT_NEAR(centred.points[3].easting, -5.0, kTolerance);
    EXPECT_NEAR(centred.points[3].northing, 100.0 - d, kTolerance);
    // The bulb: a quarter turn left of travel (west), ahead, then a quarter turn right.
    EXPECT_NEAR(centred.points[6].easting, -15.0, kTolerance);
    EXPECT_NEAR(centred.points[7].northing, 115.0, kTolerance);
    EXPECT_NEAR(centred.points[8].easting, 15.0, kTolerance);

    // The end is now where the fillets begin, so the bulb centre lies sqrt(300) further on. It is
    // a new point, listed first, which makes ten.
    sizes.endIsCentre = false;
    const CulDeSacPoints beyond = StraightEndCulDeSac(previous, end, sizes);
    ASSERT_EQ(beyond.points.size(), 10u);
    EXPECT_NEAR(beyond.points[0].northing, 100.0 + d, kTolerance);
}

TEST(CulDeSacDesign, ABulbNarrowerThanTheRoadHasNoSolutionAndNoPoints)
{
    // Half the road is 10 and the bulb radius only 9. The fillet centre would have to be 15 off
    // the centreline but 14 from the bulb centre, which no point satisfies.
    const CulDeSacPoints none = StraightEndCulDeSac({0.0, 0.0}, {0.0, 100.0}, {20.0, 5.0, 5.0, 9.0, true});
    EXPECT_EQ(none.failure, kCulDeSacNoSolution);
    EXPECT_THAT(none.points, IsEmpty());
}

TEST(CulDeSacDesign, AnArcEndPutsTheFilletsOnTheirSidesOfTheCurve)
{
    // A clockwise centreline about (0, 0) of radius 100 ending at (100, 0), heading south.
    const WorldPoint centre{0.0, 0.0};
    const WorldPoint end{100.0, 0.0};
    // Heading south at (100, 0), right is towards the curve's centre, so the right fillet centre
    // is at 100 - (5 + 5) = 90 from it.
    const CulDeSacPoints points = ArcEndCulDeSac(centre, kArcClockwise, end, {10.0, 5.0, 5.0, 15.0, true});
    EXPECT_THAT(points.failure, IsEmpty());
    // Fatal, since the first and last points are read below. Here index 0 is the right fillet
    // centre, not an edge tangent point as for a straight end.
    ASSERT_GE(points.points.size(), 10u);
    // The right fillet centre lies inside the curve (90 m from its centre), behind the bulb centre.
    EXPECT_NEAR(DistanceBetween(points.points[0], centre), 90.0, kTolerance);
    // Travel is southward at the end, so a positive northing means behind it.
    EXPECT_GT(points.points[0].northing, 0.0);
    EXPECT_NEAR(DistanceBetween(points.points[0], end), 20.0, kTolerance);
    // The far end of the bulb on the centreline lies ahead, south of the end.
    const WorldPoint farEnd = points.points.back();
    EXPECT_NEAR(DistanceBetween(farEnd, centre), 100.0, kTolerance);
    EXPECT_NEAR(DistanceBetween(farEnd, end), 15.0, kTolerance);
    EXPECT_LT(farEnd.northing, 0.0);

    // On an arc only the end as bulb centre is worked out; the other choice comes back as a
    // message.
    EXPECT_EQ(ArcEndCulDeSac(centre, kArcClockwise, end, {10.0, 5.0, 5.0, 15.0, false}).failure,
              kUnknownCentreNotDone);
}

// --- Equal segments -------------------------------------------------------------------------------

TEST(EqualSegmentsDivision, ALineOfOneHundredMetresInFourGivesTwentyFiveFiftyAndSeventyFive)
{
    // Only the dividing points are returned, not the two ends: four segments give three points,
    // and one segment gives an empty list that still counts as a value.
    const auto points = EqualSegmentPoints({SegmentedKind::Line, {0.0, 0.0}, {0.0, 100.0}, {}}, 4);
    ASSERT_TRUE(points.value);
    ASSERT_EQ(points.value->size(), 3u);
    EXPECT_NEAR((*points.value)[0].northing, 25.0, kTolerance);
    EXPECT_NEAR((*points.value)[1].northing, 50.0, kTolerance);
    EXPECT_NEAR((*points.value)[2].northing, 75.0, kTolerance);
    const auto one = EqualSegmentPoints({SegmentedKind::Line, {0.0, 0.0}, {0.0, 100.0}, {}}, 1);
    ASSERT_TRUE(one.value);
    EXPECT_THAT(*one.value, IsEmpty());
}

TEST(EqualSegmentsDivision, ArcsSweepTwentyOrThreeHundredAndFortyDegrees)
{
    // Bearings run clockwise from north, so at(0) is (0, 100) and at(180) is (0, -100).
    const auto at = [](double degrees) {
        return PointAtBearing({0.0, 0.0}, degrees * std::numbers::pi / 180.0, 100.0);
    };
    // The sweep passes through north, where 360 turns to 0, and has to come out as 20 degrees and
    // not -340. Its middle is at bearing 0.
    const SegmentedFigure clockwise{SegmentedKind::ClockwiseArc, at(350.0), at(10.0), {0.0, 0.0}};
    EXPECT_NEAR(SegmentedLength(clockwise), 100.0 * 20.0 * std::numbers::pi / 180.0, 1e-9);
    const auto cw = EqualSegmentPoints(clockwise, 2);
    ASSERT_TRUE(cw.value);
    EXPECT_NEAR((*cw.value)[0].easting, 0.0, kTolerance);
    EXPECT_NEAR((*cw.value)[0].northing, 100.0, kTolerance);

    SegmentedFigure anticlockwise = clockwise;
    // The same ends the other way round leave 360 - 20 = 340 degrees. Half of that back from 350
    // is bearing 180, due south.
    anticlockwise.kind = SegmentedKind::AnticlockwiseArc;
    EXPECT_NEAR(SegmentedLength(anticlockwise), 100.0 * 340.0 * std::numbers::pi / 180.0, 1e-9);
    const auto acw = EqualSegmentPoints(anticlockwise, 2);
    ASSERT_TRUE(acw.value);
    EXPECT_NEAR((*acw.value)[0].northing, -100.0, kTolerance);
}

TEST(EqualSegmentsDivision, NoSegmentsOrNoLengthIsRefused)
{
    // Zero segments and a figure of no length are refused with different messages, each before a
    // division by zero could arise.
    EXPECT_EQ(EqualSegmentPoints({SegmentedKind::Line, {0.0, 0.0}, {0.0, 100.0}, {}}, 0).failure,
              kFillInSegments);
    EXPECT_EQ(EqualSegmentPoints({SegmentedKind::Line, {5.0, 5.0}, {5.0, 5.0}, {}}, 3).failure,
              kNoSegmentLength);
}

}  // namespace
}  // namespace qm::test
