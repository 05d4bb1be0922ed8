/*
 * Draws strings, which are chains of numbered points, on a recording device and compares the
 * recorded lines, arcs, ellipses and polygons with expected pixels, paper units or the output of
 * the pattern classes. A test first calls OpenPoints, which creates the points and sets lots_,
 * then adds strings to that folder and draws through one of the helpers for screen, paper or
 * fills. lots_ is null until OpenPoints has run, so this order is fixed. Fill tests also put their
 * class definitions and hatch patterns in place before they draw. The parameterised suites run one
 * body over several symbols, targets, directions, colours or windows.
 */
#include "draw/StringFolderPainter.h"

#include "StringPaintFixture.h"
#include "draw/DrawingAbortCheck.h"
#include "draw/HatchLibrary.h"
#include "draw/LineTypeSet.h"
#include "platform/RecordingDeviceContext.h"
#include "plot/PlotControlParams.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr std::uint32_t kGreenFill = 0x00FF00;
// A pattern of level lines 12.5 device units apart.
constexpr const char* kHatchFile = "*LINES,level lines\n0, 0,0, 0,0.1\n";

// Points are placed half a unit off whole values, so that their pixels and tenths of a millimetre
// do not depend on the last bit of a transform.
class StringFolderPainterTest : public StringPaintFixture {
protected:
    // This override hides the base SetUp from the framework, so it must call it by name, and does
    // so before it sets the window. With this window one world unit is one pixel and y runs
    // downwards: the world point (100.5, 100.5) has y 600 - 100.5 = 499.5 and lands on pixel (100,
    // 499).
    void SetUp() override
    {
        StringPaintFixture::SetUp();
        ShowWindow(0, 0, 1.0);
    }

    // On the screen a world position (e + 0.5, n + 0.5) has the pixel (e, 599 - n).
    void OpenPoints(const std::vector<CPointRecord>& records)
    {
        OpenJob(records);
        // AddString takes this folder by reference, so a test that adds a string before calling
        // OpenPoints would dereference a null pointer.
        lots_ = &AddFolder("lots");
    }

    void DrawLinesOnScreen(RecordingDeviceContext& dc)
    {
        const StringDrawingState state = ScreenState(dc);
        CStringFolderPainter(*lots_, state).DrawLines();
    }

    // Expects a device made by PrintedPage. World values come out in tenths of a millimetre here,
    // so 10.05 becomes 100 and 20.05 becomes 200.
    void DrawLinesOnPaper(RecordingDeviceContext& dc)
    {
        const StringDrawingState state = PaperState(dc);
        CStringFolderPainter(*lots_, state).DrawLines();
    }

    // Extents are computed before the painter runs, a step the two line helpers do without.
    // Hatches come from hatches_, so a test that expects a pattern has to call LoadHatches first.
    void DrawFills(RecordingDeviceContext& dc)
    {
        lots_->ComputeStringExtents();
        const StringDrawingState state = ScreenState(dc);
        CStringFolderPainter(*lots_, state).DrawFillsAndHatches(hatches_);
    }

    // The ofstream is a temporary that closes at the end of its own statement, so the pattern text
    // is completely on disk before Load opens the path. Keeping the stream in a named variable
    // would leave the text buffered while it is read. A failing ASSERT here leaves only this
    // helper; the calling test carries on.
    void LoadHatches()
    {
        const auto path = folder_.Path() / "hatch";
        std::ofstream(path) << kHatchFile;
        hatches_.Load(path.string());
        ASSERT_EQ(hatches_.Patterns().size(), 1u);
    }

    // Refers to the folder that AddFolder returned; this class does not delete it.
    CStringFolder* lots_ = nullptr;
    CHatchLibrary hatches_;
};

// --- Lines ----------------------------------------------------------------------------------------

