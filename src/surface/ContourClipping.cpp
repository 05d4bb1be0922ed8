/*
 * Clips a surface's stored contour lines by closed boundary strings and hands the surviving pieces
 * back to the contour file. ClipToBoundaries reads the lines, settles the sides, turns the strings
 * into polygons and passes the lines one by one to a single ContourClipper. The clipper first
 * inserts a line's crossings with the boundaries as flagged vertices, then cuts at the flags and
 * tests one midpoint per piece. The rewrite is reached only after the last line, so a stop or
 * refusal on the way leaves the file alone.
 */
#include "surface/ContourClipping.h"

#include "common/Intersections.h"
#include "common/NumberText.h"
#include "common/PolygonGeometry.h"
#include "common/ProgressText.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"
#include "surface/BoundarySides.h"
#include "surface/ContourSet.h"
#include "surface/TriangleSetEx.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// distanceSquared is measured from the start of the contour segment; it only serves to order
// crossings, so no root is taken.
struct Crossing {
    double easting = 0.0;
    double northing = 0.0;
    double distanceSquared = 0.0;
};

// Sums the two differences instead of taking the true distance: offsets of 0.001 and 0.001 give
// 0.002 and are near, 0.002 and 0.001 give 0.003 and are not.
bool Near(double e1, double n1, double e2, double n2)
{
    return std::abs(e1 - e2) + std::abs(n1 - n2) <= ContourClipper::kSnap;
}

// Box j covers the segment from vertex j to j + 1, so an index found in the grid is also that of
// the segment's first vertex. InsertCrossings relies on this numbering.
std::vector<PlanBox> SegmentBoxes(const ContourBoundary& boundary)
{
    std::vector<PlanBox> boxes;
    for (std::size_t k = 1; k < boundary.eastings.size(); ++k)
        boxes.push_back(SegmentBox(boundary.eastings[k - 1], boundary.northings[k - 1], boundary.eastings[k],
                                   boundary.northings[k]));
    return boxes;
}

}  // namespace

std::optional<std::vector<ContourBoundary>>
ContourBoundariesOf(CStringFolder& folder, const std::vector<int>& sides, std::string& refusedId)
{
    const CStringStore& strings = folder.GetStore();
    std::vector<ContourBoundary> boundaries;
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        if (!strings.IsClosed(s) || strings.GetVertexCount(s) < 2)
            continue;
        ContourBoundary boundary;
        // sides is indexed by the string's number in the store, not by its place in the result: if
        // string 0 is open and string 1 closed, the first boundary takes sides[1].
        boundary.side = static_cast<std::size_t>(s) < sides.size() ? sides[static_cast<std::size_t>(s)] : 0;
        for (int i = 0; i < strings.GetVertexCount(s); ++i) {
            const std::optional<WorldPoint> position = folder.GetVertexPosition(s, i);
            // One missing point gives up the whole set, since a polygon without that vertex would
            // clip along a different edge.
            if (!position) {
                refusedId = strings.GetStringId(s);
                return std::nullopt;
            }
            boundary.eastings.push_back(position->easting);
            boundary.northings.push_back(position->northing);
        }
        boundaries.push_back(std::move(boundary));
    }
    return boundaries;
}

ContourClipper::ContourClipper(std::vector<ContourBoundary> boundaries)
{
    boundaries_.reserve(boundaries.size());
    for (ContourBoundary& boundary : boundaries) {
        anyOutside_ = anyOutside_ || boundary.side == CTriangleSetEx::kRemoveOutside;
        // The boxes must be made before the next statement moves the coordinates out of boundary.
        const std::vector<PlanBox> boxes = SegmentBoxes(boundary);
        Boundary& added =
            boundaries_.emplace_back(Boundary{std::move(boundary), SegmentGrid(boxes, kExtentMargin), {}});
        // Built from the stored entry, as boundary is already moved from. The bands receive
        // pointers into these vectors, which must therefore not be resized afterwards.
        added.sides =
            std::make_unique<PolygonEdgeBands>(added.polygon.eastings.data(), added.polygon.northings.data(),
                                               static_cast<int>(added.polygon.eastings.size()));
    }
}

