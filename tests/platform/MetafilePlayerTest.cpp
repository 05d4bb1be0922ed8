/*
 * Plays small metafiles onto a recording device context and compares the primitives it noted. A
 * picture comes from a fixture or is put together record by record with FixtureBytes and wrapped
 * by EmfWithRecords, whose second argument is the number of records given. Read parses the bytes
 * and Played draws them into a fresh context. The frame of the enhanced pictures is 110 x 50, so
 * the destination (0, 0)-(110, 50) leaves coordinates as written and one of 220 x 100 doubles
 * them.
 */
#include "testing/MetafileFixtures.h"

#include "platform/MetafilePlayer.h"
#include "platform/MetafileReader.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::FixtureBytes;

// The picture is a member of a local result, so it has to be moved out explicitly to avoid a copy.
Metafile Read(const std::vector<std::uint8_t>& bytes)
{
    MetafileReadResult read = ReadMetafile(bytes, std::nullopt);
    EXPECT_TRUE(read.picture) << static_cast<int>(read.failure);
    return std::move(*read.picture);
}

// Each call has its own context, so the records are those of this picture alone. The rotation is
// in degrees, about the middle of the destination.
std::vector<DrawRecord> Played(const std::vector<std::uint8_t>& bytes, const DcRect& destination,
                               double rotation = 0.0)
{
    RecordingDeviceContext dc;
    PlayMetafile(Read(bytes), dc, destination, rotation);
    return dc.Records();
}

TEST(MetafilePlayer, APictureInItsOwnFrameDrawsItsRecordsAsTheyAre)
{
    const std::vector<DrawRecord> records = Played(test::EmfLines(), {0, 0, 110, 50});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, DrawKind::Line);
    EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{10, 20}, {110, 20}}));
    EXPECT_EQ(records[0].state.pen, (Pen{PenStyle::Dash, 3, {255, 0, 0}}));
    EXPECT_EQ(records[1].kind, DrawKind::Polyline);
    EXPECT_EQ(records[1].points, (std::vector<DcPoint>{{0, 0}, {50, 50}, {100, 0}}));
    EXPECT_EQ(records[2].kind, DrawKind::Ellipse);
    EXPECT_EQ(records[2].rect, (DcRect{10, 10, 60, 40}));
    // The default brush of a new device context fills it.
    EXPECT_EQ(records[2].state.brush, (Brush{BrushStyle::Solid, {255, 255, 255}}));
}

TEST(MetafilePlayer, TheFrameIsStretchedOntoTheDestination)
{
    // The destination is 220 x 100, twice the frame, so x becomes 100 + 2x and y becomes 200 + 2y:
    // (10, 20) lands on (120, 240). Pen widths scale too, from 3 to 6.
    const std::vector<DrawRecord> records = Played(test::EmfLines(), {100, 200, 320, 300});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{120, 240}, {320, 240}}));
    EXPECT_EQ(records[0].state.pen.width, 6);
    EXPECT_EQ(records[2].rect, (DcRect{120, 220, 220, 280}));
}

// A destination given bottom up (as on a y-up page) keeps the picture upright on the device, and
// its arcs turn the same way there.
TEST(MetafilePlayer, ADestinationBottomUpTurnsTheFrameOverAndArcsTheOtherWay)
{
    // EMR_ARC in (0, 0)-(100, 50) from (100, 25) to (0, 25).
    FixtureBytes arc;
    arc.U32(45).U32(40).I32(0).I32(0).I32(100).I32(50).I32(100).I32(25).I32(0).I32(25);
    const std::vector<std::uint8_t> bytes = test::EmfWithRecords(arc.Bytes(), 1);
    const std::vector<DrawRecord> upright = Played(bytes, {0, 0, 110, 50});
    ASSERT_EQ(upright.size(), 1u);
    EXPECT_EQ(upright[0].kind, DrawKind::Arc);
    EXPECT_EQ(upright[0].points, (std::vector<DcPoint>{{100, 25}, {0, 25}}));
    // With the top at 50 and the bottom at 0, y becomes 50 - y. The ends of the arc lie at y = 25
    // and stay where they are, but mirroring reverses the sense of turning, so start and end
    // change places. The rectangle keeps its swapped top and bottom.
    const std::vector<DrawRecord> bottomUp = Played(bytes, {0, 50, 110, 0});
    ASSERT_EQ(bottomUp.size(), 1u);
    EXPECT_EQ(bottomUp[0].rect, (DcRect{0, 50, 100, 0}));
    EXPECT_EQ(bottomUp[0].points, (std::vector<DcPoint>{{0, 25}, {100, 25}}));
}

