#include "cogo/DistanceOffset.h"
#include "cogo/ParallelOffset.h"
#include "cogo/RadiationOffset.h"
#include "common/UnitTables.h"
#include "platform/Cp1252.h"
#include "testing/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace qm::test {
namespace {

constexpr double kTolerance = 1e-6;

// A calculation's point, or none with the failure it gave.
struct PointCase {
    const char* name;
    CalculatedPoint (*calculate)();
    std::optional<WorldPoint> expected;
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
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    EXPECT_NEAR(found.value->easting, c.expected->easting, kTolerance);
    EXPECT_NEAR(found.value->northing, c.expected->northing, kTolerance);
}

// Distance and Offset from the origin of both lines at (0, 0): 30 m north, offset from the line
// north (or, behind the origin, south).
CalculatedPoint DistanceOffsetNorth(double offsetBearingDms, double offset)
{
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
                      return DistanceOffsetPoint({0, 10}, {20, 0}, {90.0, 0.0, 5.0, 2.0});
                  },
                  WorldPoint{20, 8}, ""},
        PointCase{"ParallelOffset",
                  [] {
                      return ParallelOffsetPoint({0, 0}, {0.0, 2.0}, {0, 0}, {90.0, -3.0});
                  },
                  WorldPoint{2, 3}, ""},
        PointCase{"ParallelOffsetParallelBearings",
                  [] {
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
                      return RadiationOffsetPoint({100, 100}, {0.0, 2.0}, {180.0, 3.0});
                  },
                  std::nullopt, "No Solution"}),
    CaseName());

TEST(RadiationFromCorner, ShowsTheBearingAndDistanceInTheOutputUnits)
{
    const RadiationTexts metres = RadiationFromCorner({100, 100}, {102, 103}, kDegrees, kMetres);
    EXPECT_EQ(Cp1252ToUtf8(metres.bearing), "   33°41'24\"");
    EXPECT_EQ(metres.distance, "   3.606");

    const RadiationTexts feet = RadiationFromCorner({100, 100}, {102, 103}, kGrads, kDecimalFeet);
    EXPECT_EQ(feet.bearing, "    37.4334g");
    EXPECT_EQ(feet.distance, "  11.829");
}

}  // namespace
}  // namespace qm::test
