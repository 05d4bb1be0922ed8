/*
 * Works out the points that set out a bulb, with a fillet on each side, at the end of a road.
 * CulDeSacAtRoadEnd finds which end of the string is meant and passes that vertex and its
 * neighbour to the arc or the straight design. Both designs place a fillet centre at bulb plus
 * fillet radius from the bulb centre and at half the road width plus fillet radius from the
 * centreline. Points are appended in storing order, the right side before the left.
 */
#include "cogo/CulDeSac.h"

#include "common/Intersections.h"
#include "common/PolarGeometry.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace qm {

namespace {

constexpr double kPi = std::numbers::pi;

// Whether the direction from the centre lies anticlockwise of the reference bearing: their
// difference, brought into -π..π, in (-π, 0].
bool LiesAnticlockwise(double bearing, double reference)
{
    // The remainder handles bearings on either side of north: 10° against 350° differs by -340°,
    // which becomes 20°, so it lies clockwise.
    double difference = std::remainder(bearing - reference, 2.0 * kPi);
    if (difference == kPi)
        difference = -kPi;
    // A direction exactly on the reference counts as anticlockwise, one exactly opposite does not.
    return difference <= 0.0 && difference > -kPi;
}

// Of the two crossings of the circles about the arc centre and the bulb centre, the one on the
// side asked for as seen from the arc centre towards the bulb centre; none when they do not meet.
std::optional<WorldPoint> ChosenCrossing(const WorldPoint& arcCentre, double arcRadius,
                                         const WorldPoint& bulb, double bulbRadius, bool anticlockwise)
{
    const Intersection found = IntersectDistanceDistance(arcCentre, arcRadius, bulb, bulbRadius);
    if (!found.Meets())
        return std::nullopt;
    const double reference = BearingBetween(arcCentre, bulb);
    for (const WorldPoint& crossing : found.Points()) {
        if (LiesAnticlockwise(BearingBetween(arcCentre, crossing), reference) == anticlockwise)
            return crossing;
    }
    // Reached when no crossing lies on the side asked for, for instance when the circles touch
    // exactly on the reference bearing and the clockwise side is wanted.
    return found.Points().back();
}

}  // namespace

CulDeSacPoints StraightEndCulDeSac(const WorldPoint& previous, const WorldPoint& end,
                                   const CulDeSacSizes& sizes)
{
    const double halfWidth = sizes.roadWidth / 2.0;
    // Pythagoras between bulb centre and fillet centre: the hypotenuse is the sum of the radii,
    // one leg is the offset from the centreline, and the root is the distance back along the road.
    // A road 8 wide, a fillet of 5 and a bulb of 10 give 15² - 9² = 144, so 12. The square turns
    // negative when the bulb radius is below half the road width.
    const double leftSquare =
        std::pow(sizes.bulbRadius + sizes.leftRadius, 2) - std::pow(halfWidth + sizes.leftRadius, 2);
    const double rightSquare =
        std::pow(sizes.bulbRadius + sizes.rightRadius, 2) - std::pow(halfWidth + sizes.rightRadius, 2);
    if (leftSquare < 0.0 || rightSquare < 0.0)
        return {{}, kCulDeSacNoSolution};
    const double dL = std::sqrt(leftSquare);
    const double dR = std::sqrt(rightSquare);
    const double travel = BearingBetween(previous, end);
    CulDeSacPoints out;
    // Going beyond the end by the longer distance puts the farther-back pair of tangent points
    // abreast of the end, so neither fillet starts before it.
    const WorldPoint centre = sizes.endIsCentre ? end : PointAtBearing(end, travel, std::max(dL, dR));
    // A centre on the end point is already a point of the string, so only a computed one is
    // stored.
    if (!sizes.endIsCentre)
        out.points.push_back(centre);
    // Steps back from the bulb centre by along, then out to the road edge and on to the fillet
    // centre. The bulb and fillet circles touch on the line between their centres, one fillet
    // radius from the fillet centre.
    const auto side = [&](double along, double across, double radius) {
        const WorldPoint abreast = PointAtBearing(centre, travel + kPi, along);
        const WorldPoint edge = PointAtBearing(abreast, across, halfWidth);
        const WorldPoint fillet = PointAtBearing(edge, across, radius);
        out.points.push_back(edge);
        out.points.push_back(fillet);
        out.points.push_back(PointAtBearing(fillet, BearingBetween(fillet, centre), radius));
    };
    side(dR, travel + kPi / 2.0, sizes.rightRadius);
    side(dL, travel + 3.0 * kPi / 2.0, sizes.leftRadius);
    for (const double turn : {-kPi / 2.0, 0.0, kPi / 2.0})
        out.points.push_back(PointAtBearing(centre, travel + turn, sizes.bulbRadius));
    return out;
}

