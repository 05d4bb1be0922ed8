#pragma once

#include "common/WorldPoint.h"

#include <vector>

namespace qm {

class CQm1Doc;
class CQm1View;

// What a finished triangle fence does: the valid triangles of the working model inside the closed
// fence, or crossed by the open one, are added to the document's triangle selection when not in it
// already, each one added highlighted.
void SelectFencedTriangles(CQm1View& view, const std::vector<WorldPoint>& vertices, bool closed);

// String Edge of Triangles: the surface chosen in "Select surface to string" (the job's active one
// first) gets its outer edge as a string of the new folder edge<n>.<job>.
void RunStringEdgeOfTriangles(CQm1Doc& document);

}  // namespace qm
