/*
 * Checks what DrawDepthFaces sends to each of its targets when a surface is coloured by height: a
 * screen, a printer sheet or a drawing export. The fixture supplies one triangle and a surface
 * with two bands, and each test picks the target through the braced argument, which carries a
 * device context or an export collector, the transforms, a sheet for paper and a cancel callback.
 * Recorded polygons and texts are then compared with coordinates worked out by hand. The faces
 * come first and the legend follows, so the legend's squares are found at the end of the records.
 */
#include "surface/DepthFacePainter.h"

#include "TrianglePainterFixture.h"
#include "common/SheetPlacement.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "exchange/DrawingExport.h"
#include "platform/RecordingDeviceContext.h"
#include "surface/DepthLegend.h"
#include "surface/Surface.h"
#include "surface/TriangleSet.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// The red component is in the lowest byte and the blue one in the third, as Rgb::FromColorRef
// reads them.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;

// The one-triangle job with a surface coloured in bands up to 10.5 (red) and 11.5 (green), its
// legend at (1000, 2050), shown from (995, 1995).
class DepthFacePainterTest : public OneTriangleJobTest {
protected:
    void SetUp() override
    {
        OneTriangleJobTest::SetUp();
        // Colours are switched on but the legend is not; a test that wants the legend turns it on
        // itself.
        surface_.SetUseColors(1);
        surface_.AddColorBand(10.5, kRed);
        surface_.AddColorBand(11.5, kGreen);
        surface_.SetLegendEasting(1000.0);
        surface_.SetLegendNorthing(2050.0);
        ShowFrom(995.0, 1995.0);
    }

    CSurface surface_;
};

TEST_F(DepthFacePainterTest, OnTheScreenEachPieceIsFilledInItsBandsColourAndThePenAndBrushComeBack)
{
    RecordingDeviceContext dc;
    // A pen and a brush unlike anything the painter selects, so that finding them again at the end
    // proves they were restored.
    const Pen pen{PenStyle::Dash, 3, Rgb{1, 2, 3}};
    const Brush brush{BrushStyle::Solid, Rgb{4, 5, 6}};
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    DrawDepthFaces(model_, surface_, {&dc, nullptr, transforms_, nullptr, {}}, 0);
    const auto polygons = dc.RecordsOfKind(DrawKind::Polygon);
    // Below 10.5 a triangle off point 1; between 10.5 and 11.5 two quadrilaterals; nothing above.
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].points.size(), 3u);
    EXPECT_EQ(polygons[0].points[0], (DcPoint{5, 595}));
    const Rgb colours[] = {Rgb::FromColorRef(kRed), Rgb::FromColorRef(kGreen), Rgb::FromColorRef(kGreen)};
    // The outline has the same colour as the filling, so the seam between the two green pieces
    // does not show as a line of another colour.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(polygons[i].state.pen, (Pen{PenStyle::Solid, 0, colours[i]}));
        EXPECT_EQ(polygons[i].state.brush, (Brush{BrushStyle::Solid, colours[i]}));
    }
    EXPECT_EQ(polygons[1].points.size(), 4u);
    EXPECT_EQ(polygons[2].points.size(), 4u);
    EXPECT_EQ(dc.State().pen, pen);
    EXPECT_EQ(dc.State().brush, brush);
    EXPECT_TRUE(dc.RecordsOfKind(DrawKind::Text).empty()) << "no legend without its switch";
}

// The legend is switched on in all three cases, so an empty record shows that it is dropped
// together with the faces. The first surface has a band but colours off, the second has colours on
// but no band, and the third is complete but meets an empty model.
TEST_F(DepthFacePainterTest, NothingIsDrawnWithoutColoursBandsOrTriangles)
{
    CSurface plain;
    plain.AddColorBand(20.0, kRed);
    plain.SetShowLegend(1);
    CSurface noBands;
    noBands.SetUseColors(1);
    noBands.SetShowLegend(1);
    surface_.SetShowLegend(1);
    CTriangleSet empty;
    const struct {
        const char* name;
        CTriangleSet& model;
        const CSurface& surface;
    } cases[] = {
        {"colours off", model_, plain},
        {"no bands", model_, noBands},
        {"no triangles, no legend either", empty, surface_},
    };
    for (const auto& c : cases) {
        RecordingDeviceContext dc;
        DrawDepthFaces(c.model, c.surface, {&dc, nullptr, transforms_, nullptr, {}}, 0);
        EXPECT_TRUE(dc.Records().empty()) << c.name;
    }
}

