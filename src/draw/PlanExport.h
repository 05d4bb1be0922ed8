#pragma once

namespace qm {

struct PlanPaintContext;

// The plan of a job drawn into the context's drawing-export collector (no device context), in world
// coordinates: the collector is given the plot transform (plot origin, scale, rotation in radians)
// and the view the plot rotation; then the coordinate grid, the land-grading grid while its sheet is
// open, the depth faces, the points (points switch), the strings (strings switch; the string
// preparation runs on every export), the piling grid, the piles, the placed symbols, the contour
// labels (contours switch), the triangles (triangles switch) and the job's texts. The steps of the
// subsystems' own painters are the plan layers of PlanLayerPainters, which see the collector in the
// context. Without a plot scale "You must select Plan View Parameters first" is shown, nothing is
// added and the result is 0; else 1.
int DrawPlanForExport(PlanPaintContext& context);

}  // namespace qm
