/*
 * Cuts the triangles of a model along plan segments, and drops triangles that do not lie within a
 * polygon. SplitAlongSegments walks the slots, asks a grid for the segments near each one, and
 * hands the crossings it finds to SplitAtCrossing, which adds the pieces as further triangles for
 * the same walk to reach. New points are numbered upwards from the store's highest number and
 * remembered by place, so that neighbouring triangles share them. BeginSplit has to come before
 * the first change, since AbandonSplit restores from its snapshot when a split fails.
 */
#include "common/NullValue.h"
#include "common/PolygonGeometry.h"
#include "jobdb/PointBatch.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"
#include "surface/SegmentGrid.h"
#include "surface/TriangleSetEx.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qm {

namespace {

// Positions closer than this in both coordinates are one point.
constexpr double kSamePlace = 0.001;
// The most extra points remembered for reuse of their numbers.
constexpr std::size_t kMaxExtraPoints = 999;
// Wider than the margin CrossSegment's extents test allows, so that the grid never hides a crossing.
constexpr double kSegmentMargin = 0.002;

bool SamePlace(double e1, double n1, double e2, double n2)
{
    // Each axis is tested alone, so points 0.0009 apart in both directions are one place although
    // about 0.0013 apart in a straight line.
    return std::fabs(e1 - e2) < kSamePlace && std::fabs(n1 - n2) < kSamePlace;
}

// A triangle of the work list of a split: its vertices' numbers, records, positions and heights.
struct SubTriangle {
    std::array<std::int32_t, 3> numbers{};
    std::array<std::uint32_t, 3> records{};
    std::array<double, 3> eastings{};
    std::array<double, 3> northings{};
    std::array<double, 3> heights{};
};

struct Vertex {
    std::int32_t number;
    std::uint32_t record;
    double easting, northing, height;
};

Vertex VertexOf(const SubTriangle& t, std::size_t k)
{
    return {t.numbers[k], t.records[k], t.eastings[k], t.northings[k], t.heights[k]};
}

SubTriangle TriangleOf(const Vertex& a, const Vertex& b, const Vertex& c)
{
    return {{a.number, b.number, c.number},
            {a.record, b.record, c.record},
            {a.easting, b.easting, c.easting},
            {a.northing, b.northing, c.northing},
            {a.height, b.height, c.height}};
}

struct Crossing {
    double easting, northing, height;
};

// Whether the crossing lies within kSamePlace of the side from a to b, measured square to it.
bool OnSide(const Vertex& a, const Vertex& b, const Crossing& p)
{
    // The cross product over the length is the distance to the endless line through a and b: for a
    // side from (0, 0) to (10, 0) and a crossing at (5, 0.0004), 0.004 / 10 = 0.0004, so it is on
    // the side. A side too short to have a direction never matches, which also keeps the divisor
    // from zero.
    const double de = b.easting - a.easting;
    const double dn = b.northing - a.northing;
    const double length = std::hypot(de, dn);
    if (!(length >= kSamePlace))
        return false;
    return std::fabs(de * (p.northing - a.northing) - dn * (p.easting - a.easting)) / length < kSamePlace;
}

}  // namespace

// Returns 0 for a position on the endless line through the two points and 1 for one off it. The
// gap is measured along the northing; a line with almost no easting difference would divide by
// next to nothing, so it is judged by easting alone.
int CTriangleSetEx::IsOffLine(double e1, double n1, double e2, double n2, double easting, double northing)
{
    if (std::fabs(e2 - e1) < kSamePlace)
        return std::fabs(easting - e1) < kSamePlace ? 0 : 1;
    const double northingOnLine = n1 + (n2 - n1) * (easting - e1) / (e2 - e1);
    return std::fabs(northingOnLine - northing) < kSamePlace ? 0 : 1;
}

