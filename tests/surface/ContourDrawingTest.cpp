#include "ContourLinesFixture.h"
#include "common/UnitTables.h"
#include "draw/LineTypeSet.h"
#include "exchange/DrawingExport.h"
#include "platform/RecordingDeviceContext.h"
#include "plot/PlotControlParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContourDrawingTest : public ContourLinesTest {
protected:
    // A major line at 10 east from (100, 200) for 10 m with labels at 0, 5 and (beyond its end) 100;
    // a minor line at -1 north from (100, 205) for 10 m with a label at 2.5.
    void WriteTwoLevels()
    {
        FixtureBytes bytes = ContourFileStart();
        ContourLineRecord(bytes, 0, 10.0, true, {0.0, 5.0, 100.0}, {{100, 200}, {110, 200}});
        ContourLineRecord(bytes, 0, -1.0, false, {2.5}, {{100, 205}, {100, 215}});
        WriteContourFile(bytes);
    }
    static std::vector<DrawRecord> OfPen(const RecordingDeviceContext& dc, DrawKind kind, Rgb colour)
    {
        std::vector<DrawRecord> found;
        for (const DrawRecord& record : dc.RecordsOfKind(kind))
            if (record.state.pen.colour == colour)
                found.push_back(record);
        return found;
    }

    const ContourPens pens_{{{Rgb{1, 0, 0}, 3}, {Rgb{2, 0, 0}, 4}, {Rgb{3, 0, 0}, 5}, {Rgb{4, 0, 0}, 6}}};
    const ContourScreenMapping mapping_{100.0, 200.0, 2.0, 600};
};

TEST_F(ContourDrawingTest, OnTheScreenEachKindHasItsPenAndOnlyMajorLinesAreLabelled)
{
    WriteTwoLevels();
    RecordingDeviceContext dc;
    contours_.Draw(mapping_, dc, pens_, 0, {});

    const auto major = OfPen(dc, DrawKind::Line, Rgb{1, 0, 0});
    ASSERT_EQ(major.size(), 1u);
    EXPECT_EQ(major[0].state.pen.width, 2);
    EXPECT_EQ(major[0].points, (std::vector<DcPoint>{{0, 600}, {20, 600}}));
    // A line without labels is one polyline.
    const auto minorBelow = OfPen(dc, DrawKind::Polyline, Rgb{4, 0, 0});
    ASSERT_EQ(minorBelow.size(), 1u);
    EXPECT_EQ(minorBelow[0].state.pen.width, 5);
    EXPECT_EQ(minorBelow[0].points, (std::vector<DcPoint>{{0, 590}, {0, 570}}));

    // The labels at 0 and 5 m of the major line (device 0 and 10 along it); the one beyond its end
    // and the minor line's are not drawn.
    const auto texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    for (const DrawRecord& text : texts)
        EXPECT_EQ(text.text, " 10.0 ");
    EXPECT_LT(std::abs(texts[0].points[0].x - 0), std::abs(texts[1].points[0].x - 0));
    EXPECT_NEAR(texts[1].points[0].x - texts[0].points[0].x, 10, 1);
    EXPECT_EQ(dc.State().pen, Pen{});
}

TEST_F(ContourDrawingTest, TheMajorAndMinorKindsAtOrAboveZeroTakeTheirOwnPens)
{
    FixtureBytes bytes = ContourFileStart();
    ContourLineRecord(bytes, 0, -5.0, true, {}, {{100, 200}, {101, 200}});
    ContourLineRecord(bytes, 0, 3.0, false, {}, {{100, 201}, {101, 201}});
    WriteContourFile(bytes);
    RecordingDeviceContext dc;
    contours_.Draw(mapping_, dc, pens_, 0, {});
    EXPECT_EQ(OfPen(dc, DrawKind::Polyline, Rgb{2, 0, 0}).size(), 1u);
    EXPECT_EQ(OfPen(dc, DrawKind::Polyline, Rgb{3, 0, 0}).size(), 1u);
    EXPECT_EQ(dc.Records().size(), 2u);
}

