/*
 * Keeps the triangles of a surface model as numbered slots and turns their vertices into store
 * records, positions and heights. Point numbers and cached record indexes lie in parallel vectors,
 * and the queries resolve them through VertexRecord or ReadCorners, which fail when no point store
 * has been set. The surface type decides which of a point's heights is used. Adding, deleting,
 * renumbering and clearing all end in TrianglesChanged, which makes the grid index stale. Deleting
 * blanks a slot without moving the others, so slot indexes held by callers stay good.
 */
#include "surface/TriangleSet.h"

#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolygonGeometry.h"
#include "jobdb/PointStore.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"
#include "surface/SurfaceRecords.h"
#include "surface/TriangleSetVertices.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qm {

namespace {

// Written to all three places of a slot, though IsLive takes a single -1 as enough, so -1 cannot
// serve as a point number.
constexpr std::int32_t kDeletedVertex = -1;
constexpr std::uint8_t kDesignIsHeight = 0x02;

// The texts come in pairs: the named one has a %s that CheckModel fills with the surface's name,
// the other has no placeholder and is shown as it stands.
constexpr const char* kMissingPointsNamed =
    "Point(s) in %s Triangles do not exist in Database.\nYou need to re-Form the Model.";
constexpr const char* kMissingPoints =
    "Point(s) in Triangles do not exist in Database.\nYou need to re-Form the Model.";
constexpr const char* kNoTrianglesNamed =
    "There are no %s triangles to work with.\nYou need to Form the Model.";
constexpr const char* kNoTriangles = "There are no triangles to work with.\nYou need to Form the Model.";

}  // namespace

// --- Set-up ----------------------------------------------------------------------------------------

void CTriangleSet::SetJobPath(const std::string& drive, const std::string& folder, const std::string& job)
{
    m_drive = drive;
    m_folder = folder;
    m_job = job;
}

void CTriangleSet::SetJobPathFromFile(const std::string& path)
{
    const FolderAndName parts = SplitFolderAndName(path);
    // The last dot counts, so a file named a.b.c gives the job "c"; a name without a dot gives an
    // empty job.
    const std::size_t dot = parts.name.rfind('.');
    SetJobPath("", parts.folder, dot == std::string::npos ? std::string() : parts.name.substr(dot + 1));
}

void CTriangleSet::SetSurfaceType(int type)
{
    // A type out of range becomes Natural, not the nearest valid type: 7 does not turn into
    // Difference.
    m_surfaceType = type >= kSurfaceNatural && type <= kSurfaceDifference ? type : kSurfaceNatural;
}

void CTriangleSet::ClearArrays()
{
    // The count must be reset with the vectors, since SlotExists tests the count alone before they
    // are indexed.
    m_points.clear();
    m_indices.clear();
    m_neighbours.clear();
    m_boundaryEdges.clear();
    m_count = 0;
    m_loaded = {};
    TrianglesChanged();
}

void CTriangleSet::TrianglesChanged()
{
    // The grid is rebuilt at its next use, so a run of additions costs one rebuild. Neighbours and
    // boundary edges are not touched and stay as they were last built.
    m_gridStale = true;
    ++m_changes;
}

// --- Vertices --------------------------------------------------------------------------------------

std::uint16_t CTriangleSet::VertexRecord(int i, int vertex) const
{
    if (m_pointStore == nullptr)
        return kNotFound;
    // This reader serves a single vertex; a pass over many vertices can share one reader through
    // the other overload.
    StoreRecords records(*m_pointStore, StoreRecords::Reading::Direct);
    return VertexRecord(i, vertex, records);
}

double CTriangleSet::HeightOfPoint(const PointHeights& point) const
{
    switch (m_surfaceType) {
    case kSurfaceDesign: return point.designHeight;
    case kSurfaceCombined: return EffectiveHeightOf(point);
    case kSurfaceDifference:
        // The nulls are tested before subtracting because two equal nulls would give 0, which
        // looks like a real difference. A design height of 105 over a natural 100 gives 5.
        return IsNullValue(point.designHeight) || IsNullValue(point.height)
                   ? kNullValue
                   : point.designHeight - point.height;
    // Natural, and also the -1 that a model holds until its type is set.
    default: return point.height;
    }
}

