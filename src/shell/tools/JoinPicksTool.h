#pragma once

#include "shell/tools/MouseTool.h"

namespace qm {

class CQm1View;

// Clicks for the Join dialog while it is open, before any calculation dialog: a point near the
// click, else a string segment near it, else the position clicked.
class JoinPicksTool final : public MouseTool {
public:
    explicit JoinPicksTool(CQm1View& view) : view_(view) {}

    bool TakesPress() const override;
    void Press(const MousePosition& at) override;

private:
    CQm1View& view_;
};

}  // namespace qm
