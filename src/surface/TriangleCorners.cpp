#include "surface/StoreRecords.h"
#include "surface/TriangleSet.h"
#include "surface/TriangleSetVertices.h"

namespace qm {

std::vector<CTriangleSet::CornerValues> CTriangleSet::ReadAllCorners() const
{
    std::vector<CornerValues> corners;
    if (m_pointStore == nullptr)
        return corners;
    StoreRecords records(*m_pointStore, StoreRecords::Reading::Once);
    // A point is a corner of about six triangles: each record's height is found once, all read in
    // one pass over the records.
    std::vector<PointHeights> points;
    m_pointStore->ReadHeights(points);
    std::vector<double> heights(points.size());
    for (std::size_t record = 0; record < heights.size(); ++record)
        heights[record] = HeightOfPoint(points[record]);
    corners.reserve(static_cast<std::size_t>(m_count));
    Corners read;
    for (int i = 0; i < m_count; ++i) {
        if (!ReadCorners(i, read, false, records))
            continue;
        CornerValues& values = corners.emplace_back();
        values.eastings = read.eastings;
        values.northings = read.northings;
        for (std::size_t k = 0; k < 3; ++k)
            values.heights[k] = heights[read.records[k]];
    }
    return corners;
}

}  // namespace qm
