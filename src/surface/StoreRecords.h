#pragma once

#include "jobdb/PointStore.h"

#include <cstdint>
#include <vector>

namespace qm {

// The numbers and positions of the point store's records as a triangle model reads them in one
// operation: straight from the store, or, for a pass over the whole model (a load, a grid build,
// the pairing of edges), the numbers, or the numbers and positions, of all records read once
// beforehand, as a point is a vertex of about six triangles. The store does not change during one
// operation.
class StoreRecords {
public:
    enum class Reading { Direct, Numbers, NumbersAndPositions };

    StoreRecords(CPointStore& store, Reading reading) : store_(store), count_(store.GetCount())
    {
        if (reading == Reading::Direct)
            return;
        const auto count = static_cast<std::size_t>(count_);
        numbers_.resize(count);
        if (reading == Reading::Numbers) {
            for (int record = 0; record < count_; ++record)
                numbers_[static_cast<std::size_t>(record)] = store.GetNumber(record);
            return;
        }
        // The fields of one record lie together in the store: each record is visited once.
        eastings_.resize(count);
        northings_.resize(count);
        for (int record = 0; record < count_; ++record) {
            const auto at = static_cast<std::size_t>(record);
            numbers_[at] = store.GetNumber(record);
            eastings_[at] = store.GetEasting(record);
            northings_[at] = store.GetNorthing(record);
        }
    }

    int Count() const { return count_; }
    // Each of these takes a record below Count().
    std::int32_t Number(std::uint16_t record) const
    {
        return numbers_.empty() ? store_.GetNumber(record) : numbers_[record];
    }
    double Easting(std::uint16_t record) const
    {
        return eastings_.empty() ? store_.GetEasting(record) : eastings_[record];
    }
    double Northing(std::uint16_t record) const
    {
        return northings_.empty() ? store_.GetNorthing(record) : northings_[record];
    }
    std::uint16_t Find(std::int32_t number) const { return store_.FindByNumber(number); }

private:
    CPointStore& store_;
    int count_;
    std::vector<std::int32_t> numbers_;
    std::vector<double> eastings_;
    std::vector<double> northings_;
};

}  // namespace qm
