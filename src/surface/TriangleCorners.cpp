#include "surface/StoreRecords.h"
#include "surface/TriangleSet.h"
#include "surface/TriangleSetVertices.h"

#include <algorithm>
#include <span>

namespace qm {

CTriangleSet::CornerRuns::CornerRuns(const CTriangleSet& model) : model_(model)
{
    if (model.m_pointStore == nullptr)
        return;
    StoreRecords records(*model.m_pointStore, StoreRecords::Reading::Once);
    // Every live slot's record indexes checked now, the cache brought up to date, so that Read
    // only compares.
    for (int i = 0; i < model.m_count; ++i)
        if (model.IsLive(i))
            for (int k = 0; k < 3; ++k)
                if (model.VertexRecord(i, k, records) == kNotFound)
                    break;
    places_ = records.SharedPlaces();
    // A point is a corner of about six triangles: each record's height is found once, all read in
    // one pass over the records.
    std::vector<PointHeights> points;
    model.m_pointStore->ReadHeights(points);
    heights_.resize(points.size());
    for (std::size_t record = 0; record < heights_.size(); ++record)
        heights_[record] = model.HeightOfPoint(points[record]);
    slots_ = model.m_count;
}

void CTriangleSet::CornerRuns::Read(int first, int end, std::vector<CornerValues>& corners) const
{
    if (!places_)
        return;
    const std::span<const PointPlace> places =
        std::span<const PointPlace>(*places_).first(std::min(places_->size(), heights_.size()));
    for (int i = std::max(first, 0); i < std::min(end, slots_); ++i) {
        if (!model_.IsLive(i))
            continue;
        const auto slot = static_cast<std::size_t>(i);
        const std::array<std::uint32_t, 3>& indices = model_.m_indices[slot];
        const std::array<std::int32_t, 3>& numbers = model_.m_points[slot];
        // The check left a vertex whose point is not in the store without a record index.
        if (!CachedRecordsHold(indices, numbers, places))
            continue;
        CornerValues& values = corners.emplace_back();
        for (std::size_t k = 0; k < 3; ++k) {
            const PointPlace& place = places[indices[k]];
            values.eastings[k] = place.easting;
            values.northings[k] = place.northing;
            values.heights[k] = heights_[indices[k]];
        }
    }
}

std::vector<CTriangleSet::CornerValues> CTriangleSet::ReadAllCorners() const
{
    const CornerRuns runs(*this);
    std::vector<CornerValues> corners;
    corners.reserve(static_cast<std::size_t>(runs.Slots()));
    runs.Read(0, runs.Slots(), corners);
    return corners;
}

}  // namespace qm
