/*
 * Checks the geometry of a spiral, arc and spiral fitted between two straights that meet at an
 * intersection point. CurveOf turns a row of kCurves into a call of ComputeTransitionCurve, and
 * the tests compare the returned tangents, points and angles with relations that hold for such a
 * curve, not with stored coordinates. The point functions are run on the computed curve to see
 * that its pieces join. ClothoidOffsets is compared with values read from a Python process
 * instead.
 */
#include "cogo/TransitionCurve.h"
#include "common/PolarGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kTolerance = 1e-6;
const WorldPoint kIp{5000.0, 3000.0};

void ExpectPointNear(const WorldPoint& actual, const WorldPoint& expected, double tolerance = kTolerance)
{
    EXPECT_NEAR(actual.easting, expected.easting, tolerance);
    EXPECT_NEAR(actual.northing, expected.northing, tolerance);
}

// Bearings are in degrees. A row has to keep its spirals within half the deflection: sharp_left
// turns 120°, and its longer spiral takes 40 / (2 × 60) rad = 19.1°, below the limit of 60°.
struct CurveCase {
    const char* name;
    double bearingInDegrees;
    double bearingOutDegrees;
    double radius;
    double spiralIn;
    double spiralOut;
};

// Right- and left-hand turns, across north, sharp and gentle.
const CurveCase kCurves[] = {
    {"right", 40.0, 100.0, 200.0, 30.0, 50.0},        {"left", 100.0, 40.0, 200.0, 50.0, 30.0},
    {"across_north", 340.0, 30.0, 350.0, 60.0, 20.0}, {"sharp_left", 200.0, 80.0, 60.0, 25.0, 40.0},
    {"gentle_right", 10.0, 22.0, 900.0, 70.0, 90.0},
};

// The row's own spiralIn and spiralOut are ignored here, so one row can serve as a plain, a
// symmetrical and an unsymmetrical curve.
std::optional<TransitionCurve> CurveOf(const CurveCase& c, double spiralIn, double spiralOut)
{
    return ComputeTransitionCurve(kIp, c.bearingInDegrees * kDegree, c.bearingOutDegrees * kDegree, c.radius,
                                  spiralIn, spiralOut);
}

TEST(TransitionCurveTest, NoSpiralsIsAPlainCircularCurve)
{
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        const std::optional<TransitionCurve> curve = CurveOf(c, 0.0, 0.0);
        ASSERT_TRUE(curve);
        // A plain curve touches both straights at R·tan(Δ/2) from the IP: 200 × tan 30° = 115.47
        // for "right".
        const double expectedTangent = c.radius * std::tan(curve->deflection / 2.0);
        EXPECT_NEAR(curve->tangentIn, expectedTangent, kTolerance);
        EXPECT_NEAR(curve->tangentOut, expectedTangent, kTolerance);
        ExpectPointNear(curve->ts, curve->sc);
        ExpectPointNear(curve->cs, curve->st);
        EXPECT_NEAR(DistanceBetween(kIp, curve->ts), expectedTangent, kTolerance);
        EXPECT_NEAR(DistanceBetween(curve->centre, curve->ts), c.radius, kTolerance);
        EXPECT_NEAR(DistanceBetween(curve->centre, curve->st), c.radius, kTolerance);
        EXPECT_NEAR(curve->arcAngle, curve->deflection, 1e-12);
        EXPECT_FALSE(curve->Unsymmetrical());
        // Points on the missing spirals stay at their ends.
        ExpectPointNear(EntrySpiralPoint(*curve, 0.0), curve->ts);
        ExpectPointNear(ExitSpiralPoint(*curve, 0.0), curve->st);
    }
}

TEST(TransitionCurveTest, EqualSpiralsAreSymmetrical)
{
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        const std::optional<TransitionCurve> curve = CurveOf(c, c.spiralIn, c.spiralIn);
        ASSERT_TRUE(curve);
        EXPECT_NEAR(curve->tangentIn, curve->tangentOut, kTolerance);
        EXPECT_FALSE(curve->Unsymmetrical());
        EXPECT_NEAR(DistanceBetween(kIp, curve->sc), DistanceBetween(kIp, curve->cs), kTolerance);
        EXPECT_NEAR(DistanceBetween(curve->centre, curve->ts), DistanceBetween(curve->centre, curve->st),
                    kTolerance);
        // The centre lies on the bisector of the angle at the IP.
        const double bisector = BearingBetween(kIp, curve->centre);
        // Cosine is even and repeats after a full turn, so TS and ST give equal values from
        // opposite sides of the bisector, even where a bearing wraps at north.
        EXPECT_NEAR(std::cos(bisector - BearingBetween(kIp, curve->ts)),
                    std::cos(bisector - BearingBetween(kIp, curve->st)), 1e-9);
    }
}

TEST(TransitionCurveTest, UnequalSpiralsMeetTheArcAtBothEnds)
{
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        const std::optional<TransitionCurve> curve = CurveOf(c, c.spiralIn, c.spiralOut);
        ASSERT_TRUE(curve);
        EXPECT_TRUE(curve->Unsymmetrical());
        EXPECT_NEAR(DistanceBetween(curve->centre, curve->sc), c.radius, 1e-4);
        EXPECT_NEAR(DistanceBetween(curve->centre, curve->cs), c.radius, 1e-4);
        ExpectPointNear(ArcPoint(*curve, curve->ArcLength()), curve->cs, 1e-4);
        // For "right" the spirals turn 30/400 and 50/400 rad, 4.30° and 7.16°, which leaves 48.54°
        // of the 60° to the arc.
        EXPECT_NEAR(curve->arcAngle, curve->deflection - curve->thetaIn - curve->thetaOut, 1e-12);
        // TS and ST lie on the straights.
        EXPECT_NEAR(BearingBetween(curve->ts, kIp), c.bearingInDegrees * kDegree, 1e-9);
        EXPECT_NEAR(BearingBetween(kIp, curve->st), c.bearingOutDegrees * kDegree, 1e-9);
    }
}

