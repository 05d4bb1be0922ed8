#include "surface/CutFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qm::test {
namespace {

// The right triangle (0, 0), (10, 0), (0, 10) of plan area 50 at reference height 0, its compared
// heights (the depths) given.
CutFillSums RightTriangle(double d1, double d2, double d3)
{
    return CutFillPrism({0, 0, 0, d1}, {10, 0, 0, d2}, {0, 10, 0, d3});
}

// The three-dimensional area of a triangle.
double SpaceArea(double e1, double n1, double z1, double e2, double n2, double z2, double e3, double n3,
                 double z3)
{
    const double ux = e2 - e1, uy = n2 - n1, uz = z2 - z1, vx = e3 - e1, vy = n3 - n1, vz = z3 - z1;
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0;
}

struct PrismCase {
    const char* name;
    double d1, d2, d3;
    CutFillSums expected;  // surface areas not compared here
};

TEST(CutFillPrismTest, SplitsTheTriangleAlongItsZeroLine)
{
    const std::vector<PrismCase> cases = {
        // Corner 2 alone in cut: the zero line through (5, 0) and (5, 5).
        {"plus minus plus", 1, -1, 1, {12.5, 37.5, 0, 0, 0, 0, -12.5 / 3.0, 25.0 * 2.0 / 3.0 + 12.5 / 3.0}},
        // Zero at corner 1: two halves meeting at (5, 5).
        {"zero plus minus", 0, 1, -1, {25, 25, 0, 0, 0, 0, -25.0 / 3.0, 25.0 / 3.0}},
        // A corner just below the matching band still leaves one fill prism.
        {"nearly all fill", -0.0005, 2, 3, {0, 50, 0, 0, 0, 0, 0, 50.0 * 4.9995 / 3.0}},
        {"all cut", -1, -2, -3, {50, 0, 0, 0, 0, 0, -100, 0}},
        {"all matching", 0.0005, -0.0009, 0.0002, {0, 0, 50, 0, 0, 0, 0, 0}},
    };
    for (const PrismCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CutFillSums sums = RightTriangle(c.d1, c.d2, c.d3);
        EXPECT_NEAR(sums.cutArea, c.expected.cutArea, 1e-9);
        EXPECT_NEAR(sums.fillArea, c.expected.fillArea, 1e-9);
        EXPECT_NEAR(sums.matchingArea, c.expected.matchingArea, 1e-9);
        EXPECT_NEAR(sums.cutVolume, c.expected.cutVolume, 1e-9);
        EXPECT_NEAR(sums.fillVolume, c.expected.fillVolume, 1e-9);
        EXPECT_NEAR(sums.cutArea + sums.fillArea + sums.matchingArea, 50.0, 1e-9);
        // The compared heights of each case lie in one plane: the parts' surface areas make its area.
        EXPECT_NEAR(sums.cutSurfaceArea + sums.fillSurfaceArea + sums.matchingSurfaceArea,
                    SpaceArea(0, 0, c.d1, 10, 0, c.d2, 0, 10, c.d3), 1e-9);
    }
}

TEST(CutFillPrismTest, SurfaceAreasFollowThePartsOnTheComparedHeights)
{
    const CutFillSums sums = RightTriangle(1, -1, 1);
    const double slope = SpaceArea(0, 0, 1, 10, 0, -1, 0, 10, 1) / 50.0;
    EXPECT_NEAR(sums.cutSurfaceArea, 12.5 * slope, 1e-9);
    EXPECT_NEAR(sums.fillSurfaceArea, 37.5 * slope, 1e-9);
}

TEST(CutFillPrismTest, TheReferenceHeightsCountAsWellAsTheCompared)
{
    // A flat triangle at 7 against a reference plane at 5: fill of depth 2.
    const CutFillSums sums = CutFillPrism({0, 0, 5, 7}, {10, 0, 5, 7}, {0, 10, 5, 7});
    EXPECT_NEAR(sums.fillVolume, 100.0, 1e-9);
    EXPECT_NEAR(sums.fillSurfaceArea, 50.0, 1e-9);
}

TEST(CutFillPrismTest, TheLooseFormSetsEveryOutputToThisTriangleOnly)
{
    double out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    CutFillPrism(0, 0, 0, 1, 10, 0, 0, 1, 0, 10, 0, 1, out[0], out[1], out[2], out[3], out[4], out[5], out[6],
                 out[7]);
    const double expected[8] = {0, 50, 0, 0, 50, 0, 0, 50};
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(out[k], expected[k], 1e-9) << k;
}

TEST(CutFillPrismTest, ADegenerateTriangleCountsNoArea)
{
    const CutFillSums sums = CutFillPrism({0, 0, 0, 1}, {5, 5, 0, -1}, {10, 10, 0, 1});
    EXPECT_EQ(sums.cutArea + sums.fillArea + sums.matchingArea, 0.0);
    EXPECT_EQ(sums.cutVolume + sums.fillVolume, 0.0);
}

TEST(GridCellCutFillTest, EachQuarterCountsByItsOwnMeanDepth)
{
    double cut = 9, fill = 9, matching = 9, cutVolume = 9, fillVolume = 9;
    // Corners 1 and 2 (the south side) one above, corners 3 and 4 one below.
    GridCellCutFill(0, 0, 0, 1, 10, 0, 0, 1, 0, 10, 0, -1, 10, 10, 0, -1, cut, fill, matching, cutVolume,
                    fillVolume);
    EXPECT_DOUBLE_EQ(fill, 50.0);
    EXPECT_DOUBLE_EQ(cut, 50.0);
    EXPECT_DOUBLE_EQ(matching, 0.0);
    EXPECT_DOUBLE_EQ(fillVolume, 25.0);  // two quarters of 25 at mean depth 0.5
    EXPECT_DOUBLE_EQ(cutVolume, -25.0);

    GridCellCutFill(0, 0, 3, 3.0005, 10, 0, 3, 3, 0, 20, 3, 3, 10, 20, 3, 3, cut, fill, matching, cutVolume,
                    fillVolume);
    EXPECT_DOUBLE_EQ(matching, 200.0);
    EXPECT_EQ(cut + fill + cutVolume + fillVolume, 0.0);
}

TEST(InterpolateAlongEdgeTest, ByEastingThenNorthingElseNoHeight)
{
    EXPECT_DOUBLE_EQ(InterpolateAlongEdge(0, 0, 10, 10, 5, 20, 2.5, 99), 12.5);
    EXPECT_DOUBLE_EQ(InterpolateAlongEdge(3, 0, 10, 3, 8, 20, 99, 6), 17.5);
    EXPECT_EQ(InterpolateAlongEdge(3, 4, 10, 3.0000005, 4.0000005, 20, 3, 4), 1e20);
}

}  // namespace
}  // namespace qm::test
