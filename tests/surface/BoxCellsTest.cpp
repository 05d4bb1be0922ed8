/*
 * Checks how a plan box is turned into the numbers of the grid cells it meets, and how QueryStamps
 * lets a query take each number once. The box cases share one grid and compare the complete list
 * from ForEachCell, order included, so a change in cell numbering or visiting order fails them.
 */
#include "surface/BoxCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm::test {
namespace {

std::vector<std::size_t> CellsOf(const BoxCells& cells, const PlanBox& box)
{
    std::vector<std::size_t> met;
    cells.ForEachCell(box, [&met](std::size_t cell) { met.push_back(cell); });
    return met;
}

struct BoxCase {
    const char* what;
    PlanBox box;
    std::vector<std::size_t> cells;
};

// Four cells a side of 10 over (100, 200) to (140, 230): square cells on the larger extent.
class BoxCellsCases : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxCellsCases, ListsTheCellsTheBoxMeetsColumnByColumn)
{
    // The larger extent, 40, over 4 cells gives the side of 10. Cells are numbered up each column
    // in turn, column * 4 + row, so column 1, row 2 is 1 * 4 + 2 = 6.
    const BoxCells cells({100.0, 200.0, 140.0, 230.0}, 4);
    ASSERT_EQ(cells.CellCount(), 16u);
    EXPECT_EQ(CellsOf(cells, GetParam().box), GetParam().cells) << GetParam().what;
}

// A box outside the area goes to the nearest edge cells: eastings 50 to 60 and northings 250 to
// 260 give column 0, row 3, which is cell 3.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxCellsCases,
    testing::Values(
        BoxCase{"inside one cell", {101.0, 201.0, 109.0, 209.0}, {0}},
        BoxCase{"column 1, row 2", {115.0, 225.0, 116.0, 226.0}, {6}},
        BoxCase{"a cell's lower edge belongs to it", {110.0, 210.0, 110.0, 210.0}, {5}},
        BoxCase{"two columns by two rows", {105.0, 205.0, 115.0, 215.0}, {0, 1, 4, 5}},
        BoxCase{"beyond the area: the edge cells", {50.0, 250.0, 60.0, 260.0}, {3}},
        BoxCase{"over the whole area and more", {0.0, 0.0, 1000.0, 215.0}, {0, 1, 4, 5, 8, 9, 12, 13}}));

TEST(QueryStamps, ANumberIsMetOnceAQuery)
{
    QueryStamps seen;
    seen.Grow(3);
    seen.NextQuery();
    EXPECT_TRUE(seen.FirstMeeting(2));
    EXPECT_FALSE(seen.FirstMeeting(2));
    EXPECT_TRUE(seen.FirstMeeting(0));
    seen.Grow(5);
    EXPECT_TRUE(seen.FirstMeeting(4)) << "a number the store grew to is not met yet";
    seen.NextQuery();
    EXPECT_TRUE(seen.FirstMeeting(2)) << "a new query has met nothing";
    EXPECT_FALSE(seen.FirstMeeting(2));
}

}  // namespace
}  // namespace qm::test
