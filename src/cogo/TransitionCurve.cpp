/*
 * Works out a spiral–arc–spiral curve once and then gives single points along it.
 * ComputeTransitionCurve goes from the angles to the end offsets, the shifts, the tangent lengths
 * and last the key points, since each stage uses the one before. The point functions take their
 * origins, angles and radius from that finished curve. Both spirals are measured from their outer
 * ends, the exit spiral therefore against the direction of travel.
 */
#include "cogo/TransitionCurve.h"

#include "common/PolarGeometry.h"

#include <cmath>

namespace qm {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// A right angle, 90 degrees in radians.
constexpr double kHalfTurn = kPi / 2.0;

// The bearing at right angles to the straight's bearing, towards the side the curve turns to.
double TowardsCentre(const TransitionCurve& curve, double straightBearing)
{
    return curve.rightHand ? straightBearing + kHalfTurn : straightBearing - kHalfTurn;
}

// The point of clothoid offsets (x along, y across) from a spiral's end on its straight.
WorldPoint SpiralPointFrom(const WorldPoint& origin, double alongBearing, double acrossBearing,
                           const WorldPoint& offsets)
{
    return PointAtBearing(PointAtBearing(origin, alongBearing, offsets.easting), acrossBearing,
                          offsets.northing);
}

// The entry spiral's point at its offsets from the TS, and the exit spiral's from the ST.
WorldPoint EntryPointAt(const TransitionCurve& curve, const WorldPoint& offsets)
{
    return SpiralPointFrom(curve.ts, curve.bearingIn, TowardsCentre(curve, curve.bearingIn), offsets);
}

WorldPoint ExitPointAt(const TransitionCurve& curve, const WorldPoint& offsets)
{
    // The spiral runs back from the ST, hence the added π. The side is still taken from the
    // forward bearing, because reversing that too would put the spiral on the outside of the
    // curve.
    return SpiralPointFrom(curve.st, curve.bearingOut + kPi, TowardsCentre(curve, curve.bearingOut), offsets);
}

}  // namespace

bool TransitionCurve::Unsymmetrical() const
{
    return std::fabs(tangentIn - tangentOut) > 0.001;
}

WorldPoint ClothoidOffsets(double length, double theta)
{
    // For length 100 and angle 0.1, x comes to about 99.900 and y to about 3.331; an angle of 0
    // gives the straight itself, (length, 0).
    const double t2 = theta * theta;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double t8 = t4 * t4;
    const double x = length * (1.0 - t2 * 0.1 + t4 * 0.004629629629629629 - t6 * 0.00010683760683760684 +
                               t8 * 1.4589169000933706e-6);
    const double y = length * (theta * 0.3333333333333333 - theta * t2 * 0.023809523809523808 +
                               theta * t4 * 0.0007575757575757576 - theta * t6 * 1.3227513227513228e-5 +
                               theta * t8 * 1.4503852223150468e-7);
    return {x, y};
}

