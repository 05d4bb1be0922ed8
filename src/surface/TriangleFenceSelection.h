#pragma once

#include "common/WorldPoint.h"

#include <vector>

namespace qm {

class CTriangleSet;

// The valid triangles of the model whose three corners all lie inside the polygon or on its
// boundary (the last vertex joined to the first), in slot order.
std::vector<int> TrianglesInsidePolygon(const CTriangleSet& model, const std::vector<WorldPoint>& polygon);

// The valid triangles that a segment of the polyline crosses (CrossSegment finds a crossing), each
// once, in slot order.
std::vector<int> TrianglesCrossedByPolyline(const CTriangleSet& model,
                                            const std::vector<WorldPoint>& polyline);

}  // namespace qm
