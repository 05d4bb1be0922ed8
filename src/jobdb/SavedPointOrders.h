#pragma once

#include "jobdb/PointRecordView.h"
#include "jobdb/PointStoreLayout.h"

#include <cstdint>
#include <vector>

namespace qm {

// The sort orders of a point file written without some of the store's records (its deleted
// points). `saved` holds the records written, in record order, and savedIndex gives, for each of
// the store's `count` records, its index among them (kNotFound for a record left out). Each of the
// store's orders becomes the order of the saved records: it keeps the records written, named by
// their saved indexes, in the order it had them, and is then checked and sorted as loading the
// file checks and sorts it, so that the file reads back with the very orders it holds.
void IndexSavedRecords(const PointRecordView& store, int count, const std::vector<std::uint16_t>& savedIndex,
                       std::vector<CPointRecord>& saved);

}  // namespace qm
