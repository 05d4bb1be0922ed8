#include "surface/TrianglePainter.h"

#include "SurfaceJobFixture.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "platform/RecordingDeviceContext.h"
#include "surface/TriangleSet.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// The job's points 1 (1000, 2000), 2 (1010, 2000) and 3 (1010, 2010), and a model on them.
class TrianglePainterTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        model_.SetPointStore(&doc_.m_pointStore);
        model_.SetJobPath("", jobFolder_.Folder(), "job");
        model_.SetSurfaceNumber(1);
        model_.AddTriangle(1, 2, 3, 0, 1, 2);
    }
    void TearDown() override
    {
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    // The window from (minE, minN) at one pixel a metre on an 800 by 600 client.
    void ShowFrom(double minE, double minN)
    {
        transforms_.SetWindow({minE, minE + 800.0, minN, minN + 600.0});
        transforms_.SetScaleForClient(800, 600);
    }

    CQm1Doc doc_;
    CTriangleSet model_;
    PlanViewTransforms transforms_;
};

TEST_F(TrianglePainterTest, OnTheScreenEachEdgeIsDrawnClippedToTheDevice)
{
    RecordingDeviceContext dc;
    ShowFrom(995.0, 1995.0);
    DrawModelTriangles(model_, 1, {dc, transforms_, nullptr, {}, {}});
    // Inside the device: one closed outline.
    const auto outlines = dc.RecordsOfKind(DrawKind::Polyline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].state.pen.colour, kScreenTriangleColour);
    EXPECT_EQ(outlines[0].points, (std::vector<DcPoint>{{5, 595}, {15, 595}, {15, 585}, {5, 595}}));

    // Half of the triangle beyond the left edge: its edges end on it.
    RecordingDeviceContext clipped;
    ShowFrom(1005.0, 1995.0);
    DrawModelTriangles(model_, 1, {clipped, transforms_, nullptr, {}, {}});
    const auto clippedLines = clipped.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(clippedLines.size(), 3u);
    for (const DrawRecord& line : clippedLines)
        for (const DcPoint& end : line.points)
            EXPECT_GE(end.x, 0);

    // Escape stops the drawing before the first triangle.
    RecordingDeviceContext stopped;
    DrawModelTriangles(model_, 1, {stopped, transforms_, nullptr, {}, [] { return true; }});
    EXPECT_TRUE(stopped.Records().empty());
}

TEST_F(TrianglePainterTest, OnPaperATriangleReachingBeyondTheSheetLimitIsLeftOutWhole)
{
    const struct {
        const char* name;
        double originE;
        std::size_t outlines;
    } cases[] = {
        {"within the limit", 0.0, 1},
        {"a corner 3200 mm off", -2190.0, 1},
        {"a corner beyond 3200 mm", -2191.0, 0},
    };
    for (const auto& c : cases) {
        RecordingDeviceSetup setup;
        setup.printing = true;
        RecordingDeviceContext paper(setup);
        // 1:1000, a metre a sheet millimetre.
        const SheetPlacement sheet{{c.originE, 2000.0}, 1000, 0.0, 0.0};
        DrawModelTriangles(model_, 1, {paper, transforms_, &sheet, Rgb{0, 0, 255}, {}});
        const auto outlines = paper.RecordsOfKind(DrawKind::Polyline);
        ASSERT_EQ(outlines.size(), c.outlines) << c.name;
        if (c.outlines == 0)
            continue;
        EXPECT_EQ(outlines[0].state.pen.colour, (Rgb{0, 0, 255}));
        ASSERT_EQ(outlines[0].points.size(), 4u);
        EXPECT_EQ(outlines[0].points[0], outlines[0].points[3]) << "closed";
        EXPECT_EQ(outlines[0].points[1].x - outlines[0].points[0].x, 100) << "10 m is 10 mm, drawn in 0.1 mm";
    }
}

TEST_F(TrianglePainterTest, AViewOfAnotherSurfaceLoadsThatSurfacesModelFirst)
{
    CTriangleSet other;
    other.SetPointStore(&doc_.m_pointStore);
    other.SetJobPath("", jobFolder_.Folder(), "job");
    other.SetSurfaceNumber(2);
    other.AddTriangle(1, 3, 2, 0, 2, 1);
    other.AddTriangle(1, 3, 2, 0, 2, 1);
    ASSERT_EQ(other.Save(), 0);

    RecordingDeviceContext dc;
    ShowFrom(995.0, 1995.0);
    DrawModelTriangles(model_, 2, {dc, transforms_, nullptr, {}, {}});
    EXPECT_EQ(model_.GetSurfaceNumber(), 2);
    EXPECT_EQ(model_.GetCount(), 2);
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Polyline).size(), 2u);
}

}  // namespace
}  // namespace qm::test
