#pragma once

#include <memory>
#include <string>

namespace qm {

class CPointStore;

// Leaves a point store without writing anything, then frees it.
struct ReleaseUnwritten {
    void operator()(CPointStore* store) const;
};

// Another job's point store as a surface model reads it: every field but the descriptions, so it
// never writes its files, and it is released unwritten when dropped.
using OtherJobStore = std::unique_ptr<CPointStore, ReleaseUnwritten>;

// The point file at path opened as above. Null when it does not open, and after a warning when no
// file is there.
OtherJobStore OpenOtherJobStore(const std::string& path);

}  // namespace qm
