#pragma once

#include "cogo/Calculated.h"

#include <vector>

namespace qm {

inline constexpr char kFillInSegments[] = "Fill in the number of segments first";
inline constexpr char kNoSegmentLength[] = "Distance between the points could not be calculated";

enum class SegmentedKind { Line, ClockwiseArc, AnticlockwiseArc };

// The line from start to end, or the arc from start to end about the centre (its radius from the
// start; the end gives only the direction the arc ends in).
struct SegmentedFigure {
    SegmentedKind kind = SegmentedKind::Line;
    WorldPoint start;
    WorldPoint end;
    WorldPoint centre;
};

// The length of the line, or of the arc: its radius times its sweep, the clockwise (or
// anticlockwise) turn from the start's bearing to the end's in 0 up to 2π.
double SegmentedLength(const SegmentedFigure& figure);

// The points that divide the figure into that many equal parts, from the start on. "Fill in the
// number of segments first" for segments below 1; "Distance between the points could not be
// calculated" for a length below 0.001.
Calculated<std::vector<WorldPoint>> EqualSegmentPoints(const SegmentedFigure& figure, int segments);

}  // namespace qm
