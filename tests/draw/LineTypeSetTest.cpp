#include "draw/LineTypeSet.h"

#include "common/DoubleArray.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

// The line types the tests draw with, pattern units as in the ltype file.
const char kLineTypes[] = "*2)Dashed\n0,0,6,0\n10\n"
                          "*3)Half\n0,0,0.3,0\n0.5\n"
                          "*4)Lettered\n0,0,6,0\n7,-3,\"W\",2.5\n10\n"
                          "*5)Beside\n0,2,5,2\n10\n"
                          "*249)Last\n0,0,6,0\n10\n";

// A line type whose every repetition is laid shift pattern units beside the one before.
std::shared_ptr<const LineTypeTable> ShiftedLineType(const std::string& shift)
{
    return std::make_shared<const LineTypeTable>(
        ParseLineTypeFile("*6)Shifted\n0,0,6,0\n10," + shift + "\n"));
}

using Segment = std::vector<DcPoint>;

class LineTypeSetTest : public ::testing::Test {
protected:
    LineTypeSetTest() { set_.Use(std::make_shared<const LineTypeTable>(ParseLineTypeFile(kLineTypes))); }

    static std::vector<Segment> Lines(const RecordingDeviceContext& dc)
    {
        std::vector<Segment> lines;
        for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Line))
            lines.push_back(record.points);
        return lines;
    }

    CLineTypeSet set_;
};

TEST_F(LineTypeSetTest, APolylineCarriesThePatternPhaseAcrossItsVertex)
{
    RecordingDeviceContext dc;
    EXPECT_EQ(set_.DrawLine(dc, 2, 0, 0, 15, 0, 1.0), 0);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 0}, {6, 0}}, {{10, 0}, {15, 0}}}));
    EXPECT_DOUBLE_EQ(set_.m_carry, 5.0);

    RecordingDeviceContext next;
    next.MoveTo({15, 0});
    set_.DrawLine(next, 2, 15, 0, 15, 20, 1.0);
    EXPECT_EQ(Lines(next),
              (std::vector<Segment>{{{15, 0}, {15, 1}}, {{15, 5}, {15, 11}}, {{15, 15}, {15, 20}}}));
    EXPECT_DOUBLE_EQ(set_.m_carry, 5.0);
    EXPECT_DOUBLE_EQ(set_.m_lastX, 15.0);
    EXPECT_DOUBLE_EQ(set_.m_lastY, 20.0);
}

TEST_F(LineTypeSetTest, ASegmentInsideTheUnfinishedRepetitionOnlyFinishesItsDash)
{
    RecordingDeviceContext dc;
    set_.DrawLine(dc, 2, 0, 0, 2, 0, 1.0);
    EXPECT_DOUBLE_EQ(set_.m_carry, 2.0);
    set_.DrawLine(dc, 2, 2, 0, 5, 0, 1.0);
    set_.DrawLine(dc, 2, 5, 0, 8, 0, 1.0);
    // The carried phase grows over the segments.
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 0}, {2, 0}}, {{2, 0}, {5, 0}}, {{5, 0}, {6, 0}}}));
    EXPECT_DOUBLE_EQ(set_.m_carry, 8.0);
}

TEST_F(LineTypeSetTest, ACarryOfOneUnitOrLessIsDropped)
{
    RecordingDeviceContext dc;
    set_.DrawLine(dc, 2, 0, 0, 11, 0, 1.0);
    EXPECT_DOUBLE_EQ(set_.m_carry, 1.0);
    RecordingDeviceContext next;
    set_.DrawLine(next, 2, 11, 0, 31, 0, 1.0);
    // A fresh repetition from the start: without the drop (10,0)-(11,0)'s repetition would go on.
    EXPECT_EQ(Lines(next), (std::vector<Segment>{{{11, 0}, {17, 0}}, {{21, 0}, {27, 0}}}));
    EXPECT_DOUBLE_EQ(set_.m_carry, 0.0);
}

