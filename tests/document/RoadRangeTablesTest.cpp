/*
 * Checks the three kinds of range table a road can have: corrections added to a chainage, ranges
 * that filter chainages out, and extra chainages at an interval. Most cases write table files into
 * a job folder, open the job and ask the document one question, once with the files in metres and
 * once in feet. The roads come from the reference lines that are on, which fill ten slots. The
 * later tests call RoadRangeTables directly for the slots, the file names and the limit on
 * generated chainages.
 */
#include "common/DoubleArray.h"
#include "common/UnitTables.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/FixtureBytes.h"
#include "testing/PointStoreTesting.h"
#include "testing/RoadServiceDoubles.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using test::FixtureBytes;
using test::MakeRecord;
using test::WriteBytes;

// A range-table file written by hand: its records' doubles in metres (written in the job's unit),
// less the bytes cut off its end.
struct TableFile {
    const char* name;
    // The records lie flat, one after another: start, end and amount for corrections; start and
    // end for filters; start, end and interval for extra chainages.
    std::vector<double> metres;
    std::size_t cutBytes = 0;
};

// The document method a case calls: GetIntervalChainages, IsChainageFiltered or AddRangeOffset.
enum class Query { IntervalChainages, Filtered, RangeOffset };

struct RangeCase {
    const char* what;
    std::vector<TableFile> files;
    Query query;
    int road;
    double chainage;               // for Filtered and RangeOffset
    // For Filtered the one value is 1 when the chainage is filtered out and 0 when it is kept.
    std::vector<double> expected;  // the chainages, or the one answer in metres
    // Needed only where an extra chainage is to escape a filter; the IntervalChainages cases get
    // their chainages with it off.
    bool extraChainagesOn = false;
    bool adjustChainagesOn = false;
};

// Range ends have a tolerance of about 0.001. A filter from 200 to 300 takes in 199.9995 but not
// 199.998, and a correction up to 100 still applies at 100.0005. Extra chainages stop short of the
// end by the same amount, so 100 to 140 by 20 gives 100 and 120. They also match within it: 250 to
// 290 by 20 gives 250 and 270, and 269.9992 counts as 270. For a file cut by one byte, 31 of 32
// bytes leave one full record of two doubles.
const RangeCase kCases[] = {
    {"(100, 150, 20) gives 100, 120 and 140",
     {{"lsext003.job", {100, 150, 20}}},
     Query::IntervalChainages,
     3,
     0,
     {100, 120, 140}},
    {"(100, 140, 20) stops below 140 - 0.001",
     {{"lsext003.job", {100, 140, 20}}},
     Query::IntervalChainages,
     3,
     0,
     {100, 120}},
    {"every record of the road adds its chainages",
     {{"lsext003.job", {100, 140, 20, 500, 530, 10}}},
     Query::IntervalChainages,
     3,
     0,
     {100, 120, 500, 510, 520}},
    {"an interval of 0.0005 gives nothing",
     {{"lsext003.job", {100, 150, 0.0005}}},
     Query::IntervalChainages,
     3,
     0,
     {}},
    {"a range that runs backwards gives nothing",
     {{"lsext003.job", {150, 100, 20}}},
     Query::IntervalChainages,
     3,
     0,
     {}},
    {"a file named in capitals is found",
     {{"LSEXT003.JOB", {100, 150, 20}}},
     Query::IntervalChainages,
     3,
     0,
     {100, 120, 140}},
    {"a road of no line that is on has no table",
     {{"lsext007.job", {100, 150, 20}}},
     Query::IntervalChainages,
     7,
     0,
     {}},
    {"the road of a cross-section reference line has its table",
     {{"lsext004.job", {10, 30, 10}}},
     Query::IntervalChainages,
     4,
     0,
     {10, 20}},
    {"a missing file leaves the road without extra chainages", {}, Query::IntervalChainages, 3, 0, {}},
    {"an extra chainage in a filter range is kept with extra chainages on",
     {{"lsdel003.job", {200, 300}}, {"lsext003.job", {250, 260, 20}}},
     Query::Filtered,
     3,
     250,
     {0},
     true},
    {"beside the extra chainage the range filters",
     {{"lsdel003.job", {200, 300}}, {"lsext003.job", {250, 260, 20}}},
     Query::Filtered,
     3,
     249.5,
     {1},
     true},
    {"a chainage just above an extra chainage is kept",
     {{"lsdel003.job", {200, 300}}, {"lsext003.job", {250, 260, 20}}},
     Query::Filtered,
     3,
     250.0008,
     {0},
     true},
    {"a chainage just below an extra chainage is kept",
     {{"lsdel003.job", {200, 300}}, {"lsext003.job", {250, 290, 20}}},
     Query::Filtered,
     3,
     269.9992,
     {0},
     true},
    {"0.002 past an extra chainage the range filters",
     {{"lsdel003.job", {200, 300}}, {"lsext003.job", {250, 260, 20}}},
     Query::Filtered,
     3,
     250.002,
     {1},
     true},
    {"with extra chainages off the extra chainage is filtered",
     {{"lsdel003.job", {200, 300}}, {"lsext003.job", {250, 260, 20}}},
     Query::Filtered,
     3,
     250,
     {1}},
    {"199.9995 lies inside (200, 300)", {{"lsdel003.job", {200, 300}}}, Query::Filtered, 3, 199.9995, {1}},
    {"300.0009 lies inside (200, 300)", {{"lsdel003.job", {200, 300}}}, Query::Filtered, 3, 300.0009, {1}},
    {"199.998 lies outside (200, 300)", {{"lsdel003.job", {200, 300}}}, Query::Filtered, 3, 199.998, {0}},
    {"300.002 lies outside (200, 300)", {{"lsdel003.job", {200, 300}}}, Query::Filtered, 3, 300.002, {0}},
    {"the second record filters too", {{"lsdel003.job", {0, 10, 200, 300}}}, Query::Filtered, 3, 250, {1}},
    {"a truncated last record is not read",
     {{"lsdel003.job", {0, 10, 200, 300}, 1}},
     Query::Filtered,
     3,
     250,
     {0}},
    {"the full records before a truncated one are read",
     {{"lsdel003.job", {0, 10, 200, 300}, 1}},
     Query::Filtered,
     3,
     5,
     {1}},
    {"a missing filter file filters nothing", {}, Query::Filtered, 3, 250, {0}},
    {"a correction turns 50 into 52.5",
     {{"corr3.job", {0, 100, 2.5}}},
     Query::RangeOffset,
     3,
     50,
     {52.5},
     false,
     true},
    {"a correction turns 100.0005 into 102.5005",
     {{"corr3.job", {0, 100, 2.5}}},
     Query::RangeOffset,
     3,
     100.0005,
     {102.5005},
     false,
     true},
    {"with Adjust Chainages off 50 stays 50",
     {{"corr3.job", {0, 100, 2.5}}},
     Query::RangeOffset,
     3,
     50,
     {50}},
    {"a chainage outside every range stays",
     {{"corr3.job", {0, 100, 2.5}}},
     Query::RangeOffset,
     3,
     150,
     {150},
     false,
     true},
    {"the first range that holds the chainage corrects it",
     {{"corr3.job", {0, 100, 2.5, 40, 60, 7}}},
     Query::RangeOffset,
     3,
     50,
     {52.5},
     false,
     true},
    {"the cross-section road's correction",
     {{"corr4.job", {0, 100, -1}}},
     Query::RangeOffset,
     4,
     50,
     {49},
     false,
     true},
};

