#pragma once

#include <cmath>

namespace qm {

// A corner of a triangle being cut: its position and height.
struct CutCorner {
    double e = 0.0;
    double n = 0.0;
    double h = 0.0;
};

// The range of levels Calculate Contours cuts at; AddTriangleCuts cuts at every level.
struct CutLevelLimits {
    double minLevel = 0.0;
    double maxLevel = 0.0;
};

namespace contour_cuts {

inline constexpr double kHeightTolerance = 1e-6;
inline constexpr double kCornerTolerance = 1e-9;
// Two crossings closer than this (|dE| + |dN|) are one point: a level through a corner.
inline constexpr double kSamePoint = 0.001;
// Heights of this magnitude are no heights (a point without one).
inline constexpr double kNullHeight = 1e10;

// Whether the level crosses the side from a to b, and where.
inline bool CrossSide(const CutCorner& a, const CutCorner& b, double level, double& e, double& n)
{
    const bool between = (a.h - kHeightTolerance < level && level < b.h + kHeightTolerance) ||
                         (b.h - kHeightTolerance < level && level < a.h + kHeightTolerance);
    if (!between || !(std::fabs(b.h - a.h) > kHeightTolerance))
        return false;
    const double t = (level - a.h) / (b.h - a.h);
    e = a.e + t * (b.e - a.e);
    n = a.n + t * (b.n - a.n);
    return true;
}

inline double LowestOf(double h1, double h2, double h3)
{
    if (h1 < h2 + kCornerTolerance && h1 < h3 + kCornerTolerance)
        return h1;
    if (h2 < h1 + kCornerTolerance && h2 < h3 + kCornerTolerance)
        return h2;
    return h3;
}

inline double HighestOf(double h1, double h2, double h3)
{
    if (h1 > h2 - kCornerTolerance && h1 > h3 - kCornerTolerance)
        return h1;
    if (h2 > h1 - kCornerTolerance && h2 > h3 - kCornerTolerance)
        return h2;
    return h3;
}

}  // namespace contour_cuts

// Cuts a triangle at the levels floor(lowest / interval) * interval, then by repeated addition of
// the interval while below its highest corner; with limits, levels below the minimum are passed
// over and a level above the maximum ends the triangle (each to 1e-6). The sides are crossed in
// the order 1-2, 1-3, 2-3; the 1-3 crossing counts as the second point only when it lies more than
// 0.001 from the first, and 2-3 is tried only while fewer than two points were found. take(level,
// aE, aN, bE, bN) receives each cut of two points. The interval must be above 1e-6. A triangle with
// a corner without a height has no contours (its levels would run up to the null height).
template <typename Take>
void CutTriangleAtLevels(const CutCorner& c1, const CutCorner& c2, const CutCorner& c3, double interval,
                         const CutLevelLimits* limits, Take&& take)
{
    using namespace contour_cuts;
    if (!(std::fabs(c1.h) < kNullHeight && std::fabs(c2.h) < kNullHeight && std::fabs(c3.h) < kNullHeight))
        return;
    const double lowest = LowestOf(c1.h, c2.h, c3.h);
    const double highest = HighestOf(c1.h, c2.h, c3.h);
    for (double level = std::floor(lowest / interval) * interval; level < highest; level += interval) {
        if (limits != nullptr) {
            if (level < limits->minLevel - kHeightTolerance)
                continue;
            if (level > limits->maxLevel + kHeightTolerance)
                return;
        }
        int counted = 0;
        double aE = 0.0, aN = 0.0, bE = 0.0, bN = 0.0;
        if (CrossSide(c1, c2, level, aE, aN))
            counted = 1;
        double e = 0.0, n = 0.0;
        if (CrossSide(c1, c3, level, e, n)) {
            if (counted == 0) {
                aE = e;
                aN = n;
                counted = 1;
            } else if (std::fabs(e - aE) + std::fabs(n - aN) > kSamePoint) {
                bE = e;
                bN = n;
                counted = 2;
            }
        }
        if (counted < 2 && CrossSide(c2, c3, level, bE, bN))
            ++counted;
        if (counted == 2)
            take(level, aE, aN, bE, bN);
        if (level + interval == level)
            return;
    }
}

}  // namespace qm