TEST_F(LineTypeSetTest, ThePenMovesToTheEndWhenTheLastDashStopsShortOfIt)
{
    RecordingDeviceContext dc;
    set_.DrawLine(dc, 2, 0, 0, 8, 0, 1.0);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 0}, {6, 0}}}));
    EXPECT_EQ(dc.State().currentPosition, (DcPoint{8, 0}));
}

TEST_F(LineTypeSetTest, LineTypesThatCannotBeLaidAreDrawnSolidAndKeepTheCarry)
{
    struct Case {
        const char* what;
        int lineType;
        int length;
        double scale;
    };
    const Case cases[] = {
        {"line type 0", 0, 40, 1.0},
        {"line type 1", 1, 40, 1.0},
        {"line type 249, although the file defines it", 249, 40, 1.0},
        {"line type 300", 300, 40, 1.0},
        {"a negative line type", -4, 40, 1.0},
        {"an undefined line type", 7, 40, 1.0},
        {"a pattern of 0.5 device units", 3, 40, 1.0},
        {"300 repetitions", 2, 3000, 1.0},
        {"256.1 repetitions", 2, 2561, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_.m_carry = 3.0;
        RecordingDeviceContext dc;
        set_.DrawLine(dc, c.lineType, 0, 5, c.length, 5, c.scale);
        EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 5}, {c.length, 5}}}));
        EXPECT_DOUBLE_EQ(set_.m_carry, 3.0);
    }
}

TEST_F(LineTypeSetTest, AShortPatternIsLaidAtAScaleThatMakesItOneUnitOrMore)
{
    RecordingDeviceContext dc;
    set_.DrawLine(dc, 3, 0, 0, 20, 0, 10.0);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{
                             {{0, 0}, {3, 0}}, {{5, 0}, {8, 0}}, {{10, 0}, {13, 0}}, {{15, 0}, {18, 0}}}));
    EXPECT_DOUBLE_EQ(set_.m_carry, 0.0);
}

TEST_F(LineTypeSetTest, TwoHundredAndFiftySixRepetitionsAreStillLaid)
{
    RecordingDeviceContext dc;
    set_.DrawLine(dc, 2, 0, 0, 2560, 0, 1.0);
    const std::vector<Segment> lines = Lines(dc);
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines.back(), (Segment{{2550, 0}, {2556, 0}}));
}

TEST_F(LineTypeSetTest, SegmentsLongerThan16383UnitsAreNotDrawn)
{
    RecordingDeviceContext dc;
    set_.DrawLine(dc, 1, 0, 0, 16384, 0, 1.0);
    set_.DrawLine(dc, 1, 0, -8000, 0, 8384, 1.0);
    EXPECT_TRUE(dc.Records().empty());
    set_.DrawLine(dc, 1, -8000, 0, 8383, 0, 1.0);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{-8000, 0}, {8383, 0}}}));
}

TEST_F(LineTypeSetTest, TheAcrossOffsetKeepsToOneSideOfTheLineOnScreenAndPaper)
{
    // The screen's y runs down and the page's up: on both a positive v lies to the right of the
    // direction drawn.
    RecordingDeviceContext screen;
    set_.DrawLine(screen, 5, 0, 0, 10, 0, 1.0);
    EXPECT_EQ(Lines(screen), (std::vector<Segment>{{{0, 2}, {5, 2}}}));

    RecordingDeviceContext page(RecordingDeviceSetup{.printing = true});
    set_.DrawLine(page, 5, 0, 0, 10, 0, 1.0);
    EXPECT_EQ(Lines(page), (std::vector<Segment>{{{0, -2}, {5, -2}}}));
}

