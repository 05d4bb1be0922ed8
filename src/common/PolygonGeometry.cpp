/*
 * Classifies a point against a polygon by counting ray crossings, and computes the area a chord
 * cuts from a circle using the bearings and distances of PolarGeometry.
 */
#include "common/PolygonGeometry.h"

#include "common/NullValue.h"
#include "common/PolarGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

int PointInPolygon(const double* xs, const double* ys, int count, double x, double y)
{
    int crossings = 0;
    for (int i = 0; i < count; ++i) {
        const int next = i + 1 < count ? i + 1 : 0;
        const PolygonEdgeMeeting meeting = PointAgainstPolygonEdge(xs[i], ys[i], xs[next], ys[next], x, y);
        if (meeting == PolygonEdgeMeeting::OnBoundary)
            return -1;
        if (meeting == PolygonEdgeMeeting::Crossed)
            ++crossings;
    }
    // An odd number of crossings means inside. An edge takes in its upper end but not its lower
    // one, so a ray through a vertex between a rising and a falling edge stays consistent.
    return crossings % 2;
}

bool ArcSegmentArea(double& area, double startE, double startN, double centreE, double centreN, double endE,
                    double endN)
{
    const double r1 = DistanceBetween(centreE, centreN, startE, startN);
    const double r2 = DistanceBetween(centreE, centreN, endE, endN);
    if (std::fabs(r1 - r2) > 0.05) {
        area = kNullValue;
        return false;
    }
    const double startBearing = BearingBetween(centreE, centreN, startE, startN);
    const double endBearing = BearingBetween(centreE, centreN, endE, endN);
    if (std::fabs(startBearing - endBearing) >= 1e-6) {
        const double angle = std::fabs(AngleAtPoint(startE, startN, endE, endN, centreE, centreN, true));
        // Sector minus triangle: a quarter turn at radius 10 gives (1.571 - 1) * 100 / 2, about
        // 28.5. Beyond half a turn the sine is negative and the triangle is added.
        area = (angle - std::sin(angle)) * r1 * r2 / 2;
    } else {
        area = std::numbers::pi * r1 * r1;
    }
    return std::fabs(r1 - r2) <= 0.005;
}

}  // namespace qm
