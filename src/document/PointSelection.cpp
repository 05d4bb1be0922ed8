#include "document/PointSelection.h"

#include "common/NullValue.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace qm {

namespace {

// A value in thousandths, truncated toward zero. Values that read as missing have no key, so the
// key always fits: below 1e10 in magnitude, times 1000 stays far inside 64 bits.
struct ThousandthsKey {
    bool missing = true;
    std::int64_t value = 0;
};

ThousandthsKey ThousandthsOf(double value)
{
    if (IsNullValue(value))
        return {};
    return {false, static_cast<std::int64_t>(std::trunc(value * 1000.0))};
}

struct ChainageOffsetKey {
    std::int32_t number = 0;
    bool noPoint = true;
    int road = 0;
    ThousandthsKey chainage;
    ThousandthsKey offset;

    // Missing points last; then by road when grouping; within that, missing values after present
    // ones at each level; the number decides last.
    auto Order(bool groupByRoad) const
    {
        return std::make_tuple(noPoint, groupByRoad ? road : 0, chainage.missing, chainage.value,
                               offset.missing, offset.value, number);
    }
};

ChainageOffsetKey KeyOf(std::int32_t number, CPointStore& store)
{
    ChainageOffsetKey key;
    key.number = number;
    const std::uint16_t record = store.FindByNumber(number);
    if (record == kNotFound)
        return key;
    key.noPoint = false;
    key.road = store.GetRoadNumber(record);
    key.chainage = ThousandthsOf(store.GetChainage(record));
    key.offset = ThousandthsOf(store.GetOffset(record));
    return key;
}

// Road by road from the lowest road number, each in chainage-offset order; a stable order by road
// over the chainage-offset order gives the same list as collecting road after road.
void SortByChainageOffset(std::vector<std::int32_t>& numbers, bool groupByRoad, CPointStore& store)
{
    std::vector<ChainageOffsetKey> keys;
    keys.reserve(numbers.size());
    for (const std::int32_t number : numbers)
        keys.push_back(KeyOf(number, store));
    std::sort(keys.begin(), keys.end(),
              [groupByRoad](const ChainageOffsetKey& a, const ChainageOffsetKey& b) {
                  return a.Order(groupByRoad) < b.Order(groupByRoad);
              });
    for (std::size_t k = 0; k < keys.size(); ++k)
        numbers[k] = keys[k].number;
}

}  // namespace

void SortPointSelection(std::vector<std::int32_t>& numbers, int mode, bool groupByRoad, CPointStore& store)
{
    if (mode == kSortByNumber)
        std::sort(numbers.begin(), numbers.end());
    else if (mode == kSortByChainageOffset)
        SortByChainageOffset(numbers, groupByRoad, store);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

void IntersectPointSelection(std::vector<std::int32_t>& numbers)
{
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::int32_t> repeated;
    for (std::size_t k = 1; k < numbers.size(); ++k)
        if (numbers[k] == numbers[k - 1] && (repeated.empty() || repeated.back() != numbers[k]))
            repeated.push_back(numbers[k]);
    numbers = std::move(repeated);
}

void CombinePointSelection(std::vector<std::int32_t>& selection, SelectionCombine combine,
                           const std::vector<std::int32_t>& found)
{
    if (combine == SelectionCombine::Replace)
        selection.clear();
    if (combine == SelectionCombine::And) {
        // A number the old selection holds twice (after Or or a single pick) must not pass as
        // found by the new one too.
        std::sort(selection.begin(), selection.end());
        selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    }
    selection.insert(selection.end(), found.begin(), found.end());
    if (combine == SelectionCombine::And)
        IntersectPointSelection(selection);
}

}  // namespace qm
