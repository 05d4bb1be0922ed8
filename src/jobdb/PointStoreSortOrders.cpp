// The four sort orders of the point store: the full rebuild and moving one changed record.

#include "common/ProgressText.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace qm {

namespace {

constexpr double kChainageOrderTolerance = 0.001;
constexpr double kChainageRunWidth = 0.0005;
constexpr float kInvalidChainage = -1e15f;
constexpr int kOrderCount = 4;

// The record indexes ordered by key; equal keys keep their record order.
template <typename Key>
std::vector<std::uint16_t> RecordsByKey(const std::vector<Key>& keys)
{
    std::vector<std::pair<Key, std::uint16_t>> keyed(keys.size());
    for (std::size_t record = 0; record < keys.size(); ++record)
        keyed[record] = {keys[record], static_cast<std::uint16_t>(record)};
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint16_t> records(keys.size());
    for (std::size_t position = 0; position < keyed.size(); ++position)
        records[position] = keyed[position].second;
    return records;
}

bool ChainageIsUsable(double value)
{
    return !std::isnan(value) && value >= -1e15 && value <= 1e15;
}

}  // namespace

bool CPointStore::KeepsField(PointField field) const
{
    return m_header && m_layout.offsets[field] >= 0;
}

void CPointStore::WriteOrder(PointField order, const std::vector<std::uint16_t>& records)
{
    for (std::size_t position = 0; position < records.size(); ++position)
        SetOrderEntry(static_cast<int>(position), order, records[position]);
}

