/*
 * Checks that finding a triangle through a grid of cells gives the same slot and height as a scan,
 * and that the grid keeps up with its model. Small models with answers worked out by hand cover
 * shared edges, the number of cells, loads and later changes. Seeded random models compare the two
 * searches, or work out each cell's list a second way. Points go into the store before the
 * triangles that name them, because a triangle's position comes from the stored points. The tests
 * of loading save first, then change points or triangles between the load and the grid build.
 */
#include "TriangleModelFixture.h"

#include "common/NullValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <utility>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A square of two triangles, 0..10 by 0..10, heights rising east: z = 100 + easting.
class SquareModelTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        AddPoint(1, 0.0, 0.0, 100.0);
        AddPoint(2, 10.0, 0.0, 110.0);
        AddPoint(3, 10.0, 10.0, 110.0);
        AddPoint(4, 0.0, 10.0, 100.0);
        AddTriangle(1, 2, 3);
        AddTriangle(1, 3, 4);
    }
};

// The diagonal from (0, 0) to (10, 10) belongs to both triangles, and the lower slot wins there,
// so both of its ends give slot 0. Off the diagonal, (2, 1) lies in slot 0 and (1, 2) in slot 1.
// The outer edges count as inside: (10, 5) and (5, 10) are found, while a position beyond the
// square gives -1.
TEST_F(SquareModelTest, TheModelsOwnEasternmostAndNorthernmostVerticesAreLocated)
{
    const struct {
        double easting, northing;
        int slot;
    } cases[] = {{10.0, 0.0, 0},  {10.0, 10.0, 0}, {0.0, 10.0, 1}, {10.0, 5.0, 0},
                 {5.0, 10.0, 1},  {2.0, 1.0, 0},   {1.0, 2.0, 1},  {0.0, 0.0, 0},
                 {10.5, 5.0, -1}, {-1.0, 5.0, -1}, {5.0, 12.0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(model_.LocateTriangle(c.easting, c.northing), c.slot) << c.easting << " " << c.northing;
        EXPECT_EQ(model_.FindTriangleScan(c.easting, c.northing), c.slot) << c.easting << " " << c.northing;
    }
    EXPECT_NEAR(model_.HeightAt(10.0, 10.0), 110.0, 1e-9);
    EXPECT_NEAR(model_.HeightAt(10.0, 0.0), 110.0, 1e-9);
    EXPECT_NEAR(model_.HeightAt(4.0, 7.0), 104.0, 1e-9);
    // Outside the model the height is the null value itself, a marker and no computed number, so
    // it is compared exactly.
    EXPECT_EQ(model_.HeightAt(20.0, 7.0), kNullValue);
    EXPECT_EQ(model_.HeightAtScan(20.0, 7.0), kNullValue);
}

TEST_F(SquareModelTest, AGridUnderFourHundredSlotsIsOneCell)
{
    // With the fixture's two triangles this makes 399 slots, one short of the count at which the
    // grid gets two cells a side.
    for (int k = 0; k < 397; ++k)
        AddTriangle(1, 2, 3);
    EXPECT_EQ(model_.GetCount(), 399);
    EXPECT_EQ(model_.GetGridSize(), 1);
    EXPECT_EQ(model_.LocateTriangle(9.0, 1.0), 0);
    // The 400th slot. Deleting slot 0 next does not lower the slot count, so the grid still comes
    // out at two cells a side.
    AddTriangle(1, 3, 4);
    model_.DeleteTriangle(0);
    EXPECT_EQ(model_.GetGridSize(), 2);
    // The deleted first slot leaves slot 2 the first found.
    EXPECT_EQ(model_.LocateTriangle(9.0, 1.0), 2);
    // Slot 399 is a copy of slot 1, and again the lower slot is the answer.
    EXPECT_EQ(model_.LocateTriangle(1.0, 9.0), 1);
}

TEST_F(SquareModelTest, TheGridFollowsAModelLoadedForAnotherSurface)
{
    // This lookup gives the model a grid over 0..10. Were that grid kept after the load of surface
    // 2, the position (515, 505) would fall outside it and give -1.
    EXPECT_EQ(model_.LocateTriangle(5.0, 2.0), 0);
    ASSERT_EQ(model_.Save(), 0);
    // Surface 2 lies far east of surface 1.
    AddPoint(11, 500.0, 500.0, 1.0);
    AddPoint(12, 520.0, 500.0, 1.0);
    AddPoint(13, 520.0, 520.0, 1.0);
    CTriangleSetEx other;
    other.SetPointStore(&store_);
    other.SetJobPath("", folder_.Folder(), "job");
    other.SetSurfaceNumber(2);
    other.AddTriangleByNumbers(11, 12, 13);
    ASSERT_EQ(other.Save(), 0);

    model_.SetSurfaceNumber(2);
    ASSERT_EQ(model_.Load(false), 0);
    EXPECT_EQ(model_.LocateTriangle(515.0, 505.0), 0);
    EXPECT_NEAR(model_.HeightAt(515.0, 505.0), 1.0, 1e-9);
}

// The grid built after a load takes the points as the load read them only while they are so.
TEST_F(SquareModelTest, TheGridBuiltAfterALoadTakesThePointsAsTheyAreThen)
{
    ASSERT_EQ(model_.Save(), 0);
    const struct {
        const char* change;
        std::function<void(CPointStore&)> make;
        double easting, northing;
        int slot;
    } cases[] = {
        {"none", [](CPointStore&) {}, 9.0, 1.0, 0},
        {"point 1 moved south-west",
         [](CPointStore& store) {
             // The setters take a record, here 0 for point 1, while the deletion below takes the
             // point's number.
             store.SetEasting(0, -50.0, true);
             store.SetNorthing(0, -50.0, true);
         },
         -20.0, -22.0, 0},
        {"point 2 deleted", [](CPointStore& store) { store.DeletePoint(2, true); }, 9.0, 1.0, -1},
    };
    // The cases share one store and run in order, so point 1 is still at (-50, -50) in the last
    // case. The deletion has to come last, because a model naming a deleted point no longer loads.
    // At easting -20 the moved slot 0 spans northings -25 to -20, so (-20, -22) is inside it,
    // though far outside the extents that were loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_EQ(model_.Load(false), 0);
        c.make(store_);
        model_.BuildGridIndex();
        EXPECT_EQ(model_.LocateTriangle(c.easting, c.northing), c.slot);
    }
}