TEST_F(ContourDrawingTest, ALineReachingBeyondTheScreenLimitIsDrawnClippedToTheDevice)
{
    // At 2 units a metre from (100, 200), 16,001 m east is 32,002 units across: a close zoom. The
    // first line's segments are clipped to the 800-unit device, labels and all; the second, within
    // the limit, goes whole.
    FixtureBytes bytes = ContourFileStart();
    ContourLineRecord(bytes, 0, 3.0, false, {}, {{100, 201}, {101, 201}, {16101, 201}});
    ContourLineRecord(bytes, 0, 4.0, false, {}, {{100, 201}, {15000, 201}});
    ContourLineRecord(bytes, 0, 10.0, true, {5.0}, {{100, 202}, {16101, 202}});
    WriteContourFile(bytes);
    RecordingDeviceContext dc;
    contours_.Draw(mapping_, dc, pens_, 0, {});
    const auto drawn = dc.RecordsOfKind(DrawKind::Polyline);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].points, (std::vector<DcPoint>{{0, 598}, {2, 598}}));
    EXPECT_EQ(drawn[1].points, (std::vector<DcPoint>{{2, 598}, {800, 598}}));
    EXPECT_EQ(drawn[2].points, (std::vector<DcPoint>{{0, 598}, {29800, 598}}));
    EXPECT_EQ(drawn[3].points, (std::vector<DcPoint>{{0, 596}, {800, 596}}));
    EXPECT_THAT(dc.RecordsOfKind(DrawKind::Text), IsEmpty());
}

TEST_F(ContourDrawingTest, AFeetJobsLabelsAreInFeet)
{
    WriteTwoLevels();
    RecordingDeviceContext dc;
    contours_.Draw(mapping_, dc, pens_, kDecimalFeet, {});
    const auto texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, " 32.8 ");
}

TEST_F(ContourDrawingTest, EscapeStopsTheDrawingBetweenLines)
{
    WriteTwoLevels();
    RecordingDeviceContext dc;
    int polls = 0;
    // The second poll lets the release of Escape through, which asks the set to stop.
    contours_.Draw(mapping_, dc, pens_, 0, [&] {
        if (++polls == 2)
            contours_.RequestAbort();
        return false;
    });
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(OfPen(dc, DrawKind::Line, Rgb{1, 0, 0}).size(), 1u);
    EXPECT_THAT(OfPen(dc, DrawKind::Polyline, Rgb{4, 0, 0}), IsEmpty());
    EXPECT_EQ(contours_.m_abort, 0);

    // A check that says stop at once draws nothing.
    RecordingDeviceContext none;
    contours_.Draw(mapping_, none, pens_, 0, [] { return true; });
    EXPECT_THAT(none.Records(), IsEmpty());
}

TEST_F(ContourDrawingTest, WithoutAContourFileNothingIsDrawnAndNothingSaid)
{
    RecordingDeviceContext dc;
    contours_.Draw(mapping_, dc, pens_, 0, {});
    EXPECT_THAT(dc.Records(), IsEmpty());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

class ContourPlottingTest : public ContourDrawingTest {
protected:
    void SetUp() override
    {
        ContourDrawingTest::SetUp();
        WriteTwoLevels();
        plot_.m_contours = 1;
        plot_.m_majorLabels = 1;
        plot_.m_minorLabels = 1;
        plot_.m_scale = 500;
        plot_.m_originEast = 100.0;
        plot_.m_originNorth = 200.0;
        plot_.m_shiftX = 10.0;
        plot_.m_shiftY = 20.0;
        plot_.m_contourLabelDecimals = 2;
        plot_.m_contourLineStyles[0].width = 4;
    }
    ContourPlotting Plotting(DeviceContext* dc, CDrawingExport* collector)
    {
        return {dc, collector, plot_, lineTypes_, 0, {}};
    }

    CPlotControlParams plot_{"", folder_.Folder(), "job", nullptr, nullptr};
    CLineTypeSet lineTypes_;
};

TEST_F(ContourPlottingTest, OnPaperTheLinesGoThroughTheRotationScaleAndOffsetsInTenthsOfAMillimetre)
{
    // The sheet's X along the bearing 0: an easting goes down the sheet.
    plot_.m_plotBearing = 0.0;
    RecordingDeviceContext dc({.printing = true});
    contours_.DrawLabels(Plotting(&dc, nullptr));

    // (100, 200) is the origin: (0, 0) mm + (10, 20) mm; (110, 200) is 10 m = 20 mm at 1:500.
    const auto major = OfPen(dc, DrawKind::Line, Rgb{128, 0, 128});
    ASSERT_EQ(major.size(), 1u);
    EXPECT_EQ(major[0].points, (std::vector<DcPoint>{{100, 200}, {100, 0}}));
    EXPECT_EQ(major[0].state.pen.width, 3);
    const auto minor = OfPen(dc, DrawKind::Line, Rgb{0, 128, 0});
    ASSERT_EQ(minor.size(), 1u);
    EXPECT_EQ(minor[0].points, (std::vector<DcPoint>{{200, 200}, {400, 200}}));

    // Labels at 5 m are 100 tenths along; both kinds labelled here, the label beyond the end not.
    const auto texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, " 10.00 ");
    EXPECT_EQ(texts[2].text, " -1.00 ");
}

