// Finding points by number, the ranges the selection pages offer as defaults, and
// renumbering.

#include "common/CompareNatural.h"
#include "common/NullValue.h"
#include "jobdb/OrderPositions.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace qm {

namespace {

// Lowest road number when the store holds records but no live point.
constexpr int kNoLiveRoad = 9999;
// ScanMaxHeight gives no height when the largest lies below this.
constexpr double kLowestPlausibleHeight = -100000.0;

}  // namespace

// During a batch the number order is sorted up to the batch's first record, and each point of the
// batch stands at the position of its record index.
std::uint16_t CPointStore::SearchNumberOrder(int number, bool includeDeleted)
{
    const int count = GetCount();
    if (number < 0 || count == 0)
        return kNotFound;
    const int sorted = m_batchNumbers.Active() ? std::min(m_batchNumbers.FirstRecord(), count) : count;
    const PointRecordView records = Records();
    const auto numberAt = [&records](int position) {
        return records.Number(records.OrderEntry(kFieldNumberOrder, position));
    };
    const auto counts = [&](std::int32_t found) {
        return NumberMagnitude(found) == number && (includeDeleted || found >= 0);
    };
    // The number order sorts by magnitude, so a deleted point and a live one of the same number
    // can stand side by side in either order.
    int position = FirstPositionAfter(sorted, [&](int p) { return NumberMagnitude(numberAt(p)) < number; });
    for (; position < sorted; ++position) {
        const std::int32_t found = numberAt(position);
        if (NumberMagnitude(found) != number)
            break;
        if (counts(found))
            return static_cast<std::uint16_t>(position);
    }
    if (sorted == count)
        return kNotFound;
    const int record = m_batchNumbers.Find(number, [&](int filed) { return counts(records.Number(filed)); });
    return record < 0 ? kNotFound : static_cast<std::uint16_t>(record);
}

std::uint16_t CPointStore::FindByNumber(int number, bool includeDeleted)
{
    const std::uint16_t position = SearchNumberOrder(number, includeDeleted);
    return position == kNotFound ? kNotFound : GetNumberOrder(position);
}

int CPointStore::GetHighestNumber()
{
    const PointRecordView records = Records();
    const int count = GetCount();
    int highest = 0;
    if (m_batchNumbers.Active() && m_batchNumbers.FirstRecord() < count) {
        const int record =
            m_batchNumbers.Largest([&records](int filed) { return records.Number(filed) > 0; });
        if (record >= 0)
            highest = records.Number(record);
    }
    const int sorted = m_batchNumbers.Active() ? std::min(m_batchNumbers.FirstRecord(), count) : count;
    for (int position = sorted - 1; position >= 0; --position) {
        const std::int32_t number = records.Number(records.OrderEntry(kFieldNumberOrder, position));
        if (number > 0)
            return std::max(number, highest);
    }
    return highest;
}

int CPointStore::GetLowestNumber()
{
    SettleNumberOrder();
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int position = 0; position < count; ++position) {
        const std::int32_t number = records.Number(records.OrderEntry(kFieldNumberOrder, position));
        if (number > 0)
            return number;
    }
    return 0;
}

// Walks the number order upward from the start, moving the candidate past every live number that
// falls inside the run. Numbers below 1 are never valid and a run shorter than 1 is a run of 1.
// Gives 0 when no run of that length fits below the largest number.
int CPointStore::NextFreeNumber(int start, int runLength)
{
    SettleNumberOrder();
    std::int64_t candidate = std::max(start, 1);
    const std::int64_t length = std::max(runLength, 1);
    const PointRecordView records = Records();
    const auto numberAt = [&records](int position) {
        return records.Number(records.OrderEntry(kFieldNumberOrder, position));
    };
    const int count = GetCount();
    int position = FirstPositionAfter(count, [&](int p) { return NumberMagnitude(numberAt(p)) < candidate; });
    for (; position < count; ++position) {
        const std::int32_t number = numberAt(position);
        if (number < candidate)
            continue;  // deleted, or a second point of a number already passed
        if (number - candidate >= length)
            break;
        candidate = static_cast<std::int64_t>(number) + 1;
    }
    return candidate + length - 1 <= INT_MAX ? static_cast<int>(candidate) : 0;
}

namespace {

// The code of the live points that sorts first when `sortsFirst` compares two codes.
template <typename SortsFirst>
std::string ExtremeCode(CPointStore& store, SortsFirst sortsFirst)
{
    std::string extreme;
    bool any = false;
    const int count = store.GetCount();
    for (int index = 0; index < count; ++index) {
        if (store.GetNumber(index) < 0)
            continue;
        std::string code = store.GetCode(index);
        if (!any || sortsFirst(code, extreme))
            extreme = std::move(code);
        any = true;
    }
    return extreme;
}

}  // namespace

