/*
 * Reports a mouse drag to the requester as a stream of positions. The main frame's m_distanceSnap
 * holds the state, so the tool keeps only the rubber line. Press, Move and Release run in that
 * order, each sending the current position.
 */
#include "shell/tools/DistanceSnapTool.h"

#include "common/CoordMsg.h"
#include "shell/CoordMsgSending.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"

namespace qm {

namespace {

// A line of no length draws nothing, and its erase passes it over in the same way.
std::vector<DcPoint> SnapLineShape(DcPoint anchor, DcPoint end)
{
    if (end == anchor)
        return {};
    return {anchor, end};
}

void SendPosition(QObject* requester, int code, const MousePosition& at)
{
    const PickedPosition position{at.easting, at.northing, 0.0};
    SendCoordMsg(requester, code, &position);
}

}  // namespace

DistanceSnapTool::DistanceSnapTool(CQm1View& view) : view_(view), line_(view, SnapLineShape) {}

int DistanceSnapTool::State() const
{
    const CMainFrame* frame = view_.Frame();
    // Reading a missing frame as 0 makes TakesPress and Drags false, which is why the handlers can
    // dereference the frame unchecked.
    return frame != nullptr ? frame->m_distanceSnap : 0;
}

bool DistanceSnapTool::TakesPress() const
{
    return State() > 0;
}

bool DistanceSnapTool::Drags() const
{
    return State() == 2;
}

void DistanceSnapTool::Press(const MousePosition& at)
{
    CMainFrame& frame = *view_.Frame();
    line_.Begin({at.x, at.y});
    SendPosition(frame.PickTarget(), coord_msg::kPosition, at);
    // Drags holds only in state 2, so this step is what lets the following moves and the release
    // reach the tool.
    if (frame.m_distanceSnap == 1)
        frame.m_distanceSnap = 2;
}

void DistanceSnapTool::Move(const MousePosition& at)
{
    line_.Follow({at.x, at.y});
    SendPosition(view_.Frame()->PickTarget(), coord_msg::kPosition, at);
}

void DistanceSnapTool::Release(const MousePosition& at)
{
    CMainFrame& frame = *view_.Frame();
    line_.Erase();
    QObject* requester = frame.PickTarget();
    SendPosition(requester, coord_msg::kPosition, at);
    // The end position is sent a second time under the completion code, after the plain position.
    SendPosition(requester, coord_msg::kSnapComplete, at);
    FocusPickTarget(requester);
    frame.m_distanceSnap = 0;
}

}  // namespace qm
