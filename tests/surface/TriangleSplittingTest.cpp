#include "TriangleModelFixture.h"
#include "testing/ModelGeometryChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriangleSplittingTest : public TriangleModelTest {
protected:
    // The triangle (0, 0), (10, 0), (0, 10) on the plane z = 100 + e + 2n.
    void AddOneTriangle()
    {
        AddPoint(1, 0.0, 0.0, 100.0);
        AddPoint(2, 10.0, 0.0, 110.0);
        AddPoint(3, 0.0, 10.0, 120.0);
        AddTriangle(1, 2, 3);
    }
    // The square (0, 0) to (10, 10) cut along the diagonal from point 1 to point 3.
    void AddSquare()
    {
        AddPoint(1, 0.0, 0.0, 100.0);
        AddPoint(2, 10.0, 0.0, 110.0);
        AddPoint(3, 10.0, 10.0, 130.0);
        AddPoint(4, 0.0, 10.0, 120.0);
        AddTriangle(1, 2, 3);
        AddTriangle(1, 3, 4);
    }
    // The numbers of the live points coded "extra".
    std::set<int> ExtraPoints()
    {
        std::set<int> numbers;
        for (int r = 0; r < store_.GetCount(); ++r)
            if (store_.GetNumber(r) > 0 && store_.GetCode(r) == "extra")
                numbers.insert(store_.GetNumber(r));
        return numbers;
    }
    // The point numbers of the live slots.
    std::set<std::int32_t> ModelPoints()
    {
        std::set<std::int32_t> numbers;
        std::array<std::int32_t, 3> points{};
        for (int i = 0; i < model_.GetCount(); ++i)
            if (model_.IsDeleted(i) == 0 && model_.GetTrianglePoints(i, points))
                numbers.insert(points.begin(), points.end());
        return numbers;
    }
};

// The split adds its points as one run; afterwards the store's orders hold them in place.
TEST_F(TriangleSplittingTest, TheStoreOrdersHoldTheExtraPointsAfterASplit)
{
    AddOneTriangle();
    ASSERT_EQ(model_.SplitAlongPolyline({-5.0, 20.0}, {2.0, 2.0}), 0);
    EXPECT_FALSE(store_.m_batchMode);
    std::vector<double> eastings, northings;
    for (int position = 0; position < store_.GetCount(); ++position) {
        eastings.push_back(store_.GetEasting(store_.GetEastingOrder(position)));
        northings.push_back(store_.GetNorthing(store_.GetNorthingOrder(position)));
    }
    ASSERT_EQ(store_.GetCount(), 5);
    EXPECT_TRUE(std::is_sorted(eastings.begin(), eastings.end()));
    EXPECT_TRUE(std::is_sorted(northings.begin(), northings.end()));
    EXPECT_NEAR(eastings[3], 8.0, 1e-6);
    EXPECT_NEAR(northings[2], 2.0, 1e-6);
}

