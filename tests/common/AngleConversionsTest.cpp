/*
 * Pins the conversions between decimal degrees, radians and angles packed as d.mmss, where 12.3015
 * means 12°30'15". The functions differ in how they treat input outside the normal range: some
 * wrap it into a turn, DmsToRadians answers -1, and DegreesToDmsTruncated passes it through. Most
 * tests run a table of input, expected value and tolerance. Huge inputs must still finish, and
 * non-finite ones must come out as NaN or as the invalid mark.
 */
#include "common/AngleConversions.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

struct Conversion {
    double in;
    double expected;
    double tolerance;
};

TEST(DmsToDegrees, ReadsDegreesMinutesAndSeconds)
{
    // Fields that are too large are capped rather than carried, so 12.75 gives 12°59' and not
    // 13°15'. For -10.3, adding a plain 360 would give 349.7, whose minute field is 70. Exactly
    // 360 stays 360 and does not become 0.
    const Conversion cases[] = {
        {12.3015, 12 + 30 / 60.0 + 15 / 3600.0, 1e-7},
        {0.0, 0.0, 1e-7},
        {90.0, 90.0, 1e-7},
        {-10.3, 349.5, 1e-11},                       // the d.mmss full turn keeps the minutes below 60
        {12.75, 12 + 59 / 60.0, 1e-7},               // a minute field of 75 reads as 59
        {12.3075, 12.5 + 59.99999999 / 3600, 1e-9},  // 75 seconds read as 59.99999999
        {370.3, 10.5, 1e-7},
        {360.0, 360.0, 1e-7},
    };
    for (const Conversion& c : cases)
        EXPECT_NEAR(DmsToDegrees(c.in), c.expected, c.tolerance) << c.in;
}

// The reduction as a loop of full turns, for values small enough to loop over.
double ReduceDmsByLoop(double v)
{
    // The step is a little under 360, so -720 takes three additions: two reach -0.80800002 and the
    // third gives 358.78799997.
    while (v < 0)
        v += 359.59599999;
    // The test is strict, so 720 and 1080 stop at 360 and not at 0.
    while (v > 360)
        v -= 360;
    return v;
}

TEST(DmsToDegrees, ReducesByWholeTurnsAsALoopWould)
{
    const double values[] = {-0.5,  -359.59599999, -359.6, -720.0, -1000.1234, -5000.4530,
                             365.0, 720.0,         720.5,  1000.0, 1080.0};
    for (const double v : values) {
        const double reduced = ReduceDmsByLoop(v);
        EXPECT_NEAR(DmsToDegrees(v), DmsToDegrees(reduced), 1e-9) << v;
    }
}

TEST(DmsToDegrees, HugeValuesFinishAndNonFiniteOnesAreNaN)
{
    // At 1e300 neighbouring doubles lie much further apart than 360, so subtracting one turn
    // changes nothing and a loop of turns would never end.
    for (const double v : {1e15, -1e15, 1e300, -1e300}) {
        const double degrees = DmsToDegrees(v);
        EXPECT_GE(degrees, 0.0) << v;
        EXPECT_LE(degrees, 360.0) << v;
    }
    EXPECT_TRUE(std::isnan(DmsToDegrees(kInf)));
    EXPECT_TRUE(std::isnan(DmsToDegrees(-kInf)));
    EXPECT_TRUE(std::isnan(DmsToDegrees(kNaN)));
}

TEST(DegreesToDms, RoundsAndCarriesTheSeconds)
{
    // The bias of 1e-6 degree is 0.0036", which turns 15" into the 15.0036" of the first case.
    // Seconds of 59.64 carry instead of being kept, through the minutes into the degrees.
    const Conversion cases[] = {
        {12.5041666667, 12.30150036, 1e-8},  // the 1e-6 bias shows in the seconds
        {359.9999, 0.0, 1e-12},              // 0.36" carry to a full turn, which reads 0
        {-90.0, 270.0, 1e-6},
        {360.0, 0.0, 1e-6},
        {720.0, 0.0, 1e-6},
        {359.99, 359.5924, 1e-6},
        {10.9999, 11.0, 1e-6},  // 59'59.64" carry into the degree
    };
    for (const Conversion& c : cases)
        EXPECT_NEAR(DegreesToDms(c.in), c.expected, c.tolerance) << c.in;
}

TEST(DegreesToDms, HugeValuesFinishAndNonFiniteOnesAreNaN)
{
    for (const double v : {1e15, -1e15, 1e300}) {
        const double dms = DegreesToDms(v);
        EXPECT_GE(dms, 0.0) << v;
        // The upper bound is strict here, unlike in DmsToDegrees, because a full turn reads 0.
        EXPECT_LT(dms, 360.0) << v;
    }
    EXPECT_TRUE(std::isnan(DegreesToDms(kInf)));
    EXPECT_TRUE(std::isnan(DegreesToDms(-kInf)));
    EXPECT_TRUE(std::isnan(DegreesToDms(kNaN)));
}

