/*
 * Checks the calculations behind two tables. One labels and walks the nodes of a grid laid out
 * along two axes. The other chains bearing and distance legs into stations, each starting from the
 * last, with optional heights from a grade. Cells are first turned into legs by LegsOfCells(),
 * which ChainLegs() then computes, and the same legs are saved to and read from a small binary
 * file. Angles are in d.mmss form, so 0.3000 is half a degree.
 */
#include "cogo/BearingDistanceLegs.h"
#include "cogo/BearingDistanceTableFile.h"
#include "cogo/GridNodes.h"
#include "cogo/GridTags.h"
#include "common/NullValue.h"
#include "testing/CaseName.h"
#include "testing/FixtureBytes.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr double kTolerance = 1e-6;  // d.mmss readings carry 1e-4" (5 nm at 10 m)

// --- Grid tags ------------------------------------------------------------------------------------

struct TagCase {
    const char* name;
    const char* tag;
    const char* next;
};

class GridTagIncrement : public ::testing::TestWithParam<TagCase> {};

TEST_P(GridTagIncrement, CountsOnAsTheAxisLabelsDo)
{
    EXPECT_EQ(NextGridTag(GetParam().tag), GetParam().next);
}

// Letters carry like digits from the right: in AZ the Z returns to A and the A becomes B, and when
// no letter is left to take the carry the tag grows by one. A tag of digits counts as a number.
// The last case is the largest signed 64-bit value, which stays as it is because one more would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Tags, GridTagIncrement,
    ::testing::Values(TagCase{"Letter", "A", "B"}, TagCase{"CarryIntoLetter", "AZ", "BA"},
                      TagCase{"CarryPastTheFirst", "Z", "AA"}, TagCase{"CarryOverEveryZ", "ZZ", "AAA"},
                      TagCase{"Digit", "9", "10"}, TagCase{"LeadingZero", "09", "10"},
                      TagCase{"EndsInADigit", "A1", "A1"}, TagCase{"Empty", "", ""},
                      TagCase{"NumberTooLargeToCount", "9223372036854775807", "9223372036854775807"}),
    CaseName());

TEST(GridTagCleaning, KeepsUpperCaseLettersAndDigitsOnly)
{
    // Lower-case letters are raised to upper case and kept, while the hyphen is dropped.
    EXPECT_EQ(CleanGridTag("a-1"), "A1");
    EXPECT_EQ(CleanGridTag(" b c?"), "BC");
    EXPECT_EQ(CleanGridTag("%%"), "");
}

// --- Grid nodes -----------------------------------------------------------------------------------

std::vector<GridNode> AllNodes(const WorldPoint& start, const GridAxis& axis1, const GridAxis& axis2)
{
    std::vector<GridNode> nodes;
    // Returning true asks the walk for the next node, so this collects the whole grid.
    WalkGridNodes(start, axis1, axis2, [&nodes](const GridNode& node) {
        nodes.push_back(node);
        return true;
    });
    return nodes;
}

void ExpectNodes(const std::vector<GridNode>& nodes, const std::vector<GridNode>& expected)
{
    // Ends this helper when the counts differ, so the loop does not index past the shorter list.
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        EXPECT_NEAR(nodes[k].position.easting, expected[k].position.easting, kTolerance) << k;
        EXPECT_NEAR(nodes[k].position.northing, expected[k].position.northing, kTolerance) << k;
        EXPECT_EQ(nodes[k].code, expected[k].code) << k;
    }
}

TEST(GridNodeWalk, LabelsEveryNodeRowByRowEachRowsOriginFirst)
{
    // An axis is a bearing, a spacing, a number of intervals and a first tag. Two intervals make
    // three nodes, and two rows of three make six. The letter starts again at A in each row, while
    // the number counts on from row to row.
    const std::vector<GridNode> nodes = AllNodes({0, 0}, {90.0, 10.0, 2, "A"}, {0.0, 20.0, 1, "1"});
    ExpectNodes(nodes, {{{0, 0}, "A1"},
                        {{10, 0}, "B1"},
                        {{20, 0}, "C1"},
                        {{0, 20}, "A2"},
                        {{10, 20}, "B2"},
                        {{20, 20}, "C2"}});
}