// Builds new arrays and swaps them in at the end, so a refusal leaves the caller's vectors
// unchanged. The line must have at least one vertex. Clip calls this once per boundary, each time
// on the line as already split by the boundaries before.
bool ContourClipper::InsertCrossings(const Boundary& boundary, std::vector<double>& eastings,
                                     std::vector<double>& northings, std::vector<char>& onBoundary) const
{
    const std::vector<double>& be = boundary.polygon.eastings;
    const std::vector<double>& bn = boundary.polygon.northings;
    std::vector<double> outE{eastings.front()};
    std::vector<double> outN{northings.front()};
    std::vector<char> outFlags{onBoundary.front()};
    std::vector<Crossing> crossings;
    for (std::size_t k = 1; k < eastings.size(); ++k) {
        const double pe = eastings[k - 1];
        const double pn = northings[k - 1];
        const double qe = eastings[k];
        const double qn = northings[k];
        // Starts from the flag left by earlier boundaries, so a vertex once flagged stays a cut
        // point.
        char endFlag = onBoundary[k];
        crossings.clear();
        // The query only narrows the candidates; the exact test follows. found_ is scratch room
        // shared by calls on this clipper, so two threads must not clip with it at once.
        boundary.segments.Query(SegmentBox(pe, pn, qe, qn), found_);
        for (const int b : found_) {
            const auto j = static_cast<std::size_t>(b);
            double xe = 0.0;
            double xn = 0.0;
            if (IntersectSegments(pe, pn, qe, qn, be[j], bn[j], be[j + 1], bn[j + 1], xe, xn) == 0)
                continue;
            // Tested before the push and before duplicates are removed: ten are stored and the
            // eleventh refuses the line, with a crossing found on two boundary segments counting
            // twice.
            if (crossings.size() == kMaxCrossings) {
                UiServices::Current().Message("Case too complicated", MessageIcon::Warning);
                return false;
            }
            crossings.push_back({xe, xn, (xe - pe) * (xe - pe) + (xn - pn) * (xn - pn)});
        }
        // Puts the crossings in the line's own direction. The duplicate removal below needs this
        // order too, since it compares neighbours only.
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.distanceSquared < b.distanceSquared; });
        // A crossing at a boundary vertex is found on both of its segments: it is taken once.
        crossings.erase(std::unique(crossings.begin(), crossings.end(),
                                    [](const Crossing& a, const Crossing& b) {
                                        return Near(a.easting, a.northing, b.easting, b.northing);
                                    }),
                        crossings.end());
        auto first = crossings.begin();
        auto last = crossings.end();
        // The start vertex is already in the output, so it is flagged there instead of gaining a
        // near twin.
        if (first != last && Near(first->easting, first->northing, pe, pn)) {
            outFlags.back() = 1;
            ++first;
        }
        // The range is checked again because the start may have used up the only crossing, as on a
        // segment shorter than the snap distance.
        if (first != last && Near((last - 1)->easting, (last - 1)->northing, qe, qn)) {
            endFlag = 1;
            --last;
        }
        for (auto c = first; c != last; ++c) {
            outE.push_back(c->easting);
            outN.push_back(c->northing);
            outFlags.push_back(1);
        }
        outE.push_back(qe);
        outN.push_back(qn);
        outFlags.push_back(endFlag);
    }
    eastings.swap(outE);
    northings.swap(outN);
    onBoundary.swap(outFlags);
    return true;
}

// An empty polygon counts as outside everywhere, so it removes nothing as an inside boundary and
// admits nothing as an outside one.
int ContourClipper::SideOf(const Boundary& boundary, double easting, double northing) const
{
    if (boundary.polygon.eastings.empty())
        return 0;
    return boundary.sides->PointInPolygon(easting, northing);
}

// A point on a boundary (-1) counts as within it, for both kinds. The loop goes on after an
// outside boundary has matched, because a later inside boundary can still reject the point.
bool ContourClipper::Kept(double easting, double northing) const
{
    bool insideOutside = !anyOutside_;
    for (const Boundary& boundary : boundaries_) {
        const int side = boundary.polygon.side;
        if (side == CTriangleSetEx::kRemoveInside && SideOf(boundary, easting, northing) != 0)
            return false;
        if (!insideOutside && side == CTriangleSetEx::kRemoveOutside)
            insideOutside = SideOf(boundary, easting, northing) != 0;
    }
    return insideOutside;
}

