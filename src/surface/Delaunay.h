#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qm {

// The Delaunay triangulation of a set of plan points over their convex hull.
//
// Points are inserted in a spatial order (rounds of growing size, each along a Hilbert curve), each
// located by walking from the triangle made last, and its cavity (the triangles whose circumcircle
// holds it) replaced by a fan around it. The hull is closed by triangles on a vertex at infinity,
// so points outside the triangulation so far need no enclosing super-triangle and no thin hull
// triangle is lost. Orientation and in-circle tests are exact (surface/Predicates.h), so no
// triangle is ever made on three points in a line and no point lies strictly inside a triangle's
// circumcircle; points on a common circle may be joined either way.
//
// A point at exactly the position of one inserted before is left out. All points in one line give
// no triangle.
class DelaunayTriangulation {
public:
    using Triangle = std::array<std::int32_t, 3>;

    // Triangulates the points (x[i], y[i]); the triangles are indexes into them, counter-clockwise.
    void Triangulate(std::span<const double> x, std::span<const double> y);

    const std::vector<Triangle>& Triangles() const { return m_result; }
    // The number of points that were left out as repeats of an earlier one.
    int RepeatedPoints() const { return m_repeated; }

private:
    std::int32_t NewTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
    bool IsFinite(std::int32_t triangle) const;
    // Whether the point lies inside the triangle's circumcircle; for a triangle on the vertex at
    // infinity, beyond its hull edge or on the edge between its ends.
    bool InConflict(std::int32_t triangle, std::int32_t point) const;
    bool BeyondHullEdge(std::int32_t from, std::int32_t to, std::int32_t point) const;
    // A triangle holding the point (in or on it), or one on the vertex at infinity whose hull edge
    // the point lies beyond.
    std::int32_t Locate(std::int32_t point, std::int32_t start);
    // Inserts the point found in the triangle; false when it repeats a vertex of it.
    bool Insert(std::int32_t point, std::int32_t found);
    void LinkFirstTriangles();
    std::vector<std::int32_t> InsertionOrder(std::span<const double> x, std::span<const double> y) const;
    struct Place {
        double x;
        double y;
    };
    const Place& PlaceOf(std::int32_t vertex) const { return m_places[static_cast<std::size_t>(vertex)]; }

    // The coordinates of the vertices, numbered in their order of insertion.
    std::vector<Place> m_places;
    std::size_t m_count = 0;
    std::int32_t m_infinite = 0;
    // A triangle's three vertices, counter-clockwise; the neighbour across the edge opposite each;
    // the insertion during which it was examined: +stamp in the cavity, -stamp not. Two records
    // share a cache line, and a triangle examined is read from one.
    struct alignas(32) TriangleRecord {
        std::int32_t vertices[3];
        std::int32_t neighbours[3];
        std::int32_t mark;
    };
    TriangleRecord& Record(std::int32_t triangle) { return m_triangles[static_cast<std::size_t>(triangle)]; }
    const TriangleRecord& Record(std::int32_t triangle) const
    {
        return m_triangles[static_cast<std::size_t>(triangle)];
    }
    std::vector<TriangleRecord> m_triangles;
    std::int32_t m_stamp = 0;
    // Work lists of one insertion.
    std::vector<std::int32_t> m_stack;
    std::vector<std::int32_t> m_cavity;
    struct CavityEdge {
        std::int32_t from;
        std::int32_t to;
        std::int32_t outside;
    };
    std::vector<CavityEdge> m_boundary;
    // Per vertex: the new triangle of an insertion whose edge on the cavity starts, and ends, there.
    std::vector<std::int32_t> m_startingAt;
    std::vector<std::int32_t> m_endingAt;
    std::int32_t m_last = 0;
    std::uint32_t m_walkSeed = 0x9e3779b9u;
    std::vector<Triangle> m_result;
    int m_repeated = 0;
};

}  // namespace qm
