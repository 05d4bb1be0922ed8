#pragma once

#include "shell/tools/RubberBandTool.h"

namespace qm {

// The Pan command's line. The command arms it (the open hand); the press anchors a line that follows
// the mouse, and the release moves the view's window by the line (CQmSuperView::PanAlong) and draws
// the view again. m_panState is 1 while armed and 2 while the line is dragged.
class PanLineTool final : public RubberBandTool {
public:
    explicit PanLineTool(CQmSuperView& view);

    // The Pan command. The press starts the line and Qt keeps the mouse for the view until the
    // release, so nothing is captured here.
    void Arm() { ArmWith(Qt::OpenHandCursor); }

    void Release(const MousePosition& at) override;

    int m_panState = 0;
};

}  // namespace qm
