/*
 * Checks the way from a triangle model to a cuts file: the rules that cut one triangle at its
 * levels, the colour of a cut, and the calculation that runs over the whole model. The calculation
 * takes its intervals and level range from the surface, cuts the triangles in slot order, passes
 * the cuts to a sink and stores them as millimetre offsets from the first cut's first point.
 * Isopach cuts take another path, being collected triangle by triangle and then written in the
 * same file layout. Refusals and failed writes must leave the existing output as it was.
 */
#include "surface/ContourSet.h"

#include "ContourJobFixture.h"
#include "surface/ContourSetCuts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// --- The cutting rules -------------------------------------------------------------------------

struct ExpectedCut {
    // The ends a and b are compared in the order in which the callback receives them, so a cut
    // with its ends swapped fails.
    double level;
    double aE, aN, bE, bN;
};

// The name becomes part of the test's name, for which GoogleTest wants letters and digits and no
// duplicates. Without limits a null pointer is passed on.
struct CutCase {
    const char* name;
    CutCorner c1, c2, c3;
    double interval;
    std::optional<CutLevelLimits> limits;
    std::vector<ExpectedCut> cuts;
};

class CutRulesTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRulesTest, GivesTheCutsOfItsLevels)
{
    const CutCase& c = GetParam();
    std::vector<ExpectedCut> found;
    CutTriangleAtLevels(c.c1, c.c2, c.c3, c.interval, c.limits ? &*c.limits : nullptr,
                        [&](double level, double aE, double aN, double bE, double bN) {
                            found.push_back({level, aE, aN, bE, bN});
                        });
    // This has to be an ASSERT, because the loop indexes both vectors with the same counter.
    ASSERT_EQ(found.size(), c.cuts.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(found[i].level, c.cuts[i].level);
        // The tolerance leaves room for a level that counts as passing through a nearby corner.
        // With a corner 5e-7 above the level on a side that falls 2 over 10 m, the computed point
        // may lie about 2.5e-6 away from the corner.
        EXPECT_NEAR(found[i].aE, c.cuts[i].aE, 1e-5);
        EXPECT_NEAR(found[i].aN, c.cuts[i].aN, 1e-5);
        EXPECT_NEAR(found[i].bE, c.cuts[i].bE, 1e-5);
        EXPECT_NEAR(found[i].bN, c.cuts[i].bN, 1e-5);
    }
}