// The extents the load took of its triangles do not hold for triangles changed since.
TEST_F(SquareModelTest, TheGridBuiltAfterALoadTakesTrianglesChangedSince)
{
    ASSERT_EQ(model_.Save(), 0);
    // The point is stored before the load, so that the triangle added afterwards is the one thing
    // the load did not see.
    AddPoint(5, 20.0, 0.0, 120.0);
    ASSERT_EQ(model_.Load(false), 0);
    // East of the loaded model.
    const int added = AddTriangle(2, 5, 3);
    model_.BuildGridIndex();
    EXPECT_EQ(model_.LocateTriangle(15.0, 2.0), added);
    // Halfway from height 110 at easting 10 to 120 at easting 20.
    EXPECT_NEAR(model_.HeightAt(15.0, 2.0), 115.0, 1e-9);
}

TEST_F(TriangleModelTest, AWindowListsEveryTriangleItsBoxMeets)
{
    // Two vertices share the westernmost easting; the third lies east.
    AddPoint(1, 0.0, 0.0);
    AddPoint(2, 0.0, 10.0);
    AddPoint(3, 10.0, 5.0);
    AddPoint(4, 20.0, 5.0);
    AddPoint(5, 30.0, 5.0);
    AddTriangle(1, 2, 3);
    AddTriangle(3, 4, 2);
    // Two equal corners make this slot a line. Its box, 0..10 by 0..5, meets the first two
    // windows, yet slot 2 is in neither list.
    AddTriangle(1, 1, 3);
    AddTriangle(2, 4, 5);
    model_.DeleteTriangle(3);
    std::vector<int> found;
    model_.FindTrianglesInWindow(found, -5.0, -5.0, 0.0, 0.0);
    EXPECT_THAT(found, ElementsAre(0)) << "a window touching the shared easting";
    model_.FindTrianglesInWindow(found, 9.0, 4.0, 11.0, 6.0);
    EXPECT_THAT(found, ElementsAre(0, 1));
    // The box of deleted slot 3 reaches easting 30 and would meet this window. The vector still
    // holds 0 and 1 from the call before, so the empty result also shows that each call starts its
    // list afresh.
    model_.FindTrianglesInWindow(found, 25.0, 0.0, 40.0, 10.0);
    EXPECT_THAT(found, IsEmpty()) << "the deleted slot and the one of two equal vertices are left out";
}