TEST_F(StringFolderPainterTest, AStringOfOneVertexDrawsNothing)
{
    // A single vertex makes no segment. Checking all records, and not just the lines, also rules
    // out a dot or an empty ellipse.
    OpenPoints({MakeRecord(1, 100.5, 100.5)});
    AddString(*lots_, {{1}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(dc.Records(), IsEmpty());
}

TEST_F(StringFolderPainterTest, MissingPointsArePassedOver)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(3, 300.5, 100.5), MakeRecord(4, 300.5, 200.5)});
    // Number 2 has no point record. Vertex 1 is therefore joined straight to 3, giving (100, 499)
    // to (300, 499), and the string goes on to 4 without a gap.
    AddString(*lots_, {{1}, {2}, {3}, {4}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(LinesOf(dc),
                ElementsAre(RecordedLine{{100, 499}, {300, 499}}, RecordedLine{{300, 499}, {300, 399}}));
}

TEST_F(StringFolderPainterTest, AScreenLineIsClippedToTheDevice)
{
    // The line starts about 100 pixels left of the screen. The expected record begins at x 0,
    // which shows that the painter cuts the line before the device receives it.
    OpenPoints({MakeRecord(1, -99.5, 100.5), MakeRecord(2, 100.5, 100.5)});
    AddString(*lots_, {{1}, {2}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(LinesOf(dc), ElementsAre(RecordedLine{{0, 499}, {100, 499}}));
}

TEST_F(StringFolderPainterTest, SegmentsWhollyBesideTheWindowAreNotDrawnButLetTheStringGoOn)
{
    // The first segment runs from x -500 to -400 and is dropped. The second starts off the screen
    // as well but enters it, so it must still be drawn from its own start and cut at x 0; leaving
    // the string at the first hidden segment would lose it.
    OpenPoints({MakeRecord(1, -500.5, 100.5), MakeRecord(2, -400.5, 100.5), MakeRecord(3, 100.5, 100.5)});
    AddString(*lots_, {{1}, {2}, {3}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(LinesOf(dc), ElementsAre(RecordedLine{{0, 499}, {100, 499}}));
}

TEST_F(StringFolderPainterTest, AStringWhoseFirstVertexLiesBeyondTheDeviceRangeDrawsNoSegment)
{
    // The first vertex has y 600 - 40000.5, about -39400. The segment from 2 to 3 lies wholly on
    // the screen, yet nothing is recorded: a first vertex out of range gives up the whole string,
    // unlike one that is merely off the screen.
    OpenPoints({MakeRecord(1, 100.5, 40000.5), MakeRecord(2, 100.5, 100.5), MakeRecord(3, 300.5, 100.5)});
    AddString(*lots_, {{1}, {2}, {3}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(dc.Records(), IsEmpty());
}

struct EndStyleCase {
    const char* name;
    int endStyle;
    // Full size of the symbol in millimetres. A segment is shortened by half of it at each end, so
    // 2.0 takes away 10 paper units per end and 0.0 takes away nothing.
    double widthMm;
    std::vector<RecordedLine> lines;
};

class StringEndStyleTest : public StringFolderPainterTest,
                           public ::testing::WithParamInterface<EndStyleCase> {};

// On paper (0.1 mm units) the points lie at (100, 200), (500, 200) and (500, 600).
TEST_P(StringEndStyleTest, CircleSymbolsStopPrintedSegmentsHalfTheirSizeShortOfEachEnd)
{
    OpenPoints({MakeRecord(1, 10.05, 20.05), MakeRecord(2, 50.05, 20.05), MakeRecord(3, 50.05, 60.05)});
    AddString(*lots_, {{1}, {2}, {3}});
    // The symbol is set on the folder, not on the one string, and must be in place before the
    // lines are drawn.
    SetEndStyle(*lots_, GetParam().endStyle, GetParam().widthMm);
    RecordingDeviceContext dc = PrintedPage();
    DrawLinesOnPaper(dc);
    EXPECT_EQ(LinesOf(dc), GetParam().lines);
}

// Expected where the symbol does not shorten the line: crosses, dots, the by-layer style and a
// circle of size 0 let segments run right to the points.
const std::vector<RecordedLine> kPointToPoint = {{{100, 200}, {500, 200}}, {{500, 200}, {500, 600}}};
// Each segment loses 10 units along its own direction at both ends: 100 to 500 becomes 110 to 490
// in x, and 200 to 600 becomes 210 to 590 in y. The inner vertex is thus left free on both sides.
const std::vector<RecordedLine> kOneMillimetreInside = {{{110, 200}, {490, 200}}, {{500, 210}, {500, 590}}};

INSTANTIATE_TEST_SUITE_P(Symbols, StringEndStyleTest,
                         ::testing::Values(EndStyleCase{"Cross", kSymbolCross, 2.0, kPointToPoint},
                                           EndStyleCase{"Dot", kSymbolDot, 2.0, kPointToPoint},
                                           EndStyleCase{"ByLayer", kSymbolByLayer, 2.0, kPointToPoint},
                                           EndStyleCase{"Circle", kSymbolCircle, 2.0, kOneMillimetreInside},
                                           EndStyleCase{"DoubleCircle", kSymbolDoubleCircle, 2.0,
                                                        kOneMillimetreInside},
                                           EndStyleCase{"CircleOfNoSize", kSymbolCircle, 0.0, kPointToPoint}),
                         CaseName());

struct CircleCase {
    const char* name;
    bool paper;
    DcRect bounds;
};

// Covers a string whose arc starts and ends at the same point, on both targets.
class FullCircleTest : public StringFolderPainterTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(FullCircleTest, StartCentreStartDrawsAnOutlinedEllipse)
{
    if (GetParam().paper)
        OpenPoints({MakeRecord(1, 110.05, 100.05), MakeRecord(2, 100.05, 100.05)});
    else
        OpenPoints({MakeRecord(1, 450.5, 300.5), MakeRecord(2, 400.5, 300.5)});
    // A vertex with a direction is the centre of an arc from the vertex before it to the one after
    // it. Both neighbours are point 1 here, which means a full turn and not an arc of no length.
    AddString(*lots_, {{1}, {2, kArcClockwise}, {1}});
    RecordingDeviceContext dc = GetParam().paper ? PrintedPage() : RecordingDeviceContext{};
    if (GetParam().paper)
        DrawLinesOnPaper(dc);
    else
        DrawLinesOnScreen(dc);
    ASSERT_EQ(dc.Records().size(), 1u);
    const DrawRecord& circle = dc.Records()[0];
    EXPECT_EQ(circle.kind, DrawKind::Ellipse);
    // On the screen the centre is pixel (400, 299) and the radius 50, giving x 350 to 450 and y
    // 249 to 349. On paper the centre is (1000, 1000) and the radius 10 mm, or 100 units, giving
    // 900 to 1100 both ways.
    EXPECT_EQ(circle.rect, GetParam().bounds);
    // A line string covers nothing beneath it.
    EXPECT_EQ(circle.state.brush.style, BrushStyle::Null);
    // The null brush is in force only while the ellipse is drawn; afterwards the device has its
    // default brush again.
    EXPECT_EQ(dc.State().brush, Brush{});
}

INSTANTIATE_TEST_SUITE_P(Targets, FullCircleTest,
                         ::testing::Values(CircleCase{"Screen", false, {350, 249, 450, 349}},
                                           CircleCase{"Paper", true, {900, 900, 1100, 1100}}),
                         CaseName());

struct ArcCase {
    const char* name;
    int direction;
    // First end handed to the device, which turns anticlockwise from it to the second. A clockwise
    // arc is therefore passed with its ends swapped: from the north point (400, 199) back to the
    // west point (300, 299), which covers the same quarter.
    DcPoint arcStart;
    DcPoint arcEnd;
};

class ScreenArcTest : public StringFolderPainterTest, public ::testing::WithParamInterface<ArcCase> {};

// The quarter from the west of the centre to its north: start (300, 299), end (400, 199).
TEST_P(ScreenArcTest, TurnsAnticlockwiseOnTheDevice)
{
    OpenPoints({MakeRecord(1, 300.5, 300.5), MakeRecord(2, 400.5, 300.5), MakeRecord(3, 400.5, 400.5)});
    // The points are the same in both cases, and only the direction differs. Clockwise from west
    // to north is a quarter turn, while anticlockwise is the remaining three quarters through
    // south and east.
    AddString(*lots_, {{1}, {2, GetParam().direction}, {3}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    ASSERT_EQ(dc.Records().size(), 1u);
    const DrawRecord& arc = dc.Records()[0];
    EXPECT_EQ(arc.kind, DrawKind::Arc);
    // The rectangle bounds the whole circle and not just the arc: centre (400, 299) with radius
    // 100. It is the same for both directions, so only the order of the ends tells them apart.
    EXPECT_EQ(arc.rect, (DcRect{300, 199, 500, 399}));
    EXPECT_THAT(arc.points, ElementsAre(GetParam().arcStart, GetParam().arcEnd));
}

INSTANTIATE_TEST_SUITE_P(Directions, ScreenArcTest,
                         ::testing::Values(ArcCase{"Clockwise", kArcClockwise, {400, 199}, {300, 299}},
                                           ArcCase{
                                               "Anticlockwise", kArcAnticlockwise, {300, 299}, {400, 199}}),
                         CaseName());

TEST_F(StringFolderPainterTest, ATinyArcIsDrawnAsAStraightLine)
{
    // The radius is about 100 but the ends are only two pixels apart. The end's 100.48 keeps it on
    // the circle and still falls on row 499, since 600 - 100.48 = 499.52.
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 100.5, 0.5), MakeRecord(3, 102.5, 100.48)});
    AddString(*lots_, {{1}, {2, kArcClockwise}, {3}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(dc.RecordsOfKind(DrawKind::Arc), IsEmpty());
    EXPECT_THAT(LinesOf(dc), ElementsAre(RecordedLine{{100, 499}, {102, 499}}));
}

TEST_F(StringFolderPainterTest, AnArcCentreAsTheLastVertexEndsTheString)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 200.5, 100.5), MakeRecord(3, 200.5, 200.5)});
    // The centre has no vertex after it, so the arc has no end. Drawing stops at vertex 2, and no
    // line may run on to the centre itself.
    AddString(*lots_, {{1}, {2}, {3, kArcClockwise}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(LinesOf(dc), ElementsAre(RecordedLine{{100, 499}, {200, 499}}));
    // LinesOf sees lines only; the total count rules out an arc or ellipse beside the one line.
    EXPECT_EQ(dc.Records().size(), 1u);
}

TEST_F(StringFolderPainterTest, AnArcWhoseCentreLiesBeyondTheDeviceRangeIsDrawnAsItsChord)
{
    // The centre lies about 50000 units below the screen, while both ends are visible. The arc
    // falls back to the straight line between its ends, and the segment from 3 to 4 still follows,
    // so the string is not given up as it is for a first vertex out of range.
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 110.5, -50000.5), MakeRecord(3, 120.5, 100.5),
                MakeRecord(4, 120.5, 200.5)});
    AddString(*lots_, {{1}, {2, kArcClockwise}, {3}, {4}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(dc.RecordsOfKind(DrawKind::Arc), IsEmpty());
    EXPECT_THAT(LinesOf(dc),
                ElementsAre(RecordedLine{{100, 499}, {120, 499}}, RecordedLine{{120, 499}, {120, 399}}));
}

TEST_F(StringFolderPainterTest, AfterAnArcTheNextSegmentStartsAtItsEnd)
{
    OpenPoints({MakeRecord(1, 300.5, 300.5), MakeRecord(2, 400.5, 300.5), MakeRecord(3, 400.5, 400.5),
                MakeRecord(4, 500.5, 400.5)});
    AddString(*lots_, {{1}, {2, kArcClockwise}, {3}, {4}});
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    ASSERT_EQ(dc.Records().size(), 2u);
    EXPECT_EQ(dc.Records()[0].kind, DrawKind::Arc);
    // The line has to start at (400, 199), the end of the arc. Starting it at the vertex just
    // before in the list would wrongly begin at the centre (400, 299) or the old start.
    EXPECT_THAT(LinesOf(dc), ElementsAre(RecordedLine{{400, 199}, {500, 199}}));
}

struct ColourCase {
    const char* name;
    bool paper;
    // Only a comparison with 0 is made on this value: 0 switches the black-background flag on, and
    // any other value switches it off.
    std::uint32_t background;
    // Colour word with red in its lowest byte: 0x0000FF is expected back as (255, 0, 0).
    std::uint32_t penWord;
    Rgb colour;
};

class StringColourTest : public StringFolderPainterTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(StringColourTest, DrawsWithASolidPenOfTheLineWidthInTheStringsColour)
{
    OpenPoints({MakeRecord(1, 10.05, 20.05), MakeRecord(2, 50.05, 20.05)});
    const int s = AddString(*lots_, {{1}, {2}}, GetParam().penWord);
    // The line group becomes the pen width, so the recorded pen is expected to be 3 wide on the
    // screen and on paper alike.
    lots_->GetStore().SetLineGroup(s, 3);
    RecordingDeviceContext dc = GetParam().paper ? PrintedPage() : RecordingDeviceContext{};
    StringDrawingState state = GetParam().paper ? PaperState(dc) : ScreenState(dc);
    // The paper case has this flag on as well and still expects black, which proves that the
    // change to white belongs to the screen and does not follow from the flag alone.
    state.m_blackBackground = GetParam().background == 0;
    CStringFolderPainter(*lots_, state).DrawLines();
    const auto lines = dc.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // Pen and background mode are read from the state stored with the line, because by the time
    // DrawLines returns the device has its old state back.
    EXPECT_EQ(lines[0].state.pen, (Pen{PenStyle::Solid, 3, GetParam().colour}));
    EXPECT_EQ(lines[0].state.backgroundMode, BackgroundMode::Transparent);
    // The device gets its own pen and background mode back.
    EXPECT_EQ(dc.State().pen, Pen{});
    EXPECT_EQ(dc.State().backgroundMode, BackgroundMode::Opaque);
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, StringColourTest,
    ::testing::Values(ColourCase{"BlackOnBlackScreenIsWhite", false, 0, 0x000000, kWhite},
                      ColourCase{"NearBlackOnBlackScreenIsWhite", false, 0, 0x000001, kWhite},
                      ColourCase{"RedOnBlackScreenStaysRed", false, 0, 0x0000FF, kRed},
                      ColourCase{"BlackOnWhiteScreenStaysBlack", false, 0xFFFFFF, 0x000000, kBlack},
                      ColourCase{"BlackOnPaperStaysBlack", true, 0, 0x000000, kBlack}),
    CaseName());

struct LineTypeCase {
    const char* name;
    bool paper;
    DcPoint from;
    DcPoint to;
};

class StringLineTypeTest : public StringFolderPainterTest,
                           public ::testing::WithParamInterface<LineTypeCase> {};

TEST_P(StringLineTypeTest, PatternedSegmentsAreLaidByTheLineTypes)
{
    if (GetParam().paper)
        OpenPoints({MakeRecord(1, 10.05, 20.05), MakeRecord(2, 50.05, 20.05)});
    else
        OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 500.5, 100.5)});
    AddString(*lots_, {{1}, {2}}, 0, kDashedLineType);
    RecordingDeviceContext dc = GetParam().paper ? PrintedPage() : RecordingDeviceContext{};
    if (GetParam().paper)
        DrawLinesOnPaper(dc);
    else
        DrawLinesOnScreen(dc);

    // The expected dashes come from the line type set itself, drawn on a second device of the same
    // kind. The test thus pins the end points and arguments the painter passes on, not the dash
    // lengths.
    RecordingDeviceContext expected = GetParam().paper ? PrintedPage() : RecordingDeviceContext{};
    CLineTypeSet lineTypes;
    lineTypes.Load();
    ASSERT_TRUE(lineTypes.IsDefined(kDashedLineType));
    lineTypes.DrawLine(expected, kDashedLineType, GetParam().from.x, GetParam().from.y, GetParam().to.x,
                       GetParam().to.y, 10.0);
    // Guards the comparison below, which would also hold if both devices had recorded nothing or
    // one plain line.
    EXPECT_GT(LinesOf(dc).size(), 1u);
    EXPECT_EQ(LinesOf(dc), LinesOf(expected));
}

INSTANTIATE_TEST_SUITE_P(Targets, StringLineTypeTest,
                         ::testing::Values(LineTypeCase{"Screen", false, {100, 499}, {500, 499}},
                                           LineTypeCase{"Paper", true, {100, 200}, {500, 200}}),
                         CaseName());

TEST_F(StringFolderPainterTest, InvisibleStringsAreNotDrawn)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 200.5, 100.5)});
    const int s = AddString(*lots_, {{1}, {2}});
    // Visibility is a property of the single string in the folder's store, addressed by the index
    // that AddString returned.
    lots_->GetStore().SetStringVisible(s, 0);
    RecordingDeviceContext dc;
    DrawLinesOnScreen(dc);
    EXPECT_THAT(dc.Records(), IsEmpty());
}

