/*
 * Checks the parallel boundary and corner truncation calculations against coordinates that can be
 * worked out by hand. Both answer with a list of steps that mixes new points with lines of text,
 * so StoredPoints and AuditLines split that list and each half is compared separately. A
 * truncation takes two calls: PlanTruncation turns bearings and sizes into a plan or nothing, and
 * TruncationCorner or TruncationHeading then works from that plan. Tables hold the regular cases,
 * and single tests cover results that do not fit a table row.
 */
#include "cogo/ParallelBoundary.h"
#include "cogo/Truncation.h"
#include "common/Units.h"
#include "testing/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace qm::test {
namespace {

constexpr double kTolerance = 1e-9;
constexpr int kDegrees = 0;

// Keeps the order of the steps, which the truncation tests rely on when they pick points by index.
std::vector<WorldPoint> StoredPoints(const PointSteps& steps)
{
    std::vector<WorldPoint> points;
    for (const PointStep& step : steps)
        if (step.kind == PointStep::Kind::NewPoint)
            points.push_back(step.point);
    return points;
}

std::vector<std::string> AuditLines(const PointSteps& steps)
{
    std::vector<std::string> lines;
    for (const PointStep& step : steps)
        if (step.kind != PointStep::Kind::NewPoint)
            lines.push_back(step.text);
    return lines;
}

void ExpectPoints(const std::vector<WorldPoint>& found, const std::vector<WorldPoint>& expected,
                  double tolerance = kTolerance)
{
    // ASSERT_EQ ends this helper alone, not the calling test, and needs a void function. It keeps
    // the loop from indexing past the end of the shorter list.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].easting, expected[i].easting, tolerance) << "point " << i;
        EXPECT_NEAR(found[i].northing, expected[i].northing, tolerance) << "point " << i;
    }
}

// --- Parallel boundaries -------------------------------------------------------------------------

struct ParallelCase {
    const char* name;
    std::vector<BoundaryRow> rows;
    // Whether the offset points abeam the first and the last row are stored too. Corners between
    // legs are stored either way, and the audit lines stay the same.
    bool first;
    bool last;
    std::vector<WorldPoint> stored;
    std::vector<std::string> lines;
};

class ParallelBoundaries : public ::testing::TestWithParam<ParallelCase> {};

TEST_P(ParallelBoundaries, StoreTheirCornersAndRecordEachLegsOffset)
{
    const ParallelCase& c = GetParam();
    const PointSteps steps = ParallelBoundarySteps(c.rows, c.first, c.last);
    ExpectPoints(StoredPoints(steps), c.stored);
    EXPECT_EQ(AuditLines(steps), c.lines);
}

// A positive offset lies to the right of the direction of travel, a negative one to the left. In
// the case with offsets 5, 3 and 7 the first leg runs north along easting 5 and the second runs
// east along northing 7, so they meet at (5, 7). With -2 the lines are easting -2 and northing 12.
// A single row makes no leg, so not even the heading line comes out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelBoundaries,
    ::testing::Values(
        ParallelCase{"TwoPointsWithBothOffsetPoints",
                     {{1, {0, 0}, 5.0}, {2, {0, 10}, 5.0}},
                     true,
                     true,
                     {{5, 0}, {5, 10}},
                     {"Calculation of a parallel boundary:-", "Start point    1 ",
                      "Point          2  Offset     5.000"}},
        ParallelCase{"TwoPointsUnticked",
                     {{1, {0, 0}, 5.0}, {2, {0, 10}, 5.0}},
                     false,
                     false,
                     {},
                     {"Calculation of a parallel boundary:-", "Start point    1 ",
                      "Point          2  Offset     5.000"}},
        ParallelCase{"ThreeCollinearPointsGiveTheCornerAbeamTheMiddleOne",
                     {{1, {0, 0}, 5.0}, {2, {0, 10}, 5.0}, {3, {0, 20}, 5.0}},
                     false,
                     false,
                     {{5, 10}},
                     {"Calculation of a parallel boundary:-", "Start point    1 ",
                      "Point          2  Offset     5.000", "Point          3  Offset     5.000"}},
        // Each leg takes the offset of the row it starts on; the last row's offset is not used.
        ParallelCase{"EachLegTakesTheOffsetOfItsStartRow",
                     {{1, {0, 0}, 5.0}, {2, {0, 10}, 3.0}, {3, {10, 10}, 7.0}},
                     true,
                     true,
                     {{5, 0}, {5, 7}, {10, 7}},
                     {"Calculation of a parallel boundary:-", "Start point    1 ",
                      "Point          2  Offset     5.000", "Point          3  Offset     3.000"}},
        ParallelCase{"LeftOffsetsAroundARightAngle",
                     {{11, {0, 0}, -2.0}, {12, {0, 10}, -2.0}, {13, {10, 10}, -2.0}},
                     false,
                     false,
                     {{-2, 12}},
                     {"Calculation of a parallel boundary:-", "Start point   11 ",
                      "Point         12  Offset    -2.000", "Point         13  Offset    -2.000"}},
        ParallelCase{"OnePointGivesNothing", {{1, {0, 0}, 5.0}}, true, true, {}, {}}),
    CaseName{});

