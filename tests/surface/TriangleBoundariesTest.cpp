/*
 * Clips a triangle model to boundary strings and checks the result by its plan area, by the
 * absence of overlaps and by where its outline runs. The rectangles have sides that are easy to
 * multiply out, so the expected areas are worked by hand. ClipToBoundaries takes the folder of
 * strings and a list of sides, one for each string, and changes the model in place, so a test that
 * needs the earlier area or triangle count takes it first.
 */
#include "TriangleModelFixture.h"
#include "testing/ModelGeometryChecks.h"

#include "common/PolygonGeometry.h"
#include "jobdb/StringFolder.h"
#include "testing/StringFolderTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::IsEmpty;

// A jittered grid model over (0, 0) to (100, 100) and a folder of boundary strings.
class TriangleBoundariesTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        AddRandomModel(11, 11, 11, 10.0, 1, 0.0, 0.0);
        // The strings refer to points by number, so the folder has to use the store that the model
        // uses.
        folder_.SetPointStore(&store_);
        ASSERT_TRUE(folder_.SetName("bound"));
    }
    // A closed (or open) rectangle string of new points from firstNumber; its polygon is kept.
    void AddRectangle(const std::string& id, int firstNumber, double west, double south, double east,
                      double north, bool closed = true)
    {
        const std::vector<std::pair<double, double>> corners{
            {west, south}, {east, south}, {east, north}, {west, north}};
        AddPlainString(folder_, id, AddCornerPoints(firstNumber, corners, closed));
    }
    // Whether every boundary edge of the model lies on one of the polygons.
    bool OutlineFollows(const std::vector<std::vector<double>>& polygonEastings,
                        const std::vector<std::vector<double>>& polygonNorthings)
    {
        // The edges are built here because clipping has changed the triangles since any earlier
        // build.
        model_.BuildEdges();
        for (const BoundaryEdge& edge : model_.BoundaryEdges()) {
            // Both ends of an edge are tested, by their positions in the store.
            for (const std::int32_t number : {edge.from, edge.to}) {
                const std::uint16_t r = store_.FindByNumber(number);
                bool onOne = false;
                // PointInPolygon gives -1 for a point on the polygon's line, so a point merely
                // inside does not count. Lying on one polygon is enough, since a ring has an outer
                // and an inner outline.
                for (std::size_t p = 0; p < polygonEastings.size(); ++p)
                    onOne = onOne || PointInPolygon(polygonEastings[p].data(), polygonNorthings[p].data(),
                                                    static_cast<int>(polygonEastings[p].size()),
                                                    store_.GetEasting(r), store_.GetNorthing(r)) == -1;
                if (!onOne)
                    return false;
            }
        }
        // A model without boundary edges also gets here, so the tests compare the plan area as
        // well.
        return true;
    }

    CStringFolder folder_;
};

TEST_F(TriangleBoundariesTest, AnOuterBoundaryLeavesOnlyTheTrianglesInsideWithTheOutlineOnTheString)
{
    AddRectangle("Outer", 1001, 21.5, 18.3, 73.7, 61.9);
    ASSERT_EQ(model_.ClipToBoundaries(folder_, {CTriangleSetEx::kRemoveOutside}), 0);
    EXPECT_EQ(OverlapFault(model_), "");
    // 73.7 - 21.5 = 52.2 by 61.9 - 18.3 = 43.6.
    EXPECT_NEAR(PlanArea(model_), 52.2 * 43.6, 1e-5);
    EXPECT_TRUE(OutlineFollows({{21.5, 73.7, 73.7, 21.5}}, {{18.3, 18.3, 61.9, 61.9}}));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(TriangleBoundariesTest, AnInnerBoundaryInsideAnOuterOneLeavesARing)
{
    AddRectangle("o1", 1001, 10.5, 10.5, 90.5, 90.5);
    AddRectangle("I2", 1011, 33.3, 41.1, 52.2, 66.6);
    // The sides stand in the order in which the strings were added: outside goes for "o1", inside
    // for "I2".
    ASSERT_EQ(
        model_.ClipToBoundaries(folder_, {CTriangleSetEx::kRemoveOutside, CTriangleSetEx::kRemoveInside}), 0);
    EXPECT_EQ(OverlapFault(model_), "");
    // 6400 less the hole of 18.9 x 25.5 = 481.95 leaves 5918.05.
    EXPECT_NEAR(PlanArea(model_), 80.0 * 80.0 - 18.9 * 25.5, 1e-5);
    EXPECT_TRUE(OutlineFollows({{10.5, 90.5, 90.5, 10.5}, {33.3, 52.2, 52.2, 33.3}},
                               {{10.5, 10.5, 90.5, 90.5}, {41.1, 41.1, 66.6, 66.6}}));
}

TEST_F(TriangleBoundariesTest, AnOpenBoundarySplitsTheTrianglesButRemovesNone)
{
    const double area = PlanArea(model_);
    const int before = LiveCount(model_);
    // The rectangle and the side are those of the first test; only the missing closure keeps the
    // outside triangles.
    AddRectangle("outer", 1001, 21.5, 18.3, 73.7, 61.9, false);
    ASSERT_EQ(model_.ClipToBoundaries(folder_, {CTriangleSetEx::kRemoveOutside}), 0);
    // More triangles over an unchanged area means that they were split along the string and none
    // was dropped.
    EXPECT_GT(LiveCount(model_), before);
    EXPECT_NEAR(PlanArea(model_), area, 1e-6 * area);
    EXPECT_EQ(OverlapFault(model_), "");
}

TEST_F(TriangleBoundariesTest, WithoutAnOuterBoundaryNothingOutsideGoes)
{
    const double area = PlanArea(model_);
    AddRectangle("inner", 1001, 33.3, 41.1, 52.2, 66.6);
    ASSERT_EQ(model_.ClipToBoundaries(folder_, {CTriangleSetEx::kRemoveInside}), 0);
    // Only the hole of 481.95 is missing from the area measured before the clip.
    EXPECT_NEAR(PlanArea(model_), area - 18.9 * 25.5, 1e-5);
}

TEST(BoundarySideOfId, TheFirstLetterSaysTheSide)
{
    EXPECT_EQ(CTriangleSetEx::BoundarySideOfId("Inner"), CTriangleSetEx::kRemoveInside);
    EXPECT_EQ(CTriangleSetEx::BoundarySideOfId("i"), CTriangleSetEx::kRemoveInside);
    EXPECT_EQ(CTriangleSetEx::BoundarySideOfId("out"), CTriangleSetEx::kRemoveOutside);
    EXPECT_EQ(CTriangleSetEx::BoundarySideOfId("Ox"), CTriangleSetEx::kRemoveOutside);
    EXPECT_EQ(CTriangleSetEx::BoundarySideOfId("pond"), CTriangleSetEx::kSideUndecided);
    EXPECT_EQ(CTriangleSetEx::BoundarySideOfId(""), CTriangleSetEx::kSideUndecided);
}

}  // namespace
}  // namespace qm::test
