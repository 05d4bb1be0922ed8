/*
 * Checks three calculations that find a point from bearings, distances and offsets, first on small
 * cases that can be worked by hand, then on random input with a fixed seed. Each calculation
 * returns either a point or a failure text. The random tests don't compute the expected point a
 * second way; they measure the found point against the input lines with Frame and compare how far
 * along and how far to the right it lies. Positive offsets lie to the right of the bearing,
 * negative ones to the left.
 */
#include "cogo/DistanceOffset.h"
#include "cogo/ParallelOffset.h"
#include "cogo/RadiationOffset.h"
#include "common/AngleConversions.h"
#include "common/UnitTables.h"
#include "platform/Cp1252.h"
#include "testing/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>

namespace qm::test {
namespace {

// In metres, for both the worked and the seeded cases.
constexpr double kTolerance = 1e-6;

// A calculation's point, or none with the failure it gave.
struct PointCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    CalculatedPoint (*calculate)();
    std::optional<WorldPoint> expected;
    // Compared only when no point is expected; the cases with a point leave it empty.
    const char* failure;
};

class OffsetCalculations : public ::testing::TestWithParam<PointCase> {};

TEST_P(OffsetCalculations, GiveThePointOrTheirFailure)
{
    const PointCase& c = GetParam();
    const CalculatedPoint found = c.calculate();
    if (!c.expected) {
        EXPECT_FALSE(found.value.has_value());
        EXPECT_EQ(found.failure, c.failure);
        return;
    }
    // Fatal, because the lines below read the optional's value; the calculation's own failure text
    // is shown if there is none.
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    EXPECT_NEAR(found.value->easting, c.expected->easting, kTolerance);
    EXPECT_NEAR(found.value->northing, c.expected->northing, kTolerance);
}

// Distance and Offset from the origin of both lines at (0, 0): 30 m north, offset from the line
// north (or, behind the origin, south).
CalculatedPoint DistanceOffsetNorth(double offsetBearingDms, double offset)
{
    // The values are the offset line's bearing, the distance's bearing, the distance and the
    // offset. Both bearings are in d.mmss form. With 180 as the first bearing, the end of the
    // distance lies 30 m behind the offset line's origin.
    return DistanceOffsetPoint({0, 0}, {0, 0}, {offsetBearingDms, 0.0, 30.0, offset});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetCalculations,
    ::testing::Values(
        PointCase{"DistanceOffsetRight", [] { return DistanceOffsetNorth(0.0, 5.0); }, WorldPoint{5, 30}, ""},
        PointCase{"DistanceOffsetLeft", [] { return DistanceOffsetNorth(0.0, -5.0); }, WorldPoint{-5, 30},
                  ""},
        PointCase{"DistanceOffsetNone", [] { return DistanceOffsetNorth(0.0, 0.0); }, WorldPoint{0, 30}, ""},
        PointCase{"DistanceOffsetBehindTheOrigin", [] { return DistanceOffsetNorth(180.0, 5.0); },
                  std::nullopt, "No solution"},
        // The offset line runs east from (0, 10); the point 30 m north of (20, 0) falls on it at
        // (20, 10), north of it by 20 m, and a negative offset lies to the left of east: north.
        PointCase{"DistanceOffsetFromAnotherLine",
                  [] {
                      return DistanceOffsetPoint({0, 10}, {20, 0}, {90.0, 0.0, 30.0, -4.0});
                  },
                  WorldPoint{20, 14}, ""},
        PointCase{"DistanceOffsetFootOnTheLeft",
                  [] {
                      // Five metres north of (20, 0) is (20, 5), still south of the offset line.
                      // Its foot on that line is (20, 10), and 2 m to the right of east is south,
                      // which gives northing 8.
                      return DistanceOffsetPoint({0, 10}, {20, 0}, {90.0, 0.0, 5.0, 2.0});
                  },
                  WorldPoint{20, 8}, ""},
        PointCase{"ParallelOffset",
                  [] {
                      // The first line runs north, 2 m to its right, so easting is 2. The second
                      // runs east, and -3 puts it to the left, so northing is 3.
                      return ParallelOffsetPoint({0, 0}, {0.0, 2.0}, {0, 0}, {90.0, -3.0});
                  },
                  WorldPoint{2, 3}, ""},
        PointCase{"ParallelOffsetParallelBearings",
                  [] {
                      // Equal bearings never cross. This failure is spelt with a capital S, unlike
                      // that of Distance and Offset.
                      return ParallelOffsetPoint({0, 0}, {45.0, 2.0}, {10, 0}, {45.0, -3.0});
                  },
                  std::nullopt, "No Solution"},
        // The lines meet 2 m behind the second offset point.
        PointCase{"ParallelOffsetBehind",
                  [] {
                      return ParallelOffsetPoint({0, 0}, {0.0, 2.0}, {4, 3}, {90.0, 0.0});
                  },
                  std::nullopt, "No Solution"},
        PointCase{"RadiationOffset",
                  [] {
                      // Both lines start from the one corner: 2 m right of north gives easting
                      // 102, and 3 m left of east gives northing 103.
                      return RadiationOffsetPoint({100, 100}, {0.0, 2.0}, {90.0, -3.0});
                  },
                  WorldPoint{102, 103}, ""},
        // Radiation's lines run both ways: a corner behind the offset points is found too.
        PointCase{"RadiationOffsetBehind",
                  [] {
                      return RadiationOffsetPoint({100, 100}, {180.0, 2.0}, {270.0, -3.0});
                  },
                  WorldPoint{98, 97}, ""},
        PointCase{"RadiationOffsetParallelBearings",
                  [] {
                      // Opposite bearings are parallel as well, although their values differ by
                      // 180 degrees.
                      return RadiationOffsetPoint({100, 100}, {0.0, 2.0}, {180.0, 3.0});
                  },
                  std::nullopt, "No Solution"}),
    CaseName());

TEST(RadiationFromCorner, ShowsTheBearingAndDistanceInTheOutputUnits)
{
    // The step is 2 m east and 3 m north, so the distance is the root of 13, 3.606 m or 11.829 ft,
    // and the bearing is 33.69 degrees or 37.4334 grads.
    const RadiationTexts metres = RadiationFromCorner({100, 100}, {102, 103}, kDegrees, kMetres);
    // The degree sign has a different encoding in Cp1252 than in UTF-8, so the text is converted
    // before comparing. The grads text has no such sign. The leading blanks belong to the result.
    EXPECT_EQ(Cp1252ToUtf8(metres.bearing), "   33°41'24\"");
    EXPECT_EQ(metres.distance, "   3.606");

    const RadiationTexts feet = RadiationFromCorner({100, 100}, {102, 103}, kGrads, kDecimalFeet);
    EXPECT_EQ(feet.bearing, "    37.4334g");
    EXPECT_EQ(feet.distance, "  11.829");
}

// --- Seeded cases ---------------------------------------------------------------------------------

// A line through a point along a bearing, as the seeded cases check positions against it: how far
// along the bearing and how far to its right a position lies.
struct Frame {
    WorldPoint origin;
    double bearing;  // radians

