#pragma once

#include <algorithm>
#include <ranges>

namespace qm {

// The first position of 0 to count - 1 at which isBefore turns false; isBefore must hold for a
// leading run of the positions and for none after it.
template <typename IsBefore>
int FirstPositionAfter(int count, IsBefore isBefore)
{
    const auto positions = std::views::iota(0, count);
    return static_cast<int>(std::ranges::partition_point(positions, isBefore) - positions.begin());
}

}  // namespace qm
