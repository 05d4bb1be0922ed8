/*
 * Works the strings of a breakline folder into the triangle model, so that points that follow each
 * other in a string become joined by a triangle edge. MergeBreaklines drives it: it checks the
 * folder's points, marks segments that are edges already, files the triangles in a SlotGrid and
 * takes the remaining segments one at a time. MeetSegment picks the crossed triangles into
 * m_crossed, BuildCavityBoundary traces their outline, and ReformAlongLink splits that outline at
 * the segment's ends and fills both sides. StoreNewTriangles uses up the slots in m_crossed, so
 * later segments meet the triangles that earlier ones left.
 */
#include "common/ProgressText.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"
#include "surface/Predicates.h"
#include "surface/SlotGrid.h"
#include "surface/StoreRecords.h"
#include "surface/TriangleSetVertices.h"
#include "surface/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>

namespace qm {

namespace {

// A vertex this close to the segment's line (in its cross product) lies on it.
constexpr double kOnLine = 1e-6;
// A margin around a segment's box for the slots the grid offers.
constexpr double kSlotMargin = 0.002;
constexpr int kSlotsACell = 8;

// The format may use up to three %ld values; snprintf ignores arguments without a conversion and
// cuts a text longer than 159 characters.
std::string Printed(const char* format, long a, long b = 0, long c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

// Returns false, with easting and northing left as they were, when there is no point store or it
// has no record for the number.
bool CTriangulator::PointPosition(std::int32_t number, double& easting, double& northing) const
{
    const std::uint16_t record = m_pointStore == nullptr ? kNotFound : m_pointStore->FindByNumber(number);
    if (record == kNotFound)
        return false;
    easting = m_pointStore->GetEasting(record);
    northing = m_pointStore->GetNorthing(record);
    return true;
}

// Tells how the segment from a to b stands to one triangle. A slot that is not live, or whose
// points or corners cannot be read, counts as Misses. The tests here compare with exactly 0;
// ReformAlongLink applies the wider kOnLine to the triangles that are picked.
CTriangulator::SegmentMeeting CTriangulator::MeetSegment(int slot, std::int32_t a, double eA, double nA,
                                                         std::int32_t b, double eB, double nB) const
{
    Corners corners;
    std::array<std::int32_t, 3> p{};
    if (!IsLive(slot) || !GetTrianglePoints(slot, p) || !ReadCorners(slot, corners, false))
        return SegmentMeeting::Misses;
    const auto& e = corners.eastings;
    const auto& n = corners.northings;
    // Both ends are corners of the triangle: points 5, 8, 12 and the segment 12 to 5 give 1 + 1 =
    // 2. The direction of the segment does not matter.
    if (std::count(p.begin(), p.end(), a) + std::count(p.begin(), p.end(), b) == 2)
        return SegmentMeeting::IsEdge;
    // A vertex on the segment (other than its ends) stops it being made an edge: the triangle is
    // taken, so that the merge reports that point.
    for (std::size_t v = 0; v < 3; ++v)
        if (p[v] != a && p[v] != b && Orient2d(eA, nA, eB, nB, e[v], n[v]) == 0 && e[v] >= std::min(eA, eB) &&
            e[v] <= std::max(eA, eB) && n[v] >= std::min(nA, nB) && n[v] <= std::max(nA, nB))
            return SegmentMeeting::Crosses;
    // Otherwise the segment crosses the triangle when it meets the triangle's inside: no edge line
    // of the triangle has the whole segment on its outside, and the segment's line does not have
    // the whole triangle on one side.
    const double turn = Orient2d(e[0], n[0], e[1], n[1], e[2], n[2]);
    // A triangle without area has no inside to cross, and its turn would give no sense for the
    // edge tests.
    if (turn == 0)
        return SegmentMeeting::Misses;
    // The sign of the turn makes a positive value mean inside for either order of the corners.
    const double sense = turn > 0 ? 1.0 : -1.0;
    // For the triangle (0,0), (4,0), (0,4), a segment from (5,2) to (9,2) has both ends outside
    // the sloping edge and misses. One from (-1,2) to (5,2) has no edge with both ends outside and
    // goes on to the side count.
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t next = (k + 1) % 3;
        if (sense * Orient2d(e[k], n[k], e[next], n[next], eA, nA) <= 0 &&
            sense * Orient2d(e[k], n[k], e[next], n[next], eB, nB) <= 0)
            return SegmentMeeting::Misses;
    }
    // A corner on the segment's line counts for neither side, so a segment that starts at a corner
    // and runs through the inside still has one corner above and one below. One that only touches
    // from outside leaves a count at 0.
    int above = 0, below = 0;
    for (std::size_t v = 0; v < 3; ++v) {
        const double side = Orient2d(eA, nA, eB, nB, e[v], n[v]);
        above += side > 0 ? 1 : 0;
        below += side < 0 ? 1 : 0;
    }
    return above > 0 && below > 0 ? SegmentMeeting::Crosses : SegmentMeeting::Misses;
}

// Returns 0 when the folder has no missing vertex, otherwise -1 after one report line for the
// whole folder. Once a vertex is missing, the || keeps IsVertexMissing from being asked again.
int CTriangulator::CheckBreaklinePoints(CStringFolder& folder)
{
    bool missing = false;
    const CStringStore& strings = folder.GetStore();
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        UiServices::Current().ProcessPendingEvents();
        for (int i = 0; i < strings.GetVertexCount(s); ++i)
            missing = missing || folder.IsVertexMissing(s, i) != 0;
    }
    if (!missing)
        return 0;
    AddReportLine("Points in discons but not database");
    return -1;
}

int CTriangulator::MarkBreaklinesOnEdges(CStringFolder& folder)
{
    // The segments by their ends (as unordered pairs), then each triangle's edges looked up among
    // them: a model has far more edges than a folder has segments.
    const auto key = [](std::int32_t u, std::int32_t v) {
        // The smaller number goes into the upper 32 bits, so 7 to 3 and 3 to 7 give the same key.
        // The casts to uint32_t keep a negative number from spreading its sign over the other
        // half.
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(u, v))) << 32 |
               static_cast<std::uint32_t>(std::max(u, v));
    };
    CStringStore& strings = folder.GetStore();
    std::unordered_map<std::uint64_t, std::vector<std::pair<int, int>>> segments;
    // Segment i joins vertices i - 1 and i, so segment numbers start at 1. Segments that run
    // between the same two points share one entry and are marked together.
    for (int s = 0; s < strings.GetStringCount(); ++s)
        for (int i = 1; i < strings.GetVertexCount(s); ++i) {
            UiServices::Current().ProcessPendingEvents();
            segments[key(strings.GetVertexPoint(s, i - 1), strings.GetVertexPoint(s, i))].emplace_back(s, i);
        }
    std::array<std::int32_t, 3> p{};
    for (int slot = 0; slot < m_count && !segments.empty(); ++slot)
        if (IsLive(slot) && GetTrianglePoints(slot, p))
            for (std::size_t k = 0; k < 3; ++k) {
                const auto found = segments.find(key(p[k], p[(k + 1) % 3]));
                if (found == segments.end())
                    continue;
                for (const auto& [s, i] : found->second)
                    strings.MarkSegmentOnEdge(s, i);
                // The entry is done with once its segments are marked. Erasing it spares the
                // neighbouring triangle the same work and lets the outer loop stop as soon as no
                // segment is left to find.
                segments.erase(found);
            }
    return 0;
}

