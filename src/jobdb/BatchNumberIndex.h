#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace qm {

// The records a point store adds during a batch, by the magnitude of their numbers, while their
// places in the number order wait for the batch's end: the number order stays sorted over the
// records before the batch, and the batch's records are found here meanwhile.
class BatchNumberIndex {
public:
    // Starts filing the records from firstRecord on, forgetting any filed before.
    void Begin(int firstRecord);
    void End();
    bool Active() const { return active_; }
    // The first record of the batch: the number order is sorted over the records before it.
    int FirstRecord() const { return firstRecord_; }

    // Files the record under the magnitude, moving it when it was filed under another.
    void File(int record, std::int64_t magnitude);

    // The first record, in record order, filed under the magnitude that accept takes; -1 when none.
    template <typename Accept>
    int Find(std::int64_t magnitude, Accept accept) const
    {
        for (auto entry = filed_.lower_bound({magnitude, 0});
             entry != filed_.end() && entry->first == magnitude; ++entry) {
            if (accept(entry->second))
                return entry->second;
        }
        return -1;
    }

    // The record of the largest magnitude that accept takes; -1 when none.
    template <typename Accept>
    int Largest(Accept accept) const
    {
        for (auto entry = filed_.rbegin(); entry != filed_.rend(); ++entry) {
            if (accept(entry->second))
                return entry->second;
        }
        return -1;
    }

private:
    bool active_ = false;
    int firstRecord_ = 0;
    std::set<std::pair<std::int64_t, int>> filed_;
    // The magnitude each record of the batch is filed under (by record - firstRecord_), -1 when
    // it is not filed.
    std::vector<std::int64_t> magnitudeOf_;
};

}  // namespace qm