TEST_F(TriangleModelTest, ATriangleWhoseWesternVerticesShareAnEastingIsInEveryCellItsBoxTouches)
{
    // 400 slots make a 2 x 2 grid over 0..20; the triangle spans all four cells.
    AddPoint(1, 0.0, 0.0, 1.0);
    AddPoint(2, 0.0, 20.0, 1.0);
    AddPoint(3, 20.0, 10.0, 1.0);
    AddPoint(4, 20.0, 0.0, 1.0);
    AddPoint(5, 20.0, 20.0, 1.0);
    AddTriangle(1, 2, 3);
    // These copies bring the count up to the finer grid. They lie below the line from (0, 0) to
    // (20, 10) and have higher slots than 0, so they cannot answer for a position inside slot 0.
    for (int k = 0; k < 399; ++k)
        AddTriangle(1, 4, 3);
    AddTriangle(2, 3, 5);
    // At easting 1 slot 0 spans northings 0.5 to 19.5, so (1, 1) and (1, 19) are just inside its
    // western corners.
    for (const auto& [easting, northing] : {std::pair{1.0, 1.0}, {1.0, 19.0}, {19.0, 10.0}, {10.0, 10.0}})
        EXPECT_EQ(model_.LocateTriangle(easting, northing), 0) << easting << " " << northing;
}

// A model whose grid cells a test reads.
class GridCellsModel : public CTriangleSetEx {
public:
    int GridSize() const { return m_gridSize; }
    // Copies the cell's slots into a vector, which can be compared with the expected list and
    // printed when they differ.
    std::vector<std::int32_t> Cell(int column, int row) const
    {
        const auto slots = GridCell(column, row);
        return {slots.begin(), slots.end()};
    }
    // The cells a box spans, -1 to n for each of its four sides, as every position's cell is found:
    // the offset from the grid's edge times the reciprocal of the cell's size, truncated.
    std::array<int, 4> CellsOfBox(double minEasting, double maxEasting, double minNorthing,
                                  double maxNorthing) const
    {
        const double n = m_gridSize;
        const auto cell = [n](double offset, double size) {
            // The clamp comes before the cast, since casting a double too large for an int is
            // undefined. With cells 10 wide, an offset of 25 gives 2, and one of -3 truncates to
            // 0, not -1. Multiplying by the reciprocal matters too: a plain division can round
            // differently at a cell's edge and pick the neighbouring cell.
            return static_cast<int>(std::clamp(offset * (1.0 / size), -1.0, n));
        };
        const double width = (m_maxEasting - m_minEasting) / n;
        const double height = (m_maxNorthing - m_minNorthing) / n;
        return {cell(minEasting - m_minEasting, width), cell(maxEasting - m_minEasting, width),
                cell(minNorthing - m_minNorthing, height), cell(maxNorthing - m_minNorthing, height)};
    }
};

// Each cell of the grid built after a load lists, in slot order, the slots whose corners' box meets
// it, those with two corners at one position left out: on a model of a few thousand triangles, and
// on one of some seventy thousand, whose load and grid build the calling thread shares with helpers.
class GridCellsTest : public TriangleModelTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Works out each cell's list from the corners in the store and compares it with the grid's. A 60
// by 50 grid of points gives 59 * 49 * 2 = 5782 triangles, and 200 by 180 gives 71242, plus the
// one added below.
TEST_P(GridCellsTest, EveryCellListsTheSlotsWhoseBoxesMeetIt)
{
    const auto [columns, rows] = GetParam();
    AddRandomModel(7, columns, rows, 2.5);
    // The one slot with two equal corners. It comes last, and the expected lists leave it out.
    AddTriangle(61, 61, 62);
    ASSERT_EQ(model_.Save(), 0);
    GridCellsModel loaded;
    loaded.SetPointStore(&store_);
    loaded.SetJobPath("", folder_.Folder(), "job");
    loaded.SetSurfaceNumber(1);
    ASSERT_EQ(loaded.Load(false), 0);
    loaded.BuildGridIndex();
    const int n = loaded.GridSize();
    // Keeps the comparison meaningful: in a grid of very few cells nearly every list would be
    // alike.
    ASSERT_GE(n, 5);
    std::vector<std::vector<std::int32_t>> expected(static_cast<std::size_t>(n * n));
    for (int slot = 0; slot < loaded.GetCount(); ++slot) {
        std::array<std::int32_t, 3> points{};
        ASSERT_TRUE(loaded.GetTrianglePoints(slot, points));
        std::array<double, 3> e{}, nn{};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint16_t record = store_.FindByNumber(points[k]);
            e[k] = store_.GetEasting(record);
            nn[k] = store_.GetNorthing(record);
        }
        // Comparing the first two corners is enough here, as the random triangles have three
        // different points.
        if (points[0] == points[1])
            continue;
        const auto [firstColumn, lastColumn, firstRow, lastRow] =
            loaded.CellsOfBox(std::min({e[0], e[1], e[2]}), std::max({e[0], e[1], e[2]}),
                              std::min({nn[0], nn[1], nn[2]}), std::max({nn[0], nn[1], nn[2]}));
        // The sides are cut to the grid's columns and rows, so a box ending on the east edge,
        // where the cell comes out as n, still counts in column n - 1. Slots are visited in rising
        // order, which puts each expected list in slot order.
        for (int column = std::max(0, firstColumn); column <= std::min(n - 1, lastColumn); ++column)
            for (int row = std::max(0, firstRow); row <= std::min(n - 1, lastRow); ++row)
                expected[static_cast<std::size_t>(column * n + row)].push_back(slot);
    }
    for (int column = 0; column < n; ++column)
        for (int row = 0; row < n; ++row)
            ASSERT_EQ(loaded.Cell(column, row), expected[static_cast<std::size_t>(column * n + row)])
                << column << " " << row;
}

