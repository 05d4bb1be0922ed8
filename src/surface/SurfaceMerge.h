#pragma once

#include "document/SelectionRanges.h"

#include <cstdint>
#include <vector>

namespace qm {

class CPointStore;
class CQm1Doc;
class CStringFolder;
class CTriangleSet;

// Merge Surfaces: a third surface made of a base surface patched by an overlay surface. It takes the
// base's points outside the overlay's triangles with every vertex of the overlay's triangles, and the
// base's breaklines outside the overlay with the overlay's breaklines. The points are chosen through
// the point store's temporary marks.

// Marks the three points of every live triangle of the model.
void MarkTriangleVertices(CPointStore& store, const CTriangleSet& model);

// Clears the mark of every record whose position lies inside or on a triangle of the model. The
// records are filed once by grid cells, so each triangle looks only at the records in its box.
// Shows "tri %d of %d" every 10 triangles.
void UnmarkPointsUnder(CPointStore& store, const CTriangleSet& model);

// One include range per run of marked points met walking the store in point-number order (deleted
// points are passed over).
std::vector<PointRange> RangesOfMarkedPoints(CPointStore& store);

// Cuts every string of the folder at each of its vertices that lies inside or on a triangle of the
// model: the vertex is dropped, and the parts before and after it of two vertices or more stay as
// strings of the same ID. Shows "tri %d of %d" every 10 triangles.
void CutStringsUnder(CStringFolder& folder, const CTriangleSet& model);

// What a merge ended in. A refused merge has said why and changed no definition.
enum class MergeOutcome { Merged, BaseInvalid, OverlayInvalid, MergedInvalid, OverlayModelFailed };

// Merges the surfaces of those numbers of the document's job into the merged surface's definition
// (its include ranges, reset from the two others) and its breakline folder "discon<merged>". The
// document's model is left holding the merged surface's model as saved, and the merged surface is
// the document's active surface; forming its model is the caller's (the plan view's Form Model).
MergeOutcome MergeSurfaces(CQm1Doc& document, int base, int overlay, int merged);

}  // namespace qm