double CTriangleSet::HeightOfRecord(std::uint16_t record) const
{
    // Only the fields the surface type reads are fetched.
    const bool readsNatural = m_surfaceType != kSurfaceDesign;
    // These conditions must match the cases of HeightOfPoint: a field left out is passed as null
    // or 0, which is harmless just as long as that type's case does not look at it.
    const bool readsDesign = m_surfaceType == kSurfaceDesign || m_surfaceType == kSurfaceCombined ||
                             m_surfaceType == kSurfaceDifference;
    return HeightOfPoint(
        {readsNatural ? m_pointStore->GetHeight(record) : kNullValue,
         readsDesign ? m_pointStore->GetDesignHeight(record) : kNullValue,
         m_surfaceType == kSurfaceCombined ? m_pointStore->GetAttribute(record) : std::uint8_t{0}});
}

bool CTriangleSet::ReadCorners(int i, Corners& corners, bool withHeights) const
{
    if (m_pointStore == nullptr)
        return false;
    StoreRecords records(*m_pointStore, StoreRecords::Reading::Direct);
    return ReadCorners(i, corners, withHeights, records);
}

bool CTriangleSet::Contains(const Corners& corners, double easting, double northing)
{
    // The test holds nothing farther than 0.001 beyond the triangle's box; most triangles a lookup
    // meets are turned away here.
    constexpr double kBeyondBoundary = 0.0011;
    const auto [minE, maxE] = std::minmax({corners.eastings[0], corners.eastings[1], corners.eastings[2]});
    const auto [minN, maxN] = std::minmax({corners.northings[0], corners.northings[1], corners.northings[2]});
    // The margin is slightly wider than the polygon test's own reach, so this quick check turns
    // away nothing that the test would accept.
    if (easting < minE - kBeyondBoundary || easting > maxE + kBeyondBoundary ||
        northing < minN - kBeyondBoundary || northing > maxN + kBeyondBoundary)
        return false;
    return PointInPolygon(corners.eastings.data(), corners.northings.data(), 3, easting, northing) != 0;
}

std::uint16_t CTriangleSet::PointIndex(int i, int vertex) const
{
    return vertex >= 0 && vertex < 3 ? VertexRecord(i, vertex) : kNotFound;
}

double CTriangleSet::VertexHeight(int i, int vertex) const
{
    const std::uint16_t record = PointIndex(i, vertex);
    // A missing store also comes back as kNotFound, so HeightOfRecord, which does not check the
    // store pointer, is not reached without one.
    return record == kNotFound ? kNullValue : HeightOfRecord(record);
}

int CTriangleSet::IsDeleted(int i) const
{
    return IsLive(i) ? 0 : -1;
}

int CTriangleSet::IsValid(int i) const
{
    if (!IsLive(i))
        return 0;
    for (int k = 0; k < 3; ++k)
        if (VertexRecord(i, k) == kNotFound)
            return 0;
    return 1;
}

// --- Triangles -------------------------------------------------------------------------------------

int CTriangleSet::AddTriangle(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::uint32_t i1,
                              std::uint32_t i2, std::uint32_t i3)
{
    // Both vectors grow together and the count follows them; the index returned is that of the
    // slot just appended, 0 for the first.
    m_points.push_back({p1, p2, p3});
    m_indices.push_back({i1, i2, i3});
    ++m_count;
    TrianglesChanged();
    return m_count - 1;
}

int CTriangleSet::DeleteTriangle(int i)
{
    if (SlotExists(i)) {
        // The slot still counts in m_count, and its cached record indexes are left in place.
        m_points[static_cast<std::size_t>(i)] = {kDeletedVertex, kDeletedVertex, kDeletedVertex};
        TrianglesChanged();
    }
    return 0;
}

bool CTriangleSet::GetTrianglePoints(int i, std::array<std::int32_t, 3>& points) const
{
    // A deleted slot exists, so it gives true with three values of -1.
    if (!SlotExists(i))
        return false;
    points = m_points[static_cast<std::size_t>(i)];
    return true;
}

