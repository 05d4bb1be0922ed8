#pragma once

#include "platform/DrawingTypes.h"
#include "shell/tools/PlacementTool.h"

#include <optional>

namespace qm {

// Position Plot Window: the outline of the plot sheet, m_plotWindowWidth by m_plotWindowHeight
// pixels, runs from the mouse along the plot rotation (the view's m_plotRotation) and the sheet's
// height to its left; the press makes the position the plot origin of the view's plot parameters,
// which are written to <job>.pcp, and draws the view again. m_plotWindowMode is 1 while it is pending.
class PlotWindowTool final : public PlacementTool {
public:
    explicit PlotWindowTool(CQm1View& view);

    // The sheet's size in pixels.
    void Arm(DcSize size);

    int m_plotWindowMode = 0;
    int m_plotWindowWidth = 0;
    int m_plotWindowHeight = 0;

private:
    void Place(const MousePosition& at) override;
};

// The plot sheet's size in pixels at the view's scale: the paper at 1:scaleDenominator
// (denominator × paper millimetres / 1000 metres) at pixelsPerMetre, each side truncated toward zero
// and held within the device limit; none without a plot scale (a denominator of 0 or less).
std::optional<DcSize> PlotWindowPixels(int scaleDenominator, double paperWidthMm, double paperHeightMm,
                                       double pixelsPerMetre);

}  // namespace qm
