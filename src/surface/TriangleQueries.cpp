// Where a segment meets the triangles of a model: one triangle's crossings, and the section along a
// segment over the whole model.

#include "common/DoubleArray.h"
#include "common/Intersections.h"
#include "common/PolarGeometry.h"
#include "common/WorldPoint.h"
#include "surface/TriangleSet.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Positions closer than this in both coordinates are one.
constexpr double kCoincide = 0.001;

// The tolerance is taken for each coordinate separately, so points 0.0009 apart in both easting
// and northing count as one, while a gap of exactly 0.001 in either keeps them apart.
bool Coincide(double e1, double n1, double e2, double n2)
{
    return std::fabs(e1 - e2) < kCoincide && std::fabs(n1 - n2) < kCoincide;
}

// The bearing of a line measured from its end of the smaller easting (for equal eastings from the
// second end to the first).
double LineBearing(const WorldPoint& a, const WorldPoint& b)
{
    // Starting from the western end gives a line the same bearing whichever way its ends are
    // passed. With equal eastings the result does depend on the order of the ends, so two parallel
    // north lines can come out half a turn apart; CrossSegment tests for that case before it
    // compares bearings.
    return a.easting < b.easting ? BearingBetween(a, b) : BearingBetween(b, a);
}

// One meeting of the section line with a triangle, kept together so that sorting by plan distance
// from the line's start moves position and height as a unit.
struct SectionCrossing {
    double distance;
    double easting;
    double northing;
    double height;
};

}  // namespace