// One metre on the ground is one millimetre on this sheet, thus ten units. The corner at (50, 0)
// lies 5 m east of point 1, and the one at (25, 25) lies 2.5 m east and 2.5 m north of it.
TEST_F(DepthFacePainterTest, OnPaperThePiecesAreInTenthsOfASheetMillimetre)
{
    RecordingDeviceContext paper(Printer());
    DrawDepthFaces(model_, surface_, {&paper, nullptr, transforms_, &sheet_, {}}, 0);
    const auto polygons = paper.RecordsOfKind(DrawKind::Polygon);
    ASSERT_EQ(polygons.size(), 3u);
    // The red triangle: point 1 and the points at 10.5 on its edges to 2 and to 3.
    EXPECT_EQ(polygons[0].points, (std::vector<DcPoint>{{0, 0}, {50, 0}, {25, 25}}));
}

TEST_F(DepthFacePainterTest, TheScreenLegendStandsAtFixedPlacesWhateverTheViewShows)
{
    surface_.SetShowLegend(1);
    // A third band gives the legend a third row.
    surface_.AddColorBand(12.5, kBlue);
    // The second view starts some 51 km further west; the legend must not move with it.
    for (const double minE : {995.0, -50000.0}) {
        ShowFrom(minE, 1995.0);
        RecordingDeviceContext dc;
        DrawDepthFaces(model_, surface_, {&dc, nullptr, transforms_, nullptr, {}}, 0);
        const auto texts = dc.RecordsOfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, "Legend");
        EXPECT_EQ(texts[0].points[0], (DcPoint{30, 15}));
        EXPECT_EQ(texts[1].text, "     to 10.50");
        EXPECT_EQ(texts[2].text, " 10.5 to  11.5");
        EXPECT_EQ(texts[3].text, " 11.5 to  12.5");
        // The faces are polygons too. The legend's squares are picked out by their four corners
        // and their left edge at x = 20.
        std::vector<DrawRecord> squares;
        for (const DrawRecord& polygon : dc.RecordsOfKind(DrawKind::Polygon))
            if (polygon.points.size() == 4 && polygon.points[0].x == 20)
                squares.push_back(polygon);
        ASSERT_EQ(squares.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            // Rows are 20 pixels apart and squares 15 high, so the third row (k = 2) spans 75 to
            // 90. Its label starts at the same top, and its index is one higher because the title
            // is text 0.
            const int top = 35 + 20 * k;
            EXPECT_EQ(squares[static_cast<std::size_t>(k)].points,
                      (std::vector<DcPoint>{{20, top}, {35, top}, {35, top + 15}, {20, top + 15}}));
            EXPECT_EQ(texts[static_cast<std::size_t>(k) + 1].points[0], (DcPoint{50, top}));
        }
        EXPECT_EQ(squares[2].state.brush.colour, Rgb::FromColorRef(kBlue));
    }
}

// The last argument selects the unit: 0 leaves metres and 1 converts to feet, where 3.048 m
// becomes 10.00 and 30.48 m becomes 100.0. The first row has no lower limit and shows two
// decimals, the later rows one. The same limit therefore reads 3.05 in the first row and 3.0 in
// the second.
TEST_F(DepthFacePainterTest, TheLegendShowsTheLimitsInTheJobsDistanceUnit)
{
    const std::vector<ColourBand> bands{{3.048, kRed}, {30.48, kGreen}};
    EXPECT_EQ(DepthLegendText(bands, 0, 0), "     to  3.05");
    EXPECT_EQ(DepthLegendText(bands, 1, 0), "  3.0 to  30.5");
    EXPECT_EQ(DepthLegendText(bands, 0, 1), "     to 10.00");
    EXPECT_EQ(DepthLegendText(bands, 1, 1), " 10.0 to 100.0");
}

