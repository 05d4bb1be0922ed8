#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qm {

class CPointStore;

// The record indexes of the live points a point list names, in the list's order: items split at
// commas, each a number or a range of two numbers joined by "~" (from the smaller to the larger, in
// number order); an empty or non-numeric item reads as 0, and numbers no live point has are passed
// over. A range costs the points it holds, not the numbers it spans.
std::vector<std::uint16_t> RecordsOfPointList(CPointStore& store, std::string_view text);

}  // namespace qm
