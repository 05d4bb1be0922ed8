#pragma once

#include "surface/ContourFile.h"
#include "surface/PolygonEdgeBands.h"
#include "surface/SegmentGrid.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CStringFolder;

// A closed boundary string by which contours are clipped: its vertices (the first repeated at the
// end) and the side it removes (CTriangleSetEx::kRemoveInside or kRemoveOutside).
struct ContourBoundary {
    std::vector<double> eastings;
    std::vector<double> northings;
    int side = 0;
};

// The closed strings of the folder with at least two vertices, with their sides (one a string);
// the folder's closed flags must be current. None, with the ID of the string in refusedId, when a
// string taking part has a vertex whose point is gone.
std::optional<std::vector<ContourBoundary>>
ContourBoundariesOf(CStringFolder& folder, const std::vector<int>& sides, std::string& refusedId);

// Cuts contour lines where they cross the boundaries and keeps the pieces on the wanted side: a
// piece is kept when the midpoint of its last segment lies inside (or on) some outside boundary,
// or there is none, and inside no inside boundary. Each boundary's segments are indexed by their
// extents, for the crossings and the sides alike.
class ContourClipper {
public:
    // Crossings within this (|dE| + |dN|) of a line's vertex are taken at the vertex.
    static constexpr double kSnap = 0.0025;
    // A boundary segment is tested against a contour segment only when their extents, widened by
    // this, meet.
    static constexpr double kExtentMargin = 0.005;
    // More crossings of one contour segment with one boundary than this is refused.
    static constexpr std::size_t kMaxCrossings = 10;

    explicit ContourClipper(std::vector<ContourBoundary> boundaries);

    // Appends the kept pieces of the line to pieces: each with the line's level and major flag, no
    // labels, closed only when it is the whole of a closed line. A line with fewer than two vertices
    // gives none. False ("Case too complicated") when a segment crosses one boundary too often.
    bool Clip(const ContourLine& line, std::vector<ContourLine>& pieces) const;
    // Where the point lies against boundary k, as PointInPolygon answers: 1 inside, 0 outside, -1 on
    // it.
    int BoundarySide(std::size_t k, double easting, double northing) const
    {
        return SideOf(boundaries_.at(k), easting, northing);
    }

private:
    struct Boundary {
        ContourBoundary polygon;
        SegmentGrid segments;
        // The polygon's side tests, over polygon's coordinates.
        std::unique_ptr<PolygonEdgeBands> sides;
    };
    // The line's vertices with the crossings of the boundary inserted; onBoundary flags the
    // inserted vertices and those found on the boundary.
    bool InsertCrossings(const Boundary& boundary, std::vector<double>& eastings,
                         std::vector<double>& northings, std::vector<char>& onBoundary) const;
    // PointInPolygon of the boundary, through its edge bands.
    int SideOf(const Boundary& boundary, double easting, double northing) const;
    bool Kept(double easting, double northing) const;

    std::vector<Boundary> boundaries_;
    bool anyOutside_ = false;
    mutable std::vector<int> found_;
};

}  // namespace qm
