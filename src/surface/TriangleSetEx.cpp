/*
 * Answers height queries on a triangle model and edits its slots. A query first finds the slot
 * that holds the position, through the grid or by a scan, then takes the height from the plane of
 * that slot's three corners. Edits keep each slot's point numbers and record indexes in step,
 * looking new numbers up in the bound point store.
 */
#include "surface/TriangleSetEx.h"

#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "jobdb/PointStore.h"
#include "surface/TriangleSetVertices.h"

#include <cmath>
#include <utility>

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Eastings closer than this are one for the ordering of vertices.
constexpr double kSameEasting = 0.001;

}  // namespace

void CTriangleSetEx::CopyFrom(const CTriangleSet& other)
{
    // Number, store and job path must be set before Load, which builds the file path from them and
    // gives up without a store. Triangles come from the file, so unsaved edits of the other model
    // are not copied.
    SetSurfaceNumber(other.GetSurfaceNumber());
    // A successful load replaces this with the type in the file's header.
    m_surfaceType = other.GetSurfaceType();
    SetPointStore(other.GetPointStore());
    SetJobPath(other.GetDrive(), other.GetFolder(), other.GetJob());
    Load(false);
}

double CTriangleSetEx::HeightInSlot(int slot, double easting, double northing) const
{
    Corners corners;
    // Both searches give -1 when no triangle holds the position.
    if (slot < 0 || !ReadCorners(slot, corners, true))
        return kNullValue;
    return PlaneHeightAt(easting, northing, corners.eastings[0], corners.northings[0], corners.heights[0],
                         corners.eastings[1], corners.northings[1], corners.heights[1], corners.eastings[2],
                         corners.northings[2], corners.heights[2]);
}

double CTriangleSetEx::HeightAt(double easting, double northing) const
{
    return HeightInSlot(LocateTriangle(easting, northing), easting, northing);
}

double CTriangleSetEx::HeightAtScan(double easting, double northing) const
{
    return HeightInSlot(FindTriangleScan(easting, northing), easting, northing);
}

int CTriangleSetEx::FindTriangleScan(double easting, double northing) const
{
    if (m_pointStore == nullptr)
        return -1;
    // A model whose vertices outnumber the job's points reads each point once.
    const bool manyVertices = 3 * static_cast<std::int64_t>(m_count) > m_pointStore->GetCount();
    // One reader serves the whole scan. With 400 slots and 1000 points, 1200 vertices exceed the
    // points, so Once is chosen.
    StoreRecords records(*m_pointStore,
                         manyVertices ? StoreRecords::Reading::Once : StoreRecords::Reading::Direct);
    Corners corners;
    for (int slot = 0; slot < m_count; ++slot)
        if (ReadCorners(slot, corners, false, records) && Contains(corners, easting, northing))
            return slot;
    return -1;
}

int CTriangleSetEx::IsClockwise(int slot) const
{
    Corners corners;
    // 0 also stands for unreadable corners, so it does not prove a left turn.
    if (!ReadCorners(slot, corners, false))
        return 0;
    const double b1 =
        BearingBetween(corners.eastings[0], corners.northings[0], corners.eastings[1], corners.northings[1]);
    const double b2 =
        BearingBetween(corners.eastings[1], corners.northings[1], corners.eastings[2], corners.northings[2]);
    // A difference above pi means the bearings wrapped: from 6.0 to 0.2 is a right turn of about
    // 0.48, found by the last return.
    if (b2 > b1)
        return b2 - b1 <= kPi ? 1 : 0;
    return b1 - b2 > kPi ? 1 : 0;
}

int CTriangleSetEx::OrderVertices()
{
    Corners corners;
    for (int slot = 0; slot < m_count; ++slot) {
        if (!ReadCorners(slot, corners, false))
            continue;
        auto& points = m_points[static_cast<std::size_t>(slot)];
        auto& indices = m_indices[static_cast<std::size_t>(slot)];
        auto& eastings = corners.eastings;
        // The local eastings move too, because the test for vertices 2 and 3 reads them after the
        // first swap.
        const auto swapVertices = [&](std::size_t a, std::size_t b) {
            std::swap(points[a], points[b]);
            std::swap(indices[a], indices[b]);
            std::swap(eastings[a], eastings[b]);
        };
        // Eastings 5, 9, 2 become 2, 9, 5 here and 2, 5, 9 after the last swap.
        if (eastings[1] + kSameEasting <= eastings[0] || eastings[2] + kSameEasting <= eastings[0]) {
            if (eastings[1] >= eastings[0] + kSameEasting || eastings[1] >= eastings[2] + kSameEasting)
                swapVertices(0, 2);
            else
                swapVertices(0, 1);
        }
        if (!(eastings[2] >= eastings[1] + kSameEasting))
            swapVertices(1, 2);
    }
    TrianglesChanged();
    return 0;
}

std::uint32_t CTriangleSetEx::RecordOfNumber(std::int32_t number) const
{
    return m_pointStore == nullptr ? kNotFound : m_pointStore->FindByNumber(number);
}

int CTriangleSetEx::ReplaceTriangle(int slot, std::int32_t p1, std::int32_t p2, std::int32_t p3)
{
    // The caller gets 0 for a missing slot as well.
    if (!SlotExists(slot))
        return 0;
    m_points[static_cast<std::size_t>(slot)] = {p1, p2, p3};
    m_indices[static_cast<std::size_t>(slot)] = {RecordOfNumber(p1), RecordOfNumber(p2), RecordOfNumber(p3)};
    TrianglesChanged();
    return 0;
}

int CTriangleSetEx::AddTriangleByNumbers(std::int32_t p1, std::int32_t p2, std::int32_t p3)
{
    AddTriangle(p1, p2, p3, RecordOfNumber(p1), RecordOfNumber(p2), RecordOfNumber(p3));
    return 0;
}

void CTriangleSetEx::RefreshPointIndices(int slot)
{
    // PointIndex is called for its effect on the cached index; the result is dropped.
    for (int k = 0; k < 3; ++k)
        PointIndex(slot, k);
}

void CTriangleSetEx::RefreshAllPointIndices()
{
    for (int slot = 0; slot < m_count; ++slot)
        RefreshPointIndices(slot);
}

}  // namespace qm
