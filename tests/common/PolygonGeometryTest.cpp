#include "common/PolygonGeometry.h"

#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr double kPi = std::numbers::pi;

struct Probe {
    double x;
    double y;
    int expected;
};

int InPolygon(const std::vector<double>& xs, const std::vector<double>& ys, double x, double y)
{
    return PointInPolygon(xs.data(), ys.data(), static_cast<int>(xs.size()), x, y);
}

TEST(PointInPolygon, SquareInsideOutsideAndBoundary)
{
    const std::vector<double> xs = {0, 10, 10, 0};
    const std::vector<double> ys = {0, 0, 10, 10};
    const Probe probes[] = {
        {5, 5, 1},    {15, 5, 0},       {-5, 5, 0},
        {5, 10.5, 0}, {5, -0.5, 0},     {0.0005, 9.9995, -1},  // within 0.001 of a vertex
        {10, 5, -1},  {10.0009, 5, -1}, {0, 5, -1},            // on or by a sloping edge
        {5, 0, -1},   {5, 10, -1},      {10.0005, 0, -1},      // on a horizontal edge
    };
    for (const Probe& p : probes)
        EXPECT_EQ(InPolygon(xs, ys, p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST(PointInPolygon, ConcaveShapeAndRaysThroughVertices)
{
    // An L: the lower arm runs to x = 10 below y = 4, the upright to y = 10 left of x = 4.
    const std::vector<double> xs = {0, 10, 10, 4, 4, 0};
    const std::vector<double> ys = {0, 0, 4, 4, 10, 10};
    const Probe probes[] = {
        {7, 7, 0},  {2, 7, 1}, {7, 2, 1}, {2, 4, 1},  // the westward ray runs along the inner corner's level
        {12, 4, 0},                                   // and through the outer corner
        {5, 4, -1},                                   // on the inner horizontal edge
    };
    for (const Probe& p : probes)
        EXPECT_EQ(InPolygon(xs, ys, p.x, p.y), p.expected) << p.x << "," << p.y;
    EXPECT_EQ(PointInPolygon(nullptr, nullptr, 0, 1, 1), 0);
}

TEST(ArcSegmentArea, HalfAndQuarterCircles)
{
    double area = 0;
    ASSERT_TRUE(ArcSegmentArea(area, 0, 5, 0, 0, 0, -5));
    EXPECT_NEAR(area, kPi * 25 / 2, 1e-9);
    // Clockwise from north to east is the small segment; from east to north the large one.
    ASSERT_TRUE(ArcSegmentArea(area, 0, 5, 0, 0, 5, 0));
    const double small = area;
    EXPECT_NEAR(small, (kPi / 2 - 1) * 25 / 2, 1e-9);
    ASSERT_TRUE(ArcSegmentArea(area, 5, 0, 0, 0, 0, 5));
    EXPECT_NEAR(area, (3 * kPi / 2 + 1) * 25 / 2, 1e-9);
    EXPECT_NEAR(area + small, kPi * 25, 1e-9);
}

TEST(ArcSegmentArea, FullCircleAndSurveyCoordinates)
{
    double area = 0;
    ASSERT_TRUE(ArcSegmentArea(area, 3, 0, 0, 0, 3, 0));
    EXPECT_NEAR(area, kPi * 9, 1e-9);
    const double e = 312456.789;
    const double n = 5000050.123;
    ASSERT_TRUE(ArcSegmentArea(area, e + 20, n, e, n, e - 20, n));
    EXPECT_NEAR(area, kPi * 400 / 2, 1e-6);
}

TEST(ArcSegmentArea, UnequalRadii)
{
    double area = 0;
    // 0.01 apart: the area is given but flagged.
    EXPECT_FALSE(ArcSegmentArea(area, 0, 5, 0, 0, 0, -5.01));
    EXPECT_NEAR(area, kPi * 5 * 5.01 / 2, 1e-9);
    EXPECT_FALSE(ArcSegmentArea(area, 0, 5, 0, 0, 0, -5.1));
    EXPECT_EQ(area, 1e15);
}

}  // namespace
}  // namespace qm