TEST(DmsToRadians, ConvertsValidAngles)
{
    EXPECT_NEAR(DmsToRadians(90.0), kPi / 2, 1e-12);
    EXPECT_NEAR(DmsToRadians(12.3015), (12 + 30 / 60.0 + 15 / 3600.0) * kPi / 180, 1e-12);
    // 359°59'59" is one second short of a turn and is still valid. 360.0 is already refused in the
    // next test.
    EXPECT_NEAR(DmsToRadians(359.5959), (360 - 1 / 3600.0) * kPi / 180, 1e-12);
    EXPECT_EQ(DmsToRadians(0.0), 0.0);
    // 0.0015 is 15 seconds, read from the fraction alone.
    EXPECT_NEAR(DmsToRadians(0.0015), 15 * 4.84813681109536e-6, 1e-15);
}

TEST(DmsToRadians, GivesMinusOneForInvalidAngles)
{
    // Nothing is wrapped or capped here: 12.6 has 60 minutes, 12.5960 has 60 seconds, and negative
    // values or those from 360 up are out of range. Valid angles give 0 or more, so -1 cannot be
    // mistaken for a result.
    for (const double v : {12.6, 360.0, 400.0, 12.5960, -10.0, -0.3, -0.0001, 1e15, kInf, -kInf, kNaN})
        EXPECT_EQ(DmsToRadians(v), -1.0) << v;
}

struct DmsParts {
    double radians;
    int degrees;
    int minutes;
    double seconds;
};

TEST(RadiansToDms, SplitsAndCarries)
{
    const DmsParts cases[] = {
        {2 * kPi - 1e-12, 0, 0, 0.0},  // 59.99999...": carries to a full turn, which reads 0
        {kPi / 2, 90, 0, 0.0},
        {(12 + 30 / 60.0 + 15 / 3600.0) * kPi / 180, 12, 30, 15.0},
        {(400 + 10 / 60.0) * kPi / 180, 40, 10, 0.0},  // beyond a turn: the degrees stay within it
    };
    for (const DmsParts& c : cases) {
        // Starting at -1 makes an output that the call leaves unset fail the comparison.
        int degrees = -1;
        int minutes = -1;
        double seconds = -1;
        RadiansToDms(c.radians, degrees, minutes, seconds);
        EXPECT_EQ(degrees, c.degrees) << c.radians;
        EXPECT_EQ(minutes, c.minutes) << c.radians;
        EXPECT_NEAR(seconds, c.seconds, 1e-6) << c.radians;
    }
}

TEST(RadiansToDms, HugeValuesKeepTheDegreesInATurnAndNonFiniteOnesGiveNaNSeconds)
{
    int degrees = -1;
    int minutes = -1;
    double seconds = -1;
    RadiansToDms(1e15, degrees, minutes, seconds);
    EXPECT_GE(degrees, 0);
    EXPECT_LT(degrees, 360);
    // The integer outputs cannot hold NaN, so the seconds carry the sign of failure while degrees
    // and minutes are 0.
    for (const double v : {kInf, -kInf, kNaN}) {
        RadiansToDms(v, degrees, minutes, seconds);
        EXPECT_EQ(degrees, 0);
        EXPECT_EQ(minutes, 0);
        EXPECT_TRUE(std::isnan(seconds));
    }
}

TEST(DegreesToDmsTruncated, NeitherWrapsNorRounds)
{
    // 359.9999 is 359°59'59.64" and keeps those seconds, where DegreesToDms gives 0. The sign of
    // -10.5 and the 400 degrees are kept too.
    const Conversion cases[] = {
        {12.5041666667, 12.3015, 1e-8},
        {359.9999, 359.595964, 1e-9},
        {-10.5, -10.3, 1e-12},
        {400.25, 400.15, 1e-9},
    };
    for (const Conversion& c : cases)
        EXPECT_NEAR(DegreesToDmsTruncated(c.in), c.expected, c.tolerance) << c.in;
    EXPECT_TRUE(std::isnan(DegreesToDmsTruncated(kInf)));
    EXPECT_TRUE(std::isnan(DegreesToDmsTruncated(kNaN)));
}

TEST(ReduceToTurn, BringsValuesIntoOneTurn)
{
    // A tolerance of 0 asks for the exact value. Results lie in a half-open turn, from 0 up to but
    // not including the turn length, which the caller passes as 360 or 2π.
    const Conversion cases[] = {
        {-90.0, 270.0, 0}, {720.0, 0.0, 0},
        {360.0, 0.0, 0},   {-1e-20, 0.0, 0},  // raised by a turn it rounds to 360, which is 0
        {45.5, 45.5, 0},   {-720.25, 359.75, 1e-12},
    };
    for (const Conversion& c : cases)
        EXPECT_NEAR(ReduceToTurn(c.in, 360.0), c.expected, c.tolerance) << c.in;
    const double huge = ReduceToTurn(-1e15, 2 * kPi);
    EXPECT_GE(huge, 0.0);
    EXPECT_LT(huge, 2 * kPi);
    EXPECT_TRUE(std::isnan(ReduceToTurn(kInf, 360.0)));
    EXPECT_TRUE(std::isnan(ReduceToTurn(kNaN, 360.0)));
}

}  // namespace
}  // namespace qm