    double Along(const WorldPoint& p) const
    {
        // Projects the step from the origin on the unit vector (sin, cos) of the bearing, which is
        // measured clockwise from north. For a bearing of 90 degrees, a point 3 m east and 1 m
        // south is 3 along.
        return (p.easting - origin.easting) * std::sin(bearing) +
               (p.northing - origin.northing) * std::cos(bearing);
    }
    double Right(const WorldPoint& p) const
    {
        // Projects on the same vector turned a quarter clockwise, (cos, -sin). The point 3 m east
        // and 1 m south is then 1 to the right; a point on the left gives a negative value.
        return (p.easting - origin.easting) * std::cos(bearing) -
               (p.northing - origin.northing) * std::sin(bearing);
    }
};

class SeededOffsets : public ::testing::Test {
protected:
    // A braced list is evaluated from left to right, so the easting is always drawn first and a
    // run can be repeated.
    WorldPoint RandomPoint() { return {coordinate_(random_), coordinate_(random_)}; }
    // A bearing in whole seconds as d.mmss, and in radians as the program reads it.
    std::pair<double, double> RandomBearing()
    {
        const int d = std::uniform_int_distribution<int>(0, 359)(random_);
        const int m = std::uniform_int_distribution<int>(0, 59)(random_);
        const int sec = std::uniform_int_distribution<int>(0, 59)(random_);
        // Packs the parts as digits, not as fractions of a degree: 12°34'56" becomes 12 + 0.34 +
        // 0.0056 = 12.3456.
        const double dms = d + m / 100.0 + sec / 10000.0;
        return {dms, DmsToDegrees(dms) * std::numbers::pi / 180};
    }
    double RandomLength(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    // Each test gets a new fixture and so starts again from this seed. Adding or reordering draws
    // changes all later cases of that test. The distributions may also give other values with
    // another standard library, so the tests set loose lower bounds on the solved count.
    std::mt19937 random_{4711};
    std::uniform_real_distribution<double> coordinate_{-2000.0, 2000.0};
};

TEST_F(SeededOffsets, DistanceAndOffsetLiesAbreastOfTheDistanceAtTheOffset)
{
    int solved = 0;
    for (int run = 0; run < 2000; ++run) {
        const WorldPoint offsetOrigin = RandomPoint();
        const WorldPoint distanceOrigin = RandomPoint();
        const auto [offsetDms, offsetBearing] = RandomBearing();
        const auto [distanceDms, distanceBearing] = RandomBearing();
        const DistanceOffsetValues values{offsetDms, distanceDms, RandomLength(0, 3000),
                                          RandomLength(-50, 50)};
        const CalculatedPoint found = DistanceOffsetPoint(offsetOrigin, distanceOrigin, values);
        // The end of the measured distance. The wanted point must lie level with it along the
        // offset line, whatever the distance bearing.
        const WorldPoint along{distanceOrigin.easting + values.distance * std::sin(distanceBearing),
                               distanceOrigin.northing + values.distance * std::cos(distanceBearing)};
        const Frame line{offsetOrigin, offsetBearing};
        // Feet within a millimetre of the origin are left out: the line's tolerance decides them.
        if (std::fabs(line.Along(along)) < 0.001)
            continue;
        // Checks both directions: a point when the foot lies ahead of the offset origin, a failure
        // when it lies behind.
        ASSERT_EQ(found.value.has_value(), line.Along(along) > 0) << "run " << run;
        if (!found.value) {
            EXPECT_EQ(found.failure, "No solution");
            continue;
        }
        ++solved;
        EXPECT_NEAR(line.Along(*found.value), line.Along(along), kTolerance) << "run " << run;
        EXPECT_NEAR(line.Right(*found.value), values.offset, kTolerance) << "run " << run;
    }
    // Random bearings put the foot ahead in about half the 2000 runs. The bound keeps the test
    // from passing with hardly any points checked.
    EXPECT_GT(solved, 400);
}

TEST_F(SeededOffsets, ParallelOffsetLiesOnBothOffsetLinesAheadOfTheirPoints)
{
    int solved = 0;
    for (int run = 0; run < 2000; ++run) {
        const WorldPoint point1 = RandomPoint();
        const WorldPoint point2 = RandomPoint();
        const auto [dms1, bearing1] = RandomBearing();
        const auto [dms2, bearing2] = RandomBearing();
        const OffsetLine line1{dms1, RandomLength(-30, 30)};
        const OffsetLine line2{dms2, RandomLength(-30, 30)};
        const CalculatedPoint found = ParallelOffsetPoint(point1, line1, point2, line2);
        // A run without a point is skipped unchecked, so only the count at the end guards against
        // too many refusals.
        if (!found.value)
            continue;
        ++solved;
        const Frame frame1{point1, bearing1};
        const Frame frame2{point2, bearing2};
        EXPECT_NEAR(frame1.Right(*found.value), line1.offset, kTolerance) << "run " << run;
        EXPECT_NEAR(frame2.Right(*found.value), line2.offset, kTolerance) << "run " << run;
        // Allows 2 cm behind the starting point; a crossing further back should have been refused.
        EXPECT_GT(frame1.Along(*found.value), -0.02) << "run " << run;
        EXPECT_GT(frame2.Along(*found.value), -0.02) << "run " << run;
    }
    // The crossing must lie ahead on both lines, which random bearings give in roughly a quarter
    // of the runs, about 500.
    EXPECT_GT(solved, 200);
}

TEST_F(SeededOffsets, RadiationFromOffsetLiesOnBothOffsetLines)
{
    int solved = 0;
    for (int run = 0; run < 2000; ++run) {
        const WorldPoint corner = RandomPoint();
        const auto [dms1, bearing1] = RandomBearing();
        const auto [dms2, bearing2] = RandomBearing();
        const OffsetLine line1{dms1, RandomLength(-30, 30)};
        const OffsetLine line2{dms2, RandomLength(-30, 30)};
        const CalculatedPoint found = RadiationOffsetPoint(corner, line1, line2);
        // Lines crossing at less than a degree meet far out or not within their 10 km.
        const double crossing = std::fabs(std::sin(bearing1 - bearing2));
        // The sine is small for nearly equal and for nearly opposite bearings. With offsets up to
        // 30 m and a sine of at least 0.02, the crossing is at most 60 / 0.02 = 3000 m from the
        // corner, so a point is required in each remaining run.
        if (crossing < 0.02)
            continue;
        ASSERT_TRUE(found.value.has_value()) << "run " << run;
        ++solved;
        const Frame frame1{corner, bearing1};
        const Frame frame2{corner, bearing2};
        EXPECT_NEAR(frame1.Right(*found.value), line1.offset, kTolerance) << "run " << run;
        EXPECT_NEAR(frame2.Right(*found.value), line2.offset, kTolerance) << "run " << run;
    }
    EXPECT_GT(solved, 1500);
}

}  // namespace
}  // namespace qm::test
