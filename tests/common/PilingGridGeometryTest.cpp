/*
 * Checks the path from grid texts to grid nodes. References such as BA7 are turned into column and
 * row numbers and back, and spacing lists are expanded into single distances. PilingGridNodes then
 * combines labels, bearings and spacings into nodes that can be placed, named, looked up by
 * reference or found near a point. The last test compares the quick search for a near node with a
 * plain scan over the nodes.
 */
#include "common/PilingGridGeometry.h"

#include "common/PolarGeometry.h"
#include "testing/PilingGridTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ReferenceCase {
    const char* text;
    bool accepted;
    int column;
    int row;
};

class PilingGridRefTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(PilingGridRefTest, ReadsColumnAndRow)
{
    const ReferenceCase& c = GetParam();
    int column = -1;
    int row = -1;
    // Both outputs start at -1, so the rejected rows also show that a failed read sets them to 0.
    EXPECT_EQ(ParsePilingGridRef(c.text, column, row), c.accepted);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
}

// Column letters count without a zero digit: AA is 26 + 1 = 27 and BA is 2 * 26 + 1 = 53. A digit
// before the letters is skipped, and a missing row is accepted as 0, but a missing column is
// refused.
INSTANTIATE_TEST_SUITE_P(References, PilingGridRefTest,
                         ::testing::Values(ReferenceCase{"Z1", true, 26, 1},
                                           ReferenceCase{"AA1", true, 27, 1},
                                           ReferenceCase{"AZ1", true, 52, 1},
                                           ReferenceCase{"BA7", true, 53, 7}, ReferenceCase{"a3", true, 1, 3},
                                           ReferenceCase{"1A2", true, 1, 2},
                                           ReferenceCase{"P12", true, 16, 12}, ReferenceCase{"C", true, 3, 0},
                                           ReferenceCase{"12", false, 0, 0}, ReferenceCase{"", false, 0, 0}));

TEST(PilingGridRefFormatTest, NamesColumnsByLetters)
{
    EXPECT_EQ(FormatPilingGridRef(26, 1), "Z1");
    EXPECT_EQ(FormatPilingGridRef(27, 1), "AA1");
    EXPECT_EQ(FormatPilingGridRef(52, 4), "AZ4");
    EXPECT_EQ(FormatPilingGridRef(53, 10), "BA10");
    EXPECT_EQ(FormatPilingGridRef(702, 3), "ZZ3");
}

TEST(PilingGridRefFormatTest, FormattingAndReadingAreInversesForEveryColumn)
{
    // Column 702 is ZZ, 26 * 26 + 26, the last one named by two letters.
    for (int column = 1; column <= 702; ++column) {
        int readColumn = 0;
        int readRow = 0;
        ASSERT_TRUE(ParsePilingGridRef(FormatPilingGridRef(column, 17), readColumn, readRow)) << column;
        EXPECT_EQ(readColumn, column);
        EXPECT_EQ(readRow, 17);
    }
}

TEST(SpacingListTest, RepeatsAndEndsAsTheListSays)
{
    // An item without its own repeat takes the second argument as its count and ends the list, so
    // 10 comes four times here and the 6 in the next list is not reached. Zero and negative
    // repeats add nothing.
    EXPECT_THAT(ParseSpacingList("2*5,3*7.5,10", 4), ElementsAre(5, 5, 7.5, 7.5, 7.5, 10, 10, 10, 10));
    EXPECT_THAT(ParseSpacingList("5,6", 2), ElementsAre(5, 5));
    EXPECT_THAT(ParseSpacingList("10.0", 0), IsEmpty());
    EXPECT_THAT(ParseSpacingList("0*4,-2*3,2*6", 0), ElementsAre(6, 6));
}

TEST(SpacingListTest, AHugeRepeatIsCutAtTheMostSpacings)
{
    EXPECT_EQ(ParseSpacingList("2000000000*1.5", 0).size(), kMaxPilingSpacings);
    EXPECT_EQ(ParseSpacingList("5", 2000000000).size(), kMaxPilingSpacings);
}

TEST(SpacingListTest, ReadsAtMostAHundredItems)
{
    // Each item adds one spacing, so the size of the result counts the items read.
    std::string list;
    for (int i = 0; i < 120; ++i)
        list += "1*2,";
    EXPECT_EQ(ParseSpacingList(list, 0).size(), 100u);
}

