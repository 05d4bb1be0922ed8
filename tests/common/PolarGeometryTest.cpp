/*
 * Checks the plane geometry of bearings, angles and distances, in radians. Bearings run clockwise
 * from north, while mathematical angles run anticlockwise from east, and one conversion serves
 * both directions. Two results are markers and not measurements: a bearing of -1 means there is
 * none, and a distance of 1e15 means the point has no foot on the segment. Callers must test for
 * them before calculating further.
 */
#include "common/PolarGeometry.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PolarOffset, StepsAlongTheBearing)
{
    double dE = 0;
    double dN = 0;
    // East takes the sine and north the cosine: 2 * sin 30° = 1 and 2 * cos 30° = √3.
    PolarOffset(kPi / 6, 2, dE, dN);
    EXPECT_NEAR(dE, 1, 1e-12);
    EXPECT_NEAR(dN, std::sqrt(3.0), 1e-12);
    PolarOffset(kPi, 5, dE, dN);
    EXPECT_NEAR(dE, 0, 1e-12);
    EXPECT_NEAR(dN, -5, 1e-12);
}

struct BearingCase {
    double e2;
    double n2;
    double expected;
};

TEST(BearingBetween, MeasuresClockwiseFromNorth)
{
    // The expected values cover all four quadrants and the axes between them, where a plain
    // arctangent of the quotient would be ambiguous or divide by zero.
    const BearingCase cases[] =
        {
            {1e-7, 1e-7, -1},  // coincident
            {5, 0, kPi / 2},      {-5, 0, 3 * kPi / 2},
            {0, -5, kPi},         {-1, 1, 7 * kPi / 4},
            {1, 1, kPi / 4},      {0, 5, 0},
            {1, -1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4},
            {5, 5e-7, kPi / 2},  // a northing difference below 1e-6 reads as due east
        };
    for (const BearingCase& c : cases)
        EXPECT_NEAR(BearingBetween(0, 0, c.e2, c.n2), c.expected, 1e-12) << c.e2 << "," << c.n2;
}

TEST(BearingBetween, NonFiniteCoordinatesHaveNoBearing)
{
    EXPECT_EQ(BearingBetween(0, 0, kInf, 1), -1);
    EXPECT_EQ(BearingBetween(0, 0, 1, -kInf), -1);
    EXPECT_EQ(BearingBetween(kNaN, 0, 1, 1), -1);
    // A coordinate of 1e15 is still finite, so it gets an ordinary bearing.
    EXPECT_NEAR(BearingBetween(0, 0, 1e15, 1e15), kPi / 4, 1e-12);
}

TEST(DistanceBetween, IsExactlyZeroForCoincidentPoints)
{
    // Both differences are below 1e-6, so the points count as one and the result is exactly 0,
    // which callers can compare without a tolerance.
    EXPECT_EQ(DistanceBetween(100, 200, 100 + 5e-7, 200 + 5e-7), 0.0);
    EXPECT_DOUBLE_EQ(DistanceBetween(1, 1, 4, 5), 5.0);
    EXPECT_DOUBLE_EQ(DistanceBetween(0, 0, 1e-7, 3), 3.0);
}

TEST(AngleBetweenBearings, GivesTheClockwiseTurnEitherWay)
{
    EXPECT_NEAR(AngleBetweenBearings(0.5, 1.5, true), 1.0, 1e-12);
    EXPECT_NEAR(AngleBetweenBearings(0.5, 1.5, false), 2 * kPi - 1.0, 1e-12);
    EXPECT_NEAR(AngleBetweenBearings(-1.0, 0.5, true), 1.5, 1e-12);  // -1 reads as 2π - 1
    // The anticlockwise turn from 7 - 2π (about 0.717) down to 1 passes north: 2π - 0.283 = 6.
    EXPECT_NEAR(AngleBetweenBearings(7.0, 1.0, false), 6.0, 1e-12);  // 7 reads as 7 - 2π
}

TEST(AngleAtPoint, TurnsFromOneDirectionToTheOther)
{
    // The vertex is the last point passed. The turn runs from the direction of the first point,
    // here north, to that of the second, here east.
    EXPECT_NEAR(AngleAtPoint(0, 1, 1, 0, 0, 0, true), kPi / 2, 1e-12);
    EXPECT_NEAR(AngleAtPoint(0, 1, 1, 0, 0, 0, false), 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(AngleAtPoint(0, 1, 0, 5, 0, 0, true), 2 * kPi, 1e-12);  // one direction: a full turn
}

TEST(BearingToMathAngle, ConvertsBothWays)
{
    const double pairs[][2] = {
        {0, kPi / 2}, {kPi / 2, 0}, {kPi, 3 * kPi / 2}, {3 * kPi / 2, kPi}, {kPi / 4, kPi / 4}};
    // The conversion is π/2 less the angle, wrapped into one turn, so it is its own inverse: π
    // gives -π/2, which wraps to 3π/2, and that gives π again.
    for (const auto& [bearing, math] : pairs) {
        EXPECT_NEAR(BearingToMathAngle(bearing), math, 1e-12) << bearing;
        EXPECT_NEAR(BearingToMathAngle(math), bearing, 1e-12) << math;
    }
    // So large an angle has lost its fine digits, so the range alone is checked.
    const double huge = BearingToMathAngle(1e15);
    EXPECT_GE(huge, 0.0);
    EXPECT_LT(huge, 2 * kPi);
    EXPECT_TRUE(std::isnan(BearingToMathAngle(kInf)));
    EXPECT_TRUE(std::isnan(BearingToMathAngle(kNaN)));
}

TEST(MathAngleBetweenPoints, MeasuresAnticlockwiseFromEast)
{
    EXPECT_NEAR(MathAngleBetweenPoints(0, 0, 1, 1), kPi / 4, 1e-12);
    EXPECT_NEAR(MathAngleBetweenPoints(0, 0, -1, 0), kPi, 1e-12);
    EXPECT_NEAR(MathAngleBetweenPoints(2, 2, 2, -3), 3 * kPi / 2, 1e-12);
}

struct PointCase {
    double e;
    double n;
    double expected;
};

TEST(DistancePointToSegment, MeasuresToTheFootWithinTheSegment)
{
    // The foot of the perpendicular is tested, not the point itself: (5, 3) is off the segment,
    // but its foot (5, 0) is on it.
    const PointCase cases[] = {
        {5, 3, 3},        {5, -4, 4},       {10.0005, 2, 2},  // beyond the end by less than 0.001
        {10.01, 2, 1e15}, {-0.01, 2, 1e15},
    };
    for (const PointCase& c : cases)
        EXPECT_NEAR(DistancePointToSegment(0, 0, 10, 0, c.e, c.n), c.expected, 1e-9) << c.e << "," << c.n;
    // A sloping segment: the bounding box, not the line, decides.
    EXPECT_NEAR(DistancePointToSegment(0, 0, 10, 10, 0, 10), std::sqrt(50.0), 1e-9);
    // The foot of (30, 0) on the extended line is (15, 15), outside the box from (0, 0) to (10,
    // 10).
    EXPECT_EQ(DistancePointToSegment(0, 0, 10, 10, 30, 0), 1e15);
    // A segment shorter than 0.001 is its first end.
    EXPECT_NEAR(DistancePointToSegment(0, 0, 0.0005, 0, 3, 4), 5.0, 1e-12);
}

}  // namespace
}  // namespace qm
