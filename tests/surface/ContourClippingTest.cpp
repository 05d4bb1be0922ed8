#include "surface/ContourClipping.h"

#include "ContourLinesFixture.h"
#include "TriangleModelFixture.h"
#include "common/PolygonGeometry.h"
#include "jobdb/StringFolder.h"
#include "surface/BoundarySides.h"
#include "surface/ContourCrossings.h"
#include "surface/ContourFile.h"
#include "surface/TriangleSetEx.h"
#include "testing/ChildProcess.h"
#include "testing/StringFolderTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <utility>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vertices = std::vector<std::pair<double, double>>;

// Answers the boundary questions as a test sets them, and counts them.
class ScriptedBoundaryQuestions final : public BoundaryQuestions {
public:
    bool IgnoreOpenStrings(const CStringFolder&) override
    {
        ++openAsked;
        return ignoreOpen;
    }
    bool DecideSides(const CStringFolder&, std::vector<int>& sides) override
    {
        ++sidesAsked;
        for (int& side : sides)
            if (side == CTriangleSetEx::kSideUndecided)
                side = decideAs;
        return decide;
    }
    bool ignoreOpen = true;
    bool decide = true;
    int decideAs = CTriangleSetEx::kSideUndecided;
    int openAsked = 0;
    int sidesAsked = 0;
};

// A line's vertices to the millimetre.
Vertices Rounded(const ContourLine& line)
{
    Vertices vertices;
    for (std::size_t i = 0; i < line.eastings.size(); ++i)
        vertices.emplace_back(std::round(line.eastings[i] * 1000.0) / 1000.0,
                              std::round(line.northings[i] * 1000.0) / 1000.0);
    return vertices;
}

// Contours of surface 1 of job "job" and the job's boundary folder over the test's point store.
class ContourClippingTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        bound_.SetPointStore(&store_);
        ASSERT_TRUE(bound_.SetName("bound"));
        contours_.m_surfaceNumber = 1;
        contours_.SetDocument(nullptr, &store_);
        contours_.SetJobPath("", folder_.Folder(), "job", nullptr);
    }
    // A rectangle string of new points from firstNumber, closed unless asked otherwise.
    void AddRectangle(const std::string& id, int firstNumber, double west, double south, double east,
                      double north, bool closed = true)
    {
        AddPolygon(id, firstNumber, {{west, south}, {east, south}, {east, north}, {west, north}}, closed);
    }
    void AddPolygon(const std::string& id, int firstNumber, const Vertices& corners, bool closed = true)
    {
        AddPlainString(bound_, id, AddCornerPoints(firstNumber, corners, closed));
    }
    void WriteContours(const std::vector<std::pair<int, Vertices>>& lines)
    {
        FixtureBytes bytes = ContourFileStart();
        for (const auto& [closed, vertices] : lines)
            ContourLineRecord(bytes, closed, 3.0, true, {4.0}, vertices);
        contourBytes_ = bytes.Bytes();
        WriteBytes(ContourPath(), contourBytes_);
    }
    std::filesystem::path ContourPath() const { return folder_ / "job.C01"; }
    std::vector<ContourLine> Lines() const { return ContourLinesOf(FileBytes(ContourPath())); }
    std::vector<Vertices> Pieces() const
    {
        std::vector<Vertices> pieces;
        for (const ContourLine& line : Lines())
            pieces.push_back(Rounded(line));
        return pieces;
    }
    int Clip() { return contours_.ClipToBoundaries(&bound_, questions_, {}); }
    bool FileUnchanged() const { return FileBytes(ContourPath()) == contourBytes_; }

    CStringFolder bound_;
    CContourSet contours_;
    ScriptedBoundaryQuestions questions_;
    std::vector<std::uint8_t> contourBytes_;
};

// A line across the square (0, 0)-(10, 10) at northing 5.
const Vertices kAcross{{-5, 5}, {15, 5}};

struct SideCase {
    const char* name;
    std::vector<std::pair<const char*, std::array<double, 4>>> boundaries;
    std::vector<Vertices> kept;
};

