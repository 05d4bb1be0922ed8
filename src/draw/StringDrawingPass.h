#pragma once

namespace qm {

struct PlanPaintContext;

// Draws every string folder of the job, displayed or not, on the context's target: per folder its
// drawing state is filled (the screen's window, or on paper the sheet of the printer's paper at the
// plot scale and rotation), then its fills and hatches, lines, IDs and areas, distances and
// bearings, chainages and angles in that order. On the screen each stage shows its status text and
// Escape between the stages ends the pass; the short-line table is emptied first while it is to be
// rebuilt, and counts as rebuilt afterwards.
void DrawLotLines(PlanPaintContext& context);

}  // namespace qm
