#pragma once

#include "common/CoordMsg.h"
#include "common/WorldPoint.h"

#include <array>
#include <string>

namespace qm {

// A simple circular curve between two straights: its elements from a radius and a deflection, the
// radius back from any one element, and where it lies at its intersection point (IP). Deflections
// are radians, positive; bearings and signed angles are d.mmss as typed.

// The lengths (metres) and areas (square metres) of a curve.
struct CurveElements {
    double arc = 0.0;
    double chord = 0.0;
    double tangent = 0.0;
    double midOrdinate = 0.0;
    double sectorArea = 0.0;
    double segmentArea = 0.0;
};

// The element typed in place of the radius.
enum class CurveElement { Arc, Chord, Tangent, MidOrdinate };

// The deflection of a signed d.mmss angle, in radians: its size, whichever way it turns.
double CurveDeflection(double angleDms);

CurveElements CurveFromRadius(double radius, double deflection);

// The radius that gives the element its value at the deflection; the radius as it was when the
// deflection is below 1e-6.
double RadiusFromElement(CurveElement element, double value, double deflection, double radius);

// The signed d.mmss angle from bearing in to bearing out: positive turning right, negative turning
// left, within half a turn.
double AngleBetweenStraights(double bearingInDms, double bearingOutDms);

// The bearing out (d.mmss) that the signed angle gives from bearing in.
double BearingOutFromAngle(double bearingInDms, double angleDms);

// An area in the area unit of the distance unit, as the dialogs show it: "%8.3f sq." and the unit.
std::string CurveAreaText(double squareMetres, int distanceUnit);

// Where a curve lies: the tangent points on the incoming and outgoing straights and the centre,
// to the right of the outgoing straight for a right-hand curve.
struct CurveAtIp {
    WorldPoint tangentPoint1;
    WorldPoint centre;
    WorldPoint tangentPoint2;
    bool rightHand = false;
};

// The curve of the radius whose tangent points lie the tangent length back along bearing in and on
// along bearing out from the IP; a positive angle turns right.
CurveAtIp CurveAtIntersectionPoint(const WorldPoint& ip, double bearingInDms, double bearingOutDms,
                                   double angleDms, double radius, double tangent);

// The arc as the string commands take it: tangent point 1, the centre with its sense (2 for a
// right-hand curve, 1 for a left-hand one), tangent point 2, then the pair that ends the list.
std::array<ArcPointPair, 4> CurvePointPairs(int tangentPoint1, int centre, int tangentPoint2, bool rightHand);

}  // namespace qm
