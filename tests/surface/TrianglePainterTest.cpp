#include "surface/TrianglePainter.h"

#include "TrianglePainterFixture.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "exchange/DrawingExport.h"
#include "platform/RecordingDeviceContext.h"
#include "surface/TriangleSet.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using TrianglePainterTest = OneTriangleJobTest;

TEST_F(TrianglePainterTest, OnTheScreenEachEdgeIsDrawnClippedToTheDevice)
{
    RecordingDeviceContext dc;
    ShowFrom(995.0, 1995.0);
    DrawModelTriangles(model_, {dc, transforms_, nullptr, {}, {}});
    // Inside the device: one closed outline.
    const auto outlines = dc.RecordsOfKind(DrawKind::Polyline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].state.pen.colour, kScreenTriangleColour);
    EXPECT_EQ(outlines[0].points, (std::vector<DcPoint>{{5, 595}, {15, 595}, {15, 585}, {5, 595}}));

    // Half of the triangle beyond the left edge: its edges end on it.
    RecordingDeviceContext clipped;
    ShowFrom(1005.0, 1995.0);
    DrawModelTriangles(model_, {clipped, transforms_, nullptr, {}, {}});
    const auto clippedLines = clipped.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(clippedLines.size(), 3u);
    for (const DrawRecord& line : clippedLines)
        for (const DcPoint& end : line.points)
            EXPECT_GE(end.x, 0);

    // Escape stops the drawing before the first triangle.
    RecordingDeviceContext stopped;
    DrawModelTriangles(model_, {stopped, transforms_, nullptr, {}, [] { return true; }});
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
        RecordingDeviceContext paper(Printer());
        // 1:1000, a metre a sheet millimetre.
        const SheetPlacement sheet{{c.originE, 2000.0}, 1000, 0.0, 0.0};
        DrawModelTriangles(model_, {paper, transforms_, &sheet, Rgb{0, 0, 255}, {}});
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

TEST_F(TrianglePainterTest, AnExportTakesTheValidTrianglesAs3DFacesWithTheirHeights)
{
    model_.AddTriangle(1, 3, 2, 0, 2, 1);
    model_.DeleteTriangle(1);
    model_.AddTriangle(1, 2, 99, 0, 1, 7);  // a point missing from the job
    CDrawingExport collector;
    AddModelTriangleFaces(model_, collector, "TRIANG", Rgb::FromColorRef(0x008080));
    ASSERT_EQ(collector.Faces().size(), 1u);
    const Export3DFace& face = collector.Faces()[0];
    EXPECT_EQ(face.colour, Rgb::FromColorRef(0x008080));
    EXPECT_EQ((std::vector<double>{face.e[0], face.n[0], face.z[0], face.e[2], face.n[2], face.z[2]}),
              (std::vector<double>{1000.0, 2000.0, 10.0, 1010.0, 2010.0, 12.0}));
}

}  // namespace
}  // namespace qm::test
