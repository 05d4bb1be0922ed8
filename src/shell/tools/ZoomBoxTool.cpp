#include "shell/tools/ZoomBoxTool.h"

#include "shell/QmSuperView.h"

namespace qm {

namespace {

std::vector<DcPoint> BoxShape(DcPoint anchor, DcPoint end)
{
    return {anchor, {end.x, anchor.y}, end, {anchor.x, end.y}, anchor};
}

}  // namespace

ZoomBoxTool::ZoomBoxTool(CQmSuperView& view) : RubberBandTool(view, BoxShape, m_zoomState) {}

void ZoomBoxTool::Arm()
{
    m_zoomWindow = 1;
    ArmWith(Qt::CrossCursor);
}

void ZoomBoxTool::Disarm()
{
    m_zoomWindow = 0;
    End();
}

// The zoom redraws the view, which takes the box off.
void ZoomBoxTool::Release(const MousePosition& at)
{
    End();
    if (m_zoomWindow == 0)
        return;
    m_zoomWindow = 0;
    View().ZoomToBox(Anchor(), {at.x, at.y});
}

}  // namespace qm
