/*
 * Turns the route table's text cells into rows and walks those rows from start to end, producing
 * the points, centre line vertices and curve file texts of the route. RoutePlanner keeps a running
 * position, chainage and outgoing bearing; each IP sets out the straight leading to it and then
 * its curve or angle point, and leaves that state for the next. The rows must therefore be taken
 * in order. A refusal at any step discards the whole plan, so a caller gets a complete route or a
 * message.
 */
#include "cogo/RouteSetOut.h"

#include "cogo/RouteCurveFile.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "jobdb/StringStore.h"

#include <cmath>

namespace qm {

namespace {

// Intervals at or below this set out no intermediate points.
constexpr double kSmallestInterval = 0.01;
// In metres. It keeps interval points clear of the key point that ends a stretch, and lets a
// tangent overrun its room by a rounding error.
constexpr double kFitTolerance = 0.001;

constexpr char kTooFewRows[] = "The route needs a start point, at least one I.P. and an end point";
constexpr char kStraight[] = "Three points make a straight";
constexpr char kInsufficientLength[] = "Insufficient length\nEither reduce spirals or increase radius";

std::string MissingPoint(int number)
{
    return FormatC("Error point %3d is not in the database", number);
}

// Calls setOut for each whole multiple c of the interval strictly after the chainage start and more
// than 0.001 before start + length.
template <typename SetOut>
void ForEachSetOutChainage(double start, double length, double interval, SetOut setOut)
{
    if (!(interval > kSmallestInterval))
        return;
    const double end = start + length - kFitTolerance;
    // From 105 over 250 m at interval 100 this gives 200 and 300, as the end is 354.999. A start
    // of exactly 200 begins at 300, because the start point is stored by the caller.
    for (double c = (std::floor(start / interval) + 1.0) * interval; c < end; c += interval)
        setOut(c);
}

// Good for one Run, as the plan is moved out at the end. The rows, settings and lookup are held by
// reference and must outlive the planner.
class RoutePlanner {
public:
    RoutePlanner(const std::vector<RouteRow>& rows, const RouteSettings& settings,
                 const RoutePointLookup& lookup)
        : rows_(rows), settings_(settings), lookup_(lookup), chainage_(settings.startChainage)
    {
    }

    RouteResult Run()
    {
        if (rows_.size() < 3)
            return Refused(kTooFewRows);
        for (std::size_t r = 1; r + 1 < rows_.size(); ++r)
            if (!PlanIp(r))
                return Refused(message_);
        const std::optional<WorldPoint> end = Find(rows_.back().point);
        if (!end)
            return Refused(message_);
        const double length = DistanceBetween(setOutStart_, *end);
        SetOutStraight(bearingOut_, length);
        Append(Store(*end, "", settings_.road, chainage_ + length));
        return {std::move(plan_), {}};
    }

private:
    RouteResult Refused(std::string message) { return {std::nullopt, std::move(message)}; }

    // Leaves the refusal text in message_ when the point is missing, so callers need only stop.
    std::optional<WorldPoint> Find(int number)
    {
        std::optional<WorldPoint> position = lookup_(number);
        if (!position)
            message_ = MissingPoint(number);
        return position;
    }

    // Returns an index because a pointer into the vector would not survive its growth. Storing is
    // kept apart from Append since an arc centre is one point but can be many vertices.
    std::size_t Store(const WorldPoint& position, const char* code, int road, double chainage)
    {
        plan_.points.push_back({position, code, road, chainage});
        return plan_.points.size() - 1;
    }

    void Append(std::size_t point, int arcDirection = kArcNone)
    {
        plan_.vertices.push_back({point, arcDirection});
    }

    void SetOutStraight(double bearing, double length)
    {
        // chainage_ must still be that of setOutStart_ here, as c - chainage_ is the distance
        // along the line: from 130, chainage 200 lies 70 m on. Moving chainage_ forward is left to
        // the caller.
        ForEachSetOutChainage(chainage_, length, settings_.straightInterval, [&](double c) {
            Append(Store(PointAtBearing(setOutStart_, bearing, c - chainage_), "", settings_.road, c));
        });
    }

