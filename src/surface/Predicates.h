#pragma once

#include <cmath>
#include <limits>

namespace qm {

// Exact geometric predicates on double coordinates. Each first evaluates in floating point with an
// error bound, in line, as a triangulation asks millions of them; only when the result is too close
// to zero to trust is it evaluated again in exact expansion arithmetic, so the sign returned is
// always the sign of the exact determinant.

// The exact evaluations, for the rare cases the floating-point filters leave open: only the sign of
// the result is meaningful.
double ExactOrient2d(double ax, double ay, double bx, double by, double cx, double cy);
double ExactInCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

namespace predicate_bounds {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon() / 2.0;  // half a unit in the last place
constexpr double kOrient = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kInCircle = (10.0 + 96.0 * kEpsilon) * kEpsilon;

}  // namespace predicate_bounds

// Positive when a, b, c turn counter-clockwise, negative when clockwise, 0 when collinear.
inline double Orient2d(double ax, double ay, double bx, double by, double cx, double cy)
{
    const double left = (ax - cx) * (by - cy);
    const double right = (ay - cy) * (bx - cx);
    const double determinant = left - right;
    const double bound = predicate_bounds::kOrient * (std::fabs(left) + std::fabs(right));
    if (determinant > bound || -determinant > bound)
        return determinant;
    return ExactOrient2d(ax, ay, bx, by, cx, cy);
}

// Positive when d lies strictly inside the circle through a, b, c (taken counter-clockwise),
// negative when outside, 0 when on it. For a clockwise a, b, c the sign is reversed.
inline double InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const double adx = ax - dx;
    const double ady = ay - dy;
    const double bdx = bx - dx;
    const double bdy = by - dy;
    const double cdx = cx - dx;
    const double cdy = cy - dy;

    const double bdxcdy = bdx * cdy;
    const double cdxbdy = cdx * bdy;
    const double alift = adx * adx + ady * ady;
    const double cdxady = cdx * ady;
    const double adxcdy = adx * cdy;
    const double blift = bdx * bdx + bdy * bdy;
    const double adxbdy = adx * bdy;
    const double bdxady = bdx * ady;
    const double clift = cdx * cdx + cdy * cdy;

    const double determinant =
        alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = predicate_bounds::kInCircle * permanent;
    if (determinant > bound || -determinant > bound)
        return determinant;
    return ExactInCircle(ax, ay, bx, by, cx, cy, dx, dy);
}

}  // namespace qm
