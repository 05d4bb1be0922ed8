/*
 * Tests the mapping of CWorldDC from world to device coordinates, the lines, marks, polylines and
 * texts drawn through it, and the free function DrawSheetArc. A CWorldDC is first tied to a
 * context by InitForView, InitForExtents or FitExtentsToWindow; drawing then goes to a recording
 * context, whose records are compared with hand-computed points, pens and fonts. World y grows
 * upwards and screen y downwards, so on the 600-pixel client a line at y has device y = 600 - (y -
 * origin) * scale. The derived fixtures add a caller's pen that has to come back after drawing,
 * and a folder with a line type file.
 */
#include "draw/WorldDC.h"

#include "common/DeviceMapping.h"
#include "draw/ColourTables.h"
#include "draw/LineTypeSet.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr ViewClientSize kClient{800, 600};
constexpr int kLimit = static_cast<int>(kDeviceLimit);
// Far outside the range of int at the scales used, so a value has to be limited before it is
// converted, since converting an out-of-range double is undefined.
constexpr double kNull = 1e15;

// One dash of 6 pattern units at the start of every 10.
constexpr const char* kDashedLineTypes = "*2) Dashed\n0,0,6,0\n10\n";

// A printer whose logical 0.1 mm are its device units, with the page mapping set.
RecordingDeviceSetup PrinterSetup(int horzRes, int vertRes)
{
    // 254 dots an inch are 10 a millimetre, so a resolution of 4000 by 3000 stands for a page of
    // 400 by 300 mm without margins.
    RecordingDeviceSetup setup;
    setup.horzRes = horzRes;
    setup.vertRes = vertRes;
    setup.logPixelsX = 254;
    setup.logPixelsY = 254;
    setup.physicalWidth = horzRes;
    setup.physicalHeight = vertRes;
    setup.printing = true;
    return setup;
}

void UsePageMapping(RecordingDeviceContext& dc)
{
    // In this mode y grows upwards from the origin, which starts at the top left; moving it down
    // by the page height brings positive y onto the page.
    dc.SetMapMode(MapMode::LoMetric);
    dc.SetViewportOrigin({0, dc.GetDeviceCaps(DeviceCap::VertRes)});
}

std::vector<DcPoint> LineEnds(const RecordingDeviceContext& dc)
{
    std::vector<DcPoint> ends;
    for (const DrawRecord& line : dc.RecordsOfKind(DrawKind::Line))
        ends.push_back(line.points[1]);
    return ends;
}

// The gaps of a pattern are not recorded as lines, so the sum shows how much of a dashed curve is
// inked.
double DrawnLength(const RecordingDeviceContext& dc)
{
    double length = 0;
    for (const DrawRecord& line : dc.RecordsOfKind(DrawKind::Line))
        length += std::hypot(line.points[1].x - line.points[0].x, line.points[1].y - line.points[0].y);
    return length;
}

class WorldDCTest : public ::testing::Test {
protected:
    ScriptedUiServices ui_;
    RecordingDeviceContext screen_;
    CWorldDC world_;
};

// --- Mapping --------------------------------------------------------------------------------------

TEST_F(WorldDCTest, InitForViewMapsWorldToDeviceWithYUpwards)
{
    world_.InitForView(kClient, 1000, 2000, 2.0, &screen_);
    EXPECT_EQ(world_.Context(), &screen_);
    EXPECT_EQ(world_.DeviceHeight(), 600);
    EXPECT_DOUBLE_EQ(world_.ScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(world_.ScaleY(), 2.0);

    // WorldToDevice works on the variables passed in and keeps fractions: x = (1010.25 - 1000) * 2
    // = 20.5, y = 600 - 5.5 * 2 = 589. Lines drop the fraction, so the same point is drawn at x
    // 20.
    double x = 1010.25;
    double y = 2005.5;
    world_.WorldToDevice(x, y);
    EXPECT_DOUBLE_EQ(x, 20.5);
    EXPECT_DOUBLE_EQ(y, 589.0);

    world_.MoveTo(1010.25, 2005.5);
    world_.LineTo(1000, 2000);
    const auto lines = screen_.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (DcPoint{20, 589}));
    EXPECT_EQ(lines[0].points[1], (DcPoint{0, 600}));
}

