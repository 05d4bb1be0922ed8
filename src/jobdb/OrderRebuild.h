#pragma once

#include "jobdb/PointStoreLayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// Rebuilding a point store's sort orders on copies of what its records hold: the store reads the
// keys and the present entries of its orders in one pass over the records, checks and sorts the
// copies here, and writes back the orders that changed (CPointStore::ReindexPointStore). An order
// is the record index at each position.

// Chainages within this of the previous one ascend when their offsets do.
inline constexpr double kChainageOrderTolerance = 0.001;
// Chainages within this of a run's first chainage are a run, ordered by offset.
inline constexpr double kChainageRunWidth = 0.0005;

// One order of a rebuild: whether it is rebuilt, its entries as read (then as they are to be
// written), the key of each record, and whether the entries changed.
struct OrderCopy {
    bool rebuilt = false;
    std::vector<std::uint16_t> entries;
    std::vector<std::uint64_t> keys;
    bool changed = false;
};

// What a rebuild of the four orders works on: the copy of each order, with the keys of its
// records, and the chainages and offsets. An order that the store does not keep, or whose key it
// does not keep, is not rebuilt.
struct SortOrderCopies {
    OrderCopy number;
    OrderCopy chainage;
    OrderCopy easting;
    OrderCopy northing;
    std::vector<double> chainages;
    std::vector<double> offsets;

    // Makes room for the copies of count records, of the number order alone or of all four;
    // keeps(field) tells whether the store keeps a field.
    template <typename Keeps>
    void Prepare(std::size_t count, bool numberOrderOnly, Keeps keeps);
    // Takes the next record's entries and keys from a record that reads as the store's records
    // do: OrderEntry(order), Number(), Easting(), Northing(), Chainage(), Offset().
    template <typename Record>
    void Take(const Record& record);
};

// Where a rebuild puts what it changes: the store's records, or the records of a point file being
// written. Each step of the rebuild ends (OrderSettled) after its order was written back.
class OrderRebuildTarget {
public:
    virtual ~OrderRebuildTarget() = default;
    // A step begins, such as "Sorting easting index"; a silent rebuild shows nothing.
    virtual void ShowStep(const char* /*text*/) {}
    // The order's entries, position by position, once they changed.
    virtual void WriteOrder(PointField order, const std::vector<std::uint16_t>& entries) = 0;
    // A chainage or offset that cannot be sorted by becomes `value` in the record.
    virtual void ReplaceChainage(int record, float value) = 0;
    virtual void ReplaceOffset(int record, float value) = 0;
    // The order is checked, and sorted and written when it was not valid.
    virtual void OrderSettled(PointField /*order*/) {}
};

// Checks each order of the copies in turn (number, chainage-offset, easting, northing) and sorts
// those that are not valid, writing what changes to the target. Before the chainage order is
// sorted, every chainage or offset that cannot be sorted by (NaN, or beyond 1e15 either way) is
// replaced by -1e15.
void RebuildOrders(SortOrderCopies& copies, OrderRebuildTarget& target);

// A record of a point file as a rebuild reads it (SortOrderCopies::Take): a field the layout does
// not keep reads as the store's getters read it, and a NaN coordinate is set to 0 in the record, as
// the store repairs the records it reads.
struct FileRecordKeys {
    CPointRecord& record;
    const FieldLayout& layout;

    std::uint16_t OrderEntry(PointField order) const;
    std::int32_t Number() const { return record.number; }
    double Easting() const;
    double Northing() const;
    double Chainage() const { return record.chainage; }
    double Offset() const;
};

// The keys are unsigned integers whose order is that of the values they stand for. The key of a
// coordinate, chainage or offset is ordered as the doubles are, -0 and 0 being one key; there is
// none for NaN, which the store never sorts by.
std::uint64_t OrderedKey(double value);
// The key of a point number's magnitude (or any signed integer).
std::uint64_t OrderedKey(std::int64_t value);

// The record indexes 0 to keys.size() - 1 ordered by their keys, equal keys in record order: the
// order that sorting (key, record) pairs gives, found by a radix sort on the leading bits in which
// the keys differ. At most 65,536 records.
std::vector<std::uint16_t> RecordsInKeyOrder(std::vector<std::uint64_t> keys);

// True when the entries list every record (0 to keys.size() - 1) once with their keys ascending: a
// job saved in order keeps its orders, equal keys as they stand.
bool OrderIsValid(const std::vector<std::uint16_t>& entries, const std::vector<std::uint64_t>& keys);

// True when the chainage-offset order lists every record once, each chainage at least the one
// before less the tolerance and, within the tolerance of it, each offset at least the one before.
bool ChainageOrderIsValid(const std::vector<std::uint16_t>& entries, const std::vector<double>& chainages,
                          const std::vector<double>& offsets);

// Orders each run of the chainage order by offset, equal offsets keeping their order; true when the
// order holds a run of two or more entries.
bool SortChainageRunsByOffset(std::vector<std::uint16_t>& entries, const std::vector<double>& chainages,
                              const std::vector<double>& offsets);

template <typename Keeps>
void SortOrderCopies::Prepare(std::size_t count, bool numberOrderOnly, Keeps keeps)
{
    const auto prepare = [&](OrderCopy& copy, PointField order, PointField key, bool wanted) {
        copy.rebuilt = wanted && keeps(order) && keeps(key);
        if (copy.rebuilt) {
            copy.entries.reserve(count);
            copy.keys.reserve(count);
        }
    };
    prepare(number, kFieldNumberOrder, kFieldNumber, true);
    prepare(chainage, kFieldChainageOrder, kFieldChainage, !numberOrderOnly);
    prepare(easting, kFieldEastingOrder, kFieldEasting, !numberOrderOnly);
    prepare(northing, kFieldNorthingOrder, kFieldNorthing, !numberOrderOnly);
    if (chainage.rebuilt) {
        chainages.reserve(count);
        offsets.reserve(count);
    }
}

template <typename Record>
void SortOrderCopies::Take(const Record& record)
{
    // The chainage keys wait for the unusable chainages to be replaced.
    if (number.rebuilt) {
        number.entries.push_back(record.OrderEntry(kFieldNumberOrder));
        number.keys.push_back(OrderedKey(NumberMagnitude(record.Number())));
    }
    if (chainage.rebuilt) {
        chainage.entries.push_back(record.OrderEntry(kFieldChainageOrder));
        chainages.push_back(record.Chainage());
        offsets.push_back(record.Offset());
    }
    if (easting.rebuilt) {
        easting.entries.push_back(record.OrderEntry(kFieldEastingOrder));
        easting.keys.push_back(OrderedKey(record.Easting()));
    }
    if (northing.rebuilt) {
        northing.entries.push_back(record.OrderEntry(kFieldNorthingOrder));
        northing.keys.push_back(OrderedKey(record.Northing()));
    }
}

}  // namespace qm
