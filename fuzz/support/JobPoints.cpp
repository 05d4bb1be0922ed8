/*
 * Passes the scratch job once through a point store; the two public entries differ only in store
 * mode and unit code.
 */
#include "support/JobPoints.h"

#include "common/UnitTables.h"
#include "jobdb/PointStore.h"

namespace qm::fuzz {

namespace {

bool OpenSaveAndClose(int mode, int unitCode)
{
    CPointStore store;
    if (!store.Open("", ScratchFolder(), kJobName, kAllFields, mode, unitCode))
        return false;
    const bool saved = store.Save() != 0;
    // Close stands first so that a failed save cannot skip it.
    return store.Close() && saved;
}

}  // namespace

bool OpenSaveAndClose()
{
    return OpenSaveAndClose(kStoreModeDb, 0);
}

bool OpenCollectorSaveAndClose()
{
    return OpenSaveAndClose(kStoreModeCollector, kDecimalFeet);
}

}  // namespace qm::fuzz