// Rounding down would give (-1, -1) and (-2, 1) here. The two ways differ only at negative
// positions, so both points lie past the left edge.
TEST_F(WorldDCTest, DevicePositionsAreTruncatedTowardZero)
{
    world_.InitForView(kClient, 0, 0, 1.0, &screen_);
    world_.MoveTo(-0.7, 600.7);  // device (-0.7, -0.7)
    world_.LineTo(-1.5, 598.5);  // device (-1.5, 1.5)
    const auto lines = screen_.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (DcPoint{0, 0}));
    EXPECT_EQ(lines[0].points[1], (DcPoint{-1, 1}));
}

TEST_F(WorldDCTest, NullCoordinatesStopAtTheDeviceLimit)
{
    // At 1000 pixels a unit the values are far beyond the limit. A positive y ends at -kLimit
    // because of the upward axis, and the cross adds its 3 units after the limiting, so its arm
    // reaches kLimit + 3. The text's y keeps its sign, as texts take device coordinates.
    world_.InitForView(kClient, 0, 0, 1000.0, &screen_);
    world_.MoveTo(0, 0);
    world_.LineTo(kNull, kNull);
    world_.LineTo(-kNull, -kNull);
    world_.DrawCross(kNull, kNull);
    world_.FillRect(-kNull, -kNull, kNull, kNull, 0);
    world_.TextOutFont(0, "Arial", "", 10, kNull, -kNull, 0, "far");

    const auto lines = screen_.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].points[1], (DcPoint{kLimit, -kLimit}));
    EXPECT_EQ(lines[1].points[1], (DcPoint{-kLimit, kLimit}));
    EXPECT_EQ(lines[2].points[0], (DcPoint{kLimit - 3, -kLimit}));
    EXPECT_EQ(lines[2].points[1], (DcPoint{kLimit + 3, -kLimit}));
    const auto fills = screen_.RecordsOfKind(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (DcRect{-kLimit, kLimit, kLimit, -kLimit}));
    const auto texts = screen_.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (DcPoint{kLimit, -kLimit}));
}

struct ExtentsCase {
    double x0, y0, x1, y1;
    double scaleX, scaleY;
};

