#pragma once

#include "common/WorldPoint.h"

#include <span>
#include <string>
#include <variant>

namespace qm {

class CPointStore;

// A motion of the plane that keeps shapes: every position is turned clockwise by `rotation`
// (radians) and scaled by `scale` about `from`, and then shifted so that `from` lands on `to`.
// Rotate, Translate and the similarity transformation of the selected points are each one.
struct PlaneMotion {
    WorldPoint from;
    WorldPoint to;
    double rotation = 0.0;
    double scale = 1.0;

    // Where the motion takes the position; `from` goes exactly to `to`.
    WorldPoint Apply(const WorldPoint& position) const;
};

// A turn clockwise by the angle (radians) about the pivot, which stays where it is.
PlaneMotion RotationAbout(const WorldPoint& pivot, double angle);
// A shift by the bearing (radians clockwise from north) and distance.
PlaneMotion Translation(double bearing, double distance);

// The four control points of a similarity transformation: two in the old system and where they
// are in the new one.
struct ControlPairs {
    WorldPoint old1;
    WorldPoint old2;
    WorldPoint new1;
    WorldPoint new2;
};
// The shortest distance between the two points of a system.
inline constexpr double kMinimumControlSpacing = 0.001;
inline constexpr char kOldPointsTooClose[] = "Select two points in the old system which are further apart";
inline constexpr char kNewPointsTooClose[] = "Select two points in the new system which are further apart";
// The motion that takes old1 onto new1 and old2 onto new2 (turn by the difference of the two
// bearings, scale by the ratio of the two distances); the message when the points of a system lie
// closer than 1 mm.
std::variant<PlaneMotion, std::string> SimilarityFrom(const ControlPairs& pairs);

// Moves the live points of the selected numbers by the motion. Numbers without a live point and
// points on locked layers are passed over without a message. Returns the number of points moved.
int MoveSelectedPoints(CPointStore& store, std::span<const int> numbers, const PlaneMotion& motion);

}  // namespace qm
