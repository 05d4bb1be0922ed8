#include "testing/MetafileFixtures.h"

#include "platform/EmfWriter.h"
#include "platform/MetafilePlayer.h"
#include "platform/MetafileReader.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qm {
namespace {

using test::FixtureBytes;

// A reference device of 1000 x 800 pixels at 254 a inch: 100 x 80 mm, ten pixels a millimetre.
RecordingDeviceSetup Reference()
{
    RecordingDeviceSetup setup;
    setup.horzRes = setup.physicalWidth = 1000;
    setup.vertRes = setup.physicalHeight = 800;
    setup.logPixelsX = setup.logPixelsY = 254;
    return setup;
}

// The frame of the tests' pictures: 100 x 50 mm, that is 1000 x 500 reference pixels.
constexpr DcRect kFrame{0, 0, 10000, 5000};

TEST(EmfWriter, ALineAndAFilledRectangleHaveTheDocumentedBytes)
{
    RecordingDeviceContext reference(Reference());
    EmfWriter writer(reference, kFrame, "QMK", EmfPageUnits::ReferencePixels);
    writer.SelectPen(Pen{PenStyle::Solid, 2, {255, 0, 0}});
    writer.MoveTo({10, 20});
    writer.LineTo({30, 40});
    writer.FillRect({5, 5, 15, 10}, {0, 0, 255});

    FixtureBytes expected;
    // EMR_HEADER of 120 bytes: bounds (5, 5)-(30, 40), the frame, signature and version, 360 bytes,
    // 10 records, 7 handles, the description of 5 characters at 108, no palette, the device's 1000 x
    // 800 pixels and 100 x 80 mm, no pixel format, not OpenGL, its micrometres; "QMK", two zeros
    // and padding.
    expected.U32(1).U32(120).I32(5).I32(5).I32(30).I32(40).I32(0).I32(0).I32(10000).I32(5000);
    expected.U32(0x464D4520).U32(0x00010000).U32(360).U32(10).U16(7).U16(0).U32(5).U32(108).U32(0);
    expected.I32(1000).I32(800).I32(100).I32(80).U32(0).U32(0).U32(0).I32(100000).I32(80000);
    expected.Utf16(u"QMK").Zeros(4).Zeros(2);
    // EMR_CREATEPEN: object 1, PS_SOLID, width (2, 0), red; EMR_SELECTOBJECT 1.
    expected.U32(38).U32(28).U32(1).U32(0).I32(2).I32(0).U32(0x000000FF);
    expected.U32(37).U32(12).U32(1);
    // EMR_MOVETOEX (10, 20); EMR_LINETO (30, 40).
    expected.U32(27).U32(16).I32(10).I32(20);
    expected.U32(54).U32(16).I32(30).I32(40);
    // EMR_CREATEBRUSHINDIRECT: object 3, BS_SOLID, blue, no hatch; EMR_SELECTOBJECT 3; EMR_SELECTOBJECT
    // NULL_PEN (readers that outline a block transfer with the pen then draw none).
    expected.U32(39).U32(24).U32(3).U32(0).U32(0x00FF0000).U32(0);
    expected.U32(37).U32(12).U32(3);
    expected.U32(37).U32(12).U32(0x80000008);
    // EMR_BITBLT: bounds (5, 5)-(14, 9), destination (5, 5) 10 x 5, PATCOPY, source (0, 0), the
    // identity transform, no source colour, usage or bitmap.
    expected.U32(76).U32(100).I32(5).I32(5).I32(14).I32(9).I32(5).I32(5).I32(10).I32(5).U32(0x00F00021);
    expected.I32(0).I32(0).F32(1).F32(0).F32(0).F32(1).F32(0).F32(0).Zeros(24);
    // EMR_EOF.
    expected.U32(14).U32(20).U32(0).U32(16).U32(20);

    EXPECT_EQ(writer.Finish(), expected.Bytes());
}

TEST(EmfWriter, HundredthsOfAMillimetreSetTheirMappingFirst)
{
    RecordingDeviceContext reference(Reference());
    EmfWriter writer(reference, kFrame, "QMK", EmfPageUnits::HundredthsOfMillimetre);
    writer.SetPixel({1000, 2000}, {0, 0, 0});
    const std::vector<std::uint8_t> bytes = writer.Finish();

    FixtureBytes expected;
    // EMR_SETMAPMODE MM_ANISOTROPIC; EMR_SETWINDOWEXTEX 10000 x 8000 (0.01 mm); EMR_SETVIEWPORTEXTEX
    // 1000 x 800 (pixels); EMR_SETPIXELV.
    expected.U32(17).U32(12).U32(8);
    expected.U32(9).U32(16).I32(10000).I32(8000);
    expected.U32(11).U32(16).I32(1000).I32(800);
    expected.U32(15).U32(20).I32(1000).I32(2000).U32(0);
    ASSERT_GT(bytes.size(), 120u + expected.Bytes().size());
    EXPECT_EQ(
        std::vector<std::uint8_t>(bytes.begin() + 120,
                                  bytes.begin() + 120 + static_cast<std::ptrdiff_t>(expected.Bytes().size())),
        expected.Bytes());
    // The pixel at 10 mm, 20 mm is device (100, 200).
    const MetafileReadResult read = ReadEnhancedMetafile(bytes);
    ASSERT_TRUE(read.picture);
    EXPECT_EQ(read.picture->Header().bounds, (DcRect{100, 200, 100, 200}));
    EXPECT_EQ(read.picture->Header().description, "QMK");
}

// Draws one of each primitive, with the state changes the painters make.
void DrawSampler(DeviceContext& dc)
{
    dc.SelectPen(Pen{PenStyle::Dash, 0, {10, 20, 30}});
    dc.MoveTo({1, 2});
    dc.LineTo({300, 2});
    dc.LineTo({300, 200});
    dc.Polyline({{0, 0}, {100, 50}, {40000, 70}});
    dc.SelectBrush(Brush{BrushStyle::Solid, {200, 100, 0}});
    dc.SetFillMode(FillMode::Winding);
    dc.Polygon({{10, 10}, {90, 10}, {50, 80}});
    dc.SelectBrush(Brush{BrushStyle::Null, {}});
    dc.SelectPen(Pen{PenStyle::Solid, 30, {0, 0, 255}});
    dc.Ellipse({100, 100, 180, 150});
    dc.Arc({200, 100, 260, 160}, {260, 130}, {230, 100});
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.MoveTo({5, 5});
    dc.LineTo({6, 90});
    dc.SetRasterOp(RasterOp::CopyPen);
    dc.FillRect({400, 300, 420, 330}, {1, 2, 3});
    dc.SetPixel({7, 8}, {0, 0, 255});
    Font font;
    font.height = 24;
    font.escapement = 450;
    font.weight = kFontWeightBold;
    font.underline = true;
    font.faceName = "Times New Roman";
    dc.SelectFont(font);
    dc.SetTextColour({0, 128, 0});
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextAlign({HorizontalAlign::Right, VerticalAlign::Bottom});
    dc.TextOut({500, 400}, "D\xE9j\xE0 vu 12");
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    dc.SetBackgroundColour({250, 250, 0});
    dc.TextOut({10, 480}, "two");
}

// What is drawn, the width of pens narrower than a device unit (oneDeviceUnit logical units) aside:
// they come back one device unit wide (see PensNarrowerThanADeviceUnitAreRecordedOneDeviceUnitWide).
void ExpectSameDrawing(const std::vector<DrawRecord>& played, const std::vector<DrawRecord>& drawn,
                       int oneDeviceUnit)
{
    ASSERT_EQ(played.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawRecord& a = played[i];
        const DrawRecord& b = drawn[i];
        SCOPED_TRACE("primitive " + std::to_string(i));
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.text, b.text);
        if (b.kind == DrawKind::Pixel || b.kind == DrawKind::FillRect)
            continue;
        EXPECT_EQ(a.state.pen.style, b.state.pen.style);
        EXPECT_EQ(a.state.pen.colour, b.state.pen.colour);
        EXPECT_EQ(std::max(a.state.pen.width, oneDeviceUnit), std::max(b.state.pen.width, oneDeviceUnit));
        EXPECT_EQ(a.state.brush, b.state.brush);
        EXPECT_EQ(a.state.rasterOp, b.state.rasterOp);
        EXPECT_EQ(a.state.fillMode, b.state.fillMode);
        EXPECT_EQ(a.state.backgroundMode, b.state.backgroundMode);
        EXPECT_EQ(a.state.backgroundColour, b.state.backgroundColour);
        if (b.kind == DrawKind::Text) {
            EXPECT_EQ(a.state.font, b.state.font);
            EXPECT_EQ(a.state.textColour, b.state.textColour);
            EXPECT_EQ(a.state.textAlign, b.state.textAlign);
        }
    }
}