TEST(TransitionCurveTest, SpiralPointsAtTheFullLengthsAreTheArcEnds)
{
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        const std::optional<TransitionCurve> curve = CurveOf(c, c.spiralIn, c.spiralOut);
        ASSERT_TRUE(curve);
        ExpectPointNear(EntrySpiralPoint(*curve, c.spiralIn), curve->sc, 1e-9);
        // The exit spiral is measured back from ST, against the direction of travel: length 0
        // gives ST and the full spiralOut gives CS.
        ExpectPointNear(ExitSpiralPoint(*curve, c.spiralOut), curve->cs, 1e-9);
        ExpectPointNear(ArcPoint(*curve, 0.0), curve->sc, 1e-9);
        // A spiral point lies on the curve's side of its straight, nearer it than the arc end.
        const WorldPoint half = EntrySpiralPoint(*curve, c.spiralIn / 2.0);
        // SC is one radius from the centre. A spiral stays outside the circle it runs into, so its
        // halfway point must be farther out.
        EXPECT_LT(DistanceBetween(curve->centre, curve->sc), DistanceBetween(curve->centre, half));
    }
}

TEST(TransitionCurveTest, ATurnPastNorthIsMeasuredTheShortWayRound)
{
    // As numbers the bearings differ by -340°, yet the turn is 20° to the right; the second pair
    // differs by +340° and turns 20° to the left. The deflection carries no sign, so rightHand has
    // to tell the two apart.
    const std::optional<TransitionCurve> right =
        ComputeTransitionCurve(kIp, 350.0 * kDegree, 10.0 * kDegree, 100.0, 0.0, 0.0);
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->deflection, 20.0 * kDegree, 1e-12);
    EXPECT_TRUE(right->rightHand);

    const std::optional<TransitionCurve> left =
        ComputeTransitionCurve(kIp, 10.0 * kDegree, 350.0 * kDegree, 100.0, 0.0, 0.0);
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->deflection, 20.0 * kDegree, 1e-12);
    EXPECT_FALSE(left->rightHand);
    // The centre lies on the inside of the turn.
    EXPECT_GT(right->centre.easting, kIp.easting);
    EXPECT_LT(left->centre.easting, kIp.easting);
}

TEST(TransitionCurveTest, EachSpiralMayTakeAtMostHalfTheDeflection)
{
    const double radius = 100.0;
    const double deflection = 40.0 * kDegree;
    const double halfLength = deflection * radius;  // theta = Ls / 2R = deflection / 2
    const double in = 50.0 * kDegree;
    const double out = in + deflection;
    struct LengthCase {
        const char* name;
        double spiralIn;
        double spiralOut;
        bool fits;
    };
    // The limit holds for a spiral by itself: entry_above_half is refused although the exit has no
    // spiral and nearly half the deflection is left over. Exactly half must pass, so the check may
    // forgive rounding, but by less than one part in 1e9. With both spirals at half, the arc
    // shrinks to nothing and the curve still counts as valid.
    const LengthCase cases[] = {
        {"entry_half", halfLength, 0.0, true},
        {"entry_above_half", halfLength * (1.0 + 1e-9), 0.0, false},
        {"exit_half", 0.0, halfLength, true},
        {"exit_above_half", 0.0, halfLength * (1.0 + 1e-9), false},
        {"both_half", halfLength, halfLength, true},
        {"both_above_all", halfLength, halfLength * 1.001, false},
        {"zero_radius", 0.0, 0.0, false},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The zero radius hangs on the case's name. Under another name the row would run with
        // radius 100 and no spirals, which does fit.
        const double r = std::string(c.name) == "zero_radius" ? 0.0 : radius;
        EXPECT_EQ(ComputeTransitionCurve(kIp, in, out, r, c.spiralIn, c.spiralOut).has_value(), c.fits);
    }
}

TEST(TransitionCurveTest, ClothoidOffsetsAgreeWithTheFresnelIntegrals)
{
    // scipy's Fresnel integrals give the clothoid exactly: x = l·C(u)/u, y = l·S(u)/u, u = √(2θ/π). The
    // system's Python holds the Debian package python3-scipy.
    std::vector<double> thetas;
    for (int i = 1; i <= 50; ++i)
        thetas.push_back(0.01 * i);
    std::ostringstream script;
    script << "/usr/bin/python3 -c \"from scipy.special import fresnel; import math\n"
              "for t in [";
    for (double theta : thetas)
        script << theta << ",";
    script << "]:\n u = math.sqrt(2 * t / math.pi); s, c = fresnel(u); print(repr(c / u), repr(s / u))\"";
    // The script prints one line for each theta in list order, so the reads below are matched to
    // thetas by position.
    FILE* pipe = popen(script.str().c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    const double length = 120.0;
    for (double theta : thetas) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_EQ(std::fscanf(pipe, "%lf %lf", &x, &y), 2) << "scipy gave no value for " << theta;
        // The WorldPoint is a plain pair here: easting is the distance along the tangent and
        // northing the offset from it. Both grow in proportion to length, so scipy's values for
        // unit length are multiplied by 120.
        const WorldPoint offsets = ClothoidOffsets(length, theta);
        EXPECT_NEAR(offsets.easting, length * x, 1e-9 * length) << theta;
        EXPECT_NEAR(offsets.northing, length * y, 1e-9 * length) << theta;
    }
    EXPECT_EQ(pclose(pipe), 0);
}

}  // namespace
}  // namespace qm::test