TEST(PilingGridNodesTest, PlacesAndNamesNodes)
{
    const PilingGridNodes grid(SmallPilingGrid());
    ASSERT_TRUE(grid.HasNodes());
    EXPECT_EQ(grid.ColumnSpacings(), 4);
    EXPECT_EQ(grid.RowSpacings(), 3);
    // Node indices start at 0, while references count from the grid's first labels, so {2, 2} is
    // C3 here.
    const WorldPoint c3 = grid.NodePosition({2, 2});
    EXPECT_NEAR(c3.easting, 1012.0, 1e-9);
    EXPECT_NEAR(c3.northing, 2010.0, 1e-9);
    EXPECT_EQ(grid.NodeReference({2, 2}), "C3");
    ASSERT_TRUE(grid.NodeOfReference(3, 3));
    // Four spacings make five columns, A to E, so column 6 has no node.
    EXPECT_FALSE(grid.NodeOfReference(6, 1));  // beyond the last spacing
}

TEST(PilingGridNodesTest, ReferencesBeforeTheStartNameNoNode)
{
    PilingGridValues values = SmallPilingGrid();
    values.firstLabel = "C";
    values.secondLabel = "5";
    const PilingGridNodes grid(values);
    EXPECT_FALSE(grid.NodeOfReference(2, 7));  // B7
    // The grid now starts at C5, so reference (3, 5) is node {0, 0} and the columns before C are
    // refused.
    ASSERT_TRUE(grid.NodeOfReference(3, 5));
    EXPECT_EQ(grid.NodeReference({0, 0}), "C5");
}

TEST(PilingGridNodesTest, AnUndefinedGridOrAnEmptySpacingHasNoNodes)
{
    PilingGridValues undefined = SmallPilingGrid();
    undefined.firstOrigin.easting = -1e15;
    EXPECT_FALSE(PilingGridNodes(undefined).HasNodes());
    PilingGridValues empty = SmallPilingGrid();
    // One direction without spacings is enough to leave the whole grid without nodes.
    empty.secondSpacing = "10.0";
    EXPECT_FALSE(PilingGridNodes(empty).HasNodes());
}

TEST(PilingGridNodesTest, SnapsWithinTheToleranceOnly)
{
    const PilingGridNodes grid(SmallPilingGrid());
    const auto near = grid.FirstNodeWithin({1006.0 + 1.9, 2005.0}, 2.0);
    ASSERT_TRUE(near);
    EXPECT_EQ(grid.NodeReference(*near), "B2");
    // This point lies exactly 2.0 from B2 at (1006, 2005), so a distance equal to the tolerance
    // does not count as within it.
    EXPECT_FALSE(grid.FirstNodeWithin({1006.0, 2007.0}, 2.0));
}

// The search by axis coordinates finds what the node-by-node scan finds, on skewed grids with
// uneven spacings and generous tolerances that reach several nodes.
TEST(PilingGridNodesTest, TheSearchAgreesWithTheScan)
{
    // A fixed seed repeats the same grids and points on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int g = 0; g < 20; ++g) {
        PilingGridValues values = SmallPilingGrid();
        values.firstBearing = 360.0 * unit(random);
        // The axes stay between 20 and 160 degrees apart. Parallel axes would give a point no
        // unique axis coordinates.
        values.secondBearing = values.firstBearing + 20.0 + 140.0 * unit(random);
        // The two zero spacings put columns 3, 4 and 5 in the same place, so the comparison also
        // covers which of several coincident nodes comes first.
        values.firstSpacing = "3*4.5,2*0,6*3.25,7";
        values.firstCount = 2;
        values.secondSpacing = "5*2.5,1*9";
        const PilingGridNodes grid(values);
        for (int k = 0; k < 200; ++k) {
            const WorldPoint at{990.0 + 60.0 * unit(random), 1990.0 + 60.0 * unit(random)};
            const double tolerance = 6.0 * unit(random);
            const auto fast = grid.FirstNodeWithin(at, tolerance);
            const auto scan = grid.FirstNodeWithinByScan(at, tolerance);
            // A mismatch must stop the test here, because scan is dereferenced below after a check
            // of fast alone.
            ASSERT_EQ(fast.has_value(), scan.has_value());
            if (fast) {
                EXPECT_EQ(fast->column, scan->column);
                EXPECT_EQ(fast->row, scan->row);
            }
        }
    }
}

}  // namespace
}  // namespace qm::test
