/*
 * Turns a chain of points into an ordered list of audit lines and points that trace the chain
 * shifted sideways. It walks the legs in order, carrying a point and the bearing of the previous
 * offset line, and crosses that line with the next leg's to get each corner. Nothing is stored
 * here; the steps are only queued.
 */
#include "cogo/ParallelBoundary.h"

#include "cogo/Directions.h"
#include "common/AngleConversions.h"
#include "common/Intersections.h"
#include "common/NumberText.h"

#include <numbers>
#include <optional>
#include <utility>

namespace qm {

namespace {

std::string RowAuditLine(const BoundaryRow& end, double offset)
{
    return FormatC("Point       %4ld  Offset %9.3f", static_cast<long>(end.number), offset);
}

// Where the offset line through a at bearing b meets the one through c at bearing b2: tried with
// the first line forward and the second backward, then the other way round.
std::optional<WorldPoint> Corner(const WorldPoint& a, double b, const WorldPoint& c, double b2)
{
    // The first point lies abeam the start of its leg and the second abeam the end of the next
    // leg, so the corner is normally ahead of one and behind the other. Adding kPi reverses a
    // bearing.
    for (const auto& [first, second] : {std::pair{b, b2 + kPi}, std::pair{b + kPi, b2}}) {
        const Intersection found = IntersectBearingBearing(a, first, c, second);
        if (found.Meets())
            return found.points[0];
    }
    return std::nullopt;
}

}  // namespace

PointSteps ParallelBoundarySteps(std::span<const BoundaryRow> rows, bool firstOffsetPoint,
                                 bool lastOffsetPoint)
{
    PointSteps steps;
    if (rows.size() < 2)
        return steps;
    steps.push_back(PointStep::Line("Calculation of a parallel boundary:-"));
    steps.push_back(PointStep::Line(FormatC("Start point %4ld ", static_cast<long>(rows[0].number))));
    steps.push_back(PointStep::Line(RowAuditLine(rows[1], rows[0].offset)));

    double bearing = BearingBetween(rows[0].position, rows[1].position);
    WorldPoint onLine = OffsetPoint(rows[0].position, bearing, rows[0].offset);
    if (firstOffsetPoint)
        steps.push_back(PointStep::Store(onLine));

    for (std::size_t k = 2; k < rows.size(); ++k) {
        const BoundaryRow& start = rows[k - 1];
        const double offset = start.offset;
        const double legBearing = BearingBetween(start.position, rows[k].position);
        steps.push_back(PointStep::Line(RowAuditLine(rows[k], offset)));
        const WorldPoint onLeg = OffsetPoint(rows[k].position, legBearing, offset);
        // Legs with the same bearing have parallel offset lines and no single crossing, so the
        // corner goes abeam the shared point at the new leg's offset.
        const std::optional<WorldPoint> corner = legBearing == bearing
                                                     ? OffsetPoint(start.position, legBearing, offset)
                                                     : Corner(onLine, bearing, onLeg, legBearing);
        if (corner)
            steps.push_back(PointStep::Store(*corner));
        else
            steps.push_back({PointStep::Kind::NoIntersection, "No Intersection Point", {}});
        // Moves on to this leg even when no corner was found, so later corners are still worked
        // out.
        onLine = OffsetPoint(start.position, legBearing, offset);
        bearing = legBearing;
    }
    // The last row starts no leg, so the offset comes from the row before it and its own is not
    // read.
    if (lastOffsetPoint)
        steps.push_back(
            PointStep::Store(OffsetPoint(rows.back().position, bearing, rows[rows.size() - 2].offset)));
    return steps;
}

}  // namespace qm
