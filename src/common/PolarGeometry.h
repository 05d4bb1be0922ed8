#pragma once

#include "common/WorldPoint.h"

namespace qm {

// Polar steps, bearings and distances between points. Positions are (easting, northing) in metres;
// bearings are radians clockwise from north in 0 up to 2π, -1 meaning no bearing (coincident points);
// mathematical angles are radians anticlockwise from east.

// The easting and northing differences of a step of the distance along the bearing.
void PolarOffset(double bearing, double distance, double& dE, double& dN);

// The bearing from point 1 to point 2; -1 when both differences are below 1e-6 or one is not finite.
double BearingBetween(double e1, double n1, double e2, double n2);

// The distance between two points; exactly 0 when both differences are below 1e-6.
double DistanceBetween(double e1, double n1, double e2, double n2);

// The same between positions.
inline double BearingBetween(const WorldPoint& from, const WorldPoint& to)
{
    return BearingBetween(from.easting, from.northing, to.easting, to.northing);
}
inline double DistanceBetween(const WorldPoint& a, const WorldPoint& b)
{
    return DistanceBetween(a.easting, a.northing, b.easting, b.northing);
}

// The position a polar step of the distance along the bearing away from the point.
WorldPoint PointAtBearing(const WorldPoint& from, double bearing, double distance);

// The clockwise angle from bearing a to bearing b (bMinusA set: b - a, clear: a - b), in 0 up to 2π.
double AngleBetweenBearings(double a, double b, bool bMinusA);

// The angle at a vertex between the directions to point 1 and point 2 (secondMinusFirst set:
// b2 - b1, clear: b1 - b2); equal directions give 2π.
double AngleAtPoint(double e1, double n1, double e2, double n2, double vertexE, double vertexN,
                    bool secondMinusFirst);

// A bearing as a mathematical angle in 0 up to 2π; the same formula turns a mathematical angle back
// into a bearing.
double BearingToMathAngle(double angle);

// The mathematical angle of the direction from point 1 to point 2.
double MathAngleBetweenPoints(double e1, double n1, double e2, double n2);

// The distance from a point to a segment; 1e15 when the foot of the perpendicular lies beyond the
// segment's ends by more than 0.001.
double DistancePointToSegment(double e1, double n1, double e2, double n2, double e, double n);

}  // namespace qm
