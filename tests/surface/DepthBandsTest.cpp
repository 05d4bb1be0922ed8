/*
 * Checks how a triangle with a height at each corner is cut along band limits into three- and
 * four-cornered pieces. Small hand-made triangles go through Slice, which calls
 * SliceTriangleIntoBands, and the results are compared by band and corner count, by area and by
 * the heights at the piece corners. A separate test pins the 0.001 tolerance that
 * FirstBandReaching allows at a limit. The last test cuts a whole random surface, sums the areas
 * per band and compares them with areas computed by a Python script, so an error shared by the
 * hand-made cases would still show up.
 */
#include "surface/DepthBands.h"

#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace qm::test {
namespace {

// A band is given by its upper limit and colour, and starts where the one before it ends. Band 0
// therefore takes everything up to 10, band 1 runs from 10 to 20, and heights above 20 belong to
// no band.
const std::vector<ColourBand> kTenAndTwenty{{10.0, 0x0000FF}, {20.0, 0x00FF00}};

// Shoelace formula over the corners in use; entries past cornerCount are not read. The absolute
// value makes the result independent of the winding. For (0, 0), (15, 0), (2.5, 5) the cross
// products are 0, 75 and 0, which gives 37.5.
double PieceArea(const DepthPiece& piece)
{
    double sum = 0.0;
    for (int i = 0; i < piece.cornerCount; ++i) {
        const DepthCorner& a = piece.corners[static_cast<std::size_t>(i)];
        // The modulo pairs the last corner with the first and so closes the ring.
        const DepthCorner& b = piece.corners[static_cast<std::size_t>((i + 1) % piece.cornerCount)];
        sum += a.easting * b.northing - b.easting * a.northing;
    }
    return std::fabs(sum) * 0.5;
}

// Hands a fresh vector to the slicer on each call, so the result holds the pieces of this one
// triangle.
std::vector<DepthPiece> Slice(const std::array<DepthCorner, 3>& corners,
                              const std::vector<ColourBand>& bands = kTenAndTwenty)
{
    std::vector<DepthPiece> pieces;
    SliceTriangleIntoBands(corners, bands, pieces);
    return pieces;
}

// Each piece's kind: its band and its corner count.
std::vector<std::pair<std::size_t, int>> Kinds(const std::vector<DepthPiece>& pieces)
{
    std::vector<std::pair<std::size_t, int>> kinds;
    for (const DepthPiece& piece : pieces)
        kinds.emplace_back(piece.band, piece.cornerCount);
    return kinds;
}

// Pieces are compared in order as well as in kind. With heights 5, 15 and 25 the region between 10
// and 20 has five corners, and it is expected as two quadrilaterals. With 2, 4 and 15 the lowest
// band is likewise split, into a triangle and a quadrilateral. The cases around 10.0005 and
// 19.9995 make sure that a corner within 0.001 of a limit does not produce an extra sliver.
TEST(DepthBandsTest, ATriangleIsCutIntoTheBandsItCrosses)
{
    using Kind = std::pair<std::size_t, int>;
    const struct {
        const char* name;
        std::array<double, 3> heights;
        std::vector<Kind> pieces;
    } cases[] = {
        {"5, 15 and 25: a triangle below 10, two quadrilaterals between 10 and 20, nothing above",
         {5.0, 15.0, 25.0},
         {{0, 3}, {1, 4}, {1, 4}}},
        {"wholly between 10.0005 and 19.9995", {10.0005, 19.9995, 15.0}, {{1, 3}}},
        {"two corners within 0.001 of each other", {12.0, 12.0005, 18.0}, {{1, 3}}},
        {"two corners within 0.001 of a limit, on either side", {9.9995, 10.0008, 15.0}, {{1, 3}}},
        {"flat on a band limit: once, in the band it tops", {10.0, 10.0, 10.0}, {{0, 3}}},
        {"flat within 0.001 above a limit", {10.0008, 10.0008, 10.0008}, {{0, 3}}},
        {"a corner on a limit, the rest below", {10.0, 4.0, 6.0}, {{0, 3}}},
        {"a corner on a limit, the rest above", {10.0, 14.0, 16.0}, {{1, 3}}},
        {"above the last band", {21.0, 22.0, 25.0}, {}},
        {"from below to above both limits across the middle corner",
         {15.0, 5.0, 25.0},
         {{0, 3}, {1, 4}, {1, 4}}},
        {"the middle corner in the lowest band", {2.0, 4.0, 15.0}, {{0, 3}, {0, 4}, {1, 3}}},
    };
    for (const auto& c : cases) {
        // Only the heights vary between cases. The ground triangle has a base of 30 and a height
        // of 20, so its area is 300 each time.
        const std::array<DepthCorner, 3> corners{
            DepthCorner{0.0, 0.0, c.heights[0]}, {30.0, 0.0, c.heights[1]}, {10.0, 20.0, c.heights[2]}};
        const std::vector<DepthPiece> pieces = Slice(corners);
        EXPECT_EQ(Kinds(pieces), c.pieces) << c.name;
        // The pieces cover the part of the triangle below the last limit once.
        double area = 0.0;
        for (const DepthPiece& piece : pieces)
            area += PieceArea(piece);
        // The full 300 can be expected only if no corner is above 20, because the part above the
        // last limit yields no piece.
        if (c.heights[0] <= 20.0 && c.heights[1] <= 20.0 && c.heights[2] <= 20.0) {
            EXPECT_NEAR(area, 300.0, 1e-9) << c.name;
        }
    }
}

// The height runs linearly along each edge. From 5 to 15 it reaches 10 halfway, at (15, 0), and
// from 5 to 25 a quarter of the way, at (2.5, 5). These two points and the lowest corner form the
// first piece.
TEST(DepthBandsTest, PiecesLieWithinTheirBandsAndKeepTheHeightsOfTheSurface)
{
    const std::array<DepthCorner, 3> corners{
        DepthCorner{0.0, 0.0, 5.0}, {30.0, 0.0, 15.0}, {10.0, 20.0, 25.0}};
    const std::vector<DepthPiece> pieces = Slice(corners);
    // Fatal on a mismatch, because pieces[0] is read next.
    ASSERT_EQ(pieces.size(), 3u);
    // The triangle below 10 is cut off the lowest corner where the edges reach 10.
    EXPECT_EQ(pieces[0].corners[0], corners[0]);
    for (const DepthPiece& piece : pieces) {
        // Band 0 has no lower limit of its own; 0 serves as one here since the lowest corner is at
        // 5.
        const double lo = piece.band == 0 ? 0.0 : 10.0;
        const double hi = piece.band == 0 ? 10.0 : 20.0;
        for (int i = 0; i < piece.cornerCount; ++i) {
            const DepthCorner& corner = piece.corners[static_cast<std::size_t>(i)];
            EXPECT_GE(corner.height, lo - 1e-9);
            EXPECT_LE(corner.height, hi + 1e-9);
            // On the triangle's plane z = 5 + e / 3 + 5 n / 6.
            EXPECT_NEAR(corner.height, 5.0 + corner.easting / 3.0 + 5.0 * corner.northing / 6.0, 1e-9);
        }
    }
    // Below 10: the triangle (0, 0), (15, 0), (2.5, 5).
    EXPECT_NEAR(PieceArea(pieces[0]), 37.5, 1e-9);
}

// A height up to 0.001 over a limit still counts as reached by that band: 10.0009 stays in band 0
// and 10.0011 moves on to band 1. A result equal to the number of bands means that none reaches
// the height, as with 31 over three bands, and an empty list gives 0 by the same rule.
TEST(DepthBandsTest, TheFirstBandReachingAHeightIsFoundWithTheTolerance)
{
    const std::vector<ColourBand> bands{{10.0, 0}, {20.0, 0}, {30.0, 0}};
    EXPECT_EQ(FirstBandReaching(bands, -5.0), 0u);
    EXPECT_EQ(FirstBandReaching(bands, 10.0009), 0u);
    EXPECT_EQ(FirstBandReaching(bands, 10.0011), 1u);
    EXPECT_EQ(FirstBandReaching(bands, 25.0), 2u);
    EXPECT_EQ(FirstBandReaching(bands, 31.0), 3u);
    EXPECT_EQ(FirstBandReaching({}, 1.0), 0u);
}

// A seeded surface on a jittered grid, its heights kept 0.01 clear of the band limits: each band's
// pieces sum to the area that matplotlib's filled contours give between the same levels.
TEST(DepthBandsTest, EachBandsAreaMatchesMatplotlibsFilledContours)
{
    // The colours play no part here, only the limits, which are unevenly spaced on purpose of the
    // comparison.
    const std::vector<ColourBand> bands{{2.0, 0}, {4.0, 0}, {6.5, 0}, {8.0, 0}, {11.0, 0}};
    // A fixed seed gives the same surface on every run with the same standard library.
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::uniform_real_distribution<double> bump(-1.5, 1.5);
    constexpr std::size_t kSide = 25;
    std::vector<DepthCorner> points;
    for (std::size_t row = 0; row < kSide; ++row) {
        for (std::size_t column = 0; column < kSide; ++column) {
            const double e = static_cast<double>(column) + jitter(random);
            const double n = static_cast<double>(row) + jitter(random);
            // The heights stay between -0.5 and 10.5, so no part of the surface lies above the
            // last limit of 11 and the five bands cover all of it.
            double z = 5.0 + 4.0 * std::sin(e / 5.0) * std::cos(n / 7.0) + bump(random);
            // A height too close to a limit is moved to 0.02 above it. That is well outside the
            // slicer's 0.001 tolerance, which would otherwise move a little area between bands
            // that the script does not move. The limits are at least 1.5 apart, so the shifted
            // height cannot come near another one.
            for (const ColourBand& band : bands)
                if (std::fabs(z - band.upperHeight) < 0.01)
                    z = band.upperHeight + 0.02;
            points.push_back({e, n, z});
        }
    }
    std::vector<std::array<std::size_t, 3>> triangles;
    for (std::size_t row = 0; row + 1 < kSide; ++row) {
        for (std::size_t column = 0; column + 1 < kSide; ++column) {
            // Each grid cell is split along the diagonal from a to a + kSide + 1. For a = 0 this
            // gives the triangles 0, 1, 26 and 0, 26, 25.
            const std::size_t a = row * kSide + column;
            triangles.push_back({a, a + 1, a + kSide + 1});
            triangles.push_back({a, a + kSide + 1, a + kSide});
        }
    }
    std::vector<double> ours(bands.size(), 0.0);
    std::vector<DepthPiece> pieces;
    for (const auto& t : triangles) {
        // Emptied for each triangle, or the areas of earlier pieces could be added again.
        pieces.clear();
        SliceTriangleIntoBands({points[t[0]], points[t[1]], points[t[2]]}, bands, pieces);
        for (const DepthPiece& piece : pieces)
            ours[piece.band] += PieceArea(piece);
    }

    TempFolder folder;
    const std::filesystem::path surface = folder.Path() / "surface.txt";
    {
        // The inner scope closes the stream, so the whole file is on disk before the script opens
        // it.
        std::ofstream out(surface);
        // Seventeen significant digits bring a double back unchanged, so both sides work on the
        // same surface.
        out.precision(17);
        out << points.size() << ' ' << triangles.size() << '\n';
        for (const DepthCorner& p : points)
            out << p.easting << ' ' << p.northing << ' ' << p.height << '\n';
        for (const auto& t : triangles)
            out << t[0] << ' ' << t[1] << ' ' << t[2] << '\n';
        // Filled contours need a level on both sides of each band, while the lowest band here is
        // open below. A level of -1000, far under the surface, closes it, and six levels then give
        // five areas.
        out << -1000.0;
        for (const ColourBand& band : bands)
            out << ' ' << band.upperHeight;
        out << '\n';
    }
    // Prints one area per band, lowest first. Ring areas are summed with their sign, so a hole
    // wound against its outer ring is subtracted, and the absolute value is taken only at the end.
    // The closing vertex is skipped because ring_area joins the last point to the first itself.
    const char* kAreas = R"(
import sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import matplotlib.tri as mtri
lines = open(sys.argv[1]).read().split("\n")
count, tris = map(int, lines[0].split())
xyz = [list(map(float, l.split())) for l in lines[1:1 + count]]
triangles = [list(map(int, l.split())) for l in lines[1 + count:1 + count + tris]]
levels = list(map(float, lines[1 + count + tris].split()))
grid = mtri.Triangulation([p[0] for p in xyz], [p[1] for p in xyz], triangles)
filled = plt.tricontourf(grid, [p[2] for p in xyz], levels=levels)
# The rings are read from the paths' own vertices: Path.to_polygons simplifies them.
def ring_area(ring):
    return 0.5 * sum(ring[i][0] * ring[(i + 1) % len(ring)][1] - ring[(i + 1) % len(ring)][0] * ring[i][1]
                     for i in range(len(ring)))
for collection in filled.collections:
    area = 0.0
    for path in collection.get_paths():
        ring = []
        for (x, y), code in zip(path.vertices, path.codes):
            if code == path.MOVETO:
                area += ring_area(ring) if ring else 0.0
                ring = [(x, y)]
            elif code != path.CLOSEPOLY:
                ring.append((x, y))
        area += ring_area(ring) if ring else 0.0
    print("%.12f" % abs(area))
)";
    const auto [output, status] = RunPythonScript(folder.Path(), kAreas, {surface});
    ASSERT_EQ(status, 0) << output;
    std::istringstream areas(output);
    for (std::size_t k = 0; k < bands.size(); ++k) {
        double theirs = 0.0;
        ASSERT_TRUE(areas >> theirs) << output;
        // Two empty bands would agree at zero, so each band must hold a real area for the
        // comparison to mean something.
        EXPECT_GT(ours[k], 1.0) << "band " << k;
        EXPECT_NEAR(ours[k], theirs, 1e-6 * theirs) << "band " << k;
    }
}

}  // namespace
}  // namespace qm::test
