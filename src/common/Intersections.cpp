#include "common/Intersections.h"

#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {

namespace {

// The angle between two directions, folded into 0 up to π.
double FoldedAngle(double a, double b)
{
    const double angle = ReduceToTurn(std::fabs(a - b), kTwoPi);
    return angle > kPi ? kTwoPi - angle : angle;
}

// Both coordinate differences below the tolerance.
bool Coincide(double x1, double y1, double x2, double y2, double tolerance)
{
    return std::fabs(x1 - x2) < tolerance && std::fabs(y1 - y2) < tolerance;
}

// The point lies within the bounding box of the segment widened by the margin on each side.
bool InSegmentBox(double x, double y, double x1, double y1, double x2, double y2, double margin)
{
    return x >= std::min(x1, x2) - margin && x <= std::max(x1, x2) + margin &&
           y >= std::min(y1, y2) - margin && y <= std::max(y1, y2) + margin;
}

// The point reached from (e, n) by a polar step.
void StepFrom(double e, double n, double bearing, double distance, double& toE, double& toN)
{
    double dE = 0;
    double dN = 0;
    PolarOffset(bearing, distance, dE, dN);
    toE = e + dE;
    toN = n + dN;
}

// The bearing lies within the sweep of an arc from the start bearing to the end bearing.
bool InArcSweep(double bearing, double startBearing, double endBearing, bool clockwise)
{
    if (clockwise) {
        if (endBearing > startBearing)
            return bearing >= startBearing && bearing <= endBearing;
        return bearing >= startBearing || bearing <= endBearing;
    }
    if (endBearing < startBearing)
        return bearing >= endBearing && bearing <= startBearing;
    return bearing <= startBearing || bearing >= endBearing;
}

}  // namespace

int IntersectDistanceDistance(double e1, double n1, double r1, double e2, double n2, double r2, double& eA,
                              double& nA, double& eB, double& nB)
{
    const double distance = DistanceBetween(e1, n1, e2, n2);
    if (distance < 0.005 || r1 < 0.005 || r2 < 0.005)
        return 1;
    if (distance > r1 + r2 || distance + r1 < r2 || r1 > distance + r2)
        return 1;
    const double base = BearingBetween(e1, n1, e2, n2);
    const double s = (r1 + r2 + distance) / 2;
    // Rounding can carry the half-angle sine of a touching pair just past 1.
    const double sineSquared = std::clamp((s - r1) * (s - distance) / (distance * r1), 0.0, 1.0);
    const double angle = 2 * std::asin(std::sqrt(sineSquared));
    StepFrom(e1, n1, ReduceToTurn(base + angle, kTwoPi), r1, eA, nA);
    StepFrom(e1, n1, ReduceToTurn(base - angle, kTwoPi), r1, eB, nB);
    return 0;
}

int IntersectBearingDistance(double e1, double n1, double bearing, double e2, double n2, double radius,
                             double& eA, double& nA, double& eB, double& nB)
{
    if (!(radius > 0) || !std::isfinite(bearing))
        return 1;
    const double w = DistanceBetween(e1, n1, e2, n2);
    const double a = FoldedAngle(bearing, BearingBetween(e1, n1, e2, n2));
    if (a >= 5e-6 && std::fabs(kPi - a) >= 5e-6) {
        if (radius < w * std::sin(a))
            return 1;
        const double b = std::asin(std::min(w / radius * std::sin(a), 1.0));
        const double farStep = radius * std::sin(kPi - (a + b)) / std::sin(a);
        const double nearStep = radius * std::sin(kPi - (a + kPi - b)) / std::sin(a);
        StepFrom(e1, n1, bearing, farStep, eA, nA);
        StepFrom(e1, n1, bearing, nearStep, eB, nB);
        return 0;
    }
    if (std::fabs(kPi - a) < 5e-6) {
        if (w > radius)
            return 1;
        StepFrom(e2, n2, bearing, radius, eA, nA);
        eB = eA;
        nB = nA;
        return 0;
    }
    StepFrom(e2, n2, bearing, w >= radius ? -radius : radius, eA, nA);
    StepFrom(e2, n2, bearing, radius, eB, nB);
    return 0;
}

