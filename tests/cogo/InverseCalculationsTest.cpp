/*
 * Checks the bearing, distance and grade between points, arc lengths and angles, chainage and
 * offset in both directions, and the reading of typed point lists. Results in text form are
 * compared exactly, so padding, units and rounding are part of what is fixed here. The point-list
 * tests work on a store that their fixture provides; the others call plain functions on values and
 * need no set-up.
 */
#include "cogo/ChainageOffset.h"
#include "cogo/JoinCalculation.h"
#include "cogo/PointListText.h"
#include "common/NullValue.h"
#include "common/UnitTables.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr double kTolerance = 1e-6;  // d.mmss readings carry 1e-4" (5 nm at 10 m)
constexpr JoinUnits kMetresAndDegrees{kMetres, 0};

// A height left out becomes kNullValue, which stands for no height and keeps that grade out of the
// result.
JoinPoint At(double easting, double northing, double height = kNullValue, double designHeight = kNullValue)
{
    return {{easting, northing}, height, designHeight, false};
}

JoinPoint Clicked(double easting, double northing)
{
    return {{easting, northing}, kNullValue, kNullValue, true};
}

// --- Join -----------------------------------------------------------------------------------------

TEST(JoinLine, GivesBearingDistanceAndTheGradesOfBothHeights)
{
    // A 3-4-5 triangle: 30 east and 40 north give 50, the bearing is atan(30 / 40), and the rise
    // of 2 over 50 is 4%.
    const JoinResult plain = JoinLine(At(0, 0, 10), At(30, 40, 12), kMetresAndDegrees);
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the 52 would become part of the degree sign's code.
    EXPECT_EQ(plain.bear, " 36\xB0"
                          "52'12\"");
    EXPECT_EQ(plain.dist, "50.000 m");
    EXPECT_EQ(plain.grade, "4.00%");
    // The grade of the design heights stands in brackets, here -1 over 50; either grade appears
    // alone when the other lacks a height.
    EXPECT_EQ(JoinLine(At(0, 0, 10, 0), At(30, 40, 12, -1), kMetresAndDegrees).grade, "4.00% (-2.00%)");
    EXPECT_EQ(JoinLine(At(0, 0, kNullValue, 0), At(30, 40, 12, -1), kMetresAndDegrees).grade, "(-2.00%)");
    EXPECT_EQ(JoinLine(At(0, 0), At(30, 40), kMetresAndDegrees).grade, "N/A");
    EXPECT_EQ(JoinLine(Clicked(0, 0), At(30, 40, 12), kMetresAndDegrees).grade, "N/A");
    EXPECT_EQ(JoinLine(At(0, 0, 10), At(30, 40, 12), {kDecimalFeet, 0}).dist, "164.042 ft");
}

TEST(JoinLine, CoincidentPointsHaveNoBearingAndAVerticalGrade)
{
    // Both height differences are 2 over a distance of 0, which has no quotient, so a word takes
    // the place of each number.
    const JoinResult result = JoinLine(At(5, 5, 1, 2), At(5, 5, 3, 4), kMetresAndDegrees);
    EXPECT_EQ(result.bear, "NO BEARING.");
    EXPECT_EQ(result.dist, "0.000 m");
    EXPECT_EQ(result.grade, "VERTICAL (VERTICAL)");
}

TEST(JoinArc, MeasuresTheArcInTheDirectionTheCentresSignGives)
{
    // The centre comes second. From east of it to south of it is a quarter turn clockwise, 10 x pi
    // / 2 = 15.708, and three quarters the other way, 47.124.
    EXPECT_EQ(JoinArc(At(10, 0), At(0, 0), At(0, -10), true, kMetresAndDegrees).dist, "15.708 m");
    EXPECT_EQ(JoinArc(At(10, 0), At(0, 0), At(0, -10), false, kMetresAndDegrees).dist, "47.124 m");
    EXPECT_EQ(JoinArc(At(10, 0, 1), At(0, 0), Clicked(0, -10), true, kMetresAndDegrees).grade, "N/A");
    EXPECT_TRUE(JoinArc(At(10, 0), At(0, 0), At(0, -10), true, kMetresAndDegrees).bear.empty());
    EXPECT_EQ(JoinCentreClockwise("+5"), true);
    EXPECT_EQ(JoinCentreClockwise(" -5"), false);
    // No sign is a third answer, distinct from counter-clockwise. The optional has to be compared
    // or unpacked: tested as a condition, one that holds false counts as true.
    EXPECT_EQ(JoinCentreClockwise("5"), std::nullopt);
    EXPECT_EQ(JoinPointNumber("+5"), 5);
    EXPECT_EQ(JoinPointNumber("12 "), 12);
    EXPECT_EQ(JoinPointNumber("1.5, 2.5"), 1);
}

