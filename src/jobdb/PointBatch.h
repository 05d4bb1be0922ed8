#pragma once

#include "jobdb/PointStore.h"

namespace qm {

// The point store's batch for the scope of a run of adds, ended however the run ends: the point
// orders are rebuilt once at its end. Inside a batch the caller already runs it does nothing, so
// the outer run's end rebuilds the orders once; without a store it does nothing either.
class PointBatch {
public:
    explicit PointBatch(CPointStore& store) : PointBatch(&store) {}
    explicit PointBatch(CPointStore* store)
        : store_(store != nullptr && !store->m_batchMode ? store : nullptr)
    {
        if (store_ != nullptr)
            store_->BeginBatch();
    }
    ~PointBatch() { End(); }
    PointBatch(const PointBatch&) = delete;
    PointBatch& operator=(const PointBatch&) = delete;

    // Ends the batch before the scope does; nothing after the first end.
    void End()
    {
        if (store_ != nullptr)
            store_->EndBatch();
        store_ = nullptr;
    }

private:
    CPointStore* store_;
};

}  // namespace qm