// Paper coordinates grow northwards, so later rows have smaller values: the title is at 500 and
// the labels at 450 and 400. Each square is 50 wide and 40 high and hangs down from its label's
// height, the second from 400 to 360.
TEST_F(DepthFacePainterTest, OnPaperTheLegendStartsAtItsPositionOnTheSheet)
{
    surface_.SetShowLegend(1);
    RecordingDeviceContext paper(Printer());
    DrawDepthFaces(model_, surface_, {&paper, nullptr, transforms_, &sheet_, {}}, 0);
    const auto texts = paper.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The legend 50 m north of the origin: 50 mm, 500 tenths.
    EXPECT_EQ(texts[0].points[0], (DcPoint{0, 500}));
    EXPECT_EQ(texts[1].points[0], (DcPoint{60, 450}));
    EXPECT_EQ(texts[2].points[0], (DcPoint{60, 400}));
    const auto polygons = paper.RecordsOfKind(DrawKind::Polygon);
    // Three pieces of the triangle and two legend squares; index 4 is the second square.
    ASSERT_EQ(polygons.size(), 5u);
    EXPECT_EQ(polygons[4].points, (std::vector<DcPoint>{{0, 400}, {50, 400}, {50, 360}, {0, 360}}));
}

// An export receives ground coordinates and real heights instead of device units, and its legend
// has another title than the one on screen.
TEST_F(DepthFacePainterTest, AnExportGetsTheFacesWithTheirHeightsAndTheDepthValuesLegend)
{
    surface_.SetShowLegend(1);
    CDrawingExport collector;
    DrawDepthFaces(model_, surface_, {nullptr, &collector, transforms_, nullptr, {}}, 0);
    const auto& faces = collector.Faces();
    // Three pieces, then the legend's two squares.
    ASSERT_EQ(faces.size(), 5u);
    EXPECT_EQ(faces[0].colour, Rgb::FromColorRef(kRed));
    // A corner of the triangle keeps its height exactly, while the next one is interpolated along
    // an edge and is compared with a small allowance.
    EXPECT_EQ(faces[0].z[0], 10.0);
    EXPECT_DOUBLE_EQ(faces[0].z[1], 10.5);
    EXPECT_EQ(faces[0].z[3], faces[0].z[2]) << "a triangle repeats its third corner";
    EXPECT_EQ(faces[1].colour, Rgb::FromColorRef(kGreen));
    // The second legend square, checked by two opposite corners: 3.5 m wide and high, from (1000,
    // 2040) to (1003.5, 2036.5), at height 0. Its label starts at the lower edge, 2036.5.
    const Export3DFace& square = faces[4];
    EXPECT_EQ((std::vector<double>{square.e[0], square.n[0], square.e[2], square.n[2], square.z[1]}),
              (std::vector<double>{1000.0, 2040.0, 1003.5, 2036.5, 0.0}));
    const auto& texts = collector.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Depth values");
    EXPECT_EQ((std::vector<double>{texts[0].e, texts[0].n, texts[0].height}),
              (std::vector<double>{1000.0, 2050.0, 2.5}));
    EXPECT_EQ(texts[0].style, "standard");
    // A text stores the index of its layer, so the name is looked up in the collector's list.
    EXPECT_EQ(collector.Layers()[texts[0].layer].name, "LEGEND");
    EXPECT_EQ(texts[2].text, " 10.5 to  11.5");
    EXPECT_EQ((std::vector<double>{texts[2].e, texts[2].n}), (std::vector<double>{1005.0, 2036.5}));
}

TEST_F(DepthFacePainterTest, EscapeStopsTheFacesAndTheLegend)
{
    surface_.SetShowLegend(1);
    RecordingDeviceContext dc;
    // The callback reports a cancel from the very first question, so not even one piece may be
    // drawn. The other tests pass an empty callback, which never cancels.
    DrawDepthFaces(model_, surface_, {&dc, nullptr, transforms_, nullptr, [] { return true; }}, 0);
    EXPECT_TRUE(dc.Records().empty());
}

}  // namespace
}  // namespace qm::test