// The file of a case: each value in the unit's display form, as the road tables' dialogs write it.
std::vector<std::uint8_t> FileBytes(const TableFile& file, double metresPerUnit)
{
    FixtureBytes bytes;
    for (double metres : file.metres)
        bytes.F64(metres / metresPerUnit);
    std::vector<std::uint8_t> written = bytes.Bytes();
    // cutBytes must not exceed the bytes written, or the unsigned subtraction wraps to a huge
    // size.
    written.resize(written.size() - file.cutBytes);
    return written;
}

class RoadRangeTablesTest : public ::testing::TestWithParam<int> {
protected:
    // Keeps the tests off the user's own profile. The location is shared by the process, so
    // TearDown changes it again.
    void SetUp() override { Profile::SetLocationForTests((profile_ / "profile.ini").string()); }
    void TearDown() override { Profile::SetLocationForTests(""); }

    // Reference lines 0 and 1 on road 3, cross-section reference line 0 on road 4; line 5, off, on
    // road 7.
    static void SetRoads(test::FakeRoadParameters& parameters)
    {
        parameters.referenceLines[0] = {true, 3};
        parameters.referenceLines[1] = {true, 3};
        parameters.csReferenceLines[0] = {true, 4};
        parameters.referenceLines[5] = {false, 7};
    }

    test::TempFolder profile_;
    ScriptedUiServices ui_;
};