TEST(MetafilePlayer, ATurnedPictureDrawsItsEllipseAsAPolygon)
{
    const std::vector<DrawRecord> records = Played(test::EmfLines(), {0, 0, 110, 50}, 90.0);
    ASSERT_EQ(records.size(), 3u);
    // A quarter turn about (55, 25) takes the picture's x axis to -y: (10, 20) goes to (50, 70).
    EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{50, 70}, {50, -30}}));
    // An ellipse is given to the context by its upright box, which cannot express a turn; the
    // player draws points along the curve instead.
    EXPECT_EQ(records[2].kind, DrawKind::Polygon);
    for (const DcPoint& p : records[2].points) {
        // The ellipse's centre (35, 25) goes to (55, 45); its radii 25 across and 15 down swap.
        const double dx = (p.x - 55) / 15.0;
        const double dy = (p.y - 45) / 25.0;
        // The points are whole units, and half a unit on the radius of 15 already shifts the sum
        // by about 0.07, hence the wide tolerance.
        EXPECT_NEAR(dx * dx + dy * dy, 1.0, 0.15);
    }
}

TEST(MetafilePlayer, AWindowsMetafilesWindowIsMappedOntoTheDestination)
{
    // Both forms must land alike, although only a placeable metafile starts with the extra header
    // that states its box.
    for (const auto& bytes : {test::PlaceableWmf(), test::PlainWmf()}) {
        const std::vector<DrawRecord> records = Played(bytes, {0, 0, 200, 100});
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{20, 20}, {180, 20}}));
        EXPECT_EQ(records[0].state.pen, (Pen{PenStyle::Solid, 1, {0, 0, 255}}));
        EXPECT_EQ(records[1].points, (std::vector<DcPoint>{{0, 0}, {100, 100}, {200, 0}}));
    }
}

TEST(MetafilePlayer, MappingModesWindowsAndViewportsPlaceTheDrawing)
{
    // MM_ANISOTROPIC, window (0, 0) extent (200, -100), viewport (0, 50) extent (100, 50): logical
    // y up from the bottom; then a line from (0, 0) to (200, 100).
    FixtureBytes b;
    // The mapping mode comes first, because GDI ignores extents set under its fixed modes.
    b.U32(17).U32(12).U32(8);
    b.U32(9).U32(16).I32(200).I32(-100);
    b.U32(12).U32(16).I32(0).I32(50);
    // Together these give x' = x * 100 / 200 and y' = 50 - y * 50 / 100, so (0, 0) goes to (0, 50)
    // and (200, 100) to (100, 0).
    b.U32(11).U32(16).I32(100).I32(50);
    b.U32(27).U32(16).I32(0).I32(0);
    b.U32(54).U32(16).I32(200).I32(100);
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 6), {0, 0, 110, 50});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{0, 50}, {100, 0}}));
}