TEST(ParallelBoundaryCorners, ReportALegThatTurnsBackOnItself)
{
    // The first leg goes north with its offset line at easting 5. The second comes back south,
    // where right is west, so its line is at easting -5. The two are parallel and have no corner.
    const std::vector<BoundaryRow> rows{{1, {0, 0}, 5.0}, {2, {0, 10}, 5.0}, {3, {0, 0}, 5.0}};
    const PointSteps steps = ParallelBoundarySteps(rows, false, false);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().kind, PointStep::Kind::NoIntersection);
    EXPECT_EQ(steps.back().text, "No Intersection Point");
    EXPECT_TRUE(StoredPoints(steps).empty());
}

// --- Truncations ---------------------------------------------------------------------------------

struct TruncationCase {
    const char* name;
    // In the braces below: incoming and outgoing bearing in degrees, number of splays, method,
    // splay length, setback.
    TruncationInput input;
    // Needed beside the deflection, which carries no sign: right angles to the left and to the
    // right both give 90.
    bool leftTurn;
    double deflectionDegrees;
    std::vector<WorldPoint> stored;
};

class Truncations : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(Truncations, CutTheCornerWithEqualSplays)
{
    const TruncationCase& c = GetParam();
    const std::optional<TruncationPlan> plan = PlanTruncation(c.input);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->leftTurn, c.leftTurn);
    EXPECT_NEAR(plan->deflection * 180.0 / std::numbers::pi, c.deflectionDegrees, 1e-9);
    const TruncationPoints corner = TruncationCorner(*plan, {1000, 2000});
    EXPECT_TRUE(corner.complete);
    // Bearings through the degree factor and polar steps from 1 km leave a few nanometres.
    ExpectPoints(StoredPoints(corner.steps), c.stored, 1e-6);
}

// The radius of three equal splays of 4 m round a right angle.
const double kThreeSplayRadius = 4.0 / (2.0 * std::sin(std::numbers::pi / 12.0));
// These place the two middle points of the three splays, 30 and 60 degrees round the arc; the
// cosine of 30 doubles as the sine of 60.
const double kSin30 = 0.5;
const double kCos30 = std::sqrt(3.0) / 2.0;

// The ends of the cut are stored first: back along the incoming line, then on along the outgoing
// one. East then south with setback 5 gives (995, 2000) and (1000, 1995), and one splay needs
// nothing between them. More splays add points on an arc: for east then north its centre is (995,
// 2005), and halfway round lies about (998.536, 2001.464).
INSTANTIATE_TEST_SUITE_P(
    Cases, Truncations,
    ::testing::Values(TruncationCase{"EastThenSouthSetBackFive",
                                     {90.0, 180.0, 1, SplayMethod::SetbackDistance, 0.0, 5.0},
                                     false,
                                     90.0,
                                     {{995, 2000}, {1000, 1995}}},
                      TruncationCase{"EastThenSouthThreeSplays",
                                     {90.0, 180.0, 3, SplayMethod::SplayLength, 4.0, 0.0},
                                     false,
                                     90.0,
                                     {{1000 - kThreeSplayRadius, 2000},
                                      {1000, 2000 - kThreeSplayRadius},
                                      {1000 - kThreeSplayRadius + kThreeSplayRadius * kSin30,
                                       2000 - kThreeSplayRadius + kThreeSplayRadius* kCos30},
                                      {1000 - kThreeSplayRadius + kThreeSplayRadius * kCos30,
                                       2000 - kThreeSplayRadius + kThreeSplayRadius* kSin30}}},
                      TruncationCase{"EastThenNorthTurnsLeft",
                                     {90.0, 0.0, 2, SplayMethod::SetbackDistance, 0.0, 5.0},
                                     true,
                                     90.0,
                                     {{995, 2000},
                                      {1000, 2005},
                                      {995 + 5 * std::sin(std::numbers::pi / 4),
                                       2005 - 5 * std::cos(std::numbers::pi / 4)}}}),
    CaseName{});