TEST_F(TriangleSplittingTest, ALineFromEdgeToEdgeGivesThreeTrianglesAndTwoExtraPoints)
{
    AddOneTriangle();
    ASSERT_EQ(model_.SplitAlongPolyline({-5.0, 20.0}, {2.0, 2.0}), 0);
    EXPECT_EQ(LiveCount(model_), 3);
    EXPECT_EQ(OverlapFault(model_), "");
    EXPECT_NEAR(PlanArea(model_), 50.0, 1e-6);
    EXPECT_EQ(ExtraPoints(), (std::set<int>{4, 5}));
    // The extra points lie where the line crosses the edges, on the triangle's plane, and the model
    // uses them; they are
    // numbered in the order CrossSegment gives them (edge 1-2, then 2-3, then 1-3).
    const std::uint16_t right = store_.FindByNumber(4);
    const std::uint16_t left = store_.FindByNumber(5);
    EXPECT_NEAR(store_.GetEasting(left), 0.0, 1e-6);
    EXPECT_NEAR(store_.GetNorthing(left), 2.0, 1e-6);
    EXPECT_NEAR(store_.GetHeight(left), 104.0, 1e-5);
    EXPECT_NEAR(store_.GetEasting(right), 8.0, 1e-6);
    EXPECT_NEAR(store_.GetHeight(right), 112.0, 1e-5);
    EXPECT_EQ(store_.GetDescription(left), "extra boundary pts");
    EXPECT_EQ(store_.GetLayer(left), 0);
    EXPECT_EQ(ModelPoints(), (std::set<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_THAT(ui_.StatusTexts(), Contains("Doing triangle 0 of 1"));
}

TEST_F(TriangleSplittingTest, ALineEndingInsideSplitsTheSubTriangleAtItsEndInThree)
{
    AddOneTriangle();
    ASSERT_EQ(model_.SplitAlongPolyline({-5.0, 4.0}, {2.0, 2.0}), 0);
    // The crossing at (0, 2) halves the triangle; the end (4, 2) then splits one half in three.
    EXPECT_EQ(LiveCount(model_), 4);
    EXPECT_EQ(OverlapFault(model_), "");
    EXPECT_NEAR(PlanArea(model_), 50.0, 1e-6);
    EXPECT_EQ(ExtraPoints(), (std::set<int>{4, 5}));
}

TEST_F(TriangleSplittingTest, TwoTrianglesCrossedAtTheirSharedEdgeShareOneExtraPoint)
{
    AddSquare();
    ASSERT_EQ(model_.SplitAlongPolyline({-5.0, 15.0}, {3.0, 3.0}), 0);
    // Crossings at (0, 3), (3, 3) on the diagonal and (10, 3): three points, not four.
    EXPECT_EQ(ExtraPoints(), (std::set<int>{5, 6, 7}));
    EXPECT_EQ(LiveCount(model_), 6);
    EXPECT_EQ(OverlapFault(model_), "");
    EXPECT_NEAR(PlanArea(model_), 100.0, 1e-6);
}

// A line along y = 18.3 that passes a few millimetres from corners, as a boundary string often
// passes a surveyed point. A triangle it meets only at a corner, or at a point that the crossing of
// a side nearly along the line puts outside the triangle, stays as it is instead of being split
// without end; a crossing 6.5 millimetres along a steep side from its corner splits the triangle
// without a triangle of no area along that side.
TEST_F(TriangleSplittingTest, ALinePassingMillimetresFromCornersSplitsOnceAndLeavesNoSliver)
{
    const std::vector<double> lineEastings{21.5, 73.7};
    const std::vector<double> lineNorthings{18.3, 18.3};
    AddPoint(1, 59.132257066, 18.3, 10.0);
    AddPoint(2, 58.912261443, 9.829646711, 11.0);
    AddPoint(3, 48.574314577, 18.293478957, 12.0);
    AddPoint(4, 48.278273625, 30.894419093, 13.0);
    AddPoint(5, 58.0, 25.0, 14.0);
    AddPoint(6, 30.0, 18.3, 15.0);
    AddPoint(7, 25.0, 25.0, 16.0);
    AddPoint(8, 35.0, 25.0, 17.0);
    AddTriangle(1, 2, 3);
    AddTriangle(6, 7, 8);
    ASSERT_EQ(model_.SplitAlongPolyline(lineEastings, lineNorthings), 0);
    EXPECT_EQ(LiveCount(model_), 2);
    EXPECT_EQ(ExtraPoints(), std::set<int>{});

    AddTriangle(3, 4, 5);
    const double area = PlanArea(model_);
    ASSERT_EQ(model_.SplitAlongPolyline(lineEastings, lineNorthings), 0);
    EXPECT_EQ(OverlapFault(model_), "");
    EXPECT_NEAR(PlanArea(model_), area, 1e-9 * area);
    EXPECT_EQ(ExtraPoints().size(), 2U);
    EXPECT_EQ(LiveCount(model_), 5);
}

TEST_F(TriangleSplittingTest, ExtraPointNumbersAndOffLineTests)
{
    EXPECT_EQ(model_.ExtraPointNumber(40, 5.0, 5.0), 40);
    EXPECT_EQ(model_.ExtraPointNumber(41, 5.0005, 4.9995), 40);
    EXPECT_EQ(model_.ExtraPointNumber(42, 5.002, 5.0), 42);

    EXPECT_EQ(CTriangleSetEx::IsOffLine(0.0, 0.0, 10.0, 10.0, 5.0, 5.0005), 0);
    EXPECT_EQ(CTriangleSetEx::IsOffLine(0.0, 0.0, 10.0, 10.0, 5.0, 5.002), 1);
    // A line running north is tested by easting.
    EXPECT_EQ(CTriangleSetEx::IsOffLine(3.0, 0.0, 3.0005, 10.0, 3.0008, 50.0), 0);
    EXPECT_EQ(CTriangleSetEx::IsOffLine(3.0, 0.0, 3.0005, 10.0, 3.002, 5.0), 1);
}

TEST_F(TriangleSplittingTest, KeepInsidePolygonKeepsATriangleOnThePolygonOnlyWhenItsCentroidIsInside)
{
    // A square with a notch down to (5, 3) in its north side.
    const std::vector<double> es{0.0, 10.0, 10.0, 5.0, 0.0};
    const std::vector<double> ns{0.0, 0.0, 10.0, 3.0, 10.0};
    AddPoint(1, 0.0, 0.0);
    AddPoint(2, 10.0, 0.0);
    AddPoint(3, 10.0, 10.0);
    AddPoint(4, 5.0, 3.0);
    AddPoint(5, 0.0, 10.0);
    AddPoint(6, 5.0, -5.0);
    AddPoint(7, 2.0, 2.0);
    AddTriangle(1, 2, 4);  // on the polygon, centroid inside: kept
    AddTriangle(3, 4, 5);  // on the polygon, centroid in the notch: goes
    AddTriangle(1, 2, 6);  // outside: goes
    AddTriangle(1, 7, 4);  // one vertex inside, none outside: kept
    AddTriangle(7, 2, 6);  // straddles: goes
    model_.KeepInsidePolygon(es, ns);
    std::vector<int> live;
    for (int i = 0; i < model_.GetCount(); ++i)
        if (model_.IsDeleted(i) == 0)
            live.push_back(i);
    EXPECT_THAT(live, ElementsAre(0, 3));
}

TEST_F(TriangleSplittingTest, ARandomModelSplitAlongALongPolylineStaysWholeAndUsesEveryCrossing)
{
    AddRandomModel(7, 12, 10, 10.0, 1, 1000.0, 5000.0, true);
    const double area = PlanArea(model_);
    const int before = LiveCount(model_);
    const std::vector<double> es{995.0, 1040.0, 1061.3, 1117.0, 1020.0};
    const std::vector<double> ns{4990.0, 5042.0, 5011.0, 5080.0, 5093.0};
    ASSERT_EQ(model_.SplitAlongPolyline(es, ns), 0);
    EXPECT_GT(LiveCount(model_), before);
    EXPECT_FALSE(ExtraPoints().empty());
    EXPECT_EQ(OverlapFault(model_), "");
    EXPECT_NEAR(PlanArea(model_), area, 1e-6 * area);
    // No live triangle is crossed inside by the polyline any more: each crossing is at a vertex.
    SegmentCrossingValues ce{}, cn{}, ch{};
    for (int i = 0; i < model_.GetCount(); ++i) {
        std::array<double, 6> xy{};
        if (!model_.GetTriangleXY(i, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]))
            continue;
        for (std::size_t k = 1; k < es.size(); ++k) {
            const int n = model_.CrossSegment(i, es[k - 1], ns[k - 1], 0.0, es[k], ns[k], 0.0, ce, cn, ch);
            for (int c = 0; c < n; ++c) {
                bool atVertex = false;
                for (std::size_t v = 0; v < 3; ++v)
                    atVertex =
                        atVertex || (std::fabs(xy[2 * v] - ce[static_cast<std::size_t>(c)]) < 0.001 &&
                                     std::fabs(xy[2 * v + 1] - cn[static_cast<std::size_t>(c)]) < 0.001);
                EXPECT_TRUE(atVertex) << "slot " << i << " segment " << k;
            }
        }
    }
}

TEST_F(TriangleSplittingTest, ADesignSurfaceGivesExtraPointsTheirDesignHeight)
{
    model_.SetSurfaceType(1);
    AddPoint(1, 0.0, 0.0, 1e15, 100.0);
    AddPoint(2, 10.0, 0.0, 1e15, 110.0);
    AddPoint(3, 0.0, 10.0, 1e15, 120.0);
    AddTriangle(1, 2, 3);
    ASSERT_EQ(model_.SplitAlongPolyline({-5.0, 20.0}, {2.0, 2.0}), 0);
    const std::uint16_t left = store_.FindByNumber(5);
    EXPECT_NEAR(store_.GetDesignHeight(left), 104.0, 1e-5);
    EXPECT_FLOAT_EQ(static_cast<float>(store_.GetHeight(left)), 1e20f);
    EXPECT_EQ(store_.GetAttribute(left), 0x02);
}

// A store with room for one point more, or none.
class FullStoreSplittingTest : public TriangleSplittingTest, public ::testing::WithParamInterface<int> {};

TEST_P(FullStoreSplittingTest, ASplitTheStoreRefusesLeavesTheModelAndThePointsAsTheyWere)
{
    std::vector<CPointRecord> records;
    const int count = GetParam();
    for (int n = 1; n <= count; ++n)
        records.push_back(MakeRecord(n, 1000.0 + (n % 250) * 3.0, 2000.0 + (n / 250) * 3.0, 50.0f));
    WriteJob(folder_.Path(), "job", records);
    Reopen();
    ASSERT_EQ(store_.GetCount(), count);
    AddTriangle(1, 2, 251);
    const auto bytes = model_.ModelFileBytes();
    ui_.ClearRecords();
    EXPECT_EQ(model_.SplitAlongPolyline({999.0, 1010.0}, {2001.0, 2001.0}), -1);
    EXPECT_FALSE(ui_.Messages().empty());
    EXPECT_EQ(model_.ModelFileBytes(), bytes);
    EXPECT_EQ(LiveCount(model_), 1);
    EXPECT_THAT(ExtraPoints(), IsEmpty());
    EXPECT_EQ(store_.FindByNumber(count + 1), kNotFound);
}

INSTANTIATE_TEST_SUITE_P(RoomForNoneOrOne, FullStoreSplittingTest, ::testing::Values(65001, 65000));

}  // namespace
}  // namespace qm::test