TEST(JoinAngle, GivesTheSmallerAngleFirst)
{
    // The middle point is the corner. The points north and east of it enclose 90 degrees, the rest
    // of the circle is 270, and the two angles travel in bear and dist.
    const JoinResult result = JoinAngle(At(0, 10), At(0, 0), At(10, 0));
    EXPECT_EQ(result.bear, " 90\xB0"
                           "00'00\"");
    EXPECT_EQ(result.dist, "270\xB0"
                           "00'00\"");
    EXPECT_TRUE(result.grade.empty());
}

TEST(JoinAuditTrail, WritesOneLinePerJoinWithTheTypedTexts)
{
    const JoinResult line{" 36\xB0"
                          "52'12\"",
                          "50.000 m", "4.00%"};
    EXPECT_EQ(JoinAuditLine(JoinMode::Line, {"1", "2", ""}, line), "Join 1, 2 Bearing  36\xB0"
                                                                   "52'12\" Distance 50.000 m Grade 4.00%");
    EXPECT_EQ(JoinAuditLine(JoinMode::Arc, {"1", "+5", "3"}, {"", "15.708 m", "N/A"}),
              "Join 1, +5, 3 Arc Length 15.708 m Grade N/A");
    EXPECT_EQ(JoinAuditLine(JoinMode::Angle, {"1", "2", "3"}, {"A", "B", ""}),
              "Calc Angle 1, 2, 3 Angle1 A Angle2 B");
}

// --- Chainage and offset set-out -------------------------------------------------------------------

TEST(ChainageOffsetSetOut, ReadsTheLeadingFilledRowsAndSetsOutAlongTheLine)
{
    // Reading ends at the first row without a chainage, so the filled row with 40 is not reached.
    // A blank offset counts as 0.
    const std::vector<ChainageOffsetRow> rows = ChainageOffsetRows(
        {{"10", "2", ""}, {"20", "-2", ""}, {"30", "", ""}, {"", "9", ""}, {"40", "1", ""}}, kMetres, false);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2].offset, 0.0);
    EXPECT_EQ(rows[0].height, kNullValue);
    const std::vector<WorldPoint> fromZero{{2, 10}, {-2, 20}, {0, 30}};
    const std::vector<WorldPoint> fromFive{{2, 5}, {-2, 15}, {0, 25}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const WorldPoint atZero = PositionOffLine({0, 0}, 0.0, {rows[k].chainage, rows[k].offset});
        // The start chainage of 5 is taken off before the call, because PositionOffLine measures
        // from the point it is given.
        const WorldPoint atFive = PositionOffLine({0, 0}, 0.0, {rows[k].chainage - 5.0, rows[k].offset});
        EXPECT_NEAR(atZero.easting, fromZero[k].easting, kTolerance);
        EXPECT_NEAR(atZero.northing, fromZero[k].northing, kTolerance);
        EXPECT_NEAR(atFive.easting, fromFive[k].easting, kTolerance);
        EXPECT_NEAR(atFive.northing, fromFive[k].northing, kTolerance);
    }
    // Facing east, a positive offset lies to the right and so to the south: 100 - 5 = 95.
    const WorldPoint east = PositionOffLine({100, 100}, std::numbers::pi / 2, {50, 5});
    EXPECT_NEAR(east.easting, 150.0, kTolerance);
    EXPECT_NEAR(east.northing, 95.0, kTolerance);
}

TEST(ChainageOffsetSetOut, ReadsHeightsOnlyWhileTheyAreEnteredInTheInputUnit)
{
    const std::vector<ChainageOffsetCells> cells{{"10", "1", "5.5"}};
    EXPECT_EQ(ChainageOffsetRows(cells, kMetres, true).at(0).height, 5.5);
    EXPECT_EQ(ChainageOffsetRows(cells, kMetres, false).at(0).height, kNullValue);
    EXPECT_NEAR(ChainageOffsetRows(cells, kDecimalFeet, true).at(0).chainage, 3.048, 1e-12);
}

TEST(ChainageOffsetSetOut, NamesTheRowsThatHadNoPosition)
{
    EXPECT_EQ(RowsNotSetOutMessage({3}),
              "Row 3 lies beyond the string or on a missing point; nothing was stored for it.");
    EXPECT_EQ(RowsNotSetOutMessage({3, 4, 7}),
              "Rows 3, 4, 7 lie beyond the string or on a missing point; nothing was stored for them.");
}

