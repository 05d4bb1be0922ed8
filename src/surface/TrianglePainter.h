#pragma once

#include "platform/DrawingTypes.h"

#include <functional>

namespace qm {

class CTriangleSet;
class DeviceContext;
class PlanViewTransforms;
struct SheetPlacement;

// The colour of a model's triangles on the screen and as Form Model makes them.
inline constexpr Rgb kScreenTriangleColour{128, 128, 0};

// Where the triangles of a surface model are drawn: the screen (pixels of the view's transforms,
// each edge clipped to the device, stopping when the check says so) or paper (the sheet in
// millimetres through the plot's placement, drawn at ten times the sheet values in the paper's
// triangle colour).
struct TrianglePainting {
    DeviceContext& dc;
    const PlanViewTransforms& transforms;
    // Paper when given.
    const SheetPlacement* sheet = nullptr;
    Rgb paperColour{};
    std::function<bool()> stop;
};

// Draws the outlines of the model's live, valid triangles; first loads the model of the surface the
// view shows when it holds another.
void DrawModelTriangles(CTriangleSet& model, int viewSurface, const TrianglePainting& painting);

}  // namespace qm
