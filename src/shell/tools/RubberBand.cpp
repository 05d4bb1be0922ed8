/*
 * Draws the moving figure by inversion: the same points drawn a second time restore the pixels, so
 * shown_ must hold exactly what was drawn last.
 */
#include "shell/tools/RubberBand.h"

#include "shell/QmSuperView.h"

namespace qm {

void RubberBand::Begin(DcPoint anchor)
{
    anchor_ = anchor;
    shown_.reset();
}

void RubberBand::Follow(DcPoint end)
{
    Erase();
    std::vector<DcPoint> figure = shape_(anchor_, end);
    if (!figure.empty())
        view_.DrawInvertedPolyline(figure);
    shown_ = std::move(figure);
}

void RubberBand::Erase()
{
    if (shown_ && !shown_->empty())
        view_.DrawInvertedPolyline(*shown_);
    shown_.reset();
}

}  // namespace qm
