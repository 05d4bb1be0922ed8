/*
 * Checks circle, curve and tangent calculations against hand-worked coordinates, the tests' own
 * sines and cosines, CGAL, or properties such as the right angle between radius and tangent.
 * Angles come in two forms that must not be mixed: decimal degrees, turned into radians with
 * kDegree, and d.mmss values, where 45.3015 means 45°30'15". Calculations that can fail return a
 * value that may be empty together with a failure reason, so tests confirm the value before
 * reading it. Tables cover chosen cases and their edges, while seeded random loops cover ordinary
 * input, partly at large grid coordinates where rounding shows.
 */
#include "cogo/CircleTangents.h"
#include "cogo/CircleThroughPoints.h"
#include "cogo/CurveElements.h"
#include "cogo/PointsAroundCircle.h"
#include "cogo/SolutionChoice.h"
#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"
#include "common/UnitTables.h"
#include "testing/CaseName.h"

#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace qm::test {
namespace {

// A double near a northing of 5.4 million steps by about 1e-9, so this leaves room for rounding at
// grid coordinates while still catching a real error.
constexpr double kTolerance = 1e-6;
constexpr double kMillimetre = 0.001;
// Radians in one degree. It suits decimal degrees only; a d.mmss value has to be converted first.
constexpr double kDegree = std::numbers::pi / 180.0;

void ExpectPointNear(const WorldPoint& actual, const WorldPoint& expected, double tolerance = kTolerance)
{
    EXPECT_NEAR(actual.easting, expected.easting, tolerance);
    EXPECT_NEAR(actual.northing, expected.northing, tolerance);
}

// The point at the bearing in degrees and the distance from the centre, from sine and cosine here.
WorldPoint OnCircle(const WorldPoint& centre, double bearingDegrees, double radius)
{
    // Bearings run clockwise from north, so the sine belongs to the easting and the cosine to the
    // northing: bearing 90 and radius 10 land 10 east of the centre.
    return {centre.easting + radius * std::sin(bearingDegrees * kDegree),
            centre.northing + radius * std::cos(bearingDegrees * kDegree)};
}

// The dot product of the steps from a to b and from a to c: 0 when they are at right angles.
double DotOfSteps(const WorldPoint& a, const WorldPoint& b, const WorldPoint& c)
{
    // The result grows with the length of both steps. Divided by the length of one step it becomes
    // a distance, which is how the seeded tests compare it with a tolerance in length.
    return (b.easting - a.easting) * (c.easting - a.easting) +
           (b.northing - a.northing) * (c.northing - a.northing);
}

// --- The circle through three points --------------------------------------------------------------

struct ThreePointCase {
    const char* name;
    WorldPoint point1;
    WorldPoint point2;
    WorldPoint point3;
    // Empty for points that fix no circle; the test then wants the failure reason and does not
    // read the tolerance.
    std::optional<Circle> expected;
    // Set for each case, because points typed to 3 decimals cannot give the centre back to 1e-6.
    double tolerance;
};

class CircleThroughThree : public ::testing::TestWithParam<ThreePointCase> {};

TEST_P(CircleThroughThree, FindsTheCentreAndRadiusOrRefusesALine)
{
    const ThreePointCase& c = GetParam();
    const CalculatedCircle found = CircleThroughThreePoints(c.point1, c.point2, c.point3);
    // Returning from this branch matters: the checks below dereference expected, which is empty
    // here.
    if (!c.expected) {
        EXPECT_FALSE(found.value.has_value());
        EXPECT_EQ(found.failure, kThreePointsOnALine);
        return;
    }
    // ASSERT rather than EXPECT, since it leaves the test before an empty value is dereferenced.
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    ExpectPointNear(found.value->centre, c.expected->centre, c.tolerance);
    EXPECT_NEAR(found.value->radius, c.expected->radius, c.tolerance);
}

// Of the size of real grid coordinates. The square of this northing is about 2.9e13, where doubles
// step by about 0.004, so a calculation that squares whole coordinates instead of differences
// would miss the tolerance here.
const WorldPoint kGridPlace{512345.678, 5412345.678};

// Straight, doubling-back and coinciding points share one failure, because none of them fixes a
// single circle. DoublingBack has its third point between the other two, so a check that looks
// only for equal directions would miss it. In the typed case (-3.420, -9.397) is bearing 200° and
// (-5, -8.660) is 210° on radius 10; these two points lie only about 1.74 apart, which magnifies
// the rounding of the input, hence the tolerance of 0.01.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleThroughThree,
    ::testing::Values(
        // The path turns clockwise, and the same points backwards turn anticlockwise.
        ThreePointCase{"Clockwise", {0, 10}, {10, 0}, {0, -10}, Circle{{0, 0}, 10}, kTolerance},
        ThreePointCase{"Anticlockwise", {0, -10}, {10, 0}, {0, 10}, Circle{{0, 0}, 10}, kTolerance},
        ThreePointCase{"StraightOn", {0, 0}, {10, 0}, {20, 0}, std::nullopt, 0},
        ThreePointCase{"DoublingBack", {0, 0}, {10, 0}, {5, 0}, std::nullopt, 0},
        ThreePointCase{"FirstTwoCoincide", {3, 4}, {3, 4}, {5, 0}, std::nullopt, 0},
        // Out and back to the first point: the circle is not fixed.
        ThreePointCase{"FirstAndLastCoincide", {3, 4}, {8, 1}, {3, 4}, std::nullopt, 0},
        // From P1 to P2 the arc sweeps 200°, more than half the circle: the centre lies to the left
        // of P1-P2 although the path turns clockwise. The points as typed to 3 decimals, and exact.
        ThreePointCase{
            "MoreThanHalfACircleAsTyped", {0, 10}, {-3.420, -9.397}, {-5, -8.660}, Circle{{0, 0}, 10}, 0.01},
        ThreePointCase{"MoreThanHalfACircle", OnCircle({0, 0}, 0, 10), OnCircle({0, 0}, 200, 10),
                       OnCircle({0, 0}, 210, 10), Circle{{0, 0}, 10}, kTolerance},
        ThreePointCase{"MoreThanHalfACircleAnticlockwise", OnCircle({0, 0}, 210, 10),
                       OnCircle({0, 0}, 200, 10), OnCircle({0, 0}, 0, 10), Circle{{0, 0}, 10}, kTolerance},
        // Bearings 350°, 10° and 30° from the centre: the arc crosses north.
        ThreePointCase{"AcrossNorth", OnCircle({1000, 2000}, 350, 50), OnCircle({1000, 2000}, 10, 50),
                       OnCircle({1000, 2000}, 30, 50), Circle{{1000, 2000}, 50}, kTolerance},
        ThreePointCase{"AtGridCoordinates", OnCircle(kGridPlace, 100, 250), OnCircle(kGridPlace, 170, 250),
                       OnCircle(kGridPlace, 300, 250), Circle{kGridPlace, 250}, kTolerance}),
    CaseName());

