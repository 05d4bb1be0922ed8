#include "jobdb/OrderRebuild.h"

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

}  // namespace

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
