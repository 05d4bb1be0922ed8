#pragma once

#include <cstdint>

namespace qm {

class CPointStore;
class CSurface;
class CSurfaceList;

// The values of the Surface Parameters page: a surface's limits and contour intervals in metres,
// and the page's choices (-1 while unset).
struct SurfaceParameterValues {
    // 0 No Check of the triangle edges, 1 check.
    int edgeCheck = -1;
    // 0 Triangles, 1 Contours.
    int interpolate = -1;
    // A SurfaceType.
    int type = -1;
    double minPointDistance = 0.001;
    double minLevel = 0.0;
    double maxLevel = 0.0;
    double maxEdgeLength = 100.0;
    double minContourLevel = 0.0;
    double maxContourLevel = 0.0;
    double majorInterval = 0.0;
    double minorInterval = 0.0;
    std::int16_t number = 0;
};

// The values of a page not yet loaded: intervals of 5 and 1 display units of unitCode.
SurfaceParameterValues InitialSurfaceParameters(int unitCode);

// The edge check choice that shows a maximum edge length: No Check below 0.001.
int EdgeCheckChoice(double maxEdgeLength);

// The page's values of the surface; with a store the surface's extents are refreshed first.
SurfaceParameterValues LoadSurfaceParameters(CSurface& surface, CPointStore* store, int interpolate);

// Writes the distances, the level range, the number and the first two interval entries into the
// surface, each write marking it modified. The type is not written.
void ApplySurfaceParameters(const SurfaceParameterValues& values, CSurface& surface);

// A new surface of that type with the next number of the list, its defaults taken from the store
// without selections, added as a change; null (the list said why) when the list is full.
CSurface* AddSurfaceOfType(CSurfaceList& surfaces, int type, CPointStore& store, int unitCode);

// The defaults of the surface's own type and number once more: extents, levels, name, distances and
// polygon switch; a further pair of interval entries, the first two over the new levels. The
// selections stay.
void ResetSurfaceDefaults(CSurface& surface, CPointStore& store, int unitCode);

// Removes the surface and gives the surface to show next: the one at position (its number - 2), or
// the first when there is no such position. Null, with nothing removed, when it is the only one.
CSurface* DeleteSurfaceOfPage(CSurfaceList& surfaces, CSurface& surface);

}  // namespace qm
