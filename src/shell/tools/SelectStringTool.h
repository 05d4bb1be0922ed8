#pragma once

#include "shell/tools/ModeTool.h"

namespace qm {

// The single string selection: a press on a string (or inside a closed one) makes it its folder's
// current string, highlights it and toggles it in the job's selected strings.
class SelectStringTool final : public ModeTool {
public:
    explicit SelectStringTool(CQm1View& view) : ModeTool(view, m_selectStringMode) {}

    void Press(const MousePosition& at) override;

    int m_selectStringMode = 0;
};

}  // namespace qm