// 350 less 10 is 340, which has to become -20, the short way round through north. The deflection
// keeps the size in radians and the step takes the sign, negative for a left turn.
TEST(TruncationPlans, TenThenThreeHundredFiftyIsALeftTurnOfTwentyDegrees)
{
    const std::optional<TruncationPlan> plan =
        PlanTruncation({10.0, 350.0, 1, SplayMethod::SetbackDistance, 0, 5});
    ASSERT_TRUE(plan.has_value());
    EXPECT_TRUE(plan->leftTurn);
    EXPECT_NEAR(plan->deflection, 20.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_LT(plan->step, 0.0);
}

// Three splays of a right angle turn 30 degrees each, so 4 = 2R sin 15 and R is about 7.727. The
// setback is R times the tangent of half the deflection, and the tangent of 45 degrees is 1, so
// both values agree.
TEST(TruncationPlans, TheThreeSplaysSetTheSetbackToTheRadius)
{
    const std::optional<TruncationPlan> plan =
        PlanTruncation({90.0, 180.0, 3, SplayMethod::SplayLength, 4.0, 0});
    ASSERT_TRUE(plan.has_value());
    EXPECT_NEAR(plan->radius, kThreeSplayRadius, 1e-9);
    EXPECT_NEAR(plan->setback, kThreeSplayRadius, 1e-9);
    const std::vector<WorldPoint> points = StoredPoints(TruncationCorner(*plan, {0, 0}).steps);
    ASSERT_EQ(points.size(), 4u);
    // The splays run T1, the two points between, T2, each 4 m long.
    const std::vector<WorldPoint> chain{points[0], points[2], points[3], points[1]};
    for (std::size_t i = 1; i < chain.size(); ++i)
        EXPECT_NEAR(
            std::hypot(chain[i].easting - chain[i - 1].easting, chain[i].northing - chain[i - 1].northing),
            4.0, 1e-9);
}

struct NothingCase {
    const char* name;
    TruncationInput input;
};

class TruncationsThatDoNothing : public ::testing::TestWithParam<NothingCase> {};

TEST_P(TruncationsThatDoNothing, GiveNoPlan)
{
    EXPECT_FALSE(PlanTruncation(GetParam().input).has_value());
}

// Equal bearings leave no corner, and opposite ones turn by 180 degrees, where the tangent of the
// half angle has no finite value. The last two rows give a size for the other method, which must
// not stand in for the missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncationsThatDoNothing,
    ::testing::Values(NothingCase{"EqualBearings", {45.0, 45.0, 2, SplayMethod::SetbackDistance, 0, 5}},
                      NothingCase{"OppositeBearings", {270.0, 90.0, 2, SplayMethod::SetbackDistance, 0, 5}},
                      NothingCase{"NoSplays", {90.0, 180.0, 0, SplayMethod::SetbackDistance, 0, 5}},
                      NothingCase{"NoSplayLength", {90.0, 180.0, 2, SplayMethod::SplayLength, 0, 5}},
                      NothingCase{"NoSetback", {90.0, 180.0, 2, SplayMethod::SetbackDistance, 4, 0}}),
    CaseName{});

TEST(TruncationHeadings, NameTheMethodTheCornerAndTheBearings)
{
    const TruncationInput input{90.0, 180.0, 3, SplayMethod::SplayLength, 4.0, 0.0};
    const std::optional<TruncationPlan> plan = PlanTruncation(input);
    ASSERT_TRUE(plan.has_value());
    std::string incoming;
    std::string outgoing;
    // Formatting the plan's bearings here means the test fixes the sentence around them, not the
    // layout of an angle.
    FormatAngle(kDegrees, plan->incoming, incoming, 10);
    FormatAngle(kDegrees, plan->outgoing, outgoing, 10);
    EXPECT_EQ(AuditLines(TruncationHeading(input, *plan, 7, kDegrees)),
              (std::vector<std::string>{
                  "Splays:-", "Enter the length of and number of splays method", "Point of intersection    7",
                  "Incoming Bearing:- " + incoming + "     Outgoing Bearing:- " + outgoing,
                  "Number of splays    3", "Length of splay     4.000"}));
    const TruncationInput bySetback{90.0, 180.0, 1, SplayMethod::SetbackDistance, 0.0, 5.0};
    const PointSteps setbackLines = TruncationHeading(bySetback, *PlanTruncation(bySetback), 7, kDegrees);
    // These lines change with the method: the second names it and the last gives its size.
    EXPECT_EQ(setbackLines[1].text, "Enter setback distance and number of splays method");
    EXPECT_EQ(setbackLines.back().text, "Setback distance     5.000");
}

}  // namespace
}  // namespace qm::test
