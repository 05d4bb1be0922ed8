#pragma once

#include "cogo/Calculated.h"

namespace qm {

// How far the offset lines of Parallel Offset and Radiation from Offset are followed.
inline constexpr double kParallelLineLength = 10000.0;
inline constexpr char kParallelOffsetNoSolution[] = "No Solution";

// A line parallel to a bearing at an offset from a point: its bearing (d.mmss) and its offset in
// metres, positive to the right of the bearing.
struct OffsetLine {
    double bearingDms = 0.0;
    double offset = 0.0;
};

// The meeting point of two lines, each parallel to its bearing through its point at its offset,
// ahead of both offset points along their bearings within 10 000 m; "No Solution" when they do not
// meet there (parallel bearings among them).
CalculatedPoint ParallelOffsetPoint(const WorldPoint& point1, const OffsetLine& line1,
                                    const WorldPoint& point2, const OffsetLine& line2);

}  // namespace qm
