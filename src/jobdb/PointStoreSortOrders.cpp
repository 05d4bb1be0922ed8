// The four sort orders of the point store: the full rebuild and moving one changed record.

#include "common/ProgressText.h"
#include "jobdb/PointStore.h"
#include "jobdb/RecordKeyOrder.h"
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
    const PointRecordView view = Records();
    for (std::size_t position = 0; position < records.size(); ++position)
        view.SetOrderEntry(order, static_cast<int>(position), records[position]);
}

bool CPointStore::ChainageOrderIsValid()
{
    const PointRecordView view = Records();
    const int count = GetCount();
    std::vector<bool> listed(static_cast<std::size_t>(count), false);
    double previousChainage = 0.0;
    double previousOffset = 0.0;
    for (int position = 0; position < count; ++position) {
        const std::uint16_t record = view.OrderEntry(kFieldChainageOrder, position);
        if (record >= count || listed[record])
            return false;
        listed[record] = true;
        const double chainage = view.Chainage(record);
        const double offset = view.Offset(record);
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

void CPointStore::ReplaceUnusableChainages()
{
    const PointRecordView view = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        if (!ChainageIsUsable(view.Chainage(index)))
            view.SetChainage(index, kInvalidChainage);
        if (!ChainageIsUsable(view.Offset(index)))
            view.SetOffset(index, kInvalidChainage);
    }
}

void CPointStore::SortChainageRunsByOffset()
{
    const PointRecordView view = Records();
    const int count = GetCount();
    const auto chainageAt = [&view](int position) {
        return view.Chainage(view.OrderEntry(kFieldChainageOrder, position));
    };
    std::vector<std::uint16_t> run;
    std::vector<double> offsets;
    std::vector<std::size_t> places;
    int runStart = 0;
    while (runStart < count) {
        const double runChainage = chainageAt(runStart);
        int runEnd = runStart + 1;
        while (runEnd < count && !(chainageAt(runEnd) > runChainage + kChainageRunWidth))
            ++runEnd;
        if (runEnd - runStart > 1) {
            run.clear();
            offsets.clear();
            for (int position = runStart; position < runEnd; ++position) {
                run.push_back(view.OrderEntry(kFieldChainageOrder, position));
                offsets.push_back(view.Offset(run.back()));
            }
            places.resize(run.size());
            std::iota(places.begin(), places.end(), std::size_t{0});
            if (!std::is_sorted(offsets.begin(), offsets.end()))
                std::stable_sort(places.begin(), places.end(), [&offsets](std::size_t a, std::size_t b) {
                    return offsets[a] < offsets[b];
                });
            for (std::size_t k = 0; k < places.size(); ++k)
                view.SetOrderEntry(kFieldChainageOrder, runStart + static_cast<int>(k), run[places[k]]);
        }
        runStart = runEnd;
    }
}

// An order that lists every record once with its keys ascending is kept: a job saved in order
// opens with one scan per order.
static bool OrderIsValid(const std::vector<std::uint16_t>& records, const std::vector<std::uint64_t>& keys)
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

// The keys and the present entries are read in one pass over the records; the sort and the
// check run on those copies.
template <typename KeyOf>
void CPointStore::RebuildOrder(PointField order, const OrderTexts* texts, KeyOf keyOf)
{
    const auto show = [texts](const char* OrderTexts::*step) {
        if (texts)
            ShowProgressText(texts->*step);
    };
    const int count = GetCount();
    show(&OrderTexts::reading);
    std::vector<std::uint64_t> keys(static_cast<std::size_t>(count));
    std::vector<std::uint16_t> records(static_cast<std::size_t>(count));
    {
        const PointRecordView view = Records();
        for (int index = 0; index < count; ++index) {
            keys[static_cast<std::size_t>(index)] = OrderedKey(keyOf(view, index));
            records[static_cast<std::size_t>(index)] = view.OrderEntry(order, index);
        }
    }
    if (OrderIsValid(records, keys))
        return;
    show(&OrderTexts::sorting);
    records = RecordsInKeyOrder(std::move(keys));
    show(&OrderTexts::writing);
    WriteOrder(order, records);
}

void CPointStore::RebuildNumberOrder(const OrderTexts* texts)
{
    if (KeepsField(kFieldNumberOrder) && KeepsField(kFieldNumber))
        RebuildOrder(kFieldNumberOrder, texts, [](const PointRecordView& records, int index) {
            return NumberMagnitude(records.Number(index));
        });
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
        ReplaceUnusableChainages();
        static constexpr OrderTexts kTexts{"Reading in chainage index", "Sorting chainage index",
                                           "Writing chainage index"};
        RebuildOrder(kFieldChainageOrder, &kTexts,
                     [](const PointRecordView& records, int index) { return records.Chainage(index); });
        SortChainageRunsByOffset();
    }
    ui.Progress(2, kOrderCount);
    if (KeepsField(kFieldEastingOrder) && KeepsField(kFieldEasting)) {
        static constexpr OrderTexts kTexts{"Reading in easting index", "Sorting easting index",
                                           "Writing easting index"};
        RebuildOrder(kFieldEastingOrder, &kTexts,
                     [](const PointRecordView& records, int index) { return records.Easting(index); });
    }
    ui.Progress(3, kOrderCount);
    if (KeepsField(kFieldNorthingOrder) && KeepsField(kFieldNorthing)) {
        static constexpr OrderTexts kTexts{"Reading northing index", "Sorting northing index",
                                           "Writing northing index"};
        RebuildOrder(kFieldNorthingOrder, &kTexts,
                     [](const PointRecordView& records, int index) { return records.Northing(index); });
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
    const PointRecordView view = Records();
    const auto entry = [&](int p) { return static_cast<int>(view.OrderEntry(order, p)); };
    int position = index;
    if (entry(position) != index) {
        position = 0;
        while (position < count && entry(position) != index)
            ++position;
        if (position == count)
            return;
    }
    const bool up = position == 0 || (position < count - 1 && before(view, entry(position + 1), index));
    if (up) {
        while (position < count - 1 && before(view, entry(position + 1), index)) {
            view.SetOrderEntry(order, position, view.OrderEntry(order, position + 1));
            ++position;
        }
    } else {
        while (position > 0 && before(view, index, entry(position - 1))) {
            view.SetOrderEntry(order, position, view.OrderEntry(order, position - 1));
            --position;
        }
    }
    view.SetOrderEntry(order, position, static_cast<std::uint16_t>(index));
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
    MoveRecordInOrder(index, kFieldNumberOrder, end, [](const PointRecordView& records, int a, int b) {
        return NumberMagnitude(records.Number(a)) < NumberMagnitude(records.Number(b));
    });
}

void CPointStore::ResortEastingOrder(int index)
{
    if (!m_deferResort)
        MoveRecordInOrder(index, kFieldEastingOrder, GetCount(),
                          [](const PointRecordView& records, int a, int b) {
                              return records.Easting(a) < records.Easting(b);
                          });
}

void CPointStore::ResortNorthingOrder(int index)
{
    if (!m_deferResort)
        MoveRecordInOrder(index, kFieldNorthingOrder, GetCount(),
                          [](const PointRecordView& records, int a, int b) {
                              return records.Northing(a) < records.Northing(b);
                          });
}

// Chainages within the run width of each other are ordered by offset, as the rebuild orders a run.
void CPointStore::ResortChainageOrder(int index)
{
    if (m_deferResort)
        return;
    MoveRecordInOrder(index, kFieldChainageOrder, GetCount(),
                      [](const PointRecordView& records, int a, int b) {
                          const double chainageA = records.Chainage(a);
                          const double chainageB = records.Chainage(b);
                          if (chainageA < chainageB - kChainageRunWidth)
                              return true;
                          if (chainageB < chainageA - kChainageRunWidth)
                              return false;
                          return records.Offset(a) < records.Offset(b);
                      });
}

int CPointStore::CheckChainageOrder()
{
    const PointRecordView view = Records();
    const int count = GetCount();
    for (int position = 1; position < count; ++position) {
        const std::uint16_t previous = view.OrderEntry(kFieldChainageOrder, position - 1);
        const std::uint16_t record = view.OrderEntry(kFieldChainageOrder, position);
        if (record == previous || view.Chainage(record) < view.Chainage(previous) - kChainageOrderTolerance)
            return 0;
    }
    return 1;
}

}  // namespace qm
