/*
 * Checks how a triangle model is cut by a line in plan, first one triangle at a time through
 * CrossSegment, then across the whole model through SectionAlongLine. The single-triangle tests
 * share a fixture whose triangle lies on a known plane, so expected heights can be worked out by
 * hand. The section tests start from the base fixture and build their own models.
 */
#include "TriangleModelFixture.h"

#include "common/DoubleArray.h"
#include "common/NullValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace qm::test {
namespace {

using ::testing::IsEmpty;

struct Crossing {
    double easting, northing, height;
};

// The triangle (0, 0), (10, 0), (0, 10) on the plane z = 100 + e + 2n.
class CrossSegmentTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        AddPoint(1, 0.0, 0.0, 100.0);
        AddPoint(2, 10.0, 0.0, 110.0);
        AddPoint(3, 0.0, 10.0, 120.0);
        AddTriangle(1, 2, 3);
    }
    // The end heights 55 and 66 are far below the plane's 100 and more, so a crossing that took
    // its height from the segment instead of the triangle would show. The end (5, 2), for example,
    // must come back at 100 + 5 + 4 = 109.
    std::vector<Crossing> Cross(double e1, double n1, double e2, double n2, int slot = 0)
    {
        SegmentCrossingValues es{};
        SegmentCrossingValues ns{};
        SegmentCrossingValues hs{};
        const int count = model_.CrossSegment(slot, e1, n1, 55.0, e2, n2, 66.0, es, ns, hs);
        std::vector<Crossing> crossings;
        for (int k = 0; k < count; ++k)
            crossings.push_back({es[static_cast<std::size_t>(k)], ns[static_cast<std::size_t>(k)],
                                 hs[static_cast<std::size_t>(k)]});
        return crossings;
    }
};