INSTANTIATE_TEST_SUITE_P(Sizes, GridCellsTest, ::testing::Values(std::pair{60, 50}, std::pair{200, 180}));

// Seeded random models of a few thousand triangles, some slots deleted.
class RandomModelTest : public TriangleModelTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomModelTest, TheGridFindsWhatTheScanFinds)
{
    // Odd seeds delete every seventh slot, so seeds 1 and 3 leave holes and seed 2 does not. 35 *
    // 29 * 2 gives 2030 slots, and deleted ones still count.
    AddRandomModel(GetParam(), 36, 30, 2.5, 1, 1000.0, 5000.0, GetParam() % 2 == 1);
    ASSERT_GE(model_.GetCount(), 2000);
    std::mt19937 random(GetParam() + 100);
    // The points span about 87.5 by 72.5, and the ranges reach some 5 units or more beyond on each
    // side, so that misses are tried as well as hits.
    std::uniform_real_distribution<double> easting(995.0, 1095.0);
    std::uniform_real_distribution<double> northing(4995.0, 5080.0);
    int located = 0;
    for (int k = 0; k < 600; ++k) {
        const double e = easting(random);
        const double n = northing(random);
        const int slot = model_.FindTriangleScan(e, n);
        ASSERT_EQ(model_.LocateTriangle(e, n), slot) << e << " " << n;
        // Exact equality is meant: both searches must end in the same slot and the same
        // arithmetic, or both give the null value.
        ASSERT_EQ(model_.HeightAt(e, n), model_.HeightAtScan(e, n));
        located += slot >= 0 ? 1 : 0;
    }
    // Guards against a run in which both searches agree merely because they find nothing. About
    // three quarters of the positions fall on the model, fewer where slots are deleted.
    EXPECT_GT(located, 300);
    double largest = -1e15;
    // Every vertex is tried as well. Several triangles meet at most of them, so the two searches
    // must also settle ties alike.
    for (int record = 0; record < store_.GetCount(); ++record) {
        const double e = store_.GetEasting(record);
        const double n = store_.GetNorthing(record);
        largest = std::max(largest, e);
        ASSERT_EQ(model_.LocateTriangle(e, n), model_.FindTriangleScan(e, n)) << store_.GetNumber(record);
        ASSERT_EQ(model_.HeightAt(e, n), model_.HeightAtScan(e, n)) << store_.GetNumber(record);
    }
    const std::uint16_t east = [&] {
        for (int record = 0; record < store_.GetCount(); ++record)
            if (store_.GetEasting(record) == largest)
                return static_cast<std::uint16_t>(record);
        return kNotFound;
    }();
    // The easternmost vertex may have lost its triangles to the deletions, so its height is
    // checked only if the scan finds one there.
    if (model_.FindTriangleScan(largest, store_.GetNorthing(east)) >= 0) {
        EXPECT_NEAR(model_.HeightAt(largest, store_.GetNorthing(east)), store_.GetHeight(east), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomModelTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace qm::test
