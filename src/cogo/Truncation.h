#pragma once

#include "cogo/PointSteps.h"

#include <optional>

namespace qm {

// How the splays of a truncation are given.
enum class SplayMethod { SplayLength = 0, SetbackDistance = 1 };

// A truncation as typed: bearings as d.mmss (incoming towards the corner, outgoing away from it),
// lengths in metres.
struct TruncationInput {
    double incomingDms = 0.0;
    double outgoingDms = 0.0;
    int splays = 0;
    SplayMethod method = SplayMethod::SplayLength;
    double splayLength = 0.0;
    double setback = 0.0;
};

// The corner's geometry: the bearings in radians, the turn, the deflection, the splays and the
// signed angle step of each (negative on a left turn), the setback, and the radius (known
// beforehand only from a splay length, else 0: it is then the distance from the centre).
struct TruncationPlan {
    double incoming = 0.0;
    double outgoing = 0.0;
    bool leftTurn = false;
    double deflection = 0.0;
    int splays = 0;
    double step = 0.0;
    double setback = 0.0;
    double radius = 0.0;
};

// The plan, or none when there is nothing to do: equal bearings, bearings along one line, no
// splays, or a zero splay length or setback.
std::optional<TruncationPlan> PlanTruncation(const TruncationInput& input);

// The audit lines that head a truncation at the point numbered intersection, its bearings in the
// angle unit.
PointSteps TruncationHeading(const TruncationInput& input, const TruncationPlan& plan, int intersection,
                             int angleUnit);

// The points of the truncation at the corner: the two tangent points, then the points between
// them on the circle tangent to both lines. complete is false when the circle's centre is not
// found; the tangent points are given all the same.
struct TruncationPoints {
    PointSteps steps;
    bool complete = false;
};
TruncationPoints TruncationCorner(const TruncationPlan& plan, const WorldPoint& intersection);

}  // namespace qm
