/*
 * Compares the point test of PolygonEdgeBands with the plain PointInPolygon, whose answer counts
 * as the right one. Star and Comb make the rings, Probes scatters positions at random and around
 * the vertices and edges of a ring, and the test asks both functions at each position. One seeded
 * generator feeds rings and probes in turn, so an added ring or draw changes the numbers that come
 * after it.
 */
#include "surface/PolygonEdgeBands.h"
#include "common/PolygonGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

struct Ring {
    std::string name;
    std::vector<double> xs;
    std::vector<double> ys;
};

// A star around a survey origin whose radii jump, with runs of level and of vertical edges.
Ring Star(int count, std::mt19937& random)
{
    std::uniform_real_distribution<double> radius(20.0, 120.0);
    Ring ring{"star of " + std::to_string(count), {}, {}};
    for (int k = 0; k < count; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / count;
        const double r = radius(random);
        ring.xs.push_back(512000.0 + r * std::cos(angle));
        ring.ys.push_back(6170000.0 + r * std::sin(angle));
        // The extra vertex uses up a step of its own, so the ring has exactly count vertices, and
        // the test on k + 1 keeps the last step from adding one too many. With count 5, step 3
        // adds vertices 3 and 4.
        if (k % 7 == 3 && k + 1 < count) {
            ring.xs.push_back(ring.xs.back() - 3.0);
            ring.ys.push_back(ring.ys.back());
            ++k;
        } else if (k % 11 == 5 && k + 1 < count) {
            ring.xs.push_back(ring.xs.back());
            ring.ys.push_back(ring.ys.back() - 2.5);
            ++k;
        }
    }
    return ring;
}

// A comb of teeth that each run the polygon's whole height, so that bands hold many edges.
Ring Comb(int teeth)
{
    Ring ring{"comb of " + std::to_string(teeth), {}, {}};
    for (int t = 0; t < teeth; ++t) {
        // Each tooth rises at 2t and falls at 2t + 1, so 300 teeth put 600 long edges across a
        // middle height. The fall ends at 1, which makes the link to the next foot at 0 a short
        // slanted edge.
        ring.xs.insert(ring.xs.end(), {2.0 * t, 2.0 * t, 2.0 * t + 1.0, 2.0 * t + 1.0});
        ring.ys.insert(ring.ys.end(), {0.0, 100.0, 100.0, 1.0});
    }
    ring.xs.push_back(2.0 * teeth);
    // Ending at -1 keeps the closing edge back to (0, 0) below the feet of the teeth.
    ring.ys.push_back(-1.0);
    return ring;
}

// Positions that put every branch of the test to work: anywhere around the ring, at and near its
// vertices (within and beyond the boundary's reach), on and beside its edges, and beyond its range.
std::vector<std::array<double, 2>> Probes(const Ring& ring, std::mt19937& random)
{
    const auto [minX, maxX] = std::minmax_element(ring.xs.begin(), ring.xs.end());
    const auto [minY, maxY] = std::minmax_element(ring.ys.begin(), ring.ys.end());
    std::uniform_real_distribution<double> x(*minX - 5.0, *maxX + 5.0);
    std::uniform_real_distribution<double> y(*minY - 5.0, *maxY + 5.0);
    std::vector<std::array<double, 2>> probes;
    for (int k = 0; k < 3000; ++k)
        probes.push_back({x(random), y(random)});
    // The sizes fall on both sides of 0.001 and of 0.002. 1e-10 still shifts an x near 512000, but
    // is lost in a y near 6170000, where neighbouring doubles lie about 9.3e-10 apart.
    const double nudges[] = {0.0, 0.0004, -0.0009, 0.00099, 0.0011, -0.0015, 0.0021, -0.0025, 1e-10};
    for (std::size_t i = 0; i < ring.xs.size(); ++i) {
        const std::size_t j = (i + 1) % ring.xs.size();
        for (const double d : nudges) {
            probes.push_back({ring.xs[i] + d, ring.ys[i]});
            probes.push_back({ring.xs[i], ring.ys[i] + d});
            probes.push_back({ring.xs[i] - d, ring.ys[i] - d});
            probes.push_back({(ring.xs[i] + ring.xs[j]) / 2.0 + d, (ring.ys[i] + ring.ys[j]) / 2.0});
            probes.push_back({(ring.xs[i] + ring.xs[j]) / 2.0, (ring.ys[i] + ring.ys[j]) / 2.0 + d});
        }
        // A horizontal line from here meets the vertex at exactly its own height, where a crossing
        // count can take the shared end of two edges twice or not at all.
        probes.push_back({*minX - 1.0, ring.ys[i]});
    }
    probes.push_back({*minX, *minY - 0.0019});
    probes.push_back({*maxX, *maxY + 0.0019});
    probes.push_back({*minX, std::numeric_limits<double>::quiet_NaN()});
    return probes;
}

TEST(PolygonEdgeBandsTest, GivesPointInPolygonsResultEverywhere)
{
    std::mt19937 random(20260);
    std::vector<Ring> rings{Star(5, random), Star(40, random), Star(2000, random), Comb(300)};
    Ring notFinite = Star(60, random);
    notFinite.name = "star with a vertex not a number";
    notFinite.ys[17] = std::numeric_limits<double>::quiet_NaN();
    rings.push_back(notFinite);
    for (const Ring& ring : rings) {
        SCOPED_TRACE(ring.name);
        const int count = static_cast<int>(ring.xs.size());
        const PolygonEdgeBands bands(ring.xs.data(), ring.ys.data(), count);
        int inside = 0, boundary = 0, differing = 0;
        for (const auto& [x, y] : Probes(ring, random)) {
            const int expected = PointInPolygon(ring.xs.data(), ring.ys.data(), count, x, y);
            inside += expected == 1 ? 1 : 0;
            boundary += expected == -1 ? 1 : 0;
            // The increment runs at each mismatch, so differing counts them all while only the
            // first four are printed.
            if (bands.PointInPolygon(x, y) != expected && ++differing < 5)
                ADD_FAILURE() << "at " << x << ", " << y << " the plain test gives " << expected;
        }
        EXPECT_EQ(differing, 0);
        // The probes reach every answer.
        EXPECT_GT(inside, 0);
        EXPECT_GT(boundary, 0);
    }
}

}  // namespace
}  // namespace qm