TEST_F(LineTypeSetTest, ATextElementIsWrittenInItsOwnFontTurnedWithTheSegment)
{
    struct Case {
        const char* what;
        bool printing;
        DcPoint end;
        DcPoint firstText;
        int height;
        int escapement;
    };
    const Case cases[] = {
        {"to the right on screen", false, {20, 0}, {7, -3}, 8, 0},
        {"to the right on paper", true, {20, 0}, {7, 3}, 25, 0},
        {"down the screen", false, {0, 20}, {3, 7}, 8, -900},
        {"up the screen", false, {0, -20}, {-3, -7}, 8, -2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLineTypeSet set;
        set.Use(std::make_shared<const LineTypeTable>(ParseLineTypeFile(kLineTypes)));
        RecordingDeviceContext dc(RecordingDeviceSetup{.printing = c.printing});
        const Font before = dc.State().font;
        set.DrawLine(dc, 4, 0, 0, c.end.x, c.end.y, 1.0);
        const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].points, (std::vector<DcPoint>{c.firstText}));
        for (const DrawRecord& text : texts) {
            EXPECT_EQ(text.text, "W");
            EXPECT_EQ(text.state.font.faceName, "Arial");
            EXPECT_EQ(text.state.font.height, c.height);
            EXPECT_EQ(text.state.font.escapement, c.escapement);
            EXPECT_EQ(text.state.font.weight, kFontWeightNormal);
            EXPECT_FALSE(text.state.font.italic);
            EXPECT_FALSE(text.state.font.underline);
            EXPECT_EQ(text.state.textAlign, (TextAlign{HorizontalAlign::Left, VerticalAlign::Bottom}));
        }
        // The font made for the text is put away after it.
        EXPECT_EQ(dc.State().font, before);
        EXPECT_EQ(dc.State().textAlign, TextAlign{});
    }
}

TEST_F(LineTypeSetTest, TextsOfTheUnfinishedRepetitionAreWrittenOnlyOnTheSegmentTheyFallOn)
{
    RecordingDeviceContext dc;
    set_.DrawLine(dc, 4, 0, 0, 5, 0, 1.0);
    EXPECT_TRUE(dc.RecordsOfKind(DrawKind::Text).empty());
    set_.DrawLine(dc, 4, 5, 0, 20, 0, 1.0);
    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].points, (std::vector<DcPoint>{DcPoint{7, -3}}));
    EXPECT_EQ(texts[1].points, (std::vector<DcPoint>{DcPoint{17, -3}}));
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 0}, {5, 0}}, {{5, 0}, {6, 0}}, {{10, 0}, {16, 0}}}));
    EXPECT_DOUBLE_EQ(set_.m_carry, 0.0);
}

CDoubleArray Values(std::initializer_list<double> values)
{
    CDoubleArray array;
    for (const double value : values)
        array.Add(value);
    return array;
}

// A sideways shift of 100000 units once took the start of the segment after a vertex that far off
// it, and the 102 units from there were laid as the thousands of repetitions of the distance from
// afar; a larger shift overflowed the count.
TEST_F(LineTypeSetTest, AfterAVertexTheRestIsLaidFromTheSegmentWhateverTheShift)
{
    constexpr int kLimit = 1 << 30;
    for (const char* shift : {"1e5", "1e12"}) {
        SCOPED_TRACE(shift);
        CLineTypeSet set;
        set.Use(ShiftedLineType(shift));
        RecordingDeviceContext dc;
        set.DrawLine(dc, 6, 0, 0, 15, 0, 1.0);
        ASSERT_DOUBLE_EQ(set.m_carry, 5.0);
        RecordingDeviceContext next;
        set.DrawLine(next, 6, 15, 0, 117, 0, 1.0);
        // The rest of the cut dash, then nine whole repetitions and a partial one from (20, 0), 97
        // units from the end: each repetition beside the one before, as far as the device reaches.
        const std::vector<Segment> lines = Lines(next);
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[0], (Segment{{15, 0}, {16, 0}}));
        const double offset = std::stod(shift);
        for (int k = 0; k < 10; ++k) {
            const int y = static_cast<int>(std::min(k * offset, static_cast<double>(kLimit)));
            EXPECT_EQ(lines[static_cast<std::size_t>(k) + 1], (Segment{{20 + 10 * k, y}, {26 + 10 * k, y}}))
                << k;
        }
        EXPECT_DOUBLE_EQ(set.m_carry, 7.0);
    }
}

