/*
 * Removes a string from its folder and keeps the document's string selection pointing at the same
 * strings as before.
 */
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"

#include <algorithm>

namespace qm {

void CQm1Doc::RemoveString(CStringFolder* folder, int s)
{
    if (folder == nullptr || s < 0 || s >= folder->GetStore().GetStringCount())
        return;
    folder->RemoveString(s);
    // Must come before the renumbering: with string 2 removed, a selected 3 becomes 2 and would
    // otherwise be erased as well.
    std::erase(m_selectedStrings, SelectedString{folder, s});
    for (SelectedString& entry : m_selectedStrings) {
        if (entry.folder == folder && entry.stringIndex > s)
            --entry.stringIndex;
    }
}

}  // namespace qm
