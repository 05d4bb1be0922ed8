/*
 * Finds the string nearest the press and, when it is within reach, makes it current, highlights it
 * and toggles its selection.
 */
#include "shell/tools/SelectStringTool.h"

#include "document/CalcMsg.h"
#include "document/PlanPicking.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "shell/Qm1View.h"

namespace qm {

void SelectStringTool::Press(const MousePosition& at)
{
    CQm1Doc* document = View().GetDocument();
    if (document == nullptr)
        return;
    const StringPick nearest = NearestString(document->GetStringFolders(), at.easting, at.northing);
    if (!IsStringPicked(nearest, View().m_transforms))
        return;
    // Set before the message, which passes the folder but no string index.
    nearest.folder->SetCurrentString(nearest.stringIndex);
    View().OnCalcMsg(calc_msg::kHighlightString, nearest.folder);
    document->ToggleStringSelection(nearest.folder, nearest.stringIndex);
}

}  // namespace qm