TEST(MetafilePlayer, AWorldTransformAndSavedStatesApplyInOrder)
{
    FixtureBytes b;
    // EMR_SAVEDC; EMR_SETWORLDTRANSFORM scaling by 2 and moving by (5, 0); a line; EMR_RESTOREDC -1;
    // the same line again.
    b.U32(33).U32(8);
    // x becomes 2x + 5 and y becomes 2y: the line from (1, 1) to (10, 1) is drawn from (7, 2) to
    // (25, 2).
    b.U32(35).U32(32).F32(2).F32(0).F32(0).F32(2).F32(5).F32(0);
    b.U32(27).U32(16).I32(1).I32(1).U32(54).U32(16).I32(10).I32(1);
    // -1 names the state saved last; restoring it takes the transform away again.
    b.U32(34).U32(12).I32(-1);
    // The move is repeated so that the line does not depend on the current position the restore
    // leaves.
    b.U32(27).U32(16).I32(1).I32(1).U32(54).U32(16).I32(10).I32(1);
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 7), {0, 0, 110, 50});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{7, 2}, {25, 2}}));
    EXPECT_EQ(records[1].points, (std::vector<DcPoint>{{1, 1}, {10, 1}}));
}

TEST(MetafilePlayer, StockObjectsAndDeletedObjects)
{
    FixtureBytes b;
    // A red brush in object 2, selected; a rectangle; NULL_PEN and BLACK_BRUSH selected; object 2
    // deleted and selected again (nothing changes); a rectangle.
    b.U32(39).U32(24).U32(2).U32(0).U32(0x000000FF).U32(0);
    b.U32(37).U32(12).U32(2);
    b.U32(43).U32(24).I32(0).I32(0).I32(10).I32(10);
    // The top bit sets stock objects apart from the handles a file creates, such as 2 above.
    b.U32(37).U32(12).U32(0x80000008).U32(37).U32(12).U32(0x80000004);
    // Selecting a handle that no longer exists must leave the black brush in place; a player that
    // still held the red one would fill the second rectangle with it.
    b.U32(40).U32(12).U32(2).U32(37).U32(12).U32(2);
    b.U32(43).U32(24).I32(0).I32(0).I32(10).I32(10);
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 8), {0, 0, 110, 50});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, DrawKind::Polygon);
    // A rectangle record arrives as a polygon of its four corners, which also holds when the
    // picture is turned.
    EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(records[0].state.brush, (Brush{BrushStyle::Solid, {255, 0, 0}}));
    EXPECT_EQ(records[1].state.pen.style, PenStyle::Null);
    EXPECT_EQ(records[1].state.brush, (Brush{BrushStyle::Solid, {0, 0, 0}}));
}

// A path of two nested squares filled: one area with a hole, filled once without an outline (the
// squares joined by bridges that run there and back), then each square outlined.
TEST(MetafilePlayer, APathOfSeveralFiguresFillsThemAsOneArea)
{
    FixtureBytes b;
    // From here to EMR_ENDPATH (60) the polygons only add figures to the path, so nothing is drawn
    // until EMR_STROKEANDFILLPATH (63).
    b.U32(59).U32(8);
    // The 44 bytes are 8 of type and size, 16 of bounds, 4 for the count and four points of 4
    // bytes each.
    b.U32(86).U32(44).I32(0).I32(0).I32(40).I32(40).U32(4);
    b.I16(0).I16(0).I16(40).I16(0).I16(40).I16(40).I16(0).I16(40);
    b.U32(86).U32(44).I32(0).I32(0).I32(40).I32(40).U32(4);
    b.I16(10).I16(10).I16(30).I16(10).I16(30).I16(30).I16(10).I16(30);
    b.U32(60).U32(8);
    b.U32(63).U32(24).I32(0).I32(0).I32(40).I32(40);
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 5), {0, 0, 110, 50});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, DrawKind::Polygon);
    // With a pen the bridges between the squares would show as lines, so the outlines are drawn
    // apart.
    EXPECT_EQ(records[0].state.pen.style, PenStyle::Null);
    // The outer square returns to (0, 0), the bridge leads to (10, 10), the inner square is run
    // and closed there, and the bridge leads back. Run twice, it encloses no area. Both squares
    // turn the same way, so it is the alternate fill mode, GDI's default, that leaves the inner
    // one open.
    EXPECT_EQ(records[0].points, (std::vector<DcPoint>{{0, 0},
                                                       {40, 0},
                                                       {40, 40},
                                                       {0, 40},
                                                       {0, 0},
                                                       {10, 10},
                                                       {30, 10},
                                                       {30, 30},
                                                       {10, 30},
                                                       {10, 10},
                                                       {0, 0}}));
    EXPECT_EQ(records[1].kind, DrawKind::Polyline);
    // Four corners and the first one again, since a polyline does not close itself.
    EXPECT_EQ(records[1].points.size(), 5u);
    EXPECT_EQ(records[2].points.front(), (DcPoint{10, 10}));
    EXPECT_EQ(records[2].state.pen.style, PenStyle::Solid);
}