// The scale is the client size over the window size on each axis by itself: 800 / 400 = 2 and 600
// / 200 = 3 in the second case. An axis of no extent would divide by zero, hence the fixed 100.
TEST_F(WorldDCTest, InitForExtentsStretchesTheWindowOverTheClient)
{
    const std::vector<ExtentsCase> cases{
        {0, 0, 400, 300, 2.0, 2.0},
        {100, 50, 500, 250, 2.0, 3.0},
        // An axis of no extent gets scale 100, alone or with the other.
        {5, 5, 5, 5, 100.0, 100.0},
        {5, 0, 5, 300, 100.0, 2.0},
        {0, 7, 400, 7, 2.0, 100.0},
    };
    for (const ExtentsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        CWorldDC world;
        world.InitForExtents(kClient, c.x0, c.y0, c.x1, c.y1, &screen_);
        EXPECT_DOUBLE_EQ(world.ScaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(world.ScaleY(), c.scaleY);
        EXPECT_DOUBLE_EQ(world.OriginX(), c.x0);
        EXPECT_DOUBLE_EQ(world.OriginY(), c.y0);
        EXPECT_EQ(world.DeviceHeight(), 600);
        double x = c.x0;
        double y = c.y0;
        world.WorldToDevice(x, y);
        EXPECT_DOUBLE_EQ(x, 0.0);
        EXPECT_DOUBLE_EQ(y, 600.0);
    }
    // The far corner of a window with extent on both axes is the client's top right.
    CWorldDC world;
    world.InitForExtents(kClient, 100, 50, 500, 250, &screen_);
    double x = 500;
    double y = 250;
    world.WorldToDevice(x, y);
    EXPECT_DOUBLE_EQ(x, 800.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
}

TEST_F(WorldDCTest, InitForExtentsOnAPrinterFitsThePageNotTheClient)
{
    RecordingDeviceContext printer(PrinterSetup(4000, 3000));
    // kClient is passed but does not count for a printing context: 4000 / 400 = 10 and 3000 / 200
    // = 15, from the page's own resolution.
    world_.InitForExtents(kClient, 0, 0, 400, 200, &printer);
    EXPECT_DOUBLE_EQ(world_.ScaleX(), 10.0);
    EXPECT_DOUBLE_EQ(world_.ScaleY(), 15.0);
    EXPECT_EQ(world_.DeviceHeight(), 3000);
}

struct FitCase {
    double x0, y0, x1, y1;
    double fitX0, fitY0, fitX1, fitY1;
    double scaleX, scaleY;
};

void ExpectFits(const std::vector<FitCase>& cases, ViewClientSize client, RecordingDeviceContext& dc)
{
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        // The call widens the corners through its references, so it gets copies and the case keeps
        // its input. The origin of the mapping has to be the widened corner, not the one asked
        // for.
        double x0 = c.x0;
        double y0 = c.y0;
        double x1 = c.x1;
        double y1 = c.y1;
        CWorldDC world;
        world.FitExtentsToWindow(client, x0, y0, x1, y1, &dc);
        EXPECT_DOUBLE_EQ(x0, c.fitX0);
        EXPECT_DOUBLE_EQ(y0, c.fitY0);
        EXPECT_DOUBLE_EQ(x1, c.fitX1);
        EXPECT_DOUBLE_EQ(y1, c.fitY1);
        EXPECT_DOUBLE_EQ(world.OriginX(), c.fitX0);
        EXPECT_DOUBLE_EQ(world.OriginY(), c.fitY0);
        EXPECT_DOUBLE_EQ(world.ScaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(world.ScaleY(), c.scaleY);
    }
}

// The shorter side is widened equally at both ends: 400 by 100 becomes 400 by 400 with y from -150
// to 250. The client is not square, so the scales differ, 800 / 400 = 2 and 600 / 400 = 1.5.
TEST_F(WorldDCTest, FitExtentsToWindowOnTheScreenMakesTheWindowSquare)
{
    // The pixel mapping's window extent is 1 by 1; the square window then fills the 800 by 600 client.
    ExpectFits({{0, 0, 400, 100, 0, -150, 400, 250, 2.0, 1.5}, {0, 0, 100, 400, -150, 0, 250, 400, 2.0, 1.5}},
               kClient, screen_);
}

TEST_F(WorldDCTest, FitExtentsToWindowOnAPageTakesThePageShape)
{
    // A page of 200 by 100 mm: the window extent is 2000 by 1000 tenths of a millimetre, and the
    // widened window fills the page of 2000 by 1000 dots.
    RecordingDeviceContext printer(PrinterSetup(2000, 1000));
    // The mapping has to be set first, since the shape is taken from the window extent. At 2 to 1,
    // 100 by 100 is widened to 200 by 100, and 400 by 100 to 400 by 200.
    UsePageMapping(printer);
    ExpectFits({{0, 0, 100, 100, -50, 0, 150, 100, 10.0, 10.0}, {0, 0, 400, 100, 0, -50, 400, 150, 5.0, 5.0}},
               kClient, printer);
}

TEST_F(WorldDCTest, XorAndCopyModesSetTheRasterOperation)
{
    world_.InitForView(kClient, 0, 0, 1.0, &screen_);
    world_.SetXorMode();
    EXPECT_EQ(screen_.State().rasterOp, RasterOp::NotXorPen);
    world_.SetCopyMode();
    EXPECT_EQ(screen_.State().rasterOp, RasterOp::CopyPen);
}

// --- Lines and marks ------------------------------------------------------------------------------

class WorldDCLineTest : public WorldDCTest {
protected:
    void SetUp() override
    {
        // With origin 0 and scale 1, a line's expected device y in the tests of this fixture is
        // 600 - y.
        world_.InitForView(kClient, 0, 0, 1.0, &screen_);
        screen_.SelectPen(callersPen_);
        world_.MoveTo(10, 10);
    }

    // The one line drawn, and the caller's pen is in force again.
    DrawRecord OnlyLine() const
    {
        EXPECT_EQ(screen_.State().pen, callersPen_);
        const auto lines = screen_.RecordsOfKind(DrawKind::Line);
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? DrawRecord{} : lines[0];
    }

    const Pen callersPen_{PenStyle::Dash, 3, Rgb{1, 2, 3}};
};

TEST_F(WorldDCLineTest, LineToUsesTheContextsPen)
{
    world_.LineTo(20, 30);
    const DrawRecord line = OnlyLine();
    EXPECT_EQ(line.state.pen, callersPen_);
    EXPECT_EQ(line.points[0], (DcPoint{10, 590}));
    EXPECT_EQ(line.points[1], (DcPoint{20, 570}));
}

// The lowest byte of a colour is red, so 0x123456 is red 0x56, green 0x34 and blue 0x12.
TEST_F(WorldDCLineTest, LineToColourDrawsWithAOneUnitSolidPen)
{
    world_.LineToColour(20, 30, 0x123456);
    const DrawRecord line = OnlyLine();
    EXPECT_EQ(line.state.pen, (Pen{PenStyle::Solid, 1, Rgb{0x56, 0x34, 0x12}}));
    EXPECT_EQ(line.points[1], (DcPoint{20, 570}));
}

TEST_F(WorldDCLineTest, LineToColourNumberTakesThePenColour)
{
    world_.LineToColourNumber(20, 30, 4);
    EXPECT_EQ(OnlyLine().state.pen, (Pen{PenStyle::Solid, 1, Rgb{255, 0, 0}}));
}

// A width out of range goes to the nearer bound, 250 to 100. DrawPolyline treats it otherwise and
// takes 1.
TEST_F(WorldDCTest, LineToIndexedHoldsTheWidthWithin1To100)
{
    const std::vector<std::pair<int, int>> widths{{-5, 1},    {0, 1},     {1, 1},    {37, 37},
                                                  {100, 100}, {101, 100}, {250, 100}};
    for (const auto& [width, drawn] : widths) {
        SCOPED_TRACE(width);
        RecordingDeviceContext dc;
        CWorldDC world;
        world.InitForView(kClient, 0, 0, 1.0, &dc);
        world.LineToIndexed(20, 30, 3, width);
        const auto lines = dc.RecordsOfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].state.pen, (Pen{PenStyle::Solid, drawn, Rgb{0, 255, 0}}));
        EXPECT_EQ(dc.State().pen, Pen{});
    }
}

