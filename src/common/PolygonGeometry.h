#pragma once

#include <algorithm>
#include <cmath>

namespace qm {

// Tests and areas of plane figures in (easting, northing) or (x, y) coordinates.

// Whether the point lies in the polygon of count vertices (the last edge closes to the first):
// 1 inside, 0 outside, -1 on the boundary (within 0.001 of a vertex, of a sloping edge along x, or
// on a horizontal edge).
int PointInPolygon(const double* xs, const double* ys, int count, double x, double y);

// The distance within which PointInPolygon takes a point to lie on the boundary. An edge meets no
// point whose y lies farther than this beyond the edge's range of y, so a test may skip such edges.
inline constexpr double kPolygonBoundaryTolerance = 0.001;
// What one edge (xi, yi)-(xj, yj) adds to PointInPolygon's answer: the point on the boundary, or a
// crossing of the ray from the point towards -x, or nothing.
enum class PolygonEdgeMeeting { Apart, Crossed, OnBoundary };
inline PolygonEdgeMeeting PointAgainstPolygonEdge(double xi, double yi, double xj, double yj, double x,
                                                  double y)
{
    constexpr double kBoundary = kPolygonBoundaryTolerance;
    constexpr double kLevel = 1e-9;
    if (std::fabs(yi - yj) >= kLevel) {
        if (std::fabs(x - xi) < kBoundary && std::fabs(y - yi) < kBoundary)
            return PolygonEdgeMeeting::OnBoundary;
        if (y > std::min(yi, yj) + kLevel && y <= std::max(yi, yj) + kLevel) {
            const double edgeX = xi + (y - yi) * (xj - xi) / (yj - yi);
            if (std::fabs(edgeX - x) < kBoundary)
                return PolygonEdgeMeeting::OnBoundary;
            if (x > edgeX)
                return PolygonEdgeMeeting::Crossed;
        }
    } else if (std::fabs(y - yi) < kLevel && x >= std::min(xi, xj) - kBoundary &&
               x <= std::max(xi, xj) + kBoundary) {
        return PolygonEdgeMeeting::OnBoundary;
    }
    return PolygonEdgeMeeting::Apart;
}

// The area between the chord and the arc swept clockwise from start to end about the centre, a
// full circle when start and end lie in one direction. False when the two radii differ by more than
// 0.005; when they differ by more than 0.05 the area is 1e15.
bool ArcSegmentArea(double& area, double startE, double startN, double centreE, double centreN, double endE,
                    double endN);

}  // namespace qm