// Gives back the number already used at this place, searching the latest points first, or else the
// number offered. The caller knows a new point by getting its own offer back. With the list full
// the offer is still returned, but the place is not remembered.
std::int32_t CTriangleSetEx::ExtraPointNumber(std::int32_t number, double easting, double northing)
{
    for (auto it = m_extraPoints.rbegin(); it != m_extraPoints.rend(); ++it)
        if (SamePlace(it->easting, it->northing, easting, northing))
            return it->number;
    if (m_extraPoints.size() < kMaxExtraPoints)
        m_extraPoints.push_back({number, easting, northing});
    return number;
}

bool CTriangleSetEx::AddExtraPoint(std::int32_t number, double easting, double northing, double height,
                                   std::uint32_t& record)
{
    PointValues values;
    values.layer = "0";
    values.easting = easting;
    values.northing = northing;
    values.code = "extra";
    values.description = "extra boundary pts";
    values.road = 0;
    values.chainage = 0.0;
    values.offset = 0.0;
    // Natural and Combined surfaces take a point's height; the others its design height.
    if (m_surfaceType == 0 || m_surfaceType == 2) {
        values.height = height;
        values.designHeight = 1e20;
    } else {
        values.height = 1e20;
        values.designHeight = height;
        values.attribute = 0x02;
    }
    int added = number;
    const std::uint16_t index = m_pointStore->AddPoint(values, added, true, false);
    // On refusal neither record nor the list of added points changes, so AbandonSplit has nothing
    // to delete for this point.
    if (index == kNotFound)
        return false;
    record = index;
    m_addedExtraPoints.push_back(added);
    return true;
}