TEST_F(WorldDCLineTest, DrawPixelIsBlack)
{
    world_.DrawPixel(5.9, 7.2);
    const auto pixels = screen_.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].points[0], (DcPoint{5, 592}));
    EXPECT_EQ(pixels[0].colour, Rgb{});
}

TEST_F(WorldDCLineTest, DrawCrossHasArmsOf3UnitsWithTheContextsPen)
{
    world_.DrawCross(100, 200);
    const auto lines = screen_.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<DcPoint>{{97, 400}, {103, 400}}));
    EXPECT_EQ(lines[1].points, (std::vector<DcPoint>{{100, 397}, {100, 403}}));
    EXPECT_EQ(lines[0].state.pen, callersPen_);
    EXPECT_EQ(lines[1].state.pen, callersPen_);
}

TEST_F(WorldDCLineTest, DrawSquareOutlinesSixBySixInThePenColour)
{
    // The 6 is the pen colour number, expected as cyan, and not the side: DrawBlackSquare takes no
    // number and draws the same six-unit square.
    world_.DrawSquare(100, 200, 6);
    world_.DrawBlackSquare(100, 200);
    const auto lines = screen_.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 8u);
    // The first corner stands again at the end so that side i runs from entry i % 4 to the next,
    // the fourth side closing the square.
    const std::vector<DcPoint> corners{{97, 397}, {103, 397}, {103, 403}, {97, 403}, {97, 397}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].points[0], corners[i % 4]);
        EXPECT_EQ(lines[i].points[1], corners[i % 4 + 1]);
        const Rgb colour = i < 4 ? Rgb{0, 255, 255} : Rgb{};
        EXPECT_EQ(lines[i].state.pen, (Pen{PenStyle::Solid, 1, colour}));
    }
    EXPECT_EQ(screen_.State().pen, callersPen_);
}

// The corners are not put in order: left 50 stays greater than right 10, and top 580 lies below
// bottom 520.
TEST_F(WorldDCLineTest, FillRectFillsBetweenTheCornersAsGiven)
{
    world_.FillRect(50, 20, 10, 80, 0x00FF8040);
    const auto fills = screen_.RecordsOfKind(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (DcRect{50, 580, 10, 520}));
    EXPECT_EQ(fills[0].colour, (Rgb{0x40, 0x80, 0xFF}));
}

// --- Polylines ------------------------------------------------------------------------------------

