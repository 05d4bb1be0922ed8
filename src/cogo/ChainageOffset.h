#pragma once

#include "common/WorldPoint.h"

#include <string>
#include <vector>

namespace qm {

// A chainage along a reference line and an offset from it, positive to the right of its direction.
struct ChainageOffset {
    double chainage = 0.0;
    double offset = 0.0;
};

// --- Setting out by chainage and offset -----------------------------------------------------------

// The texts of one row of the set-out table as typed.
struct ChainageOffsetCells {
    std::string chain;
    std::string offset;
    std::string height;
};

// One row to set out: the chainage and offset in metres, the height (1e15: none).
struct ChainageOffsetRow {
    int row = 0;  // 1 up: the table row, for messages
    double chainage = 0.0;
    double offset = 0.0;
    double height = 1e15;
};

// The rows to set out: the leading rows whose Chain cell is filled, read in the distance input
// unit (an empty offset is 0; the height only while heights are entered).
std::vector<ChainageOffsetRow> ChainageOffsetRows(const std::vector<ChainageOffsetCells>& cells,
                                                  int distanceUnit, bool enterHeight);

// The position along the line from the origin at the bearing (radians) and off it to the right.
WorldPoint PositionOffLine(const WorldPoint& origin, double bearing, const ChainageOffset& at);

// The message that ends a set-out in which some rows had no position on the string.
std::string RowsNotSetOutMessage(const std::vector<int>& rows);

// --- Chainage and offset of points ----------------------------------------------------------------

// From the straight through the start at the bearing (radians).
ChainageOffset ChainageOffsetFromStraight(const WorldPoint& start, double bearing, const WorldPoint& point);

// From the circular curve that starts at the tangent point about the centre, turning right
// (clockwise) or left: the chainage along the arc from the tangent point, the offset positive to the
// right of the direction of travel.
ChainageOffset ChainageOffsetFromCurve(const WorldPoint& tangentPoint, const WorldPoint& centre, bool right,
                                       const WorldPoint& point);

// A report line: "%3d  chainage %s offset %s", the chainage 13 and the offset 8 wide with 3
// decimals in the distance output unit.
std::string ChainageOffsetLine(int number, const ChainageOffset& found, int distanceUnit);

}  // namespace qm
