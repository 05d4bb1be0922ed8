/*
 * Places a figure whose outline is shown in a rubber band. Arm and Drop switch the mode through a
 * reference to an int kept outside this class, and Press leaves the actual placing to Place.
 * RectangleOutline supplies a closed, rotated rectangle in pixels.
 */
#include "shell/tools/PlacementTool.h"

#include "common/PolarGeometry.h"
#include "shell/Qm1View.h"

#include <cmath>

namespace qm {

namespace {

// A polar step on the screen: the easting part along x, the northing part up the screen.
DcPoint StepFrom(DcPoint from, double bearingDegrees, int pixels)
{
    double dE = 0.0;
    double dN = 0.0;
    PolarOffset(bearingDegrees * M_PI / 180.0, pixels, dE, dN);
    // Truncation is toward zero, so 2.9 becomes 2 and -2.9 becomes -2; the northing is subtracted
    // because pixel y grows downward.
    return {from.x + static_cast<int>(std::trunc(dE)), from.y - static_cast<int>(std::trunc(dN))};
}

}  // namespace

std::vector<DcPoint> RectangleOutline(DcPoint corner, DcSize size, double bearingDegrees)
{
    if (bearingDegrees < 0.0)
        bearingDegrees += 360.0;
    // With corner (100, 100), size 40 by 20 and bearing 90, the corners run (140, 100), (140, 80),
    // (100, 80).
    const DcPoint first = StepFrom(corner, bearingDegrees, size.cx);
    const DcPoint second = StepFrom(first, bearingDegrees - 90.0, size.cy);
    const DcPoint third = StepFrom(second, bearingDegrees + 180.0, size.cx);
    return {corner, first, second, third, corner};
}

PlacementTool::PlacementTool(CQm1View& view, RubberBand::Shape outline, int& mode)
    : view_(view), outline_(view, std::move(outline)), mode_(mode)
{
}

void PlacementTool::Arm()
{
    outline_.Erase();
    mode_ = 1;
}

void PlacementTool::Press(const MousePosition& at)
{
    // Dropping comes first, so Place runs with the outline erased and the mode at 0, and a mode it
    // sets is not cleared afterwards.
    Drop();
    Place(at);
}

void PlacementTool::Drop()
{
    outline_.Erase();
    mode_ = 0;
}

}  // namespace qm