class WorldDCPolylineTest : public WorldDCLineTest {
protected:
    void SetUp() override
    {
        // The file has to be in place before anything asks for a line type. The stream is a
        // temporary, so it is closed, and the text written out, at the end of this line.
        std::ofstream(variable_ / "ltype") << kDashedLineTypes;
        WorldDCLineTest::SetUp();
    }
    void TearDown() override { EXPECT_TRUE(ui_.Messages().empty()); }

    // The folder comes before the variable that names it, as members are built in this order and
    // destroyed in the reverse one.
    test::TempFolder variable_;
    test::ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
};

// Three points give two lines, the second starting where the first ended. The last two arguments
// are line type 1, drawn continuous, and width 2.
TEST_F(WorldDCPolylineTest, JoinsTheConvertedPointsSegmentBySegment)
{
    const double x[] = {10, 40, 40};
    const double y[] = {10, 10, 50};
    world_.DrawPolyline(3, x, y, 0x0000FF, 1, 2);
    const auto lines = screen_.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<DcPoint>{{10, 590}, {40, 590}}));
    EXPECT_EQ(lines[1].points, (std::vector<DcPoint>{{40, 590}, {40, 550}}));
    EXPECT_EQ(lines[0].state.pen, (Pen{PenStyle::Solid, 2, Rgb{255, 0, 0}}));
    EXPECT_EQ(screen_.State().pen, callersPen_);
}

// Out of range means width 1 on either side, so 250 and 101 give 1 here, where LineToIndexed would
// give 100.
TEST_F(WorldDCPolylineTest, WidthsOutside1To100DrawOneUnit)
{
    const std::vector<std::pair<int, int>> widths{{0, 1}, {-3, 1}, {250, 1}, {101, 1}, {100, 100}, {7, 7}};
    for (const auto& [width, drawn] : widths) {
        SCOPED_TRACE(width);
        RecordingDeviceContext dc;
        CWorldDC world;
        world.InitForView(kClient, 0, 0, 1.0, &dc);
        const double x[] = {10, 40};
        const double y[] = {10, 10};
        world.DrawPolyline(2, x, y, 0, 1, width);
        const auto lines = dc.RecordsOfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].state.pen.width, drawn);
    }
}

// Line type 2 is 6 units drawn in every 10, so a line of 100 has ten dashes starting at 0, 10 and
// so on up to 90, each a line of its own.
TEST_F(WorldDCPolylineTest, LaysTheLineTypeOfTheVariableFolderAtPatternScale1)
{
    const double x[] = {0, 100};
    const double y[] = {100, 100};
    world_.DrawPolyline(2, x, y, 0x0000FF, 2, 1);
    const auto dashes = screen_.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(dashes.size(), 10u);
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        SCOPED_TRACE(i);
        const int start = static_cast<int>(i) * 10;
        EXPECT_EQ(dashes[i].points, (std::vector<DcPoint>{{start, 500}, {start + 6, 500}}));
        EXPECT_EQ(dashes[i].state.pen, (Pen{PenStyle::Solid, 1, Rgb{255, 0, 0}}));
    }
    EXPECT_EQ(screen_.State().pen, callersPen_);
}

TEST_F(WorldDCPolylineTest, FewerThanTwoPointsDrawNothing)
{
    const double x[] = {10};
    const double y[] = {10};
    world_.DrawPolyline(1, x, y, 0, 1, 1);
    // The count has to be looked at before the arrays, since here both are null.
    world_.DrawPolyline(0, nullptr, nullptr, 0, 1, 1);
    EXPECT_TRUE(screen_.RecordsOfKind(DrawKind::Line).empty());
}

// --- Texts ----------------------------------------------------------------------------------------

using TextOperation = void (CWorldDC::*)(std::uint32_t, const std::string&, const std::string&, std::int16_t,
                                         double, double, double, const std::string&);

// alwaysScaled marks the operations that turn the size from points into tenths of a millimetre on
// the screen too; the others do so when printing and otherwise use it as the height.
struct TextCase {
    const char* name;
    TextOperation operation;
    TextAlign align;
    bool alwaysScaled;
};

