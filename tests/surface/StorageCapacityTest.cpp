/*
 * Checks the areas and volumes that a triangle model holds below a series of levels, and the
 * report made from them. StorageCapacitySums is compared with a bowl of known volume, with a
 * separate prism sum at single levels, and with small cases for its boundary and null-height
 * rules. CalcStorageCapacityVolumes is then run as a whole: it takes its range of levels from the
 * closed contours in job.C01 and opens a report, whose path a recorder captures.
 */
#include "surface/StorageCapacity.h"
#include "ContourLinesFixture.h"
#include "TriangleModelFixture.h"
#include "common/TodayText.h"
#include "surface/CutFill.h"
#include "surface/SurfaceVolume.h"
#include "testing/RecordingShellOpen.h"
#include "testing/UnrtfText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

// The bowl z = (e² + n²) / 100 sampled every metre over -35..35: the ground below level L
// within radius 10 √L holds 50 π L².
class StorageCapacityTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        contours_.m_surfaceNumber = 1;
        contours_.SetTriangleSet(&model_);
        contours_.SetJobPath("", folder_.Folder(), "job", nullptr);
    }
    // Builds a grid of 71 by 71 points, -35 to 35 in both directions, numbered row by row from 1.
    // The lowest edge of the bowl is at 35² / 100 = 12.25, so water at level 9, radius 30, stays
    // inside the model.
    void AddBowl()
    {
        constexpr int side = 71;
        const auto number = [](int c, int r) { return 1 + r * side + c; };
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                const double e = -35.0 + c, n = -35.0 + r;
                AddPoint(number(c, r), e, n, (e * e + n * n) / 100.0);
            }
        for (int r = 0; r + 1 < side; ++r)
            for (int c = 0; c + 1 < side; ++c) {
                // Each square is split along the diagonal from its lower left to its upper right
                // corner, and both halves run counter-clockwise.
                model_.AddTriangleByNumbers(number(c, r), number(c + 1, r), number(c + 1, r + 1));
                model_.AddTriangleByNumbers(number(c, r), number(c + 1, r + 1), number(c, r + 1));
            }
    }
    // Closed circles about the origin at the levels, each radius 10 √level, as the contour file.
    void WriteCircles(const std::vector<double>& levels)
    {
        FixtureBytes bytes = ContourFileStart();
        for (double level : levels) {
            std::vector<std::pair<double, double>> circle;
            const double radius = 10.0 * std::sqrt(level);
            // Runs to 360 inclusive, so the last vertex repeats the first and the record, flagged
            // closed, really ends where it starts.
            for (int k = 0; k <= 360; ++k)
                circle.emplace_back(radius * std::sin(k * std::numbers::pi / 180.0),
                                    radius * std::cos(k * std::numbers::pi / 180.0));
            ContourLineRecord(bytes, 1, level, false, {}, circle);
        }
        WriteBytes(folder_ / "job.C01", bytes.Bytes());
    }
    // Together with SquareN this gives the corners counter-clockwise from the lower left, paired
    // by index. A half side of 1e6 takes in the whole of a test model.
    std::vector<double> Square(double half) const { return {-half, half, half, -half}; }
    std::vector<double> SquareN(double half) const { return {-half, -half, half, half}; }

    ScriptedUiServices ui_;
    RecordingShellOpen shell_;
    CContourSet contours_;
};

TEST_F(StorageCapacityTest, ABowlHoldsItsAnalyticVolumeBelowEachLevel)
{
    AddBowl();
    const std::vector<double> circleE = [] {
        std::vector<double> e;
        // The boundary stops at 359 degrees: unlike a closed contour, the polygon is passed
        // without repeating its first corner.
        for (int k = 0; k < 360; ++k)
            e.push_back(30.0 * std::sin(k * std::numbers::pi / 180.0));
        return e;
    }();
    std::vector<double> circleN;
    for (int k = 0; k < 360; ++k)
        circleN.push_back(30.0 * std::cos(k * std::numbers::pi / 180.0));
    const StorageLevels levels = StorageCapacitySums(model_, circleE, circleN, 1.0, 9.0, 1.0);
    ASSERT_EQ(levels.Count(), 9u);
    for (std::size_t k = 0; k < levels.Count(); ++k) {
        const double level = levels.Level(k);
        SCOPED_TRACE(level);
        // Volumes below a level come out negative, hence the sign. At level 4 the expected figure
        // is 800π, about 2513. The one per cent allows for flat triangles and a many-sided
        // boundary in place of curves.
        EXPECT_NEAR(-levels.volume[k], 50.0 * std::numbers::pi * level * level,
                    0.01 * 50.0 * std::numbers::pi * level * level);
        EXPECT_NEAR(levels.area[k], 100.0 * std::numbers::pi * level,
                    0.01 * 100.0 * std::numbers::pi * level);
        // The bowl slopes, so its surface is larger than its plan area.
        EXPECT_GT(levels.surfaceArea[k], levels.area[k]);
    }
}