// --- In view --------------------------------------------------------------------------------------

struct WindowCase {
    const char* name;
    double minE, minN, maxE, maxN;
    bool inView;
};

class MarkInViewTest : public StringFolderPainterTest, public ::testing::WithParamInterface<WindowCase> {};

// The string's extent is 100..300 by 100..200, its arc centre at (300, 200) included.
TEST_P(MarkInViewTest, AStringIsInViewWhenItsExtentTouchesTheWindow)
{
    OpenPoints({MakeRecord(1, 100, 100), MakeRecord(2, 200, 100), MakeRecord(3, 300, 200)});
    // The centre, point 3, is the only vertex east of 200 or north of 100. Leaving it out of the
    // extent would shrink that to 100..200 by 100, and the two touching windows would no longer
    // meet it.
    AddString(*lots_, {{1}, {3, kArcClockwise}, {2}});
    const WindowCase& window = GetParam();
    RecordingDeviceContext dc;
    const StringDrawingState state = ScreenState(dc);
    // The marking compares these extents with the window, so they have to be computed after the
    // vertices are added and before MarkStringsInView.
    lots_->ComputeStringExtents();
    CStringFolderPainter(*lots_, state).MarkStringsInView(window.minE, window.minN, window.maxE, window.maxN);
    EXPECT_EQ(lots_->GetStore().IsInView(0), window.inView);
}

