#pragma once

namespace qm {

// Intersections of lines, circles and arcs in plane survey coordinates (easting, northing) or
// profile coordinates (chainage, height). The calculators that may find no solution return 0 when
// they found one and 1 when there is none; IntersectSegments returns 1 for a point and 0 for none.

// Two circles. 1 when a radius or the distance between the centres is below 0.005 or the three
// lengths make no triangle; otherwise the two crossing points, first the one to the right of the
// line from centre 1 to centre 2.
int IntersectDistanceDistance(double e1, double n1, double r1, double e2, double n2, double r2, double& eA,
                              double& nA, double& eB, double& nB);

// The line from point 1 along the bearing against the circle about centre 2, the farther crossing
// first; both are given by their signed steps along the bearing, so one may lie behind point 1.
// 1 when the line misses the circle, the radius is not above 0, the bearing is not finite, or the
// line points straight away from a centre that is beyond the radius.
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
// Returns how many were written to xs, ys.
int IntersectSegmentArc(double x1, double y1, double x2, double y2, int direction, double startE,
                        double startN, double centreE, double centreN, double endE, double endN, double xs[2],
                        double ys[2]);

}  // namespace qm