// Returns 0 when nothing was merged: no bound run, no point store, no folder or a missing point.
// Returns 1 after the segments were worked through, also when Save gave an error, which is shown
// as a message.
int CTriangulator::MergeBreaklines(ProgressTextWindow* firstWindow, ProgressTextWindow* secondWindow)
{
    if (!HasBoundRun() || m_pointStore == nullptr)
        return 0;
    const ProgressTextWindows windows(firstWindow, secondWindow);
    // The ways out below this line call ClearBreaklineMode first; a new early return must do the
    // same.
    SetBreaklineMode();
    OrderVertices();
    CStringFolder* folder = m_document->FindStringFolder("discon" + std::to_string(GetSurfaceNumber()));
    static const char* const kOlderNames[] = {"ndis", "ddis", "cdis"};
    // The range check guards the index into the three names: type 1 looks for "ddis", while type 3
    // leaves the folder null.
    if (folder == nullptr && GetSurfaceType() >= 0 && GetSurfaceType() <= 2)
        folder = m_document->FindStringFolder(kOlderNames[GetSurfaceType()]);
    if (folder == nullptr) {
        ClearBreaklineMode();
        return 0;
    }
    ShowProgressText("Check if discon points ok");
    if (CheckBreaklinePoints(*folder) != 0) {
        ClearBreaklineMode();
        return 0;
    }
    ShowProgressText("Remove discons on triangle edges");
    MarkBreaklinesOnEdges(*folder);

    ShowProgressText("Reforming appropriate triangles");
    // The box starts inside out, so the first triangle's box replaces it whole. If no corners can
    // be read it stays inside out, which the test before the grid is built recognises.
    PlanBox extents{1e300, 1e300, -1e300, -1e300};
    std::vector<PlanBox> boxes(static_cast<std::size_t>(m_count));
    // Marks the slots whose corners were read. The others keep a box that was never filled in, so
    // they must not be filed in the grid.
    std::vector<bool> boxed(static_cast<std::size_t>(m_count), false);
    StoreRecords records(*m_pointStore, StoreRecords::Reading::Once);
    for (int slot = 0; slot < m_count; ++slot) {
        Corners corners;
        if (!ReadCorners(slot, corners, false, records))
            continue;
        PlanBox& box = boxes[static_cast<std::size_t>(slot)];
        box = TriangleCornersBox(corners.eastings, corners.northings);
        boxed[static_cast<std::size_t>(slot)] = true;
        extents = {
            std::min(extents.minEasting, box.minEasting), std::min(extents.minNorthing, box.minNorthing),
            std::max(extents.maxEasting, box.maxEasting), std::max(extents.maxNorthing, box.maxNorthing)};
    }
    SlotGrid grid(extents.minEasting <= extents.maxEasting ? extents : PlanBox{}, m_count, kSlotsACell);
    for (int slot = 0; slot < m_count; ++slot)
        if (boxed[static_cast<std::size_t>(slot)])
            grid.File(slot, boxes[static_cast<std::size_t>(slot)]);
    // From here StoreNewTriangles files the triangles it writes in this grid too, so that later
    // segments find them.
    m_slotGrid = &grid;

    CStringStore& strings = folder->GetStore();
    std::vector<int> candidates;
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        ShowProgressText(Printed("LOT num %3ld   ", s));
        for (int k = 1; k < strings.GetVertexCount(s); ++k) {
            if (strings.IsSegmentOnEdge(s, k))
                continue;
            std::int32_t a = strings.GetVertexPoint(s, k - 1);
            std::int32_t b = strings.GetVertexPoint(s, k);
            bool pointReason = false, codeReason = false, layerReason = false;
            if (!PointSelected(a, pointReason, codeReason, layerReason) ||
                !PointSelected(b, pointReason, codeReason, layerReason))
                continue;
            double eA = 0, nA = 0, eB = 0, nB = 0;
            if (!PointPosition(a, eA, nA) || !PointPosition(b, eB, nB))
                continue;
            // a becomes the western end, because the query window takes eA as its lower and eB as
            // its upper easting. The northings may still be either way round and go through min
            // and max.
            if (eB < eA) {
                std::swap(a, b);
                std::swap(eA, eB);
                std::swap(nA, nB);
            }
            m_crossed.clear();
            const PlanBox window{eA - kSlotMargin, std::min(nA, nB) - kSlotMargin, eB + kSlotMargin,
                                 std::max(nA, nB) + kSlotMargin};
            grid.Query(window, candidates);
            for (const int slot : candidates) {
                const SegmentMeeting meeting = MeetSegment(slot, a, eA, nA, b, eB, nB);
                // The marks were made before any triangle was reformed, so work on an earlier
                // segment may have made this one an edge since. Emptying m_crossed drops what
                // earlier candidates added, and the segment is then left alone.
                if (meeting == SegmentMeeting::IsEdge) {
                    m_crossed.clear();
                    break;
                }
                const bool crossed = meeting == SegmentMeeting::Crosses;
                if (crossed)
                    m_crossed.push_back(slot);
            }
            // When ReformAlongLink fails it has stored nothing, and the crossed triangles must
            // stay. When it succeeds, m_crossed holds just the slots that the new triangles did
            // not need, and these are deleted.
            if (!m_crossed.empty() && ReformAlongLink(a, eA, nA, b, eB, nB) == 0)
                for (const int slot : m_crossed)
                    DeleteTriangle(slot);
        }
    }
    // The grid is a local of this method, so the member must not keep pointing at it after the
    // return.
    m_slotGrid = nullptr;
    m_crossed.clear();

    ShowProgressText("Reformed the triangles");
    std::string error;
    if (Save(&error) != 0)
        UiServices::Current().Message(error, MessageIcon::Error);
    ClearBreaklineMode();
    // The marks served this run only. They are taken off again so that the next merge judges the
    // segments by the triangles of that time.
    for (int s = 0; s < strings.GetStringCount(); ++s)
        for (int i = 0; i < strings.GetVertexCount(s); ++i)
            strings.ClearSegmentOnEdge(s, i);
    return 1;
}

