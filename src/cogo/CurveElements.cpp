/*
 * Relates the radius, deflection and elements of a circular curve, and places the curve at its
 * intersection point. Typed angles are d.mmss and are converted before any arithmetic, while the
 * curve formulas take radians. The radius and tangent length used for placing are supplied by the
 * caller and must belong to the same curve.
 */
#include "cogo/CurveElements.h"

#include "cogo/Directions.h"
#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "document/CalcMsg.h"

#include <cmath>
#include <cstdio>

namespace qm {

namespace {

constexpr double kSmallestDeflection = 1e-6;
constexpr int kAreaTextSize = 64;

}  // namespace

double CurveDeflection(double angleDms)
{
    return DmsToDirection(std::abs(angleDms));
}

CurveElements CurveFromRadius(double radius, double deflection)
{
    // The chord, tangent and mid-ordinate all follow from the right triangle at the centre, whose
    // angle is half the deflection. Radius 100 and 90° give arc 157.08, chord 141.42, tangent 100
    // and mid-ordinate 29.29.
    const double half = deflection / 2.0;
    CurveElements curve;
    curve.arc = radius * deflection;
    curve.chord = 2.0 * radius * std::sin(half);
    curve.tangent = radius * std::tan(half);
    curve.midOrdinate = radius * (1.0 - std::cos(half));
    curve.sectorArea = radius * radius * deflection / 2.0;
    // The sector less the triangle between the two radii and the chord.
    curve.segmentArea = radius * radius * (half - std::sin(half) * std::cos(half));
    return curve;
}

double RadiusFromElement(CurveElement element, double value, double deflection, double radius)
{
    // Each formula below divides by a quantity that goes to zero with the deflection. The negated
    // test also turns away a NaN.
    if (!(deflection >= kSmallestDeflection))
        return radius;
    const double half = deflection / 2.0;
    switch (element) {
    case CurveElement::Arc: return value / deflection;
    case CurveElement::Chord: return value / (2.0 * std::sin(half));
    case CurveElement::Tangent: return value / std::tan(half);
    case CurveElement::MidOrdinate: return value / (1.0 - std::cos(half));
    }
    return radius;
}

double AngleBetweenStraights(double bearingInDms, double bearingOutDms)
{
    const double turn = ReduceToTurn(DmsToDegrees(bearingOutDms) - DmsToDegrees(bearingInDms), 360.0);
    // The test and the subtraction work on different forms: 340.3000 means 340°30', so the left
    // turn is 19.3000, whereas subtracting the d.mmss figures would give 19.7000. Exactly 180
    // stays positive.
    const double angle = DegreesToDms(turn);
    if (angle > 180.0)
        return -DegreesToDms(360.0 - DmsToDegrees(angle));
    return angle;
}

double BearingOutFromAngle(double bearingInDms, double angleDms)
{
    // Minutes carry only in decimal degrees: 0.4000 plus 0.3000 is 1.1000.
    return DegreesToDms(DmsToDegrees(angleDms) + DmsToDegrees(bearingInDms));
}

std::string CurveAreaText(double squareMetres, int distanceUnit)
{
    double area = squareMetres;
    AreaToDisplay(distanceUnit, area);
    char buffer[kAreaTextSize];
    std::snprintf(buffer, sizeof buffer, "%8.3f sq.", area);
    std::string text = buffer;
    AppendDistanceSuffix(distanceUnit, text, true);
    return text;
}

CurveAtIp CurveAtIntersectionPoint(const WorldPoint& ip, double bearingInDms, double bearingOutDms,
                                   double angleDms, double radius, double tangent)
{
    const double bearingIn = DmsToDirection(bearingInDms);
    const double bearingOut = DmsToDirection(bearingOutDms);
    CurveAtIp curve;
    curve.tangentPoint1 = PointAtBearing(ip, bearingIn + std::numbers::pi, tangent);
    curve.tangentPoint2 = PointAtBearing(ip, bearingOut, tangent);
    curve.rightHand = angleDms > 0.0;
    // The centre is set off square to the outgoing straight only. Bearings 0° and 90° with radius
    // and tangent 100 put it at (100,-100) from the IP, also 100 from tangent point 1 at (0,-100).
    curve.centre = PointAtBearing(curve.tangentPoint2,
                                  curve.rightHand ? bearingOut + kHalfPi : bearingOut - kHalfPi, radius);
    return curve;
}

std::array<ArcPointPair, 4> CurvePointPairs(int tangentPoint1, int centre, int tangentPoint2, bool rightHand)
{
    return {ArcPointPair{tangentPoint1, 0}, ArcPointPair{centre, rightHand ? 2 : 1},
            ArcPointPair{tangentPoint2, 0}, ArcPointPair{kPointListEnd, 0}};
}

}  // namespace qm