TEST_F(ContourClippingTest, PiecesAreKeptByTheSidesOfTheBoundaries)
{
    const std::vector<SideCase> cases{
        {"only inside", {{"I1", {0, 0, 10, 10}}}, {{{-5, 5}, {0, 5}}, {{10, 5}, {15, 5}}}},
        {"only outside", {{"O1", {0, 0, 10, 10}}}, {{{0, 5}, {10, 5}}}},
        {"both", {{"O1", {0, 0, 10, 10}}, {"i2", {4, -1, 6, 11}}}, {{{0, 5}, {4, 5}}, {{6, 5}, {10, 5}}}},
        {"two outside",
         {{"O1", {0, 0, 2, 10}}, {"o2", {8, 0, 12, 10}}},
         {{{0, 5}, {2, 5}}, {{8, 5}, {12, 5}}}},
    };
    int firstNumber = 1;
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        while (bound_.GetStore().GetStringCount() > 0)
            bound_.RemoveString(0);
        for (const auto& [id, box] : c.boundaries) {
            AddRectangle(id, firstNumber, box[0], box[1], box[2], box[3]);
            firstNumber += 4;
        }
        WriteContours({{0, kAcross}});
        EXPECT_EQ(Clip(), 1);
        EXPECT_EQ(Pieces(), c.kept);
        for (const ContourLine& line : Lines()) {
            EXPECT_EQ(line.level, 3.0);
            EXPECT_TRUE(line.major);
            EXPECT_THAT(line.labels, IsEmpty());
        }
    }
    EXPECT_EQ(questions_.sidesAsked, 0);
    EXPECT_EQ(questions_.openAsked, 0);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ContourClippingTest, AVertexOnTheBoundaryIsWhereTheLineIsSplit)
{
    AddRectangle("I1", 1, 0, 0, 10, 10);
    // The second vertex lies 0.001 inside the west side, the third on the east side.
    WriteContours({{0, {{-5, 5}, {0.001, 5}, {5, 5}, {10, 5}, {15, 5}}}});
    EXPECT_EQ(Clip(), 1);
    EXPECT_THAT(Pieces(), ElementsAre(Vertices{{-5, 5}, {0.001, 5}}, Vertices{{10, 5}, {15, 5}}));
}

TEST_F(ContourClippingTest, AClosedLineIsWrittenClosedOnlyWhenItIsNotCut)
{
    AddRectangle("O1", 1, 0, 0, 10, 10);
    const Vertices crossing{{2, 2}, {12, 2}, {12, 8}, {2, 8}, {2, 2}};
    const Vertices within{{3, 3}, {7, 3}, {7, 7}, {3, 3}};
    WriteContours({{1, crossing}, {1, within}});
    EXPECT_EQ(Clip(), 1);
    const std::vector<ContourLine> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Pieces of the cut line: from its start to the east side, and from the east side back.
    EXPECT_EQ(Rounded(lines[0]), (Vertices{{2, 2}, {10, 2}}));
    EXPECT_EQ(Rounded(lines[1]), (Vertices{{10, 8}, {2, 8}, {2, 2}}));
    EXPECT_FALSE(lines[0].closed);
    EXPECT_FALSE(lines[1].closed);
    EXPECT_EQ(Rounded(lines[2]), within);
    EXPECT_TRUE(lines[2].closed);
}

TEST_F(ContourClippingTest, ALineCrossingABoundaryOftenKeepsEveryCrossing)
{
    // 150 segments each crossing the south side of the boundary once.
    AddRectangle("O1", 1, -1, 0, 200, 5);
    Vertices zigzag;
    for (int k = 0; k <= 150; ++k)
        zigzag.emplace_back(k, k % 2 == 0 ? -1.0 : 1.0);
    WriteContours({{0, zigzag}});
    EXPECT_EQ(Clip(), 1);
    const std::vector<Vertices> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 75u);
    EXPECT_EQ(pieces.front(), (Vertices{{0.5, 0}, {1, 1}, {1.5, 0}}));
    EXPECT_EQ(pieces.back(), (Vertices{{148.5, 0}, {149, 1}, {149.5, 0}}));
}

TEST_F(ContourClippingTest, LinesOfFewerThanTwoVerticesAreDropped)
{
    AddRectangle("O1", 1, 0, 0, 10, 10);
    WriteContours({{0, {{5, 5}}}, {0, {{1, 1}, {2, 2}}}});
    EXPECT_EQ(Clip(), 1);
    EXPECT_THAT(Pieces(), ElementsAre(Vertices{{1, 1}, {2, 2}}));
}

