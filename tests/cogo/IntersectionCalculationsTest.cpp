/*
 * Checks three ways of finding a point from two known ones: two bearings, two distances, and a
 * bearing with a distance. Each is tried on small figures worked out by hand, including inputs
 * that must give no result, and then on 2000 seeded random cases at each of two places. The random
 * cases are held against the segment intersection of GEOS for two bearings, and against the
 * distance to the circles and the line for the others. Results arrive as an optional value with a
 * failure text, so the tests assert the value before they read it.
 */
#include "cogo/BearingDistanceIntersection.h"
#include "cogo/BearingIntersection.h"
#include "cogo/DistanceIntersection.h"
#include "cogo/SolutionChoice.h"
#include "common/AngleConversions.h"
#include "testing/CaseName.h"

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace qm::test {
namespace {

// The reading turn described below is about 4.8e-10 radians. Over 200 units it moves a point by
// about 1e-7, well inside this tolerance, but over 99000 it moves it by 4.8e-5, which the far case
// has to allow for in its expected point.
constexpr double kTolerance = 1e-6;
// Reading a d.mmss bearing adds 1e-4 seconds (its nudge of 1e-8 before the fields are taken apart),
// in radians.
constexpr double kDmsReadingTurn = 1e-4 / 3600 * std::numbers::pi / 180;

void ExpectPointNear(const WorldPoint& actual, const WorldPoint& expected)
{
    EXPECT_NEAR(actual.easting, expected.easting, kTolerance);
    EXPECT_NEAR(actual.northing, expected.northing, kTolerance);
}

// --- Two bearings ---------------------------------------------------------------------------------

struct BearingsCase {
    const char* name;
    WorldPoint point1;
    // Written as d.mmss, not decimal degrees: 45.3 is 45 degrees 30 minutes.
    double bearing1Dms;
    WorldPoint point2;
    double bearing2Dms;
    bool meets;
    // Left empty and not read when meets is false.
    WorldPoint expected;
};

class TwoBearings : public ::testing::TestWithParam<BearingsCase> {};

TEST_P(TwoBearings, MeetAheadOfBothPointsOrNotAtAll)
{
    const BearingsCase& c = GetParam();
    const CalculatedPoint found = IntersectTwoBearings(c.point1, c.bearing1Dms, c.point2, c.bearing2Dms);
    if (!c.meets) {
        EXPECT_FALSE(found.value.has_value());
        EXPECT_EQ(found.failure, "No intersection");
        return;
    }
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    ExpectPointNear(*found.value, c.expected);
}

// In the first case the rays run through (t, t) and (100 - t, t), which agree at t = 50. A
// crossing of the two lines counts only when it lies ahead of both points, so one point having it
// behind is enough for a miss. In the far case the first ray drifts east and the second south,
// each by 99000 times the reading turn.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoBearings,
    ::testing::Values(BearingsCase{"Crossing", {0, 0}, 45.0, {100, 0}, 315.0, true, {50, 50}},
                      // The lines cross at (50, -50), behind both points.
                      BearingsCase{"PointingAway", {0, 0}, 225.0, {100, 0}, 135.0, false, {}},
                      BearingsCase{"BehindOnePoint", {0, 0}, 45.0, {100, 0}, 135.0, false, {}},
                      BearingsCase{"Parallel", {0, 0}, 30.0, {100, 0}, 30.0, false, {}},
                      BearingsCase{"Opposite", {0, 0}, 0.0, {100, 0}, 180.0, false, {}},
                      // Along one line towards each other: no single point.
                      BearingsCase{"AlongOneLine", {0, 0}, 90.0, {100, 0}, 270.0, false, {}},
                      // 45°30' from (1000, 2000) and due north from a point 200 m east of it.
                      BearingsCase{"MinutesOfArc",
                                   {1000, 2000},
                                   45.3,
                                   {1200, 2000},
                                   0.0,
                                   true,
                                   {1200, 2000 + 200 / std::tan(45.5 * std::numbers::pi / 180)}},
                      // 99 km ahead of each point is still within reach; 101 km is not. So far
                      // out the 1e-4" that reading a d.mmss value adds turns both rays.
                      BearingsCase{"FarButWithinReach",
                                   {0, 0},
                                   0.0,
                                   {-99000, 99000},
                                   90.0,
                                   true,
                                   {99000 * kDmsReadingTurn, 99000 - 99000 * kDmsReadingTurn}},
                      // 350° and 10° from points 200 m apart meet across north, 100 m / tan 10°
                      // north of their middle.
                      BearingsCase{"AcrossNorth",
                                   {100, 0},
                                   350.0,
                                   {-100, 0},
                                   10.0,
                                   true,
                                   {0, 100 / std::tan(10 * std::numbers::pi / 180)}},
                      BearingsCase{"BeyondReach", {0, 0}, 0.0, {-101000, 101000}, 90.0, false, {}}),
    CaseName());

// The rays of the seeded cases: the ends 100 km ahead of the points, computed here from degrees,
// minutes and seconds on their own.
struct SeededRay {
    WorldPoint from;
    double bearingDms;
    // Lies kBearingRayLength ahead of from, so that GEOS can be given the ray as a finite segment.
    WorldPoint end;
};

// The seeded cases run about the origin and about a place at the coordinates of a national grid,
// where the coordinates' own size costs digits.
struct SeededPlace {
    const char* name;
    WorldPoint centre;
};

// At a northing near 5.4 million neighbouring doubles lie about 9e-10 apart, so the tolerance
// spans only about a thousand steps of the coordinate.
const SeededPlace kSeededPlaces[] = {{"AboutTheOrigin", {0, 0}},
                                     {"AtGridCoordinates", {512345.678, 5412345.678}}};

// The seeded suites further down are aliases of this fixture. GoogleTest names a suite after the
// identifier it is given, so each alias has its own tests and needs its own instantiation over the
// places.
class Seeded : public ::testing::TestWithParam<SeededPlace> {
protected:
    WorldPoint RandomPoint(std::mt19937& random) const
    {
        std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
        return {GetParam().centre.easting + coordinate(random),
                GetParam().centre.northing + coordinate(random)};
    }
};

SeededRay RandomRay(std::mt19937& random, const WorldPoint& from)
{
    std::uniform_int_distribution<int> degrees(0, 359);
    std::uniform_int_distribution<int> minutes(0, 59);
    std::uniform_int_distribution<int> seconds(0, 59);
    SeededRay ray;
    ray.from = from;
    // Drawn in separate statements to fix the order: operands inside a single expression could be
    // evaluated in any order, and the seed would no longer stand for one set of cases.
    const int d = degrees(random);
    const int m = minutes(random);
    const int s = seconds(random);
    // Two digits each for minutes and seconds: 12, 5 and 9 make 12.0509.
    ray.bearingDms = d + m / 100.0 + s / 10000.0;
    const double radians = DmsToDegrees(ray.bearingDms) * std::numbers::pi / 180.0;
    ray.end = {ray.from.easting + kBearingRayLength * std::sin(radians),
               ray.from.northing + kBearingRayLength * std::cos(radians)};
    return ray;
}

using TwoBearingsSeeded = Seeded;

TEST_P(TwoBearingsSeeded, AgreeWithTheSegmentIntersectionOfGeos)
{
    // The context is released through GEOS_finish_r on every way out, including the early return
    // of a failed ASSERT.
    const std::unique_ptr<GEOSContextHandle_HS, decltype(&GEOS_finish_r)> geos(GEOS_init_r(), GEOS_finish_r);
    ASSERT_NE(geos, nullptr);
    std::mt19937 random(20240611);
    // Counted because agreement on 2000 cases proves little if nearly all of them end the same
    // way.
    int crossings = 0;
    int misses = 0;
    for (int run = 0; run < 2000; ++run) {
        // The point is drawn before the bearing, since the argument is evaluated before RandomRay
        // runs; both draw from the one generator.
        const SeededRay first = RandomRay(random, RandomPoint(random));
        const SeededRay second = RandomRay(random, RandomPoint(random));
        double e = 0.0;
        double n = 0.0;
        // GEOS returns 1 for a crossing, -1 for none and 0 for an error, so an error has to be
        // ruled out before the rest is taken as a miss.
        const int geosFound = GEOSSegmentIntersection_r(
            geos.get(), first.from.easting, first.from.northing, first.end.easting, first.end.northing,
            second.from.easting, second.from.northing, second.end.easting, second.end.northing, &e, &n);
        ASSERT_NE(geosFound, 0) << "GEOS failed on run " << run;
        const CalculatedPoint found =
            IntersectTwoBearings(first.from, first.bearingDms, second.from, second.bearingDms);
        if (geosFound == 1) {
            ++crossings;
            ASSERT_TRUE(found.value.has_value()) << "run " << run;
            EXPECT_NEAR(found.value->easting, e, kTolerance) << "run " << run;
            EXPECT_NEAR(found.value->northing, n, kTolerance) << "run " << run;
        } else {
            ++misses;
            EXPECT_FALSE(found.value.has_value()) << "run " << run;
            EXPECT_EQ(found.failure, "No intersection");
        }
    }
    // Both outcomes are well represented.
    EXPECT_GT(crossings, 400);
    EXPECT_GT(misses, 400);
}

INSTANTIATE_TEST_SUITE_P(Places, TwoBearingsSeeded, ::testing::ValuesIn(kSeededPlaces), CaseName());

// --- Two distances --------------------------------------------------------------------------------

TEST(TwoDistances, GiveBothCrossingsTheRightHandOneFirst)
{
    // Half the spacing is 30 and each distance 50, so the crossings lie sqrt(2500 - 900) = 40 to
    // either side of the line.
    const CalculatedSolutions found = IntersectTwoDistances({0, 0}, 50.0, {60, 0}, 50.0);
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    // Looking from point 1 to point 2 (east), the right-hand crossing lies south.
    ExpectPointNear((*found.value)[0], {30, -40});
    ExpectPointNear((*found.value)[1], {30, 40});
    ExpectPointNear(NearerSolution(*found.value, {35, 35}), {30, 40});
    ExpectPointNear(NearerSolution(*found.value, {31, -38}), {30, -40});
}

struct NoSolutionCase {
    const char* name;
    WorldPoint point1;
    double distance1;
    WorldPoint point2;
    double distance2;
};

class TwoDistancesWithoutSolution : public ::testing::TestWithParam<NoSolutionCase> {};

TEST_P(TwoDistancesWithoutSolution, SayThereIsNoValidSolution)
{
    const NoSolutionCase& c = GetParam();
    const CalculatedSolutions found = IntersectTwoDistances(c.point1, c.distance1, c.point2, c.distance2);
    EXPECT_FALSE(found.value.has_value());
    EXPECT_EQ(found.failure, "There is no valid solution");
}

// 20 + 20 falls short of 60, and 100 - 5 exceeds the spacing of 10, so neither pair of circles
// meets. Equal circles about one point share endlessly many points, so no pair can be named. In
// the last case the circle of 10 does pass through point 1, yet a distance of 0 is still refused.
INSTANTIATE_TEST_SUITE_P(Cases, TwoDistancesWithoutSolution,
                         ::testing::Values(NoSolutionCase{"TooShort", {0, 0}, 20.0, {60, 0}, 20.0},
                                           NoSolutionCase{"OneInsideTheOther", {0, 0}, 100.0, {10, 0}, 5.0},
                                           NoSolutionCase{"SamePoint", {5, 5}, 10.0, {5, 5}, 10.0},
                                           NoSolutionCase{"NoDistance", {0, 0}, 0.0, {10, 0}, 10.0}),
                         CaseName());

TEST(TwoDistances, TouchingCirclesGiveTheTouchingPointTwice)
{
    // 30 + 20 = 50: the circles touch 30 m along the line between the points.
    for (const auto& [point1, distance1, point2, distance2, touching] :
         {std::tuple{WorldPoint{0, 0}, 30.0, WorldPoint{50, 0}, 20.0, WorldPoint{30, 0}},
          // From inside: 50 - 20 = 30, touching beyond point 2.
          std::tuple{WorldPoint{0, 0}, 50.0, WorldPoint{0, 30}, 20.0, WorldPoint{0, 50}}}) {
        const CalculatedSolutions found = IntersectTwoDistances(point1, distance1, point2, distance2);
        ASSERT_TRUE(found.value.has_value()) << found.failure;
        // One touching point still fills both places of the pair, so a reader may index 0 and 1
        // whenever there is a value.
        ExpectPointNear((*found.value)[0], touching);
        ExpectPointNear((*found.value)[1], touching);
    }
}

TEST(SolutionChoice, ATieTakesTheSecondSolution)
{
    // (30, 0) is 40 from both solutions and (0, 0) is 50 from both. The swapped pair shows that
    // the place in the pair decides a tie, not the coordinates.
    const SolutionPair solutions{WorldPoint{30, -40}, WorldPoint{30, 40}};
    EXPECT_EQ(NearerSolution(solutions, {30, 0}), (WorldPoint{30, 40}));
    EXPECT_EQ(NearerSolution(solutions, {0, 0}), (WorldPoint{30, 40}));
    const SolutionPair swapped{solutions[1], solutions[0]};
    EXPECT_EQ(NearerSolution(swapped, {30, 0}), (WorldPoint{30, -40}));
}

double DistanceTo(const WorldPoint& a, const WorldPoint& b)
{
    return std::hypot(a.easting - b.easting, a.northing - b.northing);
}

using TwoDistancesSeeded = Seeded;

TEST_P(TwoDistancesSeeded, EverySolutionLiesOnBothCircles)
{
    std::mt19937 random(7311);
    // Starts at 1 and so keeps clear of the zero distance, which is refused even where the circles
    // would touch.
    std::uniform_real_distribution<double> radius(1.0, 1500.0);
    int solved = 0;
    for (int run = 0; run < 2000; ++run) {
        const WorldPoint centre1 = RandomPoint(random);
        const WorldPoint centre2 = RandomPoint(random);
        const double radius1 = radius(random);
        const double radius2 = radius(random);
        const CalculatedSolutions found = IntersectTwoDistances(centre1, radius1, centre2, radius2);
        const double spacing = DistanceTo(centre1, centre2);
        // Two circles meet when the spacing is neither more than the sum of the radii nor less
        // than their difference: radii 50 and 20 meet at spacings from 30 to 70.
        const bool meet = spacing <= radius1 + radius2 && spacing >= std::fabs(radius1 - radius2);
        ASSERT_EQ(found.value.has_value(), meet) << "run " << run;
        if (!meet)
            continue;
        ++solved;
        // Tests only that the points fit both circles; which of the two comes first is left to the
        // case worked by hand.
        for (const WorldPoint& solution : *found.value) {
            EXPECT_NEAR(DistanceTo(solution, centre1), radius1, kTolerance) << "run " << run;
            EXPECT_NEAR(DistanceTo(solution, centre2), radius2, kTolerance) << "run " << run;
        }
    }
    EXPECT_GT(solved, 400);
}

INSTANTIATE_TEST_SUITE_P(Places, TwoDistancesSeeded, ::testing::ValuesIn(kSeededPlaces), CaseName());

// --- Bearing and distance -------------------------------------------------------------------------

TEST(BearingAndDistance, GivesTheCrossingsOfTheLineWithTheCircle)
{
    const CalculatedSolutions found = IntersectBearingAndDistance({0, 0}, 90.0, {50, 0}, 10.0);
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    // Pointing at Point 2 from outside the circle: the crossing before it first.
    ExpectPointNear((*found.value)[0], {40, 0});
    ExpectPointNear((*found.value)[1], {60, 0});
    ExpectPointNear(NearerSolution(*found.value, {61, 2}), {60, 0});
    ExpectPointNear(NearerSolution(*found.value, {41, -1}), {40, 0});
}

struct BearingDistanceCase {
    const char* name;
    WorldPoint point1;
    double bearingDms;
    WorldPoint point2;
    double distance;
    // The order is part of what is checked. The AtAnAngle case has the farther crossing first,
    // while the test above has the nearer one first, so the first place does not mean the nearer
    // point.
    WorldPoint first;
    WorldPoint second;
};

class BearingAndDistanceCrossings : public ::testing::TestWithParam<BearingDistanceCase> {};

TEST_P(BearingAndDistanceCrossings, LieWhereWorkedOut)
{
    const BearingDistanceCase& c = GetParam();
    const CalculatedSolutions found =
        IntersectBearingAndDistance(c.point1, c.bearingDms, c.point2, c.distance);
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    ExpectPointNear((*found.value)[0], c.first);
    ExpectPointNear((*found.value)[1], c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, BearingAndDistanceCrossings,
                         ::testing::Values(
                             // Along x = 3 northwards through the circle of 5 about the origin: a 3-4-5
                             // triangle, the farther crossing first.
                             BearingDistanceCase{"AtAnAngle", {3, -10}, 0.0, {0, 0}, 5.0, {3, 4}, {3, -4}},
                             // Due east along the tangent y = 0 of the circle of 10 about (50, 10).
                             BearingDistanceCase{"Tangent", {0, 0}, 90.0, {50, 10}, 10.0, {50, 0}, {50, 0}},
                             // From inside the circle the line crosses behind the point too: y = -3 meets the
                             // circle of 5 about the origin at x = 4 ahead and x = -4 behind.
                             BearingDistanceCase{
                                 "FromInside", {0, -3}, 90.0, {0, 0}, 5.0, {4, -3}, {-4, -3}}),
                         CaseName());

TEST(BearingAndDistance, ALineThatMissesTheCircleHasNoValidSolution)
{
    // Due north from the origin, the line stays 50 away from a centre whose circle reaches only
    // 10.
    const CalculatedSolutions found = IntersectBearingAndDistance({0, 0}, 0.0, {50, 0}, 10.0);
    EXPECT_FALSE(found.value.has_value());
    EXPECT_EQ(found.failure, "There is no valid solution");
}

// The distance from the point to the line through from along the bearing in radians.
double DistanceToLine(const WorldPoint& point, const WorldPoint& from, double bearing)
{
    // (sin, cos) is the unit vector along the bearing, and the size of its cross product with the
    // offset to the point is the perpendicular distance. For bearing 0 from the origin and the
    // point (50, 0) that is |0 - 50| = 50.
    return std::fabs(std::sin(bearing) * (point.northing - from.northing) -
                     std::cos(bearing) * (point.easting - from.easting));
}

using BearingAndDistanceSeeded = Seeded;

TEST_P(BearingAndDistanceSeeded, EverySolutionLiesOnTheLineAndTheCircle)
{
    std::mt19937 random(5150);
    std::uniform_real_distribution<double> radius(1.0, 1500.0);
    std::uniform_int_distribution<int> degrees(0, 359);
    std::uniform_int_distribution<int> minutes(0, 59);
    int solved = 0;
    for (int run = 0; run < 2000; ++run) {
        const WorldPoint from = RandomPoint(random);
        const WorldPoint centre = RandomPoint(random);
        const int d = degrees(random);
        const int m = minutes(random);
        const double bearingDms = d + m / 100.0;
        const double bearing = DmsToDegrees(bearingDms) * std::numbers::pi / 180.0;
        const double distance = radius(random);
        const CalculatedSolutions found = IntersectBearingAndDistance(from, bearingDms, centre, distance);
        // The line counts in both directions, so a circle lying behind the starting point is
        // expected to have solutions too.
        const bool meets = DistanceToLine(centre, from, bearing) <= distance;
        ASSERT_EQ(found.value.has_value(), meets) << "run " << run;
        if (!meets)
            continue;
        ++solved;
        for (const WorldPoint& solution : *found.value) {
            EXPECT_NEAR(DistanceTo(solution, centre), distance, kTolerance) << "run " << run;
            EXPECT_NEAR(DistanceToLine(solution, from, bearing), 0.0, kTolerance) << "run " << run;
        }
    }
    EXPECT_GT(solved, 400);
}

INSTANTIATE_TEST_SUITE_P(Places, BearingAndDistanceSeeded, ::testing::ValuesIn(kSeededPlaces), CaseName());

}  // namespace
}  // namespace qm::test
