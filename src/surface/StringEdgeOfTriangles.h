#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;
class CTriangleSet;

// The points of the model's boundary in chain order (its edges paired and chained first): each
// chain from its first edge's start through every edge's end. Where a chain begins that does not
// start at the previous edge's end, its start is taken too, so no corner of it is cut. Empty, with
// "There are no triangle edges" shown, when the model has no boundary edges.
std::vector<std::int32_t> BoundaryStringPoints(CTriangleSet& model);

// String Edge of Triangles: the boundary of the surface's model (of that number and type) as
// string "1" (pen 1, line type 1) of a new folder edge<n>.<job>, written and added to the job. The
// folder's path; empty when the surface has no model or no boundary, or its file could not be
// written (shown).
std::string MakeStringEdgeOfTriangles(CQm1Doc& document, int surfaceNumber, int surfaceType);

}  // namespace qm