TEST(GridNodeWalk, NoIntervalsAlongTheFirstAxisGivesTheRowOriginsOnly)
{
    // With a spacing of the square root of 2 at 45 degrees, each row origin moves by 1 east and 1
    // north.
    ExpectNodes(AllNodes({5, 5}, {90.0, 10.0, 0, ""}, {45.0, std::sqrt(2.0), 2, ""}),
                {{{5, 5}, ""}, {{6, 6}, ""}, {{7, 7}, ""}});
}

TEST(GridNodeWalk, AFrozenTagNeverCountsAndTheWalkStopsWhenAsked)
{
    int taken = 0;
    std::vector<std::string> codes;
    // The full grid would have about a million million nodes. The test can only finish if nodes
    // are handed over one at a time and the walk ends at the first false. The third node is
    // recorded before that false is returned.
    WalkGridNodes({0, 0}, {90.0, 1.0, 1'000'000, "A1"}, {0.0, 1.0, 1'000'000, ""}, [&](const GridNode& node) {
        codes.push_back(node.code);
        return ++taken < 3;
    });
    EXPECT_EQ(codes, (std::vector<std::string>{"A1", "A1", "A1"}));
}

// --- Bearing distance legs ------------------------------------------------------------------------

std::vector<TraverseStation> Chain(const TraverseStation& from, const std::vector<BearingDistanceLeg>& legs,
                                   const LegChaining& chaining)
{
    // For legs that are expected to work. A refusal fails the test with its reason and gives back
    // an empty list, so callers check the size before indexing.
    const Calculated<std::vector<TraverseStation>> stations = ChainLegs(from, legs, chaining);
    EXPECT_TRUE(stations.value.has_value()) << stations.failure;
    return stations.value.value_or(std::vector<TraverseStation>{});
}

TEST(BearingDistanceLegs, EachLegStartsWhereThePreviousEnded)
{
    // The third row has a bearing but no distance and gives no leg. The leg after it still carries
    // its own table row, 4, though it is third in the list.
    const std::vector<BearingDistanceLeg> legs =
        LegsOfCells({{"90.0000", "10", ""}, {"0.0000", "10", ""}, {"45", "", ""}, {"270.0000", "10", ""}});
    ASSERT_EQ(legs.size(), 3U);
    EXPECT_EQ(legs[2].row, 4);
    // The starting station is not part of the result, so three legs give three stations.
    const std::vector<TraverseStation> stations = Chain({{0, 0}, 5.0, 7.0}, legs, {});
    ASSERT_EQ(stations.size(), 3U);
    const std::vector<WorldPoint> expected{{10, 0}, {10, 10}, {0, 10}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(stations[k].position.easting, expected[k].easting, kTolerance);
        EXPECT_NEAR(stations[k].position.northing, expected[k].northing, kTolerance);
        EXPECT_EQ(stations[k].height, kNullValue) << "no heights without the Grade column";
        EXPECT_EQ(stations[k].designHeight, 7.0);
    }
}

TEST(BearingDistanceLegs, TheAzimuthTurnsEveryLeg)
{
    // The azimuth of 30 minutes is added once to each bearing and does not build up: the legs run
    // at 0.5 and 90.5 degrees, not at 0.5 and 91.
    const std::vector<TraverseStation> stations =
        Chain({{0, 0}, 0, 0}, {{1, 0.0, 100.0, 0}, {2, 90.0, 100.0, 0}}, {0.3000, false, false});
    const double turn = 0.5 * std::numbers::pi / 180.0;
    ASSERT_EQ(stations.size(), 2U);
    EXPECT_NEAR(stations[0].position.easting, 100.0 * std::sin(turn), kTolerance);
    EXPECT_NEAR(stations[0].position.northing, 100.0 * std::cos(turn), kTolerance);
    EXPECT_NEAR(stations[1].position.easting, stations[0].position.easting + 100.0 * std::cos(turn),
                kTolerance);
}

