// The plan and sloped area of a triangle model inside a polygon.

#include "common/DoubleArray.h"
#include "common/HeronArea.h"
#include "common/PolygonGeometry.h"
#include "surface/TriangleClipping.h"
#include "surface/TriangleSet.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// With both heights given as 0.0 this is the length in plan, so it serves the plan area as well as
// the sloped one.
double Side(double e1, double n1, double z1, double e2, double n2, double z2)
{
    return std::sqrt((e2 - e1) * (e2 - e1) + (n2 - n1) * (n2 - n1) + (z2 - z1) * (z2 - z1));
}

}  // namespace

// Returns the sloped area and hands back the plan area through planArea. Each triangle found
// through the grid is counted whole, clipped to the polygon or left out; a clipped one gets its
// sloped share from its own ratio of sloped to plan area.
double CTriangleSet::AreaWithinPolygon(const CDoubleArray& eastings, const CDoubleArray& northings,
                                       double& planArea) const
{
    planArea = 0.0;
    double slopedArea = 0.0;
    // Arrays of unequal length are used up to the end of the shorter. Fewer than three points
    // enclose nothing, and both areas are then 0.
    const int count = std::min(eastings.GetSize(), northings.GetSize());
    if (count < 3)
        return 0.0;
    std::vector<WorldPoint> ring;
    for (int k = 0; k < count; ++k)
        ring.push_back({eastings.GetAt(k), northings.GetAt(k)});
    const double* xs = eastings.Values().data();
    const double* ys = northings.Values().data();

    // The triangles of the grid cells under the polygon's box; no other meets the polygon.
    EnsureGrid();
    // Has to follow EnsureGrid and come before the cell ranges, which divide by m_gridSize.
    if (!HasGridCells())
        return 0.0;
    const auto [minE, maxE] =
        std::minmax_element(eastings.Values().begin(), eastings.Values().begin() + count);
    const auto [minN, maxN] =
        std::minmax_element(northings.Values().begin(), northings.Values().begin() + count);
    // The ranges start out empty, from 0 to -1, so the loops below do nothing unless CellRange
    // sets them.
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;
    CellRange(*minE, *maxE, m_minEasting, (m_maxEasting - m_minEasting) / m_gridSize, firstColumn,
              lastColumn);
    CellRange(*minN, *maxN, m_minNorthing, (m_maxNorthing - m_minNorthing) / m_gridSize, firstRow, lastRow);
    std::vector<std::int32_t> slots;
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            const auto cell = GridCell(column, row);
            slots.insert(slots.end(), cell.begin(), cell.end());
        }
    // A triangle that lies in several cells was collected once for each; without removing the
    // repeats its area would be added several times.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());

    Corners c;
    for (const std::int32_t slot : slots) {
        if (!ReadCorners(slot, c, true))
            continue;
        int inside = 0;
        int outside = 0;
        int onBoundary = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // The result is 1 for inside, 0 for outside and -1 for a point on the boundary.
            const int where = PointInPolygon(xs, ys, count, c.eastings[k], c.northings[k]);
            inside += where == 1 ? 1 : 0;
            outside += where == 0 ? 1 : 0;
            onBoundary += where == -1 ? 1 : 0;
        }
        const std::array<WorldPoint, 3> triangle = {WorldPoint{c.eastings[0], c.northings[0]},
                                                    WorldPoint{c.eastings[1], c.northings[1]},
                                                    WorldPoint{c.eastings[2], c.northings[2]}};
        // The rules that count a triangle whole (or not at all) hold only while the polygon's
        // boundary stays out of it; one that passes through it is clipped.
        bool whole = inside > 0 && outside == 0;
        // Two corners inside and one on the boundary make a whole triangle, while a single corner
        // outside leads to clipping. Three corners outside are clipped too, since the polygon may
        // still cross the triangle or lie within it.
        bool clip = !whole;
        // Three corners on the boundary do not settle the matter: the triangle may fill a notch
        // outside a concave polygon. The centroid decides, and one that is itself on the boundary
        // counts as inside.
        if (onBoundary == 3) {
            const double centroidE = (c.eastings[0] + c.eastings[1] + c.eastings[2]) / 3.0;
            const double centroidN = (c.northings[0] + c.northings[1] + c.northings[2]) / 3.0;
            whole = PointInPolygon(xs, ys, count, centroidE, centroidN) != 0;
            clip = false;
        }
        // The boundary can run into a triangle without taking in or leaving out a corner, so the
        // choice made from the corners is overruled here.
        if (!clip && RingCutsTriangle(ring, triangle)) {
            whole = false;
            clip = true;
        }
        // Left out here are triangles with all corners on the boundary, the centroid outside and
        // no boundary passing through.
        if (!whole && !clip)
            continue;
        const double plan =
            HeronArea(Side(c.eastings[0], c.northings[0], 0.0, c.eastings[1], c.northings[1], 0.0),
                      Side(c.eastings[1], c.northings[1], 0.0, c.eastings[2], c.northings[2], 0.0),
                      Side(c.eastings[2], c.northings[2], 0.0, c.eastings[0], c.northings[0], 0.0));
        const double sloped = HeronArea(
            Side(c.eastings[0], c.northings[0], c.heights[0], c.eastings[1], c.northings[1], c.heights[1]),
            Side(c.eastings[1], c.northings[1], c.heights[1], c.eastings[2], c.northings[2], c.heights[2]),
            Side(c.eastings[2], c.northings[2], c.heights[2], c.eastings[0], c.northings[0], c.heights[0]));
        if (whole) {
            planArea += plan;
            slopedArea += sloped;
            continue;
        }
        const double part = RingAreaInTriangle(ring, triangle);
        planArea += part;
        // The slope is the same all over a triangle, so the clipped part grows by the same ratio:
        // part 20, plan 50 and sloped 60 give 20 * 60 / 50 = 24. At a plan area of 0.001 or less
        // the part is added unscaled, which avoids dividing by almost nothing.
        slopedArea += plan > 0.001 ? part * sloped / plan : part;
    }
    return slopedArea;
}

}  // namespace qm
