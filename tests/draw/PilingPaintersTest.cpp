/*
 * Checks the displacement diagrams of piles and the lines of the piling grid at three levels: the
 * bare geometry, the records left on a recording device, and the entries collected for a drawing
 * export. The geometry tests call the functions with plain numbers, while the others open a job
 * through the fixture, because the painters read the plot parameters and the string of piles. An
 * arrow comes out as three lines, its shaft and two head strokes, with an optional label, and most
 * of the expected counts are built from that.
 */
#include "PilingFixture.h"

#include "draw/PilingPainters.h"
#include "draw/PlanLayerPainters.h"
#include "exchange/DrawingExport.h"
#include "jobdb/PointStore.h"
#include "platform/RecordingDeviceContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qm::test {
namespace {

// For results that follow from whole coordinates. The corner tests below allow 1e-3 instead.
constexpr double kTolerance = 1e-9;

void ExpectNear(const WorldPoint& actual, const WorldPoint& expected)
{
    EXPECT_NEAR(actual.easting, expected.easting, kTolerance);
    EXPECT_NEAR(actual.northing, expected.northing, kTolerance);
}

// --- The diagram's arrows -----------------------------------------------------------------------------

// With rotation 90 the pile's first axis runs east: corners A (lower left), B (above A), C (east of
// A) and D (above C) of a square of side 2 about (100, 100). Arrows east and north show positive
// displacements.
const WorldPoint kA{99.0, 99.0};
const WorldPoint kB{99.0, 101.0};
const WorldPoint kC{101.0, 99.0};
const WorldPoint kD{101.0, 101.0};

// Both arrows leave from start: the u arrow runs along the pile's first axis and the v arrow along
// its second. uSide is the side of the u arrow its label goes on, and the v arrow gets the
// opposite one.
struct QuadrantCase {
    double dx;
    double dy;
    WorldPoint start;
    WorldPoint uEnd;
    int uSide;
    WorldPoint vEnd;
};

class PileQuadrantTest : public ::testing::TestWithParam<QuadrantCase> {};

TEST_P(PileQuadrantTest, TheArrowsStartAtTheCornerOfTheDisplacementsSigns)
{
    // The start is the corner from which both arrows can follow the square's sides in the
    // direction of the displacement. East 0.01 and south 0.02 start at B, the upper left, with u
    // running east to D and v south to A. The side is 1 when the two signs agree and -1 when they
    // differ.
    const QuadrantCase& c = GetParam();
    const std::vector<PileArrow> arrows =
        PileDiagramArrows({100.0, 100.0}, 2.0, 90.0, c.dx, c.dy, kPileAxesPlain);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_NEAR(arrows[0].from.easting, c.start.easting, 1e-3);
    EXPECT_NEAR(arrows[0].from.northing, c.start.northing, 1e-3);
    EXPECT_NEAR(arrows[0].to.easting, c.uEnd.easting, 1e-3);
    EXPECT_NEAR(arrows[0].to.northing, c.uEnd.northing, 1e-3);
    EXPECT_EQ(arrows[0].side, c.uSide);
    EXPECT_NEAR(arrows[1].to.easting, c.vEnd.easting, 1e-3);
    EXPECT_NEAR(arrows[1].to.northing, c.vEnd.northing, 1e-3);
    EXPECT_EQ(arrows[1].side, -c.uSide);
    EXPECT_EQ(arrows[0].label, "");
}

INSTANTIATE_TEST_SUITE_P(Quadrants, PileQuadrantTest,
                         ::testing::Values(QuadrantCase{0.01, 0.02, kA, kC, 1, kB},
                                           QuadrantCase{0.01, -0.02, kB, kD, -1, kA},
                                           QuadrantCase{-0.01, -0.02, kD, kB, 1, kC},
                                           QuadrantCase{-0.01, 0.02, kC, kA, -1, kD}));

TEST(PileDiagramTest, TheAxesLabelsAreMillimetresInThePilesFrame)
{
    const std::vector<PileArrow> arrows =
        PileDiagramArrows({0.0, 0.0}, 1.0, 90.0, 0.012, -0.004, kPileAxesLabelled);
    ASSERT_EQ(arrows.size(), 2u);
    // Labels are whole millimetres padded to four characters, without a sign: -0.004 m reads 4,
    // and the arrow's direction shows that it is negative.
    EXPECT_EQ(arrows[0].label, "  12");
    EXPECT_EQ(arrows[1].label, "   4");
    // Turned with the pile: at rotation 0 the first axis runs north, so the east displacement is v.
    const std::vector<PileArrow> turned =
        PileDiagramArrows({0.0, 0.0}, 1.0, 0.0, 0.012, 0.0, kPileAxesLabelled);
    EXPECT_EQ(turned[0].label, "   0");
    EXPECT_EQ(turned[1].label, "  12");
}

TEST(PileDiagramTest, OneArrowPointsAlongTheDisplacement)
{
    // The arrow is as long as the diagram's side, whatever the displacement. (0.03, 0.04) is 0.05
    // m long, hence the label 50, and its direction (0.6, 0.8) times 5 gives (3, 4) from the
    // centre.
    const std::vector<PileArrow> arrows =
        PileDiagramArrows({10.0, 10.0}, 5.0, 90.0, 0.03, 0.04, kPileDirectionLabelled);
    ASSERT_EQ(arrows.size(), 1u);
    ExpectNear(arrows[0].from, {10.0, 10.0});
    ExpectNear(arrows[0].to, {13.0, 14.0});
    EXPECT_EQ(arrows[0].label, "  50");
    EXPECT_EQ(PileDiagramArrows({10.0, 10.0}, 5.0, 90.0, 0.03, 0.04, kPileDirectionPlain)[0].label, "");
}

TEST(PilingGridLinesTest, FourAndThreeSpacingsGiveFourLinesOneWayAndFiveTheOther)
{
    PilingGridValues values;
    values.firstOrigin = values.secondOrigin = {0.0, 0.0};
    values.firstBearing = 90.0;
    values.firstSpacing = "4*6";
    values.secondSpacing = "3*5";
    const std::vector<PilingGridLine> lines = PilingGridLines(PilingGridNodes(values));
    // Four spacings have five nodes and three have four. The first four lines run along the first
    // axis, so index 3 is the northernmost, at 3 x 5 = 15 m. The five across follow, so index 8 is
    // the easternmost, at 4 x 6 = 24 m.
    ASSERT_EQ(lines.size(), 4u + 5u);
    ExpectNear(lines[3].from, {0.0, 15.0});
    ExpectNear(lines[3].to, {24.0, 15.0});
    ExpectNear(lines[8].from, {24.0, 0.0});
    ExpectNear(lines[8].to, {24.0, 15.0});
}

// --- On a device --------------------------------------------------------------------------------------

class PilingPaintTest : public PilingFixture {
protected:
    // The window's lower left corner is (990, 1990) at 20 pixels a metre, so node A1 at (1000,
    // 2000) lands 200 pixels in from the left and 200 up from the bottom, at (200, 400) on a
    // device 600 pixels high. Pile display is switched on here, so a test that wants it off must
    // do that after Open.
    void Open(const std::vector<WorldPoint>& displacements)
    {
        OpenJob(PileRecords(displacements));
        SetGrid(1, 1000.0, 2000.0, 90.0, "4*6", 0.0, "3*5");
        ShowWindow(990.0, 1990.0, 20.0);
        plot_->m_pileSymbols = 1;
        plot_->m_scale = 100;  // a diagram of 1 m a side
    }

