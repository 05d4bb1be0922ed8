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

// The records of the live points numbered from one bound to the other (both included), in number
// order; it costs the points found, not the numbers spanned.
std::vector<std::uint16_t> RecordsInNumberRange(CPointStore& store, long from, long to);

// The records as RecordsOfPointList gives them, and the single numbers of the list (items that are
// not ranges) that no live point has, in the list's order, for the caller to report.
struct PointListReading {
    std::vector<std::uint16_t> records;
    std::vector<long> missingNumbers;
};
PointListReading ReadPointList(CPointStore& store, std::string_view text);

}  // namespace qm
