#pragma once

#include <cstdint>
#include <vector>

namespace qm {

class CPointStore;

// Two nearby points whose heights differ by more than the step allowed.
struct StepPair {
    std::int32_t first;   // the point earlier in number order
    std::int32_t second;  // the later one
    double difference;    // the absolute height difference
    bool operator==(const StepPair&) const = default;
};

// Check for Steps: every pair of positions i < j of the number order whose points are both live and
// have a height (at most 1e14), lie less than radius apart (DistanceBetween) and differ in height
// by more than heightDifference, in the order of the scan of every i against every later j. A
// radius that is not positive finds nothing.
//
// Only points less than radius apart in both axes can pair, so each is compared with the later
// points of the cells about it (PointCellGrid, cells of the radius), taken in number order: the
// pairs are the plain scan's, at a cost that grows with the points rather than with their pairs.
std::vector<StepPair> FindStepPairs(CPointStore& store, double radius, double heightDifference);

}  // namespace qm
