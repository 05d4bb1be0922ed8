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
bool Coincide(const WorldPoint& a, const WorldPoint& b, double tolerance)
{
    return std::fabs(a.easting - b.easting) < tolerance && std::fabs(a.northing - b.northing) < tolerance;
}

// The point lies within the bounding box of the segment widened by the margin on each side.
bool InSegmentBox(const WorldPoint& point, const WorldPoint& from, const WorldPoint& to, double margin)
{
    return point.easting >= std::min(from.easting, to.easting) - margin &&
           point.easting <= std::max(from.easting, to.easting) + margin &&
           point.northing >= std::min(from.northing, to.northing) - margin &&
           point.northing <= std::max(from.northing, to.northing) + margin;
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

Intersection OnePoint(const WorldPoint& point)
{
    return {IntersectionKind::One, 1, {point}};
}

Intersection TwoPoints(const WorldPoint& first, const WorldPoint& second)
{
    return {IntersectionKind::Two, 2, {first, second}};
}

// A found point added; the kind follows the count.
void AddPoint(Intersection& found, const WorldPoint& point)
{
    found.points[static_cast<std::size_t>(found.count++)] = point;
    found.kind = found.count == 1 ? IntersectionKind::One : IntersectionKind::Two;
}

// A vertical segment's end moved a little east, so that the segment has a slope.
WorldPoint SlopedEnd(const WorldPoint& start, const WorldPoint& end)
{
    return {end.easting == start.easting ? end.easting + 1e-7 : end.easting, end.northing};
}

void WritePoint(const WorldPoint& point, double& e, double& n)
{
    e = point.easting;
    n = point.northing;
}

void WriteBothPoints(const Intersection& found, double& e1, double& n1, double& e2, double& n2)
{
    WritePoint(found.points[0], e1, n1);
    WritePoint(found.points[1], e2, n2);
}

// The two solutions of a calculator: 0 with them, 1 (nothing written) without.
int WriteSolutions(const Intersection& found, double& eA, double& nA, double& eB, double& nB)
{
    if (found.kind != IntersectionKind::Two)
        return 1;
    WriteBothPoints(found, eA, nA, eB, nB);
    return 0;
}

// The crossings with a circle or an arc at the front of xs, ys, a tangent's point twice; how many
// were written.
int WriteCrossings(const Intersection& found, double xs[2], double ys[2])
{
    const bool tangent = found.kind == IntersectionKind::Tangent;
    const int written = tangent ? 2 : found.count;
    for (int i = 0; i < written; ++i)
        WritePoint(found.points[tangent ? 0 : static_cast<std::size_t>(i)], xs[i], ys[i]);
    return written;
}

}  // namespace

// --- Typed forms ----------------------------------------------------------------------------------

Intersection IntersectDistanceDistance(const WorldPoint& centre1, double radius1, const WorldPoint& centre2,
                                       double radius2)
{
    const double distance = DistanceBetween(centre1, centre2);
    if (distance < 0.005 || radius1 < 0.005 || radius2 < 0.005)
        return {};
    if (distance > radius1 + radius2 || distance + radius1 < radius2 || radius1 > distance + radius2)
        return {};
    const double base = BearingBetween(centre1, centre2);
    const double s = (radius1 + radius2 + distance) / 2;
    // Rounding can carry the half-angle sine of a touching pair just past 1.
    const double sineSquared = std::clamp((s - radius1) * (s - distance) / (distance * radius1), 0.0, 1.0);
    const double angle = 2 * std::asin(std::sqrt(sineSquared));
    return TwoPoints(PointAtBearing(centre1, ReduceToTurn(base + angle, kTwoPi), radius1),
                     PointAtBearing(centre1, ReduceToTurn(base - angle, kTwoPi), radius1));
}

Intersection IntersectBearingDistance(const WorldPoint& from, double bearing, const WorldPoint& centre,
                                      double radius)
{
    if (!(radius > 0) || !std::isfinite(bearing))
        return {};
    const double w = DistanceBetween(from, centre);
    const double a = FoldedAngle(bearing, BearingBetween(from, centre));
    // The crossings are steps along the bearing from the foot of the perpendicular from the centre,
    // by half the chord each way; the foot and the centre's distance from the line come from the
    // components, so that every crossing lies on the line and on the circle (also when the bearing
    // points within a few seconds of the centre, where the line misses the centre by w sin A).
    const double dE = centre.easting - from.easting;
    const double dN = centre.northing - from.northing;
    const double foot = dE * std::sin(bearing) + dN * std::cos(bearing);
    const double offLine = std::fabs(dE * std::cos(bearing) - dN * std::sin(bearing));
    const double halfChord = std::sqrt(std::max(0.0, (radius - offLine) * (radius + offLine)));
    const WorldPoint ahead = PointAtBearing(from, bearing, foot + halfChord);
    const WorldPoint behind = PointAtBearing(from, bearing, foot - halfChord);
    if (a >= 5e-6 && std::fabs(kPi - a) >= 5e-6) {
        // A line within a micrometre of touching touches, so that a tangent is not lost to the last
        // bits of the offset or of the bearing read from its d.mmss text (1e-4" is 0.5 um at 1 km).
        if (radius + 1e-6 < offLine)
            return {};
        return TwoPoints(ahead, behind);
    }
    if (std::fabs(kPi - a) < 5e-6) {
        if (w > radius)
            return {};
        return TwoPoints(ahead, ahead);
    }
    return w >= radius ? TwoPoints(behind, ahead) : TwoPoints(ahead, ahead);
}