// Compares random triangles with a centre that CGAL constructs in exact arithmetic, so a
// difference beyond the tolerance points to the double calculation and not to the reference.
TEST(CircleThroughThreeSeeded, AgreesWithTheCircumcentreOfCgal)
{
    using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
    // The standard fixes the numbers this generator gives for a seed, but not how a distribution
    // maps them, so the triples repeat with the same standard library and may differ with another.
    std::mt19937 random(20261219);
    const WorldPoint places[] = {{0, 0}, kGridPlace};
    int compared = 0;
    for (const WorldPoint& place : places) {
        std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
        for (int run = 0; run < 2000; ++run) {
            WorldPoint points[3];
            for (WorldPoint& point : points)
                point = {place.easting + coordinate(random), place.northing + coordinate(random)};
            // The kernel takes the doubles at their exact value. Both calculations thus start from
            // the same sums, and the rounding made when adding the place does not count as an
            // error.
            const Kernel::Point_2 p1(points[0].easting, points[0].northing);
            const Kernel::Point_2 p2(points[1].easting, points[1].northing);
            const Kernel::Point_2 p3(points[2].easting, points[2].northing);
            const CalculatedCircle found = CircleThroughThreePoints(points[0], points[1], points[2]);
            // Random triples are practically never on a line, so a refusal here would mean that
            // the test for a straight line reaches too far into narrow triangles.
            ASSERT_TRUE(found.value.has_value()) << "run " << run;
            const Kernel::Point_2 centre = CGAL::circumcenter(p1, p2, p3);
            // The squared distance is exact; the root is taken only after conversion to double,
            // because this kernel offers no exact square root.
            const double radius = std::sqrt(CGAL::to_double(CGAL::squared_distance(centre, p1)));
            // Near-straight triples put the centre kilometres away, where 1e-6 m asks for more
            // digits than the inputs hold; the tolerance grows with the radius beyond 1 km.
            const double tolerance = kTolerance * std::max(1.0, radius / 1000.0);
            // A radius of 500 m keeps the tolerance at 1e-6, and one of 50 km raises it to 5e-5.
            EXPECT_NEAR(found.value->centre.easting, CGAL::to_double(centre.x()), tolerance) << "run " << run;
            EXPECT_NEAR(found.value->centre.northing, CGAL::to_double(centre.y()), tolerance)
                << "run " << run;
            EXPECT_NEAR(found.value->radius, radius, tolerance) << "run " << run;
            ++compared;
        }
    }
    // Two places with 2000 runs each; a changed loop that skips triples would show up here.
    EXPECT_EQ(compared, 4000);
}