bool ContourClipper::Clip(const ContourLine& line, std::vector<ContourLine>& pieces) const
{
    const std::size_t count = std::min(line.eastings.size(), line.northings.size());
    if (count < 2)
        return true;
    std::vector<double> eastings(line.eastings.begin(), line.eastings.begin() + static_cast<long>(count));
    std::vector<double> northings(line.northings.begin(), line.northings.begin() + static_cast<long>(count));
    std::vector<char> onBoundary(count, 0);
    // The crossings of all boundaries go in before a piece is tested, so that one midpoint can
    // speak for its whole piece.
    for (const Boundary& boundary : boundaries_)
        if (!InsertCrossings(boundary, eastings, northings, onBoundary))
            return false;

    const std::size_t last = eastings.size() - 1;
    std::size_t start = 0;
    // With five vertices and only vertex 2 flagged, the pieces are 0 to 2 and 2 to 4: the cut
    // vertex belongs to both, and the last vertex ends a piece whether flagged or not.
    for (std::size_t i = 1; i <= last; ++i) {
        if (onBoundary[i] == 0 && i != last)
            continue;
        // A midpoint is tested because the piece's ends may lie on a boundary, where they would
        // not tell the two sides apart.
        const double midE = (eastings[i - 1] + eastings[i]) * 0.5;
        const double midN = (northings[i - 1] + northings[i]) * 0.5;
        if (Kept(midE, midN)) {
            ContourLine piece;
            piece.closed = line.closed && start == 0 && i == last;
            piece.level = line.level;
            piece.major = line.major;
            piece.eastings.assign(eastings.begin() + static_cast<long>(start),
                                  eastings.begin() + static_cast<long>(i) + 1);
            piece.northings.assign(northings.begin() + static_cast<long>(start),
                                   northings.begin() + static_cast<long>(i) + 1);
            pieces.push_back(std::move(piece));
        }
        // Moves on after a dropped piece as well, so the next piece does not take in its vertices.
        start = i;
    }
    return true;
}

// Returns 1 when the file was rewritten and 0 on every other way out.
int CContourSet::ClipToBoundaries(CStringFolder* boundaries, BoundaryQuestions& questions,
                                  const std::function<bool()>& stop)
{
    UiServices& ui = UiServices::Current();
    ContourLevels levels;
    std::vector<ContourLine> lines;
    if (!ReadContourFile(levels, lines)) {
        const std::string path = ContourFilePath(m_drive, m_folder, m_jobName, m_surfaceNumber);
        ui.Message(FormatC("Form contours first %s ", path.c_str()), MessageIcon::Warning);
        return 0;
    }
    if (boundaries == nullptr || boundaries->GetStore().GetStringCount() == 0) {
        ui.Message("No boundary strings defined", MessageIcon::Warning);
        return 0;
    }
    std::vector<int> sides;
    if (!DecideBoundarySides(*boundaries, questions, sides))
        return 0;
    std::string refusedId;
    std::optional<std::vector<ContourBoundary>> polygons = ContourBoundariesOf(*boundaries, sides, refusedId);
    if (!polygons) {
        ui.Message(
            FormatC("Boundary string %s uses a point that no longer exists - contours left as they are",
                    refusedId.c_str()),
            MessageIcon::Warning);
        return 0;
    }
    // Made once for all lines, so the segment grids and edge bands are not rebuilt for each.
    const ContourClipper clipper(std::move(*polygons));
    std::vector<ContourLine> pieces;
    for (const ContourLine& line : lines) {
        ShowProgressText(FormatC("Contour level %8.3f", line.level));
        if (stop && stop())
            return 0;
        if (!clipper.Clip(line, pieces))
            return 0;
    }
    // The levels go back as they were read, even if clipping took away every line of some level.
    return RewriteContourFile(levels, pieces) ? 1 : 0;
}

}  // namespace qm