// Returns 0 when pieces were added, 1 when the triangle is left as it is, and -1 on failure. The
// old slot is not deleted here: the caller does that on 0. After -1, points of earlier crossings
// may already be stored, so the caller has to abandon the split.
int CTriangleSetEx::SplitAtCrossing(int slot, int count, const SegmentCrossingValues& eastings,
                                    const SegmentCrossingValues& northings,
                                    const SegmentCrossingValues& heights)
{
    if (m_firstInsert) {
        if (m_pointStore == nullptr) {
            UiServices::Current().Message("Programming error - pass db address to triangles",
                                          MessageIcon::Error);
            return -1;
        }
        m_nextExtraNumber = m_pointStore->GetHighestNumber() + 1;
        m_firstInsert = false;
    }
    Corners corners;
    if (!ReadCorners(slot, corners, true))
        return 1;
    std::vector<SubTriangle> work{{m_points[static_cast<std::size_t>(slot)],
                                   {corners.records[0], corners.records[1], corners.records[2]},
                                   corners.eastings,
                                   corners.northings,
                                   corners.heights}};
    std::vector<Crossing> crossings;
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::clamp(count, 0, kMaxSegmentCrossings)); ++k)
        crossings.push_back({eastings[k], northings[k], heights[k]});

    bool split = false;
    // Each turn uses up one crossing and replaces one piece, so the loop ends after at most count
    // turns. Crossings that no piece can take stay in the list and end it through found.
    while (!crossings.empty()) {
        std::size_t t = 0;
        std::size_t c = 0;
        bool found = false;
        for (t = 0; t < work.size() && !found; ++t) {
            const SubTriangle& sub = work[t];
            for (c = 0; c < crossings.size(); ++c) {
                const Crossing& p = crossings[c];
                bool atVertex = false;
                for (std::size_t v = 0; v < 3; ++v)
                    atVertex =
                        atVertex || SamePlace(sub.eastings[v], sub.northings[v], p.easting, p.northing);
                if (!atVertex && PointInPolygon(sub.eastings.data(), sub.northings.data(), 3, p.easting,
                                                p.northing) != 0) {
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            break;
        split = true;
        // The outer loop steps t once more after a find, hence the decrement. Both values are
        // copied because the erasures and appends below would leave references to them dangling.
        const SubTriangle sub = work[--t];
        const Crossing p = crossings[c];
        const std::int32_t number = ExtraPointNumber(m_nextExtraNumber, p.easting, p.northing);
        double height = p.height;
        if (IsNullValue(height))
            height = PlaneHeightAt(p.easting, p.northing, sub.eastings[0], sub.northings[0], sub.heights[0],
                                   sub.eastings[1], sub.northings[1], sub.heights[1], sub.eastings[2],
                                   sub.northings[2], sub.heights[2]);
        std::uint32_t record = 0;
        if (number == m_nextExtraNumber) {
            // A refused point must also leave m_extraPoints, or a later crossing there would be
            // given a number the store lacks. The last entry is compared first because a full list
            // never took the number in.
            if (!AddExtraPoint(number, p.easting, p.northing, height, record)) {
                // The store has said why; the number was never used.
                if (!m_extraPoints.empty() && m_extraPoints.back().number == number)
                    m_extraPoints.pop_back();
                return -1;
            }
            ++m_nextExtraNumber;
        } else {
            record = m_pointStore->FindByNumber(number);
        }
        const Vertex u = VertexOf(sub, 0), v = VertexOf(sub, 1), w = VertexOf(sub, 2);
        const Vertex at{number, record, p.easting, p.northing, height};
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(t));
        // The triangle of the crossing and a side, unless the crossing lies on that side: tested as
        // the line through a corner and the crossing, and as the distance from the side itself,
        // which a crossing a few millimetres from a corner leaves well defined.
        const auto appendUnlessOnSide = [&](const Vertex& a, const Vertex& b) {
            if (IsOffLine(a.easting, a.northing, p.easting, p.northing, b.easting, b.northing) != 0 &&
                !OnSide(a, b, p))
                work.push_back(TriangleOf(at, a, b));
        };
        // A crossing well inside gives three pieces, one on a side gives two. For corners (0, 0),
        // (10, 0), (0, 10) and a crossing at (5, 0), the side u to v is skipped, as its piece
        // would have no area, and the pieces with u, w and v, w are kept.
        appendUnlessOnSide(u, v);
        appendUnlessOnSide(u, w);
        appendUnlessOnSide(v, w);
        crossings.erase(crossings.begin() + static_cast<std::ptrdiff_t>(c));
    }
    // A triangle whose crossings all lie at its corners, or outside it (as the crossings of a line
    // nearly along an edge may), is left as it is: appended again, it would be found crossed again
    // without end.
    if (!split)
        return 1;
    for (const SubTriangle& sub : work)
        AddTriangle(sub.numbers[0], sub.numbers[1], sub.numbers[2], sub.records[0], sub.records[1],
                    sub.records[2]);
    return 0;
}

CTriangleSetEx::SplitUndo CTriangleSetEx::BeginSplit()
{
    // The slots are copied whole because a split deletes as well as adds. The two point lists need
    // only their lengths, since a split adds at their ends.
    return {m_points,          m_indices,     m_extraPoints.size(),
            m_nextExtraNumber, m_firstInsert, m_addedExtraPoints.size()};
}

void CTriangleSetEx::AbandonSplit(const SplitUndo& undo)
{
    while (m_addedExtraPoints.size() > undo.addedPoints) {
        m_pointStore->DeletePoint(m_addedExtraPoints.back(), true);
        m_addedExtraPoints.pop_back();
    }
    m_points = undo.points;
    m_indices = undo.indices;
    m_count = static_cast<int>(m_points.size());
    m_extraPoints.resize(undo.extraCount);
    m_nextExtraNumber = undo.nextExtraNumber;
    m_firstInsert = undo.firstInsert;
    TrianglesChanged();
}

void CTriangleSetEx::ShowSplitProgress(int slot, int count)
{
    if (slot % 100 == 0)
        UiServices::Current().Status("Doing triangle " + std::to_string(slot) + " of " +
                                     std::to_string(count));
}

bool CTriangleSetEx::TriangleBox(int slot, PlanBox& box) const
{
    Corners corners;
    if (!ReadCorners(slot, corners, false))
        return false;
    box = TriangleCornersBox(corners.eastings, corners.northings);
    return true;
}

int CTriangleSetEx::SplitAlongPolyline(const std::vector<double>& eastings,
                                       const std::vector<double>& northings)
{
    std::vector<PlanSegment> segments;
    // A line of n vertices gives n - 1 segments, and fewer than two vertices give none. It is not
    // closed unless its first vertex is repeated at the end.
    for (std::size_t k = 1; k < std::min(eastings.size(), northings.size()); ++k)
        segments.push_back({eastings[k - 1], northings[k - 1], eastings[k], northings[k]});
    return SplitAlongSegments(segments, kSegmentMargin);
}

int CTriangleSetEx::SplitAlongSegments(const std::vector<PlanSegment>& segments, double margin)
{
    std::vector<PlanBox> boxes;
    boxes.reserve(segments.size());
    for (const PlanSegment& s : segments)
        boxes.push_back(SegmentBox(s.e1, s.n1, s.e2, s.n2));
    const SegmentGrid grid(boxes, margin);
    const SplitUndo undo = BeginSplit();
    // The extra points as one run of adds: the store rebuilds its orders once at the end.
    PointBatch batch(m_pointStore);
    std::vector<int> candidates;
    SegmentCrossingValues es{}, ns{}, hs{};
    // m_count is read again each turn, so pieces added by a split are visited later and cut by the
    // other segments they meet.
    for (int i = 0; i < m_count; ++i) {
        ShowSplitProgress(i, m_count);
        PlanBox box;
        if (!IsLive(i) || !TriangleBox(i, box))
            continue;
        grid.Query(box, candidates);
        for (const int k : candidates) {
            const PlanSegment& s = segments[static_cast<std::size_t>(k)];
            const int n = CrossSegment(i, s.e1, s.n1, 0.0, s.e2, s.n2, 0.0, es, ns, hs);
            if (n == 0)
                continue;
            const int split = SplitAtCrossing(i, n, es, ns, hs);
            if (split < 0) {
                // The batch is closed before the undo, so that the store's orders are rebuilt by
                // the time points are deleted from it.
                batch.End();
                AbandonSplit(undo);
                return -1;
            }
            if (split == 0) {
                // The slot is gone once its pieces exist, so its remaining candidates are dropped;
                // each piece gets a query of its own.
                DeleteTriangle(i);
                break;
            }
        }
    }
    return 0;
}

CTriangleSetEx::PolygonSide CTriangleSetEx::ClassifyAgainstPolygon(int slot,
                                                                   PolygonVertexSides& polygon) const
{
    Corners corners;
    if (!ReadCorners(slot, corners, false))
        return PolygonSide::Away;
    // Corners on the boundary count as neither. One inside and two on the boundary gives Kept, two
    // inside and one outside gives Straddling, one outside and two on the boundary gives Away.
    int inside = 0, outside = 0;
    for (std::size_t v = 0; v < 3; ++v) {
        const int where = polygon.Side(corners.records[v], corners.eastings[v], corners.northings[v]);
        inside += where == 1 ? 1 : 0;
        outside += where == 0 ? 1 : 0;
    }
    if (inside > 0)
        return outside > 0 ? PolygonSide::Straddling : PolygonSide::Kept;
    if (outside > 0)
        return PolygonSide::Away;
    // All three corners lie on the boundary, where the triangle may fill part of the polygon or a
    // hollow outside it; its centre decides.
    const double centreE = (corners.eastings[0] + corners.eastings[1] + corners.eastings[2]) / 3.0;
    const double centreN = (corners.northings[0] + corners.northings[1] + corners.northings[2]) / 3.0;
    return polygon.Where(centreE, centreN) == 1 ? PolygonSide::Kept : PolygonSide::Away;
}

// Straddling triangles are deleted too, so the remaining edge follows the polygon only where the
// model was split along it beforehand.
void CTriangleSetEx::KeepInsidePolygon(const std::vector<double>& eastings,
                                       const std::vector<double>& northings)
{
    PolygonVertexSides polygon(eastings, northings);
    for (int slot = 0; slot < m_count; ++slot)
        if (IsLive(slot) && ClassifyAgainstPolygon(slot, polygon) != PolygonSide::Kept)
            DeleteTriangle(slot);
}

}  // namespace qm
