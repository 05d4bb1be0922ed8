#pragma once

namespace qm {

class CQm1Doc;

inline constexpr const char* kStartPointInvalidMessage =
    "Start point invalid.\nIt will create duplicate point numbers.\nChoose another number.";

// Compress Numbering: the selected live points, in ascending order of their numbers, get the
// numbers start, start + 1, ... across the job (PointRenumbering). False, changing nothing, when a
// new number would be below 1, beyond 32 bits or of an unselected live point; the caller says so.
bool CompressNumbering(CQm1Doc& document, int start);

// After the dialog, whatever its answer: the next point number follows the highest live number.
void FollowHighestNumber(CQm1Doc& document);

}  // namespace qm
