#pragma once

#include "common/WorldPoint.h"

#include <optional>

namespace qm {

// The spiral–arc–spiral curve at an intersection point of two straights: a circular arc of radius R
// entered from the TS through a clothoid to the SC and left from the CS through a clothoid to the
// ST. Bearings are radians clockwise from north; lengths are metres.
struct TransitionCurve {
    WorldPoint ip;
    double bearingIn = 0.0;
    double bearingOut = 0.0;
    double radius = 0.0;
    double spiralIn = 0.0;   // Ls in, 0 for none
    double spiralOut = 0.0;  // Ls out, 0 for none

    double deflection = 0.0;  // Δ, 0..π
    bool rightHand = false;   // turns clockwise: the centre lies right of the direction of travel
    double thetaIn = 0.0;     // spiral angles
    double thetaOut = 0.0;
    double arcAngle = 0.0;  // Δc, the central angle of the circular arc
    double xsIn = 0.0;      // offsets of the SC from the TS and of the CS from the ST
    double ysIn = 0.0;
    double xsOut = 0.0;
    double ysOut = 0.0;
    double pIn = 0.0;  // shifts of the arc from the straights
    double kIn = 0.0;
    double pOut = 0.0;
    double kOut = 0.0;
    double tangentIn = 0.0;   // Ts in, IP to TS
    double tangentOut = 0.0;  // Ts out, IP to ST

    WorldPoint ts;
    WorldPoint sc;
    WorldPoint cs;
    WorldPoint st;
    WorldPoint centre;

    double ArcLength() const { return radius * arcAngle; }
    // The tangent lengths differ: the spirals are not alike.
    bool Unsymmetrical() const;
};

// The offsets along and at right angles to the straight of the point at length l of a clothoid whose
// tangent has turned through theta there (its series to the ninth power).
WorldPoint ClothoidOffsets(double length, double theta);

// The curve, or nothing when the spirals are too long for the deflection (each may take at most
// half of it and both together at most all of it).
std::optional<TransitionCurve> ComputeTransitionCurve(const WorldPoint& ip, double bearingIn,
                                                      double bearingOut, double radius, double spiralIn,
                                                      double spiralOut);

// The point at length l from the TS along the entry spiral.
WorldPoint EntrySpiralPoint(const TransitionCurve& curve, double length);
// The point at length l back from the ST along the exit spiral.
WorldPoint ExitSpiralPoint(const TransitionCurve& curve, double length);
// The point at arc length s from the SC along the circular arc.
WorldPoint ArcPoint(const TransitionCurve& curve, double arcLength);

}  // namespace qm
