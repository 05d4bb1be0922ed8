#pragma once

#include "shell/tools/MouseTool.h"

namespace qm {

class CQm1View;

// Picks for the calculation dialog the view keeps, or for its string dialog while that takes the
// picks (while points are added the string dialog gets the stored points instead). A press sends the
// point picked, if any, the position clicked and the string picked, if any.
class DialogPicksTool final : public MouseTool {
public:
    explicit DialogPicksTool(CQm1View& view) : view_(view) {}

    bool TakesPress() const override;
    void Press(const MousePosition& at) override;

private:
    CQm1View& view_;
};

}  // namespace qm