CulDeSacPoints ArcEndCulDeSac(const WorldPoint& arcCentre, int direction, const WorldPoint& end,
                              const CulDeSacSizes& sizes)
{
    if (!sizes.endIsCentre)
        return {{}, kUnknownCentreNotDone};
    CulDeSacPoints out;
    const bool clockwise = direction > 0;
    const double halfWidth = sizes.roadWidth / 2.0;
    // The end lies on the centreline arc, so its distance from the arc centre is the arc's radius.
    const double arcRadius = DistanceBetween(arcCentre, end);
    // Towards the arc centre (inward) or away from it, for the side on the inside of the curve.
    const auto awayFromCentre = [&](const WorldPoint& from, bool outward, double distance) {
        const double bearing = BearingBetween(arcCentre, from);
        return PointAtBearing(from, outward ? bearing : bearing + kPi, distance);
    };

    // Travelling clockwise keeps the arc centre on the right, so the right fillet centre lies
    // inside the curve. An arc radius of 100, half width 4 and fillet 5 give 91 clockwise and 109
    // anticlockwise. A negative result leaves no room inside the arc and counts as no solution.
    const double rightRho =
        clockwise ? arcRadius - halfWidth - sizes.rightRadius : arcRadius + halfWidth + sizes.rightRadius;
    const std::optional<WorldPoint> right =
        rightRho < 0.0
            ? std::nullopt
            : ChosenCrossing(arcCentre, rightRho, end, sizes.bulbRadius + sizes.rightRadius, clockwise);
    // The crossing asked for lies back along the road: bearings from the arc centre grow
    // clockwise, so for a clockwise arc that is the anticlockwise side.
    if (!right)
        return {{}, kCulDeSacNoSolution};
    out.points.push_back(*right);
    // The point abreast of the end on the fillet centre's arc. It is left out when the two arcs
    // agree within a millimetre, as it would then fall on the end itself.
    if (std::fabs(arcRadius - rightRho) > 0.001)
        out.points.push_back(PointAtBearing(arcCentre, BearingBetween(arcCentre, end), rightRho));
    // Moves from the fillet centre towards the road: with the figures above, 91 + 5 = 96 is the
    // road edge.
    out.points.push_back(awayFromCentre(*right, clockwise, sizes.rightRadius));
    out.points.push_back(PointAtBearing(*right, BearingBetween(*right, end), sizes.rightRadius));
    // Moving the half width further reaches the centreline abreast of the fillet centre, 91 + 9 =
    // 100.
    out.points.push_back(awayFromCentre(*right, clockwise, halfWidth + sizes.rightRadius));

    const double leftRho =
        clockwise ? arcRadius + halfWidth + sizes.leftRadius : arcRadius - halfWidth - sizes.leftRadius;
    const std::optional<WorldPoint> left =
        ChosenCrossing(arcCentre, leftRho, end, sizes.bulbRadius + sizes.leftRadius, clockwise);
    if (!left) {
        out.failure = kCulDeSacNoSolution;
        return out;
    }
    out.points.push_back(*left);
    out.points.push_back(awayFromCentre(*left, !clockwise, sizes.leftRadius));
    out.points.push_back(PointAtBearing(*left, BearingBetween(*left, end), sizes.leftRadius));
    // With both fillet centres on one bearing this centreline point would repeat the one stored
    // for the right side. The comparison is exact, so nearly equal bearings still store both.
    if (BearingBetween(arcCentre, *right) != BearingBetween(arcCentre, *left))
        out.points.push_back(awayFromCentre(*left, !clockwise, halfWidth + sizes.leftRadius));
    const double radial = BearingBetween(arcCentre, end);
    out.points.push_back(PointAtBearing(end, radial, sizes.bulbRadius));
    out.points.push_back(PointAtBearing(end, radial + kPi, sizes.bulbRadius));
    // The centreline's crossing of the bulb on the far side from the fillets. When the circles do
    // not meet, the point is left out and no failure is set.
    if (const auto farEnd = ChosenCrossing(arcCentre, arcRadius, end, sizes.bulbRadius, !clockwise))
        out.points.push_back(*farEnd);
    return out;
}

Calculated<CulDeSacPoints> CulDeSacAtRoadEnd(CStringFolder& folder, int s, int endPoint,
                                             const CulDeSacSizes& sizes)
{
    using Result = Calculated<CulDeSacPoints>;
    const CStringStore& store = folder.GetStore();
    const int count = store.GetVertexCount(s);
    if (count < 2)
        return Result::Failed(kNotEnoughPoints);
    int end = 0;
    int neighbour = 1;
    // The first vertex is tried before the last, so a string that starts and ends on the same
    // point is handled at its start.
    if (store.GetVertexPoint(s, 0) != endPoint) {
        if (store.GetVertexPoint(s, count - 1) != endPoint)
            return Result::Failed(kEndNotAtEnd);
        end = count - 1;
        neighbour = count - 2;
    }
    const std::optional<WorldPoint> endAt = folder.GetVertexPosition(s, end);
    const std::optional<WorldPoint> neighbourAt = folder.GetVertexPosition(s, neighbour);
    // The message names the end point if that is missing, even when the neighbour is missing too.
    if (!endAt || !neighbourAt)
        return Result::Failed("Point " + std::to_string(store.GetVertexPoint(s, endAt ? neighbour : end)) +
                              " of the string is not in the job");
    const int direction = store.GetArcDirection(s, neighbour);
    // A design that stops early still comes back as Found, so callers must also look at the
    // failure text inside the result.
    if (direction != 0)
        return Result::Found(ArcEndCulDeSac(*neighbourAt, direction, *endAt, sizes));
    return Result::Found(StraightEndCulDeSac(*neighbourAt, *endAt, sizes));
}

}  // namespace qm
