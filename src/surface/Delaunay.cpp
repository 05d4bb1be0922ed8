/*
 * Builds a plane triangulation point by point, with one symbolic vertex outside the hull so that
 * every edge has a triangle on both sides. Triangulate orders the points, makes one real triangle
 * ringed by three on the symbolic vertex, then has Locate and Insert add the remaining points one
 * at a time. Each insertion relies on the neighbour links the last one left complete and starts
 * its walk from m_last. The real triangles are copied out at the end in the caller's numbering.
 */
#include "surface/Delaunay.h"

#include "surface/Predicates.h"

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

constexpr int kHilbertBits = 16;
// Rounds smaller than this are not split further.
constexpr std::size_t kSmallestRound = 64;

// The position of cell (x, y) of a 2^kHilbertBits grid along the Hilbert curve.
std::uint32_t HilbertIndex(std::uint32_t x, std::uint32_t y)
{
    // Each pass takes one bit of x and y, highest first, and adds the quadrant's rank times the
    // cells in a quadrant. The ranks are 0 for (0, 0), 1 for (0, 1), 2 for (1, 1) and 3 for (1,
    // 0), so successive quadrants share a side. The sum is at most 2^32 - 1, which just fits.
    std::uint32_t index = 0;
    for (std::uint32_t side = 1u << (kHilbertBits - 1); side > 0; side >>= 1) {
        const std::uint32_t rx = (x & side) != 0 ? 1u : 0u;
        const std::uint32_t ry = (y & side) != 0 ? 1u : 0u;
        index += side * side * ((3u * rx) ^ ry);
        // The curve lies transposed in the first and last quadrants, and mirrored as well in the
        // last, so that its ends meet those of the adjoining quadrants.
        if (ry == 0) {
            if (rx == 1) {
                x = side - 1 - (x & (side - 1));
                y = side - 1 - (y & (side - 1));
            }
            std::swap(x, y);
        }
        x &= side - 1;
        y &= side - 1;
    }
    return index;
}

}  // namespace

std::vector<std::int32_t> DelaunayTriangulation::InsertionOrder(std::span<const double> x,
                                                                std::span<const double> y) const
{
    // Reads x[0], so it needs at least one point, and m_count must be set before the call.
    const std::size_t count = m_count;
    double minX = x[0];
    double maxX = x[0];
    double minY = y[0];
    double maxY = y[0];
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min(minX, x[i]);
        maxX = std::max(maxX, x[i]);
        minY = std::min(minY, y[i]);
        maxY = std::max(maxY, y[i]);
    }
    // One scale serves both axes, which keeps the cells square. With an extent of 100, toCells is
    // 655.35 and an offset of 50 falls in cell 32767. Points all at one position get scale 0
    // instead of a division by zero.
    const double extent = std::max(maxX - minX, maxY - minY);
    const double cells = static_cast<double>((1u << kHilbertBits) - 1);
    const double toCells = extent > 0.0 ? cells / extent : 0.0;
    std::vector<std::uint64_t> keyed(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto cx = static_cast<std::uint32_t>((x[i] - minX) * toCells);
        const auto cy = static_cast<std::uint32_t>((y[i] - minY) * toCells);
        // The curve position fills the high half of the key and the point's index the low half, so
        // a plain sort follows the curve and settles equal cells by index.
        keyed[i] = static_cast<std::uint64_t>(i);
        keyed[i] |= static_cast<std::uint64_t>(HilbertIndex(cx, cy)) << 32;
    }
    // Rounds of random points, each half the size of the next, so that the early triangles spread
    // over the whole set; each round follows the curve. The shuffle's fixed xorshift seed gives one
    // triangulation a set, the same on every platform.
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    for (std::size_t i = count; i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::swap(keyed[i - 1], keyed[static_cast<std::size_t>(state % i)]);
    }
    // The ends are collected from the largest down and read in reverse. For 1000 points they are
    // 1000, 500, 250 and 125, so the rounds are 0-125, 125-250, 250-500 and 500-1000. With 64
    // points or fewer there are none, and everything is sorted as one round.
    std::vector<std::size_t> roundEnds;
    for (std::size_t end = count; end > kSmallestRound; end /= 2)
        roundEnds.push_back(end);
    std::size_t begin = 0;
    for (auto end = roundEnds.rbegin(); end != roundEnds.rend(); ++end) {
        std::sort(keyed.begin() + static_cast<std::ptrdiff_t>(begin),
                  keyed.begin() + static_cast<std::ptrdiff_t>(*end));
        begin = *end;
    }
    if (roundEnds.empty())
        std::sort(keyed.begin(), keyed.end());
    std::vector<std::int32_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<std::int32_t>(keyed[i] & 0xffffffffu);
    return order;
}