TEST(MetafilePlayer, ABezierCurveIsDrawnThroughItsEnds)
{
    // EMR_POLYBEZIER16 from (0, 0) with controls (0, 40) and (40, 40) to (40, 0).
    FixtureBytes b;
    b.U32(85).U32(44).I32(0).I32(0).I32(40).I32(40).U32(4);
    b.I16(0).I16(0).I16(0).I16(40).I16(40).I16(40).I16(40).I16(0);
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 1), {0, 0, 110, 50});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, DrawKind::Polyline);
    EXPECT_EQ(records[0].points.front(), (DcPoint{0, 0}));
    EXPECT_EQ(records[0].points.back(), (DcPoint{40, 0}));
    // Half way it stands at (20, 30).
    const DcPoint middle = records[0].points[records[0].points.size() / 2];
    // At the parameter 1/2 the curve stands at ((0 + 3*0 + 3*40 + 40) / 8, (0 + 3*40 + 3*40 + 0) /
    // 8) = (20, 30). It runs level there, so a point slightly off the middle differs in x more
    // than in y.
    EXPECT_NEAR(middle.x, 20, 2);
    EXPECT_NEAR(middle.y, 30, 1);
}

TEST(MetafilePlayer, TextsTakeTheirFontColoursAndAlignment)
{
    FixtureBytes b;
    // EMR_EXTCREATEFONTINDIRECTW in object 1: height -20, escapement 900, bold, italic, "Arial".
    b.U32(82).U32(104).U32(1).I32(-20).I32(0).I32(900).I32(900).I32(700).U8(1).U8(0).Zeros(6);
    // A face name takes 32 UTF-16 units, 64 bytes: 10 for "Arial" and 54 zeros.
    b.Utf16(u"Arial").Zeros(54);
    b.U32(37).U32(12).U32(1);
    b.U32(24).U32(12).U32(0x00008000);  // green text
    b.U32(18).U32(12).U32(1);           // transparent
    b.U32(22).U32(12).U32(24 | 6);      // centred on the baseline
    b.U32(84).U32(84).I32(0).I32(0).I32(-1).I32(-1).U32(1).F32(0).F32(0);
    // Offsets count from the start of the record: the text stands at 76, behind the fixed part,
    // and its 4 bytes put the spacing at 80.
    b.I32(30).I32(40).U32(2).U32(76).U32(0).I32(0).I32(0).I32(-1).I32(-1).U32(80);
    b.Utf16(u"Hi").I32(8);
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 6), {0, 0, 220, 100});
    ASSERT_EQ(records.size(), 1u);
    const DrawRecord& text = records[0];
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(text.text, "Hi");
    EXPECT_EQ(text.points[0], (DcPoint{60, 80}));
    // The doubled frame turns the 20 of the record into 40. A negative height in a font record
    // means the height of the characters without their internal leading; here it comes out
    // positive.
    EXPECT_EQ(text.state.font.height, 40);
    EXPECT_EQ(text.state.font.escapement, 900);
    EXPECT_EQ(text.state.font.weight, 700);
    EXPECT_TRUE(text.state.font.italic);
    EXPECT_EQ(text.state.textColour, (Rgb{0, 128, 0}));
    EXPECT_EQ(text.state.backgroundMode, BackgroundMode::Transparent);
    EXPECT_EQ(text.state.textAlign, (TextAlign{HorizontalAlign::Centre, VerticalAlign::Baseline}));

    // Turned a quarter, the baseline turns with it; on a mirroring destination it mirrors.
    EXPECT_EQ(Played(test::EmfWithRecords(b.Bytes(), 6), {0, 0, 220, 100}, 90.0).at(0).state.font.escapement,
              1800);
    EXPECT_EQ(Played(test::EmfWithRecords(b.Bytes(), 6), {0, 100, 220, 0}).at(0).state.font.escapement, -900);
}