struct GradeCase {
    const char* name;
    double gradeDms;
    // Chooses which of the two heights the grade changes. The other is carried along unchanged.
    bool onDesignHeight;
    double height;
    double designHeight;
};

class LegGrades : public ::testing::TestWithParam<GradeCase> {};

TEST_P(LegGrades, RiseOrFallByTheAngleFromTheVertical)
{
    const GradeCase& c = GetParam();
    const std::vector<TraverseStation> stations =
        Chain({{0, 0}, 10.0, 2.0}, {{1, 0.0, 100.0, c.gradeDms}}, {0.0, true, c.onDesignHeight});
    ASSERT_EQ(stations.size(), 1U);
    EXPECT_NEAR(stations[0].height, c.height, 0.0005);
    EXPECT_NEAR(stations[0].designHeight, c.designHeight, 0.0005);
}

// The rise is the distance times the tangent of the grade less 90 degrees. For 95 that is 100 *
// tan(5°) = 8.749, so 10 becomes 18.749, and for 85 it is the same amount down, giving 1.251. On
// the design height, 2 becomes 10.749.
INSTANTIATE_TEST_SUITE_P(
    Grades, LegGrades,
    ::testing::Values(GradeCase{"RisingHeight", 95.0, false, 18.749, 2.0},
                      GradeCase{"FallingHeight", 85.0, false, 1.251, 2.0},
                      GradeCase{"RisingDesignHeight", 95.0, true, 10.0, 10.749},
                      GradeCase{"NinetyIsLevel", 90.0, false, 10.0, 2.0},
                      // A Grade of 0 is what the file stores as none: level, not tan(-90°).
                      GradeCase{"ZeroIsLevel", 0.0, false, 10.0, 2.0},
                      GradeCase{"BelowAThousandthIsLevel", 0.0009, false, 10.0, 2.0},
                      GradeCase{"NoneIsLevel", kNullValue, false, 10.0, 2.0}),
    CaseName());

TEST(BearingDistanceLegs, AMissingHeightStaysMissingOnASlope)
{
    // The grade of 95 would add 8.749, but there is no starting height to add it to.
    const std::vector<TraverseStation> stations =
        Chain({{0, 0}, kNullValue, kNullValue}, {{1, 0.0, 100.0, 95.0}}, {0.0, true, false});
    EXPECT_EQ(stations.at(0).height, kNullValue);
}

TEST(BearingDistanceLegs, AVerticalGradeOrANonNumberIsRefusedNamingItsRowBeforeAnyLeg)
{
    // One bad row refuses the whole table: the good first leg gives no station either. The message
    // uses the table row, 3, not the leg's place in the list.
    const Calculated<std::vector<TraverseStation>> vertical =
        ChainLegs({{0, 0}, 10, 0}, {{1, 0.0, 10.0, 95.0}, {3, 0.0, 10.0, 180.0}}, {0.0, true, false});
    EXPECT_FALSE(vertical.value.has_value());
    EXPECT_EQ(vertical.failure, "The Grade of row 3 is vertical.");
    // Without the Grade column the same angle is never read.
    EXPECT_TRUE(ChainLegs({{0, 0}, 10, 0}, {{3, 0.0, 10.0, 180.0}}, {}).value.has_value());

    // LegsOfCells() accepts "inf" as a number and keeps the row, so it is ChainLegs() that has to
    // refuse it.
    const std::vector<BearingDistanceLeg> typed = LegsOfCells({{"0", "10", ""}, {"inf", "10", ""}});
    const Calculated<std::vector<TraverseStation>> infinite = ChainLegs({{0, 0}, 10, 0}, typed, {});
    EXPECT_FALSE(infinite.value.has_value());
    EXPECT_EQ(infinite.failure, "Row 2 holds a value that is not a number.");
}

// --- The table file -------------------------------------------------------------------------------

