#include "cogo/AngleDistance.h"
#include "common/AngleConversions.h"

#include "testing/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace qm::test {
namespace {

constexpr double kTolerance = 1e-6;
constexpr double kDegree = std::numbers::pi / 180.0;

struct Step {
    AngleDistanceValues values;
    WorldPoint expected;
};

// Runs the steps from backsight 1 at (0, 100) and station 2 at (0, 0), storing each new point
// under the run's next number, as the dialog does; the positions of the points stored.
std::vector<WorldPoint> RunSteps(StationMode mode, const std::vector<Step>& steps)
{
    std::vector<WorldPoint> positions{{0, 0}, {0, 100}, {0, 0}};
    AngleDistanceRun run{mode, 1, 2, 3};
    std::vector<WorldPoint> stored;
    for (const Step& step : steps) {
        const NumberedPoint backsight{run.backsightPoint,
                                      positions[static_cast<std::size_t>(run.backsightPoint)]};
        const NumberedPoint station{run.fromPoint, positions[static_cast<std::size_t>(run.fromPoint)]};
        const CalculatedPoint found = AngleDistancePoint(backsight, station, step.values);
        EXPECT_TRUE(found.value.has_value()) << found.failure;
        if (!found.value)
            break;
        EXPECT_EQ(run.newPoint, static_cast<int>(positions.size()));
        positions.push_back(*found.value);
        stored.push_back(*found.value);
        AdvanceAfterStoredPoint(run, run.newPoint);
    }
    return stored;
}

struct RunCase {
    const char* name;
    StationMode mode;
    std::vector<Step> steps;
};

class AngleDistanceRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(AngleDistanceRuns, TurnTheAngleFromTheBacksight)
{
    const RunCase& c = GetParam();
    const std::vector<WorldPoint> stored = RunSteps(c.mode, c.steps);
    ASSERT_EQ(stored.size(), c.steps.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NEAR(stored[i].easting, c.steps[i].expected.easting, kTolerance) << "step " << i;
        EXPECT_NEAR(stored[i].northing, c.steps[i].expected.northing, kTolerance) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleDistanceRuns,
    ::testing::Values(
        // The station moves on: the second right angle is turned clockwise from the old station,
        // which lies west of the new one, so the traverse goes north.
        RunCase{"Traverse", StationMode::Traverse, {{{90.0, 50.0}, {50, 0}}, {{90.0, 50.0}, {50, 50}}}},
        // Backsight north, 270° turns west; from there the old station lies east, and 90° more
        // turns south.
        RunCase{"TraverseTurningBack",
                StationMode::Traverse,
                {{{270.0, 50.0}, {-50, 0}}, {{90.0, 50.0}, {-50, -50}}}},
        RunCase{"Radiate", StationMode::Radiate, {{{90.0, 50.0}, {50, 0}}, {{90.0, 50.0}, {50, 0}}}},
        RunCase{"NegativeAngleTurnsLeft", StationMode::Traverse, {{{-90.0, 50.0}, {-50, 0}}}},
        // 270°30' from north.
        RunCase{"MinutesOfAngle",
                StationMode::Radiate,
                {{{270.3, 10.0}, {10 * std::sin(270.5 * kDegree), 10 * std::cos(270.5 * kDegree)}}}},
        RunCase{"NoAngleGoesTowardsTheBacksight", StationMode::Radiate, {{{0.0, 25.0}, {0, 25}}}},
        // Across north: the backsight lies due north, so 350° + 20° more than a turn is 10°.
        RunCase{"AcrossNorthClockwise",
                StationMode::Radiate,
                {{{350.0, 10.0}, {10 * std::sin(-10 * kDegree), 10 * std::cos(-10 * kDegree)}},
                 {{370.0, 10.0}, {10 * std::sin(10 * kDegree), 10 * std::cos(10 * kDegree)}}}},
        RunCase{"AcrossNorthTurningLeft",
                StationMode::Radiate,
                {{{-10.0, 10.0}, {10 * std::sin(-10 * kDegree), 10 * std::cos(-10 * kDegree)}}}}),
    CaseName());

TEST(AngleDistanceRun, RadiatingKeepsTheStationAndBacksight)
{
    AngleDistanceRun run{StationMode::Radiate, 1, 2, 3};
    AdvanceAfterStoredPoint(run, 7);
    EXPECT_EQ(run.backsightPoint, 1);
    EXPECT_EQ(run.fromPoint, 2);
    EXPECT_EQ(run.newPoint, 8);

    run.mode = StationMode::Traverse;
    AdvanceAfterStoredPoint(run, 12);
    EXPECT_EQ(run.backsightPoint, 2);
    EXPECT_EQ(run.fromPoint, 12);
    EXPECT_EQ(run.newPoint, 13);
}

TEST(AngleDistancePoint, ABacksightOnTheStationGivesNoDirection)
{
    const CalculatedPoint found =
        AngleDistancePoint({4, {10.0, 20.0}}, {9, {10.0, 20.0000001}}, {90.0, 50.0});
    EXPECT_FALSE(found.value.has_value());
    EXPECT_EQ(found.failure, "Error Backsight Point 4 is at the position of From Point 9");
}

// Random stations, backsights and angles of either sign in whole seconds: the new point lies at the
// distance from the station, and the angle turned clockwise from the backsight to it, measured
// here with atan2, is the angle typed (modulo a full turn).
TEST(AngleDistanceSeeded, TurnsTheAngleClockwiseFromTheBacksight)
{
    std::mt19937 random(2718);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    std::uniform_real_distribution<double> distance(0.1, 2000.0);
    std::uniform_int_distribution<int> degrees(-359, 359);
    std::uniform_int_distribution<int> minutesOrSeconds(0, 59);
    for (int run = 0; run < 2000; ++run) {
        const WorldPoint station{coordinate(random), coordinate(random)};
        const WorldPoint backsight{coordinate(random), coordinate(random)};
        const int d = degrees(random);
        const double fraction = minutesOrSeconds(random) / 100.0 + minutesOrSeconds(random) / 10000.0;
        const double angleDms = d < 0 ? d - fraction : d + fraction;
        const AngleDistanceValues values{angleDms, distance(random)};
        const CalculatedPoint found = AngleDistancePoint({1, backsight}, {2, station}, values);
        ASSERT_TRUE(found.value.has_value()) << found.failure;

        const WorldPoint p = *found.value;
        EXPECT_NEAR(std::hypot(p.easting - station.easting, p.northing - station.northing), values.distance,
                    kTolerance)
            << "run " << run;
        const double toBacksight =
            std::atan2(backsight.easting - station.easting, backsight.northing - station.northing);
        const double toPoint = std::atan2(p.easting - station.easting, p.northing - station.northing);
        const double turned = std::remainder(toPoint - toBacksight, 2 * std::numbers::pi);
        const double typed = std::remainder(DmsToDegrees(angleDms) * kDegree, 2 * std::numbers::pi);
        // As an arc at the new point.
        EXPECT_NEAR(std::remainder(turned - typed, 2 * std::numbers::pi) * values.distance, 0.0, kTolerance)
            << "run " << run << " angle " << angleDms;
    }
}

}  // namespace
}  // namespace qm::test
