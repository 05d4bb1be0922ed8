/*
 * Exercises an overlay that holds temporary drawings as lists of records, and the replay of such
 * records on another device context. A drawing made purely by inversion acts as a toggle: passing
 * an equal one again takes it out, as inverting pixels twice restores them. A drawing that also
 * holds a copy-mode record is kept among the marks until Clear. Recording contexts stand in for
 * the screen, so the tests compare records rather than pixels.
 */
#include "platform/TransientOverlay.h"
#include "platform/DrawingReplay.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// What one client drawing made: an inverted line, and optionally a mark (a pixel in copy mode).
std::vector<DrawRecord> Drawing(DcPoint from, DcPoint to, bool withMark = false, Rgb penColour = {})
{
    RecordingDeviceContext dc;
    if (withMark)
        dc.SetPixel({1, 2}, {255, 0, 0});
    // The mark is recorded before this switch and so keeps the copy mode, while the line below is
    // recorded with Not. Each record carries the state in force when it was made.
    dc.SetRasterOp(RasterOp::Not);
    dc.SelectPen({PenStyle::Solid, 0, penColour});
    dc.Polyline({from, to});
    return dc.Records();
}

TEST(TransientOverlay, AFigureDrawnTwiceIsRemovedAndOthersStay)
{
    TransientOverlay overlay;
    overlay.Draw(Drawing({0, 0}, {10, 10}));
    overlay.Draw(Drawing({5, 5}, {20, 0}));
    ASSERT_EQ(overlay.Figures().size(), 2u);

    // Drawing the first again removes it; the colour of the pen does not matter to an inversion.
    overlay.Draw(Drawing({0, 0}, {10, 10}, false, {0, 0, 255}));
    ASSERT_EQ(overlay.Figures().size(), 1u);
    // The first index picks the figure, the second a record within it. The line left over is the
    // one from (5, 5), which shows that the right figure was removed.
    EXPECT_EQ(overlay.Figures()[0][0].points, (std::vector<DcPoint>{{5, 5}, {20, 0}}));

    overlay.Draw(Drawing({5, 5}, {20, 0}));
    EXPECT_TRUE(overlay.IsEmpty());
}

TEST(TransientOverlay, MarksStayUntilClearedAndAreNotToggled)
{
    TransientOverlay overlay;
    overlay.Draw(Drawing({0, 0}, {10, 10}, true));
    // An equal drawing with a mark does not cancel the first. Both are kept whole as marks, two
    // entries in all, and their inverted lines do not appear among the figures.
    overlay.Draw(Drawing({0, 0}, {10, 10}, true));
    EXPECT_TRUE(overlay.Figures().empty());
    EXPECT_EQ(overlay.Marks().size(), 2u);

    overlay.Clear();
    EXPECT_TRUE(overlay.IsEmpty());
}

TEST(TransientOverlay, FiguresOfDifferentShapeAreDifferent)
{
    const auto line = Drawing({0, 0}, {10, 10});
    RecordingDeviceContext wide;
    wide.SetRasterOp(RasterOp::Not);
    // The points equal those of the other line, but the width is 3 instead of 0. Width changes
    // which pixels are inverted, so the two would not cancel each other, unlike lines that differ
    // in pen colour.
    wide.SelectPen({PenStyle::Solid, 3, {}});
    wide.Polyline({{0, 0}, {10, 10}});
    EXPECT_FALSE(TransientOverlay::SameFigure(line, wide.Records()));
    EXPECT_FALSE(TransientOverlay::SameFigure(line, Drawing({0, 0}, {10, 11})));
    EXPECT_TRUE(TransientOverlay::SameFigure(line, Drawing({0, 0}, {10, 10})));
}

TEST(TransientOverlay, PaintsMarksThenFiguresWithTheirStates)
{
    TransientOverlay overlay;
    overlay.Draw(Drawing({0, 0}, {10, 10}, true));
    RecordingDeviceContext target;
    overlay.Paint(target);
    const auto& records = target.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, DrawKind::Pixel);
    EXPECT_EQ(records[0].state.rasterOp, RasterOp::CopyPen);
    EXPECT_EQ(records[1].kind, DrawKind::Polyline);
    EXPECT_EQ(records[1].state.rasterOp, RasterOp::Not);
}

TEST(DrawingReplay, ReplaysEveryKindWithItsState)
{
    RecordingDeviceContext source;
    source.SelectPen({PenStyle::Dash, 2, {1, 2, 3}});
    source.MoveTo({1, 1});
    source.LineTo({4, 5});
    source.Polyline({{0, 0}, {1, 1}});
    source.Polygon({{0, 0}, {1, 0}, {0, 1}});
    source.Ellipse({0, 0, 9, 9});
    // The map mode changes halfway through, so the records before and after it differ in state. A
    // replay that set the state just once at the start would fail the comparison of mapMode below.
    source.SetMapMode(MapMode::LoMetric);
    source.Arc({0, 0, 9, 9}, {9, 4}, {4, 0});
    source.FillRect({1, 1, 3, 3}, {9, 9, 9});
    source.SetPixel({2, 2}, {7, 7, 7});
    source.SetTextAlign({HorizontalAlign::Right, VerticalAlign::Bottom});
    source.TextOut({5, 5}, "12");

    RecordingDeviceContext copy;
    ReplayRecords(source.Records(), copy);
    const auto& a = source.Records();
    const auto& b = copy.Records();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(a[k].kind, b[k].kind);
        EXPECT_EQ(a[k].points, b[k].points);
        EXPECT_EQ(a[k].rect, b[k].rect);
        EXPECT_EQ(a[k].colour, b[k].colour);
        EXPECT_EQ(a[k].text, b[k].text);
        EXPECT_EQ(a[k].state.pen, b[k].state.pen);
        EXPECT_EQ(a[k].state.mapMode, b[k].state.mapMode);
        EXPECT_EQ(a[k].state.textAlign, b[k].state.textAlign);
    }
}

}  // namespace
}  // namespace qm
