/*
 * Converts between plane positions and chainage with offset along a reference line, and handles
 * the typed rows and report texts around that. ChainageOffsetRows reads cells into metres and
 * PositionOffLine places such a pair off a straight. The two ChainageOffsetFrom functions go the
 * other way, from a point back to the pair. The geometry works in metres and radians throughout;
 * the distance unit matters only for reading and printing.
 */
#include "cogo/ChainageOffset.h"

#include "cogo/Directions.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"

#include <cmath>

namespace qm {

std::vector<ChainageOffsetRow> ChainageOffsetRows(const std::vector<ChainageOffsetCells>& cells,
                                                  int distanceUnit, bool enterHeight)
{
    std::vector<ChainageOffsetRow> rows;
    // The first empty Chain cell ends the list even when rows below it are filled: with rows 1, 2
    // and 4 filled, only 1 and 2 are read.
    for (std::size_t k = 0; k < cells.size() && !cells[k].chain.empty(); ++k) {
        ChainageOffsetRow row;
        row.row = static_cast<int>(k) + 1;
        row.chainage = ParseDistance(distanceUnit, cells[k].chain);
        row.offset = cells[k].offset.empty() ? 0.0 : ParseDistance(distanceUnit, cells[k].offset);
        if (enterHeight)
            row.height = ParseDistance(distanceUnit, cells[k].height);
        rows.push_back(row);
    }
    return rows;
}

WorldPoint PositionOffLine(const WorldPoint& origin, double bearing, const ChainageOffset& at)
{
    return OffsetPoint(PointAtBearing(origin, bearing, at.chainage), bearing, at.offset);
}

std::string RowsNotSetOutMessage(const std::vector<int>& rows)
{
    std::string list;
    for (const int row : rows)
        list += (list.empty() ? "" : ", ") + std::to_string(row);
    if (rows.size() == 1)
        return "Row " + list + " lies beyond the string or on a missing point; nothing was stored for it.";
    return "Rows " + list + " lie beyond the string or on a missing point; nothing was stored for them.";
}

ChainageOffset ChainageOffsetFromStraight(const WorldPoint& start, double bearing, const WorldPoint& point)
{
    const double dE = point.easting - start.easting;
    const double dN = point.northing - start.northing;
    const double h = DistanceBetween(start, point);
    double g = std::fabs(bearing - BearingBetween(start, point));
    g = std::fmod(g, kTwoPi);
    // The difference is folded into 0 to 180° so that its sine is not negative and the sign of the
    // offset comes from side alone. A line at 350° and a point at 10° differ by 340°, which
    // becomes 20°.
    if (g > kPi)
        g = kTwoPi - g;
    // This is positive to the right of the line: at bearing 0 it is just dE, so a point to the
    // east counts as right.
    const double side = dE * std::cos(bearing) - dN * std::sin(bearing);
    const double offset = h * std::sin(g);
    // A point behind the start has g above 90° and so gets a negative chainage.
    return {h * std::cos(g), side >= 0 ? offset : -offset};
}

ChainageOffset ChainageOffsetFromCurve(const WorldPoint& tangentPoint, const WorldPoint& centre, bool right,
                                       const WorldPoint& point)
{
    const double radius = DistanceBetween(tangentPoint, centre);
    const double start = BearingBetween(centre, tangentPoint);
    const double toPoint = BearingBetween(centre, point);
    double angle = right ? toPoint - start : start - toPoint;
    // The arc is measured onward in the direction of travel. On a right-hand curve of radius 100
    // that starts at 90° seen from the centre, a point at 0° gives -90°, which becomes 270° and a
    // chainage of about 471.2 m.
    if (angle < 0)
        angle += kTwoPi;
    const double distance = DistanceBetween(point, centre);
    // The centre lies on the side the curve turns to. With a radius of 100, a point 98 from the
    // centre is at +2 on a right-hand curve and at -2 on a left-hand one.
    return {radius * angle, right ? radius - distance : distance - radius};
}

std::string ChainageOffsetLine(int number, const ChainageOffset& found, int distanceUnit)
{
    const std::string chainage =
        FormatDistanceString(distanceUnit, MetresToDisplayValue(distanceUnit, found.chainage), 13, 3);
    const std::string offset =
        FormatDistanceString(distanceUnit, MetresToDisplayValue(distanceUnit, found.offset), 8, 3);
    return FormatC("%3d  chainage %s offset %s", number, chainage.c_str(), offset.c_str());
}

}  // namespace qm
