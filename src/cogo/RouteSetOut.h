#pragma once

#include "cogo/TransitionCurve.h"
#include "common/WorldPoint.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The route table of the Route Curve Entry dialog: 1000 rows of 6 text cells ("I.P.", "IP Dist",
// "Trans In", "Radius", "Trans Out", "Crv#"). Row 0 holds the start point, the last filled row the
// end point and the rows between the intersection points (IPs).
inline constexpr int kRouteRows = 1000;
inline constexpr int kRouteColumns = 6;
inline constexpr int kRouteColumnPoint = 0;
inline constexpr int kRouteColumnIpDistance = 1;
inline constexpr int kRouteColumnSpiralIn = 2;
inline constexpr int kRouteColumnRadius = 3;
inline constexpr int kRouteColumnSpiralOut = 4;
inline constexpr int kRouteColumnCurveNumber = 5;
// A radius below this makes an angle point of the IP: no spirals and no arc.
inline constexpr double kZeroRadius = 0.001;

// One filled row, lengths in metres.
struct RouteRow {
    int point = 0;
    double spiralIn = 0.0;
    double radius = 0.0;
    double spiralOut = 0.0;
    int curveNumber = 0;
};

// The filled rows of the table (those up to the first empty "I.P." cell), lengths read in the
// Distance Input unit.
using RouteCells = std::vector<std::array<std::string, kRouteColumns>>;
std::vector<RouteRow> RouteRowsOfCells(const RouteCells& cells, int distanceInputUnit);

struct RouteSettings {
    double startChainage = 0.0;
    double straightInterval = 100.0;
    double spiralInterval = 10.0;
    double curveInterval = 20.0;
    int road = 1;
    int distanceOutputUnit = 0;
    int bearingOutputUnit = 0;
};

// A point the route stores, in set-out order.
struct RoutePoint {
    WorldPoint position;
    std::string code;
    int road = 0;
    double chainage = 0.0;
};

// A vertex of the centre line string: the index of its point in RoutePlan::points and its arc
// direction (kArcClockwise or kArcAnticlockwise for an arc centre, else kArcNone).
struct RouteVertex {
    std::size_t point = 0;
    int arcDirection = 0;
};

// The curve file text of an IP with a curve number ("\n" line ends).
struct RouteCurveText {
    int curveNumber = 0;
    std::string text;
};

// Everything the route stores, computed before anything is stored.
struct RoutePlan {
    std::vector<RoutePoint> points;
    std::vector<RouteVertex> vertices;
    std::vector<RouteCurveText> curveFiles;
};

// The plan, or the message that refuses the table.
struct RouteResult {
    std::optional<RoutePlan> plan;
    std::string message;
};

// The job's position of a point number; none when it is not in the job.
using RoutePointLookup = std::function<std::optional<WorldPoint>(int number)>;

// Fits a curve at every IP, checks that each fits between its neighbours and sets the route out:
// the start point, points at whole multiples of each interval along straights, spirals and arcs,
// the key points TS, SC, CS, ST with their codes, the arc centres (road 0, chainage 0), angle
// points at zero-radius IPs and the end point, each with its running chainage.
RouteResult PlanRoute(const std::vector<RouteRow>& rows, const RouteSettings& settings,
                      const RoutePointLookup& lookup);

}  // namespace qm
