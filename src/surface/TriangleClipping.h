#pragma once

#include "common/WorldPoint.h"

#include <array>
#include <span>

namespace qm {

// A polygon against one triangle of a model: the polygon is a simple ring of any orientation, its
// last vertex joined to its first (a ring whose first vertex is repeated at its end is the same
// ring).

// The area of the part of the ring inside the triangle: the ring clipped by the triangle's three
// sides (Sutherland-Hodgman; the triangle is convex), its area by the shoelace formula. Worked in
// coordinates from the triangle's first corner, so survey coordinates lose no precision.
double RingAreaInTriangle(std::span<const WorldPoint> ring, const std::array<WorldPoint, 3>& triangle);

// Whether the ring's boundary passes through the inside of the triangle: a vertex strictly inside
// it, or an edge crossing one of its sides.
bool RingCutsTriangle(std::span<const WorldPoint> ring, const std::array<WorldPoint, 3>& triangle);

}  // namespace qm