    static std::vector<DrawRecord> Lines(const RecordingDeviceContext& dc)
    {
        return dc.RecordsOfKind(DrawKind::Line);
    }
    static std::vector<DrawRecord> Texts(const RecordingDeviceContext& dc)
    {
        return dc.RecordsOfKind(DrawKind::Text);
    }
};

TEST_F(PilingPaintTest, TheGridIsDrawnInDashedLinesBetweenScreenPositions)
{
    Open({});
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);
    DrawPilingGrid(context);
    const std::vector<DrawRecord> lines = Lines(dc);
    // Four lines along the first axis and five across.
    ASSERT_EQ(lines.size(), 9u);
    for (const DrawRecord& line : lines)
        EXPECT_EQ(line.state.pen, (Pen{PenStyle::Dash, 1, Rgb{0, 0, 0}}));
    // Row 1 from (1000, 2000) to (1024, 2000): 10 m and 34 m from the window's west edge.
    EXPECT_EQ(lines[0].points[0], (DcPoint{200, 400}));
    EXPECT_EQ(lines[0].points[1], (DcPoint{680, 400}));
    // Grid number 0 draws no grid at all.
    plot_->m_pilingGridNumber = 0;
    RecordingDeviceContext hidden;
    PlanPaintContext hiddenContext = Context(&hidden);
    DrawPilingGrid(hiddenContext);
    EXPECT_TRUE(hidden.Records().empty());
}

