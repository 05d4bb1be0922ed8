// What keeps processes that share a job's points safe from each other: the writer lock around
// every change of the records and orders, and the checks of the live header before it is used.

#include "jobdb/PointStore.h"
#include "jobdb/PointStoreMessages.h"

namespace qm {

bool CPointStore::BeginWriting()
{
    if (!m_header || m_damaged)
        return false;
    if (m_writingDepth++ > 0)
        return true;
    if (!m_group.LockWriting()) {
        --m_writingDepth;
        ShowMessage(PointStoreMessages::PointsNotChanged(m_job, m_group.Error()));
        return false;
    }
    return true;
}

void CPointStore::EndWriting()
{
    if (m_writingDepth > 0 && --m_writingDepth == 0)
        m_group.UnlockWriting();
}

bool CPointStore::CheckLiveHeader()
{
    if (!m_header || m_damaged)
        return false;
    // Nothing past the header's first page is touched before its size is known to hold. A header
    // still being set up (no layout yet) has only its size to check.
    std::string fault = m_headerMapping.IsWhole() ? "" : "its header was cut short";
    if (fault.empty() && m_layout.stride != 0)
        fault = HeaderLayoutFault(*m_header);
    if (fault.empty())
        return true;
    TreatAsDamaged(fault);
    return false;
}

void CPointStore::TreatAsDamaged(const std::string& fault)
{
    if (m_damaged)
        return;
    m_damaged = true;
    ShowMessage(m_opening ? PointStoreMessages::SharedHeaderDamaged(m_job, fault)
                          : PointStoreMessages::SharedMemoryDamaged(m_job, fault));
    UnmapSegments();
    m_layout = FieldLayout();
    m_headerMapping.Abandon();
    m_pointFileMapping.Close();
    m_pointFile = nullptr;
    m_pointChangesMapping.Close();
    m_pointChanges = nullptr;
    m_grid.Clear();
    m_places.reset();
}

}  // namespace qm
