#pragma once

#include <cmath>

namespace qm {

// The value that stands for a missing coordinate, height, chainage or extent.
inline constexpr double kNullValue = 1e15;

// A stored height or chainage of magnitude 1e10 or more reads as missing.
inline bool IsNullValue(double value)
{
    return !(std::fabs(value) < 1e10);
}

}  // namespace qm
