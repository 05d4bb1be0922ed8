// The four sort orders of the point store: the full rebuild and moving one changed record.

#include "common/ProgressText.h"
#include "jobdb/OrderRebuild.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace qm {

// A negative offset marks a field the layout leaves out. Without a header no field is kept, so
// callers need not test for one first.
bool CPointStore::KeepsField(PointField field) const
{
    return m_header && m_layout.offsets[field] >= 0;
}

namespace {

constexpr int kOrderCount = 4;

// A record of the store as a rebuild copies it.
struct ViewedRecord {
    // Held by reference, so a ViewedRecord must not outlive the view it was made from.
    const PointRecordView& records;
    int index;

    std::uint16_t OrderEntry(PointField order) const { return records.OrderEntry(order, index); }
    std::int32_t Number() const { return records.Number(index); }
    double Easting() const { return records.Easting(index); }
    double Northing() const { return records.Northing(index); }
    double Chainage() const { return records.Chainage(index); }
    double Offset() const { return records.Offset(index); }
};

}  // namespace

// One pass over the records gathers keys and order entries alike, since entry p of an order is
// stored in record p. The same index therefore serves as the record for its keys and as the
// position for its order entries. The sorting then works on these copies and not on the records.
SortOrderCopies CPointStore::CopySortOrders(bool numberOrderOnly)
{
    const int count = GetCount();
    SortOrderCopies copies;
    copies.Prepare(static_cast<std::size_t>(count), numberOrderOnly,
                   [this](PointField field) { return KeepsField(field); });
    const PointRecordView records = Records();
    for (int index = 0; index < count; ++index)
        copies.Take(ViewedRecord{records, index});
    return copies;
}

// Takes no lock itself, so the caller must hold the writing scope, and entries may not be longer
// than the record count.
void CPointStore::WriteOrder(PointField order, const std::vector<std::uint16_t>& entries)
{
    const PointRecordView records = Records();
    for (std::size_t position = 0; position < entries.size(); ++position)
        records.SetOrderEntry(order, static_cast<int>(position), entries[position]);
}

void CPointStore::RebuildNumberOrder()
{
    SortOrderCopies copies = CopySortOrders(true);
    // The order is written only when the copied entries do not already match the keys. The keys
    // are moved away here, so the copies are spent afterwards.
    if (copies.number.rebuilt && !OrderIsValid(copies.number.entries, copies.number.keys))
        WriteOrder(kFieldNumberOrder, RecordsInKeyOrder(std::move(copies.number.keys)));
    // A batch that goes on files its later points apart from the order now sorted.
    if (m_deferResort)
        m_batchNumbers.Begin(GetCount());
}

// Outside a batch there is nothing to settle, and neither is there in a batch that has no record
// past its sorted part. With a batch begun at record 100 and 105 records, the rebuild sorts all
// 105 and begins the batch anew at 105, so the next call returns at once.
void CPointStore::SettleNumberOrder()
{
    if (!m_deferResort || (m_batchNumbers.Active() && m_batchNumbers.FirstRecord() >= GetCount()))
        return;
    WritingScope writing(*this);
    if (writing.Held())
        RebuildNumberOrder();
}

void CPointStore::ReindexPointStore()
{
    Reindex(nullptr);
}

// Copies passed in are moved from and must not be used again by the caller. They have to describe
// the records as they are now, because the rebuild sorts by them without reading the store again.
void CPointStore::Reindex(SortOrderCopies* copied)
{
    const int count = GetCount();
    if (count == 0)
        return;
    WritingScope writing(*this);
    if (!writing.Held())
        return;
    // The store's records, with each step shown and the progress moved on after each order.
    class StoreRecords : public OrderRebuildTarget {
    public:
        explicit StoreRecords(CPointStore& store) : store_(store) {}
        void ShowStep(const char* text) override { ShowProgressText(text); }
        void WriteOrder(PointField order, const std::vector<std::uint16_t>& entries) override
        {
            store_.WriteOrder(order, entries);
        }
        void ReplaceChainage(int record, float value) override
        {
            store_.Records().SetChainage(record, value);
        }
        void ReplaceOffset(int record, float value) override { store_.Records().SetOffset(record, value); }
        void OrderSettled(PointField order) override
        {
            // A batch that goes on files its later points apart from the number order now sorted.
            if (order == kFieldNumberOrder && store_.m_deferResort)
                store_.m_batchNumbers.Begin(store_.GetCount());
            // Relies on the four order fields being numbered in a row from kFieldNumberOrder: the
            // first gives 1 of 4, and the last gives 4, which reports 0 of 0 instead.
            const int done = order - kFieldNumberOrder + 1;
            if (done < kOrderCount)
                UiServices::Current().Progress(done, kOrderCount);
            else
                UiServices::Current().Progress(0, 0);
        }

    private:
        CPointStore& store_;
    };
    SortOrderCopies copies = copied ? std::move(*copied) : CopySortOrders(false);
    StoreRecords target(*this);
    RebuildOrders(copies, target);
}

// One step of an insertion sort: the other entries below `end` must already be in order. Entries
// between the old and the new place shift by one, and the record is written once at the end. With
// numbers 10, 20, 30, 40 in order 0, 1, 2, 3, changing record 0 to 35 gives 1, 2, 0, 3.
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
    // Tries the position equal to the record index first, which saves the search when the record
    // stands there.
    int position = index;
    if (entry(position) != index) {
        position = 0;
        while (position < count && entry(position) != index)
            ++position;
        // A record the order does not list is left out, and the order stays as it was.
        if (position == count)
            return;
    }
    // The direction is chosen once, and from position 0 the only way is up. `before` must be
    // strict, so a record stops beside its equals instead of passing them.
    const bool up = position == 0 || (position < count - 1 && before(view, entry(position + 1), index));
    if (up) {
        while (position < count - 1 && before(view, entry(position + 1), index)) {
            // From here until the final write the record's own index is missing from the order,
            // which is why the comparisons take `index` and not the entry at `position`.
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
        // Positions from the batch's first record on belong to the batch, so the move must end
        // before them: with 100 earlier records it stays within 0 to 99.
        end = m_batchNumbers.FirstRecord();
    }
    MoveRecordInOrder(index, kFieldNumberOrder, end, [](const PointRecordView& records, int a, int b) {
        return NumberMagnitude(records.Number(a)) < NumberMagnitude(records.Number(b));
    });
}

// During a batch this order is left as it is. SettleNumberOrder sorts the number order alone, so
// it takes a full rebuild such as ReindexPointStore to bring this one up to date.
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
                          // Reached when neither chainage lies more than the run width below the
                          // other. Two points at chainage 100 with offsets 2 and -1.5 are ordered
                          // with -1.5 first.
                          return records.Offset(a) < records.Offset(b);
                      });
}

// Gives 1 when each neighbouring pair is in order, which includes a store of no or one record, and
// 0 at the first pair that is not.
int CPointStore::CheckChainageOrder()
{
    const PointRecordView view = Records();
    const int count = GetCount();
    for (int position = 1; position < count; ++position) {
        const std::uint16_t previous = view.OrderEntry(kFieldChainageOrder, position - 1);
        const std::uint16_t record = view.OrderEntry(kFieldChainageOrder, position);
        // A chainage may fall back by up to the tolerance, since points within a run are ordered
        // by offset. Two equal neighbours mean a record is listed twice.
        if (record == previous || view.Chainage(record) < view.Chainage(previous) - kChainageOrderTolerance)
            return 0;
    }
    return 1;
}

}  // namespace qm
