#pragma once

#include "cogo/Calculated.h"
#include "common/WorldPoint.h"

#include <string>
#include <vector>

namespace qm {

class CStringFolder;

inline constexpr char kCulDeSacNoSolution[] = "No solution";
inline constexpr char kUnknownCentreNotDone[] = "The case for unknown center point is not done";
inline constexpr char kNotEnoughPoints[] = "Not enough points in string";
inline constexpr char kEndNotAtEnd[] = "The end point specified is not at the end of the string specified";

// The widths of the bulb at a road's end, in metres; left and right as seen travelling to the end.
struct CulDeSacSizes {
    double roadWidth = 0.0;
    double leftRadius = 0.0;   // fillet on the left
    double rightRadius = 0.0;  // fillet on the right
    double bulbRadius = 0.0;
    bool endIsCentre = true;  // the end point is the bulb centre, else the bulb starts there
};

// The points to store, in order, and the message that ended the design early (empty when it ran
// through); points found before a failure are kept.
struct CulDeSacPoints {
    std::vector<WorldPoint> points;
    std::string failure;
};

// A road ending on a straight from the previous vertex to the end: with the end as the centre, the
// right side's edge tangent point, fillet centre and bulb tangent point, the same on the left, then
// the bulb's points to the right, ahead and to the left; the bulb centre first when it is set beyond
// the end. "No solution", with nothing stored, when a fillet cannot reach the bulb (a bulb narrower
// than the road).
CulDeSacPoints StraightEndCulDeSac(const WorldPoint& previous, const WorldPoint& end,
                                   const CulDeSacSizes& sizes);

// A road ending on an arc about the centre turning clockwise (direction +1) or anticlockwise (-1),
// the end being the bulb centre. "No solution" when a fillet centre cannot be found (the right
// side's points stay when the left one fails).
CulDeSacPoints ArcEndCulDeSac(const WorldPoint& arcCentre, int direction, const WorldPoint& end,
                              const CulDeSacSizes& sizes);

// The bulb at the end of string s of the folder where the end point's vertex is (its first or last):
// the arc end when the neighbouring vertex is an arc centre, else the straight end. Fails with "Not
// enough points in string", "The end point specified is not at the end of the string specified" or
// when a point of the end is missing; otherwise the points found, with the message that ended the
// design early.
Calculated<CulDeSacPoints> CulDeSacAtRoadEnd(CStringFolder& folder, int s, int endPoint,
                                             const CulDeSacSizes& sizes);

}  // namespace qm