TEST_F(LineTypeSetTest, TextHeightsBeyondTheDeviceRangeAreHeldAtItsLimit)
{
    constexpr int kLimit = 1 << 30;
    CLineTypeSet set;
    set.Use(std::make_shared<const LineTypeTable>(ParseLineTypeFile("*7)Tall\n0,0,\"T\",1e300\n10\n")));
    RecordingDeviceContext dc;
    set.DrawLine(dc, 7, 0, 0, 15, 0, 1.0);
    std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].state.font.height, kLimit);

    set.m_smooth = 1;
    RecordingDeviceContext curve;
    set.DrawLabelledCurve(curve, 1, Values({100, 110, 120}), Values({50, 50, 50}), 7, Values({10}),
                          std::numeric_limits<int>::max(), 0);
    texts = curve.RecordsOfKind(DrawKind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].state.font.height, kLimit);
}

TEST_F(LineTypeSetTest, ALabelAtASpanEndIsWrittenOnBothSpans)
{
    RecordingDeviceContext dc;
    // Half-unit positions, so that the label's move of one unit shows after truncation.
    set_.DrawLabelledCurve(dc, 1, Values({0.5, 100.5, 100.5}), Values({10.5, 10.5, 110.5}), 12.5,
                           Values({100, 40, 500}), 12, 1);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 10}, {100, 10}}, {{100, 10}, {100, 110}}}));
    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The first span takes the distances in list order; on screen each label moves one unit to the
    // left of its span.
    EXPECT_EQ(texts[0].points, (std::vector<DcPoint>{DcPoint{100, 9}}));
    EXPECT_EQ(texts[1].points, (std::vector<DcPoint>{DcPoint{40, 9}}));
    EXPECT_EQ(texts[2].points, (std::vector<DcPoint>{DcPoint{101, 10}}));
    EXPECT_EQ(texts[0].state.font.escapement, 0);
    EXPECT_EQ(texts[2].state.font.escapement, -900);
    for (const DrawRecord& text : texts) {
        EXPECT_EQ(text.text, " 12.5 ");
        EXPECT_EQ(text.state.font.height, 12);
        EXPECT_EQ(text.state.textAlign, (TextAlign{HorizontalAlign::Left, VerticalAlign::Bottom}));
    }
}

TEST_F(LineTypeSetTest, OnPaperAStraightCurveLabelMovesToTheOtherSide)
{
    RecordingDeviceContext page(RecordingDeviceSetup{.printing = true});
    set_.DrawLabelledCurve(page, 1, Values({0.5, 100.5}), Values({0.5, 0.5}), 3.0, Values({50}), 20, 0);
    const std::vector<DrawRecord> texts = page.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The page's y runs up: one unit up is to the left of the span there.
    EXPECT_EQ(texts[0].points, (std::vector<DcPoint>{DcPoint{50, 1}}));
    EXPECT_EQ(texts[0].text, " 3 ");
}

TEST_F(LineTypeSetTest, ALabelledCurveLaysItsPatternFromSpanToSpanAtScaleTen)
{
    RecordingDeviceContext dc;
    set_.DrawLabelledCurve(dc, 2, Values({0, 150, 150}), Values({0, 0, 200}), 0, CDoubleArray(), 10, 0);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 0}, {60, 0}},
                                               {{100, 0}, {150, 0}},
                                               {{150, 0}, {150, 10}},
                                               {{150, 50}, {150, 110}},
                                               {{150, 150}, {150, 200}}}));
}

TEST_F(LineTypeSetTest, ASolidCurveIsClippedToTheDevice)
{
    RecordingDeviceContext dc;  // 800 by 600
    set_.DrawLabelledCurve(dc, 1, Values({-100, 400}), Values({300, 300}), 0, CDoubleArray(), 10, 0);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{0, 300}, {400, 300}}}));
}

