#pragma once

#include "document/SelectedPointsPrompt.h"

#include <cstdint>
#include <vector>

namespace qm {

class CPointStore;

// Sort modes of a point selection.
inline constexpr int kSortByNumber = 0;
inline constexpr int kSortByChainageOffset = 1;

// Sorts a selection of point numbers in place and removes repeats that then lie together. Mode 0
// by number; mode 1 by chainage, then offset (both in thousandths, truncated), then number, and
// with groupByRoad road by road from the lowest road number; other modes only drop adjacent
// repeats. Numbers without a live point, and points without a chainage or offset, sort after those
// that have one.
void SortPointSelection(std::vector<std::int32_t>& numbers, int mode, bool groupByRoad, CPointStore& store);

// An old selection with a new one appended becomes the numbers that occur at least twice, once
// each, ascending; fewer than two entries give an empty list.
void IntersectPointSelection(std::vector<std::int32_t>& numbers);

// The numbers a new selection found (each once) meet the present selection: Replace puts them in
// its place, Or appends them (a number already selected then stands twice), And keeps the numbers
// in both, once each, ascending.
void CombinePointSelection(std::vector<std::int32_t>& selection, SelectionCombine combine,
                           const std::vector<std::int32_t>& found);

}  // namespace qm
