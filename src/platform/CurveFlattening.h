#pragma once

#include <vector>

namespace qm {

// A position in real units (a picture's logical units or a device context's, before rounding).
struct PointF {
    double x = 0.0;
    double y = 0.0;
};

// An axis-aligned rectangle in real units, corners in any order.
struct RectF {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Curves as the points of polylines, for drawing them where a device context has no primitive
// for them (turned or sheared ellipses, Bézier curves, pies and chords).

// The segments that keep a curve of this length (in device units) smooth: one every 4 units, at
// least 8 and at most 512.
int SegmentsForLength(double length);

// The points of the part of the ellipse in bounds from where the ray from its centre through start
// meets it to where the ray through end meets it; the whole ellipse when the two rays coincide. The
// part turns from the x axis towards -y when towardsMinusY is true (Windows' counterclockwise on a
// y-down page), the other way otherwise. segments counts the segments of a whole turn.
std::vector<PointF> ArcPoints(const RectF& bounds, PointF start, PointF end, bool towardsMinusY,
                              int segments);

// The points of the whole ellipse in bounds, the first not repeated at the end.
std::vector<PointF> EllipsePoints(const RectF& bounds, int segments);

// The points of a rectangle with its corners rounded by quarter ellipses of the corner's width and
// height.
std::vector<PointF> RoundRectPoints(const RectF& bounds, double cornerWidth, double cornerHeight,
                                    int segments);

// Appends the points of the cubic Bézier curve from p0 (not appended) through the controls c1 and
// c2 to p3, in segments steps.
void AppendBezier(std::vector<PointF>& out, PointF p0, PointF c1, PointF c2, PointF p3, int segments);

}  // namespace qm
