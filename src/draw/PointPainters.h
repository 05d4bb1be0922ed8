#pragma once

namespace qm {

struct PlanPaintContext;

// The job's points on the screen: a red pixel for each point the Modes display settings show, and
// beside it the first label kind that is on and has a value, in the screen-text font and colour.
// Escape stops the drawing.
void DrawDatabase(PlanPaintContext& context);

// The job's points on the screen by their layers' settings: layers with display off are left out,
// the others give each point a pixel and a label of the layer's label field in the layer's colour.
// Escape stops the drawing.
void DrawDatabaseByLayer(PlanPaintContext& context);

// The job's points on a printed page by the plot parameters: the points the selection lists (or
// the layers' plot switches) choose, each with its symbol and the point texts that are on. Into a
// drawing-export collector the same in world coordinates: the texts at their offsets on their
// layers with the export heights, the symbols by name ("CROSS", "CIRCLE", "DOUBLECIRCLE"), dots as
// points, the points' heights as z with the plot's 3D switch on. Nothing when the points switch is
// off.
void PlotPoints(PlanPaintContext& context);

}  // namespace qm