// --- Points around a circle -----------------------------------------------------------------------

struct AroundCase {
    const char* name;
    // Fixes the radius as well as the starting bearing, as the test puts the centre at (0, 0).
    WorldPoint start;
    // In order: the length, whether that length is a chord (true) or an arc (false), whether to go
    // clockwise, and how many points to chain.
    CircleSpacing spacing;
    std::vector<WorldPoint> expected;
    // Null when points are expected; otherwise the reason wanted, and expected is left unread.
    const char* failure;
};

class AroundCircle : public ::testing::TestWithParam<AroundCase> {};

TEST_P(AroundCircle, SetsOutPointsByArcOrChord)
{
    const AroundCase& c = GetParam();
    const Calculated<std::vector<WorldPoint>> found = PointsAroundCircle({0, 0}, c.start, c.spacing);
    if (c.failure) {
        EXPECT_FALSE(found.value.has_value());
        EXPECT_EQ(found.failure, c.failure);
        return;
    }
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    // The sizes have to agree before the loop indexes both vectors with the same counter.
    ASSERT_EQ(found.value->size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        ExpectPointNear((*found.value)[i], c.expected[i], kMillimetre);
}

// An arc turns by length over radius: 15.708 / 10 is 1.5708 radians, a quarter turn from north to
// (10, 0). A chord turns by twice the arcsine of half its length over the radius: 14.142 / 20
// gives 45°, doubled to 90°. A chord of 20 reaches the arcsine's limit of 1, while 25 would need
// 1.25. NaN has its own case because every ordering comparison with it is false, so a plain check
// for a too small length would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, AroundCircle,
    ::testing::Values(
        AroundCase{"ArcClockwise", {0, 10}, {15.708, false, true, 1}, {{10, 0}}, nullptr},
        AroundCase{"ArcAnticlockwise", {0, 10}, {15.708, false, false, 1}, {{-10, 0}}, nullptr},
        AroundCase{"Chord", {0, 10}, {14.142, true, true, 1}, {{10, 0}}, nullptr},
        AroundCase{"ChordAnticlockwise", {0, 10}, {14.142, true, false, 1}, {{-10, 0}}, nullptr},
        // A chord as long as the diameter fits, a longer one does not.
        AroundCase{"ChordOfTheDiameter", {0, 10}, {20, true, true, 1}, {{0, -10}}, nullptr},
        AroundCase{"ChordTooLong", {0, 10}, {25, true, true, 1}, {}, kArcWillNotFit},
        // Four quarter circles clockwise return to the start.
        AroundCase{"ChainedFour",
                   {0, 10},
                   {15.708, false, true, 4},
                   {{10, 0}, {0, -10}, {-10, 0}, {0, 10}},
                   nullptr},
        // From 350° 20° of arc clockwise crosses north to 10°.
        AroundCase{"AcrossNorth",
                   OnCircle({0, 0}, 350, 10),
                   {10 * 20 * kDegree, false, true, 1},
                   {OnCircle({0, 0}, 10, 10)},
                   nullptr},
        AroundCase{"AcrossNorthAnticlockwise",
                   OnCircle({0, 0}, 10, 10),
                   {2 * 10 * std::sin(10 * kDegree), true, false, 1},
                   {OnCircle({0, 0}, 350, 10)},
                   nullptr},
        AroundCase{"NoLength", {0, 10}, {0.00005, false, true, 1}, {}, kNoArcChordLength},
        AroundCase{"NegativeLength", {0, 10}, {-5, false, true, 1}, {}, kNoArcChordLength},
        AroundCase{"NotANumber", {0, 10}, {std::nan(""), false, true, 1}, {}, kNoArcChordLength},
        // A start point on the centre gives no circle.
        AroundCase{"StartOnTheCentre", {0, 0}, {5, false, true, 1}, {}, kArcWillNotFit}),
    CaseName());

