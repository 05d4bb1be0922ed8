/*
 * Computes a triangle's area by way of its half perimeter.
 */
#include "common/HeronArea.h"

#include <cmath>

namespace qm {

namespace {

constexpr double kSmallestSquaredArea = 1e-10;

}  // namespace

double HeronArea(double a, double b, double c)
{
    const double s = (a + b + c) / 2.0;
    const double squared = s * (s - a) * (s - b) * (s - c);
    // Impossible sides such as 1, 1, 5 make the product negative and give 0.
    return squared >= kSmallestSquaredArea ? std::sqrt(squared) : 0.0;
}

}  // namespace qm