TEST_F(PilingPaintTest, OnPaperTheGridIsDrawnAtTenUnitsASheetMillimetre)
{
    Open({});
    RecordingDeviceContext dc = PrintedPage();
    PlanPaintContext context = Context(&dc);
    DrawPilingGrid(context);
    const std::vector<DrawRecord> lines = Lines(dc);
    ASSERT_EQ(lines.size(), 9u);
    // 24 m at 1:100 is 240 mm of sheet.
    EXPECT_EQ(lines[0].points[1].x - lines[0].points[0].x, 2400);
}

TEST_F(PilingPaintTest, EachPileWithASurveyedPointNearItGetsTwoLabelledArrows)
{
    // Pile 1's point is about 13 mm away and pile 3's about 424 mm, both near enough to count.
    Open({{0.012, -0.004}, {0.0, 0.5}, {0.3, 0.3}});
    AddPileString({1, 2, 3, 4});
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);
    DrawPiles(context);
    // Pile 2's surveyed point is 0.5 m away and pile 4 has none: piles 1 and 3 only.
    const std::vector<DrawRecord> texts = Texts(dc);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "  12");
    EXPECT_EQ(texts[1].text, "   4");
    // Two piles with two arrows each, and three lines to an arrow.
    EXPECT_EQ(Lines(dc).size(), 4u * 3u);
    // 6 points of sheet at 1:100 over 96 pixels an inch at 20 pixels a metre.
    EXPECT_EQ(texts[0].state.font.height, static_cast<int>(8 * 100 / (96 * 39.37007874015748 / 20.0)));
}

TEST_F(PilingPaintTest, TheClosingVertexOfAClosedStringIsNotDrawnAgain)
{
    Open({{0.01, 0.01}, {0.01, 0.01}, {0.01, 0.01}, {0.01, 0.01}});
    AddPileString({1, 2, 3, 4, 1});
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);
    DrawPiles(context);
    // Five vertices name four piles with two labels each. Drawing pile 1 again would give ten.
    EXPECT_EQ(Texts(dc).size(), 4u * 2u);
}

TEST_F(PilingPaintTest, NothingIsDrawnWhilePileDisplayIsOff)
{
    Open({{0.01, 0.01}});
    AddPileString({1, 2});
    plot_->m_pileSymbols = 0;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);
    DrawPiles(context);
    EXPECT_TRUE(dc.Records().empty());
}

TEST_F(PilingPaintTest, ALabelOnAnArrowPointingWestIsTurnedToReadFromTheLeft)
{
    Open({});
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);
    // Both arrows lie on the same line with the same side, and differ only in direction. Turning
    // the westward label round also swaps its side, so it stands on the line while the eastward
    // one hangs below it.
    DrawPileArrow(context, {{1010.0, 2000.0}, {1000.0, 2000.0}, "  30", 1});
    DrawPileArrow(context, {{1000.0, 2000.0}, {1010.0, 2000.0}, "  30", 1});
    const std::vector<DrawRecord> texts = Texts(dc);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].state.font.escapement, 0);
    EXPECT_EQ(texts[0].state.textAlign, (TextAlign{HorizontalAlign::Centre, VerticalAlign::Bottom}));
    EXPECT_EQ(texts[1].state.font.escapement, 0);
    EXPECT_EQ(texts[1].state.textAlign, (TextAlign{HorizontalAlign::Centre, VerticalAlign::Top}));
    // Halfway between 1000 and 1010 east is 15 m from the window's edge, or 300 pixels.
    EXPECT_EQ(texts[0].points[0], (DcPoint{300, 400}));
    // The line and the two strokes of the head at its west end.
    const std::vector<DrawRecord> lines = Lines(dc);
    ASSERT_EQ(lines.size(), 6u);
    // Three lines belong to each arrow, so indices 1 and 2 are the first arrow's head: both
    // strokes leave the tip and run 4 pixels back, one to each side.
    EXPECT_EQ(lines[1].points[0], (DcPoint{200, 400}));
    EXPECT_EQ(lines[1].points[1], (DcPoint{204, 396}));
    EXPECT_EQ(lines[2].points[1], (DcPoint{204, 404}));
}

