#pragma once

#include "shell/tools/MouseTool.h"
#include "shell/tools/RubberBand.h"

namespace qm {

class CMainFrame;
class CQm1View;

// A distance an entry edit measures with the mouse. Its "BearMsg" request 2 sets the main frame's
// m_distanceSnap to 1; the press sends the requester its position and starts a rubber line
// (m_distanceSnap 2); each move sends the line's end; the release sends the end and completes the
// snap (0), and the requester takes the focus back.
class DistanceSnapTool final : public MouseTool {
public:
    explicit DistanceSnapTool(CQm1View& view);

    bool TakesPress() const override;
    void Press(const MousePosition& at) override;
    bool Drags() const override;
    void Move(const MousePosition& at) override;
    void Release(const MousePosition& at) override;
    void OverlayCleared() override { line_.Forget(); }

private:
    // The snap's state on the main frame: 0 without a frame.
    int State() const;

    CQm1View& view_;
    RubberBand line_;
};

}  // namespace qm
