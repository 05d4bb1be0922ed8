/*
 * Keeps two views of a batch in step: an ordered set of (magnitude, record) pairs to search, and a
 * vector giving each record's magnitude.
 */
#include "jobdb/BatchNumberIndex.h"

namespace qm {

void BatchNumberIndex::Begin(int firstRecord)
{
    active_ = true;
    firstRecord_ = firstRecord;
    filed_.clear();
    magnitudeOf_.clear();
}

void BatchNumberIndex::End()
{
    active_ = false;
    firstRecord_ = 0;
    filed_.clear();
    magnitudeOf_.clear();
}

void BatchNumberIndex::File(int record, std::int64_t magnitude)
{
    if (!active_ || record < firstRecord_)
        return;
    const auto slot = static_cast<std::size_t>(record - firstRecord_);
    if (slot >= magnitudeOf_.size())
        magnitudeOf_.resize(slot + 1, -1);
    // Without this, Find would still report the record under its former magnitude.
    if (magnitudeOf_[slot] >= 0)
        filed_.erase({magnitudeOf_[slot], record});
    filed_.insert({magnitude, record});
    magnitudeOf_[slot] = magnitude;
}

}  // namespace qm
