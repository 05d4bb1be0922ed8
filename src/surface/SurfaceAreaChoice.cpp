/*
 * Switches a surface between its two kinds of area, a rectangle or a list of polygons, and fills
 * in the chosen kind. Both rectangle choices end in UseRectangle, which also drops the polygons.
 * For polygons, UseAreaPolygons turns the switch on and vertices are added afterwards, either
 * drawn or taken from the folders that IntriFolders collects.
 */
#include "surface/SurfaceAreaChoice.h"

#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/AsciiCase.h"
#include "surface/Surface.h"

#include <algorithm>

namespace qm {

namespace {

// Applied twice in UseIntriPolygons: to a string's full vertex count, and again to what is left
// once missing vertices are dropped.
constexpr std::size_t kFewestPolygonVertices = 4;

void UseRectangle(CSurface& surface, double minEasting, double minNorthing, double maxEasting,
                  double maxNorthing)
{
    surface.m_minEasting = minEasting;
    surface.m_minNorthing = minNorthing;
    surface.m_maxEasting = maxEasting;
    surface.m_maxNorthing = maxNorthing;
    surface.m_useAreaPolygons = 0;
    surface.RemoveAllAreaPolygons();
    // Set by hand, because neither the public fields nor RemoveAllAreaPolygons mark the surface.
    surface.m_modified = 1;
}

}  // namespace

void UseJobExtentsAsArea(CSurface& surface, CPointStore& store)
{
    UseRectangle(surface, store.GetMinEasting(), store.GetMinNorthing(), store.GetMaxEasting(),
                 store.GetMaxNorthing());
}

void UseRectangleAsArea(CSurface& surface, const WorldPoint& corner, const WorldPoint& otherCorner)
{
    // Each axis is sorted on its own, so the drag direction does not matter: corners (50, 10) and
    // (20, 40) give eastings 20 to 50 and northings 10 to 40.
    UseRectangle(surface, std::min(corner.easting, otherCorner.easting),
                 std::min(corner.northing, otherCorner.northing),
                 std::max(corner.easting, otherCorner.easting),
                 std::max(corner.northing, otherCorner.northing));
}

void UseAreaPolygons(CSurface& surface, bool removeExisting)
{
    surface.m_useAreaPolygons = -1;
    if (removeExisting)
        surface.RemoveAllAreaPolygons();
    surface.m_modified = 1;
}

void AddDrawnAreaPolygon(CSurface& surface, const std::vector<WorldPoint>& vertices)
{
    // An empty list would otherwise enter the loop once and compute k % 0.
    if (vertices.empty())
        return;
    std::vector<double> eastings;
    std::vector<double> northings;
    for (std::size_t k = 0; k <= vertices.size(); ++k) {
        eastings.push_back(vertices[k % vertices.size()].easting);
        northings.push_back(vertices[k % vertices.size()].northing);
    }
    // The switch is left alone here, so UseAreaPolygons has to be called as well for the polygon
    // to count as the area.
    surface.AddAreaPolygon(CAreaPolygon(std::move(eastings), std::move(northings)), false);
}

std::vector<CStringFolder*> IntriFolders(CQm1Doc& document)
{
    std::vector<CStringFolder*> folders;
    for (const auto& item : document.GetStringFolders())
        if (LowerAscii(item->GetName()) == "intri" && item->GetFolder() != nullptr)
            folders.push_back(item->GetFolder());
    return folders;
}

void UseIntriPolygons(CSurface& surface, const std::vector<CStringFolder*>& folders, CPointStore& store)
{
    // Runs before any string is looked at, so the old polygons go even when no string qualifies.
    UseAreaPolygons(surface, true);
    for (CStringFolder* folder : folders) {
        // Comes before the IsClosed test below, so that the test does not depend on flags set
        // earlier.
        folder->UpdateClosedFlags();
        const CStringStore& strings = folder->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            if (!strings.IsClosed(s) || strings.GetVertexCount(s) < static_cast<int>(kFewestPolygonVertices))
                continue;
            std::vector<std::int32_t> points;
            for (int i = 0; i < strings.GetVertexCount(s); ++i)
                if (folder->IsVertexMissing(s, i) == 0)
                    points.push_back(strings.GetVertexPoint(s, i));
            // A closed string of five vertices with two missing passes the first test but keeps
            // three points, and is skipped here.
            if (points.size() >= kFewestPolygonVertices)
                surface.AddAreaPolygonFromPoints(points, store);
        }
    }
}

}  // namespace qm