TEST(MetafilePlayer, ABitmapIsFilledRowByRowInRunsOfOneColour)
{
    // EMR_STRETCHDIBITS of a 3 x 1 bitmap (red, red, blue) onto (0, 0) 30 x 10.
    FixtureBytes b;
    b.U32(81).U32(132).I32(0).I32(0).I32(29).I32(9);
    b.I32(0).I32(0).I32(0).I32(0).I32(3).I32(1);
    b.U32(80).U32(40).U32(120).U32(12).U32(0).U32(0x00CC0020).I32(30).I32(10);
    b.U32(40).I32(3).I32(1).U16(1).U16(24).U32(0).U32(12).I32(0).I32(0).U32(0).U32(0);
    // Pixels are stored blue, green, red, and a row is filled up to a multiple of four bytes: nine
    // of colour and three of padding.
    b.U8(0).U8(0).U8(255).U8(0).U8(0).U8(255).U8(255).U8(0).U8(0).Zeros(3);
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 1), {0, 0, 110, 50});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, DrawKind::FillRect);
    // Each of the three pixels is 10 wide on the destination. The two red ones join into one
    // rectangle from 0 to 20, leaving 20 to 30 for the blue one.
    EXPECT_EQ(records[0].rect, (DcRect{0, 0, 20, 10}));
    EXPECT_EQ(records[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(records[1].rect, (DcRect{20, 0, 30, 10}));
    EXPECT_EQ(records[1].colour, (Rgb{0, 0, 255}));
}

TEST(MetafilePlayer, TheContextsStateIsPutBack)
{
    RecordingDeviceContext dc;
    dc.SelectPen(Pen{PenStyle::Dot, 2, {1, 2, 3}});
    dc.SetTextColour({9, 9, 9});
    dc.MoveTo({7, 7});
    // A copy, not a reference, so that playing cannot change what is compared against.
    const DrawState before = dc.State();
    PlayMetafile(Read(test::EmfLines()), dc, {0, 0, 110, 50});
    const DrawState& after = dc.State();
    EXPECT_EQ(after.pen, before.pen);
    EXPECT_EQ(after.textColour, before.textColour);
    EXPECT_EQ(after.currentPosition, before.currentPosition);
    // Restoring must fail here: each state the player saved has to be restored by the time it
    // returns.
    EXPECT_FALSE(dc.RestoreState()) << "a saved state was left behind";
}

TEST(MetafilePlayer, FarCoordinatesStopAtTheLimitInsteadOfOverflowing)
{
    // A world transform scaling by 1e30: every point lands far off, none overflows.
    FixtureBytes b;
    // Scaled by 1e30 the coordinates are far beyond a 32-bit int, and converting such a value
    // unchecked is undefined in C++. They have to be held to a limit before the conversion.
    b.U32(35).U32(32).F32(1e30f).F32(0).F32(0).F32(1e30f).F32(0).F32(0);
    b.U32(42).U32(24).I32(-10).I32(-10).I32(60).I32(40);
    // The turn of 30 degrees makes the ellipse a polygon, so there are points to check; an upright
    // one would carry only its rectangle.
    const std::vector<DrawRecord> records = Played(test::EmfWithRecords(b.Bytes(), 2), {0, 0, 110, 50}, 30.0);
    ASSERT_EQ(records.size(), 1u);
    for (const DcPoint& p : records[0].points)
        EXPECT_LE(std::abs(p.x), 1 << 30);
}

}  // namespace
}  // namespace qm
