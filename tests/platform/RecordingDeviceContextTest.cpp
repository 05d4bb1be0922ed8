/*
 * Checks a device context that stores each primitive as a record together with the drawing state
 * at that moment. Selecting pens, brushes, fonts and modes changes only the current state; the
 * draw calls append records, which the tests read back through Records() or RecordsOfKind(). The
 * other tests cover saving and restoring state, clipping, text measures worked out from the font
 * height, device capabilities taken from a RecordingDeviceSetup, and the mapping from logical to
 * device units.
 */
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// FromColorRef() takes the Windows COLORREF layout, with red in the low byte, so 0x0000FF is red
// and 0xFF0000 blue.
constexpr Rgb kRed = Rgb::FromColorRef(0x0000FF);
constexpr Rgb kBlue = Rgb::FromColorRef(0xFF0000);

TEST(RecordingDeviceContext, KeepsEveryPrimitiveInOrderWithTheStateInForce)
{
    RecordingDeviceContext dc;
    dc.SelectPen({PenStyle::Dash, 2, kRed});
    dc.MoveTo({10, 20});
    dc.LineTo({30, 40});
    dc.LineTo({50, 20});  // continues from where the last line ended

    dc.SelectBrush({BrushStyle::Solid, kBlue});
    dc.SetFillMode(FillMode::Winding);
    dc.Polygon({{0, 0}, {10, 0}, {5, 8}});
    dc.SelectBrush({BrushStyle::Null, {}});
    dc.Ellipse({-5, 5, 5, -5});
    dc.Arc({0, 0, 100, 100}, {100, 50}, {50, 0});
    dc.SetPixel({7, 8}, kRed);

    Font font;
    font.height = 42;
    font.escapement = 900;
    font.faceName = "Times New Roman";
    dc.SelectFont(font);
    dc.SetTextColour(kBlue);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextAlign({HorizontalAlign::Centre, VerticalAlign::Baseline});
    dc.TextOut({100, 200}, "A1");

    const auto& records = dc.Records();
    // MoveTo() and the selecting calls leave no record, so only the two lines, polygon, ellipse,
    // arc, pixel and text count. The indexes below rely on this size, hence the ASSERT.
    ASSERT_EQ(records.size(), 7u);
    const std::vector<DrawKind> kinds = {DrawKind::Line,    DrawKind::Line, DrawKind::Polygon,
                                         DrawKind::Ellipse, DrawKind::Arc,  DrawKind::Pixel,
                                         DrawKind::Text};
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(records[i].kind, kinds[i]) << i;

    // A line record holds both ends, the start being the current position that the previous
    // LineTo() left at {30, 40}.
    EXPECT_EQ(records[1].points, (std::vector<DcPoint>{{30, 40}, {50, 20}}));
    EXPECT_EQ(records[1].state.pen, (Pen{PenStyle::Dash, 2, kRed}));
    EXPECT_EQ(dc.State().currentPosition, (DcPoint{50, 20}));

    EXPECT_EQ(records[2].points.size(), 3u);
    EXPECT_EQ(records[2].state.brush.colour, kBlue);
    EXPECT_EQ(records[2].state.fillMode, FillMode::Winding);
    EXPECT_EQ(records[3].rect, (DcRect{-5, 5, 5, -5}));
    EXPECT_EQ(records[3].state.brush.style, BrushStyle::Null);
    EXPECT_EQ(records[4].points, (std::vector<DcPoint>{{100, 50}, {50, 0}}));
    EXPECT_EQ(records[5].colour, kRed);

    const DrawRecord& text = records[6];
    EXPECT_EQ(text.text, "A1");
    EXPECT_EQ(text.points, (std::vector<DcPoint>{{100, 200}}));
    EXPECT_EQ(text.state.font, font);
    EXPECT_EQ(text.state.textColour, kBlue);
    EXPECT_EQ(text.state.backgroundMode, BackgroundMode::Transparent);
    EXPECT_EQ(text.state.textAlign, (TextAlign{HorizontalAlign::Centre, VerticalAlign::Baseline}));
    // Earlier records keep the state of their own time.
    EXPECT_EQ(records[0].state.textColour, Rgb{});

    const auto lines = dc.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<DcPoint>{{10, 20}, {30, 40}}));
}

