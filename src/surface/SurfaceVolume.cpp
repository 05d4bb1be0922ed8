#include "surface/SurfaceVolume.h"

#include "common/Intersections.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/PolygonGeometry.h"
#include "document/Qm1Doc.h"
#include "surface/ContourSet.h"
#include "surface/SurfaceVolumePairing.h"
#include "surface/TriangleSetEx.h"

#include <array>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace qm {

namespace {

// Two overlap points closer than this in both easting and northing are one.
constexpr double kSamePolygonPoint = 0.005;
// 9 edge crossings, 3 base corners and 3 overlay corners.
constexpr int kMaxPolygonPoints = 15;
// A point nearer than this to the line from the fan's origin to another point lies on it.
constexpr double kOnRay = 1e-6;

struct PolygonPoint {
    double e = 0.0;
    double n = 0.0;
    double base = 0.0;
    double overlay = 0.0;
};

struct OverlapPolygon {
    std::array<PolygonPoint, kMaxPolygonPoints> points{};
    int count = 0;
    void Add(double e, double n, double base, double overlay)
    {
        points[static_cast<std::size_t>(count++)] = {e, n, base, overlay};
    }
    PolygonPoint& operator[](int k) { return points[static_cast<std::size_t>(k)]; }
};

constexpr std::array<std::array<std::size_t, 2>, 3> kSides = {{{0, 1}, {0, 2}, {1, 2}}};

// The overlap of one base and one overlay triangle: the crossings of their sides, then the corners
// of each inside or on the other, near-duplicates removed.
OverlapPolygon OverlayTriangles(const VolumeTriangle& base, const VolumeTriangle& overlay)
{
    OverlapPolygon polygon;
    for (const auto& [b1, b2] : kSides)
        for (const auto& [o1, o2] : kSides) {
            double e = 0.0, n = 0.0;
            if (IntersectSegments(base.e[b1], base.n[b1], base.e[b2], base.n[b2], overlay.e[o1],
                                  overlay.n[o1], overlay.e[o2], overlay.n[o2], e, n) != 1)
                continue;
            polygon.Add(e, n,
                        InterpolateAlongEdge(base.e[b1], base.n[b1], base.h[b1], base.e[b2], base.n[b2],
                                             base.h[b2], e, n),
                        InterpolateAlongEdge(overlay.e[o1], overlay.n[o1], overlay.h[o1], overlay.e[o2],
                                             overlay.n[o2], overlay.h[o2], e, n));
        }
    for (std::size_t k = 0; k < 3; ++k)
        if (PointInPolygon(overlay.e.data(), overlay.n.data(), 3, base.e[k], base.n[k]) != 0)
            polygon.Add(base.e[k], base.n[k], base.h[k], overlay.PlaneHeight(base.e[k], base.n[k]));
    for (std::size_t k = 0; k < 3; ++k)
        if (PointInPolygon(base.e.data(), base.n.data(), 3, overlay.e[k], overlay.n[k]) != 0)
            polygon.Add(overlay.e[k], overlay.n[k], base.PlaneHeight(overlay.e[k], overlay.n[k]),
                        overlay.h[k]);
    if (polygon.count < 2)
        return polygon;
    for (int k = 0; k < polygon.count; ++k)
        for (int later = k + 1; later < polygon.count;) {
            if (std::fabs(polygon[later].e - polygon[k].e) < kSamePolygonPoint &&
                std::fabs(polygon[later].n - polygon[k].n) < kSamePolygonPoint) {
                polygon[later] = polygon[polygon.count - 1];
                --polygon.count;
            } else {
                ++later;
            }
        }
    return polygon;
}

// The overlap polygon (convex, its points in no order) fanned from its westernmost point in the
// order of bearings from it; each fan triangle a prism, and its depths cut for isopachs.
// Drops each point that lies on the segment from point 0 to a farther point: its bearing from
// point 0 equals that one's up to rounding, so the bearing order could put the two either way
// round and fold the fan over, losing area. In a convex polygon such a point lies on its edge,
// and without it the fan covers the same area with the same (planar) heights.
void DropPointsOnRaysFromOrigin(OverlapPolygon& polygon)
{
    const PolygonPoint& origin = polygon[0];
    for (int k = 1; k < polygon.count;) {
        const double ke = polygon[k].e - origin.e, kn = polygon[k].n - origin.n;
        bool onRay = false;
        for (int j = 1; j < polygon.count && !onRay; ++j) {
            const double je = polygon[j].e - origin.e, jn = polygon[j].n - origin.n;
            const double length = std::hypot(je, jn);
            const double along = (ke * je + kn * jn) / length;
            onRay = j != k && along > 0.0 && along < length && std::fabs(ke * jn - kn * je) / length < kOnRay;
        }
        if (onRay)
            polygon[k] = polygon[--polygon.count];
        else
            ++k;
    }
}

void SumOverlapPolygon(OverlapPolygon& polygon, CutFillSums& sums, CContourSet* isopachs, double minor)
{
    int west = 0;
    for (int k = 1; k < polygon.count; ++k)
        if (polygon[k].e < polygon[west].e)
            west = k;
    std::swap(polygon[0], polygon[west]);
    const PolygonPoint origin = polygon[0];
    DropPointsOnRaysFromOrigin(polygon);
    const int n = polygon.count;
    for (int position = 1; position < n; ++position) {
        int smallest = position;
        double smallestBearing = BearingBetween(origin.e, origin.n, polygon[position].e, polygon[position].n);
        for (int k = position + 1; k < n; ++k) {
            const double bearing = BearingBetween(origin.e, origin.n, polygon[k].e, polygon[k].n);
            if (bearing < smallestBearing) {
                smallest = k;
                smallestBearing = bearing;
            }
        }
        std::swap(polygon[position], polygon[smallest]);
    }
    for (int k = 1; k + 1 < n; ++k) {
        const PolygonPoint& a = polygon[0];
        const PolygonPoint& b = polygon[k];
        const PolygonPoint& c = polygon[k + 1];
        sums += CutFillPrism({a.e, a.n, a.base, a.overlay}, {b.e, b.n, b.base, b.overlay},
                             {c.e, c.n, c.base, c.overlay});
        if (isopachs != nullptr)
            isopachs->AddTriangleCuts(a.e, a.n, a.overlay - a.base, b.e, b.n, b.overlay - b.base, c.e, c.n,
                                      c.overlay - c.base, minor);
    }
}

std::string NullHeightNote(const char* which, const VolumeTriangle& triangle)
{
    return FormatC("%s triangle %d,%d,%d has a NULL height - ignoring", which,
                   static_cast<int>(triangle.points[0]), static_cast<int>(triangle.points[1]),
                   static_cast<int>(triangle.points[2]));
}

}  // namespace

