#pragma once

// The reading of a triangle's vertices that every query goes through, inline for the passes over
// whole models.

#include "common/NullValue.h"
#include "surface/StoreRecords.h"
#include "surface/TriangleSet.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace qm {

// False when two of a triangle's corners lie closer than 1e-10 in both coordinates: they are one.
inline bool CornersAreDistinct(const std::array<double, 3>& eastings, const std::array<double, 3>& northings)
{
    constexpr double kSameVertex = 1e-10;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t next = k == 2 ? 0 : k + 1;
        if (std::fabs(eastings[k] - eastings[next]) < kSameVertex &&
            std::fabs(northings[k] - northings[next]) < kSameVertex)
            return false;
    }
    return true;
}

// True when each of a slot's cached record indexes lies among the places read and bears its
// vertex's number, as it nearly always does: its corners can then be read without the store.
inline bool CachedRecordsHold(const std::array<std::uint32_t, 3>& indices,
                              const std::array<std::int32_t, 3>& numbers, std::span<const PointPlace> places)
{
    for (std::size_t k = 0; k < 3; ++k)
        if (!(indices[k] < places.size() && places[indices[k]].number == numbers[k]))
            return false;
    return true;
}

inline std::uint16_t CTriangleSet::CheckedRecord(std::int32_t number, std::uint32_t& cached,
                                                 StoreRecords& records)
{
    if (cached < static_cast<std::uint32_t>(records.Count()) &&
        records.Number(static_cast<std::uint16_t>(cached)) == number)
        return static_cast<std::uint16_t>(cached);
    const std::uint16_t found = records.Find(number);
    cached = found == kNotFound ? 0xFFFFFFFF : found;
    return found;
}

inline std::uint16_t CTriangleSet::VertexRecord(int i, int vertex, StoreRecords& records) const
{
    if (!SlotExists(i))
        return kNotFound;
    return CheckedRecord(m_points[static_cast<std::size_t>(i)][static_cast<std::size_t>(vertex)],
                         m_indices[static_cast<std::size_t>(i)][static_cast<std::size_t>(vertex)], records);
}

inline bool CTriangleSet::ReadCorners(int i, Corners& corners, bool withHeights, StoreRecords& records) const
{
    if (!IsLive(i))
        return false;
    for (int k = 0; k < 3; ++k) {
        const std::uint16_t record = VertexRecord(i, k, records);
        if (record == kNotFound)
            return false;
        corners.records[static_cast<std::size_t>(k)] = record;
        corners.eastings[static_cast<std::size_t>(k)] = records.Easting(record);
        corners.northings[static_cast<std::size_t>(k)] = records.Northing(record);
        corners.heights[static_cast<std::size_t>(k)] = withHeights ? HeightOfRecord(record) : kNullValue;
    }
    return true;
}

}  // namespace qm
