#pragma once

#include "shell/tools/PlacementTool.h"

#include <string>

namespace qm {

// Insert a Symbol: the pending symbol's box, m_symbolBoxWidth by m_symbolBoxHeight pixels, follows
// the mouse centred on it; the press places the symbol there, a new entry of the job's symbols used
// (on no point). m_symbolMode is 1 while it is pending.
class SymbolTool final : public PlacementTool {
public:
    explicit SymbolTool(CQm1View& view);

    // The symbol of that picture file, scale and rotation (degrees) becomes pending; boxPixels is its
    // scaled size on the screen, held within 30000 pixels either way.
    void Arm(const std::string& name, double scale, double rotation, int boxPixels);

    int m_symbolMode = 0;
    std::string m_symbolName;
    double m_symbolScale = 1.0;
    double m_symbolRotation = 0.0;
    int m_symbolBoxWidth = 0;
    int m_symbolBoxHeight = 0;

private:
    void Place(const MousePosition& at) override;
};

}  // namespace qm
