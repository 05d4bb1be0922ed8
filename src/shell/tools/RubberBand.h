#pragma once

#include "platform/DrawingTypes.h"

#include <optional>
#include <vector>

namespace qm {

class CQmSuperView;

// A figure from an anchor to the mouse, drawn inverted in a view's transient overlay: each move
// takes the figure to the last position off and draws the one to the new. A figure of no points is
// not drawn (a shape gives none for a line of no length).
class RubberBand {
public:
    // The figure from the anchor to the end, in client pixels.
    using Shape = std::vector<DcPoint> (*)(DcPoint anchor, DcPoint end);

    RubberBand(CQmSuperView& view, Shape shape) : view_(view), shape_(shape) {}

    // A new band at the anchor; nothing is drawn until the first move.
    void Begin(DcPoint anchor);
    void Follow(DcPoint end);
    // Takes the figure off the screen, when one is drawn.
    void Erase();
    // The overlay was cleared: no figure is on the screen any more.
    void Forget() { end_.reset(); }
    DcPoint Anchor() const { return anchor_; }

private:
    // Draws the figure to end, or takes it off when it is there.
    void Toggle(DcPoint end);

    CQmSuperView& view_;
    Shape shape_;
    DcPoint anchor_;
    std::optional<DcPoint> end_;
};

}  // namespace qm