// Limits are inclusive: a window starting at 300 still touches the extent, while one starting at
// 300.01 misses it. Each of the last four windows misses on one side only, so every comparison is
// tested by itself.
INSTANTIATE_TEST_SUITE_P(Windows, MarkInViewTest,
                         ::testing::Values(WindowCase{"Inside", 0, 0, 1000, 1000, true},
                                           WindowCase{"TouchingTheWestEdge", 300, 0, 400, 1000, true},
                                           WindowCase{"TouchingTheCentre", 250, 200, 400, 300, true},
                                           WindowCase{"East", 300.01, 0, 400, 1000, false},
                                           WindowCase{"West", 0, 0, 99.99, 1000, false},
                                           WindowCase{"North", 0, 200.01, 1000, 1000, false},
                                           WindowCase{"South", 0, 0, 1000, 99.99, false}),
                         CaseName());

TEST_F(StringFolderPainterTest, AStringWithoutPointsCountsAsInView)
{
    OpenPoints({MakeRecord(1, 100, 100)});
    AddString(*lots_, {{7}, {8}});
    // The mark is cleared first, so that the true expected below must come from MarkStringsInView.
    // Points 7 and 8 do not exist, which leaves the string with no extent to compare.
    lots_->GetStore().SetInView(0, false);
    RecordingDeviceContext dc;
    const StringDrawingState state = ScreenState(dc);
    lots_->ComputeStringExtents();
    CStringFolderPainter(*lots_, state).MarkStringsInView(0, 0, 10, 10);
    EXPECT_TRUE(lots_->GetStore().IsInView(0));
}