// The neighbours stay -1 until the caller links them. Mark 0 matches no insertion, since the first
// one has stamp 1.
std::int32_t DelaunayTriangulation::NewTriangle(std::int32_t a, std::int32_t b, std::int32_t c)
{
    const auto triangle = static_cast<std::int32_t>(m_triangles.size());
    m_triangles.push_back({{a, b, c}, {-1, -1, -1}, 0});
    return triangle;
}

bool DelaunayTriangulation::IsFinite(std::int32_t triangle) const
{
    return Record(triangle).vertices[0] != m_infinite && Record(triangle).vertices[1] != m_infinite &&
           Record(triangle).vertices[2] != m_infinite;
}

// The hull edge runs with the outside on its left, so a positive turn is beyond it. A point on the
// edge itself must count as well, or the fan would get a flat triangle there: for the edge (0, 0)
// to (10, 0), the point (5, 0) conflicts and (12, 0) does not.
bool DelaunayTriangulation::BeyondHullEdge(std::int32_t from, std::int32_t to, std::int32_t point) const
{
    const Place& f = PlaceOf(from);
    const Place& t = PlaceOf(to);
    const Place& p = PlaceOf(point);
    const double turn = Orient2d(f.x, f.y, t.x, t.y, p.x, p.y);
    if (turn != 0.0)
        return turn > 0.0;
    // On the edge's line: in conflict only strictly between its ends.
    if (f.x != t.x)
        return std::min(f.x, t.x) < p.x && p.x < std::max(f.x, t.x);
    return std::min(f.y, t.y) < p.y && p.y < std::max(f.y, t.y);
}

bool DelaunayTriangulation::InConflict(std::int32_t triangle, std::int32_t point) const
{
    const std::int32_t a = Record(triangle).vertices[0];
    const std::int32_t b = Record(triangle).vertices[1];
    const std::int32_t c = Record(triangle).vertices[2];
    // The symbolic vertex has no entry in m_places, so it must be ruled out before any PlaceOf.
    // The other two are passed in cyclic order, which keeps the edge's direction.
    if (a == m_infinite)
        return BeyondHullEdge(b, c, point);
    if (b == m_infinite)
        return BeyondHullEdge(c, a, point);
    if (c == m_infinite)
        return BeyondHullEdge(a, b, point);
    const Place& pa = PlaceOf(a);
    const Place& pb = PlaceOf(b);
    const Place& pc = PlaceOf(c);
    const Place& p = PlaceOf(point);
    return InCircle(pa.x, pa.y, pb.x, pb.y, pc.x, pc.y, p.x, p.y) > 0.0;
}

std::int32_t DelaunayTriangulation::Locate(std::int32_t point, std::int32_t start)
{
    const double px = PlaceOf(point).x;
    const double py = PlaceOf(point).y;
    std::int32_t triangle = start;
    std::int32_t previous = -1;
    for (;;) {
        // Reaching a triangle on the symbolic vertex means the walk has just crossed a hull edge
        // with the point strictly outside it. A start on that vertex would end the walk at once,
        // which is why m_last is kept on a real triangle.
        if (!IsFinite(triangle))
            return triangle;
        // A random first edge keeps the walk from circling.
        m_walkSeed ^= m_walkSeed << 13;
        m_walkSeed ^= m_walkSeed >> 17;
        m_walkSeed ^= m_walkSeed << 5;
        const int first = static_cast<int>(m_walkSeed % 3);
        std::int32_t next = -1;
        for (int k = 0; k < 3 && next < 0; ++k) {
            const int corner = (first + k) % 3;
            const std::int32_t across = Record(triangle).neighbours[corner];
            // The walk came in through this edge, so the point is already known to lie on this
            // side of it.
            if (across == previous)
                continue;
            const std::int32_t from = Record(triangle).vertices[(corner + 1) % 3];
            const std::int32_t to = Record(triangle).vertices[(corner + 2) % 3];
            const Place& f = PlaceOf(from);
            const Place& t = PlaceOf(to);
            // Only a point strictly to the right is followed across the edge; one exactly on it
            // stays in this triangle.
            if (Orient2d(f.x, f.y, t.x, t.y, px, py) < 0.0)
                next = across;
        }
        if (next < 0)
            return triangle;
        previous = triangle;
        triangle = next;
    }
}

