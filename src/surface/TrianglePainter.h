#pragma once

#include "platform/DrawingTypes.h"

#include <functional>
#include <string_view>

namespace qm {

class CDrawingExport;
class CQm1Doc;
class CTriangleSet;
class CTriangleSetEx;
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

// Draws the outlines of the model's live, valid triangles: on paper a closed outline each; on the
// screen edge by edge, an edge that the model's edge table (when built) gives two triangles once.
void DrawModelTriangles(CTriangleSet& model, const TrianglePainting& painting);
// Adds the model's live, valid triangles to a drawing export as 3D faces on the layer, in the colour.
void AddModelTriangleFaces(CTriangleSet& model, CDrawingExport& collector, std::string_view layer,
                           Rgb colour);

// The document's working model, made to hold the surface a view shows: when it holds another, the
// document changes its active surface (which saves the old model and clears the triangle
// selection, whose indexes were the old model's). None when the job has no model or the old one
// could not be saved.
CTriangleSetEx* WorkingModelShowing(CQm1Doc& document, int surface);

}  // namespace qm