std::string CPointStore::GetLowestCode()
{
    return ExtremeCode(
        *this, [](const std::string& a, const std::string& b) { return CompareNatural(false, a, b) < 0; });
}

std::string CPointStore::GetHighestCode()
{
    return ExtremeCode(
        *this, [](const std::string& a, const std::string& b) { return CompareNatural(false, a, b) > 0; });
}

// Points without a chainage (including those whose unreadable chainage the re-indexing set to
// -1e15) offer no default.
double CPointStore::GetFirstChainage()
{
    const int count = GetCount();
    for (int position = 0; position < count; ++position) {
        const std::uint16_t record = GetChainageOrder(position);
        const double chainage = GetChainage(record);
        if (GetNumber(record) > 0 && !IsNullValue(chainage))
            return chainage;
    }
    return 0.0;
}

double CPointStore::GetLastChainage()
{
    for (int position = GetCount() - 1; position >= 0; --position) {
        const std::uint16_t record = GetChainageOrder(position);
        const double chainage = GetChainage(record);
        if (GetNumber(record) > 0 && !IsNullValue(chainage))
            return chainage;
    }
    return 0.0;
}

double CPointStore::ScanMinHeight()
{
    double lowest = kNullValue;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const double height = records.Height(index);
        if (records.Number(index) > 0 && !IsNullValue(height))
            lowest = std::min(lowest, height);
    }
    return lowest;
}

double CPointStore::ScanMaxHeight()
{
    double highest = -kNullValue;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const double height = records.Height(index);
        if (records.Number(index) > 0 && height < kExtentHeightLimit)
            highest = std::max(highest, height);
    }
    return highest < kLowestPlausibleHeight ? kNullValue : highest;
}

int CPointStore::GetLowestRoadNumber()
{
    const int count = GetCount();
    if (count == 0)
        return 0;
    int lowest = kNoLiveRoad;
    const PointRecordView records = Records();
    for (int index = 0; index < count; ++index) {
        if (records.Number(index) > 0)
            lowest = std::min(lowest, records.Road(index));
    }
    return lowest;
}

int CPointStore::GetHighestRoadNumber()
{
    int highest = 0;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        if (records.Number(index) > 0)
            highest = std::max(highest, records.Road(index));
    }
    return highest;
}

// Every record is matched by the number it had before the call, so chains such as 1 -> 2, 2 -> 3
// move each point once. A new number below 1 would not be a valid live number and is skipped.
void CPointStore::RenumberPoints(const std::vector<int>& oldNumbers, const std::vector<int>& newNumbers)
{
    SettleNumberOrder();
    WritingScope writing(*this);
    if (!writing.Held())
        return;
    const std::size_t pairs = std::min(oldNumbers.size(), newNumbers.size());
    std::unordered_map<int, int> newNumberOf;
    for (std::size_t j = 0; j < pairs; ++j) {
        if (oldNumbers[j] >= 0 && newNumbers[j] > 0)
            newNumberOf.try_emplace(oldNumbers[j], newNumbers[j]);
    }
    std::vector<std::pair<int, int>> changes;  // record index, new number
    for (const auto& [oldNumber, newNumber] : newNumberOf) {
        const std::uint16_t first = SearchNumberOrder(oldNumber, false);
        if (first == kNotFound)
            continue;
        for (int position = first; position < GetCount(); ++position) {
            const std::uint16_t record = GetNumberOrder(position);
            const std::int32_t number = GetNumber(record);
            if (NumberMagnitude(number) != oldNumber)
                break;
            if (number >= 0)
                changes.emplace_back(record, newNumber);
        }
    }
    // One point is moved to its place; many are renumbered first and the orders rebuilt once,
    // since each single move may walk the whole order.
    if (changes.size() == 1) {
        SetNumber(changes.front().first, changes.front().second, true);
        return;
    }
    for (const auto& [record, newNumber] : changes)
        SetNumber(record, newNumber, false);
    if (!changes.empty())
        ReindexPointStore();
}

int CPointStore::ChangeNumber(int oldNumber, int newNumber)
{
    WritingScope writing(*this);
    if (!writing.Held() || newNumber <= 0 || FindByNumber(newNumber) != kNotFound)
        return 0;
    const std::uint16_t record = FindByNumber(oldNumber);
    if (record == kNotFound)
        return 0;
    SetNumber(record, newNumber, true);
    return 1;
}

}  // namespace qm
