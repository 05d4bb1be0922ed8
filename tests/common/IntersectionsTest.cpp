#include "common/Intersections.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace qm {

void PrintTo(IntersectionKind kind, std::ostream* out)
{
    constexpr const char* kNames[] = {"None", "One", "Two", "Tangent", "Parallel", "Collinear", "Beyond"};
    *out << kNames[static_cast<int>(kind)];
}

namespace {

constexpr double kPi = std::numbers::pi;

TEST(IntersectDistanceDistance, FindsTheCornersOfA345Triangle)
{
    double eA = 0, nA = 0, eB = 0, nB = 0;
    ASSERT_EQ(IntersectDistanceDistance(0, 0, 3, 5, 0, 4, eA, nA, eB, nB), 0);
    // Right of the line from the first centre to the second (due east) is south.
    EXPECT_NEAR(eA, 1.8, 1e-9);
    EXPECT_NEAR(nA, -2.4, 1e-9);
    EXPECT_NEAR(eB, 1.8, 1e-9);
    EXPECT_NEAR(nB, 2.4, 1e-9);
}

TEST(IntersectDistanceDistance, TouchingCirclesGiveTheTouchingPointTwice)
{
    // Circles touching inside: for these lengths the half-angle sine rounds to just past 1.
    const double n2 = 0.1 + 0.2 * 0.7;
    const double r2 = (n2 - 0.1) + 0.2;
    double eA = 0, nA = 0, eB = 0, nB = 0;
    ASSERT_EQ(IntersectDistanceDistance(0, 0.1, 0.2, 0, n2, r2, eA, nA, eB, nB), 0);
    EXPECT_NEAR(eA, 0, 1e-6);
    EXPECT_NEAR(nA, -0.1, 1e-6);
    EXPECT_NEAR(eB, 0, 1e-6);
    EXPECT_NEAR(nB, -0.1, 1e-6);
}

TEST(IntersectDistanceDistance, ReportsNoSolution)
{
    struct Case {
        double r1, e2, r2;
    };
    const Case cases[] = {
        {1, 5, 1},      // apart
        {1, 5, 10},     // one inside the other
        {10, 5, 1},     // the other way round
        {0.004, 5, 5},  // radius too small
        {3, 0.004, 3},  // centres too close
    };
    for (const Case& c : cases) {
        double eA = 0, nA = 0, eB = 0, nB = 0;
        EXPECT_EQ(IntersectDistanceDistance(0, 0, c.r1, c.e2, 0, c.r2, eA, nA, eB, nB), 1)
            << c.r1 << " " << c.r2;
    }
}

TEST(IntersectBearingDistance, CrossesACircleAtAnAngle)
{
    // The line x = 3 northwards from (3, -10) through a circle of radius 5 about the origin.
    double eA = 0, nA = 0, eB = 0, nB = 0;
    ASSERT_EQ(IntersectBearingDistance(3, -10, 0, 0, 0, 5, eA, nA, eB, nB), 0);
    EXPECT_NEAR(eA, 3, 1e-9);
    EXPECT_NEAR(nA, 4, 1e-9);
    EXPECT_NEAR(eB, 3, 1e-9);
    EXPECT_NEAR(nB, -4, 1e-9);
}

TEST(IntersectBearingDistance, ARayThroughTheCentre)
{
    double eA = 0, nA = 0, eB = 0, nB = 0;
    ASSERT_EQ(IntersectBearingDistance(0, -10, 0, 0, 0, 5, eA, nA, eB, nB), 0);
    EXPECT_NEAR(nA, -5, 1e-9);
    EXPECT_NEAR(nB, 5, 1e-9);
    EXPECT_NEAR(eA, 0, 1e-9);
    // From inside, both solutions are the crossing ahead.
    ASSERT_EQ(IntersectBearingDistance(0, -2, 0, 0, 0, 5, eA, nA, eB, nB), 0);
    EXPECT_NEAR(nA, 5, 1e-9);
    EXPECT_NEAR(nB, 5, 1e-9);
    // Pointing straight away: from inside the crossing ahead, from outside none.
    ASSERT_EQ(IntersectBearingDistance(0, 2, 0, 0, 0, 5, eA, nA, eB, nB), 0);
    EXPECT_NEAR(nA, 5, 1e-9);
    EXPECT_NEAR(nB, 5, 1e-9);
    EXPECT_EQ(IntersectBearingDistance(0, 10, 0, 0, 0, 5, eA, nA, eB, nB), 1);
}

// A bearing a fraction of a second off the direction of the centre: the line passes
// 1000 sin(0.5") = 2.4 mm from the centre 1000 m ahead (or from the centre behind, the point inside
// the circle), and the crossings are found on the line, not about the centre along the bearing.
TEST(IntersectBearingDistance, ABearingSecondsOffTheCentreCrossesOnTheLine)
{
    const double halfSecond = 0.5 / 3600 * kPi / 180;
    struct Case {
        WorldPoint centre;
        double radius;
        double bearing;
    };
    const Case cases[] = {
        {{0, 1000}, 10, halfSecond},     // pointing at the centre from outside
        {{0, 1000}, 10, -halfSecond},    // the same from the other side
        {{0, 2}, 5, halfSecond},         // pointing at the centre from inside
        {{0, -2}, 5, kPi + halfSecond},  // pointing away from the centre, inside
    };
    for (const Case& c : cases) {
        const Intersection found = IntersectBearingDistance({0, 0}, c.bearing, c.centre, c.radius);
        ASSERT_EQ(found.kind, IntersectionKind::Two) << c.bearing;
        for (const WorldPoint& p : found.Points()) {
            const double offLine = p.easting * std::cos(c.bearing) - p.northing * std::sin(c.bearing);
            EXPECT_NEAR(offLine, 0, 1e-9) << c.centre.northing << " " << c.bearing;
            EXPECT_NEAR(std::hypot(p.easting - c.centre.easting, p.northing - c.centre.northing), c.radius,
                        1e-9);
        }
    }
}

TEST(IntersectBearingDistance, ATouchingRayGivesTheTouchingPoint)
{
    // Rays north along the tangent x = 5 of the circle of radius 5 about the origin: the offset
    // w sin A of the centre from the ray comes out a last bit above or below 5.
    for (int i = 1; i <= 200; ++i) {
        const double startN = -0.1 * i;
        double eA = 0, nA = 0, eB = 0, nB = 0;
        ASSERT_EQ(IntersectBearingDistance(5, startN, 0, 0, 0, 5, eA, nA, eB, nB), 0) << startN;
        EXPECT_NEAR(eA, 5, 1e-9);
        EXPECT_NEAR(nA, 0, 1e-6);
        EXPECT_NEAR(eB, 5, 1e-9);
        EXPECT_NEAR(nB, 0, 1e-6);
    }
}

TEST(IntersectBearingDistance, ReportsAMissAndAnEmptyCircle)
{
    double eA = 0, nA = 0, eB = 0, nB = 0;
    EXPECT_EQ(IntersectBearingDistance(6, -10, 0, 0, 0, 5, eA, nA, eB, nB), 1);
    EXPECT_EQ(IntersectBearingDistance(3, -10, 0, 0, 0, 0, eA, nA, eB, nB), 1);
    EXPECT_EQ(IntersectBearingDistance(3, -10, std::nan(""), 0, 0, 5, eA, nA, eB, nB), 1);
    EXPECT_EQ(IntersectBearingDistance(3, -10, HUGE_VAL, 0, 0, 5, eA, nA, eB, nB), 1);
}

TEST(IntersectBearingBearing, MeetsAheadOfBothPoints)
{
    double e = 0, n = 0;
    ASSERT_EQ(IntersectBearingBearing(0, 0, kPi / 4, 10, 0, 7 * kPi / 4, e, n), 0);
    EXPECT_NEAR(e, 5, 1e-9);
    EXPECT_NEAR(n, 5, 1e-9);
    // Bearings outside one turn are brought into it first.
    ASSERT_EQ(IntersectBearingBearing(0, 0, kPi / 4 + 2 * kPi, 10, 0, -kPi / 4, e, n), 0);
    EXPECT_NEAR(e, 5, 1e-9);
    EXPECT_NEAR(n, 5, 1e-9);
}

TEST(IntersectBearingBearing, ReportsParallelAndDivergingRays)
{
    double e = 0, n = 0;
    EXPECT_EQ(IntersectBearingBearing(0, 0, 0, 10, 0, 0, e, n), 1);
    EXPECT_EQ(IntersectBearingBearing(0, 0, 0, 10, 0, kPi, e, n), 1);
    EXPECT_EQ(IntersectBearingBearing(0, 0, 7 * kPi / 4, 10, 0, kPi / 4, e, n), 1);      // diverging
    EXPECT_EQ(IntersectBearingBearing(0, 0, 5 * kPi / 4, 10, 0, 3 * kPi / 4, e, n), 1);  // meet behind
    EXPECT_EQ(IntersectBearingBearing(0, 0, std::nan(""), 10, 0, kPi, e, n), 1);
    EXPECT_EQ(IntersectBearingBearing(0, 0, kPi / 4, 10, 0, -HUGE_VAL, e, n), 1);
}

TEST(IntersectSegments, FindsACrossing)
{
    double x = 0, y = 0;
    ASSERT_EQ(IntersectSegments(0, 0, 10, 10, 0, 10, 10, 0, x, y), 1);
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
    // The lines cross beyond the second segment.
    EXPECT_EQ(IntersectSegments(0, 0, 10, 10, 0, 10, 4, 6.5, x, y), 0);
}

TEST(IntersectSegments, ASharedEndIsTakenAtOnce)
{
    double x = 0, y = 0;
    // Collinear overlapping segments sharing an end within 0.01: that end, not a slope.
    ASSERT_EQ(IntersectSegments(2, 2, 8, 8, 0, 0, 2.005, 2.005, x, y), 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    ASSERT_EQ(IntersectSegments(0, 5, 3, 3, 9, 9, 3.004, 2.996, x, y), 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
}

TEST(IntersectSegments, VerticalSegmentAtSurveyCoordinates)
{
    // A vertical segment's slope is some 1e9; its height must not carry that slope's rounding.
    const double e = 312456.789;
    const double n = 5000050.123;
    double x = 0, y = 0;
    ASSERT_EQ(IntersectSegments(e, 5000000, e, 5000100, e - 50, n, e + 50, n, x, y), 1);
    EXPECT_NEAR(x, e, 1e-6);
    EXPECT_NEAR(y, n, 1e-6);
    ASSERT_EQ(IntersectSegments(e - 50, n - 50, e + 50, n + 50, e, n - 100, e, n + 100, x, y), 1);
    EXPECT_NEAR(x, e, 1e-6);
    EXPECT_NEAR(y, n, 1e-6);
}

TEST(IntersectSegments, ParallelAndCollinearSegments)
{
    double x = -1, y = -1;
    EXPECT_EQ(IntersectSegments(0, 0, 10, 0, 0, 1, 10, 1, x, y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Collinear: the left end of the first that lies in the second's range, else its right end.
    ASSERT_EQ(IntersectSegments(10, 0, 4, 0, 2, 0, 6, 0, x, y), 1);
    EXPECT_EQ(x, 4);
    ASSERT_EQ(IntersectSegments(0, 0, 4, 0, 3, 0, 8, 0, x, y), 1);
    EXPECT_EQ(x, 4);
    x = y = -1;
    EXPECT_EQ(IntersectSegments(0, 0, 2, 0, 3, 0, 8, 0, x, y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(IntersectGradeLines, MeetsBetweenTheChainages)
{
    double ch = 0, h = 0;
    // +2 % from chainage 0 and, backwards from chainage 100, rising 2 % towards 0.
    ASSERT_TRUE(IntersectGradeLines(0, 100, 2, 100, 100, 2, ch, h));
    EXPECT_NEAR(ch, 50, 1e-9);
    EXPECT_NEAR(h, 101, 1e-9);
    ASSERT_TRUE(IntersectGradeLines(100, 100, 2, 0, 100, 2, ch, h));  // given in reverse order
    EXPECT_NEAR(ch, 50, 1e-9);
    EXPECT_NEAR(h, 101, 1e-9);
    EXPECT_FALSE(IntersectGradeLines(0, 100, 2, 100, 100, -2, ch, h));  // parallel
    EXPECT_FALSE(IntersectGradeLines(0, 100, 2, 100, 110, -5, ch, h));  // they meet before 0
}

TEST(CollinearOverlap, GivesTheCommonPart)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(CollinearOverlap(0, 0, 10, 5, 12, 6, 4, 2, x1, y1, x2, y2), 2);
    EXPECT_DOUBLE_EQ(x1, 4);
    EXPECT_DOUBLE_EQ(y1, 2);
    EXPECT_DOUBLE_EQ(x2, 10);
    EXPECT_DOUBLE_EQ(y2, 5);
    ASSERT_EQ(CollinearOverlap(3, 8, 3, 1, 3.0004, 0, 3.0004, 4, x1, y1, x2, y2), 2);  // vertical
    EXPECT_DOUBLE_EQ(x1, 3);
    EXPECT_DOUBLE_EQ(y1, 1);
    EXPECT_DOUBLE_EQ(x2, 3.0004);
    EXPECT_DOUBLE_EQ(y2, 4);
}

TEST(CollinearOverlap, RefusesSegmentsThatAreNotOnOneLineOrDoNotOverlap)
{
    struct Case {
        double s[8];
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 10, 0, 10.0005, 0, 20, 0}, "touching ends only"},
        {{0, 0, 10, 0, 2, 0.01, 8, 0.01}, "parallel, 0.01 apart"},
        {{0, 0, 10, 0, 0, 0, 10, 10}, "crossing at the first start"},
        {{0, 0, 0.0005, 0, 0, 0, 10, 0}, "first too short"},
        {{3, 0, 3, 5, 3.01, 1, 3.01, 4}, "vertical, 0.01 apart"},
        {{3, 0, 3, 5, 3, 6, 3, 9}, "vertical, no overlap"},
    };
    for (const Case& c : cases) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const double* s = c.s;
        EXPECT_EQ(CollinearOverlap(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x1, y1, x2, y2), 0)
            << c.what;
    }
}

TEST(IntersectLineCircle, CrossesTouchesAndMisses)
{
    double xs[2] = {}, ys[2] = {};
    ASSERT_EQ(IntersectLineCircle(-10, 3, 10, 3, 0, 0, 5, xs, ys), 2);
    EXPECT_NEAR(std::fabs(xs[0] - xs[1]), 8, 1e-9);
    EXPECT_NEAR(xs[0] + xs[1], 0, 1e-9);
    EXPECT_NEAR(ys[0], 3, 1e-9);
    EXPECT_NEAR(ys[1], 3, 1e-9);
    // A tangent gives the touching point twice.
    ASSERT_EQ(IntersectLineCircle(-10, 5, 10, 5, 0, 0, 5, xs, ys), 2);
    EXPECT_NEAR(xs[0], 0, 1e-9);
    EXPECT_NEAR(xs[1], 0, 1e-9);
    EXPECT_NEAR(ys[0], 5, 1e-9);
    EXPECT_EQ(IntersectLineCircle(-10, 6, 10, 6, 0, 0, 5, xs, ys), 0);
}

TEST(IntersectLineCircle, CountsOnlyPointsOnTheSegment)
{
    double xs[2] = {}, ys[2] = {};
    // The segment reaches only the right-hand crossing; it is written first.
    ASSERT_EQ(IntersectLineCircle(0, 3, 10, 3, 0, 0, 5, xs, ys), 1);
    EXPECT_NEAR(xs[0], 4, 1e-9);
    EXPECT_NEAR(ys[0], 3, 1e-9);
    // A vertical segment: its y-range decides as its x-range does for any other.
    ASSERT_EQ(IntersectLineCircle(3, -2, 3, 10, 0, 0, 5, xs, ys), 1);
    EXPECT_NEAR(xs[0], 3, 1e-9);
    EXPECT_NEAR(ys[0], 4, 1e-9);
    EXPECT_EQ(IntersectLineCircle(3, 5, 3, 10, 0, 0, 5, xs, ys), 0);
}

TEST(IntersectSegmentArc, KeepsThePointsOnTheArcInEitherDirection)
{
    // The arc from north to south about the origin, radius 5: clockwise it is the east half.
    double xs[2] = {}, ys[2] = {};
    ASSERT_EQ(IntersectSegmentArc(-10, 3, 10, 3, +1, 0, 5, 0, 0, 0, -5, xs, ys), 1);
    EXPECT_NEAR(xs[0], 4, 1e-9);
    EXPECT_NEAR(ys[0], 3, 1e-9);
    ASSERT_EQ(IntersectSegmentArc(-10, 3, 10, 3, -1, 0, 5, 0, 0, 0, -5, xs, ys), 1);
    EXPECT_NEAR(xs[0], -4, 1e-9);
    EXPECT_NEAR(ys[0], 3, 1e-9);
    // An arc that wraps through north: clockwise from west to east.
    ASSERT_EQ(IntersectSegmentArc(-10, 3, 10, 3, +1, -5, 0, 0, 0, 5, 0, xs, ys), 2);
    EXPECT_EQ(IntersectSegmentArc(-10, -3, 10, -3, +1, -5, 0, 0, 0, 5, 0, xs, ys), 0);
    ASSERT_EQ(IntersectSegmentArc(-10, -3, 10, -3, -1, -5, 0, 0, 0, 5, 0, xs, ys), 2);
}

TEST(IntersectSegmentArc, AHorizontalSegmentThroughTheCentre)
{
    // The crossing computed on the line y = 0 carries a rounding of about 1e-16 in y.
    double xs[2] = {}, ys[2] = {};
    ASSERT_EQ(IntersectSegmentArc(-10, 0, 10, 0, +1, 0, 5, 0, 0, 0, -5, xs, ys), 1);
    EXPECT_NEAR(xs[0], 5, 1e-9);
    EXPECT_NEAR(ys[0], 0, 1e-9);
    // The segment must reach the arc.
    EXPECT_EQ(IntersectSegmentArc(-10, 0, 4, 0, +1, 0, 5, 0, 0, 0, -5, xs, ys), 0);
}

// --- Typed forms ----------------------------------------------------------------------------------

// What a typed form should find: its kind and points, in order.
struct TypedCase {
    const char* what;
    Intersection found;
    IntersectionKind kind;
    std::vector<WorldPoint> points;
};

void ExpectFound(const TypedCase& c)
{
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.found.kind, c.kind);
    ASSERT_EQ(c.found.count, static_cast<int>(c.points.size()));
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_NEAR(c.found.points[i].easting, c.points[i].easting, 1e-9) << "point " << i;
        EXPECT_NEAR(c.found.points[i].northing, c.points[i].northing, 1e-9) << "point " << i;
    }
    for (std::size_t i = c.points.size(); i < c.found.points.size(); ++i)
        EXPECT_EQ(c.found.points[i], WorldPoint{}) << "unset point " << i;
}

TEST(TypedIntersections, DistanceDistance)
{
    using enum IntersectionKind;
    const TypedCase cases[] = {
        {"the corners of a 3-4-5 triangle",
         IntersectDistanceDistance({0, 0}, 3, {5, 0}, 4),
         Two,
         {{1.8, -2.4}, {1.8, 2.4}}},
        {"tangent outside: the touching point twice",
         IntersectDistanceDistance({0, 0}, 3, {5, 0}, 2),
         Two,
         {{3, 0}, {3, 0}}},
        {"tangent inside", IntersectDistanceDistance({0, 0}, 5, {2, 0}, 3), Two, {{5, 0}, {5, 0}}},
        {"coincident circles", IntersectDistanceDistance({0, 0}, 3, {0, 0}, 3), None, {}},
        {"zero radius", IntersectDistanceDistance({0, 0}, 0, {5, 0}, 5), None, {}},
        {"apart", IntersectDistanceDistance({0, 0}, 1, {5, 0}, 1), None, {}},
        {"one inside the other", IntersectDistanceDistance({0, 0}, 1, {5, 0}, 10), None, {}},
    };
    for (const TypedCase& c : cases)
        ExpectFound(c);
}

TEST(TypedIntersections, BearingDistance)
{
    using enum IntersectionKind;
    const TypedCase cases[] = {
        {"across the circle, the farther crossing first",
         IntersectBearingDistance({3, -10}, 0, {0, 0}, 5),
         Two,
         {{3, 4}, {3, -4}}},
        {"from the centre: ahead and behind",
         IntersectBearingDistance({0, 0}, 0, {0, 0}, 5),
         Two,
         {{0, 5}, {0, -5}}},
        {"pointing away from inside: the crossing ahead twice",
         IntersectBearingDistance({0, 2}, 0, {0, 0}, 5),
         Two,
         {{0, 5}, {0, 5}}},
        {"tangent: the touching point twice",
         IntersectBearingDistance({5, -10}, 0, {0, 0}, 5),
         Two,
         {{5, 0}, {5, 0}}},
        {"pointing away from outside", IntersectBearingDistance({0, 10}, 0, {0, 0}, 5), None, {}},
        {"zero radius", IntersectBearingDistance({0, -10}, 0, {0, 0}, 0), None, {}},
        {"missing the circle", IntersectBearingDistance({6, -10}, 0, {0, 0}, 5), None, {}},
        {"a bearing that is not finite", IntersectBearingDistance({3, -10}, HUGE_VAL, {0, 0}, 5), None, {}},
    };
    for (const TypedCase& c : cases)
        ExpectFound(c);
}

TEST(TypedIntersections, BearingBearing)
{
    using enum IntersectionKind;
    const TypedCase cases[] = {
        {"meeting ahead of both",
         IntersectBearingBearing({0, 0}, kPi / 4, {10, 0}, 7 * kPi / 4),
         One,
         {{5, 5}}},
        {"from one point", IntersectBearingBearing({2, 3}, 0, {2, 3}, kPi / 2), One, {{2, 3}}},
        {"parallel", IntersectBearingBearing({0, 0}, 0, {10, 0}, 0), Parallel, {}},
        {"coincident, facing each other",
         IntersectBearingBearing({0, 0}, kPi / 2, {10, 0}, 3 * kPi / 2),
         Parallel,
         {}},
        {"coincident, one way", IntersectBearingBearing({0, 0}, kPi / 2, {10, 0}, kPi / 2), Parallel, {}},
        {"diverging", IntersectBearingBearing({0, 0}, 7 * kPi / 4, {10, 0}, kPi / 4), None, {}},
        {"a bearing that is not finite",
         IntersectBearingBearing({0, 0}, std::nan(""), {10, 0}, kPi),
         None,
         {}},
    };
    for (const TypedCase& c : cases)
        ExpectFound(c);
}

TEST(TypedIntersections, Segments)
{
    using enum IntersectionKind;
    const TypedCase cases[] = {
        {"crossing", IntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}), One, {{5, 5}}},
        {"the lines cross beyond a segment",
         IntersectSegments({0, 0}, {10, 10}, {0, 10}, {4, 6.5}),
         Beyond,
         {{16.0 / 3, 16.0 / 3}}},
        {"a shared end", IntersectSegments({0, 5}, {3, 3}, {9, 9}, {3.004, 2.996}), One, {{3, 3}}},
        {"coincident: the first start", IntersectSegments({1, 2}, {7, 5}, {7, 5}, {1, 2}), One, {{1, 2}}},
        {"parallel", IntersectSegments({0, 0}, {10, 0}, {0, 1}, {10, 1}), Parallel, {}},
        {"collinear, overlapping", IntersectSegments({10, 0}, {4, 0}, {2, 0}, {6, 0}), Collinear, {{4, 0}}},
        {"collinear, apart", IntersectSegments({0, 0}, {2, 0}, {3, 0}, {8, 0}), Collinear, {}},
        // Neither end of the first lies on the second, which the helper looks at alone.
        {"collinear, the second inside the first",
         IntersectSegments({0, 0}, {10, 0}, {3, 0}, {8, 0}),
         Collinear,
         {}},
        {"zero length, on the other", IntersectSegments({5, 5}, {5, 5}, {0, 0}, {10, 10}), One, {{5, 5}}},
        {"zero length, off the other", IntersectSegments({5, 6}, {5, 6}, {0, 0}, {10, 10}), Beyond, {{6, 6}}},
    };
    for (const TypedCase& c : cases)
        ExpectFound(c);
}

