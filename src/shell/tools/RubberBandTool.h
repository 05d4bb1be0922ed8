#pragma once

#include "shell/tools/MouseTool.h"
#include "shell/tools/RubberBand.h"

#include <qnamespace.h>

namespace qm {

class CQmSuperView;

// A tool whose press anchors a rubber band that follows the mouse until the release. Its state is
// 1 while it is armed and 2 while the band is dragged.
class RubberBandTool : public MouseTool {
public:
    bool TakesPress() const override { return state_ != 0; }
    void Press(const MousePosition& at) override;
    bool Drags() const override { return state_ == 2; }
    void Move(const MousePosition& at) override { band_.Follow({at.x, at.y}); }
    void OverlayCleared() override { band_.Forget(); }

protected:
    // state: the tool's own state under its documented name (a member of the derived tool, which the
    // base only refers to).
    RubberBandTool(CQmSuperView& view, RubberBand::Shape shape, int& state);

    CQmSuperView& View() const { return view_; }
    // The band's anchor, the press's position.
    DcPoint Anchor() const { return band_.Anchor(); }
    // The command arms the tool and shows its cursor; the release or a disarm ends it and puts the
    // view's own cursor back.
    void ArmWith(Qt::CursorShape cursor);
    void End();

private:
    CQmSuperView& view_;
    RubberBand band_;
    int& state_;
};

}  // namespace qm
