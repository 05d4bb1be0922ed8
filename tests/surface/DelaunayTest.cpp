/*
 * Checks DelaunayTriangulation by properties that a correct result must have rather than by stored
 * triangles. Builders make random, grid and strip-shaped point sets, a separate hull routine gives
 * the expected count and area, and one checker runs the triangulation and compares it with both.
 * Points are referred to by their index in the set. The last test triangulates directly, as its
 * set holds repeated positions.
 */
#include "surface/Delaunay.h"
#include "surface/Predicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

// The two vectors run in parallel: entry i of each makes point i, so they must stay equally long.
struct PointSet {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;

    double XAt(int i) const { return x[static_cast<std::size_t>(i)]; }
    double YAt(int i) const { return y[static_cast<std::size_t>(i)]; }
};

// Points spread evenly at random over a rectangle.
PointSet UniformSet(const char* name, int count, unsigned seed, double west, double east, double south,
                    double north)
{
    PointSet set{name, {}, {}};
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> easting(west, east);
    std::uniform_real_distribution<double> northing(south, north);
    for (int i = 0; i < count; ++i) {
        set.x.push_back(easting(random));
        set.y.push_back(northing(random));
    }
    return set;
}

PointSet RandomSet(int count, unsigned seed)
{
    return UniformSet("random", count, seed, 300000.0, 300500.0, 6200000.0, 6200400.0);
}

// Cell centres of a square grid: every square's four corners lie on one circle.
PointSet GridSet(int columns, int rows, double spacing)
{
    PointSet set{"grid", {}, {}};
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            // With a spacing of 30 the first easting is 512015. With 0.1 it is 512000.05, which a
            // double cannot hold exactly, so such corners may lie only nearly on one circle.
            set.x.push_back(512000.0 + (column + 0.5) * spacing);
            set.y.push_back(7000000.0 + (row + 0.5) * spacing);
        }
    return set;
}

// A long narrow strip running north, 100 times longer than wide.
PointSet CorridorSet(int count, unsigned seed)
{
    return UniformSet("corridor", count, seed, 0.0, 10.0, 0.0, 1000.0);
}

// The points on the convex hull's boundary (those on its edges included), in order.
std::vector<int> HullPoints(const PointSet& set)
{
    std::vector<int> order(set.x.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Sorted by easting, then northing, the points can be walked once each way: the first pass
    // builds the lower side of the hull and the second, over the reversed order, the upper side.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::pair(set.XAt(a), set.YAt(a)) < std::pair(set.XAt(b), set.YAt(b));
    });
    auto turn = [&](int a, int b, int c) {
        return Orient2d(set.XAt(a), set.YAt(a), set.XAt(b), set.YAt(b), set.XAt(c), set.YAt(c));
    };
    std::vector<int> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const int point : order) {
            // Only a strict clockwise turn removes a point, so points lying on a hull edge stay.
            // The limit start + 2 keeps the second pass from eating into the chain the first one
            // built.
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), point) < 0.0)
                hull.pop_back();
            hull.push_back(point);
        }
        // The last point of a pass is the first of the next, so it is dropped here. Points all in
        // one line still appear on both passes, and the area they enclose is zero.
        hull.pop_back();
        std::reverse(order.begin(), order.end());
    }
    return hull;
}

double HullArea(const PointSet& set, const std::vector<int>& hull)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const int a = hull[i];
        const int b = hull[(i + 1) % hull.size()];
        // Shoelace sum with coordinates taken from point 0: with northings in the millions, the
        // large products would otherwise cost the area its last digits.
        twice += (set.XAt(a) - set.XAt(0)) * (set.YAt(b) - set.YAt(0)) -
                 (set.XAt(b) - set.XAt(0)) * (set.YAt(a) - set.YAt(0));
    }
    return twice / 2.0;
}