int CTriangleSet::CrossSegment(int slot, double e1, double n1, double /*z1*/, double e2, double n2,
                               double /*z2*/, SegmentCrossingValues& eastings,
                               SegmentCrossingValues& northings, SegmentCrossingValues& heights) const
{
    Corners corners;
    // Heights are read along with the positions because every added crossing takes its height from
    // the triangle's plane.
    if (!ReadCorners(slot, corners, true))
        return 0;
    const auto [minE, maxE] = std::minmax({corners.eastings[0], corners.eastings[1], corners.eastings[2]});
    const auto [minN, maxN] = std::minmax({corners.northings[0], corners.northings[1], corners.northings[2]});
    // The boxes are compared with the coincidence tolerance added, so a segment that just touches
    // the triangle still reaches the edge tests.
    if (!(maxE + kCoincide >= std::min(e1, e2) && minE - kCoincide <= std::max(e1, e2)) ||
        !(maxN + kCoincide >= std::min(n1, n2) && minN - kCoincide <= std::max(n1, n2)))
        return 0;

    // The lambda does not check for room: it runs at most once for each of the three edges and
    // once for each segment end, which fills the five places exactly.
    int count = 0;
    const auto add = [&](double easting, double northing) {
        eastings[static_cast<std::size_t>(count)] = easting;
        northings[static_cast<std::size_t>(count)] = northing;
        heights[static_cast<std::size_t>(count)] =
            PlaneHeightAt(easting, northing, corners.eastings[0], corners.northings[0], corners.heights[0],
                          corners.eastings[1], corners.northings[1], corners.heights[1], corners.eastings[2],
                          corners.northings[2], corners.heights[2]);
        ++count;
    };
    const WorldPoint start{e1, n1};
    const WorldPoint end{e2, n2};
    const bool segmentAlongNorth = std::fabs(e2 - e1) < kCoincide;
    constexpr std::size_t kEdges[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    for (const auto& [a, b] : kEdges) {
        const WorldPoint edgeA{corners.eastings[a], corners.northings[a]};
        const WorldPoint edgeB{corners.eastings[b], corners.northings[b]};
        const bool edgeAlongNorth = std::fabs(edgeB.easting - edgeA.easting) < kCoincide;
        // Lines that both run north are parallel whatever LineBearing says of them. Otherwise a
        // bearing difference of 0.001 or more sends the pair to the ordinary intersection, and a
        // smaller one to the overlap test below.
        if (!(edgeAlongNorth && segmentAlongNorth) &&
            std::fabs(LineBearing(edgeA, edgeB) - LineBearing(start, end)) >= kCoincide) {
            const Intersection meeting = IntersectSegments(edgeA, edgeB, start, end);
            if (!meeting.Meets())
                continue;
            const WorldPoint& at = meeting.points[0];
            // Outside breakline mode a meeting at a corner is dropped. In breakline mode it is
            // kept, and the two edges that share the corner may both add it; the last loop removes
            // the repeat.
            const bool atVertex = Coincide(at.easting, at.northing, edgeA.easting, edgeA.northing) ||
                                  Coincide(at.easting, at.northing, edgeB.easting, edgeB.northing);
            if (m_breaklineMode != 0 || !atVertex)
                add(at.easting, at.northing);
            continue;
        }
        if (m_breaklineMode == 0)
            continue;
        // An overlap with two ends overwrites places 0 and 1 and returns at once, so crossings
        // already added from earlier edges are discarded. With any other count this edge adds
        // nothing.
        const Intersection common = CollinearOverlap(edgeA, edgeB, start, end);
        if (common.count == 2) {
            // The shared part of an edge is the whole answer, without heights.
            for (int k = 0; k < 2; ++k) {
                eastings[static_cast<std::size_t>(k)] = common.points[static_cast<std::size_t>(k)].easting;
                northings[static_cast<std::size_t>(k)] = common.points[static_cast<std::size_t>(k)].northing;
                heights[static_cast<std::size_t>(k)] = 1e15;
            }
            return 2;
        }
    }
    // A segment end lying on an edge passes Contains and may repeat that edge's crossing, which
    // the loop below removes. An end at a corner is not added here in either mode.
    for (const WorldPoint& segmentEnd : {start, end}) {
        bool atVertex = false;
        for (std::size_t k = 0; k < 3; ++k)
            atVertex = atVertex || Coincide(segmentEnd.easting, segmentEnd.northing, corners.eastings[k],
                                            corners.northings[k]);
        if (!atVertex && Contains(corners, segmentEnd.easting, segmentEnd.northing))
            add(segmentEnd.easting, segmentEnd.northing);
    }
    // A repeat is replaced by the last crossing, and k steps back so that the moved one is
    // compared too. With four crossings where 1 repeats 0, crossing 3 moves to place 1, the count
    // becomes 3 and place 1 is examined again. The results are therefore in no order along the
    // segment.
    for (int k = 1; k < count; ++k) {
        for (int earlier = 0; earlier < k; ++earlier) {
            if (!Coincide(eastings[static_cast<std::size_t>(k)], northings[static_cast<std::size_t>(k)],
                          eastings[static_cast<std::size_t>(earlier)],
                          northings[static_cast<std::size_t>(earlier)]))
                continue;
            --count;
            eastings[static_cast<std::size_t>(k)] = eastings[static_cast<std::size_t>(count)];
            northings[static_cast<std::size_t>(k)] = northings[static_cast<std::size_t>(count)];
            heights[static_cast<std::size_t>(k)] = heights[static_cast<std::size_t>(count)];
            --k;
            break;
        }
    }
    return count;
}

void CTriangleSet::SectionAlongLine(double e1, double n1, double e2, double n2, CDoubleArray& eastings,
                                    CDoubleArray& northings, CDoubleArray& heights) const
{
    eastings.RemoveAll();
    northings.RemoveAll();
    heights.RemoveAll();
    // This has to come first: the extents and grid size used below belong to the rebuilt grid.
    // Without cells the arrays stay empty and the division by the grid size is not reached.
    EnsureGrid();
    if (!HasGridCells())
        return;
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;
    // Cell size is worked out separately for each axis: eastings from 1000 to 1400 in a grid of 4
    // give columns 100 wide. The ranges cover the segment's bounding box, so cells the line itself
    // misses are visited as well.
    CellRange(std::min(e1, e2), std::max(e1, e2), m_minEasting, (m_maxEasting - m_minEasting) / m_gridSize,
              firstColumn, lastColumn);
    CellRange(std::min(n1, n2), std::max(n1, n2), m_minNorthing, (m_maxNorthing - m_minNorthing) / m_gridSize,
              firstRow, lastRow);
    std::vector<SectionCrossing> crossings;
    SegmentCrossingValues es{};
    SegmentCrossingValues ns{};
    SegmentCrossingValues hs{};
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            for (const std::int32_t slot : GridCell(column, row)) {
                // Crossings are gathered per triangle without merging, so an edge shared by two
                // triangles can give the same position from both.
                const int count = CrossSegment(slot, e1, n1, 0.0, e2, n2, 0.0, es, ns, hs);
                for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k)
                    crossings.push_back({DistanceBetween(e1, n1, es[k], ns[k]), es[k], ns[k], hs[k]});
            }
        }
    }
    // Equal distances come in any order.
    std::sort(crossings.begin(), crossings.end(),
              [](const SectionCrossing& a, const SectionCrossing& b) { return a.distance < b.distance; });
    // The three arrays are filled in step, so one index describes one crossing. A height may be
    // null, as for the shared part of an edge in breakline mode, and is passed on with its
    // position.
    for (const SectionCrossing& crossing : crossings) {
        eastings.Add(crossing.easting);
        northings.Add(crossing.northing);
        heights.Add(crossing.height);
    }
}

}  // namespace qm