bool CPointStore::ChainageOrderIsValid()
{
    const int count = GetCount();
    std::vector<bool> listed(static_cast<std::size_t>(count), false);
    double previousChainage = 0.0;
    double previousOffset = 0.0;
    for (int position = 0; position < count; ++position) {
        const std::uint16_t record = OrderEntryAt(position, kFieldChainageOrder);
        if (record >= count || listed[record])
            return false;
        listed[record] = true;
        const double chainage = GetChainage(record);
        const double offset = GetOffset(record);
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

void CPointStore::SortChainageRunsByOffset()
{
    const int count = GetCount();
    int runStart = 0;
    while (runStart < count) {
        const double runChainage = GetChainage(OrderEntryAt(runStart, kFieldChainageOrder));
        int runEnd = runStart + 1;
        while (runEnd < count &&
               !(GetChainage(OrderEntryAt(runEnd, kFieldChainageOrder)) > runChainage + kChainageRunWidth))
            ++runEnd;
        if (runEnd - runStart > 1) {
            std::vector<std::uint16_t> run;
            std::vector<double> offsets;
            for (int position = runStart; position < runEnd; ++position) {
                run.push_back(OrderEntryAt(position, kFieldChainageOrder));
                offsets.push_back(GetOffset(run.back()));
            }
            std::vector<std::size_t> places(run.size());
            std::iota(places.begin(), places.end(), std::size_t{0});
            std::stable_sort(places.begin(), places.end(),
                             [&offsets](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
            for (std::size_t k = 0; k < places.size(); ++k)
                SetOrderEntry(runStart + static_cast<int>(k), kFieldChainageOrder, run[places[k]]);
        }
        runStart = runEnd;
    }
}

// An order that lists every record once with its keys ascending is kept: a job saved in order
// opens with one scan per order.
template <typename Key>
static bool OrderIsValid(const std::vector<std::uint16_t>& records, const std::vector<Key>& keys)
{
    std::vector<bool> listed(keys.size(), false);
    for (std::size_t position = 0; position < records.size(); ++position) {
        const std::uint16_t record = records[position];
        if (record >= keys.size() || listed[record])
            return false;
        listed[record] = true;
        if (position > 0 && keys[record] < keys[records[position - 1]])
            return false;
    }
    return true;
}

template <typename KeyOf>
void CPointStore::RebuildOrder(PointField order, const OrderTexts* texts, KeyOf keyOf)
{
    const auto show = [texts](const char* OrderTexts::*step) {
        if (texts)
            ShowProgressText(texts->*step);
    };
    const int count = GetCount();
    show(&OrderTexts::reading);
    std::vector<decltype(keyOf(0))> keys(static_cast<std::size_t>(count));
    std::vector<std::uint16_t> records(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        keys[static_cast<std::size_t>(index)] = keyOf(index);
        records[static_cast<std::size_t>(index)] = OrderEntryAt(index, order);
    }
    if (OrderIsValid(records, keys))
        return;
    show(&OrderTexts::sorting);
    records = RecordsByKey(keys);
    show(&OrderTexts::writing);
    WriteOrder(order, records);
}

void CPointStore::RebuildNumberOrder(const OrderTexts* texts)
{
    if (KeepsField(kFieldNumberOrder) && KeepsField(kFieldNumber))
        RebuildOrder(kFieldNumberOrder, texts,
                     [this](int index) { return NumberMagnitude(GetNumber(index)); });
    // A batch that goes on files its later points apart from the order now sorted.
    if (m_deferResort)
        m_batchNumbers.Begin(GetCount());
}

void CPointStore::SettleNumberOrder()
{
    if (!m_deferResort || (m_batchNumbers.Active() && m_batchNumbers.FirstRecord() >= GetCount()))
        return;
    WritingScope writing(*this);
    if (writing.Held())
        RebuildNumberOrder(nullptr);
}

void CPointStore::ReindexPointStore()
{
    const int count = GetCount();
    if (count == 0)
        return;
    WritingScope writing(*this);
    if (!writing.Held())
        return;
    UiServices& ui = UiServices::Current();
    static constexpr OrderTexts kNumberTexts{"Reading in point index", "Sorting point index",
                                             "Writing point index"};
    RebuildNumberOrder(&kNumberTexts);
    ui.Progress(1, kOrderCount);
    if (KeepsField(kFieldChainageOrder) && KeepsField(kFieldChainage) && !ChainageOrderIsValid()) {
        for (int index = 0; index < count; ++index) {
            if (!ChainageIsUsable(GetChainage(index)))
                SetChainage(index, kInvalidChainage, false);
            if (!ChainageIsUsable(GetOffset(index)))
                SetOffset(index, kInvalidChainage, false);
        }
        static constexpr OrderTexts kTexts{"Reading in chainage index", "Sorting chainage index",
                                           "Writing chainage index"};
        RebuildOrder(kFieldChainageOrder, &kTexts, [this](int index) { return GetChainage(index); });
        SortChainageRunsByOffset();
    }
    ui.Progress(2, kOrderCount);
    if (KeepsField(kFieldEastingOrder) && KeepsField(kFieldEasting)) {
        static constexpr OrderTexts kTexts{"Reading in easting index", "Sorting easting index",
                                           "Writing easting index"};
        RebuildOrder(kFieldEastingOrder, &kTexts, [this](int index) { return GetEasting(index); });
    }
    ui.Progress(3, kOrderCount);
    if (KeepsField(kFieldNorthingOrder) && KeepsField(kFieldNorthing)) {
        static constexpr OrderTexts kTexts{"Reading northing index", "Sorting northing index",
                                           "Writing northing index"};
        RebuildOrder(kFieldNorthingOrder, &kTexts, [this](int index) { return GetNorthing(index); });
    }
    ui.Progress(0, 0);
}

template <typename Before>
void CPointStore::MoveRecordInOrder(int index, PointField order, int end, Before before)
{
    const int count = std::min(end, GetCount());
    if (!KeepsField(order) || index < 0 || index >= count)
        return;
    WritingScope writing(*this);
    if (!writing.Held())
        return;
    int position = index;
    if (OrderEntryAt(position, order) != index) {
        position = 0;
        while (position < count && OrderEntryAt(position, order) != index)
            ++position;
        if (position == count)
            return;
    }
    const auto entry = [&](int p) { return static_cast<int>(OrderEntryAt(p, order)); };
    const bool up = position == 0 || (position < count - 1 && before(entry(position + 1), index));
    if (up) {
        while (position < count - 1 && before(entry(position + 1), index)) {
            SetOrderEntry(position, order, OrderEntryAt(position + 1, order));
            ++position;
        }
    } else {
        while (position > 0 && before(index, entry(position - 1))) {
            SetOrderEntry(position, order, OrderEntryAt(position - 1, order));
            --position;
        }
    }
    SetOrderEntry(position, order, static_cast<std::uint16_t>(index));
}

// The number order sorts by magnitude, so deleting a point (negating its number) leaves it in
// place, where the searches that include deleted points find it. During a batch a point of the
// batch is filed by its number, and an earlier point moves among the earlier ones.
void CPointStore::ResortNumberOrder(int index)
{
    int end = GetCount();
    if (m_batchNumbers.Active()) {
        if (index >= m_batchNumbers.FirstRecord()) {
            m_batchNumbers.File(index, NumberMagnitude(GetNumber(index)));
            return;
        }
        end = m_batchNumbers.FirstRecord();
    }
    const auto magnitude = [this](int record) { return NumberMagnitude(GetNumber(record)); };
    MoveRecordInOrder(index, kFieldNumberOrder, end,
                      [&](int a, int b) { return magnitude(a) < magnitude(b); });
}

void CPointStore::ResortEastingOrder(int index)
{
    if (!m_deferResort)
        MoveRecordInOrder(index, kFieldEastingOrder, GetCount(),
                          [this](int a, int b) { return GetEasting(a) < GetEasting(b); });
}

void CPointStore::ResortNorthingOrder(int index)
{
    if (!m_deferResort)
        MoveRecordInOrder(index, kFieldNorthingOrder, GetCount(),
                          [this](int a, int b) { return GetNorthing(a) < GetNorthing(b); });
}

// Chainages within the run width of each other are ordered by offset, as the rebuild orders a run.
void CPointStore::ResortChainageOrder(int index)
{
    if (m_deferResort)
        return;
    MoveRecordInOrder(index, kFieldChainageOrder, GetCount(), [this](int a, int b) {
        const double chainageA = GetChainage(a);
        const double chainageB = GetChainage(b);
        if (chainageA < chainageB - kChainageRunWidth)
            return true;
        if (chainageB < chainageA - kChainageRunWidth)
            return false;
        return GetOffset(a) < GetOffset(b);
    });
}

int CPointStore::CheckChainageOrder()
{
    const int count = GetCount();
    for (int position = 1; position < count; ++position) {
        const std::uint16_t previous = OrderEntryAt(position - 1, kFieldChainageOrder);
        const std::uint16_t record = OrderEntryAt(position, kFieldChainageOrder);
        if (record == previous || GetChainage(record) < GetChainage(previous) - kChainageOrderTolerance)
            return 0;
    }
    return 1;
}

}  // namespace qm