TEST_F(StringFolderPainterTest, StringsOutOfViewAreLeftOutOnTheScreenButNotOnPaper)
{
    OpenPoints({MakeRecord(1, 10.05, 20.05), MakeRecord(2, 50.05, 20.05)});
    AddString(*lots_, {{1}, {2}});
    // The mark is cleared by hand, although the points lie inside the window. The screen obeys the
    // mark; the printed page ignores it, since it need not show the same part of the drawing.
    lots_->GetStore().SetInView(0, false);
    RecordingDeviceContext screen;
    DrawLinesOnScreen(screen);
    EXPECT_THAT(screen.Records(), IsEmpty());
    RecordingDeviceContext paper = PrintedPage();
    DrawLinesOnPaper(paper);
    EXPECT_THAT(LinesOf(paper), ElementsAre(RecordedLine{{100, 200}, {500, 200}}));
}

// --- Fills and hatches ----------------------------------------------------------------------------

class StringFillTest : public StringFolderPainterTest {
protected:
    // A closed square lot 100..300 by 100..300 of the class.
    void OpenSquareLot(const std::string& stringClass)
    {
        // Points 1 to 4 run round the square, and the string names vertex 1 again at its end. That
        // repeated vertex is what closes it for filling.
        OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 300.5, 100.5), MakeRecord(3, 300.5, 300.5),
                    MakeRecord(4, 100.5, 300.5)});
        AddString(*lots_, {{1}, {2}, {3}, {4}, {1}}, 0, 1, stringClass);
        LoadHatches();
    }
    // The outline in pixels as the polygon should receive it, with the closing point repeated:
    // five points for four corners.
    static const std::vector<DcPoint>& Square()
    {
        static const std::vector<DcPoint> square = {
            {100, 499}, {300, 499}, {300, 299}, {100, 299}, {100, 499}};
        return square;
    }
};

