/*
 * Checks how a table of route points becomes a plan of points to set out, with chainages, string
 * vertices and curve tables, or else a message saying why not. Plan feeds the rows to the planner
 * with Lookup as its source of coordinates, so no job database is needed. The tests work out
 * chainages from the geometry of a right-angled bend at point 2, then cover intervals, spirals, an
 * I.P. without a curve and refused tables. A result holds a plan when it succeeds and a message
 * when it is refused.
 */
#include "cogo/RouteSetOut.h"
#include "cogo/RouteCurveFile.h"
#include "common/PolarGeometry.h"
#include "jobdb/StringStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr double kTolerance = 1e-6;
constexpr double kQuarterArc = 100.0 * std::numbers::pi / 2.0;  // R 100 through 90°

// Start 1 at the origin, IP 2 300 m north, end 3 300 m east of the IP; 4 and 5 run on east and
// then north; 9 and 10 lie on the line through 1 and 2, beyond 2 and 1000 m behind 1.
const std::map<int, WorldPoint> kJob = {
    {1, {0.0, 0.0}},     {2, {0.0, 300.0}},    {3, {300.0, 300.0}}, {4, {600.0, 300.0}},
    {5, {600.0, 600.0}}, {6, {1000.0, 300.0}}, {9, {0.0, 500.0}},   {10, {0.0, -1000.0}},
};

std::optional<WorldPoint> Lookup(int number)
{
    // No value stands for a number that isn't in the job, which the planner must turn into a
    // message.
    const auto found = kJob.find(number);
    if (found == kJob.end())
        return std::nullopt;
    return found->second;
}

// A row gives the point number, the spiral in, the radius, the spiral out and the curve number;
// the fields left out keep their defaults. The default settings space points at 100 m on
// straights, 20 m on arcs and 10 m on spirals.
RouteResult Plan(const std::vector<RouteRow>& rows, RouteSettings settings = {})
{
    return PlanRoute(rows, settings, Lookup);
}

struct ExpectedPoint {
    double easting;
    double northing;
    const char* code;
    int road;
    double chainage;
};

void ExpectPoints(const RoutePlan& plan, const std::vector<ExpectedPoint>& expected)
{
    // Stops before the loop could index past the shorter list. This leaves only the helper; the
    // calling test goes on.
    ASSERT_EQ(plan.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(plan.points[i].position.easting, expected[i].easting, kTolerance);
        EXPECT_NEAR(plan.points[i].position.northing, expected[i].northing, kTolerance);
        EXPECT_EQ(plan.points[i].code, expected[i].code);
        EXPECT_EQ(plan.points[i].road, expected[i].road);
        EXPECT_NEAR(plan.points[i].chainage, expected[i].chainage, kTolerance);
    }
}

WorldPoint OnQuarterArc(double arcLength)
{
    // Centre (100, 200), from the SC at (0, 200) clockwise.
    const double angle = arcLength / 100.0;
    return {100.0 - 100.0 * std::cos(angle), 200.0 + 100.0 * std::sin(angle)};
}

