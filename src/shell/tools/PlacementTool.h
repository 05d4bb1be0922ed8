#pragma once

#include "shell/tools/MouseTool.h"
#include "shell/tools/RubberBand.h"

#include <vector>

namespace qm {

class CQm1View;

// Something the plan view places with one click: while it is pending its outline follows the mouse
// (the moves go to it whether a button is down or not), and the press places it where the mouse is
// and ends the mode. Escape, or another mode switched on, drops it.
class PlacementTool : public MouseTool {
public:
    bool IsPending() const { return mode_ != 0; }

    bool TakesPress() const override { return IsPending(); }
    void Press(const MousePosition& at) override;
    bool Drags() const override { return IsPending(); }
    void Move(const MousePosition& at) override { outline_.Follow({at.x, at.y}); }
    void Cancel() override { Drop(); }
    void OverlayCleared() override { outline_.Forget(); }

protected:
    // outline: the figure about the mouse (its anchor is not used). mode: the tool's own state under
    // its documented name, 1 while pending (a member of the derived tool).
    PlacementTool(CQm1View& view, RubberBand::Shape outline, int& mode);

    CQm1View& View() const { return view_; }
    // The item becomes pending; its outline shows at the next move.
    void Arm();
    // Places the item at the position; the outline is off the screen and the mode ended already.
    virtual void Place(const MousePosition& at) = 0;

private:
    void Drop();

    CQm1View& view_;
    RubberBand outline_;
    int& mode_;
};

// The outline of a rectangle of the size from its lower left corner in client pixels: the first side
// along the bearing (degrees clockwise from the screen's up), the second turned 90 degrees
// anticlockwise from it, back along the first and to the corner; each step truncated to whole pixels.
std::vector<DcPoint> RectangleOutline(DcPoint corner, DcSize size, double bearingDegrees);

}  // namespace qm