int IntersectBearingBearing(double e1, double n1, double bearing1, double e2, double n2, double bearing2,
                            double& e, double& n)
{
    if (!std::isfinite(bearing1) || !std::isfinite(bearing2))
        return 1;
    bearing1 = ReduceToTurn(bearing1, kTwoPi);
    bearing2 = ReduceToTurn(bearing2, kTwoPi);
    const double base = BearingBetween(e1, n1, e2, n2);
    const double r = DistanceBetween(e1, n1, e2, n2);
    const double atPoint1 = FoldedAngle(bearing1, base);
    const double atPoint2 = FoldedAngle(bearing2, base + kPi);
    const double atMeeting = FoldedAngle(bearing1 + kPi, bearing2 + kPi);
    if (atMeeting < 1e-11 || std::fabs(kPi - atMeeting) < 1e-11)
        return 1;
    const double sum = atPoint1 + atPoint2 + atMeeting;
    if (sum >= 3.1415936535897933 || sum <= 3.141591653589793)
        return 1;
    StepFrom(e1, n1, bearing1, r * std::sin(atPoint2) / std::sin(atMeeting), e, n);
    return 0;
}

int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double& x, double& y)
{
    constexpr double kTolerance = 0.01;
    if (Coincide(x1, y1, x3, y3, kTolerance) || Coincide(x1, y1, x4, y4, kTolerance)) {
        x = x1;
        y = y1;
        return 1;
    }
    if (Coincide(x2, y2, x3, y3, kTolerance) || Coincide(x2, y2, x4, y4, kTolerance)) {
        x = x2;
        y = y2;
        return 1;
    }
    if (x2 == x1)
        x2 += 1e-7;
    if (x4 == x3)
        x4 += 1e-7;
    const double k1 = (y2 - y1) / (x2 - x1);
    const double c1 = y1 - k1 * x1;
    const double k2 = (y4 - y3) / (x4 - x3);
    const double c2 = y3 - k2 * x3;
    if (std::fabs(k1 - k2) >= 1e-6) {
        x = (c2 - c1) / (k1 - k2);
        // The steep line's intercept carries the rounding of slope times coordinate (centimetres
        // for a vertical segment at survey coordinates), so the height comes from the flatter one.
        y = std::fabs(k1) <= std::fabs(k2) ? k1 * x + c1 : k2 * x + c2;
        return InSegmentBox(x, y, x1, y1, x2, y2, kTolerance) &&
               InSegmentBox(x, y, x3, y3, x4, y4, kTolerance);
    }
    if (std::fabs(c1 - c2) <= 1e-6) {
        const double low = std::min(x3, x4) - kTolerance;
        const double high = std::max(x3, x4) + kTolerance;
        const bool firstIsLeft = x1 <= x2;
        const std::pair<double, double> ends[2] = {firstIsLeft ? std::pair(x1, y1) : std::pair(x2, y2),
                                                   firstIsLeft ? std::pair(x2, y2) : std::pair(x1, y1)};
        for (const auto& [endX, endY] : ends) {
            if (endX > low && endX < high) {
                x = endX;
                y = endY;
                return 1;
            }
        }
    }
    x = 0;
    y = 0;
    return 0;
}

bool IntersectGradeLines(double ch1, double h1, double grade1, double ch2, double h2, double grade2,
                         double& ch, double& h)
{
    if (ch1 > ch2 + 1e-6) {
        std::swap(ch1, ch2);
        std::swap(h1, h2);
        std::swap(grade1, grade2);
    }
    const double firstAtCh2 = h1 + (ch2 - ch1) * grade1 / 100;
    const double secondAtCh1 = h2 + (ch2 - ch1) * grade2 / 100;
    return IntersectSegments(ch1, h1, ch2, firstAtCh2, ch2, h2, ch1, secondAtCh1, ch, h) == 1;
}