Intersection IntersectBearingBearing(const WorldPoint& from1, double bearing1, const WorldPoint& from2,
                                     double bearing2)
{
    if (!std::isfinite(bearing1) || !std::isfinite(bearing2))
        return {};
    bearing1 = ReduceToTurn(bearing1, kTwoPi);
    bearing2 = ReduceToTurn(bearing2, kTwoPi);
    const double base = BearingBetween(from1, from2);
    const double r = DistanceBetween(from1, from2);
    const double atPoint1 = FoldedAngle(bearing1, base);
    const double atPoint2 = FoldedAngle(bearing2, base + kPi);
    const double atMeeting = FoldedAngle(bearing1 + kPi, bearing2 + kPi);
    if (atMeeting < 1e-11 || std::fabs(kPi - atMeeting) < 1e-11)
        return {IntersectionKind::Parallel};
    const double sum = atPoint1 + atPoint2 + atMeeting;
    if (sum >= 3.1415936535897933 || sum <= 3.141591653589793)
        return {};
    return OnePoint(PointAtBearing(from1, bearing1, r * std::sin(atPoint2) / std::sin(atMeeting)));
}

Intersection IntersectSegments(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                               const WorldPoint& b2)
{
    constexpr double kTolerance = 0.01;
    if (Coincide(a1, b1, kTolerance) || Coincide(a1, b2, kTolerance))
        return OnePoint(a1);
    if (Coincide(a2, b1, kTolerance) || Coincide(a2, b2, kTolerance))
        return OnePoint(a2);
    const WorldPoint aEnd = SlopedEnd(a1, a2);
    const WorldPoint bEnd = SlopedEnd(b1, b2);
    const double k1 = (aEnd.northing - a1.northing) / (aEnd.easting - a1.easting);
    const double c1 = a1.northing - k1 * a1.easting;
    const double k2 = (bEnd.northing - b1.northing) / (bEnd.easting - b1.easting);
    const double c2 = b1.northing - k2 * b1.easting;
    if (std::fabs(k1 - k2) >= 1e-6) {
        const double x = (c2 - c1) / (k1 - k2);
        // The steep line's intercept carries the rounding of slope times coordinate (centimetres
        // for a vertical segment at survey coordinates), so the height comes from the flatter one.
        const WorldPoint crossing{x, std::fabs(k1) <= std::fabs(k2) ? k1 * x + c1 : k2 * x + c2};
        const bool within =
            InSegmentBox(crossing, a1, aEnd, kTolerance) && InSegmentBox(crossing, b1, bEnd, kTolerance);
        return {within ? IntersectionKind::One : IntersectionKind::Beyond, 1, {crossing}};
    }
    if (!(std::fabs(c1 - c2) <= 1e-6))
        return {IntersectionKind::Parallel};
    const double low = std::min(b1.easting, bEnd.easting) - kTolerance;
    const double high = std::max(b1.easting, bEnd.easting) + kTolerance;
    const bool firstIsLeft = a1.easting <= aEnd.easting;
    for (const WorldPoint& end : {firstIsLeft ? a1 : aEnd, firstIsLeft ? aEnd : a1}) {
        if (end.easting > low && end.easting < high)
            return {IntersectionKind::Collinear, 1, {end}};
    }
    return {IntersectionKind::Collinear};
}

