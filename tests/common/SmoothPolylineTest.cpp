#include "common/SmoothPolyline.h"

#include "common/DoubleArray.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

CDoubleArray ArrayOf(const std::vector<double>& values)
{
    CDoubleArray array;
    for (const double v : values)
        array.Add(v);
    return array;
}

TEST(SmoothPolyline, ThreeVerticesGiveThirteenPointsThroughTheVertices)
{
    const CDoubleArray xs = ArrayOf({0, 10, 20});
    const CDoubleArray ys = ArrayOf({0, 0, 10});
    CDoubleArray outX;
    CDoubleArray outY;
    SmoothPolyline(0.5, xs, ys, outX, outY);
    ASSERT_EQ(outX.GetSize(), 13);
    ASSERT_EQ(outY.GetSize(), 13);
    // Each vertex: the start of its segment, the end of the one before, and the closing point.
    const std::pair<int, int> atVertex[] = {{0, 0}, {5, 1}, {6, 1}, {11, 2}, {12, 2}};
    for (const auto& [index, vertex] : atVertex) {
        EXPECT_DOUBLE_EQ(outX.GetAt(index), xs.GetAt(vertex)) << index;
        EXPECT_DOUBLE_EQ(outY.GetAt(index), ys.GetAt(vertex)) << index;
    }
}

TEST(SmoothPolyline, AStraightLineAtTensionOneHalfIsEvenlySpaced)
{
    // Tangents of the chord's own length make the Hermite curve linear in s.
    CDoubleArray outX;
    CDoubleArray outY;
    SmoothPolyline(0.5, ArrayOf({0, 10, 20}), ArrayOf({0, 0, 0}), outX, outY);
    const double expected[] = {0, 2, 4, 6, 8, 10, 10, 12, 14, 16, 18, 20, 20};
    ASSERT_EQ(outX.GetSize(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_NEAR(outX.GetAt(i), expected[i], 1e-12) << i;
        EXPECT_NEAR(outY.GetAt(i), 0, 1e-12) << i;
    }
}

TEST(SmoothPolyline, OpenEndsUseReflectedNeighbours)
{
    // Open square of three sides: the first segment's tangents are 5·(1, 0) and 5·(1, 1).
    CDoubleArray outX;
    CDoubleArray outY;
    SmoothPolyline(0.5, ArrayOf({0, 10, 10, 0}), ArrayOf({0, 0, 10, 10}), outX, outY);
    ASSERT_EQ(outX.GetSize(), 19);
    EXPECT_NEAR(outX.GetAt(1), 2.16, 1e-12);
    EXPECT_NEAR(outY.GetAt(1), -0.16, 1e-12);
}

TEST(SmoothPolyline, AClosedPolylineWrapsItsNeighbours)
{
    // Closed square: the first segment's tangents are 5·(1, -1) and 5·(1, 1), and the curve is
    // symmetric about the diagonal through the closing vertex.
    CDoubleArray outX;
    CDoubleArray outY;
    SmoothPolyline(0.5, ArrayOf({0, 10, 10, 0, 0}), ArrayOf({0, 0, 10, 10, 0}), outX, outY);
    ASSERT_EQ(outX.GetSize(), 25);
    EXPECT_NEAR(outX.GetAt(1), 1.52, 1e-12);
    EXPECT_NEAR(outY.GetAt(1), -0.8, 1e-12);
    EXPECT_NEAR(outX.GetAt(22), -0.8, 1e-12);
    EXPECT_NEAR(outY.GetAt(22), 1.52, 1e-12);
}

TEST(SmoothPolyline, ShortPolylinesAreCopied)
{
    CDoubleArray outX = ArrayOf({7, 7, 7});
    CDoubleArray outY = ArrayOf({7, 7, 7});
    SmoothPolyline(0.5, ArrayOf({1, 2}), ArrayOf({3, 4}), outX, outY);
    ASSERT_EQ(outX.GetSize(), 2);
    EXPECT_EQ(outX.GetAt(1), 2);
    EXPECT_EQ(outY.GetAt(1), 4);
    SmoothPolyline(0.5, CDoubleArray{}, CDoubleArray{}, outX, outY);
    EXPECT_EQ(outX.GetSize(), 0);
    EXPECT_EQ(outY.GetSize(), 0);
}

TEST(SmoothPolyline, TheOutputMayBeTheInput)
{
    CDoubleArray xs = ArrayOf({0, 10, 20});
    CDoubleArray ys = ArrayOf({0, 0, 0});
    SmoothPolyline(0.5, xs, ys, xs, ys);
    ASSERT_EQ(xs.GetSize(), 13);
    EXPECT_NEAR(xs.GetAt(7), 12, 1e-12);
    EXPECT_EQ(ys.GetSize(), 13);
}

}  // namespace
}  // namespace qm
