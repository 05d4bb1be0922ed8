#pragma once

#include "common/WorldPoint.h"
#include "shell/tools/MouseTool.h"
#include "shell/tools/RubberBand.h"

namespace qm {

class CQm1View;

// The entry of contour label lines in the plan view. Armed, the click counter is 1: a click with an
// odd counter takes a line's first point, one with an even counter its second, and the line goes to
// the job's <job>.ncl (the entry's first line replacing what the file held); between the two the
// mouse drags a rubber line from the first point. Enter ends the entry: the contours are labelled
// where the lines cross them and the view is drawn again.
class ContourLabelTool final : public MouseTool {
public:
    explicit ContourLabelTool(CQm1View& view);

    void Arm() { m_labelClicks = 1; }
    bool IsArmed() const { return m_labelClicks >= 1; }

    bool TakesPress() const override { return IsArmed(); }
    void Press(const MousePosition& at) override { ContourLabelClick(at); }
    bool Drags() const override { return IsArmed() && m_labelClicks % 2 == 0; }
    void Move(const MousePosition& at) override { ContourLabelRubberBand(at); }
    bool Finish() override;
    // Escape or another mode: the entry stops; the lines already entered stay in the file.
    void Cancel() override;
    void OverlayCleared() override { band_.Forget(); }

    void ContourLabelClick(const MousePosition& at);
    void ContourLabelRubberBand(const MousePosition& at);
    // Counter 0, then the labels from the lines and a redraw.
    void EndContourLabelLines();

    int m_labelClicks = 0;

private:
    CQm1View& view_;
    RubberBand band_;
    WorldPoint first_;
};

}  // namespace qm
