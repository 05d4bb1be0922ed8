#pragma once

#include "common/PilingGridGeometry.h"

#include <string>
#include <vector>

namespace qm {

class CDrawingExport;
class CPlotControlParams;
class CQm1Doc;
struct PlanPaintContext;

// One line of a piling grid, in world metres.
struct PilingGridLine {
    WorldPoint from;
    WorldPoint to;
};

// The lines of a grid with nodes: one along the first axis through every row, then one along the
// second axis (from the second-axis origin) through every column. None for a grid without nodes.
std::vector<PilingGridLine> PilingGridLines(const PilingGridNodes& grid);

// One arrow of a pile's displacement diagram, its head at to; side 1 or -1 says on which side of
// the arrow its label sits. World metres.
struct PileArrow {
    WorldPoint from;
    WorldPoint to;
    std::string label;
    int side = 1;
};

// The pile styles: two arrows along the pile's axes, labelled (0) or not (1); one arrow in the
// displacement's direction, labelled (2) or not (3).
inline constexpr int kPileAxesLabelled = 0;
inline constexpr int kPileAxesPlain = 1;
inline constexpr int kPileDirectionLabelled = 2;
inline constexpr int kPileDirectionPlain = 3;

// The arrows of a pile's diagram at the reference point: size is the diagram's side in metres, the
// rotation (degrees) the pile's, dx and dy the displacement (metres, east and north). Labels are
// millimetres.
std::vector<PileArrow> PileDiagramArrows(const WorldPoint& reference, double size, double rotation, double dx,
                                         double dy, int style);

// The diagrams of every designed pile that has a surveyed point near it, each one's arrows; none while
// pile display is off or the style is none.
std::vector<std::vector<PileArrow>> PileDiagrams(CQm1Doc& document, const CPlotControlParams& plot);

// The painters of the plan's drawing sequence, on the context's device (the screen, paper or a
// metafile); nothing without a device. The grids are dashed black lines; the piles' arrows carry
// their labels beside them, turned to read from the left.
void DrawPilingGrid(PlanPaintContext& context);
void DrawPiles(PlanPaintContext& context);
void DrawPileArrow(PlanPaintContext& context, const PileArrow& arrow);

// The same into a drawing-export collector: the grid lines on the layer "PILINGGRID" in the layer's
// colour; each pile's arrows as one block on the layer "PILING", a line with two head lines and its
// label.
void ExportPilingGrid(CDrawingExport& collector, const CPlotControlParams& plot);
void ExportPiles(CDrawingExport& collector, CQm1Doc& document, const CPlotControlParams& plot);
void ExportPileArrow(CDrawingExport& collector, const PileArrow& arrow);

// Registers DrawPilingGrid and DrawPiles as the plan's PilingGrid and Piles steps.
void RegisterPilingPainters();

}  // namespace qm