// Replaces the triangles in m_crossed by ones that have a to b as an edge. Returns 0 when done and
// -1 when the link is ignored; the failing returns come before the first triangle is stored, so
// the model is then unchanged.
int CTriangulator::ReformAlongLink(std::int32_t a, double eastingA, double northingA, std::int32_t b,
                                   double eastingB, double northingB)
{
    const double dE = eastingB - eastingA;
    const double dN = northingB - northingA;
    // Negative to the left of a to b: for a segment running 10 east, a point 5 north of it gives 0
    // - 5 * 10 = -50.
    const auto sideOf = [&](double e, double n) { return (e - eastingA) * dN - (n - northingA) * dE; };
    std::array<std::int32_t, 3> p{};
    for (const int slot : m_crossed) {
        Corners corners;
        if (!GetTrianglePoints(slot, p) || !ReadCorners(slot, corners, false))
            continue;
        for (std::size_t v = 0; v < 3; ++v) {
            // The value is the distance from the line times the segment's length. For a segment
            // 100 long, the limit of 1e-6 means a distance of 1e-8.
            const double side = sideOf(corners.eastings[v], corners.northings[v]);
            if (std::fabs(side) <= kOnLine && p[v] != a && p[v] != b) {
                AddReportLine(Printed("link %1ld to %1ld is ignored. Point %ld lies on it", a, b, p[v]));
                return -1;
            }
        }
    }
    std::vector<std::int32_t> ring;
    if (BuildCavityBoundary(ring, a, b) != 1)
        return -1;

    // The ring without its closing repeat, split at a and b into the chains on either side.
    ring.pop_back();
    const auto at = [&](std::int32_t number) {
        return std::find(ring.begin(), ring.end(), number) - ring.begin();
    };
    const auto ia = static_cast<std::size_t>(at(a));
    const auto ib = static_cast<std::size_t>(at(b));
    // A search that finds nothing yields the ring's size. An end that is not on the outline leaves
    // no way to split it, and the closing repeat is put back for the report.
    if (ia >= ring.size() || ib >= ring.size()) {
        ring.push_back(ring.empty() ? 0 : ring.front());
        ReportCavityError(a, b, ring);
        return -1;
    }
    std::vector<std::int32_t> forward, backward;
    // Both walks start at a and end at b, going opposite ways round. The ring 1 2 4 3 with the
    // segment 1 to 4 gives the chains 1 2 4 and 1 3 4.
    for (std::size_t k = ia;; k = (k + 1) % ring.size()) {
        forward.push_back(ring[k]);
        if (k == ib)
            break;
    }
    // Adding the size before taking 1 away keeps the unsigned index from passing below 0: in a
    // ring of 4, index 0 steps to (0 + 4 - 1) % 4 = 3.
    for (std::size_t k = ia;; k = (k + ring.size() - 1) % ring.size()) {
        backward.push_back(ring[k]);
        if (k == ib)
            break;
    }
    // Each chain lies wholly on one side of the segment; the left one is filled first.
    const auto chainSide = [&](const std::vector<std::int32_t>& chain) {
        int sign = 0;
        for (std::size_t k = 1; k + 1 < chain.size(); ++k) {
            double e = 0, n = 0;
            if (!PointPosition(chain[k], e, n))
                return 2;
            const int here = sideOf(e, n) < 0 ? -1 : 1;
            if (sign != 0 && here != sign)
                return 2;
            sign = here;
        }
        return sign;
    };
    const int forwardSide = chainSide(forward);
    const int backwardSide = chainSide(backward);
    // A product above 0 means both chains lie on the same side. A 0 is accepted: that chain is
    // just a and b, and its pocket needs no triangle.
    if (forwardSide == 2 || backwardSide == 2 || forwardSide * backwardSide > 0) {
        ring.push_back(ring.front());
        ReportCavityError(a, b, ring);
        return -1;
    }
    std::vector<std::array<std::int32_t, 3>> left, right;
    TriangulatePocket(forwardSide < 0 ? forward : backward, left);
    TriangulatePocket(forwardSide < 0 ? backward : forward, right);
    // The left triangles take slots from m_crossed first and the right ones go on with the rest. A
    // cavity of n boundary points and no inner point had n - 2 triangles and gets n - 2 back, so
    // the slots then come out even.
    StoreNewTriangles(left);
    StoreNewTriangles(right);
    return 0;
}