bool CTriangleSet::GetTriangleXY(int i, double& e1, double& n1, double& e2, double& n2, double& e3,
                                 double& n3) const
{
    Corners corners;
    // On failure the caller's variables keep their old values.
    if (!ReadCorners(i, corners, false))
        return false;
    e1 = corners.eastings[0];
    n1 = corners.northings[0];
    e2 = corners.eastings[1];
    n2 = corners.northings[1];
    e3 = corners.eastings[2];
    n3 = corners.northings[2];
    return true;
}

bool CTriangleSet::GetTriangleHeights(int i, double& z1, double& z2, double& z3) const
{
    Corners corners;
    if (!ReadCorners(i, corners, true))
        return false;
    z1 = corners.heights[0];
    z2 = corners.heights[1];
    z3 = corners.heights[2];
    return true;
}

void CTriangleSet::GetDesignFlags(int i, int& a, int& b, int& c) const
{
    b = 1;
    bool designIsHeight = m_surfaceType == kSurfaceNatural || m_surfaceType == kSurfaceDesign;
    // The flag turns true at the third vertex alone, so an earlier break leaves it false. With the
    // bit set on the first two points but not on the third, a and c are 0. The kNotFound test
    // comes before the store is used and also covers a missing store.
    for (int k = 0; k < 3 && !designIsHeight; ++k) {
        const std::uint16_t record = PointIndex(i, k);
        if (record == kNotFound || (m_pointStore->GetAttribute(record) & kDesignIsHeight) == 0)
            break;
        designIsHeight = k == 2;
    }
    a = c = designIsHeight ? 1 : 0;
}

int CTriangleSet::RenumberPoints(const std::vector<std::int32_t>& oldNumbers,
                                 const std::vector<std::int32_t>& newNumbers)
{
    if (m_count == 0)
        return 0;
    std::unordered_map<std::int32_t, std::int32_t> renumbered;
    // Emplace keeps the first entry for a repeated old number, and the surplus of the longer list
    // is ignored.
    for (std::size_t j = 0; j < oldNumbers.size() && j < newNumbers.size(); ++j)
        renumbered.emplace(oldNumbers[j], newNumbers[j]);
    for (int i = 0; i < m_count; ++i) {
        if (!IsLive(i))
            continue;
        // Each vertex is looked up once in the finished map, so exchanges work: with 5 to 6 and 6
        // to 5, a 5 becomes 6 and is not turned back.
        for (std::int32_t& number : m_points[static_cast<std::size_t>(i)])
            if (const auto found = renumbered.find(number); found != renumbered.end())
                number = found->second;
    }
    TrianglesChanged();
    return Save();
}

int CTriangleSet::CheckModel(const char* name) const
{
    std::string text;
    // Missing points are tested first because a load that fails for that reason leaves the model
    // empty, and the message about no triangles would hide the cause. Deleted slots count here, so
    // a model holding nothing else passes.
    if (m_pointsMissing)
        text = name != nullptr ? FormatC(kMissingPointsNamed, name) : kMissingPoints;
    else if (m_count == 0)
        text = name != nullptr ? FormatC(kNoTrianglesNamed, name) : kNoTriangles;
    else
        return 0;
    UiServices::Current().Message(text, MessageIcon::Warning);
    return 1;
}

// --- The plane through a triangle --------------------------------------------------------------

double PlaneHeightAt(double x, double y, double x1, double y1, double z1, double x2, double y2, double z2,
                     double x3, double y3, double z3)
{
    if (std::fabs(z1) > 1e10 || std::fabs(z2) > 1e10 || std::fabs(z3) > 1e10)
        return kNullValue;
    // Twice the signed plan area of the triangle, and the divisor below; near zero the plane is
    // too steep or undefined, so the mean height is given.
    const double a = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    if (std::fabs(a) < 1e-9)
        return (z1 + z2 + z3) / 3.0;
    // With a, these form the plane's normal; reversing the corner order flips all three signs and
    // leaves the height unchanged. Corners (0,0), (10,0), (0,10) with heights 0, 10, 20 give a =
    // 100, nx = -100 and ny = -200, so the height at (5,5) is 15. A position outside the triangle
    // gets the height of the extended plane.
    const double nx = (y2 - y1) * (z3 - z1) - (z2 - z1) * (y3 - y1);
    const double ny = (z2 - z1) * (x3 - x1) - (x2 - x1) * (z3 - z1);
    return z1 - (nx * (x - x1) + ny * (y - y1)) / a;
}

}  // namespace qm