// The files are read at the opening, in metres and in feet (the job's distance output unit).
TEST_P(RoadRangeTablesTest, TheTablesAnswerTheirEdgeCases)
{
    const int unit = GetParam();
    const double metresPerUnit = unit == kMetres ? 1.0 : kMetresPerFoot;
    for (const RangeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no table file is left over from the case before.
        test::TempFolder job;
        WriteBytes(job / "db.job", test::RecordBytes({MakeRecord(1, 0.0, 0.0)}));
        for (const TableFile& file : c.files)
            WriteBytes(job / file.name, FileBytes(file, metresPerUnit));
        // Declared before the document, so the road parameters outlive it.
        test::ScopedRoadParts parts;
        SetRoads(parts.parameters);
        parts.parameters.profileExtraChainages = c.extraChainagesOn;
        parts.parameters.sectionAdjustChainages = c.adjustChainagesOn;
        CQm1Doc doc;
        // Must be set before the opening, which reads the tables and converts them from this unit.
        doc.m_modes.distanceOutputUnit = unit;
        ASSERT_TRUE(doc.OnOpenDocument((job / "db.job").string()));
        // The three kinds use the same slots, whether or not their files exist, and a slot without
        // a road holds -1.
        for (RangeTableKind kind :
             {RangeTableKind::Correction, RangeTableKind::Filter, RangeTableKind::Extra})
            EXPECT_EQ(doc.GetRangeTables().Roads(kind),
                      (RangeSlotRoads{3, 4, -1, -1, -1, -1, -1, -1, -1, -1}));

        switch (c.query) {
        case Query::IntervalChainages: {
            CDoubleArray chainages;
            // A value already in the array, which must stay in front: the call appends and does
            // not clear.
            chainages.Add(-1.0);
            doc.GetIntervalChainages(c.road, chainages);
            ASSERT_EQ(chainages.GetSize(), static_cast<int>(c.expected.size()) + 1) << "appended";
            EXPECT_EQ(chainages[0], -1.0);
            // The tolerance allows for rounding when the values go to feet and back.
            for (std::size_t i = 0; i < c.expected.size(); ++i)
                EXPECT_NEAR(chainages[static_cast<int>(i) + 1], c.expected[i], 1e-9) << i;
            break;
        }
        case Query::Filtered: EXPECT_EQ(doc.IsChainageFiltered(c.road, c.chainage), c.expected[0]); break;
        case Query::RangeOffset:
            EXPECT_NEAR(doc.AddRangeOffset(c.road, c.chainage), c.expected[0], 1e-9);
            break;
        }
        // A missing or truncated file is an ordinary state and must not bring up a message.
        EXPECT_TRUE(ui_.Messages().empty()) << "no table says anything";
        EXPECT_TRUE(doc.OnCloseDocument());
        ui_.ClearRecords();
    }
}

INSTANTIATE_TEST_SUITE_P(MetresAndFeet, RoadRangeTablesTest, ::testing::Values(kMetres, kDecimalFeet),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // Gives the two runs readable names in the test output instead of
                             // numbers.
                             return param.param == kMetres ? std::string("Metres") : std::string("Feet");
                         });

TEST(RoadRangeSlotsTest, EachRoadOfTheLinesThatAreOnTakesOneSlot)
{
    test::FakeRoadParameters parameters;
    parameters.referenceLines[0] = {true, 3};
    parameters.referenceLines[1] = {true, 3};
    parameters.csReferenceLines[0] = {true, 4};
    // The line is off, so road 9 gets no slot.
    parameters.referenceLines[2] = {false, 9};
    EXPECT_EQ(RoadRangeTables::SlotRoads(&parameters),
              (RangeSlotRoads{3, 4, -1, -1, -1, -1, -1, -1, -1, -1}));

    // Twenty roads: the first ten taken, in line order, a line's reference road before its CS road.
    for (int line = 0; line < kRoadLineCount; ++line) {
        // Different numbers for the two kinds of road let the result show both the order and where
        // the slots run out: 104 and 204 fill the last two.
        parameters.referenceLines[static_cast<std::size_t>(line)] = {true, 100 + line};
        parameters.csReferenceLines[static_cast<std::size_t>(line)] = {true, 200 + line};
    }
    EXPECT_EQ(RoadRangeTables::SlotRoads(&parameters),
              (RangeSlotRoads{100, 200, 101, 201, 102, 202, 103, 203, 104, 204}));
    // Without road parameters there are no roads, and the slots are simply empty.
    EXPECT_EQ(RoadRangeTables::SlotRoads(nullptr), (RangeSlotRoads{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(RoadRangeSlotsTest, TheFilesAreNamedByKindAndRoad)
{
    // Correction files carry the bare road number, while the other two kinds pad it to three
    // digits. A mix-up would look like a missing file, which is passed over without a message.
    EXPECT_EQ(RoadRangeTables::FileName(RangeTableKind::Correction, 3, "job"), "corr3.job");
    EXPECT_EQ(RoadRangeTables::FileName(RangeTableKind::Correction, 12, "job"), "corr12.job");
    EXPECT_EQ(RoadRangeTables::FileName(RangeTableKind::Filter, 3, "job"), "lsdel003.job");
    EXPECT_EQ(RoadRangeTables::FileName(RangeTableKind::Extra, 45, "job"), "lsext045.job");
}

// A range far too long for its interval gives no more chainages than a road keeps, and quickly.
TEST(RoadRangeSlotsTest, AnIntervalTooSmallForItsRangeIsBounded)
{
    test::TempFolder job;
    FixtureBytes bytes;
    // 1e12 / 0.002 would be 5e14 chainages. The interval itself is large enough to be used, unlike
    // the 0.0005 above, so only the limit ends the run.
    bytes.F64(0.0).F64(1e12).F64(0.002);
    WriteBytes(job / "lsext003.job", bytes.Bytes());
    RoadRangeTables tables;
    // Loads the table without a document: road 3 is in the first slot, and the file is read in
    // metres.
    tables.Load(RangeTableKind::Extra, {3, -1, -1, -1, -1, -1, -1, -1, -1, -1}, job.Folder(), "job", kMetres);
    CDoubleArray chainages;
    tables.GetIntervalChainages(3, chainages);
    EXPECT_EQ(chainages.GetSize(), static_cast<int>(RoadRangeTables::kMaxIntervalChainages));
}

}  // namespace
}  // namespace qm