Intersection CollinearOverlap(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                              const WorldPoint& b2)
{
    constexpr double kTolerance = 0.001;
    if (DistanceBetween(a1, a2) < kTolerance || DistanceBetween(b1, b2) < kTolerance)
        return {};
    double x1 = a1.easting, y1 = a1.northing, x2 = a2.easting, y2 = a2.northing;
    double x3 = b1.easting, y3 = b1.northing, x4 = b2.easting, y4 = b2.northing;
    const bool vertical = std::fabs(x2 - x1) < kTolerance;
    if (vertical) {
        if (std::fabs(x3 - x1) >= kTolerance || std::fabs(x4 - x1) >= kTolerance)
            return {};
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
        return {};
    if (!vertical) {
        const auto secondLineAt = [&](double x) { return y3 + (x - x3) * (y4 - y3) / (x4 - x3); };
        if (std::fabs(secondLineAt(x1) - y1) > kTolerance || std::fabs(secondLineAt(x2) - y2) > kTolerance)
            return {};
    }
    const double startOther = x1 >= x3 ? y1 : y3;
    const double endOther = x2 <= x4 ? y2 : y4;
    if (vertical)
        return {IntersectionKind::Collinear, 2, {WorldPoint{startOther, start}, WorldPoint{endOther, end}}};
    return {IntersectionKind::Collinear, 2, {WorldPoint{start, startOther}, WorldPoint{end, endOther}}};
}

Intersection IntersectLineCircle(const WorldPoint& from, const WorldPoint& to, const WorldPoint& centre,
                                 double radius)
{
    const bool secondIsFarther = DistanceBetween(to, centre) > DistanceBetween(from, centre);
    const WorldPoint& origin = secondIsFarther ? to : from;
    const double base = secondIsFarther ? BearingBetween(to, from) : BearingBetween(from, to);
    const double q = DistanceBetween(origin, centre);
    double m = BearingBetween(origin, centre) - base;
    if (m < -kPi / 2)
        m += kTwoPi;
    if (m > kPi / 2)
        m -= kTwoPi;
    const double offset = q * std::sin(m);
    // A margin of rounding size, so that an exact tangent is not lost to the last bit of the offset.
    if (radius + 1e-9 < std::fabs(offset))
        return {};
    const WorldPoint foot =
        PointAtBearing(centre, offset >= 0 ? base - kPi / 2 : base + kPi / 2, std::fabs(offset));
    if (!(radius - 0.001 >= std::fabs(offset))) {
        const WorldPoint touching = PointAtBearing(foot, base, 0.0);
        if (!InSegmentBox(touching, from, to, 0.001))
            return {};
        return {IntersectionKind::Tangent, 1, {touching}};
    }
    const double halfChord = std::sqrt(radius * radius - offset * offset);
    Intersection found;
    for (const double step : {halfChord, -halfChord}) {
        const WorldPoint crossing = PointAtBearing(foot, base, step);
        if (InSegmentBox(crossing, from, to, 0.001))
            AddPoint(found, crossing);
    }
    return found;
}

Intersection IntersectSegmentArc(const WorldPoint& from, const WorldPoint& to, int direction,
                                 const WorldPoint& arcStart, const WorldPoint& centre,
                                 const WorldPoint& arcEnd)
{
    const Intersection crossings = IntersectLineCircle(from, to, centre, DistanceBetween(centre, arcStart));
    const double startBearing = BearingBetween(centre, arcStart);
    const double endBearing = BearingBetween(centre, arcEnd);
    Intersection found;
    for (const WorldPoint& crossing : crossings.Points()) {
        // A margin of rounding size: a point computed on a horizontal or vertical segment is
        // otherwise off its box by the last bit.
        if (InArcSweep(BearingBetween(centre, crossing), startBearing, endBearing, direction > 0) &&
            InSegmentBox(crossing, from, to, 1e-6))
            AddPoint(found, crossing);
    }
    if (crossings.kind == IntersectionKind::Tangent && found.count == 1)
        found.kind = IntersectionKind::Tangent;
    return found;
}

// --- Positional forms -----------------------------------------------------------------------------

int IntersectDistanceDistance(double e1, double n1, double r1, double e2, double n2, double r2, double& eA,
                              double& nA, double& eB, double& nB)
{
    return WriteSolutions(IntersectDistanceDistance({e1, n1}, r1, {e2, n2}, r2), eA, nA, eB, nB);
}

int IntersectBearingDistance(double e1, double n1, double bearing, double e2, double n2, double radius,
                             double& eA, double& nA, double& eB, double& nB)
{
    return WriteSolutions(IntersectBearingDistance({e1, n1}, bearing, {e2, n2}, radius), eA, nA, eB, nB);
}

int IntersectBearingBearing(double e1, double n1, double bearing1, double e2, double n2, double bearing2,
                            double& e, double& n)
{
    const Intersection found = IntersectBearingBearing({e1, n1}, bearing1, {e2, n2}, bearing2);
    if (found.kind != IntersectionKind::One)
        return 1;
    WritePoint(found.points[0], e, n);
    return 0;
}

int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double& x, double& y)
{
    const Intersection found = IntersectSegments({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4});
    // Lines crossing beyond the segments still give their crossing; no point at all gives (0, 0).
    WritePoint(found.count > 0 ? found.points[0] : WorldPoint{}, x, y);
    return found.Meets() ? 1 : 0;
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
    const Intersection found = CollinearOverlap({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4});
    if (found.count != 2)
        return 0;
    WriteBothPoints(found, ox1, oy1, ox2, oy2);
    return 2;
}

int IntersectLineCircle(double x1, double y1, double x2, double y2, double e, double n, double radius,
                        double xs[2], double ys[2])
{
    return WriteCrossings(IntersectLineCircle({x1, y1}, {x2, y2}, {e, n}, radius), xs, ys);
}

int IntersectSegmentArc(double x1, double y1, double x2, double y2, int direction, double startE,
                        double startN, double centreE, double centreN, double endE, double endN, double xs[2],
                        double ys[2])
{
    return WriteCrossings(IntersectSegmentArc({x1, y1}, {x2, y2}, direction, {startE, startN},
                                              {centreE, centreN}, {endE, endN}),
                          xs, ys);
}

}  // namespace qm
