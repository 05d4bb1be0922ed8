#include "draw/SymbolPainter.h"

#include "PlanPaintFixture.h"
#include "SymbolTestPictures.h"
#include "draw/SheetBorder.h"
#include "testing/MetafileFixtures.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace qm::test {
namespace {

using ::testing::IsEmpty;

// The window shows eastings 0 to 80 and northings 0 to 60 at 10 pixels a metre.
constexpr double kPixelsPerMetre = 10.0;

void ExpectNear(DcPoint actual, DcPoint expected)
{
    EXPECT_LE(std::abs(actual.x - expected.x), 1) << actual.x << " for " << expected.x;
    EXPECT_LE(std::abs(actual.y - expected.y), 1) << actual.y << " for " << expected.y;
}

void ExpectBounds(const DcRect& actual, const DcRect& expected)
{
    ExpectNear({actual.left, actual.top}, {expected.left, expected.top});
    ExpectNear({actual.right, actual.bottom}, {expected.right, expected.bottom});
}

// A job of point 5 at (60, 45) in a Variable folder of its own, holding Tree.emf (a box picture) and
// shrub.wmf; the library's entries are each test's.
class SymbolPainterTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        OpenJob({MakeRecord(5, 60.0, 45.0), MakeRecord(6, 1.0, 1.0)});
        ShowWindow(0.0, 0.0, kPixelsPerMetre);
        WriteBoxPicture(variable_ / "Tree.emf", 400, 200);
        WriteBytes(variable_ / "shrub.wmf", PlainWmf());
    }

    void Place(const std::string& name, double east, double north, int point = -1, double scale = 1.0,
               double rotation = 90.0)
    {
        document_.GetSymbolsUsed().push_back({name, east, north, point, scale, rotation});
    }

    void Draw(DeviceContext& dc, const SymbolLibrary& library)
    {
        PlanPaintContext context = Context(&dc);
        DrawSymbols(context, library);
    }

    static SymbolLibrary Library(std::vector<SymbolDef> symbols)
    {
        return SymbolLibrary(SymbolLibraryContents{std::move(symbols)});
    }

    TempFolder variable_;
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
};

TEST_F(SymbolPainterTest, AShortNameTakesTheLibraryEntryAndIsDrawnItsScaledSizeAboutItsPosition)
{
    const SymbolLibrary library = Library({{"tree.emf", 1, 4.0, 2.0, 0.0, 0.0}});
    Place("tree", 40.0, 30.0, -1, 2.0);
    RecordingDeviceContext dc;
    Draw(dc, library);
    // 8 × 4 m about (40, 30): pixels (360, 280) to (440, 320), corners in the picture's order.
    const auto polygons = PolygonsDrawn(dc);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].size(), 4u);
    ExpectNear(polygons[0][0], {360, 280});
    ExpectNear(polygons[0][2], {440, 320});
    EXPECT_EQ(document_.GetSymbolsUsed()[0].fileName, "tree.emf");

    RecordingDeviceContext again;
    Draw(again, library);
    EXPECT_EQ(document_.GetSymbolsUsed()[0].fileName, "TREE.EMF");
    ASSERT_EQ(PolygonsDrawn(again).size(), 1u);
    ExpectBounds(BoundsOf(PolygonsDrawn(again)[0]), {360, 280, 440, 320});
}

TEST_F(SymbolPainterTest, ANameWithoutAnEntryGetsTheWindowsExtensionAndIsOneByOne)
{
    Place("shrub", 20.0, 20.0);
    RecordingDeviceContext dc;
    Draw(dc, Library({}));
    EXPECT_EQ(document_.GetSymbolsUsed()[0].fileName, "SHRUB.wmf");
    std::vector<DcPoint> drawn;
    for (const DrawRecord& record : dc.Records())
        if (record.kind == DrawKind::Polyline || record.kind == DrawKind::Line)
            drawn.insert(drawn.end(), record.points.begin(), record.points.end());
    ASSERT_FALSE(drawn.empty());
    ExpectBounds(BoundsOf(drawn), {195, 395, 205, 405});
}