TEST(RouteSetOutTest, ACircularCurveSetsOutStraightsAndArcWithoutSpiralPoints)
{
    const RouteResult result = Plan({{1}, {2, 0.0, 100.0, 0.0, 7}, {3}});
    ASSERT_TRUE(result.plan) << result.message;
    // The tangent of a right-angled bend equals the radius, so the arc begins 100 m before the
    // I.P., at chainage 200. The arc's centre is listed too, but with road 0 and chainage 0, as it
    // isn't on the line.
    std::vector<ExpectedPoint> expected = {{0.0, 0.0, "", 1, 0.0},
                                           {0.0, 100.0, "", 1, 100.0},
                                           {0.0, 200.0, "SC", 1, 200.0},
                                           {100.0, 200.0, "", 0, 0.0}};
    // The arc ends at 357.08, so this adds seven points, 220 to 340. They follow the centre and
    // take indices 4 to 10.
    for (double c = 220.0; c < 200.0 + kQuarterArc; c += 20.0) {
        const WorldPoint p = OnQuarterArc(c - 200.0);
        expected.push_back({p.easting, p.northing, "", 1, c});
    }
    const double cs = 200.0 + kQuarterArc;
    expected.push_back({100.0, 300.0, "CS", 1, cs});
    // Chainage goes on along the arc and not through the I.P., so 400 lies 400 - 357.08 = 42.92 m
    // past the CS, at easting 142.92.
    expected.push_back({100.0 + 400.0 - cs, 300.0, "", 1, 400.0});
    expected.push_back({100.0 + 500.0 - cs, 300.0, "", 1, 500.0});
    expected.push_back({300.0, 300.0, "", 1, cs + 200.0});
    ExpectPoints(*result.plan, expected);

    // The string runs start, 100, SC, centre, then each arc point and the centre, CS, the rest.
    const RoutePlan& plan = *result.plan;
    // The 15 points become 22 vertices, since the centre is repeated after each of the seven arc
    // points.
    ASSERT_EQ(plan.vertices.size(), plan.points.size() + 7);
    EXPECT_EQ(plan.vertices[2].point, 2u);
    EXPECT_EQ(plan.vertices[3].point, 3u);
    EXPECT_EQ(plan.vertices[3].arcDirection, kArcClockwise);
    for (std::size_t i = 0; i < 7; ++i) {
        // From vertex 4 on, even places hold the arc points and odd places the centre, point 3.
        // The last pair ends at vertex 17, so the CS follows at 18.
        EXPECT_EQ(plan.vertices[4 + 2 * i].point, 4 + i);
        EXPECT_EQ(plan.vertices[5 + 2 * i].point, 3u);
        EXPECT_EQ(plan.vertices[5 + 2 * i].arcDirection, kArcClockwise);
    }
    EXPECT_EQ(plan.vertices[18].point, 11u);
    ASSERT_EQ(plan.curveFiles.size(), 1u);
    EXPECT_EQ(plan.curveFiles[0].curveNumber, 7);
}

TEST(RouteSetOutTest, IntermediateChainagesAreWholeMultiplesOfTheInterval)
{
    struct IntervalCase {
        const char* name;
        double startChainage;
        double straightInterval;
        std::size_t straightPoints;  // on the first straight, 200 m up to the SC
        double firstChainage;
    };
    // Starting at 1000.5, the SC is at 1200.5 and the multiples between are 1100 and 1200, with
    // 1100 lying 99.5 m from the start. With 0.011, 200 / 0.011 = 18181.8 gives 18181 points.
    // Starting at 0.0005, the multiple 200 is only half a millimetre before the SC and is dropped.
    const IntervalCase cases[] = {
        {"start_1000_5", 1000.5, 100.0, 2, 1100.0},
        {"interval_0_01_sets_none", 0.0, 0.01, 0, 0.0},
        {"interval_0_011", 0.0, 0.011, 18181, 0.011},
        {"multiple_at_the_sc_is_left_out", 0.0, 50.0, 3, 50.0},
        {"multiple_within_a_millimetre_of_the_sc_is_left_out", 0.0005, 100.0, 1, 100.0},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RouteSettings settings;
        settings.startChainage = c.startChainage;
        settings.straightInterval = c.straightInterval;
        const RouteResult result = Plan({{1}, {2, 0.0, 100.0, 0.0, 0}, {3}}, settings);
        ASSERT_TRUE(result.plan) << result.message;
        const std::vector<RoutePoint>& points = result.plan->points;
        // The start is point 0, so the SC comes straight after the interval points, at index
        // straightPoints + 1. A missing or extra point would put another code there.
        ASSERT_GT(points.size(), c.straightPoints + 1);
        if (c.straightPoints > 0) {
            EXPECT_NEAR(points[1].chainage, c.firstChainage, 1e-9);
            EXPECT_NEAR(points[1].position.northing, c.firstChainage - c.startChainage, 1e-9);
        }
        EXPECT_EQ(points[c.straightPoints + 1].code, "SC");
        EXPECT_NEAR(points[c.straightPoints + 1].chainage, c.startChainage + 200.0, 1e-9);
        // The I.P. row has curve number 0, for which no table is produced.
        EXPECT_TRUE(result.plan->curveFiles.empty());
    }
}

