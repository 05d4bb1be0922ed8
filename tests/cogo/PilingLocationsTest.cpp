/*
 * Checks how a typed list of point numbers, grid references and ranges becomes pile positions.
 * Each test passes such a list with a grid number and two offsets, and looks at the piles
 * returned, in their order. Points come from the store and references from the nodes of the chosen
 * grid. Entries that can't be resolved give no pile rather than an error.
 */
#include "cogo/PilingLocations.h"

#include "testing/PilingGridTesting.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace qm::test {
namespace {

constexpr double kTolerance = 1e-9;

// Points 1 to 120 along a line east; grid 1 the small grid, grid 2 the same starting at C5.
class PilingLocationsTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        // More than a hundred points, so the limit on items is met before the stored points run
        // out. The easting is ten times the number, which PointNumbersOf relies on.
        for (int n = 1; n <= 120; ++n)
            Append(n, 10.0 * n, 50.0);
        PilingGridValues second = SmallPilingGrid();
        second.firstLabel = "C";
        second.secondLabel = "5";
        // Grid numbers count from 1, so grid 1 is element 0 here.
        grids_ = {PilingGridNodes(SmallPilingGrid()), PilingGridNodes(second)};
    }

    std::vector<PilePosition> Piles(int grid, const std::string& list, double offX = 0.0, double offY = 0.0)
    {
        return ComputePilePositions(grids_, grid, list, offX, offY, store_);
    }

    std::vector<int> PointNumbersOf(const std::vector<PilePosition>& piles)
    {
        std::vector<int> numbers;
        // Recovers the number from the easting, rounding to the nearest. It works only for stored
        // points with an east offset well below 5 m.
        for (const PilePosition& pile : piles)
            numbers.push_back(static_cast<int>(pile.at.easting / 10.0 + 0.5));
        return numbers;
    }

    std::vector<PilingGridNodes> grids_;
};

TEST_F(PilingLocationsTest, AReferenceRangeGivesTheNodesColumnByColumn)
{
    const std::vector<PilePosition> piles = Piles(1, "B2~C3", 0.5);
    ASSERT_EQ(piles.size(), 4u);
    // A1 is at (1000, 2000), columns are 6 m apart and rows 5 m. B2 is therefore at (1006, 2005),
    // and the first offset adds 0.5 to the easting.
    const double expected[4][2] = {{1006.5, 2005.0}, {1006.5, 2010.0}, {1012.5, 2005.0}, {1012.5, 2010.0}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(piles[k].at.easting, expected[k][0], kTolerance) << k;
        EXPECT_NEAR(piles[k].at.northing, expected[k][1], kTolerance) << k;
        EXPECT_EQ(piles[k].rotation, 90.0);
    }
}

TEST_F(PilingLocationsTest, TheSecondOffsetRunsAlongTheSecondAxis)
{
    const std::vector<PilePosition> piles = Piles(1, "a1", 0.0, 2.0);
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_NEAR(piles[0].at.easting, 1000.0, kTolerance);
    EXPECT_NEAR(piles[0].at.northing, 2002.0, kTolerance);
}

TEST_F(PilingLocationsTest, PointRangesRunEitherWayButReferenceRangesOnlyUpwards)
{
    EXPECT_THAT(PointNumbersOf(Piles(1, "100~95")), ::testing::ElementsAre(100, 99, 98, 97, 96, 95));
    EXPECT_TRUE(Piles(1, "5~5").empty());
    EXPECT_TRUE(Piles(1, "C3~A1").empty());
    EXPECT_TRUE(Piles(1, "1~20000").empty());
}

TEST_F(PilingLocationsTest, PointsAreMovedByTheOffsetsEastAndNorthWithRotationNinety)
{
    // Point 999 isn't stored and drops out; point 12 at (120, 50) moves to (121, 49).
    const std::vector<PilePosition> piles = Piles(1, "12,999", 1.0, -1.0);
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_NEAR(piles[0].at.easting, 121.0, kTolerance);
    EXPECT_NEAR(piles[0].at.northing, 49.0, kTolerance);
    EXPECT_EQ(piles[0].rotation, 90.0);
}

TEST_F(PilingLocationsTest, AReferenceBeforeTheStartOrBeyondTheGridGivesNoPile)
{
    EXPECT_TRUE(Piles(2, "B7").empty());
    EXPECT_EQ(Piles(2, "C5,E8,F5,C9,H5").size(), 3u);
}

TEST_F(PilingLocationsTest, ARangeWithOnlyItsLeftEndAReferenceIsThatReference)
{
    EXPECT_EQ(Piles(1, "B2~17").size(), 1u);
}

TEST_F(PilingLocationsTest, AtMostAHundredItemsAreTaken)
{
    // The range's own pass counts: 99 of its numbers follow.
    EXPECT_EQ(Piles(1, "1~120").size(), 99u);
    // The single number and the range's own pass use two of the hundred items, leaving 98 for the
    // range.
    EXPECT_EQ(Piles(1, "3,1~120").size(), 1u + 98u);
    EXPECT_EQ(Piles(1, "1~98").size(), 98u);
}

TEST_F(PilingLocationsTest, AGridNumberOutsideTheGridsGivesNothing)
{
    EXPECT_TRUE(Piles(11, "A1").empty());
    EXPECT_TRUE(Piles(0, "A1").empty());
}

}  // namespace
}  // namespace qm::test
