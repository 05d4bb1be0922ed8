/*
 * Shows a box about the mouse for the pending symbol and records the symbol in the job at the
 * press. The box stays upright whatever m_symbolRotation is; the rotation goes into the recorded
 * entry.
 */
#include "shell/tools/SymbolTool.h"

#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"

#include <algorithm>

namespace qm {

namespace {

// The largest pending symbol box, in pixels.
constexpr int kMaxSymbolBox = 30000;

}  // namespace

SymbolTool::SymbolTool(CQm1View& view)
    : PlacementTool(
          view,
          [this](DcPoint, DcPoint mouse) {
              // Client y grows downwards, so the lower corner is at plus half the height: a box of
              // 40 about (100, 100) starts at (80, 120). The bearing of 90 then runs the first
              // side to the right.
              const DcPoint lowerLeft{mouse.x - m_symbolBoxWidth / 2, mouse.y + m_symbolBoxHeight / 2};
              return RectangleOutline(lowerLeft, {m_symbolBoxWidth, m_symbolBoxHeight}, 90.0);
          },
          m_symbolMode)
{
}

void SymbolTool::Arm(const std::string& name, double scale, double rotation, int boxPixels)
{
    PlacementTool::Arm();
    m_symbolName = name;
    m_symbolScale = scale;
    m_symbolRotation = rotation;
    // Both sides take the one limited value, so 45000 gives a box of 30000 by 30000.
    m_symbolBoxWidth = m_symbolBoxHeight = std::clamp(boxPixels, -kMaxSymbolBox, kMaxSymbolBox);
}

void SymbolTool::Place(const MousePosition& at)
{
    CQm1Doc* document = View().GetDocument();
    if (document == nullptr)
        return;
    document->GetSymbolsUsed().push_back(
        {m_symbolName, at.easting, at.northing, -1, m_symbolScale, m_symbolRotation});
    View().Redraw();
}

}  // namespace qm