TEST_F(LineTypeSetTest, ACurveWithAPointBeyond32000IsNotDrawn)
{
    for (const int smooth : {0, 1}) {
        SCOPED_TRACE(smooth);
        set_.m_smooth = smooth;
        RecordingDeviceContext dc;
        set_.DrawLabelledCurve(dc, 1, Values({0, 100, 32001}), Values({0, 0, 0}), 1, Values({10}), 10, 0);
        set_.DrawLabelledCurve(dc, 1, Values({0, 100, 100}), Values({0, 0, -32001}), 1, Values({10}), 10, 0);
        EXPECT_TRUE(dc.Records().empty());
    }
}

TEST_F(LineTypeSetTest, ASmoothCurveThroughTwoPointsIsAPlainLineWithoutLabels)
{
    set_.m_smooth = 1;
    RecordingDeviceContext dc;
    set_.DrawLabelledCurve(dc, 2, Values({10, 300}), Values({20, 20}), 5, Values({0, 50, 290}), 10, 0);
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{{{10, 20}, {300, 20}}}));
    EXPECT_TRUE(dc.RecordsOfKind(DrawKind::Text).empty());
}

TEST_F(LineTypeSetTest, ASmoothCurveIsDrawnInStepsOfTwoUnitsAtMostTenASpan)
{
    set_.m_smooth = 1;
    RecordingDeviceContext dc;
    // Points along one line: the smoothed curve stays on it.
    set_.DrawLabelledCurve(dc, 1, Values({100, 110, 120, 220}), Values({50.5, 50.5, 50.5, 50.5}), 7,
                           Values({10}), 10, 0);
    const std::vector<Segment> lines = Lines(dc);
    // 5 steps for each span of 10 units, 10 for the span of 100.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front().front(), (DcPoint{100, 50}));
    EXPECT_EQ(lines[4].back(), (DcPoint{110, 50}));
    EXPECT_EQ(lines[9].back(), (DcPoint{120, 50}));
    EXPECT_EQ(lines.back().back(), (DcPoint{220, 50}));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i][0].y, 50);
        EXPECT_EQ(lines[i][1].y, 50);
        if (i > 0) {
            EXPECT_EQ(lines[i][0], lines[i - 1][1]);
        }
    }
    // The label at the end of the first span's last step and the start of the second's first, each
    // moved 20 units toward the curve's left on any device, in a height made from points.
    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    for (const DrawRecord& text : texts) {
        EXPECT_EQ(text.points, (std::vector<DcPoint>{DcPoint{110, 30}}));
        EXPECT_EQ(text.state.font.height, 35);
        EXPECT_EQ(text.text, " 7 ");
    }
}

TEST_F(LineTypeSetTest, AClosedSmoothCurveBendsThroughItsFirstPoint)
{
    // A square whose last point returns to the first: the curve leaves the first point along the
    // chord from the last corner but one, so its first step bends away from the first side.
    set_.m_smooth = 1;
    const CDoubleArray xs = Values({100, 200, 200, 100, 100});
    const CDoubleArray ys = Values({100, 100, 200, 200, 100});
    RecordingDeviceContext closedDc;
    set_.DrawLabelledCurve(closedDc, 1, xs, ys, 0, CDoubleArray(), 10, 0);
    const std::vector<Segment> closed = Lines(closedDc);
    ASSERT_EQ(closed.size(), 40u);
    EXPECT_EQ(closed.back().back(), (DcPoint{100, 100}));
    // Tangents (40, -40) and (40, 40): the first step ends at (105.68, 96.4).
    EXPECT_EQ(closed.front(), (Segment{{100, 100}, {105, 96}}));

    // Opened by 10 units, the point before the first is its mirror (0, 100): tangents (80, 0) and
    // (40, 40), and the first step ends at (108.92, 99.64).
    RecordingDeviceContext openDc;
    set_.DrawLabelledCurve(openDc, 1, xs, Values({100, 100, 200, 200, 110}), 0, CDoubleArray(), 10, 0);
    EXPECT_EQ(Lines(openDc).front(), (Segment{{100, 100}, {108, 99}}));
}

}  // namespace
}  // namespace qm