struct RoundTrip {
    EmfPageUnits units;
    DcRect destination;  // the frame in the picture's logical units
    int oneDeviceUnit;   // logical units
};

TEST(EmfWriter, WhatIsWrittenIsReadBackAndPlayedAsTheSamePrimitives)
{
    for (const RoundTrip& trip : {RoundTrip{EmfPageUnits::ReferencePixels, {0, 0, 1000, 500}, 1},
                                  RoundTrip{EmfPageUnits::HundredthsOfMillimetre, kFrame, 10}}) {
        RecordingDeviceContext direct(Reference());
        DrawSampler(direct);

        RecordingDeviceContext reference(Reference());
        EmfWriter writer(reference, kFrame, "QMK", trip.units);
        DrawSampler(writer);
        const MetafileReadResult read = ReadEnhancedMetafile(writer.Finish());
        ASSERT_TRUE(read.picture) << static_cast<int>(read.failure);

        RecordingDeviceContext replay(Reference());
        PlayMetafile(*read.picture, replay, trip.destination);
        ExpectSameDrawing(replay.Records(), direct.Records(), trip.oneDeviceUnit);
    }
}

// Windows draws them one device unit wide; other readers draw the width written.
TEST(EmfWriter, PensNarrowerThanADeviceUnitAreRecordedOneDeviceUnitWide)
{
    RecordingDeviceContext reference(Reference());
    EmfWriter writer(reference, kFrame, "QMK", EmfPageUnits::HundredthsOfMillimetre);
    // 0 and 9 hundredths of a millimetre: less than the reference's pixel of a tenth; 25: more.
    for (const int width : {0, 9, 25}) {
        writer.SelectPen(Pen{PenStyle::Solid, width, {255, 0, 0}});
        writer.Polyline({{0, 0}, {10, 10}});
    }
    const std::vector<std::uint8_t> bytes = writer.Finish();
    // After the three mapping records (44 bytes) come EMR_CREATEPEN (its width at 16), EMR_SELECTOBJECT
    // and EMR_POLYLINE16 (36 bytes), and after the first, EMR_DELETEOBJECT of the pen before.
    const auto widthAt = [&bytes](std::size_t at) { return bytes[at + 16] | (bytes[at + 17] << 8); };
    const std::size_t first = 120 + 44;
    const std::size_t second = first + 28 + 12 + 36;
    const std::size_t third = second + 28 + 12 + 12 + 36;
    for (const std::size_t pen : {first, second, third})
        ASSERT_EQ(bytes[pen], 38) << pen;
    EXPECT_EQ(widthAt(first), 10);
    EXPECT_EQ(widthAt(second), 10);
    EXPECT_EQ(widthAt(third), 25);
}

