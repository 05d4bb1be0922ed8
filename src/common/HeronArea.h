#pragma once

namespace qm {

// The area of a triangle from the lengths of its three sides (Heron's formula). A squared area
// below 1e-10 counts as none, so slivers and rounding leave no area behind.
double HeronArea(double a, double b, double c);

}  // namespace qm