// Fills ring with the outline of the triangles in m_crossed, the first point repeated at the end.
// Returns 1 for one closed ring without repeated points, otherwise -1 after a report.
int CTriangulator::BuildCavityBoundary(std::vector<std::int32_t>& ring, std::int32_t a, std::int32_t b)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> edges;
    std::array<std::int32_t, 3> p{};
    for (const int slot : m_crossed) {
        if (!GetTrianglePoints(slot, p))
            continue;
        for (const auto& [u, v] : {std::pair{p[0], p[1]}, std::pair{p[0], p[2]}, std::pair{p[1], p[2]}}) {
            // An edge met a second time lies between two crossed triangles and is taken out, which
            // leaves the outline. Triangles 1 2 3 and 2 3 4 lose 2-3 and keep 1-2, 1-3, 2-4 and
            // 3-4.
            const auto same = std::find_if(edges.begin(), edges.end(), [u = u, v = v](const auto& e) {
                return (e.first == u && e.second == v) || (e.first == v && e.second == u);
            });
            if (same != edges.end())
                edges.erase(same);
            else
                edges.emplace_back(u, v);
        }
    }
    ring.clear();
    if (!edges.empty()) {
        ring = {edges.front().first, edges.front().second};
        edges.erase(edges.begin());
        // Adds the edge that continues from the last point until none does. The four edges above
        // give 1 2 4 3 1; edges left over mean that the outline is in more than one piece.
        for (bool found = true; found;) {
            found = false;
            for (auto e = edges.begin(); e != edges.end(); ++e)
                if (e->first == ring.back() || e->second == ring.back()) {
                    ring.push_back(e->first == ring.back() ? e->second : e->first);
                    edges.erase(e);
                    found = true;
                    break;
                }
        }
    }
    // A ring through a point twice goes round triangles that the segment does not cross; the
    // sides of such a cavity are not filled.
    std::vector<std::int32_t> points(ring.begin(), ring.empty() ? ring.end() : ring.end() - 1);
    std::sort(points.begin(), points.end());
    const bool simple = std::adjacent_find(points.begin(), points.end()) == points.end();
    if (edges.empty() && !ring.empty() && ring.front() == ring.back() && simple)
        return 1;
    ReportCavityError(a, b, ring);
    return -1;
}

