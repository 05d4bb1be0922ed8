#pragma once

#include "shell/tools/ModeTool.h"

namespace qm {

// The single point selection: a press within reach of a point (asking which when several are near)
// adds it to the job's selected points and labels it.
class SelectPointTool final : public ModeTool {
public:
    explicit SelectPointTool(CQm1View& view) : ModeTool(view, m_selectPointMode) {}

    void Press(const MousePosition& at) override;

    int m_selectPointMode = 0;
};

}  // namespace qm