TEST(ArcChordCount, MultipleGatesTheNumberOfChainedPoints)
{
    // Both flags have to be true before the count of 4 gets through; with either one off the
    // answer is a single point.
    EXPECT_EQ(ArcChordCount(false, false, 4), 1);
    EXPECT_EQ(ArcChordCount(false, true, 4), 1);
    EXPECT_EQ(ArcChordCount(true, false, 4), 1);
    EXPECT_EQ(ArcChordCount(true, true, 4), 4);
}

// --- The curve calculator -------------------------------------------------------------------------

TEST(CurveElements, FromARadiusOfOneHundredTurningAQuarter)
{
    // With R = 100 and a turn of 90°, the arc is 100·π/2, the chord 200·sin 45°, the tangent
    // 100·tan 45° and the mid-ordinate 100·(1 − cos 45°). The sector is half of 100² times π/2,
    // and the segment is that less the triangle of 5000 between the two radii.
    const CurveElements curve = CurveFromRadius(100, CurveDeflection(90.0));
    EXPECT_NEAR(curve.arc, 157.0796, 1e-4);
    EXPECT_NEAR(curve.chord, 141.4214, 1e-4);
    EXPECT_NEAR(curve.tangent, 100.0, kTolerance);
    EXPECT_NEAR(curve.midOrdinate, 29.2893, 1e-4);
    EXPECT_NEAR(curve.sectorArea, 7853.9816, 1e-4);
    EXPECT_NEAR(curve.segmentArea, 2853.9816, 1e-4);
    // The text rounds to 3 decimals, so 7853.9816 becomes 7853.982 before the unit is added.
    EXPECT_EQ(CurveAreaText(curve.sectorArea, kMetres), "7853.982 sq. m");
    EXPECT_EQ(CurveAreaText(curve.segmentArea, kMetres), "2853.982 sq. m");
    // A left turn of the same size gives the same curve.
    EXPECT_NEAR(CurveFromRadius(100, CurveDeflection(-90.0)).arc, curve.arc, 1e-9);
}

TEST(CurveElements, EachElementGivesTheRadiusBack)
{
    const struct {
        CurveElement element;
        // A pointer to member lets one loop read the field that belongs to each element.
        double CurveElements::*member;
    } elements[] = {{CurveElement::Arc, &CurveElements::arc},
                    {CurveElement::Chord, &CurveElements::chord},
                    {CurveElement::Tangent, &CurveElements::tangent},
                    {CurveElement::MidOrdinate, &CurveElements::midOrdinate}};
    // In d.mmss these are 0°30', 12°30'15", 90°, 146° less one second, and a left turn of 33°10',
    // so flat, sharp and negative deflections all have to invert.
    for (const double angleDms : {0.3, 12.3015, 90.0, 145.5959, -33.1}) {
        const double deflection = CurveDeflection(angleDms);
        const CurveElements curve = CurveFromRadius(250.0, deflection);
        // The last argument is the radius to keep when there is no deflection. Passing 1.0 here
        // makes sure that a result of 250 was calculated and not handed back.
        for (const auto& e : elements)
            EXPECT_NEAR(RadiusFromElement(e.element, curve.*e.member, deflection, 1.0), 250.0, 1e-6)
                << angleDms << " element " << static_cast<int>(e.element);
    }
    // Half the deflection is 45°, whose tangent is 1, so tangent length and radius are equal.
    EXPECT_NEAR(RadiusFromElement(CurveElement::Tangent, 100, CurveDeflection(90.0), 1.0), 100.0, kTolerance);
    // Without a deflection the radius stays as it was.
    for (const auto& e : elements)
        EXPECT_EQ(RadiusFromElement(e.element, 50, CurveDeflection(0.0), 123.0), 123.0);
}

struct StraightsCase {
    const char* name;
    // Both bearings and the angle are in d.mmss, so 55.4545 reads as 55°45'45".
    double bearingInDms;
    double bearingOutDms;
    // Positive for a turn to the right and negative for one to the left, taking the shorter way
    // round.
    double angleDms;
};

class Straights : public ::testing::TestWithParam<StraightsCase> {};

TEST_P(Straights, GiveTheSignedAngleAndBack)
{
    const StraightsCase& c = GetParam();
    // Reading d.mmss adds its nudge of 1e-4 seconds per value; 1e-6 is a hundredth of a second.
    EXPECT_NEAR(AngleBetweenStraights(c.bearingInDms, c.bearingOutDms), c.angleDms, 1e-6);
    // The way back has to wrap into the full circle: 350° plus 20° is expected as 10°, and 10°
    // less 20° as 350°.
    EXPECT_NEAR(BearingOutFromAngle(c.bearingInDms, c.angleDms), c.bearingOutDms, 1e-6);
}

