/*
 * Cuts the corner between two lines with a chain of equal splays whose ends lie on the circle
 * tangent to both. PlanTruncation turns the typed values into angles, setback and, for a given
 * splay length, the radius, or refuses them. TruncationHeading and TruncationCorner both work from
 * that plan, one writing audit lines and the other the points to store.
 */
#include "cogo/Truncation.h"

#include "cogo/Directions.h"
#include "common/AngleConversions.h"
#include "common/Intersections.h"
#include "common/NumberText.h"
#include "common/Units.h"

#include <cmath>
#include <numbers>

namespace qm {

namespace {

// Brings the difference incoming less outgoing, between -2π and 2π, to the size of the turn, 0 to
// π. In degrees, 350 to 10 gives 340 and so 20, 10 to 350 gives -340 and also 20, and 40 to 100
// gives -60 and so 60.
double Deflection(double c)
{
    if (c < -kPi)
        return c + kTwoPi;
    if (c >= 0.0 && c <= kPi)
        return c;
    if (c > kPi)
        return kTwoPi - c;
    return std::fabs(c);
}

// The bearing at right angles to the line, towards the inside of the turn, within 0 up to 2π.
double TowardsCentre(double bearing, bool leftTurn)
{
    if (leftTurn) {
        const double perpendicular = bearing - kHalfPi;
        return perpendicular < 0.0 ? perpendicular + kTwoPi : perpendicular;
    }
    const double perpendicular = bearing + kHalfPi;
    return perpendicular > kTwoPi ? perpendicular - kTwoPi : perpendicular;
}

}  // namespace

std::optional<TruncationPlan> PlanTruncation(const TruncationInput& input)
{
    if (input.incomingDms == input.outgoingDms)
        return std::nullopt;
    TruncationPlan plan;
    plan.incoming = DmsToDirection(input.incomingDms);
    plan.outgoing = DmsToDirection(input.outgoingDms);
    const double c = plan.incoming - plan.outgoing;
    // Bearings along one line (to rounding of the degree factor) make no corner to cut.
    constexpr double kAlong = 1e-12;
    if (std::fabs(std::fabs(c) - kPi) < kAlong || std::fabs(c) < kAlong ||
        std::fabs(std::fabs(c) - kTwoPi) < kAlong)
        return std::nullopt;
    // The smaller bearing lies to the left unless the shorter way passes north: 100 to 40 degrees
    // is a left turn, and so is 10 to 350, whose difference exceeds half a circle.
    plan.leftTurn = (plan.incoming < plan.outgoing && std::fabs(c) > kPi) ||
                    (plan.incoming > plan.outgoing && std::fabs(c) < kPi);
    plan.deflection = Deflection(c);
    if (input.splays <= 0)
        return std::nullopt;
    plan.splays = input.splays;
    plan.step = plan.deflection / input.splays;
    if (input.method == SplayMethod::SplayLength) {
        if (input.splayLength == 0.0)
            return std::nullopt;
        // Each splay is a chord of the circle, 2 · radius · sin(step / 2). Three splays of 10 m
        // over 90 degrees have a step of 30 degrees, a radius of about 19.319 and the same
        // setback, as tan 45° is 1.
        plan.radius = input.splayLength / (2.0 * std::sin(plan.step / 2.0));
        plan.setback = plan.radius * std::tan(plan.deflection / 2.0);
    } else {
        if (input.setback == 0.0)
            return std::nullopt;
        plan.setback = input.setback;
    }
    // The sign goes on last, because a negative step in the radius formula above would make the
    // radius negative.
    if (plan.leftTurn)
        plan.step = -plan.step;
    return plan;
}

PointSteps TruncationHeading(const TruncationInput& input, const TruncationPlan& plan, int intersection,
                             int angleUnit)
{
    const bool bySetback = input.method == SplayMethod::SetbackDistance;
    std::string incoming;
    std::string outgoing;
    FormatAngle(angleUnit, plan.incoming, incoming, 10);
    FormatAngle(angleUnit, plan.outgoing, outgoing, 10);
    PointSteps steps;
    steps.push_back(PointStep::Line("Splays:-"));
    steps.push_back(PointStep::Line(bySetback ? "Enter setback distance and number of splays method"
                                              : "Enter the length of and number of splays method"));
    steps.push_back(PointStep::Line(FormatC("Point of intersection %4d", intersection)));
    steps.push_back(PointStep::Line(
        FormatC("Incoming Bearing:- %s     Outgoing Bearing:- %s", incoming.c_str(), outgoing.c_str())));
    steps.push_back(PointStep::Line(FormatC("Number of splays %4d", input.splays)));
    steps.push_back(PointStep::Line(bySetback ? FormatC("Setback distance %9.3f", plan.setback)
                                              : FormatC("Length of splay %9.3f", input.splayLength)));
    return steps;
}

TruncationPoints TruncationCorner(const TruncationPlan& plan, const WorldPoint& intersection)
{
    TruncationPoints corner;
    const WorldPoint first = PointAtBearing(intersection, plan.incoming + kPi, plan.setback);
    const WorldPoint second = PointAtBearing(intersection, plan.outgoing, plan.setback);
    corner.steps.push_back(PointStep::Store(first));
    corner.steps.push_back(PointStep::Store(second));

    const double towardsCentre1 = TowardsCentre(plan.incoming, plan.leftTurn);
    const double towardsCentre2 = TowardsCentre(plan.outgoing, plan.leftTurn);
    // The perpendiculars at the two tangent points cross at the circle's centre.
    const Intersection centre = IntersectBearingBearing(first, towardsCentre1, second, towardsCentre2);
    if (!centre.Meets())
        return corner;
    const WorldPoint& k = centre.points[0];
    const double radius = plan.radius != 0.0 ? plan.radius : DistanceBetween(first, k);
    // Starts at the bearing from the centre back to the first tangent point. A right turn from 0
    // to 90 degrees with three splays starts at 270 and stores the points at 300 and 330; the
    // second tangent point, at 360, is already stored, so the loop makes one point fewer than
    // there are splays.
    double bearing = towardsCentre1 + kPi;
    for (int i = 1; i < plan.splays; ++i) {
        bearing += plan.step;
        corner.steps.push_back(PointStep::Store(PointAtBearing(k, bearing, radius)));
    }
    corner.complete = true;
    return corner;
}

}  // namespace qm
