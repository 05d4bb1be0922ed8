/*
 * Arms a box drag and at the release hands the two corners to a stored callback, or to the view's
 * zoom when there is none.
 */
#include "shell/tools/ZoomBoxTool.h"

#include "shell/QmSuperView.h"

#include <utility>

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
    take_ = nullptr;
    m_zoomWindow = 1;
    ArmWith(Qt::CrossCursor);
}

void ZoomBoxTool::ArmForBox(std::function<void(DcPoint, DcPoint)> take)
{
    // Arm empties take_, so the callback has to be stored after it.
    Arm();
    take_ = std::move(take);
}

void ZoomBoxTool::Disarm()
{
    take_ = nullptr;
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
    // The callback is moved out before it is called, so it may arm the tool again without losing
    // what that stores.
    if (const auto take = std::exchange(take_, nullptr))
        take(Anchor(), {at.x, at.y});
    else
        View().ZoomToBox(Anchor(), {at.x, at.y});
}

}  // namespace qm