void CTriangulator::ReportCavityError(std::int32_t a, std::int32_t b, const std::vector<std::int32_t>& ring)
{
    AddReportLine(Printed("***** Error in merging discon link %ld to %ld- forming defining boundary", a, b));
    AddReportLine("    This link in the discon file will be ignored");
    AddReportLine("    The triangles affected are");
    std::array<std::int32_t, 3> p{};
    for (std::size_t k = 0; k < m_crossed.size(); ++k) {
        // The number after "tri" is the place in m_crossed, not the slot. The line has four
        // values, one more than Printed takes.
        GetTrianglePoints(m_crossed[k], p);
        char line[160];
        std::snprintf(line, sizeof line, "     tri %ld to be deleted %ld %ld %ld", static_cast<long>(k),
                      static_cast<long>(p[0]), static_cast<long>(p[1]), static_cast<long>(p[2]));
        AddReportLine(line);
    }
    AddReportLine("    The boundary points are");
    for (const std::int32_t number : ring)
        AddReportLine(Printed("     pt is %ld", number));
}

// The chain must hold at least one point, as chain.size() - 1 would wrap round for an empty one. A
// chain of n points, from 2 up, gives n - 2 triangles.
void CTriangulator::TriangulatePocket(const std::vector<std::int32_t>& chain,
                                      std::vector<std::array<std::int32_t, 3>>& out)
{
    // The pocket between the segment and a chain of points on one side of it, every point seeing
    // the segment, is filled by its constrained Delaunay triangulation: the base edge takes the
    // chain point whose circle through the base's ends holds no other point of its part, and the
    // two parts of the chain on either side of that point are filled the same way.
    std::vector<double> es(chain.size()), ns(chain.size());
    // The results need no check here: MergeBreaklines has found the positions of both ends and
    // chainSide those of the points between.
    for (std::size_t k = 0; k < chain.size(); ++k)
        PointPosition(chain[k], es[k], ns[k]);
    std::vector<std::pair<std::size_t, std::size_t>> parts{{0, chain.size() - 1}};
    while (!parts.empty()) {
        const auto [i, j] = parts.back();
        parts.pop_back();
        // No chain point lies between i and j, so this part is a finished edge.
        if (j < i + 2)
            continue;
        std::size_t c = i + 1;
        for (std::size_t k = i + 2; k < j; ++k) {
            // The sign of InCircle depends on the order of its first three points, so it is read
            // together with their turn. A point exactly on the circle does not replace c.
            const double turn = Orient2d(es[i], ns[i], es[j], ns[j], es[c], ns[c]);
            const double circle = InCircle(es[i], ns[i], es[j], ns[j], es[c], ns[c], es[k], ns[k]);
            if ((turn > 0 && circle > 0) || (turn < 0 && circle < 0))
                c = k;
        }
        out.push_back({chain[i], chain[c], chain[j]});
        // With points 0 to 4 and c = 2, the triangle 0 2 4 leaves the parts 0 to 2 and 2 to 4. The
        // stack takes the place of recursion.
        parts.emplace_back(c, j);
        parts.emplace_back(i, c);
    }
}

void CTriangulator::StoreNewTriangles(const std::vector<std::array<std::int32_t, 3>>& triangles)
{
    for (const auto& t : triangles) {
        int slot = 0;
        if (!m_crossed.empty()) {
            slot = m_crossed.back();
            m_crossed.pop_back();
            ReplaceTriangle(slot, t[0], t[1], t[2]);
        } else {
            AddTriangleByNumbers(t[0], t[1], t[2]);
            // A triangle added by number is taken to be in the last slot, so m_count must be read
            // after the call.
            slot = m_count - 1;
        }
        // The slot's new shape may reach grid cells that its old one did not, so a reused slot is
        // filed again like a new one.
        PlanBox box;
        if (m_slotGrid != nullptr && TriangleBox(slot, box))
            m_slotGrid->File(slot, box);
    }
}

}  // namespace qm
