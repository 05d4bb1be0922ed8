/*
 * Turns bearings and distances into coordinate steps and back, and derives angles and
 * point-to-segment distances from them. The vertex angle, the mathematical angle between points
 * and the segment distance all call BearingBetween or DistanceBetween, so the 1e-6 coincidence
 * limit carries into them. No state is shared between calls.
 */
#include "common/PolarGeometry.h"

#include "common/AngleConversions.h"
#include "common/NullValue.h"

#include <cmath>

namespace qm {

namespace {

constexpr double kCoincident = 1e-6;
constexpr double kSegmentTolerance = 0.001;

}  // namespace

void PolarOffset(double bearing, double distance, double& dE, double& dN)
{
    dE = std::sin(bearing) * distance;
    dN = std::cos(bearing) * distance;
}

WorldPoint PointAtBearing(const WorldPoint& from, double bearing, double distance)
{
    double dE = 0;
    double dN = 0;
    PolarOffset(bearing, distance, dE, dN);
    return {from.easting + dE, from.northing + dN};
}

double BearingBetween(double e1, double n1, double e2, double n2)
{
    const double dE = e2 - e1;
    const double dN = n2 - n1;
    if (!std::isfinite(dE) || !std::isfinite(dN))
        return -1;
    if (std::fabs(dE) < kCoincident && std::fabs(dN) < kCoincident)
        return -1;
    // With dN this small the quotient below is unusable, so due east and due west are answered
    // directly.
    if (std::fabs(dN) < kCoincident)
        return dE >= 0 ? kPi / 2 : 3 * kPi / 2;
    // atan covers only the northern half turn, so the signs pick the quadrant: dE = 1, dN = -1
    // gives -45° + 180° = 135°, and dE = -1, dN = 1 gives -45° + 360° = 315°.
    double bearing = std::atan(dE / dN);
    if (dN < 0)
        bearing += kPi;
    else if (dE < 0)
        bearing += kTwoPi;
    if (bearing > kTwoPi)
        bearing -= kTwoPi;
    if (bearing < 0)
        bearing += kTwoPi;
    return bearing;
}

double DistanceBetween(double e1, double n1, double e2, double n2)
{
    const double dE = e2 - e1;
    const double dN = n2 - n1;
    if (std::fabs(dE) < kCoincident && std::fabs(dN) < kCoincident)
        return 0;
    return std::sqrt(dE * dE + dN * dN);
}

double AngleBetweenBearings(double a, double b, bool bMinusA)
{
    // Shifts by one turn at most, so a bearing further out stays out of range.
    const auto intoTurn = [](double bearing) {
        if (bearing < 0)
            return bearing + kTwoPi;
        if (bearing > kTwoPi)
            return bearing - kTwoPi;
        return bearing;
    };
    a = intoTurn(a);
    b = intoTurn(b);
    const double angle = bMinusA ? b - a : a - b;
    // From a = 350° to b = 10°, b - a is -340°, which becomes 20°.
    return angle < 0 ? angle + kTwoPi : angle;
}

double AngleAtPoint(double e1, double n1, double e2, double n2, double vertexE, double vertexN,
                    bool secondMinusFirst)
{
    const double b1 = BearingBetween(vertexE, vertexN, e1, n1);
    const double b2 = BearingBetween(vertexE, vertexN, e2, n2);
    const double angle = secondMinusFirst ? b2 - b1 : b1 - b2;
    return angle < 1e-6 ? angle + kTwoPi : angle;
}

double BearingToMathAngle(double angle)
{
    // 5π/2 is π/2 plus a spare turn, which keeps the difference positive for bearings up to a full
    // turn: north gives 450°, reduced to 90°.
    return ReduceToTurn(5 * kPi / 2 - angle, kTwoPi);
}

double MathAngleBetweenPoints(double e1, double n1, double e2, double n2)
{
    return BearingToMathAngle(BearingBetween(e1, n1, e2, n2));
}

double DistancePointToSegment(double e1, double n1, double e2, double n2, double e, double n)
{
    const double dE = e2 - e1;
    const double dN = n2 - n1;
    if (std::fabs(dE) < kSegmentTolerance && std::fabs(dN) < kSegmentTolerance)
        return DistanceBetween(e1, n1, e, n);
    // The foot's position as a fraction of the segment: for (0,0)-(10,0) and point (4,3) it is 40
    // / 100 = 0.4, so the foot is (4,0) and the distance 3.
    const double along = ((e - e1) * dE + (n - n1) * dN) / (dE * dE + dN * dN);
    const double footE = e1 + along * dE;
    const double footN = n1 + along * dN;
    const bool outside =
        footE < std::fmin(e1, e2) - kSegmentTolerance || footE > std::fmax(e1, e2) + kSegmentTolerance ||
        footN < std::fmin(n1, n2) - kSegmentTolerance || footN > std::fmax(n1, n2) + kSegmentTolerance;
    return outside ? kNullValue : DistanceBetween(e, n, footE, footN);
}

}  // namespace qm