// The rotation is a bearing: within a degree of 90 the picture is upright; 180 turns it a quarter
// turn clockwise about its centre, so its top left corner goes to the top right.
TEST_F(SymbolPainterTest, RotationsNearNinetyAreUprightAndOthersTurnClockwiseByTheBearing)
{
    const SymbolLibrary library = Library({{"tree.emf", 1, 8.0, 4.0, 0.0, 0.0}});
    struct Case {
        double rotation;
        DcRect bounds;
        DcPoint firstCorner;
    };
    const Case cases[] = {
        {90.5, {360, 280, 440, 320}, {360, 280}},
        {89.2, {360, 280, 440, 320}, {360, 280}},
        {180.0, {380, 260, 420, 340}, {420, 260}},
        {0.0, {380, 260, 420, 340}, {380, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        document_.GetSymbolsUsed().clear();
        Place("tree.emf", 40.0, 30.0, -1, 1.0, c.rotation);
        RecordingDeviceContext dc;
        Draw(dc, library);
        const auto polygons = PolygonsDrawn(dc);
        ASSERT_EQ(polygons.size(), 1u);
        ExpectBounds(BoundsOf(polygons[0]), c.bounds);
        ExpectNear(polygons[0][0], c.firstCorner);
    }
}

// A symbol on a point (1 or more) sits on it, and is not drawn when the point is gone; one on point
// 0 or below uses its own position.
TEST_F(SymbolPainterTest, TheSymbolSitsOnItsPointOrOnItsOwnPosition)
{
    const SymbolLibrary library = Library({{"tree.emf", 1, 2.0, 2.0, 0.0, 0.0}});
    struct Case {
        int point;
        bool drawn;
        DcPoint centre;
    };
    const Case cases[] = {
        {5, true, {600, 150}}, {0, true, {400, 300}}, {-3, true, {400, 300}}, {9, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        document_.GetSymbolsUsed().clear();
        Place("tree.emf", 40.0, 30.0, c.point);
        RecordingDeviceContext dc;
        Draw(dc, library);
        const auto polygons = PolygonsDrawn(dc);
        ASSERT_EQ(polygons.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const DcRect bounds = BoundsOf(polygons[0]);
            ExpectNear({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}, c.centre);
        }
    }
}

TEST_F(SymbolPainterTest, TheInsertionOffsetMovesThePictureFromThePosition)
{
    Place("tree.emf", 40.0, 30.0, -1, 2.0);
    RecordingDeviceContext dc;
    Draw(dc, Library({{"tree.emf", 1, 4.0, 2.0, 1.0, -0.5}}));
    // The centre is 2 m west and 1 m north of the position.
    ASSERT_EQ(PolygonsDrawn(dc).size(), 1u);
    ExpectBounds(BoundsOf(PolygonsDrawn(dc)[0]), {340, 270, 420, 310});
}

// On paper an entry that is not scaled is its size in sheet millimetres times the symbol's scale
// about the sheet position; a scaled entry follows the plot scale, on a turned plot too.
TEST_F(SymbolPainterTest, OnPaperAnUnscaledEntryIsSheetMillimetresAndAScaledOneFollowsThePlotScale)
{
    plot_->m_scale = 500.0;
    struct Case {
        std::int32_t scaled;
        double plotRotation;
        int halfWidth;
        int halfHeight;
    };
    // 4 × 2 at scale 2: 8 × 4 mm unscaled; 8 × 4 m at 1:500, 16 × 8 mm.
    const Case cases[] = {{0, 90.0, 40, 20}, {1, 90.0, 80, 40}, {1, 60.0, 80, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotRotation);
        transforms_.m_plotRotation = c.plotRotation;
        double sheetX = 40.0;
        double sheetY = 30.0;
        ASSERT_TRUE(transforms_.WorldToSheet(sheetX, sheetY, PlacementOf(*plot_)));
        const int cx = static_cast<int>(sheetX * 10);
        const int cy = static_cast<int>(sheetY * 10);
        document_.GetSymbolsUsed().clear();
        Place("tree.emf", 40.0, 30.0, -1, 2.0);
        RecordingDeviceContext page = PrintedPage();
        Draw(page, Library({{"tree.emf", c.scaled, 4.0, 2.0, 0.0, 0.0}}));
        const auto polygons = PolygonsDrawn(page);
        ASSERT_EQ(polygons.size(), 1u);
        ExpectBounds(BoundsOf(polygons[0]),
                     {cx - c.halfWidth, cy - c.halfHeight, cx + c.halfWidth, cy + c.halfHeight});
        // Upright on the y-up page: the picture's top left is the rectangle's upper left.
        ExpectNear(polygons[0][0], {cx - c.halfWidth, cy + c.halfHeight});
    }
}

TEST_F(SymbolPainterTest, SymbolsOffTheWindowTooWideOrBadlyNamedAreNotDrawnAndTinyOnesAreDots)
{
    TempFolder outside;
    WriteBoxPicture(outside / "away.emf", 400, 200);
    const SymbolLibrary library = Library({{"tree.emf", 1, 4.0, 2.0, 0.0, 0.0},
                                           {"wide.emf", 1, 4000.0, 1.0, 0.0, 0.0},
                                           {"dot.emf", 1, 0.02, 0.02, 0.0, 0.0}});
    WriteBoxPicture(variable_ / "wide.emf", 400, 200);
    WriteBoxPicture(variable_ / "dot.emf", 400, 200);
    Place("tree.emf", 500.0, 30.0);
    Place("tree.emf", 40.0, -10.0);
    Place("wide.emf", 40.0, 30.0);
    Place("../" + outside.Path().filename().string() + "/away.emf", 40.0, 30.0);
    Place("missing.emf", 40.0, 30.0);
    Place("dot.emf", 20.05, 10.05);
    RecordingDeviceContext dc;
    Draw(dc, library);
    EXPECT_THAT(PolygonsDrawn(dc), IsEmpty());
    const auto pixels = dc.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].points[0], (DcPoint{200, 499}));
}

TEST_F(SymbolPainterTest, EscapeStopsTheDrawingBetweenSymbols)
{
    Place("tree.emf", 40.0, 30.0);
    Place("tree.emf", 20.0, 30.0);
    state_.m_abort = 1;
    RecordingDeviceContext dc;
    Draw(dc, Library({}));
    EXPECT_THAT(PolygonsDrawn(dc), IsEmpty());
    EXPECT_EQ(state_.m_abort, 0);
}

// The painter reads the cached library: a library.sym it cannot read is left as it is.
TEST_F(SymbolPainterTest, DrawingWithADamagedLibraryLeavesTheFileAsItIs)
{
    const std::vector<std::uint8_t> damaged = {7, 'V', 'E', 'R', 'S', 'I', 'O', 'N', 2,
                                               0, 0,   0,   9,   0,   0,   0,   3};
    WriteBytes(variable_ / kSymbolLibraryFileName, damaged);
    Place("tree", 40.0, 30.0);
    for (int redraw = 0; redraw < 2; ++redraw) {
        RecordingDeviceContext dc;
        PlanPaintContext context = Context(&dc);
        DrawSymbols(context);
        // The rebuilt list sizes the tree from its picture: 4 × 2 mm, drawn 4 × 2 m.
        ASSERT_EQ(PolygonsDrawn(dc).size(), 1u);
        ExpectBounds(BoundsOf(PolygonsDrawn(dc)[0]), {380, 290, 420, 310});
    }
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(FileBytes(variable_ / kSymbolLibraryFileName), damaged);
}

// The sheet border: the entry's picture from (1 mm, 1 mm) to (width + 1, height + 1) mm, upright on
// the y-up page; without a border name, or without a picture that loads, the 0.3 mm frame.
TEST_F(SymbolPainterTest, TheBorderPictureFillsItsSizeFromOneMillimetreInOrTheFrameIsDrawn)
{
    WriteBoxPicture(variable_ / "SiteBorder.emf", 40000, 28000);
    const SymbolLibrary library =
        Library({{"gone_border.emf", 0, 100.0, 100.0}, {"siteborder.emf", 0, 400.0, 280.0, 0.0, 0.0}});
    RecordingDeviceContext page = PrintedPage();
    DrawSheetBorder(page, "SITEBORDER.emf", library, variable_.Folder());
    const auto polygons = PolygonsDrawn(page);
    ASSERT_EQ(polygons.size(), 1u);
    ExpectBounds(BoundsOf(polygons[0]), {10, 10, 4010, 2810});
    ExpectNear(polygons[0][0], {10, 2810});
    EXPECT_THAT(page.RecordsOfKind(DrawKind::Polyline), IsEmpty());

    for (const std::string name : {"", "gone_border.emf", "other.emf"}) {
        SCOPED_TRACE(name);
        RecordingDeviceContext framed = PrintedPage();
        DrawSheetBorder(framed, name, library, variable_.Folder());
        EXPECT_THAT(PolygonsDrawn(framed), IsEmpty());
        const auto lines = framed.RecordsOfKind(DrawKind::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        const int right = 10 * framed.GetDeviceCaps(DeviceCap::HorzSize) - 1;
        const int top = 10 * framed.GetDeviceCaps(DeviceCap::VertSize) - 1;
        EXPECT_EQ(lines[0].points,
                  (std::vector<DcPoint>{{1, 1}, {right, 1}, {right, top}, {1, top}, {1, 1}}));
        EXPECT_EQ(lines[0].state.pen.width, kSheetFrameWidth);
        EXPECT_EQ(framed.State().pen, Pen{});
    }

    RecordingDeviceContext screen;
    DrawSheetBorder(screen, "", library, variable_.Folder());
    EXPECT_THAT(screen.Records(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