// --- Into a drawing export ------------------------------------------------------------------------------

TEST_F(PilingPaintTest, TheGridGoesToItsLayerAndEachPileToABlock)
{
    Open({{0.012, -0.004}, {0.01, 0.0}});
    AddPileString({1, 2});
    CDrawingExport collector;
    ExportPilingGrid(collector, *plot_);
    // Checked before the piles are exported. Their lines are looked for in the block stream below,
    // not among these.
    ASSERT_EQ(collector.Lines().size(), 9u);
    EXPECT_EQ(collector.Layers()[collector.Lines()[0].layer].name, "PILINGGRID");
    ExportPiles(collector, document_, *plot_);
    int blocks = 0;
    int blockLines = 0;
    for (const ExportBlockEntry& entry : collector.BlockStream()) {
        if (const auto* begin = std::get_if<ExportBlockBegin>(&entry)) {
            // Block names count up from 1 in the order of the piles, so the counter is raised
            // before it is compared.
            EXPECT_EQ(begin->name, "block" + std::to_string(++blocks));
        } else if (const auto* line = std::get_if<ExportLine>(&entry)) {
            ++blockLines;
            EXPECT_EQ(collector.Layers()[line->layer].name, "PILING");
        }
    }
    EXPECT_EQ(blocks, 2);
    // Two piles, two arrows each, three lines to an arrow.
    EXPECT_EQ(blockLines, 2 * 2 * 3);
    // The last pile's block has to be closed too, not just those followed by another.
    EXPECT_FALSE(collector.IsBlockOpen());
}

TEST_F(PilingPaintTest, TheRegisteredStepsAddToTheCollectorWhileExporting)
{
    Open({{0.012, -0.004}});
    AddPileString({1});
    // The registrations outlive this test, so it removes both at the end. The checks between are
    // of the kind that carry on after a failure, so the removal is still reached.
    RegisterPilingPainters();
    CDrawingExport collector;
    PlanPaintContext context = Context(nullptr);
    // The context has no device. With a collector set, the registered steps add to it instead of
    // painting.
    context.collector = &collector;
    PlanLayerPainters::Paint(PlanLayer::PilingGrid, context);
    EXPECT_EQ(collector.Lines().size(), 9u);
    PlanLayerPainters::Paint(PlanLayer::Piles, context);
    const auto begins = std::count_if(
        collector.BlockStream().begin(), collector.BlockStream().end(),
        [](const ExportBlockEntry& entry) { return std::holds_alternative<ExportBlockBegin>(entry); });
    EXPECT_EQ(begins, 1);
    PlanLayerPainters::Unregister(PlanLayer::PilingGrid);
    PlanLayerPainters::Unregister(PlanLayer::Piles);
}

TEST(PileArrowExportTest, TheLabelSitsBesideTheArrow)
{
    CDrawingExport collector;
    // An arrow 10 long pointing west, with its label on side 1.
    ExportPileArrow(collector, {{0.0, 0.0}, {-10.0, 0.0}, "  25", 1});
    ASSERT_EQ(collector.Lines().size(), 3u);
    ASSERT_EQ(collector.Texts().size(), 1u);
    const ExportText& text = collector.Texts()[0];
    EXPECT_EQ(text.text, "  25");
    EXPECT_NEAR(text.height, 3.0, 1e-9);
    // West turns to east with the side swapped: the label 0.2 of the length north of the middle,
    // reading east, on its baseline.
    EXPECT_NEAR(text.e, -5.0, 1e-9);
    EXPECT_NEAR(text.n, 2.0, 1e-9);
    EXPECT_NEAR(text.rotation, 0.0, 1e-9);
    EXPECT_EQ(text.hJust, kTextCentre);
    EXPECT_EQ(text.vJust, 0);
    EXPECT_EQ(text.style, "standard");
}

}  // namespace
}  // namespace qm::test
