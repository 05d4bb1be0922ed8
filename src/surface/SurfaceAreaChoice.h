#pragma once

#include "common/WorldPoint.h"

#include <vector>

namespace qm {

class CPointStore;
class CQm1Doc;
class CStringFolder;
class CSurface;

// How the area of a surface is given, as Surface Area chooses it: a rectangle (the job's extents,
// or a box dragged in the plan view) or area polygons (drawn, or the closed strings of the job's
// "intri" folders). Each change marks the surface modified.

// The rectangle of the store's extents, no polygons.
void UseJobExtentsAsArea(CSurface& surface, CPointStore& store);
// The rectangle of two corners in any order, no polygons.
void UseRectangleAsArea(CSurface& surface, const WorldPoint& corner, const WorldPoint& otherCorner);
// Area polygons from now on; the existing ones removed when asked.
void UseAreaPolygons(CSurface& surface, bool removeExisting);
// A polygon drawn through the positions, closed by repeating the first.
void AddDrawnAreaPolygon(CSurface& surface, const std::vector<WorldPoint>& vertices);

// The job's folders named "intri" in any case.
std::vector<CStringFolder*> IntriFolders(CQm1Doc& document);
// Area polygons only: for every closed string of the folders with more than three vertices, a
// polygon through those of its points that are in the job, when more than three are.
void UseIntriPolygons(CSurface& surface, const std::vector<CStringFolder*>& folders, CPointStore& store);

}  // namespace qm
