/*
 * Keeps the state that the mouse routing reads: 1 once armed, 2 from the press, 0 at the end, with
 * the cursor set and put back alongside.
 */
#include "shell/tools/RubberBandTool.h"

#include "shell/QmSuperView.h"

namespace qm {

RubberBandTool::RubberBandTool(CQmSuperView& view, RubberBand::Shape shape, int& state)
    : view_(view), band_(view, shape), state_(state)
{
}

void RubberBandTool::Press(const MousePosition& at)
{
    band_.Begin({at.x, at.y});
    state_ = 2;
}

void RubberBandTool::ArmWith(Qt::CursorShape cursor)
{
    state_ = 1;
    view_.setCursor(cursor);
}

void RubberBandTool::End()
{
    state_ = 0;
    view_.unsetCursor();
}

}  // namespace qm
