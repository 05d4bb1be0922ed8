#pragma once

#include "platform/RecordingDeviceContext.h"

#include <vector>

namespace qm {

// What a view shows on top of its drawing until the next full repaint: the construction figures,
// rubber bands and cursors that a Windows program draws at once in an inverting raster operation, and
// the marks it draws straight onto the screen between repaints.
//
// A drawing is given as the primitives it made (a RecordingDeviceContext's records). Its primitives
// drawn with an inverting raster operation (Not, NotXorPen) form one transient figure: drawing a
// figure equal to one already shown removes it, as drawing twice in XOR does, and any other figure is
// added. Its other primitives are marks, kept until the overlay is cleared. A full repaint clears
// the overlay; the view paints it after its scene, marks first, then the figures in the inverting
// operation they were drawn with.
class TransientOverlay {
public:
    // One figure: primitives in drawing order.
    using Figure = std::vector<DrawRecord>;

    // Takes one drawing: its inverting part toggles as one figure, the rest is added as marks.
    void Draw(const std::vector<DrawRecord>& records);
    // Forgets every figure and mark.
    void Clear();

    bool IsEmpty() const { return figures_.empty() && marks_.empty(); }
    const std::vector<Figure>& Figures() const { return figures_; }
    const std::vector<DrawRecord>& Marks() const { return marks_; }

    // Draws the marks, then the figures, onto dc.
    void Paint(DeviceContext& dc) const;

    // Whether two figures cover the same pixels when drawn inverted: the same primitives at the
    // same places with pens and fonts of the same shape (colours do not matter to an inversion).
    static bool SameFigure(const Figure& a, const Figure& b);

private:
    std::vector<Figure> figures_;
    std::vector<DrawRecord> marks_;
};

}  // namespace qm
