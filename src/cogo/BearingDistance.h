#pragma once

#include "common/NullValue.h"

#include <cstdint>
#include <functional>

namespace qm {

class CPointStore;
class CQm1Doc;

// Polar calculations: new points from a known point by a bearing and a horizontal distance, with
// the heights carried from the known point by a grade.

// How often one Apply may repeat the same bearing and distance.
inline constexpr int kMinMultiple = 1;
inline constexpr int kMaxMultiple = 1000;

// What one step goes by.
struct BearingDistanceValues {
    double bearingDms = 0.0;     // d.mmss
    double addedAngleDms = 0.0;  // d.mmss added to the bearing (the "Az." field)
    double distance = 0.0;       // metres
    double gradePercent = 0.0;   // rise per 100 m of distance
};

// The job's "Grade" switches: which heights of a new point follow the from-point by the grade.
struct GradeSwitches {
    bool height = false;
    bool designHeight = false;
};

// A position with its heights; a missing height is kNullValue.
struct PolarPosition {
    double easting = 0.0;
    double northing = 0.0;
    double height = kNullValue;
    double designHeight = kNullValue;
};

// The point at the bearing plus the added angle and the distance from the from-point. A height
// whose switch is on changes by grade × distance / 100 (a missing one stays missing); a height
// whose switch is off is missing.
PolarPosition PolarStep(const PolarPosition& from, const BearingDistanceValues& values,
                        const GradeSwitches& grades);

// The state of a run of steps: the from-point, the number the next new point gets, how many steps
// one run makes, and whether the from-point stays (radiating from one station) or moves on to each
// new point (traversing).
struct BearingDistanceRun {
    int fromPoint = 0;
    int newPoint = 0;
    int multiple = kMinMultiple;
    bool radiate = false;
};

enum class RunEnd {
    Completed,
    FromPointMissing,  // the message was shown; the points stored before stay
    NotStored,         // the user cancelled storing a point
};

// Stores a computed point; number may be changed by the job when it is taken. The record index,
// or kNotFound when nothing was stored.
using StoreComputedPoint = std::function<std::uint16_t(int& number, double easting, double northing,
                                                       float height, float designHeight)>;
// Told after each stored point, once the run's state shows it.
using PointStoredNotice = std::function<void(int storedNumber)>;

// Runs the steps of one Apply (multiple clamped into 1..1000): finds the from-point in the job,
// computes the new point with the job's Grade switches, stores it, and then the next new point
// takes the stored number + 1 and, unless radiating, the stored point becomes the from-point. A
// run of more than one point lets the duplicate-number question offer Apply Remaining.
RunEnd RunBearingDistance(CQm1Doc& document, const BearingDistanceValues& values, BearingDistanceRun& run,
                          const StoreComputedPoint& store, const PointStoredNotice& stored);

}  // namespace qm