bool DelaunayTriangulation::Insert(std::int32_t point, std::int32_t found)
{
    // Testing this one triangle is enough, because a point equal to a vertex ends its walk in a
    // triangle that has that vertex as a corner. A point outside the hull cannot repeat one.
    if (IsFinite(found))
        for (int corner = 0; corner < 3; ++corner) {
            const std::int32_t vertex = Record(found).vertices[corner];
            if (PlaceOf(vertex).x == PlaceOf(point).x && PlaceOf(vertex).y == PlaceOf(point).y)
                return false;
        }

    // The cavity: the triangles in conflict with the point, reached across their edges.
    ++m_stamp;
    // The found triangle joins the cavity without a conflict test. Triangles are marked when
    // pushed, so none enters the stack twice, and marks of earlier insertions need no clearing
    // because their stamps are smaller.
    m_stack.assign(1, found);
    m_cavity.clear();
    m_boundary.clear();
    Record(found).mark = m_stamp;
    while (!m_stack.empty()) {
        const std::int32_t triangle = m_stack.back();
        m_stack.pop_back();
        m_cavity.push_back(triangle);
        for (int corner = 0; corner < 3; ++corner) {
            const std::int32_t across = Record(triangle).neighbours[corner];
            std::int32_t& mark = Record(across).mark;
            if (mark == m_stamp)
                continue;
            // A triangle already rejected may border the cavity on another edge. It is not tested
            // again, but that edge still goes on the boundary.
            if (mark != -m_stamp && InConflict(across, point)) {
                mark = m_stamp;
                m_stack.push_back(across);
                continue;
            }
            mark = -m_stamp;
            // Taken from the cavity's side, the edge runs counter-clockwise around the hole, so
            // point, from, to is counter-clockwise too.
            m_boundary.push_back({Record(triangle).vertices[(corner + 1) % 3],
                                  Record(triangle).vertices[(corner + 2) % 3], across});
        }
    }

    // A fan of new triangles on the cavity's edges; the cavity's slots are taken first (there are
    // always two fewer of them).
    std::size_t reused = 0;
    for (const CavityEdge& edge : m_boundary) {
        std::int32_t triangle = 0;
        if (reused < m_cavity.size()) {
            triangle = m_cavity[reused++];
            Record(triangle).vertices[0] = point;
            Record(triangle).vertices[1] = edge.from;
            Record(triangle).vertices[2] = edge.to;
        } else {
            triangle = NewTriangle(point, edge.from, edge.to);
        }
        Record(triangle).neighbours[0] = edge.outside;
        // The corner of the outside triangle that is on neither end of the edge is opposite it, so
        // that link is the one still pointing into the old cavity.
        for (int corner = 0; corner < 3; ++corner) {
            const std::int32_t vertex = Record(edge.outside).vertices[corner];
            if (vertex != edge.from && vertex != edge.to)
                Record(edge.outside).neighbours[corner] = triangle;
        }
        m_startingAt[static_cast<std::size_t>(edge.from)] = triangle;
        m_endingAt[static_cast<std::size_t>(edge.to)] = triangle;
    }
    // A second pass, since both tables must hold this insertion's triangles for the whole boundary
    // first. The side opposite from is shared with the triangle starting at to, and the side
    // opposite to with the one ending at from.
    for (const CavityEdge& edge : m_boundary) {
        const std::int32_t triangle = m_startingAt[static_cast<std::size_t>(edge.from)];
        Record(triangle).neighbours[1] = m_startingAt[static_cast<std::size_t>(edge.to)];
        Record(triangle).neighbours[2] = m_endingAt[static_cast<std::size_t>(edge.from)];
        if (edge.from != m_infinite && edge.to != m_infinite)
            m_last = triangle;
    }
    return true;
}

