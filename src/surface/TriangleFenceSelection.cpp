/*
 * Selects triangles of a model by a fence drawn in plan, either a closed polygon or an open
 * polyline. Both functions walk the slots in ascending order, pass over those without valid
 * corners, and compare bounding boxes before the costlier exact test. The model is only read, and
 * the result is a list of slot numbers.
 */
#include "surface/TriangleFenceSelection.h"

#include "common/PolygonGeometry.h"
#include "surface/BoxCells.h"
#include "surface/TriangleSet.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

// The corners of a valid triangle; false for any other slot.
bool ValidCorners(const CTriangleSet& model, int slot, std::array<double, 3>& e, std::array<double, 3>& n)
{
    return model.GetTriangleXY(slot, e[0], n[0], e[1], n[1], e[2], n[2]);
}

}  // namespace

std::vector<int> TrianglesInsidePolygon(const CTriangleSet& model, const std::vector<WorldPoint>& polygon)
{
    std::vector<int> inside;
    // Fewer than three vertices enclose nothing; returning here also keeps the box below from
    // dereferencing the minimum of an empty list.
    if (polygon.size() < 3)
        return inside;
    // PointInPolygon takes eastings and northings as separate arrays, so the vertices are split
    // once, ahead of the slot loop.
    std::vector<double> xs;
    std::vector<double> ys;
    for (const WorldPoint& vertex : polygon) {
        xs.push_back(vertex.easting);
        ys.push_back(vertex.northing);
    }
    const PlanBox fence{*std::min_element(xs.begin(), xs.end()), *std::min_element(ys.begin(), ys.end()),
                        *std::max_element(xs.begin(), xs.end()), *std::max_element(ys.begin(), ys.end())};
    const int count = static_cast<int>(polygon.size());
    for (int slot = 0; slot < model.GetCount(); ++slot) {
        std::array<double, 3> e{};
        std::array<double, 3> n{};
        if (!ValidCorners(model, slot, e, n) || !BoxesMeet(fence, TriangleCornersBox(e, n)))
            continue;
        bool all = true;
        // Stops at the first corner found outside, as one is enough to reject the triangle.
        for (std::size_t k = 0; k < 3 && all; ++k)
            all = PointInPolygon(xs.data(), ys.data(), count, e[k], n[k]) != 0;
        if (all)
            inside.push_back(slot);
    }
    return inside;
}

std::vector<int> TrianglesCrossedByPolyline(const CTriangleSet& model,
                                            const std::vector<WorldPoint>& polyline)
{
    std::vector<int> crossed;
    std::vector<PlanBox> segments;
    // Written as i + 1 < size because size - 1 would wrap round for an empty polyline. Box i
    // belongs to vertices i and i + 1, a pairing the loop below relies on; four vertices give
    // three boxes.
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const WorldPoint& from = polyline[i];
        const WorldPoint& to = polyline[i + 1];
        segments.push_back(SegmentBox(from.easting, from.northing, to.easting, to.northing));
    }
    // CrossSegment needs somewhere to put its crossings, but only its count is used here, so one
    // set serves every call.
    SegmentCrossingValues eastings{};
    SegmentCrossingValues northings{};
    SegmentCrossingValues heights{};
    for (int slot = 0; slot < model.GetCount(); ++slot) {
        std::array<double, 3> e{};
        std::array<double, 3> n{};
        if (!ValidCorners(model, slot, e, n))
            continue;
        const PlanBox triangle = TriangleCornersBox(e, n);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const WorldPoint& from = polyline[i];
            const WorldPoint& to = polyline[i + 1];
            // The crossing is sought in plan, so both ends are given height 0.0 and the heights
            // returned are ignored.
            if (BoxesMeet(segments[i], triangle) &&
                model.CrossSegment(slot, from.easting, from.northing, 0.0, to.easting, to.northing, 0.0,
                                   eastings, northings, heights) > 0) {
                crossed.push_back(slot);
                // One crossing is enough; going on could list the slot again for a later segment.
                break;
            }
        }
    }
    return crossed;
}

}  // namespace qm
