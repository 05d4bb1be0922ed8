#pragma once

#include "jobdb/PointStore.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qm {

// The numbers and positions of the point store's records as a triangle model reads them in one
// operation: straight from the store, or, for a pass over the whole model (a load, a grid build,
// the pairing of edges), those of all records read once beforehand in one pass over the store, as
// a point is a vertex of about six triangles. What was read holds while the store's points stay as
// they were (IsCurrent). The records are those the store held when it was made: a point added
// since counts as not there for the operation.
class StoreRecords {
public:
    enum class Reading { Direct, Once };

    StoreRecords(CPointStore& store, Reading reading)
        : store_(store), count_(store.GetCount()), stamp_(store.GetPointsStamp())
    {
        if (reading == Reading::Once) {
            read_ = store.Places();
            places_ = *read_;
            count_ = static_cast<int>(places_.size());
        }
    }

    const CPointStore& Store() const { return store_; }
    // True while the store holds the points that were read.
    bool IsCurrent() const { return store_.GetPointsStamp() == stamp_ && store_.GetCount() == count_; }
    int Count() const { return count_; }
    // Each of these takes a record below Count().
    std::int32_t Number(std::uint16_t record) const
    {
        return read_ ? places_[record].number : store_.GetNumber(record);
    }
    double Easting(std::uint16_t record) const
    {
        return read_ ? places_[record].easting : store_.GetEasting(record);
    }
    double Northing(std::uint16_t record) const
    {
        return read_ ? places_[record].northing : store_.GetNorthing(record);
    }
    // The record of the point so numbered, below Count(); kNotFound when there is none.
    std::uint16_t Find(std::int32_t number) const
    {
        const std::uint16_t found = store_.FindByNumber(number);
        return found < count_ ? found : kNotFound;
    }
    // Every record's number and position as read beforehand; empty when reading straight from the
    // store.
    std::span<const PointPlace> Places() const { return places_; }
    // The same, kept for as long as the caller holds it; null when reading straight from the store.
    std::shared_ptr<const std::vector<PointPlace>> SharedPlaces() const { return read_; }

private:
    CPointStore& store_;
    int count_;
    std::uint64_t stamp_;
    std::shared_ptr<const std::vector<PointPlace>> read_;
    std::span<const PointPlace> places_;
};

}  // namespace qm
