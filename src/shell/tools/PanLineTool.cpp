#include "shell/tools/PanLineTool.h"

#include "shell/QmSuperView.h"

namespace qm {

namespace {

std::vector<DcPoint> LineShape(DcPoint anchor, DcPoint end)
{
    return {anchor, end};
}

}  // namespace

PanLineTool::PanLineTool(CQmSuperView& view) : RubberBandTool(view, LineShape, m_panState) {}

// The redraw takes the line off, whether or not the window moved.
void PanLineTool::Release(const MousePosition& at)
{
    End();
    const DcPoint end{at.x, at.y};
    if (end != Anchor())
        View().PanAlong(Anchor(), end);
    View().Redraw();
}

}  // namespace qm
