#pragma once

#include "cogo/Calculated.h"

#include <vector>

namespace qm {

inline constexpr char kNoArcChordLength[] = "You must enter a valid value for Arc/Chord Length";
inline constexpr char kArcWillNotFit[] = "The Arc will not fit within the circle specified";

// How the points around a circle are spaced, turned and counted.
struct CircleSpacing {
    double length = 0.0;    // metres, along the arc or as the chord
    bool chords = false;    // the length is a chord rather than an arc length
    bool clockwise = true;  // the turn from one point to the next
    int count = 1;          // points set out, each a step on from the previous one
};

// The points around the circle about the centre through the start point, each the length on from
// the previous one (the first from the start). "You must enter a valid value for Arc/Chord Length"
// for a length below 0.0001; "The Arc will not fit within the circle specified" for a chord longer
// than the diameter or a start point on the centre.
Calculated<std::vector<WorldPoint>> PointsAroundCircle(const WorldPoint& centre, const WorldPoint& start,
                                                       const CircleSpacing& spacing);

// How many points one Apply sets out: one with absolute distances, and with chained distances the
// number while Multiple is ticked, one otherwise.
int ArcChordCount(bool chained, bool multiple, int number);

}  // namespace qm
