#pragma once

#include "common/WorldPoint.h"

#include <optional>

namespace qm {

class CQm1Doc;

// The tangent arc that replaces a string's corner P2 between P1 and P3: the centre lies on the
// inside of the corner at the radius from both legs, the tangent points at the feet of the radius
// on the legs.
struct CornerArc {
    WorldPoint tangentPoint1;
    WorldPoint centre;
    WorldPoint tangentPoint2;
    bool clockwise = false;  // the string turns clockwise at the corner
};

// The largest radius a corner takes: the smaller of the distances from P1 and P3 to the meeting of
// the perpendiculars to the legs there. None, with the message shown, for a straight corner ("No need
// for an arc the joins are straight") or perpendiculars that do not meet.
std::optional<double> MaximumCornerRadius(const WorldPoint& p1, const WorldPoint& p2, const WorldPoint& p3);

// The arc of that radius in the corner; none, with the message shown, when the moved legs do not
// meet.
std::optional<CornerArc> ArcInCorner(const WorldPoint& p1, const WorldPoint& p2, const WorldPoint& p3,
                                     double radius);

// Replace Points with Arcs: each selected point that is an inner vertex of a visible string, with
// its neighbours in the job, is replaced by a tangent point, the arc's centre and a tangent point, at
// the radius the user gives for that corner (half the largest proposed). The three points are stored
// first, on the layer "center" under the numbers after the job's highest; the string changes only
// when all three are stored. A store the user cancels, or that fails, leaves that corner and the rest
// of its string as they were (a point already stored for the corner is deleted again). The opening
// checks are those of Drop points.
class CReplacePointsWithArcs {
public:
    explicit CReplacePointsWithArcs(CQm1Doc& document);
    virtual ~CReplacePointsWithArcs() = default;
};

}  // namespace qm