TEST_F(StringFillTest, AClassWithFillAndHatchOnIsFilledNotHatched)
{
    OpenSquareLot("LOT");
    // Starts as a fill definition and gets the hatch switch and a loaded pattern as well, so a
    // hatch could be drawn if the fill did not take precedence. The single record below shows that
    // it was not.
    CStringClassDef both = FillClass("LOT", kGreenFill);
    both.hatchOn = 1;
    both.hatchName = "LINES";
    classDefs_ = {both};
    RecordingDeviceContext dc;
    DrawFills(dc);
    ASSERT_EQ(dc.Records().size(), 1u);
    const DrawRecord& fill = dc.Records()[0];
    EXPECT_EQ(fill.kind, DrawKind::Polygon);
    EXPECT_EQ(fill.points, Square());
    EXPECT_EQ(fill.state.brush, (Brush{BrushStyle::Solid, Rgb::FromColorRef(kGreenFill)}));
    EXPECT_EQ(dc.State().brush, Brush{});
}

TEST_F(StringFillTest, AHatchClassLaysItsPatternFromTheLabelPoint)
{
    OpenSquareLot("LOT");
    classDefs_ = {HatchClass("LOT", "LINES")};
    RecordingDeviceContext dc;
    DrawFills(dc);
    double e = 0.0;
    double n = 0.0;
    ASSERT_EQ(lots_->FindLabelPoint(0, e, n), 1);
    RecordingDeviceContext expected;
    // The pattern is anchored at the label point, converted to device coordinates with y 600 - n
    // but not cut to a whole pixel. Another anchor would shift the lines and make the comparison
    // fail.
    hatches_.FillPolygon(expected, e, 600.0 - n, "LINES", Square());
    EXPECT_THAT(dc.RecordsOfKind(DrawKind::Polygon), IsEmpty());
    EXPECT_GT(LinesOf(dc).size(), 10u);
    EXPECT_EQ(LinesOf(dc), LinesOf(expected));
}