// The chainages rise along the set-out line by at least the chord between points (the arc
// centres, road 0, excepted).
void ExpectChainagesFollowTheLine(const RoutePlan& plan)
{
    const RoutePoint* previous = nullptr;
    for (const RoutePoint& point : plan.points) {
        if (point.road == 0)
            continue;
        if (previous != nullptr) {
            // An arc or spiral is longer than its chord and a straight equals it, so a smaller
            // rise means a wrong chainage or wrong order. The 1e-9 allows for rounding.
            EXPECT_GE(point.chainage - previous->chainage,
                      DistanceBetween(previous->position, point.position) - 1e-9);
        }
        previous = &point;
    }
}

TEST(RouteSetOutTest, SpiralCurvesStoreTheirKeyPointsAtTheirChainages)
{
    struct SpiralCase {
        const char* name;
        double spiralIn;
        double spiralOut;
        bool unsymmetrical;
    };
    const SpiralCase cases[] = {{"symmetric", 40.0, 40.0, false}, {"asymmetric", 30.0, 60.0, true}};
    for (const SpiralCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteResult result = Plan({{1}, {2, c.spiralIn, 100.0, c.spiralOut, 1}, {3}});
        ASSERT_TRUE(result.plan) << result.message;
        // Computed here separately, because the planner's result doesn't serve as the source of
        // the tangent and arc lengths.
        const std::optional<TransitionCurve> curve =
            ComputeTransitionCurve({0.0, 300.0}, 0.0, std::numbers::pi / 2.0, 100.0, c.spiralIn, c.spiralOut);
        ASSERT_TRUE(curve);
        EXPECT_EQ(curve->Unsymmetrical(), c.unsymmetrical);
        // The start is at chainage 0 and the I.P. 300 m on, so the curve begins one entry tangent
        // before 300. The other key chainages add the spiral, arc and spiral lengths in turn.
        const double ts = 300.0 - curve->tangentIn;
        const double sc = ts + c.spiralIn;
        const double cs = sc + curve->ArcLength();
        const double st = cs + c.spiralOut;
        std::map<std::string, double> keyChainage;
        std::vector<std::string> codes;
        for (const RoutePoint& point : result.plan->points)
            if (!point.code.empty()) {
                keyChainage[point.code] = point.chainage;
                codes.push_back(point.code);
            }
        // The list keeps order and repeats, which the map would hide: each key point must occur
        // once, in the order travelled.
        EXPECT_EQ(codes, (std::vector<std::string>{"TS", "SC", "CS", "ST"}));
        EXPECT_NEAR(keyChainage["TS"], ts, kTolerance);
        EXPECT_NEAR(keyChainage["SC"], sc, kTolerance);
        EXPECT_NEAR(keyChainage["CS"], cs, kTolerance);
        EXPECT_NEAR(keyChainage["ST"], st, kTolerance);
        // The end lies 300 m past the I.P., of which the exit tangent has already been covered by
        // the curve.
        EXPECT_NEAR(result.plan->points.back().chainage, st + 300.0 - curve->tangentOut, kTolerance);
        ExpectChainagesFollowTheLine(*result.plan);
        // Spiral points sit at the multiples of 10 m strictly inside each spiral.
        std::size_t spiralPoints = 0;
        // Arc points carry the same road and an empty code, but their chainages lie between SC and
        // CS and so fall outside both ranges.
        for (const RoutePoint& point : result.plan->points)
            if (point.code.empty() && point.road == 1 &&
                ((point.chainage > ts && point.chainage < sc) ||
                 (point.chainage > cs && point.chainage < st))) {
                EXPECT_NEAR(std::fmod(point.chainage, 10.0), 0.0, 1e-9);
                ++spiralPoints;
            }
        std::size_t expectedSpiralPoints = 0;
        for (double m = 10.0; m < 1000.0; m += 10.0)
            if ((m > ts && m < sc - 0.001) || (m > cs && m < st - 0.001))
                ++expectedSpiralPoints;
        EXPECT_EQ(spiralPoints, expectedSpiralPoints);
        ASSERT_EQ(result.plan->curveFiles.size(), 1u);
        // Searching backwards from position 0 can match only there, so this tests how the text
        // begins.
        EXPECT_EQ(
            result.plan->curveFiles[0].text.rfind(c.unsymmetrical ? "ENTRY SPIRAL" : "SPIRAL        N", 0),
            0u);
    }
}

