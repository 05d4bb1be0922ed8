#pragma once

#include "shell/tools/RubberBandTool.h"

#include <functional>

namespace qm {

// The Zoom command's box. The command arms it (the cross cursor); the press anchors a box that
// follows the mouse, and the release zooms the view to the box (CQmSuperView::ZoomToBox).
// m_zoomWindow is 1 from the command until the zoom; m_zoomState is 1 while armed and 2 while the box
// is dragged.
class ZoomBoxTool final : public RubberBandTool {
public:
    explicit ZoomBoxTool(CQmSuperView& view);

    // The Zoom command.
    void Arm();
    // A box for another use: its release gives the two corners (client pixels) to take in place of
    // zooming.
    void ArmForBox(std::function<void(DcPoint, DcPoint)> take);
    // Armed by the command with no box dragged, when the view's single-key zooms act.
    bool IsArmed() const { return m_zoomWindow == 1 && m_zoomState == 1; }
    void Disarm();

    void Release(const MousePosition& at) override;

    int m_zoomWindow = 0;
    int m_zoomState = 0;

private:
    std::function<void(DcPoint, DcPoint)> take_;
};

}  // namespace qm
