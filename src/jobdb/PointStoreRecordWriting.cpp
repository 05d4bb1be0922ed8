// The point store's writing of many records in one pass: its start and end.

#include "jobdb/PointStoreRecordWriting.h"

namespace qm {

CPointStore::RecordWriting::RecordWriting(CPointStore& store)
    : store_(store), records_(store.Records()), noteMoves_(store.m_grid.IsBuilt())
{
    ++store_.m_openRecordWritings;
}

CPointStore::RecordWriting::~RecordWriting()
{
    --store_.m_openRecordWritings;
    if (changed_)
        store_.NotePointsChanged(moved_);
}

}  // namespace qm
