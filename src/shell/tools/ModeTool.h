#pragma once

#include "shell/tools/MouseTool.h"

namespace qm {

class CQm1View;

// A mode of the plan view that a command switches on and off and Escape switches off; while it is
// on, a press goes to it unless a tool before it in the order takes the press.
class ModeTool : public MouseTool {
public:
    bool IsOn() const { return mode_ != 0; }
    void SwitchOn(bool on) { mode_ = on ? 1 : 0; }
    void Toggle() { SwitchOn(!IsOn()); }

    bool TakesPress() const override { return IsOn(); }
    void Cancel() override { SwitchOn(false); }

protected:
    // mode: the tool's own state under its documented name, 1 while the mode is on (a member of the
    // derived tool, which the base only refers to).
    ModeTool(CQm1View& view, int& mode) : view_(view), mode_(mode) {}

    CQm1View& View() const { return view_; }

private:
    CQm1View& view_;
    int& mode_;
};

}  // namespace qm
