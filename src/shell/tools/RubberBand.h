#pragma once

#include "platform/DrawingTypes.h"

#include <functional>
#include <optional>
#include <vector>

namespace qm {

class CQmSuperView;

// A figure from an anchor to the mouse, drawn inverted in a view's transient overlay: each move
// takes the figure shown off and draws the one to the new position. A figure of no points is not
// drawn (a shape gives none for a line of no length).
class RubberBand {
public:
    // The figure from the anchor to the end, in client pixels.
    using Shape = std::function<std::vector<DcPoint>(DcPoint anchor, DcPoint end)>;

    RubberBand(CQmSuperView& view, Shape shape) : view_(view), shape_(std::move(shape)) {}

    // A new band at the anchor; nothing is drawn until the first move.
    void Begin(DcPoint anchor);
    void Follow(DcPoint end);
    // Takes the figure off the screen, when one is drawn.
    void Erase();
    // The overlay was cleared: no figure is on the screen any more.
    void Forget() { shown_.reset(); }
    DcPoint Anchor() const { return anchor_; }

private:
    CQmSuperView& view_;
    Shape shape_;
    DcPoint anchor_;
    // The figure on the screen, drawn again to take it off.
    std::optional<std::vector<DcPoint>> shown_;
};

}  // namespace qm