void CSurfaceVolume::Compute(CTriangleSetEx& base, CTriangleSetEx& overlay, CQm1Doc* document, int isopachs,
                             double major, double minor)
{
    m_notes.clear();
    SetSums({});
    m_document = document;
    base.OrderVertices();
    overlay.OrderVertices();

    CContourSet isopachSet;
    const bool cutting = isopachs != 0 && document != nullptr;
    if (cutting) {
        isopachSet.m_surfaceNumber = document->GetActiveSurface();
        isopachSet.m_interval = minor;
        isopachSet.m_majorInterval = major;
    }
    const std::vector<VolumeTriangle> baseTriangles = ReadVolumeTriangles(base);
    const std::vector<VolumeTriangle> overlayTriangles = ReadVolumeTriangles(overlay);
    CutFillSums sums;
    std::unordered_set<std::string> noted;
    const auto note = [&](std::string text) {
        if (noted.insert(text).second)
            m_notes.push_back(std::move(text));
    };
    ForEachOverlappingPair(baseTriangles, overlayTriangles,
                           [&](const VolumeTriangle& b, const VolumeTriangle& o) {
                               if (b.nullHeight) {
                                   note(NullHeightNote("base", b));
                                   return false;
                               }
                               if (o.nullHeight) {
                                   note(NullHeightNote("overlay", o));
                                   return true;
                               }
                               OverlapPolygon polygon = OverlayTriangles(b, o);
                               if (polygon.count >= 2)
                                   SumOverlapPolygon(polygon, sums, cutting ? &isopachSet : nullptr, minor);
                               return true;
                           });
    SetSums(sums);
    if (cutting)
        isopachSet.WriteCuts(document->GetJobDrive(), document->GetJobFolder(), document->GetJobName());
}

CutFillSums CSurfaceVolume::Sums() const
{
    return {m_cutArea,        m_fillArea,        m_matchingArea,
            m_cutSurfaceArea, m_fillSurfaceArea, m_matchingSurfaceArea,
            m_cutVolume,      m_fillVolume};
}

void CSurfaceVolume::SetSums(const CutFillSums& sums)
{
    sums.CopyTo(m_cutArea, m_fillArea, m_matchingArea, m_cutSurfaceArea, m_fillSurfaceArea,
                m_matchingSurfaceArea, m_cutVolume, m_fillVolume);
}

}  // namespace qm
