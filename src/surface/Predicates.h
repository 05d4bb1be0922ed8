#pragma once

namespace qm {

// Exact geometric predicates on double coordinates. Each first evaluates in floating point with an
// error bound; only when the result is too close to zero to trust is it evaluated again in exact
// expansion arithmetic, so the sign returned is always the sign of the exact determinant.

// Positive when a, b, c turn counter-clockwise, negative when clockwise, 0 when collinear.
double Orient2d(double ax, double ay, double bx, double by, double cx, double cy);

// Positive when d lies strictly inside the circle through a, b, c (taken counter-clockwise),
// negative when outside, 0 when on it. For a clockwise a, b, c the sign is reversed.
double InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

}  // namespace qm