TEST(TypedIntersections, CollinearOverlap)
{
    using enum IntersectionKind;
    const TypedCase cases[] = {
        {"overlapping", CollinearOverlap({0, 0}, {10, 5}, {12, 6}, {4, 2}), Collinear, {{4, 2}, {10, 5}}},
        {"vertical",
         CollinearOverlap({3, 8}, {3, 1}, {3.0004, 0}, {3.0004, 4}),
         Collinear,
         {{3, 1}, {3.0004, 4}}},
        {"coincident", CollinearOverlap({0, 0}, {10, 5}, {10, 5}, {0, 0}), Collinear, {{0, 0}, {10, 5}}},
        {"parallel", CollinearOverlap({0, 0}, {10, 0}, {2, 0.01}, {8, 0.01}), None, {}},
        {"zero length", CollinearOverlap({0, 0}, {0, 0}, {0, 0}, {10, 0}), None, {}},
    };
    for (const TypedCase& c : cases)
        ExpectFound(c);
}

TEST(TypedIntersections, LineCircle)
{
    using enum IntersectionKind;
    const TypedCase cases[] = {
        {"across", IntersectLineCircle({-10, 3}, {10, 3}, {0, 0}, 5), Two, {{4, 3}, {-4, 3}}},
        {"one crossing on the segment", IntersectLineCircle({0, 3}, {10, 3}, {0, 0}, 5), One, {{4, 3}}},
        {"tangent", IntersectLineCircle({-10, 5}, {10, 5}, {0, 0}, 5), Tangent, {{0, 5}}},
        {"within 0.001 of tangent",
         IntersectLineCircle({-10, 4.9995}, {10, 4.9995}, {0, 0}, 5),
         Tangent,
         {{0, 4.9995}}},
        {"tangent beyond the segment", IntersectLineCircle({1, 5}, {10, 5}, {0, 0}, 5), None, {}},
        {"missing", IntersectLineCircle({-10, 6}, {10, 6}, {0, 0}, 5), None, {}},
        {"inside the circle", IntersectLineCircle({-1, 0}, {1, 0}, {0, 0}, 5), None, {}},
        {"zero radius, through the centre",
         IntersectLineCircle({-10, 0}, {10, 0}, {0, 0}, 0),
         Tangent,
         {{0, 0}}},
        {"zero radius, beside the centre", IntersectLineCircle({-10, 1}, {10, 1}, {0, 0}, 0), None, {}},
        {"zero length, on the circle", IntersectLineCircle({3, 4}, {3, 4}, {0, 0}, 5), One, {{3, 4}}},
        {"zero length, inside", IntersectLineCircle({1, 1}, {1, 1}, {0, 0}, 5), None, {}},
    };
    for (const TypedCase& c : cases)
        ExpectFound(c);
}