std::optional<TransitionCurve> ComputeTransitionCurve(const WorldPoint& ip, double bearingIn,
                                                      double bearingOut, double radius, double spiralIn,
                                                      double spiralOut)
{
    TransitionCurve c;
    c.ip = ip;
    c.bearingIn = bearingIn;
    c.bearingOut = bearingOut;
    c.radius = radius;
    c.spiralIn = spiralIn;
    c.spiralOut = spiralOut;

    const double turn = bearingOut - bearingIn;
    c.rightHand = turn >= 0.0;
    c.deflection = std::fabs(turn);
    // Bearings that pass north differ by more than half a circle. From 350 to 10 degrees the turn
    // is -340, first taken as left-handed by 340, and becomes right-handed by 20 here.
    if (c.deflection > kPi) {
        c.deflection = kTwoPi - c.deflection;
        c.rightHand = !c.rightHand;
    }
    c.thetaIn = spiralIn / (2.0 * radius);
    c.thetaOut = spiralOut / (2.0 * radius);
    // Written as "not at least" so that the NaN angles of a zero radius fail too.
    if (!(c.deflection - c.thetaIn - c.thetaOut >= 0.0) || !(c.deflection - 2.0 * c.thetaIn >= 0.0) ||
        !(c.deflection - 2.0 * c.thetaOut >= 0.0))
        return std::nullopt;
    c.arcAngle = c.deflection - c.thetaIn - c.thetaOut;

    const WorldPoint endIn = ClothoidOffsets(spiralIn, c.thetaIn);
    const WorldPoint endOut = ClothoidOffsets(spiralOut, c.thetaOut);
    c.xsIn = endIn.easting;
    c.ysIn = endIn.northing;
    c.xsOut = endOut.easting;
    c.ysOut = endOut.northing;
    // The shift p is the gap between the straight and the arc continued back until parallel to it,
    // and k the distance from the TS to that place. A 60 m spiral into radius 300 has the angle
    // 0.1, p of about 0.500 and k of about 29.990.
    c.pIn = c.ysIn - radius * (1.0 - std::cos(c.thetaIn));
    c.kIn = c.xsIn - radius * std::sin(c.thetaIn);
    c.pOut = c.ysOut - radius * (1.0 - std::cos(c.thetaOut));
    c.kOut = c.xsOut - radius * std::sin(c.thetaOut);

    const double t = std::tan(c.deflection / 2.0);
    c.tangentIn = c.kIn + (radius + c.pIn) * t;
    c.tangentOut = c.kOut + (radius + c.pOut) * t;
    if (c.Unsymmetrical()) {
        // With unlike shifts the centre lies radius + pIn from one straight and radius + pOut from
        // the other. Sliding the tangent points by this amount makes both hold for one centre: a
        // larger pIn shortens the entry tangent and lengthens the exit one.
        const double shiftCorrection = (c.pIn - c.pOut) / std::sin(c.deflection);
        c.tangentIn -= shiftCorrection;
        c.tangentOut += shiftCorrection;
    }

    // The TS must be set before the SC and the ST before the CS, as the helpers start from those
    // members.
    c.ts = PointAtBearing(ip, bearingIn + kPi, c.tangentIn);
    c.sc = EntryPointAt(c, endIn);
    c.st = PointAtBearing(ip, bearingOut, c.tangentOut);
    c.cs = ExitPointAt(c, endOut);
    c.centre = c.rightHand ? PointAtBearing(c.sc, bearingIn + c.thetaIn + kHalfTurn, radius)
                           : PointAtBearing(c.sc, bearingIn - c.thetaIn - kHalfTurn, radius);
    return c;
}

WorldPoint EntrySpiralPoint(const TransitionCurve& curve, double length)
{
    // The spiral's start, also of a curve without one (whose angle would be 0 / 0).
    if (length <= 0.0)
        return curve.ts;
    const double fraction = length / curve.spiralIn;
    // The angle grows with the square of the length: halfway along, a quarter of thetaIn.
    const double theta = curve.thetaIn * fraction * fraction;
    return EntryPointAt(curve, ClothoidOffsets(length, theta));
}

WorldPoint ExitSpiralPoint(const TransitionCurve& curve, double length)
{
    if (length <= 0.0)
        return curve.st;
    const double theta = length * length / (2.0 * curve.radius * curve.spiralOut);
    return ExitPointAt(curve, ClothoidOffsets(length, theta));
}

WorldPoint ArcPoint(const TransitionCurve& curve, double arcLength)
{
    // Nothing limits the arc length: beyond ArcLength() the point runs on past the CS around the
    // same circle.
    const double start = BearingBetween(curve.centre, curve.sc);
    const double turned = arcLength / curve.radius;
    return PointAtBearing(curve.centre, curve.rightHand ? start + turned : start - turned, curve.radius);
}

}  // namespace qm