// A screen that sets the drawing's abort flag, as Escape does, when it draws its third line.
class EscapeAtTheThirdLine : public RecordingDeviceContext {
public:
    explicit EscapeAtTheThirdLine(int& abortFlag) : abortFlag_(abortFlag) {}

protected:
    void DrawLine(DcPoint from, DcPoint to) override
    {
        // The line is recorded first and counted afterwards, so the third line itself is kept.
        // Testing for exactly 3 raises the flag once; later records would not raise it again.
        RecordingDeviceContext::DrawLine(from, to);
        if (Records().size() == 3)
            abortFlag_ = 1;
    }

private:
    int& abortFlag_;
};

TEST_F(StringFillTest, EscapeDuringAHatchStopsItAndTheStringsAfterIt)
{
    OpenSquareLot("LOT");
    // A second lot of the same class on the same points. Had the stop ended only the current
    // hatch, this string would add lines beyond the three.
    AddString(*lots_, {{1}, {2}, {3}, {4}, {1}}, 0, 1, "LOT");
    classDefs_ = {HatchClass("LOT", "LINES")};
    // Declared before the abort check and the device, which are both given this variable; the
    // device keeps a reference to it, so it has to outlive them.
    int abortFlag = 0;
    DrawingAbortCheck abort(abortFlag, false);
    EscapeAtTheThirdLine dc(abortFlag);
    lots_->ComputeStringExtents();
    StringDrawingState state = ScreenState(dc);
    state.m_abort = &abort;
    EXPECT_FALSE(CStringFolderPainter(*lots_, state).DrawFillsAndHatches(hatches_));
    EXPECT_EQ(LinesOf(dc).size(), 3u);
    // The flag raised at the third line is back at 0 when the painter returns, so the caller
    // learns of the stop from the false result and not from the flag.
    EXPECT_EQ(abortFlag, 0);
}

TEST_F(StringFillTest, AStringWithoutAClassNameIsNeitherFilledNorHatched)
{
    OpenSquareLot("");
    // The definition has the same name as the string and both switches on, so comparing names
    // alone would find it. The painter has to leave the string out before it looks for a
    // definition.
    CStringClassDef unnamed = FillClass("", kGreenFill);
    unnamed.hatchOn = 1;
    unnamed.hatchName = "LINES";
    classDefs_ = {unnamed};
    RecordingDeviceContext dc;
    DrawFills(dc);
    EXPECT_THAT(dc.Records(), IsEmpty());
}

TEST_F(StringFillTest, AnOpenStringIsNotFilled)
{
    OpenSquareLot("LOT");
    // Index 4 is the fifth vertex, the repeated point 1. Without it the string keeps its four
    // corners but no longer ends where it began.
    lots_->GetStore().RemoveVertex(0, 4);
    classDefs_ = {FillClass("LOT", kGreenFill)};
    RecordingDeviceContext dc;
    DrawFills(dc);
    EXPECT_THAT(dc.Records(), IsEmpty());
}

TEST_F(StringFillTest, ADefinitionWithNeitherSwitchIsPassedOverForTheNextOfItsName)
{
    OpenSquareLot("LOT");
    CStringClassDef plain;
    plain.className = "LOT";
    // The search passes over the plain definition, then over "lot", because names are compared
    // with regard to case, and stops at the hatch. The last fill has the right name but comes too
    // late, so no polygon may appear.
    classDefs_ = {plain, FillClass("lot", kGreenFill), HatchClass("LOT", "LINES"),
                  FillClass("LOT", kGreenFill)};
    RecordingDeviceContext dc;
    DrawFills(dc);
    EXPECT_THAT(dc.RecordsOfKind(DrawKind::Polygon), IsEmpty());
    EXPECT_GT(LinesOf(dc).size(), 10u);
}

TEST_F(StringFillTest, AnOutlineReachingBeyondTheDeviceRangeIsNotFilled)
{
    // Vertex 2 has x 40000. An outline is dropped as a whole when one of its points is out of
    // range, since leaving out that point would fill a different shape.
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 40000.5, 100.5), MakeRecord(3, 300.5, 300.5)});
    AddString(*lots_, {{1}, {2}, {3}, {1}}, 0, 1, "LOT");
    classDefs_ = {FillClass("LOT", kGreenFill)};
    RecordingDeviceContext dc;
    DrawFills(dc);
    EXPECT_THAT(dc.Records(), IsEmpty());
}