// --- Chainage and offset of points ---------------------------------------------------------------

struct InverseCase {
    const char* name;
    ChainageOffset found;
    double chainage;
    double offset;
};

class ChainageOffsetOfPoints : public ::testing::TestWithParam<InverseCase> {};

TEST_P(ChainageOffsetOfPoints, MeasureAlongAndOffTheElement)
{
    // Half a unit of the third decimal, as the table gives arcs to three places: 5 pi = 15.70796
    // stands there as 15.708.
    EXPECT_NEAR(GetParam().found.chainage, GetParam().chainage, 0.0005);
    EXPECT_NEAR(GetParam().found.offset, GetParam().offset, 0.0005);
}

// The curves have radius 10 and start north of the centre. Offsets are positive to the right of
// the direction of travel: 12 from the centre of a right curve is 2 to the left, hence -2, and 8
// from the centre of a left curve is also 2 to the left. Bearing 6.2 lies just short of a full
// turn of 6.283.
INSTANTIATE_TEST_SUITE_P(
    Elements, ChainageOffsetOfPoints,
    ::testing::Values(
        InverseCase{"StraightRight", ChainageOffsetFromStraight({0, 0}, 0.0, {3, 4}), 4.0, 3.0},
        InverseCase{"StraightBehindLeft", ChainageOffsetFromStraight({0, 0}, 0.0, {-3, -4}), -4.0, -3.0},
        InverseCase{"StraightAcrossNorth",
                    ChainageOffsetFromStraight({0, 0}, 6.2, PositionOffLine({0, 0}, 6.2, {10, 2})), 10.0,
                    2.0},
        InverseCase{"RightCurveOnTheArc", ChainageOffsetFromCurve({0, 10}, {0, 0}, true, {10, 0}), 15.708,
                    0.0},
        InverseCase{"RightCurveOutside", ChainageOffsetFromCurve({0, 10}, {0, 0}, true, {12, 0}), 15.708,
                    -2.0},
        InverseCase{"LeftCurve", ChainageOffsetFromCurve({0, 10}, {0, 0}, false, {10, 0}), 47.124, 0.0},
        InverseCase{"LeftCurveInside", ChainageOffsetFromCurve({0, 10}, {0, 0}, false, {0, -8}), 31.416,
                    -2.0}),
    CaseName());

TEST(ChainageOffsetReportLine, FormatsInTheOutputUnit)
{
    EXPECT_EQ(ChainageOffsetLine(5, {4.0, 3.0}, kMetres), "  5  chainage         4.000 offset    3.000");
    EXPECT_EQ(ChainageOffsetLine(1234, {-4.0, -3.0}, kMetres),
              "1234  chainage        -4.000 offset   -3.000");
}

// --- Point lists ----------------------------------------------------------------------------------

class PointListOfStore : public PointStoreTest {};

std::vector<int> Numbers(CPointStore& store, const std::vector<std::uint16_t>& records)
{
    std::vector<int> numbers;
    for (const std::uint16_t record : records)
        numbers.push_back(store.GetNumber(record));
    return numbers;
}

TEST_F(PointListOfStore, ListsRangesInNumberOrderAndPassesOverNumbersNotInTheJob)
{
    for (const int number : {9, 7, 4, 5, 20, 6, 1})
        Append(number, number, 0);
    store_.DeletePoint(6, true);
    // A range may be given backwards and comes out ascending; 6 is missing because it was deleted.
    // Separate items keep the order typed, as 20 before 1 below.
    EXPECT_EQ(Numbers(store_, RecordsOfPointList(store_, "7~4,9,")), (std::vector<int>{4, 5, 7, 9}));
    EXPECT_EQ(Numbers(store_, RecordsOfPointList(store_, "20, x, 3, 1~1")), (std::vector<int>{20, 1}));
    EXPECT_EQ(Numbers(store_, RecordsOfPointList(store_, "-5~2")), (std::vector<int>{1}));
    EXPECT_TRUE(RecordsOfPointList(store_, "").empty());
}

TEST_F(PointListOfStore, AHugeRangeCostsThePointsItHoldsNotTheNumbersItSpans)
{
    for (int number = 1; number <= 100; ++number)
        Append(number * 1000, number, 0);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::uint16_t> records = RecordsOfPointList(store_, "1~2000000000");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(records.size(), 100U);
    // Ample for looking at 100 points, but short enough to catch a loop over two thousand million
    // numbers.
    EXPECT_LT(took, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace qm::test
