#pragma once

#include "cogo/Calculated.h"

#include <string>
#include <vector>

namespace qm {

// One filled row of a bearing distance table: the bearing and the Grade angle as d.mmss, the
// distance in metres. A Grade angle whose size is below 0.001 (or none) keeps the leg level.
struct BearingDistanceLeg {
    int row = 0;  // 1 up: the table row it came from, for messages
    double bearingDms = 0.0;
    double distance = 0.0;
    double gradeDms = 0.0;
};

// The texts of one table row as typed.
struct BearingDistanceCells {
    std::string bearing;
    std::string distance;
    std::string grade;
};

// The legs of the rows with both a bearing and a distance, in row order; their numbers as typed
// (leading numbers; the rest of a cell is ignored).
std::vector<BearingDistanceLeg> LegsOfCells(const std::vector<BearingDistanceCells>& rows);

// A Grade angle that gives no slope: none, or one whose size is below 0.001.
bool IsLevelGrade(double gradeDms);

// Where a traverse starts and where each of its legs ends.
struct TraverseStation {
    WorldPoint position;
    double height = 0.0;        // 1e15: none
    double designHeight = 0.0;  // 1e15: none
};

// How the legs are turned and sloped.
struct LegChaining {
    double azimuthDms = 0.0;           // added to every bearing
    bool grades = false;               // the Grade column is used
    bool gradeOnDesignHeight = false;  // the slope goes into the design height, not the height
};

inline constexpr char kVerticalGradeFormat[] = "The Grade of row %d is vertical.";
inline constexpr char kNotANumberFormat[] = "Row %d holds a value that is not a number.";

// The ends of the legs, each leg starting where the one before ended. With grades each leg's height
// (or design height) rises by its distance x tan(grade - 90°), a missing one staying missing; without
// them the heights are none and the design height stays the start's. A vertical Grade angle
// (a multiple of 180°) and a cell that reads as no finite number are refused, naming the row, before
// any leg is worked out.
Calculated<std::vector<TraverseStation>> ChainLegs(const TraverseStation& from,
                                                   const std::vector<BearingDistanceLeg>& legs,
                                                   const LegChaining& chaining);

}  // namespace qm