// Crossing north must not leave a difference of 340°: from 350° to 10° is +20°. From 10°15'30" to
// 55°45'45" is 45°30'15". One second beyond half a turn, the left way is shorter, so 180°00'01"
// becomes −179°59'59".
INSTANTIATE_TEST_SUITE_P(Cases, Straights,
                         ::testing::Values(StraightsCase{"RightQuarter", 0.0, 90.0, 90.0},
                                           StraightsCase{"LeftTurn", 90.0, 45.0, -45.0},
                                           StraightsCase{"RightAcrossNorth", 350.0, 10.0, 20.0},
                                           StraightsCase{"LeftAcrossNorth", 10.0, 350.0, -20.0},
                                           StraightsCase{"MinutesAndSeconds", 10.1530, 55.4545, 45.3015},
                                           StraightsCase{"LeftMinutesAndSeconds", 55.4545, 10.1530, -45.3015},
                                           // A second either side of half a turn.
                                           StraightsCase{"JustUnderHalfATurn", 0.0, 179.5959, 179.5959},
                                           StraightsCase{"JustOverHalfATurn", 0.0, 180.0001, -179.5959}),
                         CaseName());

TEST(CurveAtIp, RightQuarterTurnFromTheIp)
{
    // The incoming straight runs north and the outgoing one east. Going back 100 from the IP gives
    // (1000, 900), going on 100 gives (1100, 1000), and the centre lies 100 to the right of the
    // first tangent point. The last two arguments are the radius and the tangent length.
    const CurveAtIp curve = CurveAtIntersectionPoint({1000, 1000}, 0.0, 90.0, 90.0, 100, 100);
    ExpectPointNear(curve.tangentPoint1, {1000, 900});
    ExpectPointNear(curve.tangentPoint2, {1100, 1000});
    ExpectPointNear(curve.centre, {1100, 900});
    EXPECT_TRUE(curve.rightHand);
    const auto pairs = CurvePointPairs(7, 8, 9, curve.rightHand);
    // The second pair carries the hand of the curve, 2 for right and 1 for left. The fourth holds
    // point number −1 and flag 0.
    const int expected[4][2] = {{7, 0}, {8, 2}, {9, 0}, {-1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pairs[i].pointNumber, expected[i][0]) << i;
        EXPECT_EQ(pairs[i].flag, expected[i][1]) << i;
    }
    EXPECT_EQ(CurvePointPairs(7, 8, 9, false)[1].flag, 1);
}

TEST(CurveAtIp, LeftTurnPutsTheCentreLeftOfTheOutgoingStraight)
{
    // The tangent length is 100·tan 22.5° and stays positive although the deflection is negative;
    // the left turn shows only in the angle passed on below.
    const double tangent = CurveFromRadius(100, CurveDeflection(-45.0)).tangent;
    EXPECT_NEAR(tangent, 41.42136, 1e-5);
    const CurveAtIp curve = CurveAtIntersectionPoint({1000, 1000}, 90.0, 45.0, -45.0, 100, tangent);
    EXPECT_FALSE(curve.rightHand);
    ExpectPointNear(curve.tangentPoint1, {1000 - tangent, 1000});
    // The outgoing straight bears 45°, so the tangent length splits equally into 29.289 east and
    // 29.289 north.
    ExpectPointNear(curve.tangentPoint2, {1000 + tangent / std::sqrt(2.0), 1000 + tangent / std::sqrt(2.0)});
    // Due north of tangent point 1, the radius at right angles to the incoming straight.
    ExpectPointNear(curve.centre, {1000 - tangent, 1100});
}

