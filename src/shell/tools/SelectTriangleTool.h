#pragma once

#include "shell/tools/ModeTool.h"

namespace qm {

// The independent triangle selection: a press inside a triangle of the working surface model adds it
// to the job's selected triangles and highlights it.
class SelectTriangleTool final : public ModeTool {
public:
    explicit SelectTriangleTool(CQm1View& view) : ModeTool(view, m_selectTriangleMode) {}

    void Press(const MousePosition& at) override;

    int m_selectTriangleMode = 0;
};

}  // namespace qm