const std::vector<TextCase>& TextCases()
{
    static const std::vector<TextCase> cases{
        {"TextOutFont", &CWorldDC::TextOutFont, {HorizontalAlign::Left, VerticalAlign::Bottom}, false},
        {"TextOutRight", &CWorldDC::TextOutRight, {HorizontalAlign::Right, VerticalAlign::Bottom}, false},
        {"TextOutDecimal", &CWorldDC::TextOutDecimal, {HorizontalAlign::Left, VerticalAlign::Bottom}, false},
        {"TextOutCentreBottom",
         &CWorldDC::TextOutCentreBottom,
         {HorizontalAlign::Centre, VerticalAlign::Bottom},
         true},
        {"TextOutCentre", &CWorldDC::TextOutCentre, {HorizontalAlign::Centre, VerticalAlign::Top}, true},
    };
    return cases;
}

TEST_F(WorldDCTest, TextOperationsSetColourFontAndAlignmentAndLeaveBlackText)
{
    const Font callersFont{30, 0, kFontWeightNormal, false, false, "Callers"};
    for (const bool printing : {false, true}) {
        for (const TextCase& c : TextCases()) {
            SCOPED_TRACE(testing::Message() << c.name << (printing ? " printing" : " on the screen"));
            RecordingDeviceContext dc(printing ? PrinterSetup(4000, 3000) : RecordingDeviceSetup{});
            dc.SetTextColour(Rgb{255, 0, 0});
            dc.SelectFont(callersFont);
            CWorldDC world;
            world.InitForView(kClient, 0, 0, 1.0, &dc);
            (world.*c.operation)(0x00AA5500, "Courier New", "", 12, 100.9, 200.9, 0.0, "AB");

            const auto texts = dc.RecordsOfKind(DrawKind::Text);
            ASSERT_EQ(texts.size(), 1u);
            const DrawRecord& text = texts[0];
            EXPECT_EQ(text.text, "AB");
            EXPECT_EQ(text.state.textColour, (Rgb{0x00, 0x55, 0xAA}));
            EXPECT_EQ(text.state.textAlign, c.align);
            // 12 points are 42.33 tenths of a millimetre.
            EXPECT_EQ(text.state.font.height, printing || c.alwaysScaled ? 42 : 12);
            EXPECT_EQ(text.state.font.faceName, "Courier New");
            EXPECT_EQ(text.state.font.escapement, 0);
            EXPECT_FALSE(text.state.font.underline);
            if (c.operation != &CWorldDC::TextOutDecimal) {
                // Text positions are device coordinates: 200.9 becomes 200 and is not turned over
                // to 399 as a line's y would be. TextOutDecimal is left out because it shifts the
                // text by its point and descent.
                EXPECT_EQ(text.points[0], (DcPoint{100, 200}));
            }

            // The font is given back to the caller but the text colour is not: it is left black,
            // so the red set above is gone.
            EXPECT_EQ(dc.State().textColour, Rgb{});
            EXPECT_EQ(dc.State().font, callersFont);
        }
    }
}

// Bold and Italic count wherever they stand in the style, but only with their capitals: Extra Bold
// is bold, and bold italic in small letters is neither.
TEST_F(WorldDCTest, TextStyleGivesWeightAndItalic)
{
    struct StyleCase {
        const char* style;
        int weight;
        bool italic;
    };
    const std::vector<StyleCase> cases{
        {"", kFontWeightNormal, false},         {"Bold", kFontWeightBold, false},
        {"Italic", kFontWeightNormal, true},    {"Bold Italic", kFontWeightBold, true},
        {"Extra Bold", kFontWeightBold, false}, {"bold italic", kFontWeightNormal, false},
    };
    world_.InitForView(kClient, 0, 0, 1.0, &screen_);
    for (const StyleCase& c : cases)
        world_.TextOutFont(0, "Arial", c.style, 10, 0, 0, 0, c.style);
    const auto texts = screen_.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].style);
        EXPECT_EQ(texts[i].state.font.weight, cases[i].weight);
        EXPECT_EQ(texts[i].state.font.italic, cases[i].italic);
    }
}

// The angle is already in tenths of a degree, so it is only cut toward zero: 450.9 gives 450 and
// -450.9 gives -450, where rounding down would give -451.
TEST_F(WorldDCTest, TextAngleIsTheTruncatedEscapement)
{
    world_.InitForView(kClient, 0, 0, 1.0, &screen_);
    world_.TextOutRight(0, "Arial", "", 10, 0, 0, 450.9, "a");
    world_.TextOutCentre(0, "Arial", "", 10, 0, 0, -450.9, "b");
    const auto texts = screen_.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].state.font.escapement, 450);
    EXPECT_EQ(texts[1].state.font.escapement, -450);
}