TEST_F(CrossSegmentTest, CrossingsOfASegmentWithOneTriangle)
{
    // The expected order is not the order along the segment: the line n = 2 running east lists the
    // sloping edge at (8, 2) before the west edge at (0, 2). The slope e + n = 10 gives e = 8
    // there, and the height is 100 + 8 + 4 = 112.
    const struct {
        const char* name;
        bool breaklines;
        double e1, n1, e2, n2;
        std::vector<Crossing> crossings;
    } cases[] = {
        {"edge to edge", false, -1.0, 2.0, 12.0, 2.0, {{8.0, 2.0, 112.0}, {0.0, 2.0, 104.0}}},
        {"the end inside", false, -1.0, 2.0, 5.0, 2.0, {{0.0, 2.0, 104.0}, {5.0, 2.0, 109.0}}},
        {"wholly inside", false, 1.0, 1.0, 3.0, 4.0, {{1.0, 1.0, 103.0}, {3.0, 4.0, 111.0}}},
        {"through a vertex", false, 12.0, -1.0, 4.0, 3.0, {{4.0, 3.0, 110.0}}},
        {"through a vertex with breaklines",
         true,
         12.0,
         -1.0,
         4.0,
         3.0,
         {{10.0, 0.0, 110.0}, {4.0, 3.0, 110.0}}},
        {"along an edge", false, 2.0, 0.0, 7.0, 0.0, {{2.0, 0.0, 102.0}, {7.0, 0.0, 107.0}}},
        {"along an edge with breaklines", true, 2.0, 0.0, 7.0, 0.0, {{2.0, 0.0, 1e15}, {7.0, 0.0, 1e15}}},
        {"along a north-south edge with breaklines",
         true,
         0.0,
         -3.0,
         0.0,
         4.0,
         {{0.0, 0.0, 1e15}, {0.0, 4.0, 1e15}}},
        {"far away", false, 50.0, 50.0, 60.0, 70.0, {}},
        {"beside the triangle", false, 6.0, 6.0, 9.0, 9.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model, so the mode is set for each rather than left over from the
        // case before.
        model_.m_breaklineMode = c.breaklines ? 1 : 0;
        const std::vector<Crossing> crossings = Cross(c.e1, c.n1, c.e2, c.n2);
        ASSERT_EQ(crossings.size(), c.crossings.size());
        for (std::size_t k = 0; k < crossings.size(); ++k) {
            // Crossings with a north-south edge come within 1e-7 (the intersection works with slopes).
            EXPECT_NEAR(crossings[k].easting, c.crossings[k].easting, 1e-6) << k;
            EXPECT_NEAR(crossings[k].northing, c.crossings[k].northing, 1e-6) << k;
            EXPECT_NEAR(crossings[k].height, c.crossings[k].height, 1e-6) << k;
        }
    }
}

TEST_F(CrossSegmentTest, ADeletedOrUnreadableTriangleIsNotCrossed)
{
    model_.DeleteTriangle(0);
    EXPECT_THAT(Cross(-1.0, 2.0, 12.0, 2.0), IsEmpty());
    // Point 99 is never added, so this triangle has a corner that cannot be looked up.
    AddTriangle(1, 2, 99);
    EXPECT_THAT(Cross(-1.0, 2.0, 12.0, 2.0, 1), IsEmpty());
}

TEST_F(CrossSegmentTest, ACornerWithoutHeightGivesCrossingsWithoutHeight)
{
    AddPoint(4, 10.0, 10.0);
    AddTriangle(2, 4, 3);
    // The segment starts on the edge between points 2 and 3, since 6 + 4 = 10, and leaves through
    // e = 10, which makes two crossings.
    const std::vector<Crossing> crossings = Cross(6.0, 4.0, 12.0, 4.0, 1);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_EQ(crossings[0].height, kNullValue);
}

TEST_F(TriangleModelTest, ASectionOutsideTheModelIsEmpty)
{
    AddRandomModel(5, 10, 10, 5.0);
    CDoubleArray eastings;
    CDoubleArray northings;
    CDoubleArray heights;
    // A value left in the array beforehand shows that the section empties its outputs even when it
    // finds nothing.
    eastings.Add(1.0);
    for (const auto& [e1, n1, e2, n2] : {std::array{0.0, 0.0, 500.0, 4000.0},
                                         {2000.0, 5000.0, 2500.0, 5100.0},
                                         {1010.0, 6000.0, 1020.0, 6100.0},
                                         {900.0, 5010.0, 990.0, 5020.0}}) {
        model_.SectionAlongLine(e1, n1, e2, n2, eastings, northings, heights);
        EXPECT_EQ(eastings.GetSize(), 0);
        EXPECT_EQ(northings.GetSize(), 0);
        EXPECT_EQ(heights.GetSize(), 0);
    }
}

TEST_F(TriangleModelTest, ASectionListsTheCrossingsByDistanceOnTheModel)
{
    AddRandomModel(6, 30, 30, 4.0, 1, 1000.0, 5000.0, true);
    CDoubleArray eastings;
    CDoubleArray northings;
    CDoubleArray heights;
    model_.SectionAlongLine(1101.0, 5003.0, 1002.0, 5099.0, eastings, northings, heights);
    ASSERT_GT(eastings.GetSize(), 40);
    double last = 0.0;
    for (int k = 0; k < eastings.GetSize(); ++k) {
        // Distance is measured from the line's start. The line runs west, so a list sorted by
        // rising easting would fail here.
        const double distance = std::hypot(eastings[k] - 1101.0, northings[k] - 5003.0);
        EXPECT_GE(distance, last - 1e-9);
        last = distance;
        EXPECT_NEAR(heights[k], model_.HeightAtScan(eastings[k], northings[k]), 1e-6);
    }
}

TEST_F(TriangleModelTest, ASectionThroughManyEqualCrossingsIsSortedWhole)
{
    // Five hundred copies of one triangle over a 2 x 2 grid: every crossing comes a thousand times
    // and more, at two distances.
    AddPoint(1, 0.0, 0.0, 1.0);
    AddPoint(2, 100.0, 0.0, 1.0);
    AddPoint(3, 0.0, 100.0, 1.0);
    for (int k = 0; k < 500; ++k)
        AddTriangle(1, 2, 3);
    CDoubleArray eastings;
    CDoubleArray northings;
    CDoubleArray heights;
    model_.SectionAlongLine(-10.0, 20.0, 90.0, 20.0, eastings, northings, heights);
    ASSERT_GE(eastings.GetSize(), 1000);
    // Each copy is met at e = 0 and, where e + 20 = 100, at e = 80, so a whole sort puts the zeros
    // in the first half and the 80s in the second.
    const int half = eastings.GetSize() / 2;
    for (int k = 0; k < eastings.GetSize(); ++k) {
        EXPECT_NEAR(eastings[k], k < half ? 0.0 : 80.0, 1e-6) << k;
        EXPECT_NEAR(northings[k], 20.0, 1e-6);
    }
}

}  // namespace
}  // namespace qm::test