int CollinearOverlap(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double& ox1, double& oy1, double& ox2, double& oy2)
{
    constexpr double kTolerance = 0.001;
    if (DistanceBetween(x1, y1, x2, y2) < kTolerance || DistanceBetween(x3, y3, x4, y4) < kTolerance)
        return 0;
    const bool vertical = std::fabs(x2 - x1) < kTolerance;
    if (vertical) {
        if (std::fabs(x3 - x1) >= kTolerance || std::fabs(x4 - x1) >= kTolerance)
            return 0;
        // Vertical segments are handled as the horizontal case with the axes exchanged.
        std::swap(x1, y1);
        std::swap(x2, y2);
        std::swap(x3, y3);
        std::swap(x4, y4);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x3 > x4) {
        std::swap(x3, x4);
        std::swap(y3, y4);
    }
    const double start = std::max(x1, x3);
    const double end = std::min(x2, x4);
    if (end - start < kTolerance)
        return 0;
    if (!vertical) {
        const auto secondLineAt = [&](double x) { return y3 + (x - x3) * (y4 - y3) / (x4 - x3); };
        if (std::fabs(secondLineAt(x1) - y1) > kTolerance || std::fabs(secondLineAt(x2) - y2) > kTolerance)
            return 0;
    }
    ox1 = start;
    oy1 = x1 >= x3 ? y1 : y3;
    ox2 = end;
    oy2 = x2 <= x4 ? y2 : y4;
    if (vertical) {
        std::swap(ox1, oy1);
        std::swap(ox2, oy2);
    }
    return 2;
}

int IntersectLineCircle(double x1, double y1, double x2, double y2, double e, double n, double radius,
                        double xs[2], double ys[2])
{
    const bool secondIsFarther = DistanceBetween(x2, y2, e, n) > DistanceBetween(x1, y1, e, n);
    const double originX = secondIsFarther ? x2 : x1;
    const double originY = secondIsFarther ? y2 : y1;
    const double base = secondIsFarther ? BearingBetween(x2, y2, x1, y1) : BearingBetween(x1, y1, x2, y2);
    const double q = DistanceBetween(originX, originY, e, n);
    double m = BearingBetween(originX, originY, e, n) - base;
    if (m < -kPi / 2)
        m += kTwoPi;
    if (m > kPi / 2)
        m -= kTwoPi;
    const double offset = q * std::sin(m);
    // A margin of rounding size, so that an exact tangent is not lost to the last bit of the offset.
    if (radius + 1e-9 < std::fabs(offset))
        return 0;
    double footX = 0;
    double footY = 0;
    StepFrom(e, n, offset >= 0 ? base - kPi / 2 : base + kPi / 2, std::fabs(offset), footX, footY);
    const double halfChord =
        radius - 0.001 >= std::fabs(offset) ? std::sqrt(radius * radius - offset * offset) : 0;
    int count = 0;
    for (const double step : {halfChord, -halfChord}) {
        StepFrom(footX, footY, base, step, xs[count], ys[count]);
        if (InSegmentBox(xs[count], ys[count], x1, y1, x2, y2, 0.001))
            ++count;
    }
    return count;
}

int IntersectSegmentArc(double x1, double y1, double x2, double y2, int direction, double startE,
                        double startN, double centreE, double centreN, double endE, double endN, double xs[2],
                        double ys[2])
{
    const double radius = DistanceBetween(centreE, centreN, startE, startN);
    double candidateX[2];
    double candidateY[2];
    const int candidates =
        IntersectLineCircle(x1, y1, x2, y2, centreE, centreN, radius, candidateX, candidateY);
    const double startBearing = BearingBetween(centreE, centreN, startE, startN);
    const double endBearing = BearingBetween(centreE, centreN, endE, endN);
    int count = 0;
    for (int i = 0; i < candidates; ++i) {
        const double bearing = BearingBetween(centreE, centreN, candidateX[i], candidateY[i]);
        // A margin of rounding size: a point computed on a horizontal or vertical segment is
        // otherwise off its box by the last bit.
        if (InArcSweep(bearing, startBearing, endBearing, direction > 0) &&
            InSegmentBox(candidateX[i], candidateY[i], x1, y1, x2, y2, 1e-6)) {
            xs[count] = candidateX[i];
            ys[count] = candidateY[i];
            ++count;
        }
    }
    return count;
}

}  // namespace qm