TEST(TypedIntersections, SegmentArc)
{
    using enum IntersectionKind;
    // Arcs of radius 5 about the origin: from north clockwise to south (the east half), and from west
    // clockwise through north to east.
    const TypedCase cases[] = {
        {"the east half", IntersectSegmentArc({-10, 3}, {10, 3}, +1, {0, 5}, {0, 0}, {0, -5}), One, {{4, 3}}},
        {"the west half",
         IntersectSegmentArc({-10, 3}, {10, 3}, -1, {0, 5}, {0, 0}, {0, -5}),
         One,
         {{-4, 3}}},
        {"both crossings on the arc",
         IntersectSegmentArc({-10, 3}, {10, 3}, +1, {-5, 0}, {0, 0}, {5, 0}),
         Two,
         {{4, 3}, {-4, 3}}},
        {"tangent", IntersectSegmentArc({-10, 5}, {10, 5}, +1, {-5, 0}, {0, 0}, {5, 0}), Tangent, {{0, 5}}},
        {"tangent to the circle off the arc",
         IntersectSegmentArc({-10, -5}, {10, -5}, +1, {-5, 0}, {0, 0}, {5, 0}),
         None,
         {}},
        {"crossing the circle off the arc",
         IntersectSegmentArc({-10, -3}, {10, -3}, +1, {-5, 0}, {0, 0}, {5, 0}),
         None,
         {}},
        {"zero radius",
         IntersectSegmentArc({-10, 0}, {10, 0}, +1, {0, 0}, {0, 0}, {0, 0}),
         Tangent,
         {{0, 0}}},
    };
    for (const TypedCase& c : cases)
        ExpectFound(c);
}

TEST(TypedIntersections, OnlyPointsOnBothFiguresMeet)
{
    EXPECT_TRUE(IntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}).Meets());
    EXPECT_TRUE(IntersectSegments({10, 0}, {4, 0}, {2, 0}, {6, 0}).Meets());
    EXPECT_FALSE(IntersectSegments({0, 0}, {10, 10}, {0, 10}, {4, 6.5}).Meets());
    EXPECT_FALSE(IntersectSegments({0, 0}, {2, 0}, {3, 0}, {8, 0}).Meets());
    EXPECT_TRUE(IntersectLineCircle({-10, 5}, {10, 5}, {0, 0}, 5).Meets());
    EXPECT_FALSE(IntersectBearingBearing({0, 0}, 0, {10, 0}, 0).Meets());
}

}  // namespace
}  // namespace qm