TEST_F(ContourClippingTest, UndecidedSidesAreAskedAndAnOpenStringIsLeftOut)
{
    AddRectangle("edge", 1, 0, 0, 10, 10);
    AddRectangle("O2", 5, 4, 0, 6, 10, false);
    WriteContours({{0, kAcross}});
    questions_.decideAs = CTriangleSetEx::kRemoveOutside;
    EXPECT_EQ(Clip(), 1);
    EXPECT_EQ(questions_.openAsked, 1);
    EXPECT_EQ(questions_.sidesAsked, 1);
    EXPECT_THAT(Pieces(), ElementsAre(Vertices{{0, 5}, {10, 5}}));
}

TEST_F(ContourClippingTest, EveryRefusalLeavesTheContourFile)
{
    AddRectangle("edge", 1, 0, 0, 10, 10);
    AddRectangle("O2", 5, 4, 0, 6, 10, false);
    WriteContours({{0, kAcross}});
    const std::vector<std::pair<const char*, std::function<void()>>> arrangements{
        {"open strings not ignored", [&] { questions_.ignoreOpen = false; }},
        {"sides dialog cancelled", [&] { questions_.decide = false; }},
    };
    for (const auto& [name, arrange] : arrangements) {
        SCOPED_TRACE(name);
        questions_ = ScriptedBoundaryQuestions();
        arrange();
        EXPECT_EQ(Clip(), 0);
        EXPECT_TRUE(FileUnchanged());
    }
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    questions_ = ScriptedBoundaryQuestions();
    EXPECT_EQ(Clip(), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Must know if boundaries are inside or outside"));
    EXPECT_TRUE(FileUnchanged());
}

TEST_F(ContourClippingTest, WithoutContoursOrBoundariesNothingIsDone)
{
    EXPECT_EQ(Clip(), 0);
    AddRectangle("O1", 1, 0, 0, 10, 10);
    EXPECT_EQ(Clip(), 0);
    WriteContours({{0, kAcross}});
    CStringFolder empty;
    EXPECT_EQ(contours_.ClipToBoundaries(&empty, questions_, {}), 0);
    EXPECT_EQ(contours_.ClipToBoundaries(nullptr, questions_, {}), 0);
    const std::string path = folder_.Folder() + "job.C01";
    EXPECT_THAT(ui_.Messages(),
                ElementsAre("Form contours first " + path + " ", "Form contours first " + path + " ",
                            "No boundary strings defined", "No boundary strings defined"));
    EXPECT_TRUE(FileUnchanged());
}

TEST_F(ContourClippingTest, ABoundaryWithAMissingPointIsRefusedByName)
{
    AddRectangle("O1", 1, 0, 0, 10, 10);
    AddRectangle("I-pond", 5, 2, 2, 4, 4);
    WriteContours({{0, kAcross}});
    store_.DeletePoint(6, true);
    EXPECT_EQ(Clip(), 0);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_THAT(ui_.Messages()[0], ::testing::StartsWith("Boundary string i-pond uses a point"));
    EXPECT_TRUE(FileUnchanged());
}

TEST_F(ContourClippingTest, ASegmentCrossingOneBoundaryTooOftenIsRefused)
{
    // A comb whose teeth cross the line at northing 5 twelve times.
    Vertices comb{{0, 0}};
    for (int k = 0; k < 6; ++k) {
        comb.emplace_back(1 + 2 * k, 10);
        comb.emplace_back(2 + 2 * k, 0);
    }
    AddPolygon("O1", 1, comb);
    WriteContours({{0, kAcross}});
    EXPECT_EQ(Clip(), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Case too complicated"));
    EXPECT_TRUE(FileUnchanged());
}

TEST_F(ContourClippingTest, StoppingLeavesTheContourFile)
{
    AddRectangle("O1", 1, 0, 0, 10, 10);
    WriteContours({{0, kAcross}});
    EXPECT_EQ(contours_.ClipToBoundaries(&bound_, questions_, [] { return true; }), 0);
    EXPECT_TRUE(FileUnchanged());
}

TEST_F(ContourClippingTest, ClippingInAReadOnlyFolderReportsItAndLeavesTheContourFile)
{
    AddRectangle("O1", 1, 0, 0, 10, 10);
    WriteContours({{0, kAcross}});
    folder_.LetOthersOnlyRead();
    const std::string path = folder_.Folder() + "job.C01";
    ChildProcess child(
        [&](ChildProcess&) {
            ScriptedUiServices ui;
            if (Clip() != 0)
                return 2;
            if (ui.Messages().size() != 1 ||
                ui.Messages()[0].find("The contour file " + path + " could not be rewritten") != 0)
                return 3;
            return 0;
        },
        true);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_TRUE(FileUnchanged());
}

TEST(ContourClipperSides, TheIndexedSideOfAPointIsPointInPolygons)
{
    // A star of 300 vertices whose last vertex stops 0.004 short of its first, and points at random,
    // on its vertices, near them and on its edges.
    ContourBoundary star;
    star.side = CTriangleSetEx::kRemoveOutside;
    for (int k = 0; k < 300; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / 300.0;
        const double radius = k % 2 == 0 ? 100.0 : 60.0 + (k % 7);
        star.eastings.push_back(radius * std::cos(angle));
        star.northings.push_back(radius * std::sin(angle));
    }
    star.eastings.push_back(star.eastings.front());
    star.northings.push_back(star.northings.front() + 0.004);
    const ContourClipper clipper({star});
    std::mt19937 random(5);
    std::uniform_real_distribution<double> anywhere(-110.0, 110.0);
    std::uniform_real_distribution<double> jitter(-0.0015, 0.0015);
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 20000; ++k)
        points.emplace_back(anywhere(random), anywhere(random));
    for (std::size_t k = 0; k + 1 < star.eastings.size(); ++k) {
        const double e = star.eastings[k];
        const double n = star.northings[k];
        points.emplace_back(e, n);
        points.emplace_back(e + jitter(random), n + jitter(random));
        points.emplace_back((e + star.eastings[k + 1]) / 2.0, (n + star.northings[k + 1]) / 2.0);
        points.emplace_back(e, n + 0.002);
    }
    std::map<int, int> sides;
    for (const auto& [e, n] : points) {
        const int expected = PointInPolygon(star.eastings.data(), star.northings.data(),
                                            static_cast<int>(star.eastings.size()), e, n);
        ASSERT_EQ(clipper.BoundarySide(0, e, n), expected) << e << ", " << n;
        ++sides[expected];
    }
    EXPECT_EQ(sides.size(), 3u) << "inside, outside and on the boundary all met";
}

TEST_F(ContourClippingTest, CrossingsComeInFileAndVertexOrder)
{
    FixtureBytes bytes = ContourFileStart();
    ContourLineRecord(bytes, 0, 7.0, false, {}, {{0, 0}, {10, 10}});
    ContourLineRecord(bytes, 0, 1.0, false, {}, {{9, 0}, {9, 10}});
    ContourLineRecord(bytes, 1, 4.0, true, {}, {{2, -1}, {2, 4}, {4, 4}, {4, -1}, {2, -1}});
    ContourLineRecord(bytes, 0, 9.0, false, {}, {{0, 5}});
    WriteBytes(ContourPath(), bytes.Bytes());
    std::vector<ContourCrossing> crossings;
    contours_.CrossingsWithLine(crossings, 0, 1, 12, 1);
    std::vector<std::array<double, 3>> rounded;
    for (const ContourCrossing& crossing : crossings)
        rounded.push_back({std::round(crossing.easting * 1e6) / 1e6,
                           std::round(crossing.northing * 1e6) / 1e6, crossing.level});
    EXPECT_THAT(rounded, ElementsAre(std::array<double, 3>{1, 1, 7}, std::array<double, 3>{9, 1, 1},
                                     std::array<double, 3>{2, 1, 4}, std::array<double, 3>{4, 1, 4}));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ContourClippingTest, CrossingsWithoutAContourFileSaySo)
{
    std::vector<ContourCrossing> crossings;
    contours_.CrossingsWithLine(crossings, 0, 1, 12, 1);
    EXPECT_THAT(crossings, IsEmpty());
    EXPECT_THAT(ui_.Messages(), ElementsAre("Form contours first " + folder_.Folder() + "job.C01 "));
}

}  // namespace
}  // namespace qm::test