TEST(CurveAtIp, SeededCurvesTouchBothStraightsAtTheRadius)
{
    std::mt19937 random(1219);
    std::uniform_int_distribution<int> degrees(0, 359);
    std::uniform_int_distribution<int> turnDegrees(-170, 170);
    std::uniform_int_distribution<int> sixty(0, 59);
    std::uniform_real_distribution<double> radius(1.0, 2000.0);
    // Bearings and angles as a surveyor types them, to whole seconds.
    const auto dms = [&](int wholeDegrees) {
        // The sign goes on last: −12° with 30' and 15" has to become −12.3015, whereas adding the
        // minutes to −12 would give −11.6985.
        const double value = std::abs(wholeDegrees) + sixty(random) / 100.0 + sixty(random) / 10000.0;
        return wholeDegrees < 0 ? -value : value;
    };
    for (int run = 0; run < 2000; ++run) {
        const double bearingIn = dms(degrees(random));
        const double angleDms = dms(turnDegrees(random));
        // Derived, not drawn at random, because the calculation takes both bearings and the angle,
        // and the three have to agree.
        const double bearingOut = BearingOutFromAngle(bearingIn, angleDms);
        // In d.mmss 0.01 is one minute. Flatter turns are left out, including a turn of zero,
        // which has no curve to check.
        if (std::abs(angleDms) < 0.01)
            continue;
        const double r = radius(random);
        const CurveElements elements = CurveFromRadius(r, CurveDeflection(angleDms));
        const WorldPoint ip{kGridPlace.easting, kGridPlace.northing};
        const CurveAtIp curve =
            CurveAtIntersectionPoint(ip, bearingIn, bearingOut, angleDms, r, elements.tangent);
        // Bearing Out as d.mmss carries the angle to within 0.005" (DegreesToDms rounds its seconds
        // up by 0.0036"): 2.5e-8 radians turn every length about the IP.
        const double tolerance = kTolerance + 2.5e-8 * (r + elements.tangent);
        // For a radius and a tangent length of 2000 each the tolerance comes to about 0.0001,
        // against 1e-6 for the smallest curves.
        EXPECT_NEAR(DistanceBetween(curve.centre, curve.tangentPoint1), r, tolerance) << "run " << run;
        EXPECT_NEAR(DistanceBetween(curve.centre, curve.tangentPoint2), r, tolerance) << "run " << run;
        EXPECT_NEAR(DistanceBetween(curve.tangentPoint1, curve.tangentPoint2), elements.chord, tolerance)
            << "run " << run;
        // The radius to each tangent point is at right angles to its straight.
        EXPECT_NEAR(DotOfSteps(curve.tangentPoint1, curve.centre, ip) / r, 0.0, tolerance) << "run " << run;
        // Dividing by the radius leaves the part of the step towards the IP that runs along the
        // radius, a length that can share the tolerance of the distances.
        EXPECT_NEAR(DotOfSteps(curve.tangentPoint2, curve.centre, ip) / r, 0.0, tolerance) << "run " << run;
    }
}

// --- Common tangents of two circles ---------------------------------------------------------------

// Each end lies on its circle and the line touches both there.
void ExpectTouchesBoth(const CommonTangents& tangents, const TangentLine& line)
{
    // The circles are read from the result and not from the test's input, since a calculation may
    // return them in another order; first belongs to circle1 and second to circle2.
    EXPECT_NEAR(DistanceBetween(line.first, tangents.circle1.centre), tangents.circle1.radius, kTolerance);
    EXPECT_NEAR(DistanceBetween(line.second, tangents.circle2.centre), tangents.circle2.radius, kTolerance);
    EXPECT_NEAR(DotOfSteps(line.first, tangents.circle1.centre, line.second), 0.0, 1e-6);
    EXPECT_NEAR(DotOfSteps(line.second, tangents.circle2.centre, line.first), 0.0, 1e-6);
}

TEST(ReverseCurve, InnerTangentsAreMirrorImagesThroughTheMiddle)
{
    const CalculatedTangents found = ReverseCurveTangents({{0, 0}, 10}, {{100, 0}, 10});
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    // The radii add up to 20 over a distance of 100, so each tangent point lies acos(0.2), about
    // 78.5°, off the line of centres. The first line therefore runs from (2, 9.798) to (98,
    // −9.798).
    const double alpha = std::acos(0.2);
    const TangentLine& a = found.value->lines[0];
    const TangentLine& b = found.value->lines[1];
    ExpectPointNear(a.first, {10 * std::cos(alpha), 10 * std::sin(alpha)});
    ExpectPointNear(a.second, {100 - 10 * std::cos(alpha), -10 * std::sin(alpha)});
    ExpectPointNear(b.first, {a.first.easting, -a.first.northing});
    ExpectPointNear(b.second, {a.second.easting, -a.second.northing});
    // The crossing falls halfway only because the radii are equal; in general it divides the line
    // of centres in the ratio of the radii.
    for (const TangentLine& line : found.value->lines) {
        ExpectTouchesBoth(*found.value, line);
        // The tangent passes through the middle of the line of centres.
        ExpectPointNear({(line.first.easting + line.second.easting) / 2,
                         (line.first.northing + line.second.northing) / 2},
                        {50, 0});
    }
}