// In FirstPointFromSideOneThree level 11 is halfway from 10 to 12 on side 1-3, giving (0, 5), and
// a third of the way from 10.5 to 12 on side 2-3, giving (10 - 10/3, 10/3). A level running along
// a side is cut in LevelThroughTwoCorners, where the third corner is higher, but not in
// NegativeLevels, where level -1 runs along side 2-3 and the third corner is lower. A level that
// meets a triangle in a single corner gives no cut.
INSTANTIATE_TEST_SUITE_P(
    Triangles, CutRulesTest,
    ::testing::Values(
        CutCase{"FlatOnALevel", {0, 0, 10}, {10, 0, 10}, {0, 10, 10}, 1.0, std::nullopt, {}},
        // Corner 1 on level 10: the 1-3 crossing is corner 1 again and does not count.
        CutCase{"LevelThroughCornerOneAndTheOppositeSide",
                {0, 0, 10},
                {10, 0, 11},
                {0, 10, 9},
                1.0,
                CutLevelLimits{10, 100},
                {{10, 0, 0, 5, 5}}},
        CutCase{"LevelThroughTwoCorners",
                {0, 0, 10},
                {10, 0, 10},
                {0, 10, 11},
                1.0,
                std::nullopt,
                {{10, 0, 0, 10, 0}}},
        // Side 1-2 is not crossed at 11: side 1-3 gives the first point, 2-3 the second.
        CutCase{"FirstPointFromSideOneThree",
                {0, 0, 10},
                {10, 0, 10.5},
                {0, 10, 12},
                1.0,
                std::nullopt,
                {{11, 0, 5, 10 - 10.0 / 3, 10.0 / 3}}},
        // A corner 5e-7 above the level counts as on it: one cut from (near) the corner.
        CutCase{"LevelWithinAToleranceOfACorner",
                {0, 0, 10.0000005},
                {10, 0, 12},
                {0, 10, 8},
                1.0,
                CutLevelLimits{10, 10},
                {{10, 0, 0, 5, 5}}},
        CutCase{"AllHeightsAboveTheMaximum",
                {0, 0, 20},
                {10, 0, 21},
                {0, 10, 22},
                1.0,
                CutLevelLimits{0, 15},
                {}},
        CutCase{"AllHeightsBelowTheMinimum",
                {0, 0, 20},
                {10, 0, 21},
                {0, 10, 22},
                1.0,
                CutLevelLimits{30, 40},
                {}},
        CutCase{
            "NegativeLevels", {0, 0, -3}, {10, 0, -1}, {0, 10, -1}, 1.0, std::nullopt, {{-2, 5, 0, 0, 5}}},
        CutCase{"ACornerWithoutAHeight", {0, 0, 10}, {10, 0, 1e15}, {0, 10, 11}, 1.0, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

struct ColourCase {
    double level;
    Rgb colour;
};

TEST(ContourCutColourTest, MajorAndMinorAboveAndBelowZero)
{
    // A level is major when it is a multiple of the major interval, here 5, within a small
    // tolerance: 10.00004 still counts, 10.001 does not. Zero takes the colour of the major levels
    // above it.
    const ColourCase cases[] = {
        {10.0, {128, 0, 128}}, {0.0, {128, 0, 128}}, {10.00004, {128, 0, 128}}, {3.0, {0, 0, 128}},
        {-10.0, {255, 0, 0}},  {-3.0, {0, 128, 0}},  {10.001, {0, 0, 128}},     {-0.5, {0, 128, 0}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.level);
        const Rgb colour = ContourCutColour(c.level, 5.0);
        EXPECT_EQ(colour.red, c.colour.red);
        EXPECT_EQ(colour.green, c.colour.green);
        EXPECT_EQ(colour.blue, c.colour.blue);
    }
}

// --- Calculate Contours --------------------------------------------------------------------------

// Keeps every cut shown.
class RecordingCutSink : public ContourCutSink {
public:
    void DrawCuts(std::span<const DrawnContourCut> cuts) override
    {
        ++batches;
        // A span does not own its elements, so the cuts are copied to be compared after the
        // calculation has ended.
        drawn.insert(drawn.end(), cuts.begin(), cuts.end());
    }
    std::vector<DrawnContourCut> drawn;
    int batches = 0;
};

class CalculateContoursTest : public ContourJobTest {
protected:
    // A square of 10 m at height 10 with its apex 2 m above its centre.
    void AddPyramid()
    {
        // Each triangle takes a side of the base and then the apex. Level 10 runs along the base
        // side, level 11 lies halfway up, and level 12 meets the apex alone, so the four triangles
        // give two cuts each.
        AddPoint(1, 1000, 2000, 10);
        AddPoint(2, 1010, 2000, 10);
        AddPoint(3, 1010, 2010, 10);
        AddPoint(4, 1000, 2010, 10);
        AddPoint(5, 1005, 2005, 12);
        AddTriangle(1, 2, 5);
        AddTriangle(2, 3, 5);
        AddTriangle(3, 4, 5);
        AddTriangle(4, 1, 5);
    }
    // A plane rising 0.3 m a metre eastward, over two triangles either side of point 1.
    void AddTiltedPlane()
    {
        // Point 1 and point 3 share the height 0.5, so the cuts run north. The western triangle
        // rises 2.75 over its 10 m, which fixes where levels -2, -1 and 0 fall.
        AddPoint(1, 2000, 3000, 0.5);
        AddPoint(2, 2010, 3000, 3.5);
        AddPoint(3, 2000, 3010, 0.5);
        AddPoint(4, 1990, 3000, -2.25);
        AddTriangle(1, 2, 3);
        AddTriangle(4, 1, 3);
    }
    fs::path CutsFile() const { return folder_ / "job.U01"; }
    RecordingCutSink sink_;
};

TEST_F(CalculateContoursTest, APyramidGivesItsBaseAndOneRingOfCuts)
{
    AddPyramid();
    MakeSurface(1.0, 5.0, 0.0, 20.0);
    ASSERT_NE(contours_.Calculate(&sink_), 0);
    // The origin is the first cut's first point; every cut lies in whole millimetres from it.
    FixtureBytes expected = CutsFileStart(1000000.0, 2000000.0, 5.0, 1.0, 0.0, 20.0);
    Cut(expected, 10, 0, 0, 10000, 0);
    Cut(expected, 11, 2500, 2500, 7500, 2500);
    Cut(expected, 10, 10000, 0, 10000, 10000);
    Cut(expected, 11, 7500, 2500, 7500, 7500);
    Cut(expected, 10, 10000, 10000, 0, 10000);
    Cut(expected, 11, 7500, 7500, 2500, 7500);
    Cut(expected, 10, 0, 10000, 0, 0);
    Cut(expected, 11, 2500, 7500, 2500, 2500);
    EXPECT_EQ(FileBytes(CutsFile()), expected.Bytes());
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    // Each cut was shown at once, in its colour: level 10 is major, 11 minor.
    ASSERT_EQ(sink_.drawn.size(), 8u);
    // The sink receives coordinates in metres, not the offsets of the file.
    EXPECT_DOUBLE_EQ(sink_.drawn[1].e1, 1002.5);
    EXPECT_DOUBLE_EQ(sink_.drawn[1].n2, 2002.5);
    EXPECT_EQ(sink_.drawn[0].colour.red, 128);
    EXPECT_EQ(sink_.drawn[0].colour.blue, 128);
    EXPECT_EQ(sink_.drawn[1].colour.red, 0);
    EXPECT_EQ(sink_.drawn[1].colour.blue, 128);
}

TEST_F(CalculateContoursTest, AModelOfThousandsOfTrianglesIsCutInTriangleOrder)
{
    // Cut in parallel pieces, the file and the cuts shown still follow the slots one by one.
    AddRandomModel(57, 60, 60, 10.0, 1, 1000.0, 5000.0, true);
    MakeSurface(0.5, 2.5, 12.0, 28.0);
    ASSERT_NE(contours_.Calculate(&sink_), 0);

    // These limits and the interval below must match the surface made above, since the expected
    // cuts are worked out separately, one triangle after another.
    const CutLevelLimits limits{12.0, 28.0};
    std::vector<IsopachCut> cuts;
    for (int i = 0; i < model_.GetCount(); ++i) {
        CutCorner c1, c2, c3;
        // A slot that yields no corners or no heights contributes no cuts and is passed over.
        if (!model_.GetTriangleXY(i, c1.e, c1.n, c2.e, c2.n, c3.e, c3.n) ||
            !model_.GetTriangleHeights(i, c1.h, c2.h, c3.h))
            continue;
        CutTriangleAtLevels(c1, c2, c3, 0.5, &limits,
                            [&](double level, double e1, double n1, double e2, double n2) {
                                cuts.push_back({level, e1, n1, e2, n2});
                            });
    }
    // Makes sure that the model is big enough for the order of the cuts to be put to the test.
    ASSERT_GT(cuts.size(), 10000u);
    const double originE = cuts.front().e1 * 1000.0;
    const double originN = cuts.front().n1 * 1000.0;
    FixtureBytes expected = CutsFileStart(originE, originN, 2.5, 0.5, 12.0, 28.0);
    // The level is stored in 4 bytes and so is narrowed first; the offsets are taken from the
    // unrounded origin.
    for (const IsopachCut& cut : cuts)
        Cut(expected, static_cast<float>(cut.level), MillimetreOffset(cut.e1, originE),
            MillimetreOffset(cut.n1, originN), MillimetreOffset(cut.e2, originE),
            MillimetreOffset(cut.n2, originN));
    EXPECT_EQ(FileBytes(CutsFile()), expected.Bytes());

    ASSERT_EQ(sink_.drawn.size(), cuts.size());
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        SCOPED_TRACE(k);
        // The coordinates must be equal to the last bit. ASSERT ends the test at the first
        // difference instead of reporting thousands.
        ASSERT_EQ(sink_.drawn[k].e1, cuts[k].e1);
        ASSERT_EQ(sink_.drawn[k].n1, cuts[k].n1);
        ASSERT_EQ(sink_.drawn[k].e2, cuts[k].e2);
        ASSERT_EQ(sink_.drawn[k].n2, cuts[k].n2);
    }
}

TEST_F(CalculateContoursTest, OffsetsAreTruncatedTowardZeroOnBothSidesOfTheOrigin)
{
    AddTiltedPlane();
    MakeSurface(1.0, 5.0, -10.0, 10.0);
    ASSERT_NE(contours_.Calculate(nullptr), 0);
    // Level 1 is met (1 - 0.5) / 3 of the way along 10 m, at 2001.6667 east, and the origin keeps
    // its fraction of a millimetre. Level 3 is then 6666.67 away and stored as 6666, while level
    // -2 at 1990.9091 is -10757.58 away and stored as -10757, where rounding down would give
    // -10758.
    FixtureBytes expected = CutsFileStart(2001666.6666666667, 3000000.0, 5.0, 1.0, -10.0, 10.0);
    Cut(expected, 1, 0, 0, 0, 8333);
    Cut(expected, 2, 3333, 0, 3333, 5000);
    Cut(expected, 3, 6666, 0, 6666, 1666);
    Cut(expected, -2, -10757, 0, -10757, 909);
    Cut(expected, -1, -7121, 0, -7121, 4545);
    Cut(expected, 0, -3484, 0, -3484, 8181);
    EXPECT_EQ(FileBytes(CutsFile()), expected.Bytes());
}

TEST_F(CalculateContoursTest, LevelsOutsideTheSurfacesRangeAreNotCut)
{
    AddTiltedPlane();
    MakeSurface(1.0, 5.0, 1.5, 2.5);
    ASSERT_NE(contours_.Calculate(nullptr), 0);
    // Levels are multiples of the interval and are not counted from the minimum, so of the range
    // 1.5 to 2.5 only 2 is cut, halfway up the eastern triangle.
    FixtureBytes expected = CutsFileStart(2005000.0, 3000000.0, 5.0, 1.0, 1.5, 2.5);
    Cut(expected, 2, 0, 0, 0, 5000);
    EXPECT_EQ(FileBytes(CutsFile()), expected.Bytes());
}

TEST_F(CalculateContoursTest, HeightsAllOutsideTheRangeGiveAnEmptyCutsFile)
{
    AddPyramid();
    MakeSurface(1.0, 5.0, 50.0, 60.0);
    // Old content shows that the file is really replaced. Without a first cut there is no origin,
    // and the result has no header at all, yet the calculation still counts as successful.
    WriteBytes(CutsFile(), {1, 2, 3});
    EXPECT_NE(contours_.Calculate(&sink_), 0);
    EXPECT_TRUE(fs::exists(CutsFile()));
    EXPECT_EQ(fs::file_size(CutsFile()), 0u);
    EXPECT_THAT(sink_.drawn, IsEmpty());
}

TEST_F(CalculateContoursTest, ATooSmallIntervalIsReportedAndLeavesTheCutsFile)
{
    AddPyramid();
    for (double interval : {0.0, 1e-7, -1.0}) {
        SCOPED_TRACE(interval);
        ui_.ClearRecords();
        MakeSurface(interval, 5.0, 0.0, 20.0);
        const std::vector<std::uint8_t> old = {9, 8, 7, 6};
        // The refusal has to come before the cuts file is touched, so these bytes must survive.
        // The file is written anew in each pass, like the surface with its interval.
        WriteBytes(CutsFile(), old);
        EXPECT_EQ(contours_.Calculate(&sink_), 0);
        EXPECT_EQ(FileBytes(CutsFile()), old);
        EXPECT_THAT(sink_.drawn, IsEmpty());
        EXPECT_THAT(ui_.Messages(), ElementsAre(HasSubstr("too small")));
    }
}

TEST_F(CalculateContoursTest, AModelWithoutTrianglesIsRefusedByTheModelCheck)
{
    AddPoint(1, 1000, 2000, 10);
    MakeSurface(1.0, 5.0, 0.0, 20.0);
    EXPECT_EQ(contours_.Calculate(&sink_), 0);
    EXPECT_FALSE(fs::exists(CutsFile()));
    // The check reports once, and the calculation adds no message of its own.
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

TEST_F(CalculateContoursTest, TheModelOfTheSetsSurfaceIsLoadedFirst)
{
    AddPyramid();
    MakeSurface(1.0, 5.0, 0.0, 20.0);
    ASSERT_EQ(model_.Save(), 0);
    // The model in memory belongs to another surface now.
    model_.ClearArrays();
    model_.SetSurfaceNumber(2);
    ASSERT_NE(contours_.Calculate(nullptr), 0);
    EXPECT_EQ(model_.GetSurfaceNumber(), 1);
    EXPECT_EQ(model_.GetCount(), 4);
    EXPECT_EQ(fs::file_size(CutsFile()), kContourFileHeaderSize + 8 * kContourCutSize);
}

TEST_F(CalculateContoursTest, ACutsFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    AddPyramid();
    MakeSurface(1.0, 5.0, 0.0, 20.0);
    // A directory with the name of the cuts file makes opening it for writing fail, whatever
    // rights the user running the test has.
    fs::create_directory(CutsFile());
    EXPECT_EQ(contours_.Calculate(nullptr), 0);
    EXPECT_TRUE(fs::is_directory(CutsFile()));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_THAT(ui_.Messages()[0], HasSubstr("Unable to open cuts file " + CutsFile().string()));
}

TEST_F(CalculateContoursTest, LevelsFromTheSurfaceOrWithoutOneFromTheModel)
{
    AddPyramid();
    MakeSurface(0.5, 2.5, 3.0, 30.0);
    contours_.SetLevelsFromSurface();
    EXPECT_EQ(contours_.m_interval, 0.5);
    EXPECT_EQ(contours_.m_majorInterval, 2.5);
    EXPECT_EQ(contours_.m_minLevel, 3.0);
    EXPECT_EQ(contours_.m_maxLevel, 30.0);
    // A number no surface has takes the list's last surface.
    contours_.m_surfaceNumber = 7;
    contours_.SetLevelsFromSurface();
    EXPECT_EQ(contours_.m_interval, 0.5);

    // With no surface list the intervals come out as 1 and 5, and the range is that of the model's
    // heights, from 10 at the base to 12 at the apex.
    CContourSet withoutList;
    withoutList.SetTriangleSet(&model_);
    withoutList.SetLevelsFromSurface();
    EXPECT_EQ(withoutList.m_interval, 1.0);
    EXPECT_EQ(withoutList.m_majorInterval, 5.0);
    EXPECT_EQ(withoutList.m_minLevel, 10.0);
    EXPECT_EQ(withoutList.m_maxLevel, 12.0);
}

// --- Isopach cuts ------------------------------------------------------------------------------------

TEST_F(CalculateContoursTest, IsopachCutsAreWrittenAsACutsFile)
{
    MakeSurface(1.0, 5.0, -5.0, 5.0);
    // The header takes the set's levels.
    contours_.SetLevelsFromSurface();
    // The heights rise 2 over 10 m, so level 0 is met a quarter of the way at 102.5 east and level
    // 1 at 107.5. The second triangle is flat on level 1 and adds nothing.
    contours_.AddTriangleCuts(100, 200, -0.5, 110, 200, 1.5, 100, 210, -0.5, 1.0);
    contours_.AddTriangleCuts(100, 200, 1, 110, 200, 1, 100, 210, 1, 1.0);
    // No interval above 1e-6: nothing is collected.
    contours_.AddTriangleCuts(100, 200, -0.5, 110, 200, 1.5, 100, 210, -0.5, 1e-6);
    EXPECT_THAT(contours_.IsopachCuts(), ElementsAre(IsopachCut{0, 102.5, 200, 102.5, 207.5},
                                                     IsopachCut{1, 107.5, 200, 107.5, 202.5}));
    // A successful write empties the collection. The second call below therefore finds nothing,
    // says so and leaves the file just written alone.
    ASSERT_EQ(contours_.WriteCuts("", folder_.Folder(), "job"), 1);
    FixtureBytes expected = CutsFileStart(102500.0, 200000.0, 5.0, 1.0, -5.0, 5.0);
    Cut(expected, 0, 0, 0, 0, 7500);
    Cut(expected, 1, 5000, 0, 5000, 2500);
    EXPECT_EQ(FileBytes(CutsFile()), expected.Bytes());
    EXPECT_THAT(contours_.IsopachCuts(), IsEmpty());

    EXPECT_EQ(contours_.WriteCuts("", folder_.Folder(), "job"), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("No isopacs exist. "));
    EXPECT_EQ(FileBytes(CutsFile()), expected.Bytes());
}

TEST_F(CalculateContoursTest, IsopachCutsThatCannotBeWrittenStayCollected)
{
    MakeSurface(1.0, 5.0, -5.0, 5.0);
    contours_.AddTriangleCuts(100, 200, -0.5, 110, 200, 1.5, 100, 210, -0.5, 1.0);
    fs::create_directory(CutsFile());
    EXPECT_EQ(contours_.WriteCuts("", folder_.Folder(), "job"), 0);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_THAT(ui_.Messages()[0], HasSubstr("Unable to open cuts file " + CutsFile().string()));
    // Unlike after a successful write, the two cuts are kept, so the write can be tried again
    // without collecting them anew.
    EXPECT_EQ(contours_.IsopachCuts().size(), 2u);
}

}  // namespace
}  // namespace qm::test