TEST(RouteSetOutTest, AZeroRadiusIpIsAnAnglePointTheChainageRunsThrough)
{
    // The spiral lengths of 5 have no effect without a radius. The I.P. itself is set out, and
    // both its 300 and the end's 600 are also multiples of 100, yet each appears once.
    const RouteResult result = Plan({{1}, {2, 5.0, 0.0, 5.0, 3}, {3}});
    ASSERT_TRUE(result.plan) << result.message;
    ExpectPoints(*result.plan, {{0.0, 0.0, "", 1, 0.0},
                                {0.0, 100.0, "", 1, 100.0},
                                {0.0, 200.0, "", 1, 200.0},
                                {0.0, 300.0, "", 1, 300.0},
                                {100.0, 300.0, "", 1, 400.0},
                                {200.0, 300.0, "", 1, 500.0},
                                {300.0, 300.0, "", 1, 600.0}});
    // One vertex for each point, since there is no arc centre to insert.
    EXPECT_EQ(result.plan->vertices.size(), 7u);
    ASSERT_EQ(result.plan->curveFiles.size(), 1u);
    EXPECT_EQ(result.plan->curveFiles[0].text, kZeroRadiusCurveText);
}

TEST(RouteSetOutTest, TablesThatCannotBeSetOutAreRefusedWithAMessage)
{
    struct RefusedCase {
        const char* name;
        std::vector<RouteRow> rows;
        const char* message;
    };
    // Messages must match exactly, spacing included. Point numbers are padded to three places, and
    // 1234 simply runs wider. In the two cases that don't fit, points 6 and 10 make the other side
    // long enough, 1000 m out and 1300 m in, so that only the named tangent is too short.
    const RefusedCase cases[] = {
        {"two_rows", {{1}, {2}}, "The route needs a start point, at least one I.P. and an end point"},
        {"no_rows", {}, "The route needs a start point, at least one I.P. and an end point"},
        {"start_missing", {{8}, {2, 0.0, 100.0, 0.0, 1}, {3}}, "Error point   8 is not in the database"},
        {"ip_missing", {{1}, {77, 0.0, 100.0, 0.0, 1}, {3}}, "Error point  77 is not in the database"},
        {"next_missing",
         {{1}, {2, 0.0, 100.0, 0.0, 1}, {3, 0.0, 50.0, 0.0, 0}, {1234}},
         "Error point 1234 is not in the database"},
        {"straight", {{1}, {2, 0.0, 100.0, 0.0, 1}, {9}}, "Three points make a straight"},
        {"insufficient",
         {{1}, {2, 200.0, 100.0, 0.0, 1}, {3}},
         "Insufficient length\nEither reduce spirals or increase radius"},
        {"negative_radius",
         {{1}, {2, 0.0, -100.0, 0.0, 1}, {3}},
         "I.P. 2: the radius and the spiral lengths cannot be negative"},
        {"negative_spiral",
         {{1}, {2, 0.0, 100.0, -10.0, 1}, {3}},
         "I.P. 2: the radius and the spiral lengths cannot be negative"},
        // Tangent 400 > 300 m back to the start.
        {"entry_does_not_fit",
         {{1}, {2, 0.0, 400.0, 0.0, 5}, {6}},
         "Warning: Curve   5 does not Fit\nAvaliable Tangent in length is  300.000\n"
         "Largest Circular Arc of radius  400.000 is  400.000"},
        // Tangent 350 > 300 m on to the next point, with no exit spiral.
        {"exit_does_not_fit_without_spiral",
         {{10}, {2, 0.0, 350.0, 0.0, 4}, {3}},
         "Warning: Curve   4 does not Fit\nAvaliable Tangent out length is  300.000\n"
         "Largest Circular Arc of radius  350.000 is  350.000"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteResult result = Plan(c.rows);
        // A refusal leaves no partial plan, so a caller can't set out the part before the faulty
        // row.
        EXPECT_FALSE(result.plan);
        EXPECT_EQ(result.message, c.message);
    }
}

}  // namespace
}  // namespace qm::test