void DelaunayTriangulation::LinkFirstTriangles()
{
    // Neighbours run along their shared edge in opposite directions, so a match is the same pair
    // reversed. Comparing all pairs is cheap for the four triangles present at this call.
    const auto count = static_cast<std::int32_t>(m_triangles.size());
    for (std::int32_t t = 0; t < count; ++t)
        for (int corner = 0; corner < 3; ++corner) {
            const std::int32_t from = Record(t).vertices[(corner + 1) % 3];
            const std::int32_t to = Record(t).vertices[(corner + 2) % 3];
            for (std::int32_t u = 0; u < count; ++u)
                for (int other = 0; other < 3; ++other)
                    if (Record(u).vertices[(other + 1) % 3] == to &&
                        Record(u).vertices[(other + 2) % 3] == from)
                        Record(t).neighbours[corner] = u;
        }
}

void DelaunayTriangulation::Triangulate(std::span<const double> x, std::span<const double> y)
{
    m_triangles.clear();
    m_result.clear();
    m_repeated = 0;
    m_stamp = 0;
    const auto count = static_cast<std::int32_t>(std::min(x.size(), y.size()));
    m_count = static_cast<std::size_t>(count);
    if (count < 3)
        return;
    // The symbolic vertex takes the number after the last point, hence the extra entry in the two
    // tables below.
    m_infinite = count;
    m_startingAt.assign(static_cast<std::size_t>(count) + 1, -1);
    m_endingAt.assign(static_cast<std::size_t>(count) + 1, -1);

    // The vertices are numbered in their order of insertion, each one's coordinates side by side:
    // the points a triangle and a walk reach lie near one another in memory. The triangles are
    // given in the points' own numbers.
    const std::vector<std::int32_t> order = InsertionOrder(x, y);
    m_places.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        m_places[k] = {x[static_cast<std::size_t>(order[k])], y[static_cast<std::size_t>(order[k])]};
    // The first triangle: the first point, the next one apart from it, and the next one off their
    // line.
    constexpr std::int32_t a = 0;
    std::int32_t b = 1;
    while (b < count && PlaceOf(b).x == PlaceOf(a).x && PlaceOf(b).y == PlaceOf(a).y)
        ++b;
    if (b == count)
        return;
    std::int32_t c = b + 1;
    double turn = 0.0;
    for (; c < count; ++c) {
        turn = Orient2d(PlaceOf(a).x, PlaceOf(a).y, PlaceOf(b).x, PlaceOf(b).y, PlaceOf(c).x, PlaceOf(c).y);
        if (turn != 0.0)
            break;
    }
    if (c == count)
        return;
    // A negative turn means a, b, c is clockwise, so b and c change places to make the first
    // triangle counter-clockwise.
    const std::int32_t left = turn > 0.0 ? b : c;
    const std::int32_t right = turn > 0.0 ? c : b;
    // With the symbolic vertex included, n distinct points give 2n - 2 triangles, so the records
    // never have to move.
    const std::size_t reserve = static_cast<std::size_t>(count) * 2 + 8;
    m_triangles.reserve(reserve);
    m_last = NewTriangle(a, left, right);
    NewTriangle(left, a, m_infinite);
    NewTriangle(right, left, m_infinite);
    NewTriangle(a, right, m_infinite);
    LinkFirstTriangles();

    // Starts at 1 rather than after c, because points passed over in the search for b and c still
    // have to be inserted or counted as repeats.
    for (std::int32_t point = 1; point < count; ++point) {
        if (point == b || point == c)
            continue;
        if (!Insert(point, Locate(point, m_last)))
            ++m_repeated;
    }

    const auto triangles = static_cast<std::int32_t>(m_triangles.size());
    m_result.reserve(static_cast<std::size_t>(triangles));
    const auto original = [&order](std::int32_t vertex) { return order[static_cast<std::size_t>(vertex)]; };
    for (std::int32_t t = 0; t < triangles; ++t)
        if (IsFinite(t))
            m_result.push_back({original(Record(t).vertices[0]), original(Record(t).vertices[1]),
                                original(Record(t).vertices[2])});
}

}  // namespace qm
