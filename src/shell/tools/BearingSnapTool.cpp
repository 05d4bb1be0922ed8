/*
 * Turns presses near stored points into the picks that define a bearing. The progress lives in the
 * main frame's m_bearingSnap, not in the tool. Press finds a point and sends its number, then
 * passes the stored position, not the clicked one, to Advance, which sends it and moves the state
 * on.
 */
#include "shell/tools/BearingSnapTool.h"

#include "common/CoordMsg.h"
#include "jobdb/PointStore.h"
#include "shell/CoordMsgSending.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"

namespace qm {

bool BearingSnapTool::TakesPress() const
{
    const CMainFrame* frame = view_.Frame();
    return frame != nullptr && frame->m_bearingSnap > 0;
}

void BearingSnapTool::Press(const MousePosition& at)
{
    const std::optional<int> picked = view_.PickPoint(at.x, at.easting, at.northing);
    CMainFrame* frame = view_.Frame();
    // A miss leaves the state alone, so the same pick can be tried again.
    if (!picked || frame == nullptr)
        return;
    CPointStore& store = *view_.Store();
    const PickedPosition position{store.GetEasting(*picked), store.GetNorthing(*picked),
                                  store.GetHeight(*picked)};
    SendCoordMsg(frame->PickTarget(), coord_msg::kPointNumber, static_cast<int>(store.GetNumber(*picked)));
    Advance(position);
}

void BearingSnapTool::Advance(const PickedPosition& position)
{
    CMainFrame* frame = view_.Frame();
    if (frame == nullptr)
        return;
    QObject* requester = frame->PickTarget();
    SendCoordMsg(requester, coord_msg::kPosition, &position);
    if (frame->m_bearingSnap == 1) {
        frame->m_bearingSnap = 2;
    } else if (frame->m_bearingSnap == 2) {
        // The second position goes out twice, first as kPosition and then as the completion.
        SendCoordMsg(requester, coord_msg::kSnapComplete, &position);
        FocusPickTarget(requester);
        frame->m_bearingSnap = 0;
    }
}

}  // namespace qm
