/*
 * Checks the piling report's text line by line, then the search that snaps a position to a grid
 * node or a point, and last the reading of a pile's rotation from text. The report pairs each
 * design pile in the string with a surveyed point near it and prints displacements in millimetres.
 * The snap search reports through its arguments as well as its result: it moves the position and
 * sets the tolerance to 0 when it finds something.
 */
#include "PilingFixture.h"

#include "common/TodayText.h"
#include "draw/PilingGrids.h"
#include "draw/PilingReport.h"
#include "jobdb/PointStore.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

class PilingReportTest : public PilingFixture {
protected:
    void Open(const std::vector<WorldPoint>& displacements)
    {
        OpenJob(PileRecords(displacements));
        SetGrid(1, 1000.0, 2000.0, 90.0, "4*6", 0.0, "3*5");
    }

    // Leaves out the five heading lines, which have a test of their own, so that the first entry
    // is the first pile. The tolerance is in millimetres.
    std::vector<std::string> PileLines(double tolerance = 50.0)
    {
        const CReportLines lines = PilingReportLines(document_, *plot_, tolerance);
        std::vector<std::string> texts;
        for (std::size_t k = 5; k < lines.size(); ++k)
            texts.push_back(lines[k].text);
        return texts;
    }
};

TEST_F(PilingReportTest, TheHeadingNamesTheJobTheDateAndTheTolerance)
{
    Open({});
    const CReportLines lines = PilingReportLines(document_, *plot_, 50.0);
    // No string of piles was added, so the heading stands alone.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "JOB NAME: " + document_.GetJobFolder() + "job");
    EXPECT_TRUE(lines[0].isLiteral);
    EXPECT_EQ(lines[1].text, "Date:  " + FormatToday('/'));
    EXPECT_EQ(lines[2].text, "Piling Report   Tolerance =    50");
    EXPECT_EQ(lines[3].text, "Grid Ref  Pile Pt    DispX      DispY      VarX       VarY");
    EXPECT_EQ(lines[4].text, std::string(73, '_'));
}

TEST_F(PilingReportTest, EachPileShowsItsDisplacementAndWhatExceedsTheTolerance)
{
    // The last two columns hold the excess over 50 mm, without a sign: 62 gives 12 and -80 gives
    // 30, while exactly 50 leaves the column blank. Pile 3 exceeds in the second direction only,
    // so its 21 stays under VarY. Pile 4 is far from the grid and has no grid reference.
    Open({{0.062, -0.012}, {0.050, -0.050}, {0.030, 0.071}, {-0.080, 0.090}});
    AddPileString({1, 2, 3, 4});
    EXPECT_THAT(PileLines(),
                ElementsAre("A1          1         62          -12         12          ",
                            "B2          2         50          -50         ",
                            "C3          3         30          71                      21          ",
                            "            4         -80         90          30          40          "));
}

TEST_F(PilingReportTest, APileWithoutASurveyedPointWithin499MillimetresSaysSo)
{
    // Pile 1's point is half a millimetre too far, pile 2's is within reach, and pile 3 has no
    // surveyed record.
    Open({{0.4995, 0.0}, {0.3, 0.0}});
    AddPileString({1, 2, 3});
    EXPECT_THAT(PileLines(),
                ElementsAre("A1          1                    No surveyed point found within 500mm",
                            "B2          2         300         0           250         ",
                            "C3          3                    No surveyed point found within 500mm"));
}

TEST_F(PilingReportTest, TheDesignPointIsNeverItsOwnSurveyedPoint)
{
    Open({{0.010, 0.020}});
    // The surveyed range now takes in the design piles too. Pile 1 would be its own nearest point
    // at distance 0, yet the line must show the 10 and 20 mm of point 1001.
    plot_->m_surveyedPilesFrom = 1;
    AddPileString({1});
    EXPECT_THAT(PileLines(), ElementsAre("A1          1         10          20          "));
}

TEST_F(PilingReportTest, TheClosingVertexOfAClosedStringIsPassedOver)
{
    Open({{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}});
    AddPileString({1, 2, 3, 4, 1});
    EXPECT_EQ(PileLines().size(), 4u);
}

class PilingSnapTest : public PilingFixture {
protected:
    void SetUp() override
    {
        PilingFixture::SetUp();
        OpenJob(PileRecords({}));
        SetGrid(1, 1000.0, 2000.0, 90.0, "4*6", 0.0, "3*5");
        SetGrid(2, 1000.0, 2100.0, 90.0, "2*10", 0.0, "2*10", "P", "1");
        // Built once both grids are set, since it reads them from the plot parameters.
        grids_ = PilingGridsOf(*plot_);
    }
    std::vector<PilingGridNodes> grids_;
};

TEST_F(PilingSnapTest, ANodeNearerThanTheToleranceIsSnappedTo)
{
    // 1.9 m north of B2, just inside the tolerance. The limit itself is outside: the position 2.0
    // m away is left as it was, and so is its tolerance.
    WorldPoint at{1006.0, 2006.9};
    double tolerance = 2.0;
    EXPECT_EQ(FindPilingGridRef(grids_, document_.m_pointStore, at, tolerance), "B2");
    EXPECT_EQ(at.northing, 2005.0);
    EXPECT_EQ(tolerance, 0.0);
    WorldPoint twoMetres{1006.0, 2007.0};
    tolerance = 2.0;
    EXPECT_EQ(FindPilingGridRef(grids_, document_.m_pointStore, twoMetres, tolerance), "");
    EXPECT_EQ(tolerance, 2.0);
    EXPECT_EQ(twoMetres.northing, 2007.0);
}

TEST_F(PilingSnapTest, LaterGridsAndThenPointsAreLookedAt)
{
    // Half a metre east of Q2, the second grid's node at (1010, 2110), and far from every node of
    // the first.
    WorldPoint onSecond{1010.5, 2110.0};
    double tolerance = 2.0;
    EXPECT_EQ(FindPilingGridRef(grids_, document_.m_pointStore, onSecond, tolerance), "Q2");
    // About 0.7 m from design pile 4, which lies on no grid. A point has no grid reference to
    // return, so the moved position and the zero tolerance are what show that it was found.
    WorldPoint nearPoint{1100.5, 2100.5};
    tolerance = 2.0;
    EXPECT_EQ(FindPilingGridRef(grids_, document_.m_pointStore, nearPoint, tolerance), "");
    EXPECT_EQ(nearPoint.easting, 1100.0);
    EXPECT_EQ(tolerance, 0.0);
}

TEST(PileRotationTest, ReadsTheRotationAfterItsMark)
{
    EXPECT_EQ(PileRotationOf("$Rotation  135.500"), 135.5);
    // Text without the mark gives 90, at which a pile's first axis runs east. The mark with no
    // number after it gives 0.
    EXPECT_EQ(PileRotationOf("kerb"), 90.0);
    EXPECT_EQ(PileRotationOf("$Rotation"), 0.0);
}

}  // namespace
}  // namespace qm::test
