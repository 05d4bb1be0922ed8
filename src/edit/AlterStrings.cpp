/*
 * Writes the chosen attributes into the store of each selected string's own folder and sends the
 * views one job-data hint after the whole loop.
 */
#include "edit/AlterStrings.h"

#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"

namespace qm {

void AlterSelectedStrings(CQm1Doc& document, const StringAttributeChanges& changes)
{
    // An attribute counts as changed when it is set at all, so a line type of 0 is still written.
    if (!changes.Any() || document.GetSelectedStrings().empty())
        return;
    for (const SelectedString& entry : document.GetSelectedStrings()) {
        CStringStore& strings = entry.folder->GetStore();
        const int s = entry.stringIndex;
        if (changes.stringClass)
            strings.SetStringClass(s, *changes.stringClass);
        if (changes.penWord)
            strings.SetPenWord(s, *changes.penWord);
        if (changes.lineType)
            strings.SetLineType(s, *changes.lineType);
        if (changes.lineGroup)
            strings.SetLineGroup(s, *changes.lineGroup);
    }
    document.UpdateAllViews(kHintJobData);
}

}  // namespace qm