TEST(ReverseCurve, TouchingCirclesCollapseToTheTouchingPoint)
{
    // The distance of 30 equals the sum of the radii, so the angle is acos(1) = 0 and both ends of
    // both lines meet in one point.
    const CalculatedTangents found = ReverseCurveTangents({{0, 0}, 10}, {{30, 0}, 20});
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    for (const TangentLine& line : found.value->lines) {
        ExpectPointNear(line.first, {10, 0});
        ExpectPointNear(line.second, {10, 0});
    }
}

TEST(ReverseCurve, AcrossNorthAtGridCoordinates)
{
    // The second centre bears about 2° from the first and the tangent points lie about 60° to
    // either side, so one radius has a bearing of about 302°, across north.
    const WorldPoint c2{kGridPlace.easting + 3, kGridPlace.northing + 80};
    const CalculatedTangents found = ReverseCurveTangents({kGridPlace, 15}, {c2, 25});
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    for (const TangentLine& line : found.value->lines)
        ExpectTouchesBoth(*found.value, line);
}

TEST(ReverseCurve, OverlappingCirclesOrNoCircleHaveNoSolution)
{
    // A distance of 15 is less than the radii together. Circles on the same centre are expected to
    // give the same reason, though no bearing exists between them.
    EXPECT_EQ(ReverseCurveTangents({{0, 0}, 10}, {{15, 0}, 10}).failure, kCirclesTooClose);
    EXPECT_EQ(ReverseCurveTangents({{0, 0}, 10}, {{0, 0}, 10}).failure, kCirclesTooClose);
    EXPECT_EQ(ReverseCurveTangents({{0, 0}, 0}, {{50, 0}, 10}).failure, kNoCircle);
    EXPECT_EQ(ReverseCurveTangents({{0, 0}, 10}, {{50, 0}, -3}).failure, kNoCircle);
}

TEST(SimilarCurve, TheSmallerCircleComesFirstWhicheverFieldHoldsIt)
{
    const Circle small{{0, 0}, 10};
    const Circle large{{100, 0}, 30};
    const CalculatedTangents given = SimilarCurveTangents(small, large);
    const CalculatedTangents swapped = SimilarCurveTangents(large, small);
    ASSERT_TRUE(given.value.has_value()) << given.failure;
    ASSERT_TRUE(swapped.value.has_value()) << swapped.failure;
    // α = π - acos(0.2) from the bearing of the large circle (east): the radii point back west of
    // north and south.
    const double alpha = std::numbers::pi - std::acos(0.2);
    // This works out at about −11.5°, which puts the first tangent point at (−2, 9.798) and its
    // partner at (94, 29.394).
    const double radialA = std::numbers::pi / 2 - alpha;
    ExpectPointNear(given.value->lines[0].first, {10 * std::sin(radialA), 10 * std::cos(radialA)});
    ExpectPointNear(given.value->lines[0].second, {100 + 30 * std::sin(radialA), 30 * std::cos(radialA)});
    // Both orders of the arguments have to give the same circles and the same lines in the same
    // places, so a caller cannot assume that circle1 is the circle passed first.
    for (const CalculatedTangents* found : {&given, &swapped}) {
        EXPECT_EQ(found->value->circle1.radius, 10);
        EXPECT_EQ(found->value->circle2.radius, 30);
        for (std::size_t side = 0; side < 2; ++side) {
            ExpectTouchesBoth(*found->value, found->value->lines[side]);
            ExpectPointNear(found->value->lines[side].first, given.value->lines[side].first);
            ExpectPointNear(found->value->lines[side].second, given.value->lines[side].second);
        }
    }
    // The two outer tangents are mirror images in the line of centres.
    ExpectPointNear(given.value->lines[1].first,
                    {given.value->lines[0].first.easting, -given.value->lines[0].first.northing});
}

TEST(SimilarCurve, InnerTouchGivesTheTouchingPoint)
{
    // The distance of 40 equals 50 less 10, so the small circle touches the large one from inside.
    // This is the last position with a solution; any closer and it is contained.
    const CalculatedTangents found = SimilarCurveTangents({{0, 0}, 50}, {{40, 0}, 10});
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    for (const TangentLine& line : found.value->lines) {
        ExpectPointNear(line.first, {50, 0});
        ExpectPointNear(line.second, {50, 0});
    }
}

