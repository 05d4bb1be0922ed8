#pragma once

#include "shell/tools/MouseTool.h"

namespace qm {

class CQm1View;
struct PickedPosition;

// A bearing an entry edit measures from two points. Its "BearMsg" request 1 sets the main frame's
// m_bearingSnap to 1; each press that picks a point sends the requester the point's number and
// position, and a typed point number ("CalcMsg" kSnapPointNumber) counts as a pick too. The first
// point makes the state 2; the second completes the snap (0), and the requester takes the focus back.
class BearingSnapTool final : public MouseTool {
public:
    explicit BearingSnapTool(CQm1View& view) : view_(view) {}

    bool TakesPress() const override;
    // A press far from every point picks nothing.
    void Press(const MousePosition& at) override;
    // The reply to a point picked or typed: its position (code 8), then, when it is the second, the
    // snap complete (code 10).
    void Advance(const PickedPosition& position);

private:
    CQm1View& view_;
};

}  // namespace qm
