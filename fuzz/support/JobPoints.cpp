#include "support/JobPoints.h"

#include "jobdb/PointStore.h"

namespace qm::fuzz {

bool OpenSaveAndClose()
{
    CPointStore store;
    if (!store.Open("", ScratchFolder(), kJobName, kAllFields, kStoreModeDb, 0))
        return false;
    const bool saved = store.Save() != 0;
    return store.Close() && saved;
}

}  // namespace qm::fuzz