    std::string FitWarning(int curveNumber, const char* side, double available, double radius,
                           double deflection)
    {
        // The last figure of the warning is R tan(deflection / 2), the tangent of a plain arc
        // without spirals: radius 200 and 60 degrees give 115.470.
        const int unit = settings_.distanceOutputUnit;
        return FormatC("Warning: Curve %3d does not Fit\n", curveNumber) +
               FormatC("Avaliable Tangent %s length is %8.3f\n", side,
                       MetresToDisplayValue(unit, available)) +
               FormatC("Largest Circular Arc of radius %8.3f is %8.3f", MetresToDisplayValue(unit, radius),
                       MetresToDisplayValue(unit, radius * std::tan(deflection / 2.0)));
    }

    bool PlanIp(std::size_t r)
    {
        RouteRow row = rows_[r];
        if (row.radius < 0.0 || row.spiralIn < 0.0 || row.spiralOut < 0.0) {
            message_ = FormatC("I.P. %1d: the radius and the spiral lengths cannot be negative", row.point);
            return false;
        }
        const std::optional<WorldPoint> previous = Find(rows_[r - 1].point);
        if (!previous)
            return false;
        const std::optional<WorldPoint> ip = Find(row.point);
        if (!ip)
            return false;
        const std::optional<WorldPoint> next = Find(rows_[r + 1].point);
        if (!next)
            return false;
        const bool zeroRadius = row.radius < kZeroRadius;
        if (zeroRadius)
            row.radius = row.spiralIn = row.spiralOut = 0.0;

        const double bearingIn = BearingBetween(*previous, *ip);
        const double bearingOut = BearingBetween(*ip, *next);
        if (std::fabs(bearingOut - bearingIn) < 1e-6) {
            message_ = kStraight;
            return false;
        }
        // Past the fit below, an empty curve means an angle point, as a failed fit has already
        // returned.
        std::optional<TransitionCurve> curve;
        if (!zeroRadius) {
            curve =
                ComputeTransitionCurve(*ip, bearingIn, bearingOut, row.radius, row.spiralIn, row.spiralOut);
            if (!curve) {
                message_ = kInsufficientLength;
                return false;
            }
        }
        if (row.curveNumber > 0)
            plan_.curveFiles.push_back(
                {row.curveNumber, curve ? CurveFileText(*curve, row.point, settings_.distanceOutputUnit,
                                                        settings_.bearingOutputUnit)
                                        : std::string(kZeroRadiusCurveText)});
        // The first IP also stores the start point; later ones go on from where the previous IP
        // ended.
        if (r == 1) {
            Append(Store(*previous, "", settings_.road, chainage_));
            setOutStart_ = *previous;
        }
        const WorldPoint ts = curve ? curve->ts : *ip;
        // These points go in before the tangent checks below, which works because a refusal throws
        // the whole plan away.
        SetOutStraight(bearingIn, DistanceBetween(setOutStart_, ts));

        if (!curve) {
            // An angle point: the chainage runs on through the IP.
            chainage_ += DistanceBetween(setOutStart_, *ip);
            Append(Store(*ip, "", settings_.road, chainage_));
            setOutStart_ = *ip;
            bearingOut_ = bearingOut;
            return true;
        }
        // Measured back to where the previous IP left off, its ST after a curve, so two curves
        // that overlap on one straight are refused. A tangent 0.0005 m too long passes, one 0.002
        // m too long does not.
        const double availableIn = DistanceBetween(*ip, setOutStart_);
        if (DistanceBetween(*ip, curve->ts) - kFitTolerance > availableIn) {
            message_ = FitWarning(row.curveNumber, "in", availableIn, row.radius, curve->deflection);
            return false;
        }
        SetOutCurve(*curve);
        // Measured to the next IP itself; the room that IP's own curve takes is checked when it is
        // planned.
        const double availableOut = DistanceBetween(*ip, *next);
        if (availableOut + kFitTolerance < DistanceBetween(*ip, curve->st)) {
            message_ = FitWarning(row.curveNumber, "out", availableOut, row.radius, curve->deflection);
            return false;
        }
        setOutStart_ = curve->st;
        bearingOut_ = bearingOut;
        return true;
    }