TEST_F(StringFillTest, AStringBesideTheWindowIsNotFilled)
{
    // These points lie to the right of the window at x 900 to 950, well short of the 40000 that is
    // out of range above, so it is the place beside the window that keeps the lot from being
    // filled.
    OpenPoints({MakeRecord(1, 900.5, 100.5), MakeRecord(2, 950.5, 100.5), MakeRecord(3, 950.5, 300.5)});
    AddString(*lots_, {{1}, {2}, {3}, {1}}, 0, 1, "LOT");
    classDefs_ = {FillClass("LOT", kGreenFill)};
    RecordingDeviceContext dc;
    DrawFills(dc);
    EXPECT_THAT(dc.Records(), IsEmpty());
}

// A circle of radius 100 about (400, 300) made of two half circles: 71 steps of 2.5 degrees each
// between the three vertices, 145 outline points in all.
TEST_F(StringFillTest, AnOutlineOfTwoArcsHoldsAllItsPointsForFillAndHatch)
{
    OpenPoints({MakeRecord(1, 300.5, 300.5), MakeRecord(2, 400.5, 300.5), MakeRecord(3, 500.5, 300.5)});
    // Point 2 serves twice as centre: clockwise from 1 to 3 through the north, then from 3 back to
    // 1 through the south. The second string has the same outline but a hatch class, so the two
    // results can be compared.
    AddString(*lots_, {{1}, {2, kArcClockwise}, {3}, {2, kArcClockwise}, {1}}, 0, 1, "FILLED");
    AddString(*lots_, {{1}, {2, kArcClockwise}, {3}, {2, kArcClockwise}, {1}}, 0, 1, "HATCHED");
    LoadHatches();
    classDefs_ = {FillClass("FILLED", kGreenFill), HatchClass("HATCHED", "LINES")};
    RecordingDeviceContext dc;
    DrawFills(dc);

    const auto fills = dc.RecordsOfKind(DrawKind::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    const std::vector<DcPoint>& outline = fills[0].points;
    // 1 start + 71 steps + vertex 3 + 71 steps + closing vertex = 145. Vertex 3 therefore stands
    // at index 72, and a half turn of 180 degrees has 72 intervals of 2.5.
    ASSERT_EQ(outline.size(), 145u);
    EXPECT_EQ(outline.front(), (DcPoint{300, 299}));
    EXPECT_EQ(outline[72], (DcPoint{500, 299}));
    EXPECT_EQ(outline.back(), outline.front());
    // Distances are taken from the centre before it is cut to a pixel, (400.5, 600 - 300.5).
    // Cutting a point moves it by less than 1 on each axis, at most about 1.41 in all, which the
    // tolerance of 1.5 allows.
    for (const DcPoint& point : outline)
        EXPECT_NEAR(std::hypot(point.x - 400.5, point.y - 299.5), 100.0, 1.5) << point.x << "," << point.y;
    // Clockwise from the west through the north: the first step rises on the screen.
    EXPECT_LT(outline[1].y, outline[0].y);

    double e = 0.0;
    double n = 0.0;
    ASSERT_EQ(lots_->FindLabelPoint(1, e, n), 1);
    RecordingDeviceContext expected;
    // The hatch is expected on the outline the fill recorded, so the hatched string must have
    // passed all 145 points too; a shortened outline would give other lines.
    hatches_.FillPolygon(expected, e, 600.0 - n, "LINES", outline);
    const auto hatchLines = LinesOf(dc);
    EXPECT_GT(hatchLines.size(), 10u);
    EXPECT_EQ(hatchLines, LinesOf(expected));
}

TEST_F(StringFillTest, ArcsTurnTheWayOfTheirDirection)
{
    OpenPoints({MakeRecord(1, 300.5, 300.5), MakeRecord(2, 400.5, 300.5), MakeRecord(3, 500.5, 300.5)});
    // Anticlockwise from the west through the south, back along the diameter.
    AddString(*lots_, {{1}, {2, kArcAnticlockwise}, {3}, {1}}, 0, 1, "LOT");
    classDefs_ = {FillClass("LOT", kGreenFill)};
    RecordingDeviceContext dc;
    DrawFills(dc);
    const auto fills = dc.RecordsOfKind(DrawKind::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    const std::vector<DcPoint>& outline = fills[0].points;
    // Start, 71 steps, vertex 3 and the closing vertex 1. The straight way back along the diameter
    // adds no points of its own.
    ASSERT_EQ(outline.size(), 1u + 71u + 1u + 1u);
    // South is a smaller n and so a larger y on the screen. Index 0 and the last two points lie on
    // the diameter at y 299 and are left out.
    for (std::size_t k = 1; k <= 71; ++k)
        EXPECT_GT(outline[k].y, 299) << k;
}

}  // namespace
}  // namespace qm::test