// Compares the sums for the whole series with a plain calculation that adds up one prism a
// triangle at a single level, taking each seventh level.
TEST_F(StorageCapacityTest, TheSumsOverLevelsAgreeWithAPrismAtEveryLevel)
{
    AddRandomModel(11, 20, 16, 5.0, 1, 0.0, 0.0, true);
    const double lowest = 9.0, top = 31.0, interval = 0.0137;
    const StorageLevels levels =
        StorageCapacitySums(model_, Square(1e6), SquareN(1e6), lowest, top, interval);
    // The last partial step is dropped: 22 / 0.0137 is about 1605.8, which gives 1605 steps and
    // 1606 levels.
    ASSERT_EQ(levels.Count(), static_cast<std::size_t>(std::trunc((top - lowest) / interval)) + 1);
    for (std::size_t k = 0; k < levels.Count(); k += 7) {
        const double level = levels.Level(k);
        CutFillSums expected;
        for (int i = 0; i < model_.GetCount(); ++i) {
            double e[3], n[3], z[3];
            // Deleted slots and triangles without three heights are skipped, as the sums under
            // test have to skip them.
            if (model_.IsValid(i) == 0 || !model_.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]) ||
                !model_.GetTriangleHeights(i, z[0], z[1], z[2]))
                continue;
            // The two heights at each corner are the level and then the ground, so ground below
            // the level counts as cut.
            expected +=
                CutFillPrism({e[0], n[0], level, z[0]}, {e[1], n[1], level, z[1]}, {e[2], n[2], level, z[2]});
        }
        SCOPED_TRACE(level);
        // The tolerance grows with the value, and the added 1 keeps it above zero where nothing is
        // yet below the level.
        EXPECT_NEAR(levels.area[k], expected.cutArea, 1e-9 * (1.0 + expected.cutArea));
        EXPECT_NEAR(levels.surfaceArea[k], expected.cutSurfaceArea, 1e-9 * (1.0 + expected.cutSurfaceArea));
        EXPECT_NEAR(levels.volume[k], expected.cutVolume, 1e-9 * (1.0 + std::fabs(expected.cutVolume)));
    }
}

TEST_F(StorageCapacityTest, AnIntervalBelowAMillimetreIsOneMetre)
{
    AddRandomModel(3, 4, 4, 5.0);
    for (const double interval : {0.0, 0.0009, -2.0}) {
        const StorageLevels levels =
            StorageCapacitySums(model_, Square(1e6), SquareN(1e6), 10.0, 13.5, interval);
        // With the interval replaced by 1 the levels are 10, 11, 12 and 13; 13.5 is not reached.
        EXPECT_EQ(levels.interval, 1.0);
        EXPECT_EQ(levels.Count(), 4u);
    }
}

TEST_F(StorageCapacityTest, TrianglesOnTheBoundaryTakePartByTheirCentroid)
{
    // An L-shaped polygon: corners (0,0) (20,0) (20,10) (10,10) (10,20) (0,20).
    const std::vector<double> e = {0, 20, 20, 10, 10, 0}, n = {0, 0, 10, 10, 20, 20};
    AddPoint(1, 0, 0, 0);
    AddPoint(2, 20, 0, 0);
    AddPoint(3, 10, 10, 0);
    AddPoint(4, 10, 20, 0);
    AddPoint(5, 20, 10, 0);
    model_.AddTriangleByNumbers(1, 2, 3);  // on the boundary, centroid inside
    const double inside = StorageCapacitySums(model_, e, n, 1.0, 1.0, 1.0).area[0];
    // The triangle has base 20 and height 10, and its centroid (10, 3.33) is inside the polygon.
    // Its ground at 0 is wholly below level 1, so its full area counts.
    EXPECT_NEAR(inside, 100.0, 1e-9);
    // The first triangle has to go, or its 100 would hide whether the second one counts.
    model_.DeleteTriangle(0);
    model_.AddTriangleByNumbers(3, 5, 4);  // on the boundary, centroid in the notch
    // The centroid (13.33, 13.33) is outside the polygon although the three corners lie on its
    // edge.
    EXPECT_EQ(StorageCapacitySums(model_, e, n, 1.0, 1.0, 1.0).area[0], 0.0);
}