// shift is how far left of the given x the text has to start for its decimal point to fall on x.
struct DecimalCase {
    const char* text;
    int shift;
};

// The shift is the advances of the characters before the first point, plus the point's left gap
// and half its black width. For 12.345 that is 12 + 12 + 1 + 5 = 30, so the text starts at x 170.
// A text without a point starts at x itself.
TEST_F(WorldDCTest, TextOutDecimalOnTheScreenPutsThePointOnXAndTheBaselineOnY)
{
    // A 20-unit font of the recording context: advance 12 (a 1, b 10, c 1), descent 4.
    const std::vector<DecimalCase> cases{
        {"12.345", 12 + 12 + 1 + 5}, {"123", 0}, {".5", 1 + 5}, {"1.2.3", 12 + 1 + 5}};
    world_.InitForView(kClient, 0, 0, 1.0, &screen_);
    for (const DecimalCase& c : cases)
        world_.TextOutDecimal(0, "Arial", "", 20, 200, 300, 0, c.text);
    const auto texts = screen_.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        // y grows down the screen: the text's bottom lies one descent below the baseline.
        EXPECT_EQ(texts[i].points[0], (DcPoint{200 - cases[i].shift, 304}));
        EXPECT_EQ(texts[i].state.textAlign, (TextAlign{HorizontalAlign::Left, VerticalAlign::Bottom}));
    }
}

TEST_F(WorldDCTest, TextOutDecimalOnAPagePutsThePointOnXAndTheBaselineOnY)
{
    // 12 points make a 42-unit font: advance 25 (a 2, b 21, c 2), ascent 33, descent 9.
    RecordingDeviceContext printer(PrinterSetup(4000, 3000));
    UsePageMapping(printer);
    world_.InitForView(kClient, 0, 0, 1.0, &printer);
    // Half the point's black width of 21 is cut to 10, so the shift is 62 and the text starts at
    // 938. The y is 2000 - 9 = 1991.
    world_.TextOutDecimal(0, "Arial", "", 12, 1000, 2000, 0, "12.345");
    world_.TextOutDecimal(0, "Arial", "", 12, 1000, 2000, 0, "123");
    const auto texts = printer.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // y grows up the page: the text's bottom lies one descent below the baseline, at smaller y.
    EXPECT_EQ(texts[0].points[0], (DcPoint{1000 - (25 + 25 + 2 + 10), 1991}));
    EXPECT_EQ(texts[1].points[0], (DcPoint{1000, 1991}));
    EXPECT_EQ(texts[0].state.font.height, 42);
}

// The size is the font height as it stands, on a printer too, so both contexts give 36. Unlike the
// text operations, measuring leaves the text colour alone as well as the font.
TEST_F(WorldDCTest, TextWidthMeasuresAPlainUnscaledFont)
{
    RecordingDeviceContext printer(PrinterSetup(4000, 3000));
    const Font callersFont{30, 0, kFontWeightBold, true, false, "Callers"};
    for (RecordingDeviceContext* dc : {&screen_, &printer}) {
        dc->SelectFont(callersFont);
        dc->SetTextColour(Rgb{255, 0, 0});
        CWorldDC world;
        world.InitForView(kClient, 0, 0, 1.0, dc);
        // Three characters of a 20-unit font advance 12 each.
        EXPECT_EQ(world.TextWidth("Arial", 20, "abc"), 36);
        EXPECT_EQ(dc->State().font, callersFont);
        EXPECT_EQ(dc->State().textColour, (Rgb{255, 0, 0}));
    }
}

// --- Sheet arcs -----------------------------------------------------------------------------------

// Every chord end lies on the circle of the radius about the centre, within the truncation.
void ExpectOnCircle(const std::vector<DcPoint>& points, DcPoint centre, double radius)
{
    // Cutting off the fraction moves x and y by less than 1 each, so a point by less than 1.42;
    // 1.5 leaves a little room.
    for (const DcPoint& p : points)
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 1.5) << p.x << "," << p.y;
}

