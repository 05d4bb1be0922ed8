#pragma once

#include "cogo/Calculated.h"
#include "cogo/CircleThroughPoints.h"

#include <array>

namespace qm {

inline constexpr char kCirclesSameSize[] = "There is no valid solution. The two circles are the same size";
inline constexpr char kCircleContained[] =
    "There is no valid solution. One circle is contained within the other";
inline constexpr char kCirclesTooClose[] = "Circles are too close together for a solution";
inline constexpr char kPointInsideCircle[] =
    "There is no valid solution. The point is contained in the circle";
inline constexpr char kNoCircle[] = "Please enter a radius greater than zero.";

// A tangent from its first touching point to its second.
struct TangentLine {
    WorldPoint first;
    WorldPoint second;
};

// The two common tangents of two circles, each from circle 1 to circle 2.
struct CommonTangents {
    Circle circle1;
    Circle circle2;
    std::array<TangentLine, 2> lines;
};
using CalculatedTangents = Calculated<CommonTangents>;

// The outer tangents, for two curves turning the same way: circle 1 is the smaller circle whichever
// was given first. "... the same size" when the radii differ by less than 0.001, "... contained
// within the other" when one circle lies inside the other.
CalculatedTangents SimilarCurveTangents(const Circle& first, const Circle& second);

// The inner tangents, crossing between the circles, for a reverse curve; circle 1 is the first.
// "Circles are too close together for a solution" when the circles overlap; touching circles give
// the touching point for both ends of both tangents.
CalculatedTangents ReverseCurveTangents(const Circle& first, const Circle& second);

// The two points where the tangents from the point touch the circle: T1 clockwise of the line from
// the centre to the point, T2 anticlockwise. "... contained in the circle" when the point lies
// inside it; a point on the circle gives itself twice.
CalculatedSolutions TangentPointsFromPoint(const WorldPoint& point, const Circle& circle);

}  // namespace qm