TEST_F(StorageCapacityTest, ATriangleWithANullCornerTakesNoPart)
{
    AddPoint(1, 0, 0, 0);
    AddPoint(2, 10, 0, 0);
    // Added without a height, so the triangle has one null corner.
    AddPoint(3, 0, 10);
    model_.AddTriangleByNumbers(1, 2, 3);
    const StorageLevels levels = StorageCapacitySums(model_, Square(100), SquareN(100), 1.0, 2.0, 1.0);
    // The levels themselves are still produced, with sums of zero.
    EXPECT_EQ(levels.area, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(levels.volume, (std::vector<double>{0.0, 0.0}));
}

TEST_F(StorageCapacityTest, TheLevelsRunFromTheLowestClosedContourUpToTheLimitOrTheHighest)
{
    AddRandomModel(5, 6, 6, 10.0);
    WriteCircles({1.0, 4.0, 9.0});
    const struct {
        double limit;
        std::size_t levels;
        double last;
    } cases[] = {{0.5, 1, 1.0}, {4.5, 4, 4.0}, {50.0, 9, 9.0}};
    // A limit below the lowest contour still gives that one level, 4.5 stops at level 4, and 50 is
    // held to the highest contour, 9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        CSurfaceVolume volume;
        ASSERT_TRUE(volume.CalcStorageCapacityVolumes(model_, contours_, c.limit, 1.0));
        const std::filesystem::path report = folder_ / "damvol.rtf";
        ASSERT_EQ(shell_.OpenedPaths().back(), report.string());
        EXPECT_EQ(ui_.Messages().back(),
                  "Min closed contour is at    1.000 and max closed contour is    9.000");
        const std::string text = UnrtfText(report);
        EXPECT_NE(text.find(AsUnrtfWrites("Calculation of Dam Volumes")), std::string::npos) << text;
        char last[16];
        std::snprintf(last, sizeof last, "%8.3f", c.last);
        EXPECT_NE(text.find(AsUnrtfWrites(last)), std::string::npos) << text;
        char beyond[16];
        // The line break ties the search to the first column, so an equal figure among the areas
        // or volumes cannot match.
        std::snprintf(beyond, sizeof beyond, "\n%8.3f", c.last + 1.0);
        EXPECT_EQ(text.find(AsUnrtfWrites(beyond)), std::string::npos) << text;
    }
}

// WriteCircles is not called, so there is no closed contour to give a range. The calculation
// returns false, and no report is opened.
TEST_F(StorageCapacityTest, WithoutAClosedContourThereIsNoReservoir)
{
    AddRandomModel(5, 6, 6, 10.0);
    CSurfaceVolume volume;
    EXPECT_FALSE(volume.CalcStorageCapacityVolumes(model_, contours_, 5.0, 1.0));
    EXPECT_EQ(ui_.Messages().back(), "Internal error finding maximum dam volumeMake sure limit value set");
    EXPECT_TRUE(shell_.OpenedPaths().empty());
}

TEST(StorageCapacityReportTest, TheLinesAreTheHeadingThenOneALevel)
{
    StorageLevels levels;
    levels.first = 101.5;
    levels.interval = 0.25;
    levels.area = {0.0, 12.5};
    levels.surfaceArea = {0.0, 13.0625};
    levels.volume = {0.0, -1.5625};
    const std::vector<std::string> expected = {
        "                     Quarry Works",
        "                 Calculation of Dam Volumes",
        "",
        "Date:  05/03/2001",
        "",
        "Level        Area           Surface Area        Volume",
        " 101.500          0.000          0.000          0.000",
        " 101.750         12.500         13.062          1.562",
    };
    EXPECT_EQ(StorageCapacityReportLines(levels, "Quarry Works", "05/03/2001"), expected);
}

}  // namespace
}  // namespace qm::test
