#pragma once

#include "jobdb/PointStore.h"

namespace qm {

// The point store's batch for the scope of a run of adds, ended however the run ends: the point
// orders are rebuilt once at its end.
class PointBatch {
public:
    explicit PointBatch(CPointStore& store) : store_(store) { store_.BeginBatch(); }
    ~PointBatch() { store_.EndBatch(); }
    PointBatch(const PointBatch&) = delete;
    PointBatch& operator=(const PointBatch&) = delete;

private:
    CPointStore& store_;
};

}  // namespace qm
