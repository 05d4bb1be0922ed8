#include "jobdb/OrderRebuild.h"

#include "common/NullValue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

namespace qm {

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
// Ranges this short are sorted by insertion.
constexpr std::size_t kShortRange = 32;

// The keys and records of a range being sorted, and as much room again to distribute them into.
struct KeyedRange {
    std::uint64_t* keys;
    std::uint16_t* records;
    std::uint64_t* spareKeys;
    std::uint16_t* spareRecords;
    std::size_t size;

    KeyedRange Part(std::size_t start, std::size_t length) const
    {
        return {keys + start, records + start, spareKeys + start, spareRecords + start, length};
    }
};

// Moves each entry back past the greater keys before it only, so that equal keys keep their order.
void InsertionSort(const KeyedRange& range)
{
    for (std::size_t i = 1; i < range.size; ++i) {
        const std::uint64_t key = range.keys[i];
        const std::uint16_t record = range.records[i];
        std::size_t j = i;
        for (; j > 0 && range.keys[j - 1] > key; --j) {
            range.keys[j] = range.keys[j - 1];
            range.records[j] = range.records[j - 1];
        }
        range.keys[j] = key;
        range.records[j] = record;
    }
}

// Distributes the range into buckets by the leading bits of (key - smallest key), about four
// entries to a bucket, keeping the order of the entries within each, then sorts each bucket alike.
// Each level takes at least four more bits of the keys, so the recursion stays shallow.
void SortRange(const KeyedRange& range)
{
    if (std::is_sorted(range.keys, range.keys + range.size))
        return;
    if (range.size <= kShortRange) {
        InsertionSort(range);
        return;
    }
    const auto [lowest, highest] = std::minmax_element(range.keys, range.keys + range.size);
    const std::uint64_t base = *lowest;
    const int digitBits = std::clamp(static_cast<int>(std::bit_width(range.size)) - 2, 4, 16);
    const int shift = std::max(static_cast<int>(std::bit_width(*highest - base)) - digitBits, 0);
    const auto bucketOf = [&](std::uint64_t key) { return static_cast<std::size_t>((key - base) >> shift); };
    std::vector<std::size_t> starts(bucketOf(*highest) + 2, 0);
    for (std::size_t i = 0; i < range.size; ++i)
        ++starts[bucketOf(range.keys[i]) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < range.size; ++i) {
        const std::size_t target = next[bucketOf(range.keys[i])]++;
        range.spareKeys[target] = range.keys[i];
        range.spareRecords[target] = range.records[i];
    }
    std::copy(range.spareKeys, range.spareKeys + range.size, range.keys);
    std::copy(range.spareRecords, range.spareRecords + range.size, range.records);
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket) {
        const std::size_t length = starts[bucket + 1] - starts[bucket];
        if (length > 1)
            SortRange(range.Part(starts[bucket], length));
    }
}

// What replaces a chainage or offset that cannot be sorted by.
constexpr float kUnusableChainage = -1e15f;

bool ChainageIsUsable(double value)
{
    return !std::isnan(value) && value >= -1e15 && value <= 1e15;
}

// The texts of the three steps of rebuilding one order.
struct OrderTexts {
    const char* reading;
    const char* sorting;
    const char* writing;
};

// Sorts the copy of an order by its keys unless it is valid.
void RebuildCopy(OrderCopy& copy, const OrderTexts& texts, OrderRebuildTarget& target)
{
    target.ShowStep(texts.reading);
    if (OrderIsValid(copy.entries, copy.keys))
        return;
    target.ShowStep(texts.sorting);
    copy.entries = RecordsInKeyOrder(std::move(copy.keys));
    copy.changed = true;
    target.ShowStep(texts.writing);
}

// Writes the order to the target when it changed, before the next step begins, so that what the
// user interface shows meanwhile finds the orders rebuilt so far.
void Settle(PointField order, const OrderCopy& copy, OrderRebuildTarget& target)
{
    if (copy.changed)
        target.WriteOrder(order, copy.entries);
    target.OrderSettled(order);
}

void RebuildKeyOrder(PointField order, OrderCopy& copy, const OrderTexts& texts, OrderRebuildTarget& target)
{
    if (copy.rebuilt)
        RebuildCopy(copy, texts, target);
    Settle(order, copy, target);
}

// Replaces the chainages and offsets that cannot be sorted by, in the target and in the copies.
void ReplaceUnusableChainages(SortOrderCopies& copies, OrderRebuildTarget& target)
{
    for (std::size_t index = 0; index < copies.chainages.size(); ++index) {
        const int record = static_cast<int>(index);
        if (!ChainageIsUsable(copies.chainages[index])) {
            target.ReplaceChainage(record, kUnusableChainage);
            copies.chainages[index] = kUnusableChainage;
        }
        if (!ChainageIsUsable(copies.offsets[index])) {
            target.ReplaceOffset(record, kUnusableChainage);
            copies.offsets[index] = kUnusableChainage;
        }
    }
}