// Every triangle turns counter-clockwise, no point lies strictly inside a triangle's circumcircle,
// each edge is shared by at most two triangles, and the triangles tile the hull: 2n - 2 - h of them,
// the h hull edges free, their areas summing to the hull's.
void ExpectDelaunayOfHull(const PointSet& set)
{
    SCOPED_TRACE(set.name);
    DelaunayTriangulation delaunay;
    delaunay.Triangulate(set.x, set.y);
    const auto& triangles = delaunay.Triangles();
    const std::vector<int> hull = HullPoints(set);
    const auto n = static_cast<int>(set.x.size());
    if (triangles.empty()) {
        // Below three points or all in a line: no hull to tile.
        EXPECT_TRUE(n < 3 || HullArea(set, hull) == 0.0);
        return;
    }
    // For the 25 by 30 grid n is 750 and h is 106, giving 1392 triangles, two for each of the 24 *
    // 29 squares.
    ASSERT_EQ(static_cast<int>(triangles.size()), 2 * n - 2 - static_cast<int>(hull.size()));

    std::map<std::pair<int, int>, int> directedEdges;
    double area = 0.0;
    for (const auto& t : triangles) {
        const double ax = set.XAt(t[0]), ay = set.YAt(t[0]);
        const double bx = set.XAt(t[1]), by = set.YAt(t[1]);
        const double cx = set.XAt(t[2]), cy = set.YAt(t[2]);
        // This comes before the circle test because the sign of InCircle depends on the corners
        // turning counter-clockwise.
        ASSERT_GT(Orient2d(ax, ay, bx, by, cx, cy), 0.0);
        area += (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        // Neighbours run along their common edge in opposite directions, so a direction seen twice
        // means two triangles on the same side of it.
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_EQ(++directedEdges[std::pair(t[k], t[(k + 1) % 3])], 1);
        // A triangle's own corners, and other points exactly on its circle, give zero, so zero
        // must pass.
        for (int p = 0; p < n; ++p)
            ASSERT_LE(InCircle(ax, ay, bx, by, cx, cy, set.XAt(p), set.YAt(p)), 0.0)
                << "point " << p << " inside the circle of " << t[0] << " " << t[1] << " " << t[2];
    }
    int freeEdges = 0;
    for (const auto& [edge, uses] : directedEdges)
        if (directedEdges.count({edge.second, edge.first}) == 0)
            ++freeEdges;
    EXPECT_EQ(freeEdges, static_cast<int>(hull.size()));
    const double hullArea = HullArea(set, hull);
    EXPECT_NEAR(area / 2.0, hullArea, 1e-9 * hullArea);
}

TEST(DelaunayTest, RandomGridAndCorridorSetsTileTheirHullWithEmptyCircles)
{
    for (const unsigned seed : {1u, 2u, 3u})
        ExpectDelaunayOfHull(RandomSet(700, seed));
    ExpectDelaunayOfHull(GridSet(25, 30, 30.0));
    ExpectDelaunayOfHull(GridSet(40, 3, 0.1));
    ExpectDelaunayOfHull(GridSet(1, 2, 1.0));  // below three points: nothing
    for (const unsigned seed : {4u, 5u})
        ExpectDelaunayOfHull(CorridorSet(800, seed));
}

TEST(DelaunayTest, SmallAndDegenerateSets)
{
    const struct {
        const char* name;
        std::vector<double> x, y;
        int triangles;
    } cases[] = {
        {"three points in a row", {0, 1, 2}, {0, 1, 2}, 0},
        {"many points in a row", {5, 1, 3, 2, 4, 0}, {0, 0, 0, 0, 0, 0}, 0},
        {"one triangle", {0, 10, 0}, {0, 0, 10}, 1},
        {"a square", {0, 10, 10, 0}, {0, 0, 10, 10}, 2},
        {"a row and one point beside it", {0, 1, 2, 3, 1.5}, {0, 0, 0, 0, 1}, 3},
        {"a thin sliver on the hull", {0, 1000, 500, 500}, {0, 0, 1e-6, 400}, 3},
        {"points on a circle with its centre", {1, 0, -1, 0, 0}, {0, 1, 0, -1, 0}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDelaunayOfHull({c.name, c.x, c.y});
        DelaunayTriangulation delaunay;
        delaunay.Triangulate(c.x, c.y);
        // The checker relies on its own hull for the count, while this one is written out by hand.
        // For the circle with its centre it is 2 * 5 - 2 - 4 = 4.
        EXPECT_EQ(static_cast<int>(delaunay.Triangles().size()), c.triangles);
    }
}

TEST(DelaunayTest, RepeatedPositionsAreLeftOut)
{
    PointSet set = RandomSet(200, 9);
    PointSet doubled = set;
    // Indexes 0, 3 and so on up to 198 are copied, which makes 67 repeats after the 200 originals.
    for (std::size_t i = 0; i < set.x.size(); i += 3) {
        doubled.x.push_back(set.x[i]);
        doubled.y.push_back(set.y[i]);
    }
    DelaunayTriangulation delaunay;
    delaunay.Triangulate(doubled.x, doubled.y);
    EXPECT_EQ(delaunay.RepeatedPoints(), 67);
    // The hull comes from the set without repeats: HullPoints keeps points with a zero turn, so a
    // doubled hull point would be counted more than once.
    const std::vector<int> hull = HullPoints(set);
    EXPECT_EQ(static_cast<int>(delaunay.Triangles().size()), 2 * 200 - 2 - static_cast<int>(hull.size()));
    std::set<int> used;
    for (const auto& t : delaunay.Triangles())
        used.insert(t.begin(), t.end());
    EXPECT_EQ(static_cast<int>(used.size()), 200);
}

}  // namespace
}  // namespace qm::test