TEST_F(ContourPlottingTest, OnPaperOnlyTheKindsWhoseLabelsAreOnAreLabelled)
{
    plot_.m_majorLabels = 0;
    RecordingDeviceContext dc({.printing = true});
    contours_.DrawLabels(Plotting(&dc, nullptr));
    const auto texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, " -1.00 ");
}

TEST_F(ContourPlottingTest, NothingIsPlottedWithContoursOffOrWithoutAScale)
{
    for (const auto& [contours, scale] : {std::pair{0, 500}, std::pair{1, 0}}) {
        plot_.m_contours = contours;
        plot_.m_scale = scale;
        RecordingDeviceContext dc({.printing = true});
        CDrawingExport collector;
        contours_.DrawLabels(Plotting(&dc, &collector));
        EXPECT_THAT(dc.Records(), IsEmpty());
        EXPECT_THAT(collector.Polylines(), IsEmpty());
    }
}

TEST_F(ContourPlottingTest, IntoTheCollectorPolylinesLieAtTheirLevelsAndTextsAlongTheirSegments)
{
    CDrawingExport collector;
    contours_.DrawLabels(Plotting(nullptr, &collector));

    const auto& polylines = collector.Polylines();
    ASSERT_EQ(polylines.size(), 2u);
    ASSERT_EQ(polylines[0].vertices.size(), 2u);
    EXPECT_EQ(polylines[0].vertices[0].e, 100.0);
    EXPECT_EQ(polylines[0].vertices[1].e, 110.0);
    EXPECT_EQ(polylines[0].vertices[1].z, 10.0);
    EXPECT_EQ(polylines[1].vertices[1].n, 215.0);
    EXPECT_EQ(polylines[1].vertices[1].z, -1.0);
    EXPECT_EQ(collector.Layers()[polylines[0].layer].name, "MAJOR");
    EXPECT_EQ(collector.Layers()[polylines[1].layer].name, "MINOR");

    // The label at 0 sits on the first vertex; the one beyond the end is not there.
    const auto& texts = collector.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "10.00");
    EXPECT_EQ(texts[0].e, 100.0);
    EXPECT_EQ(texts[0].n, 200.0);
    EXPECT_EQ(texts[1].e, 105.0);
    EXPECT_DOUBLE_EQ(texts[0].rotation, 0.0);
    EXPECT_DOUBLE_EQ(texts[0].height, 12.0 * 0.35277777777777775);
    EXPECT_EQ(texts[0].z, 10.0);
    EXPECT_EQ(collector.Layers()[texts[0].layer].name, "MAJANN");
    // The minor line runs north: its text turns a quarter anticlockwise, -900 tenths clockwise.
    EXPECT_EQ(texts[2].text, "-1.00");
    EXPECT_EQ(texts[2].n, 207.5);
    EXPECT_DOUBLE_EQ(texts[2].rotation, -900.0);
    EXPECT_EQ(collector.Layers()[texts[2].layer].name, "MINANN");
    EXPECT_THAT(ui_.StatusTexts(), ElementsAre("contour level    10.00", "contour level    -1.00"));
}

TEST_F(ContourPlottingTest, SmoothedExportsTakeTheSmoothedVertices)
{
    plot_.m_smoothing = 1;
    FixtureBytes bytes = ContourFileStart();
    ContourLineRecord(bytes, 0, 10.0, true, {}, {{100, 200}, {110, 200}, {120, 210}});
    WriteContourFile(bytes);
    CDrawingExport collector;
    contours_.DrawLabels(Plotting(nullptr, &collector));
    ASSERT_EQ(collector.Polylines().size(), 1u);
    // Six points a segment and the last vertex.
    EXPECT_EQ(collector.Polylines()[0].vertices.size(), 13u);
    EXPECT_EQ(collector.Polylines()[0].vertices.back().e, 120.0);
}

}  // namespace
}  // namespace qm::test
