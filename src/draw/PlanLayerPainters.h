#pragma once

#include <functional>

namespace qm {

struct PlanPaintContext;

// The steps of the plan drawing whose painters belong to subsystems not built yet. Each subsystem
// registers its painter at start-up; a step with no painter draws nothing. A drawing export calls
// the same painters with no device context and the collector in the context. The drawing subsystem's own
// painters (strings, texts, selected strings) are called by the drawing sequence itself, so they draw whether
// or not anything was registered.
enum class PlanLayer {
    SheetBorder,  // paper only, when the border switch is on
    GradingGrid,  // while the land-grading sheet is open
    PilingGrid,
    DepthFaces,  // coloured depth faces and their legend
    Symbols,     // paper, or the screen with symbols shown
    Triangles,   // paper, or the screen with triangles shown; an export with the triangles switch
    Contours,  // labels on paper and, with the contours switch, in an export; the screen with contours shown
    Piles,
    AreaPolygons,  // screen only, with area polygons shown
};
inline constexpr int kPlanLayerCount = 9;

using PlanLayerPainter = std::function<void(PlanPaintContext& context)>;

class PlanLayerPainters {
public:
    static void Register(PlanLayer layer, PlanLayerPainter painter);
    static void Unregister(PlanLayer layer);
    // Runs the layer's painter, if one is registered.
    static void Paint(PlanLayer layer, PlanPaintContext& context);
};

}  // namespace qm
