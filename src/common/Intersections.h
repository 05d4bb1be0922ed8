#pragma once

#include "common/WorldPoint.h"

#include <array>
#include <span>

namespace qm {

// Intersections of lines, circles and arcs in plane survey coordinates (easting, northing) or
// profile coordinates (chainage, height). Each comes in two forms under one name: the typed form
// takes positions and tells what it found as an Intersection; the positional form takes loose
// coordinates and answers with a return code. The calculators that may find no solution return 0
// when they found one and 1 when there is none; IntersectSegments returns 1 for a point and 0 for
// none.

// What an intersection found. Each function below says which kinds it gives.
enum class IntersectionKind {
    None,       // no point
    One,        // one point
    Two,        // two points; they may coincide where the function says so
    Tangent,    // a line touching a circle: the touching point
    Parallel,   // lines that do not cross
    Collinear,  // segments on one line: the points the function gives of them, if any
    Beyond,     // lines that cross outside the segments: where they cross
};

// The kind and its points: the first `count` of `points` are set, the others stay (0, 0).
struct Intersection {
    IntersectionKind kind = IntersectionKind::None;
    int count = 0;
    std::array<WorldPoint, 2> points{};

    std::span<const WorldPoint> Points() const { return {points.data(), static_cast<std::size_t>(count)}; }
    // A point lies on both figures: points[0] is the first (a Beyond's crossing lies on neither).
    bool Meets() const { return count > 0 && kind != IntersectionKind::Beyond; }

    friend bool operator==(const Intersection&, const Intersection&) = default;
};

// --- Typed forms ----------------------------------------------------------------------------------

// Two circles. None when a radius or the distance between the centres is below 0.005 or the three
// lengths make no triangle; otherwise Two, first the crossing to the right of the line from centre
// 1 to centre 2. Touching circles give the touching point twice.
Intersection IntersectDistanceDistance(const WorldPoint& centre1, double radius1, const WorldPoint& centre2,
                                       double radius2);

// The line from the point along the bearing against the circle: Two, the farther crossing first
// (the nearer first when the bearing points straight at the centre from outside the circle); both
// lie on the line, so one may lie behind the point, and from inside the circle, pointing straight
// at or away from its centre, both are the crossing ahead; a ray
// touching the circle (to within a micrometre) gives the touching point twice. None when the line
// misses the circle, the radius is not above 0, the bearing is not finite, or the line points
// straight away from a centre that is beyond the radius.
Intersection IntersectBearingDistance(const WorldPoint& from, double bearing, const WorldPoint& centre,
                                      double radius);

// The meeting point of the rays from point 1 along bearing 1 and from point 2 along bearing 2: One;
// Parallel when the bearings are equal or opposite within 1e-11 (also rays along one line); None
// when the rays do not meet ahead of both points or a bearing is not finite.
Intersection IntersectBearingBearing(const WorldPoint& from1, double bearing1, const WorldPoint& from2,
                                     double bearing2);

// Segment a1-a2 against segment b1-b2, tolerance 0.01. One: an end of segment a within the
// tolerance of an end of segment b (a1 before a2), or the crossing within both segments' boxes.
// Beyond: the lines cross outside a segment's box. Parallel: parallel lines apart. Collinear: one
// line, with the first end of segment a (by easting) that lies within segment b's easting range
// when there is one (count 1), else no point.
Intersection IntersectSegments(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                               const WorldPoint& b2);

// The common part of two collinear segments (tolerance 0.001): Collinear with its two ends; None
// when the segments are shorter than 0.001, not on one line or do not overlap by 0.001.
Intersection CollinearOverlap(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                              const WorldPoint& b2);

// The crossings of the segment's line with the circle that lie within the segment's extent widened
// by 0.001: None, One or Two. Tangent when the line passes within 0.001 inside the radius (or up to
// rounding outside it): the foot of the perpendicular from the centre, when it lies on the segment.
Intersection IntersectLineCircle(const WorldPoint& from, const WorldPoint& to, const WorldPoint& centre,
                                 double radius);

// Of the crossings of the segment's line with the arc's circle, those on the arc from its start
// about the centre to its end, swept clockwise for direction +1 and anticlockwise for -1 (any
// value not above 0): None, One, Two or Tangent.
Intersection IntersectSegmentArc(const WorldPoint& from, const WorldPoint& to, int direction,
                                 const WorldPoint& arcStart, const WorldPoint& centre,
                                 const WorldPoint& arcEnd);

// --- Positional forms -----------------------------------------------------------------------------

// Two circles. 1 when a radius or the distance between the centres is below 0.005 or the three
// lengths make no triangle; otherwise the two crossing points, first the one to the right of the
// line from centre 1 to centre 2.
int IntersectDistanceDistance(double e1, double n1, double r1, double e2, double n2, double r2, double& eA,
                              double& nA, double& eB, double& nB);

// The line from point 1 along the bearing against the circle about centre 2, the farther crossing
// first; both are given by their signed steps along the bearing, so one may lie behind point 1; a
// touching line gives the touching point twice. 1 when the line misses the circle, the radius is
// not above 0, the bearing is not finite, or the line points straight away from a centre that is
// beyond the radius.
int IntersectBearingDistance(double e1, double n1, double bearing, double e2, double n2, double radius,
                             double& eA, double& nA, double& eB, double& nB);

// The meeting point of the rays from point 1 along bearing 1 and from point 2 along bearing 2;
// 1 when they are parallel, do not meet ahead of both points, or a bearing is not finite.
int IntersectBearingBearing(double e1, double n1, double bearing1, double e2, double n2, double bearing2,
                            double& e, double& n);

// The crossing of segment (x1, y1)-(x2, y2) with segment (x3, y3)-(x4, y4), tolerance 0.01:
// 1 with the point, 0 without one. Ends that coincide give that end; collinear segments give the
// first end of segment 1 (by x) that lies within segment 2's x-range; no point gives (0, 0) for
// parallel lines.
int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double& x, double& y);

// The meeting of two profile grade lines (grades in percent): the first runs forward from
// (ch1, h1), the second backward from (ch2, h2) at grade 2 rising towards ch1. True with the
// meeting chainage and height when they meet between the two chainages.
bool IntersectGradeLines(double ch1, double h1, double grade1, double ch2, double h2, double grade2,
                         double& ch, double& h);

// The common part of two collinear segments (tolerance 0.001): 2 with its two ends, 0 when the
// segments are shorter than 0.001, not on one line or do not overlap by 0.001.
int CollinearOverlap(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double& ox1, double& oy1, double& ox2, double& oy2);

// The crossing points of segment (x1, y1)-(x2, y2) with the circle about (e, n). Returns how many
// (0, 1 or 2) lie within the segment's extent widened by 0.001, written to the front of xs, ys; a
// tangent gives the touching point twice.
int IntersectLineCircle(double x1, double y1, double x2, double y2, double e, double n, double radius,
                        double xs[2], double ys[2]);

// The crossing points of segment (x1, y1)-(x2, y2) with the arc from its start about the centre to
// its end, swept clockwise for direction +1 and anticlockwise for -1 (any value not above 0).
// Returns how many were written to xs, ys; a tangent gives the touching point twice.
int IntersectSegmentArc(double x1, double y1, double x2, double y2, int direction, double startE,
                        double startN, double centreE, double centreN, double endE, double endN, double xs[2],
                        double ys[2]);

}  // namespace qm
