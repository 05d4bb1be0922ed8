#pragma once

namespace qm {

class CStringFolder;
class DeviceContext;
class PlanViewTransforms;
struct PlanPaintContext;

// The folder's current string drawn thick (a solid pen of width 3) in its own colour on the screen,
// straight segments and arcs, passing over vertices whose points are missing or that map beyond
// ±32000 pixels. A string without vertices draws nothing.
void DrawSelectedString(DeviceContext& dc, const PlanViewTransforms& transforms, CStringFolder& folder);

// Each string of the document's string selection, in order, made its folder's current string and
// drawn with DrawSelectedString.
void DrawSelectedStrings(PlanPaintContext& context);

}  // namespace qm
