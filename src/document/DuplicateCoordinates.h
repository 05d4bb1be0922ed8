#pragma once

#include "document/QaPrompts.h"

#include <functional>

namespace qm {

class CPointStore;

// What the filter made of a duplicate pair.
enum class DuplicatePairResult {
    Kept,           // both points stay (kept by choice, or the store refused the delete)
    FirstDeleted,   // the earlier record went: the scan goes on with the next first record
    SecondDeleted,  // the later record went: the scan goes on with the next later record
    Stop,           // the filter ends here
};

// Walks the duplicate pairs of the store's live records (number not negative) as the plain scan of
// every record i in record order against every later record j does, and hands each pair to onPair
// in that order. Two records are duplicates when their eastings and northings differ by less than
// the coordinate tolerance and, for each consideration switched on, their heights, design heights
// or chainages differ by at most its tolerance and their codes are equal without regard to case.
//
// Only records less than the tolerance apart in both axes can be duplicates, so each record is
// compared with the later records of the cells about it (PointCellGrid, cells of the tolerance),
// taken in record order: the pairs, and so the decisions and their order, are those of the plain
// scan, at a cost that grows with the points rather than with their pairs.
void ScanDuplicatePairs(CPointStore& store, const DuplicateFilterSettings& settings,
                        const std::function<DuplicatePairResult(int first, int second)>& onPair);

}  // namespace qm
