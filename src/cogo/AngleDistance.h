#pragma once

#include "cogo/Calculated.h"

namespace qm {

// New points from an instrument station by a horizontal angle turned clockwise from a backsight
// and a horizontal distance.

// How the station goes on after a stored point: it moves to the point, the old station becoming
// the backsight (a traverse), or it stays (radiating from one station). The values are the mode
// list's positions.
enum class StationMode { Traverse = 0, Radiate = 1 };

struct AngleDistanceValues {
    double angleDms = 0.0;  // d.mmss, clockwise from the backsight; negative turns left
    double distance = 0.0;  // metres
};

// A point of the job with its number, for the messages that name it.
struct NumberedPoint {
    int number = 0;
    WorldPoint position;
};

// The new point from the station at the angle from the backsight and the distance; a failure
// naming both points when the backsight lies on the station, which gives no direction.
CalculatedPoint AngleDistancePoint(const NumberedPoint& backsight, const NumberedPoint& station,
                                   const AngleDistanceValues& values);

// The points of a run of calculations, and the number the next new point gets.
struct AngleDistanceRun {
    StationMode mode = StationMode::Traverse;
    int backsightPoint = 0;
    int fromPoint = 0;
    int newPoint = 0;
};

// After a point was stored under that number: the next new point takes the number + 1 and, in a
// traverse, the station moves on to the stored point and the old station becomes the backsight.
void AdvanceAfterStoredPoint(AngleDistanceRun& run, int storedNumber);

}  // namespace qm
