#include "surface/TrianglePainter.h"

#include "TrianglePainterFixture.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "exchange/DrawingExport.h"
#include "jobdb/PointStore.h"
#include "platform/RecordingDeviceContext.h"
#include "surface/TriangleSet.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace qm::test {
namespace {

using TrianglePainterTest = OneTriangleJobTest;

TEST_F(TrianglePainterTest, OnTheScreenEachEdgeIsDrawnClippedToTheDevice)
{
    RecordingDeviceContext dc;
    ShowFrom(995.0, 1995.0);
    DrawModelTriangles(model_, {dc, transforms_, nullptr, {}, {}});
    // Inside the device: the three edges, each from its lower-numbered point.
    const auto edges = dc.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0].state.pen.colour, kScreenTriangleColour);
    EXPECT_EQ(edges[0].points, (std::vector<DcPoint>{{15, 595}, {15, 585}}));
    EXPECT_EQ(edges[1].points, (std::vector<DcPoint>{{5, 595}, {15, 585}}));
    EXPECT_EQ(edges[2].points, (std::vector<DcPoint>{{5, 595}, {15, 595}}));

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

// The lines a screen drawing gives, each as its two ends.
std::multiset<std::array<int, 4>> LinesDrawn(CTriangleSet& model, const PlanViewTransforms& transforms)
{
    RecordingDeviceContext dc;
    DrawModelTriangles(model, {dc, transforms, nullptr, {}, {}});
    std::multiset<std::array<int, 4>> lines;
    for (const DrawRecord& line : dc.RecordsOfKind(DrawKind::Line))
        lines.insert({line.points[0].x, line.points[0].y, line.points[1].x, line.points[1].y});
    return lines;
}

TEST_F(TrianglePainterTest, WithTheEdgeTableEachSharedEdgeIsDrawnOnceTheSameWay)
{
    // Point 4 (1000, 2010) makes a second triangle on the edge 1-3; then a third slot on the
    // same corners, deleted after the table was made.
    PointValues corner;
    corner.easting = 1000.0;
    corner.northing = 2010.0;
    int number = 4;
    model_.AddTriangle(1, 3, 4, 0, 2, doc_.m_pointStore.AddPoint(corner, number, false, true));
    ShowFrom(995.0, 1995.0);
    const std::multiset<std::array<int, 4>> everyEdge = LinesDrawn(model_, transforms_);
    ASSERT_EQ(everyEdge.size(), 6u);
    model_.BuildEdges();
    const std::multiset<std::array<int, 4>> once = LinesDrawn(model_, transforms_);
    EXPECT_EQ(once.size(), 5u);
    using Lines = std::set<std::array<int, 4>>;
    EXPECT_EQ(Lines(once.begin(), once.end()), Lines(everyEdge.begin(), everyEdge.end()));

    // A table older than the triangles: the first slot deleted, its shared edge is drawn with the
    // second.
    model_.DeleteTriangle(0);
    EXPECT_EQ(LinesDrawn(model_, transforms_).size(), 3u);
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