void RebuildChainageOrder(SortOrderCopies& copies, OrderRebuildTarget& target)
{
    OrderCopy& chainage = copies.chainage;
    if (chainage.rebuilt && !ChainageOrderIsValid(chainage.entries, copies.chainages, copies.offsets)) {
        ReplaceUnusableChainages(copies, target);
        chainage.keys.clear();
        for (const double value : copies.chainages)
            chainage.keys.push_back(OrderedKey(value));
        static constexpr OrderTexts kTexts{"Reading in chainage index", "Sorting chainage index",
                                           "Writing chainage index"};
        RebuildCopy(chainage, kTexts, target);
        if (SortChainageRunsByOffset(chainage.entries, copies.chainages, copies.offsets))
            chainage.changed = true;
    }
    Settle(kFieldChainageOrder, chainage, target);
}

}  // namespace

void RebuildOrders(SortOrderCopies& copies, OrderRebuildTarget& target)
{
    static constexpr OrderTexts kNumberTexts{"Reading in point index", "Sorting point index",
                                             "Writing point index"};
    static constexpr OrderTexts kEastingTexts{"Reading in easting index", "Sorting easting index",
                                              "Writing easting index"};
    static constexpr OrderTexts kNorthingTexts{"Reading northing index", "Sorting northing index",
                                               "Writing northing index"};
    RebuildKeyOrder(kFieldNumberOrder, copies.number, kNumberTexts, target);
    RebuildChainageOrder(copies, target);
    RebuildKeyOrder(kFieldEastingOrder, copies.easting, kEastingTexts, target);
    RebuildKeyOrder(kFieldNorthingOrder, copies.northing, kNorthingTexts, target);
}

std::uint16_t FileRecordKeys::OrderEntry(PointField order) const
{
    const std::uint16_t entries[] = {record.numberOrder, record.chainageOrder, record.eastingOrder,
                                     record.northingOrder};
    return entries[order - kFieldNumberOrder];
}

double FileRecordKeys::Offset() const
{
    return layout.offsets[kFieldOffset] >= 0 ? record.offset : kNullValue;
}

// The fields are packed, so they are read and written in place, never bound to a reference.
double FileRecordKeys::Easting() const
{
    if (std::isnan(record.easting))
        record.easting = 0.0;
    return record.easting;
}

double FileRecordKeys::Northing() const
{
    if (std::isnan(record.northing))
        record.northing = 0.0;
    return record.northing;
}

std::uint64_t OrderedKey(double value)
{
    // Adding 0 makes -0 into 0. A positive double's bits order as its value; with the sign bit set
    // they lie above every negative one's, whose bits, inverted, order as their values.
    const double canonical = value + 0.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &canonical, sizeof bits);
    return (bits & kSignBit) ? ~bits : bits | kSignBit;
}

std::uint64_t OrderedKey(std::int64_t value)
{
    return static_cast<std::uint64_t>(value) ^ kSignBit;
}

std::vector<std::uint16_t> RecordsInKeyOrder(std::vector<std::uint64_t> keys)
{
    std::vector<std::uint16_t> records(keys.size());
    std::iota(records.begin(), records.end(), std::uint16_t{0});
    std::vector<std::uint64_t> spareKeys(keys.size());
    std::vector<std::uint16_t> spareRecords(keys.size());
    SortRange({keys.data(), records.data(), spareKeys.data(), spareRecords.data(), keys.size()});
    return records;
}

bool OrderIsValid(const std::vector<std::uint16_t>& entries, const std::vector<std::uint64_t>& keys)
{
    std::vector<bool> listed(keys.size(), false);
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const std::uint16_t record = entries[position];
        if (record >= keys.size() || listed[record])
            return false;
        listed[record] = true;
        if (position > 0 && keys[record] < keys[entries[position - 1]])
            return false;
    }
    return true;
}

bool ChainageOrderIsValid(const std::vector<std::uint16_t>& entries, const std::vector<double>& chainages,
                          const std::vector<double>& offsets)
{
    std::vector<bool> listed(chainages.size(), false);
    double previousChainage = 0.0;
    double previousOffset = 0.0;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const std::uint16_t record = entries[position];
        if (record >= chainages.size() || listed[record])
            return false;
        listed[record] = true;
        const double chainage = chainages[record];
        const double offset = offsets[record];
        if (position > 0) {
            if (!(chainage >= previousChainage - kChainageOrderTolerance))
                return false;
            if (std::fabs(chainage - previousChainage) < kChainageOrderTolerance &&
                !(offset >= previousOffset))
                return false;
        }
        previousChainage = chainage;
        previousOffset = offset;
    }
    return true;
}

bool SortChainageRunsByOffset(std::vector<std::uint16_t>& entries, const std::vector<double>& chainages,
                              const std::vector<double>& offsets)
{
    const auto offsetOf = [&offsets](std::uint16_t record) { return offsets[record]; };
    bool anyRun = false;
    for (auto runStart = entries.begin(); runStart != entries.end();) {
        const double runChainage = chainages[*runStart];
        const auto runEnd = std::find_if(runStart + 1, entries.end(), [&](std::uint16_t record) {
            return chainages[record] > runChainage + kChainageRunWidth;
        });
        if (runEnd - runStart > 1) {
            anyRun = true;
            if (!std::ranges::is_sorted(runStart, runEnd, {}, offsetOf))
                std::ranges::stable_sort(runStart, runEnd, {}, offsetOf);
        }
        runStart = runEnd;
    }
    return anyRun;
}

}  // namespace qm
