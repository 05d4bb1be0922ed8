#pragma once

#include "common/SheetPlacement.h"
#include "common/WorldPoint.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CPlotControlParams;
struct PlanPaintContext;

// The kinds of coordinate grid a plot can carry.
inline constexpr int kGridNone = 0;
inline constexpr int kGridTicks = 1;
inline constexpr int kGridCrosses = 2;
inline constexpr int kGridLines = 3;

// Grid spacings below this draw no grid.
inline constexpr double kSmallestGridInterval = 0.001;

// How the coordinate grid of a plot is drawn.
struct GridSettings {
    int kind = kGridNone;
    double interval = 10.0;       // metres between grid lines
    double tickSize = 5.0;        // tick length and cross arm: millimetres on paper
    std::uint32_t penColour = 0;  // COLORREF
    int labels = 0;               // non-zero: each grid line is labelled at both ends
    std::string fontFace = "arial";
    double textHeight = 12.0;  // points
};

// The grid type, interval, tick length, grid pen, annotation switch, font and height of the plot.
GridSettings GridSettingsOf(const CPlotControlParams& plot);

// False for no grid kind or a spacing below kSmallestGridInterval.
bool IsGridDrawn(const GridSettings& settings);

// The plot sheet in world coordinates: corner 0 at the plot origin (the sheet's lower left), corner 1
// along the sheet's x direction, corner 2 above it and corner 3 above the origin. Its edges run from
// each corner to the next, the last back to corner 0.
using SheetCorners = std::array<WorldPoint, 4>;

// The sheet of a plot window widthMm by heightMm (each truncated to whole millimetres) at the
// placement's origin and scale, its x direction along the bearing rotationDegrees (90 keeps north up).
SheetCorners PlotSheetCorners(const SheetPlacement& placement, double rotationDegrees, double widthMm,
                              double heightMm);

// The multiples of the interval met going from start to end: from the start (within 0.001) up to, but
// not including, the end, in the direction of travel; at most 10,000 candidates are looked at, so a
// finer grid is cut off there. None for a span of 0.001 or less.
std::vector<double> GridValuesAlong(double start, double end, double interval);

enum class GridAxis { Easting, Northing };

// Where a grid line of constant easting or northing crosses an edge of the sheet.
struct GridCrossing {
    double value = 0.0;
    WorldPoint position;
};

// Every edge's crossings, edge by edge in the sheet's order, each edge's in its direction of travel.
struct SheetCrossings {
    std::vector<GridCrossing> eastings;
    std::vector<GridCrossing> northings;
};
SheetCrossings SheetCrossingsOf(const SheetCorners& sheet, double interval);

// A grid line inside the sheet, between the two crossings of its value.
struct GridLine {
    GridAxis axis = GridAxis::Easting;
    double value = 0.0;
    WorldPoint first;
    WorldPoint second;
};

// Pairs the crossings of one value into grid lines, in the order of the crossings: each crossing
// with the first later one of the same value (within 0.001), both then taken out. A value crossed
// once (a grid line along an edge, or touching a corner) gives no line.
std::vector<GridLine> PairCrossings(std::vector<GridCrossing> crossings, GridAxis axis);

// The easting lines, then the northing lines, that cross the sheet.
std::vector<GridLine> GridLinesOnSheet(const SheetCorners& sheet, double interval);

// The northings of the grid intersections on an easting line, from south to north, leaving out those
// within 0.001 of the line's ends (which lie on the sheet's edges and get ticks); at most 9,999.
std::vector<double> GridCrossNorthings(const GridLine& line, double interval);

// The plot's coordinate grid on a printed page (0.1 mm, y up): ticks, crosses or lines in a solid
// pen of width 0 in the grid colour, and when asked the grid values in the job's distance output unit
// at both ends of each line, 5 mm inside the sheet. The sheet is the plot window at the plot origin,
// turned by the view's plot rotation (degrees). Into a drawing-export collector the same lines go in
// world coordinates, each stroke a line on the layer "ticks", "cross" or "lines" (the tick size in
// world units), the labels on the layer "text" 5 units inside. Nothing on the screen.
void DrawGrid(PlanPaintContext& context, const GridSettings& settings);

}  // namespace qm
