/*
 * Passes one press to a waiting dialog as up to three messages: point number, clicked position,
 * then string. Press chooses the receiver first and stops if there is none.
 */
#include "shell/tools/DialogPicksTool.h"

#include "common/CoordMsg.h"
#include "document/PlanPicking.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "shell/CoordMsgSending.h"
#include "shell/Qm1View.h"

namespace qm {

bool DialogPicksTool::TakesPress() const
{
    // A calculation dialog takes the press even while points are being added; only the string
    // dialog gives way to that mode.
    return view_.CurrentDialog() != nullptr ||
           (view_.StringDialog() != nullptr && !view_.m_addPointsTool.IsOn());
}

void DialogPicksTool::Press(const MousePosition& at)
{
    QWidget* target = view_.CurrentDialog();
    // The string dialog replaces the calculation dialog only while it is enabled and marked as
    // having the focus; otherwise the target stays as it was, possibly null.
    if (QWidget* strings = view_.StringDialog();
        strings != nullptr && strings->isEnabled() && view_.m_stringDialogHasFocus == 1)
        target = strings;
    if (target == nullptr)
        return;
    CPointStore* store = view_.Store();
    if (const std::optional<int> picked = view_.PickPoint(at.x, at.easting, at.northing))
        SendCoordMsg(target, coord_msg::kPointNumber, static_cast<int>(store->GetNumber(*picked)));
    // This is the raw click with height 0, even when a point was picked just before.
    const PickedPosition position{at.easting, at.northing, 0.0};
    SendCoordMsg(target, coord_msg::kPosition, &position);
    CQm1Doc* document = view_.GetDocument();
    if (document == nullptr)
        return;
    const StringPick nearest = NearestString(document->GetStringFolders(), at.easting, at.northing);
    if (IsStringPicked(nearest, view_.m_transforms)) {
        const PickedString string{nearest.folder->GetName(), nearest.stringId, nearest.folder,
                                  nearest.stringIndex};
        SendCoordMsg(target, coord_msg::kPickedString, &string);
    }
}

}  // namespace qm