TEST(SimilarCurve, SameSizeContainedOrNoCircleHaveNoSolution)
{
    // Radii 0.0005 apart count as equal and radii 0.0015 apart do not, so the limit has to stay
    // between these two.
    EXPECT_EQ(SimilarCurveTangents({{0, 0}, 20}, {{100, 0}, 20.0005}).failure, kCirclesSameSize);
    EXPECT_EQ(SimilarCurveTangents({{0, 0}, 20}, {{100, 0}, 20}).failure, kCirclesSameSize);
    EXPECT_TRUE(SimilarCurveTangents({{0, 0}, 20}, {{100, 0}, 20.0015}).value.has_value());
    // The centres are 10 apart, less than the 40 by which the radii differ. The swapped order and
    // a shared centre have to give the same reason.
    EXPECT_EQ(SimilarCurveTangents({{0, 0}, 50}, {{10, 0}, 10}).failure, kCircleContained);
    EXPECT_EQ(SimilarCurveTangents({{10, 0}, 10}, {{0, 0}, 50}).failure, kCircleContained);
    EXPECT_EQ(SimilarCurveTangents({{0, 0}, 50}, {{0, 0}, 10}).failure, kCircleContained);
    EXPECT_EQ(SimilarCurveTangents({{0, 0}, 0}, {{100, 0}, 10}).failure, kNoCircle);
}

// --- Tangents from a point ------------------------------------------------------------------------

TEST(TangentFromPoint, TouchesAtSixtyDegreesEitherSide)
{
    // The radius is half the distance to the point, so the angle at the centre is acos(0.5) = 60°.
    // The first solution lies clockwise, to the east, and the second to the west; NearerSolution
    // below depends on that order.
    const CalculatedSolutions found = TangentPointsFromPoint({0, 10}, {{0, 0}, 5});
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    ExpectPointNear((*found.value)[0], {5 * std::sqrt(3.0) / 2, 2.5});
    ExpectPointNear((*found.value)[1], {-5 * std::sqrt(3.0) / 2, 2.5});
    // A click halfway between takes T2; one nearer T1 takes T1.
    ExpectPointNear(NearerSolution(*found.value, {0, 5}), (*found.value)[1]);
    // The click is about 4.16 from the first solution and 5.89 from the second.
    ExpectPointNear(NearerSolution(*found.value, {1, 5}), (*found.value)[0]);
}

TEST(TangentFromPoint, APointOnTheCircleIsItsOwnTangentPoint)
{
    // Radius and distance are equal, so the angle at the centre is 0 and the two solutions fall
    // together; two points are still returned.
    const CalculatedSolutions found = TangentPointsFromPoint({0, 5}, {{0, 0}, 5});
    ASSERT_TRUE(found.value.has_value()) << found.failure;
    ExpectPointNear((*found.value)[0], {0, 5});
    ExpectPointNear((*found.value)[1], {0, 5});
}

TEST(TangentFromPoint, InsideOrWithoutACircleHasNoSolution)
{
    EXPECT_EQ(TangentPointsFromPoint({0, 4}, {{0, 0}, 5}).failure, kPointInsideCircle);
    // At the centre the distance is 0 and radius over distance has no value, so the refusal has to
    // come first.
    EXPECT_EQ(TangentPointsFromPoint({0, 0}, {{0, 0}, 5}).failure, kPointInsideCircle);
    EXPECT_EQ(TangentPointsFromPoint({0, 10}, {{0, 0}, 0}).failure, kNoCircle);
    EXPECT_EQ(TangentPointsFromPoint({0, 0}, {{0, 0}, 0}).failure, kNoCircle);
}

TEST(TangentFromPoint, SeededTangentsAreAtRightAnglesToTheRadius)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::uniform_real_distribution<double> radius(0.5, 300.0);
    for (int run = 0; run < 2000; ++run) {
        // Braces evaluate their parts from left to right, so easting, northing and radius are
        // drawn in a fixed order, which function arguments would not promise.
        const Circle circle{
            {kGridPlace.easting + coordinate(random), kGridPlace.northing + coordinate(random)},
            radius(random)};
        const WorldPoint point{kGridPlace.easting + coordinate(random),
                               kGridPlace.northing + coordinate(random)};
        const CalculatedSolutions found = TangentPointsFromPoint(point, circle);
        // Random points often fall inside the circle; these check the refusal, and the others go
        // on to the tangent checks.
        if (DistanceBetween(point, circle.centre) < circle.radius) {
            EXPECT_EQ(found.failure, kPointInsideCircle) << "run " << run;
            continue;
        }
        ASSERT_TRUE(found.value.has_value()) << "run " << run;
        for (const WorldPoint& touching : *found.value) {
            EXPECT_NEAR(DistanceBetween(touching, circle.centre), circle.radius, kTolerance) << "run " << run;
            EXPECT_NEAR(DotOfSteps(touching, circle.centre, point) / circle.radius, 0.0, 1e-6)
                << "run " << run;
        }
    }
}

}  // namespace
}  // namespace qm::test
