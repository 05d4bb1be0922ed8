#pragma once

namespace qm {

struct PlanPaintContext;

// The job's free texts in their order, each in its own font, style, size and colour along its
// bearing, at its position or on its point (a text on a point that is gone is left out), one line
// under the other. On the screen a text keeps its size on the ground at the plot scale, within 6 to
// 16383 pixels; on paper it has its size in points. Shows "drawing any text" while it draws; Escape
// stops the drawing.
void DrawTextItems(PlanPaintContext& context);

}  // namespace qm