    // TS, the entry spiral, SC, the arc with its centre, CS, the exit spiral and ST.
    void SetOutCurve(const TransitionCurve& curve)
    {
        const int road = settings_.road;
        chainage_ += DistanceBetween(setOutStart_, curve.ts);
        // Without an entry spiral TS and SC coincide, and only SC is stored.
        if (DistanceBetween(curve.ts, curve.sc) > kFitTolerance) {
            Append(Store(curve.ts, "TS", road, chainage_));
            ForEachSetOutChainage(chainage_, curve.spiralIn, settings_.spiralInterval, [&](double c) {
                Append(Store(EntrySpiralPoint(curve, c - chainage_), "", road, c));
            });
        }
        chainage_ += curve.spiralIn;
        Append(Store(curve.sc, "SC", road, chainage_));

        const int direction = curve.rightHand ? kArcClockwise : kArcAnticlockwise;
        // The centre is stored once and its index repeated between neighbouring arc points: SC,
        // centre, p1, centre, p2, centre, CS.
        const std::size_t centre = Store(curve.centre, "", 0, 0.0);
        Append(centre, direction);
        ForEachSetOutChainage(chainage_, curve.ArcLength(), settings_.curveInterval, [&](double c) {
            Append(Store(ArcPoint(curve, c - chainage_), "", road, c));
            Append(centre, direction);
        });
        chainage_ += curve.ArcLength();
        Append(Store(curve.cs, "CS", road, chainage_));

        if (DistanceBetween(curve.cs, curve.st) > kFitTolerance) {
            // The exit spiral is measured back from its end: with 40 m of spiral from chainage
            // 500, the point at 510 is asked for at 30 m.
            const double end = chainage_ + curve.spiralOut;
            if (curve.spiralOut > kFitTolerance)
                ForEachSetOutChainage(chainage_, curve.spiralOut, settings_.spiralInterval, [&](double c) {
                    Append(Store(ExitSpiralPoint(curve, end - c), "", road, c));
                });
            chainage_ = end;
            Append(Store(curve.st, "ST", road, chainage_));
        }
    }

    const std::vector<RouteRow>& rows_;
    const RouteSettings& settings_;
    const RoutePointLookup& lookup_;
    double chainage_;
    WorldPoint setOutStart_;
    double bearingOut_ = 0.0;
    RoutePlan plan_;
    std::string message_;
};

}  // namespace

std::vector<RouteRow> RouteRowsOfCells(const RouteCells& cells, int distanceInputUnit)
{
    std::vector<RouteRow> rows;
    for (const auto& row : cells) {
        if (row[kRouteColumnPoint].empty())
            break;
        // The braces fill RouteRow in its field order (spiral in, radius, spiral out), so
        // reordering those fields would silently mix up the lengths. The "IP Dist" cell is not
        // read.
        rows.push_back({static_cast<int>(ReadLeadingLong(row[kRouteColumnPoint])),
                        ParseDistance(distanceInputUnit, row[kRouteColumnSpiralIn]),
                        ParseDistance(distanceInputUnit, row[kRouteColumnRadius]),
                        ParseDistance(distanceInputUnit, row[kRouteColumnSpiralOut]),
                        static_cast<int>(ReadLeadingLong(row[kRouteColumnCurveNumber]))});
    }
    return rows;
}

RouteResult PlanRoute(const std::vector<RouteRow>& rows, const RouteSettings& settings,
                      const RoutePointLookup& lookup)
{
    return RoutePlanner(rows, settings, lookup).Run();
}

}  // namespace qm
