/*
 * Measures how a polygon ring overlaps one triangle, by area or by a yes or no. Both functions
 * first move the coordinates to the triangle's first corner and order its corners to turn left.
 * After that the sign of Turn alone tells which side of a triangle edge a point lies on, with
 * positive meaning inside. No state is kept between calls.
 */
#include "surface/TriangleClipping.h"

#include <cmath>
#include <vector>

namespace qm {

namespace {

// Twice the signed area of the triangle a, b, c: positive when it turns left (anticlockwise as
// eastings run right and northings up).
double Turn(const WorldPoint& a, const WorldPoint& b, const WorldPoint& c)
{
    // For (0,0), (4,0), (0,3) this is 4 * 3 - 0 * 0 = 12, twice the area of 6.
    return (b.easting - a.easting) * (c.northing - a.northing) -
           (b.northing - a.northing) * (c.easting - a.easting);
}

std::array<WorldPoint, 3> Local(const std::array<WorldPoint, 3>& triangle)
{
    return {WorldPoint{}, triangle[1] - triangle[0], triangle[2] - triangle[0]};
}

// The triangle's corners turning left.
std::array<WorldPoint, 3> TurningLeft(std::array<WorldPoint, 3> corners)
{
    // Swapping two corners reverses the turn. Without it a clockwise triangle would have its
    // inside on the negative side, and the tests below would take the wrong half.
    if (Turn(corners[0], corners[1], corners[2]) < 0)
        std::swap(corners[1], corners[2]);
    return corners;
}

}  // namespace

double RingAreaInTriangle(std::span<const WorldPoint> ring, const std::array<WorldPoint, 3>& triangle)
{
    const std::array<WorldPoint, 3> corners = TurningLeft(Local(triangle));
    std::vector<WorldPoint> clipped;
    clipped.reserve(ring.size());
    for (const WorldPoint& vertex : ring)
        clipped.push_back(vertex - triangle[0]);
    std::vector<WorldPoint> next;
    // Each side clips what the previous one left; once nothing is left the area is zero.
    for (int side = 0; side < 3 && !clipped.empty(); ++side) {
        const WorldPoint& from = corners[static_cast<std::size_t>(side)];
        const WorldPoint& to = corners[static_cast<std::size_t>((side + 1) % 3)];
        next.clear();
        for (std::size_t k = 0; k < clipped.size(); ++k) {
            const WorldPoint& p = clipped[k];
            const WorldPoint& q = clipped[(k + 1) % clipped.size()];
            const double dp = Turn(from, to, p);
            const double dq = Turn(from, to, q);
            if (dp >= 0)
                next.push_back(p);
            // The edge p to q changes sides, so dp and dq differ and the division is never by
            // zero. With dp = 3 and dq = -1, t is 0.75, and the new vertex lies three quarters of
            // the way to q.
            if ((dp >= 0) != (dq >= 0)) {
                const double t = dp / (dp - dq);
                next.push_back(
                    {p.easting + t * (q.easting - p.easting), p.northing + t * (q.northing - p.northing)});
            }
        }
        clipped.swap(next);
    }
    double twiceArea = 0.0;
    for (std::size_t k = 0; k < clipped.size(); ++k) {
        const WorldPoint& p = clipped[k];
        const WorldPoint& q = clipped[(k + 1) % clipped.size()];
        twiceArea += p.easting * q.northing - q.easting * p.northing;
    }
    // The sum's sign follows the ring's orientation, which may be either, so only its size counts.
    return std::fabs(twiceArea) / 2.0;
}

// False both for a triangle wholly within the ring and for one wholly apart from it, since the
// boundary enters neither.
bool RingCutsTriangle(std::span<const WorldPoint> ring, const std::array<WorldPoint, 3>& triangle)
{
    const std::array<WorldPoint, 3> corners = TurningLeft(Local(triangle));
    const auto local = [&triangle](const WorldPoint& vertex) { return vertex - triangle[0]; };
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const WorldPoint p = local(ring[k]);
        const WorldPoint q = local(ring[(k + 1) % ring.size()]);
        if (Turn(corners[0], corners[1], p) > 0 && Turn(corners[1], corners[2], p) > 0 &&
            Turn(corners[2], corners[0], p) > 0)
            return true;
        for (int side = 0; side < 3; ++side) {
            const WorldPoint& a = corners[static_cast<std::size_t>(side)];
            const WorldPoint& b = corners[static_cast<std::size_t>((side + 1) % 3)];
            // Each segment must have its ends strictly on opposite sides of the other's line. A
            // mere touch makes a product zero and does not count, nor does the zero-length edge of
            // a repeated vertex.
            if (Turn(a, b, p) * Turn(a, b, q) < 0 && Turn(p, q, a) * Turn(p, q, b) < 0)
                return true;
        }
    }
    return false;
}

}  // namespace qm
