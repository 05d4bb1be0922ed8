#include "draw/CoordinateGrid.h"

#include "PlanPaintFixture.h"
#include "common/UnitTables.h"
#include "exchange/DrawingExport.h"
#include "platform/RecordingDeviceContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

struct Stroke {
    DcPoint from;
    DcPoint to;
    friend bool operator==(const Stroke&, const Stroke&) = default;
    friend void PrintTo(const Stroke& s, std::ostream* os)
    {
        *os << "(" << s.from.x << "," << s.from.y << ")-(" << s.to.x << "," << s.to.y << ")";
    }
};

std::vector<Stroke> StrokesOf(const RecordingDeviceContext& dc)
{
    std::vector<Stroke> strokes;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Line))
        strokes.push_back({record.points.at(0), record.points.at(1)});
    return strokes;
}

std::vector<Stroke> StrokesFrom(const RecordingDeviceContext& dc, DcPoint start)
{
    std::vector<Stroke> strokes;
    for (const Stroke& stroke : StrokesOf(dc))
        if (stroke.from == start)
            strokes.push_back(stroke);
    return strokes;
}

std::vector<std::string> TextsOf(const RecordingDeviceContext& dc)
{
    std::vector<std::string> texts;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Text))
        texts.push_back(record.text);
    return texts;
}

// A plot of the default 800 x 500 mm window at 1:1000 with its origin on the grid intersection
// (1000, 2000), north up, and a 100 m grid. The sheet is shifted 0.05 mm each way, so that every sheet
// position on a whole tenth of a millimetre lies half a unit above it and truncates to that unit
// however the sheet transform rounds: on this sheet easting E and northing N are at device
// (10 (E - 1000), 10 (N - 2000)).
class CoordinateGridTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        OpenJob({});
        plot_->m_originEast = 1000.0;
        plot_->m_originNorth = 2000.0;
        plot_->m_scale = 1000;
        plot_->m_sheetX = 800.0;
        plot_->m_sheetY = 500.0;
        plot_->m_shiftX = 0.05;
        plot_->m_shiftY = 0.05;
        transforms_.m_plotRotation = 90.0;
        settings_.interval = 100.0;
        settings_.tickSize = 5.0;
        settings_.penColour = 0x00336699;
        settings_.fontFace = "arial";
        settings_.textHeight = 12.0;
    }

    void Draw(RecordingDeviceContext& dc)
    {
        PlanPaintContext context = Context(&dc);
        DrawGrid(context, settings_);
    }

    GridSettings settings_;
};

TEST_F(CoordinateGridTest, NoKindOrASpacingBelowAMillimetreDrawsNothingNotEvenLabels)
{
    struct Case {
        int kind;
        double interval;
    };
    for (const Case& c : {Case{kGridNone, 100.0}, Case{kGridLines, 0.0005}, Case{kGridTicks, 0.0}}) {
        settings_.kind = c.kind;
        settings_.interval = c.interval;
        settings_.labels = 1;
        RecordingDeviceContext page = PrintedPage();
        Draw(page);
        EXPECT_THAT(page.Records(), IsEmpty()) << "kind " << c.kind << ", interval " << c.interval;
    }
}

TEST_F(CoordinateGridTest, TheScreenGetsNoGridNorATargetOfNeitherDeviceNorCollector)
{
    settings_.kind = kGridLines;
    settings_.labels = 1;
    RecordingDeviceContext screen;
    Draw(screen);
    EXPECT_THAT(screen.Records(), IsEmpty());

    PlanPaintContext nowhere = Context(nullptr);
    DrawGrid(nowhere, settings_);  // must not reach for a device context
}