TEST(RecordingDeviceContext, SelectingReturnsThePreviousRecordAndRestoreBringsBackTheSavedState)
{
    RecordingDeviceContext dc;
    const Pen outer{PenStyle::Solid, 3, kRed};
    Font outerFont;
    outerFont.height = 20;
    dc.SelectPen(outer);
    dc.SelectFont(outerFont);
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.IntersectClipRect({0, 0, 100, 100});

    dc.SaveState();
    EXPECT_EQ(dc.SelectPen({PenStyle::Dot, 1, kBlue}), outer);
    Font inner = outerFont;
    inner.weight = kFontWeightBold;
    inner.italic = true;
    EXPECT_EQ(dc.SelectFont(inner), outerFont);
    EXPECT_EQ(dc.SetRasterOp(RasterOp::CopyPen), RasterOp::NotXorPen);
    dc.IntersectClipRect({50, 50, 200, 200});
    dc.MoveTo({9, 9});
    // The new clip is the overlap with the outer one: left and top are max(0, 50) = 50, right and
    // bottom min(100, 200) = 100.
    ASSERT_EQ(dc.State().clip, (DcRect{50, 50, 100, 100}));

    EXPECT_TRUE(dc.RestoreState());
    EXPECT_EQ(dc.State().pen, outer);
    EXPECT_EQ(dc.State().font, outerFont);
    EXPECT_EQ(dc.State().rasterOp, RasterOp::NotXorPen);
    EXPECT_EQ(dc.State().clip, (DcRect{0, 0, 100, 100}));
    EXPECT_EQ(dc.State().currentPosition, DcPoint{});

    // Nothing more kept: the state stays as it is.
    EXPECT_FALSE(dc.RestoreState());
    EXPECT_EQ(dc.State().pen, outer);
}

TEST(RecordingDeviceContext, ClipAreasNarrowAndDisjointOnesLetNothingThrough)
{
    RecordingDeviceContext dc;
    dc.IntersectClipRect({10, 10, 20, 20});
    dc.IntersectClipRect({30, 30, 40, 40});
    // Without an overlap the result is an empty rectangle at the larger left and top, max(10, 30)
    // = 30, with right and bottom held at 30 rather than min(20, 40) = 20. It still counts as a
    // clip, unlike the missing value after RemoveClip().
    EXPECT_EQ(dc.State().clip, (DcRect{30, 30, 30, 30}));

    dc.RemoveClip();
    EXPECT_FALSE(dc.State().clip.has_value());
}

TEST(RecordingDeviceContext, TextMeasuresFollowTheDocumentedMetric)
{
    struct Case {
        int height;
        std::string text;
        DcSize extent;
        TextMetrics metrics;
        AbcWidths abc;
    };
    // For height 42 each character is 25 wide, so six give 150; 33 and 9 add up to 42, and the
    // widths 2 + 21 + 2 make 25 again. Empty text still has the font's height, while a negative
    // height makes all measures zero.
    const Case cases[] = {
        {20, "A1", {24, 20}, {20, 16, 4, 12}, {1, 10, 1}},
        {42, "12.345", {150, 42}, {42, 33, 9, 25}, {2, 21, 2}},
        {5, "", {0, 5}, {5, 4, 1, 3}, {0, 3, 0}},
        {-8, "xy", {0, 0}, {0, 0, 0, 0}, {0, 0, 0}},
    };
    RecordingDeviceContext dc;
    for (const Case& c : cases) {
        Font font;
        font.height = c.height;
        font.escapement = 900;  // turning the text does not change its measures
        dc.SelectFont(font);
        EXPECT_EQ(dc.GetTextExtent(c.text), c.extent) << c.height;
        EXPECT_EQ(dc.GetTextMetrics(), c.metrics) << c.height;
        EXPECT_EQ(dc.GetCharAbcWidths('.'), c.abc) << c.height;
        // W must add up to the same average width as the full stop does, as the widths go by font
        // height and not by character.
        const AbcWidths abc = dc.GetCharAbcWidths('W');
        EXPECT_EQ(abc.a + abc.b + abc.c, c.metrics.averageCharWidth) << c.height;
    }
}