TEST_F(WorldDCTest, SheetArcFromAndToOneBearingIsAFullCircle)
{
    // Centre (100, 100) mm, start and end 50 mm north of it: 0.1 mm units on the page.
    for (const int direction : {0, -1, 1}) {
        SCOPED_TRACE(direction);
        RecordingDeviceContext dc;
        // The points go in as start, centre, end, in millimetres. Equal start and end mean a whole
        // turn and not an empty arc; 200 to 202 chords are about 1.8 degrees each. Direction 0
        // turns as -1 does.
        DrawSheetArc(dc, direction, 100, 150, 100, 100, 100, 150, 1, nullptr);
        const auto lines = dc.RecordsOfKind(DrawKind::Line);
        ASSERT_GE(lines.size(), 200u);
        EXPECT_LE(lines.size(), 202u);
        EXPECT_EQ(lines.front().points[0], (DcPoint{1000, 1500}));
        EXPECT_EQ(lines.back().points[1], (DcPoint{1000, 1500}));
        const std::vector<DcPoint> ends = LineEnds(dc);
        ExpectOnCircle(ends, {1000, 1000}, 500);
        const auto [minX, maxX] =
            std::minmax_element(ends.begin(), ends.end(), [](DcPoint a, DcPoint b) { return a.x < b.x; });
        const auto [minY, maxY] =
            std::minmax_element(ends.begin(), ends.end(), [](DcPoint a, DcPoint b) { return a.y < b.y; });
        EXPECT_NEAR(minX->x, 500, 2);
        EXPECT_NEAR(maxX->x, 1500, 2);
        EXPECT_NEAR(minY->y, 500, 2);
        EXPECT_NEAR(maxY->y, 1500, 2);
        // Anticlockwise from north heads west first, clockwise east.
        if (direction <= 0)
            EXPECT_LT(ends.front().x, 1000);
        else
            EXPECT_GT(ends.front().x, 1000);
    }
}

TEST_F(WorldDCTest, SheetArcTurnsTheWayOfTheDirection)
{
    // From north of the centre to south of it: anticlockwise through west, clockwise through east.
    for (const int direction : {-1, 1}) {
        SCOPED_TRACE(direction);
        RecordingDeviceContext dc;
        DrawSheetArc(dc, direction, 100, 150, 100, 100, 100, 50, 1, nullptr);
        const std::vector<DcPoint> ends = LineEnds(dc);
        ASSERT_GE(ends.size(), 100u);
        EXPECT_LE(ends.size(), 102u);
        ExpectOnCircle(ends, {1000, 1000}, 500);
        // The last chord has to end exactly on the given end, 50 mm, or 500 units, south of the
        // centre.
        EXPECT_EQ(ends.back(), (DcPoint{1000, 500}));
        for (const DcPoint& p : ends) {
            // Truncation toward zero may put a point on the north-south line one unit west of it.
            if (direction < 0)
                EXPECT_LE(p.x, 1000);
            else
                EXPECT_GE(p.x, 999);
        }
        EXPECT_NEAR(DrawnLength(dc), 500 * 3.14159265, 2);
    }
}

TEST_F(WorldDCTest, SheetArcLaysALineTypeAtPatternScale10)
{
    CLineTypeSet lineTypes;
    lineTypes.Use(std::make_shared<const LineTypeTable>(ParseLineTypeFile(kDashedLineTypes)));
    const double halfCircle = 500 * 3.14159265;

    RecordingDeviceContext dashed;
    // At pattern scale 10 a half circle of 1571 units holds 15.7 patterns. The arc may end inside
    // one, so the length may differ by one dash of 60, and a dash gives at least one line.
    DrawSheetArc(dashed, 1, 100, 150, 100, 100, 100, 50, 2, &lineTypes);
    // Dashes of 60 in every 100 units along chords of about 31 units.
    EXPECT_NEAR(DrawnLength(dashed), 0.6 * halfCircle, 60);
    EXPECT_GT(dashed.RecordsOfKind(DrawKind::Line).size(), 15u);

    // Line type 1, or no set, draws the chords themselves.
    RecordingDeviceContext continuous;
    DrawSheetArc(continuous, 1, 100, 150, 100, 100, 100, 50, 1, &lineTypes);
    EXPECT_NEAR(DrawnLength(continuous), halfCircle, 2);
    RecordingDeviceContext withoutSet;
    DrawSheetArc(withoutSet, 1, 100, 150, 100, 100, 100, 50, 2, nullptr);
    EXPECT_NEAR(DrawnLength(withoutSet), halfCircle, 2);
}

}  // namespace
}  // namespace qm
