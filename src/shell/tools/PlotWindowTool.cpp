/*
 * Sizes the plot sheet in screen pixels, shows it as a turned rectangle at the mouse, and makes
 * the placing press the plot origin.
 */
#include "shell/tools/PlotWindowTool.h"

#include "common/DeviceMapping.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm1View.h"

namespace qm {

std::optional<DcSize> PlotWindowPixels(int scaleDenominator, double paperWidthMm, double paperHeightMm,
                                       double pixelsPerMetre)
{
    if (scaleDenominator <= 0)
        return std::nullopt;
    const auto pixels = [&](double paperMm) {
        // At 1:500, 420 mm of paper covers 500 * 420 * 0.001 = 210 metres, which at 4 pixels a
        // metre is 840 pixels.
        return TruncateToDevice(scaleDenominator * paperMm * pixelsPerMetre * 0.001);
    };
    return DcSize{pixels(paperWidthMm), pixels(paperHeightMm)};
}

PlotWindowTool::PlotWindowTool(CQm1View& view)
    : PlacementTool(
          view,
          [this](DcPoint, DcPoint mouse) {
              // The size and rotation are read at each call, so a new Arm shows at the next move.
              // The base constructor must not call this, as the members it reads are initialised
              // after the base.
              return RectangleOutline(mouse, {m_plotWindowWidth, m_plotWindowHeight},
                                      View().m_transforms.m_plotRotation);
          },
          m_plotWindowMode)
{
}

void PlotWindowTool::Arm(DcSize size)
{
    PlacementTool::Arm();
    m_plotWindowWidth = size.cx;
    m_plotWindowHeight = size.cy;
}

void PlotWindowTool::Place(const MousePosition& at)
{
    if (CPlotControlParams* plot = View().PlotParams()) {
        plot->m_originEast = at.easting;
        plot->m_originNorth = at.northing;
        plot->SaveJobFile();
    }
    View().Redraw();
}

}  // namespace qm