TEST(BearingDistanceTableFile, ReadsAndWritesTheRecordsByteForByte)
{
    TempFolder folder;
    // A record is three doubles: bearing, distance and grade. The value 1e15 in the grade marks an
    // empty cell.
    const std::vector<std::uint8_t> fixture = FixtureBytes()
                                                  .F64(90.0)
                                                  .F64(10.5)
                                                  .F64(1e15)
                                                  .F64(45.3015)
                                                  .F64(12.25)
                                                  .F64(95.0)
                                                  .F64(0.0)
                                                  .F64(3.0)
                                                  .F64(1e15)
                                                  .Bytes();
    const auto path = folder.Path() / "job.simpstad1";
    WriteBytes(path, fixture);
    const std::vector<BearingDistanceLeg> legs = ReadBearingDistanceTable(path.string());
    ASSERT_EQ(legs.size(), 3U);
    EXPECT_EQ(legs[1].bearingDms, 45.3015);
    EXPECT_EQ(legs[1].distance, 12.25);
    EXPECT_EQ(legs[1].gradeDms, 95.0);
    const BearingDistanceCells first = CellsOfLeg(legs[0]);
    // Cells are padded to eight characters, with four decimals for a bearing and three for a
    // distance or grade.
    EXPECT_EQ(first.bearing, " 90.0000");
    EXPECT_EQ(first.distance, "  10.500");
    EXPECT_EQ(first.grade, "");
    EXPECT_EQ(CellsOfLeg(legs[1]).grade, "  95.000");

    std::string error;
    ASSERT_TRUE(WriteBearingDistanceTable(path.string(), legs, &error)) << error;
    // The last record, with bearing 0 and distance 3, must survive as well: a zero bearing is a
    // real direction and not an empty cell.
    EXPECT_EQ(FileBytes(path), fixture);
}

TEST(BearingDistanceTableFile, AGradeOfZeroIsSavedAsNoneAndReloadsEmpty)
{
    // Both grades are below a thousandth, so both are written as 1e15. The typed "0" therefore
    // does not come back when the file is read.
    const std::vector<BearingDistanceLeg> legs = LegsOfCells({{"10", "5", "0"}, {"20", "6", "0.0004"}});
    EXPECT_EQ(BearingDistanceTableBytes(legs),
              FixtureBytes().F64(10.0).F64(5.0).F64(1e15).F64(20.0).F64(6.0).F64(1e15).Bytes());
    TempFolder folder;
    const auto path = (folder.Path() / "job.simpstad1").string();
    // The error text is optional, and a null pointer means the caller does not want it.
    ASSERT_TRUE(WriteBearingDistanceTable(path, legs, nullptr));
    EXPECT_EQ(CellsOfLeg(ReadBearingDistanceTable(path).at(0)).grade, "");
}

TEST(BearingDistanceTableFile, ReadsOnlyWholeRecordsAndAtMostTheTablesRows)
{
    TempFolder folder;
    const auto path = folder.Path() / "job.simpstad1";
    FixtureBytes many;
    // The bearing holds the record's index, which shows where reading stopped: the 1000th record
    // has bearing 999 and row 1000, and the one after it is left out.
    for (int k = 0; k < 1001; ++k)
        many.F64(k).F64(1.0).F64(1e15);
    WriteBytes(path, many.Bytes());
    const std::vector<BearingDistanceLeg> legs = ReadBearingDistanceTable(path.string());
    ASSERT_EQ(legs.size(), 1000U);
    EXPECT_EQ(legs.back().bearingDms, 999.0);
    EXPECT_EQ(legs.back().row, 1000);

    // Four doubles are one whole record and a third of another. The leftover is ignored.
    WriteBytes(path, FixtureBytes().F64(1.0).F64(2.0).F64(3.0).F64(4.0).Bytes());
    EXPECT_EQ(ReadBearingDistanceTable(path.string()).size(), 1U);
    // A missing file reads as an empty table and raises no error.
    EXPECT_TRUE(ReadBearingDistanceTable((folder.Path() / "missing.simpstad1").string()).empty());
}

}  // namespace
}  // namespace qm::test
