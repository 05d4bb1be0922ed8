#pragma once

namespace qm {

struct PlanPaintContext;

// What printing and exporting without a plot scale say.
inline constexpr const char* kNoPlotScaleMessage = "You must select Plan View Parameters first";

// The whole plan of a job on the screen or on a printed page, its painters in their fixed order:
// on paper the sheet border, the clip to the plot window and the coordinate grid first; then the
// land-grading grid, the piling grid, depth faces, strings, points, texts, symbols, triangles,
// contours and piles; on the screen then the area polygons, the outline of the printed page at the
// plot position, the selected points and the selected strings (not while a metafile is recorded).
// A job without points stops after the piling grid. Printing without a plot scale shows "You must
// select Plan View Parameters first" and draws nothing.
void DrawPlan(PlanPaintContext& context);

// Prepares the job's strings for labelled drawing (point symbols, label modes, shared segments),
// on every printed page and on the first screen drawing after the strings changed, when the strings
// are drawn with bearing or distance labels or on paper.
void PrepareStringsForDrawing(PlanPaintContext& context);
// The string preparation itself, whenever it is asked for: the point symbol's end styles and
// widths, the label modes and the segments labelled once among strings that share them.
void OrganiseStrings(PlanPaintContext& context);

// The dashed outline of the default printer's paper at the plot scale, turned by the plot rotation
// about the plot origin (screen only).
void DrawPrintedPageOutline(PlanPaintContext& context);

// The numbers of the selected points, bold, italic and underlined, each with a red mark (screen
// only).
void DrawSelectedPoints(PlanPaintContext& context);

}  // namespace qm