TEST(EmfWriter, PointsBeyondSixteenBitsTakeTheLongForm)
{
    RecordingDeviceContext reference(Reference());
    EmfWriter writer(reference, kFrame, "QMK", EmfPageUnits::ReferencePixels);
    writer.Polyline({{0, 0}, {32767, -32768}});
    writer.Polyline({{0, 0}, {32768, 0}});
    const std::vector<std::uint8_t> bytes = writer.Finish();
    // EMR_POLYLINE16 of two points (36 bytes), then EMR_POLYLINE of two (44).
    EXPECT_EQ(bytes[120], 87);
    EXPECT_EQ(bytes[124], 36);
    EXPECT_EQ(bytes[156], 4);
    EXPECT_EQ(bytes[160], 44);
}

TEST(EmfWriter, TextMeasuresAreTheReferenceDevicesInTheWritersFont)
{
    RecordingDeviceContext reference(Reference());
    reference.SelectFont(Font{});
    EmfWriter writer(reference, kFrame, "QMK", EmfPageUnits::ReferencePixels);
    Font font;
    font.height = 50;
    writer.SelectFont(font);
    // The recording device's metric: 0.6 of the height a character.
    EXPECT_EQ(writer.GetTextExtent("abcd"), (DcSize{120, 50}));
    EXPECT_EQ(writer.GetTextMetrics().ascent, 40);
    EXPECT_EQ(writer.GetCharAbcWidths('x').b, 24);
    EXPECT_EQ(reference.State().font, Font{}) << "the reference's font was not put back";
}

}  // namespace
}  // namespace qm
