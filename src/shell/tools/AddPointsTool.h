#pragma once

#include "shell/tools/ModeTool.h"

namespace qm {

// The Add Points mode: a press stores a point at the position clicked with the job's modes, numbered
// from the status bar's point number (the job's next number while that is unset), labels it and
// moves the status bar on to the next number.
class AddPointsTool final : public ModeTool {
public:
    explicit AddPointsTool(CQm1View& view) : ModeTool(view, m_addPointsMode) {}

    void Press(const MousePosition& at) override;

    int m_addPointsMode = 0;
};

}  // namespace qm
