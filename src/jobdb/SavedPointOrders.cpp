/*
 * Carries the store's four orders over to the records being saved and then puts them through
 * RebuildOrders, the same routine the live store uses. The entries are first translated to saved
 * indexes and written into the saved records. Keys and entries are then copied from those records,
 * and the rebuild writes its corrections back into them through SavedRecords.
 */
#include "jobdb/SavedPointOrders.h"

#include "jobdb/OrderRebuild.h"

#include <array>

namespace qm {

namespace {

constexpr std::array<PointField, 4> kOrders = {kFieldNumberOrder, kFieldChainageOrder, kFieldEastingOrder,
                                               kFieldNorthingOrder};

void SetOrderEntry(CPointRecord& record, PointField order, std::uint16_t entry)
{
    switch (order) {
    case kFieldNumberOrder: record.numberOrder = entry; break;
    case kFieldChainageOrder: record.chainageOrder = entry; break;
    case kFieldEastingOrder: record.eastingOrder = entry; break;
    // Any field other than the three above lands here, so pass only fields from kOrders.
    default: record.northingOrder = entry; break;
    }
}

// The saved records as a rebuild writes them.
class SavedRecords : public OrderRebuildTarget {
public:
    explicit SavedRecords(std::vector<CPointRecord>& records) : records_(records) {}
    void WriteOrder(PointField order, const std::vector<std::uint16_t>& entries) override
    {
        for (std::size_t position = 0; position < entries.size(); ++position)
            SetOrderEntry(records_[position], order, entries[position]);
    }
    void ReplaceChainage(int record, float value) override
    {
        records_[static_cast<std::size_t>(record)].chainage = value;
    }
    void ReplaceOffset(int record, float value) override
    {
        records_[static_cast<std::size_t>(record)].offset = value;
    }

private:
    std::vector<CPointRecord>& records_;
};

}  // namespace

void IndexSavedRecords(const PointRecordView& store, int count, const std::vector<std::uint16_t>& savedIndex,
                       std::vector<CPointRecord>& saved)
{
    for (const PointField order : kOrders) {
        std::size_t position = 0;
        for (int storePosition = 0; storePosition < count; ++storePosition) {
            const std::uint16_t record = store.OrderEntry(order, storePosition);
            // With record 1 of four left out, savedIndex is 0, kNotFound, 1, 2, and the store
            // order 3, 1, 0, 2 becomes 2, 0, 1. The bounds tests skip entries that name no record
            // and stop repeated ones from running past the end.
            if (record < savedIndex.size() && savedIndex[record] != kNotFound && position < saved.size())
                SetOrderEntry(saved[position++], order, savedIndex[record]);
        }
        // An order that did not list every saved record is sorted below.
        for (; position < saved.size(); ++position)
            SetOrderEntry(saved[position], order, kNotFound);
    }
    static const FieldLayout kFileLayout = LayoutForMask(kAllFields);
    SortOrderCopies copies;
    copies.Prepare(saved.size(), false, [](PointField) { return true; });
    // Must follow the loop above, because the copies take the order entries just written along
    // with the keys.
    for (CPointRecord& record : saved)
        copies.Take(FileRecordKeys{record, kFileLayout});
    SavedRecords target(saved);
    RebuildOrders(copies, target);
}

}  // namespace qm