// The sheet in world coordinates: E = 1000 + 1000 x (sheet mm) / 1000 at 1:1000, tick sizes in world
// units, each stroke a line coloured by its layer.
TEST_F(CoordinateGridTest, AnExportTakesTheStrokesInWorldCoordinatesOnTheLayerOfTheKind)
{
    struct Case {
        int kind;
        const char* layer;
        std::size_t strokes;
        std::vector<double> first;
    };
    // 7 easting and 4 northing lines. Ticks: two a line, the first 5 m up from (1100, 2000).
    // Crosses: each easting line's four interior crosses of four arms before its ticks, the first
    // arm north from (1100, 2100). Lines: one a line, the first across from the bottom edge.
    const std::vector<Case> cases = {
        {kGridTicks, "TICKS", 22, {1100, 2000, 0, 1100, 2005, 0}},
        {kGridCrosses, "CROSS", 7 * (16 + 2) + 4 * 2, {1100, 2100, 0, 1100, 2105, 0}},
        {kGridLines, "LINES", 11, {1100, 2000, 0, 1100, 2500, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        settings_.kind = c.kind;
        CDrawingExport collector;
        PlanPaintContext context = Context(nullptr);
        context.collector = &collector;
        DrawGrid(context, settings_);
        ASSERT_EQ(collector.Lines().size(), c.strokes);
        ASSERT_EQ(collector.Layers().size(), 1u);
        EXPECT_EQ(collector.Layers()[0].name, c.layer);
        const ExportLine& first = collector.Lines()[0];
        EXPECT_EQ(first.aciColour, kAciByLayer);
        const std::vector<double> ends = {first.e1, first.n1, first.z1, first.e2, first.n2, first.z2};
        for (std::size_t k = 0; k < ends.size(); ++k)
            EXPECT_NEAR(ends[k], c.first[k], 1e-9) << k;
        EXPECT_THAT(collector.Texts(), IsEmpty());
    }
}

// On paper the arms follow world north and east whatever the sheet's turn; in the world
// coordinates of an export that is along the axes.
TEST_F(CoordinateGridTest, AnExportsCrossArmsLieAlongTheWorldAxesOnATurnedSheet)
{
    settings_.kind = kGridCrosses;
    transforms_.m_plotRotation = 60.0;
    CDrawingExport collector;
    PlanPaintContext context = Context(nullptr);
    context.collector = &collector;
    DrawGrid(context, settings_);
    std::vector<std::vector<double>> arms;
    for (const ExportLine& line : collector.Lines())
        if (std::fabs(line.e1 - 1100) < 1e-6 && std::fabs(line.n1 - 2100) < 1e-6)
            arms.push_back(
                {std::round((line.e2 - line.e1) * 1e6) / 1e6, std::round((line.n2 - line.n1) * 1e6) / 1e6});
    EXPECT_THAT(arms,
                ElementsAre(ElementsAre(0, 5), ElementsAre(0, -5), ElementsAre(5, 0), ElementsAre(-5, 0)));
}

// Labels in the distance unit, 10-point text as 3.53 mm, 5 units inside the sheet along the line:
// left-justified at the first end, right-justified at the second.
TEST_F(CoordinateGridTest, AnExportLabelsEachLineAtBothEndsOnTheTextLayer)
{
    settings_.kind = kGridLines;
    settings_.labels = 1;
    settings_.textHeight = 10.0;
    document_.m_modes.distanceOutputUnit = kDecimalFeet;
    CDrawingExport collector;
    PlanPaintContext context = Context(nullptr);
    context.collector = &collector;
    DrawGrid(context, settings_);
    ASSERT_EQ(collector.Texts().size(), 22u);
    const ExportText& first = collector.Texts()[0];
    const ExportText& second = collector.Texts()[1];
    EXPECT_EQ(collector.Layers().at(first.layer).name, "TEXT");
    EXPECT_EQ(first.text, "3609");
    EXPECT_EQ(second.text, "3609");
    EXPECT_EQ(first.style, "standard");
    EXPECT_NEAR(first.height, 3.5277777777777775, 1e-12);
    EXPECT_NEAR(first.rotation, -900.0007601981207, 1e-9);
    EXPECT_NEAR(first.e, 1100, 1e-9);
    EXPECT_NEAR(first.n, 2005, 1e-9);
    EXPECT_EQ(first.hJust, 0);
    EXPECT_NEAR(second.e, 1100, 1e-9);
    EXPECT_NEAR(second.n, 2495, 1e-9);
    EXPECT_EQ(second.hJust, kTextRight);
    EXPECT_EQ(second.vJust, 0);
}

TEST_F(CoordinateGridTest, LinesCrossTheSheetInsideButNotAlongItsEdges)
{
    settings_.kind = kGridLines;
    RecordingDeviceContext page = PrintedPage();
    const Pen before{PenStyle::Dash, 3, Rgb{1, 2, 3}};
    page.SelectPen(before);

    Draw(page);

    // Eastings 1100 to 1700 from the bottom edge up; northings 2100 to 2400 from the right edge to
    // the left one. 1000 and 1800, 2000 and 2500 lie along the edges and are left out.
    EXPECT_THAT(StrokesOf(page), ElementsAre(Stroke{{1000, 0}, {1000, 5000}}, Stroke{{2000, 0}, {2000, 5000}},
                                             Stroke{{3000, 0}, {3000, 5000}}, Stroke{{4000, 0}, {4000, 5000}},
                                             Stroke{{5000, 0}, {5000, 5000}}, Stroke{{6000, 0}, {6000, 5000}},
                                             Stroke{{7000, 0}, {7000, 5000}}, Stroke{{8000, 1000}, {0, 1000}},
                                             Stroke{{8000, 2000}, {0, 2000}}, Stroke{{8000, 3000}, {0, 3000}},
                                             Stroke{{8000, 4000}, {0, 4000}}));
    for (const DrawRecord& record : page.Records())
        EXPECT_EQ(record.state.pen, (Pen{PenStyle::Solid, 0, Rgb{0x99, 0x66, 0x33}}));
    EXPECT_EQ(page.State().pen, before) << "the caller's pen is put back";
    EXPECT_THAT(TextsOf(page), IsEmpty()) << "labels are off";
}

TEST_F(CoordinateGridTest, CrossesMarkTheInteriorIntersectionsAndTicksTheEdgeCrossings)
{
    settings_.kind = kGridCrosses;
    RecordingDeviceContext page = PrintedPage();

    Draw(page);

    std::vector<Stroke> expected;
    for (int x = 1000; x <= 7000; x += 1000) {
        // Ticks 5 mm long inward from the bottom and top edges.
        expected.push_back({{x, 0}, {x, 50}});
        expected.push_back({{x, 5000}, {x, 4950}});
        // Crosses with 5 mm arms at northings 2100 to 2400; none on the edges at 2000 and 2500.
        for (int y = 1000; y <= 4000; y += 1000) {
            expected.push_back({{x, y}, {x, y + 50}});
            expected.push_back({{x, y}, {x, y - 50}});
            expected.push_back({{x, y}, {x + 50, y}});
            expected.push_back({{x, y}, {x - 50, y}});
        }
    }
    // The northing lines get ticks only, from the right and left edges.
    for (int y = 1000; y <= 4000; y += 1000) {
        expected.push_back({{8000, y}, {7950, y}});
        expected.push_back({{0, y}, {50, y}});
    }
    EXPECT_THAT(StrokesOf(page), UnorderedElementsAreArray(expected));
}

TEST_F(CoordinateGridTest, TicksMarkOnlyTheEdgeCrossings)
{
    settings_.kind = kGridTicks;
    RecordingDeviceContext page = PrintedPage();

    Draw(page);

    const std::vector<Stroke> strokes = StrokesOf(page);
    ASSERT_EQ(strokes.size(), 22u) << "two ticks for each of the 11 lines";
    EXPECT_EQ(strokes[0], (Stroke{{1000, 0}, {1000, 50}}));
    EXPECT_EQ(strokes[1], (Stroke{{1000, 5000}, {1000, 4950}}));
    EXPECT_EQ(strokes[14], (Stroke{{8000, 1000}, {7950, 1000}}));
    EXPECT_EQ(strokes[15], (Stroke{{0, 1000}, {50, 1000}}));
}

TEST_F(CoordinateGridTest, AVerticalLineIsLabelledFiveMillimetresInsideTheBottomAndTopEdges)
{
    settings_.kind = kGridTicks;
    settings_.labels = 1;
    RecordingDeviceContext page = PrintedPage();

    Draw(page);

    const std::vector<DrawRecord> texts = page.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 22u);
    // Easting 1100, read upwards (-900 tenths of a degree on the y-up page): from 5 mm above the
    // bottom edge, and ending 5 mm below the top edge.
    EXPECT_EQ(texts[0].text, "1100");
    EXPECT_THAT(texts[0].points, ElementsAre(DcPoint{1000, 50}));
    EXPECT_EQ(texts[0].state.textAlign, (TextAlign{HorizontalAlign::Left, VerticalAlign::Bottom}));
    EXPECT_EQ(texts[0].state.font.escapement, -900);
    EXPECT_EQ(texts[0].state.font.height, 42) << "12 points in 0.1 mm";
    EXPECT_EQ(texts[0].state.font.faceName, "arial");
    EXPECT_EQ(texts[0].state.textColour, Rgb{});
    EXPECT_EQ(texts[1].text, "1100");
    EXPECT_THAT(texts[1].points, ElementsAre(DcPoint{1000, 4950}));
    EXPECT_EQ(texts[1].state.textAlign, (TextAlign{HorizontalAlign::Right, VerticalAlign::Bottom}));
    EXPECT_EQ(texts[1].state.font.escapement, -900);

    // Northing 2100 runs from the right edge to the left one; its labels read from the left end.
    EXPECT_EQ(texts[14].text, "2100");
    EXPECT_THAT(texts[14].points, ElementsAre(DcPoint{50, 1000}));
    EXPECT_EQ(texts[14].state.textAlign.horizontal, HorizontalAlign::Left);
    EXPECT_EQ(texts[14].state.font.escapement, 0);
    EXPECT_EQ(texts[15].text, "2100");
    EXPECT_THAT(texts[15].points, ElementsAre(DcPoint{7950, 1000}));
    EXPECT_EQ(texts[15].state.textAlign.horizontal, HorizontalAlign::Right);
}

TEST_F(CoordinateGridTest, LabelsAreInTheDistanceOutputUnit)
{
    struct Case {
        int unit;
        std::vector<std::string> values;
    };
    const std::vector<Case> cases = {
        {kMetres, {"1100", "1200", "1300", "1400", "1500", "1600", "1700", "2100", "2200", "2300", "2400"}},
        // 1100 m is 3608.92 ft, 2100 m 6889.76 ft, and so on.
        {kDecimalFeet,
         {"3609", "3937", "4265", "4593", "4921", "5249", "5577", "6890", "7218", "7546", "7874"}},
    };
    settings_.kind = kGridLines;
    settings_.labels = 1;
    for (const Case& c : cases) {
        document_.m_modes.distanceOutputUnit = c.unit;
        RecordingDeviceContext page = PrintedPage();
        Draw(page);
        std::vector<std::string> expected;
        for (const std::string& value : c.values) {
            expected.push_back(value);
            expected.push_back(value);
        }
        EXPECT_THAT(TextsOf(page), ElementsAreArray(expected)) << "unit " << c.unit;
    }
}

TEST_F(CoordinateGridTest, CrossArmsFollowTheWorldAxesOnATurnedSheet)
{
    struct Case {
        double rotation;
        DcPoint centre;
        std::vector<Stroke> arms;
    };
    // The intersection (1100, 2100), 100 m east and north of the origin. North up it lies at
    // (1000, 1000) with arms along the sheet. At rotation 60 it is 136.60 mm along the sheet and
    // 36.60 mm up, at (1366, 366), and world north is 30 degrees right of the sheet's up: the arms
    // are (50 sin 30, 50 cos 30) = (25, 43.30) and (50 sin 120, 50 cos 120) = (43.30, -25) each way,
    // truncated toward zero.
    const std::vector<Case> cases = {
        {90.0,
         {1000, 1000},
         {{{1000, 1000}, {1000, 1050}},
          {{1000, 1000}, {1000, 950}},
          {{1000, 1000}, {1050, 1000}},
          {{1000, 1000}, {950, 1000}}}},
        {60.0,
         {1366, 366},
         {{{1366, 366}, {1391, 409}},
          {{1366, 366}, {1341, 322}},
          {{1366, 366}, {1409, 341}},
          {{1366, 366}, {1322, 391}}}},
    };
    settings_.kind = kGridCrosses;
    for (const Case& c : cases) {
        transforms_.m_plotRotation = c.rotation;
        RecordingDeviceContext page = PrintedPage();
        Draw(page);
        EXPECT_THAT(StrokesFrom(page, c.centre), ElementsAreArray(c.arms)) << "rotation " << c.rotation;
    }
}

TEST_F(CoordinateGridTest, EscapeStopsTheGrid)
{
    settings_.kind = kGridLines;
    state_.m_abort = 1;
    RecordingDeviceContext page = PrintedPage();

    Draw(page);

    EXPECT_THAT(page.Records(), IsEmpty());
    EXPECT_EQ(state_.m_abort, 0) << "the grid took the Escape";
}

TEST_F(CoordinateGridTest, SettingsComeFromThePlotParameters)
{
    plot_->m_gridType = kGridCrosses;
    plot_->m_gridInterval = 25.0;
    plot_->m_tickLength = 3.0;
    plot_->m_gridPen = 0x00FF0000;
    plot_->m_gridAnnotation = 1;
    plot_->m_annotationFont = "courier";
    plot_->m_annotationHeight = 9.0;

    const GridSettings settings = GridSettingsOf(*plot_);

    EXPECT_EQ(settings.kind, kGridCrosses);
    EXPECT_EQ(settings.interval, 25.0);
    EXPECT_EQ(settings.tickSize, 3.0);
    EXPECT_EQ(settings.penColour, 0x00FF0000u);
    EXPECT_EQ(settings.labels, 1);
    EXPECT_EQ(settings.fontFace, "courier");
    EXPECT_EQ(settings.textHeight, 9.0);
}

// --- Geometry -------------------------------------------------------------------------------------

TEST(CoordinateGridGeometry, GridValuesRunFromTheStartUpToButNotIncludingTheEnd)
{
    struct Case {
        double start;
        double end;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {1000, 1400, {1000, 1100, 1200, 1300}},
        {1400, 1000, {1400, 1300, 1200, 1100}},
        {1050, 1350, {1100, 1200, 1300}},
        {1350, 1050, {1300, 1200, 1100}},
        // A start within 0.001 of a grid value takes it; an end within 0.001 of one leaves it out.
        {999.9995, 1200.0005, {1000, 1100}},
        {1200.0005, 999.9995, {1200, 1100}},
        {-150, 50, {-100, 0}},
        {1000, 1000.0009, {}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(GridValuesAlong(c.start, c.end, 100.0), ElementsAreArray(c.values))
            << c.start << " to " << c.end;
}

TEST(CoordinateGridGeometry, AnEdgeLooksAtTenThousandGridValuesAtMost)
{
    const std::vector<double> values = GridValuesAlong(0.0, 100.0, 0.001);
    ASSERT_EQ(values.size(), 10000u);
    EXPECT_DOUBLE_EQ(values.front(), 0.0);
    EXPECT_DOUBLE_EQ(values.back(), 9.999);
}

TEST(CoordinateGridGeometry, TheSheetTurnsAboutThePlotOriginWithWholeMillimetreSides)
{
    // 800.9 by 500.7 mm count as 800 by 500: at 1:1000 the sheet is 800 by 500 m, its x direction on
    // the bearing 60 degrees and its up direction on 330 degrees.
    const SheetCorners corners = PlotSheetCorners({1000.0, 2000.0, 1000, 0.0, 0.0}, 60.0, 800.9, 500.7);
    const double s = std::sqrt(3.0) / 2;
    const double expected[4][2] = {{1000.0, 2000.0},
                                   {1000.0 + 800 * s, 2400.0},
                                   {1000.0 + 800 * s - 250, 2400.0 + 500 * s},
                                   {750.0, 2000.0 + 500 * s}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].easting, expected[i][0], 1e-9) << "corner " << i;
        EXPECT_NEAR(corners[i].northing, expected[i][1], 1e-9) << "corner " << i;
    }
}

TEST(CoordinateGridGeometry, CrossingsPairWithTheirFirstLaterPartnerAndAreTakenOut)
{
    auto crossing = [](double value, double at) { return GridCrossing{value, {at, at}}; };
    const std::vector<GridLine> lines =
        PairCrossings({crossing(1, 10), crossing(2, 20), crossing(1, 11), crossing(3, 30),
                       crossing(1.0005, 12), crossing(2, 21), crossing(4, 40), crossing(3, 31)},
                      GridAxis::Northing);

    ASSERT_EQ(lines.size(), 3u) << "value 1 crossed three times makes one line; value 4 crossed once none";
    EXPECT_EQ(lines[0].value, 1.0);
    EXPECT_EQ(lines[0].first.easting, 10.0);
    EXPECT_EQ(lines[0].second.easting, 11.0);
    EXPECT_EQ(lines[1].value, 2.0);
    EXPECT_EQ(lines[1].first.easting, 20.0);
    EXPECT_EQ(lines[1].second.easting, 21.0);
    EXPECT_EQ(lines[2].value, 3.0);
    EXPECT_EQ(lines[2].first.easting, 30.0);
    EXPECT_EQ(lines[2].second.easting, 31.0);
    for (const GridLine& line : lines)
        EXPECT_EQ(line.axis, GridAxis::Northing);
}

TEST(CoordinateGridGeometry, ATurnedSheetHasEveryGridLineThatEntersIt)
{
    // The sheet of the rotation-60 plot: corners (1000, 2000), (1692.8, 2400), (1442.8, 2833.0),
    // (750, 2433.0). Easting 1000 enters at the origin corner; northing 2000 only touches it there.
    const SheetCorners sheet = PlotSheetCorners({1000.0, 2000.0, 1000, 0.0, 0.0}, 60.0, 800.0, 500.0);
    const std::vector<GridLine> lines = GridLinesOnSheet(sheet, 100.0);

    std::vector<double> eastings;
    std::vector<double> northings;
    for (const GridLine& line : lines)
        (line.axis == GridAxis::Easting ? eastings : northings).push_back(line.value);
    // The bottom edge's eastings pair first (with the top and right edges), then the top edge's last
    // two, met westwards, with the left edge.
    EXPECT_THAT(eastings, ElementsAre(1000, 1100, 1200, 1300, 1400, 1500, 1600, 900, 800));
    EXPECT_THAT(northings, ElementsAre(2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0].axis, GridAxis::Easting) << "eastings come first";
    // Easting 1000 starts at the origin corner.
    EXPECT_DOUBLE_EQ(lines[0].first.northing, 2000.0);
    // Eastings 900 and 800 run from the top edge (from (1442.8, 2833.0) west to (750, 2433.0)) to the
    // left edge (from (750, 2433.0) to (1000, 2000)): at 900 from 2833.0 - 400 * 542.8 / 692.8 to
    // 2433.0 - 433.0 * 150 / 250, at 800 from 2833.0 - 400 * 642.8 / 692.8 to 2433.0 - 433.0 * 50 / 250.
    const double s = std::sqrt(3.0) / 2;
    EXPECT_DOUBLE_EQ(lines[7].first.easting, 900.0);
    EXPECT_NEAR(lines[7].first.northing, 2400.0 + 500 * s - 400 * ((800 * s - 150) / (800 * s)), 1e-9);
    EXPECT_NEAR(lines[7].second.northing, 2000.0 + 500 * s * 0.4, 1e-9);
    EXPECT_DOUBLE_EQ(lines[8].first.easting, 800.0);
    EXPECT_NEAR(lines[8].first.northing, 2400.0 + 500 * s - 400 * ((800 * s - 50) / (800 * s)), 1e-9);
    EXPECT_NEAR(lines[8].second.northing, 2000.0 + 500 * s * 0.8, 1e-9);
}

TEST(CoordinateGridGeometry, CrossesLieStrictlyBetweenTheLineEnds)
{
    struct Case {
        double fromNorthing;
        double toNorthing;
        std::vector<double> northings;
    };
    const std::vector<Case> cases = {
        {2000, 2500, {2100, 2200, 2300, 2400}},
        {2500, 2000, {2100, 2200, 2300, 2400}},
        {2050, 2350, {2100, 2200, 2300}},
        {1999.9995, 2300.0005, {2100, 2200}},
        {2010, 2090, {}},
    };
    for (const Case& c : cases) {
        const GridLine line{GridAxis::Easting, 1100, {1100, c.fromNorthing}, {1100, c.toNorthing}};
        EXPECT_THAT(GridCrossNorthings(line, 100.0), ElementsAreArray(c.northings))
            << c.fromNorthing << " to " << c.toNorthing;
    }
}

TEST(CoordinateGridGeometry, ALineCarriesAtMost9999Crosses)
{
    const GridLine line{GridAxis::Easting, 0.0, {0.0, 0.0}, {0.0, 100.0}};
    const std::vector<double> northings = GridCrossNorthings(line, 0.002);
    ASSERT_EQ(northings.size(), 9999u);
    EXPECT_DOUBLE_EQ(northings.front(), 0.002);
    EXPECT_DOUBLE_EQ(northings.back(), 19.998);
}

}  // namespace
}  // namespace qm::test