TEST(RecordingDeviceContext, ReportsTheConfiguredCapabilities)
{
    // With different resolutions across and down, swapping the axes would change the sizes: 4760 /
    // 300 inch would be 403 mm, not 202.
    RecordingDeviceSetup setup;
    setup.horzRes = 4760;
    setup.vertRes = 6814;
    setup.logPixelsX = 600;
    setup.logPixelsY = 300;
    setup.physicalWidth = 4960;
    setup.physicalHeight = 7016;
    setup.physicalOffsetX = 100;
    setup.physicalOffsetY = 101;
    setup.printing = true;
    const RecordingDeviceContext dc(setup);

    const std::pair<DeviceCap, int> expected[] = {
        {DeviceCap::HorzRes, 4760},        {DeviceCap::VertRes, 6814},
        {DeviceCap::HorzSize, 202},  // 4760 / 600 inch = 201.5 mm, rounded
        {DeviceCap::VertSize, 577},  // 6814 / 300 inch = 576.9 mm
        {DeviceCap::LogPixelsX, 600},      {DeviceCap::LogPixelsY, 300},
        {DeviceCap::PhysicalWidth, 4960},  {DeviceCap::PhysicalHeight, 7016},
        {DeviceCap::PhysicalOffsetX, 100}, {DeviceCap::PhysicalOffsetY, 101},
    };
    for (const auto& [cap, value] : expected)
        EXPECT_EQ(dc.GetDeviceCaps(cap), value) << static_cast<int>(cap);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_FALSE(RecordingDeviceContext{}.IsPrinting());
}

TEST(RecordingDeviceContext, LoMetricMapsTenthsOfAMillimetreUpwardsFromTheViewportOrigin)
{
    RecordingDeviceSetup setup;
    setup.logPixelsX = 600;
    setup.logPixelsY = 300;
    setup.vertRes = 6000;
    RecordingDeviceContext dc(setup);
    EXPECT_EQ(dc.LogicalToDevice({254, 254}), (DcPoint{254, 254}));  // Text mapping: device units

    dc.SetMapMode(MapMode::LoMetric);
    // LoMetric y grows upwards and device y downwards, so the origin goes to the bottom edge,
    // vertRes = 6000.
    dc.SetViewportOrigin({0, 6000});
    EXPECT_EQ(dc.LogicalToDevice({254, 0}), (DcPoint{600, 6000}));  // one inch right
    EXPECT_EQ(dc.LogicalToDevice({0, 508}), (DcPoint{0, 5400}));    // two inches up
    EXPECT_EQ(dc.LogicalToDevice({-1, 1}), (DcPoint{-2, 5999}));    // rounded to the nearest unit

    // A clip given with top above bottom on the y-up page is kept in device units, normalised.
    dc.IntersectClipRect({10, 2540, 1270, 10});
    // Left is 10 * 600 / 254 = 23.6, so 24, and right 1270 * 600 / 254 = 3000. Top 2540 becomes
    // 6000 - 3000 = 3000 and bottom 10 becomes 6000 - 11.8, so 5988.
    EXPECT_EQ(dc.State().clip, (DcRect{24, 3000, 3000, 5988}));

    dc.MoveTo({100, 100});
    dc.LineTo({200, 100});
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].points, (std::vector<DcPoint>{{100, 100}, {200, 100}}));  // logical, as given
    EXPECT_EQ(dc.Records()[0].state.mapMode, MapMode::LoMetric);
}

}  // namespace
}  // namespace qm
