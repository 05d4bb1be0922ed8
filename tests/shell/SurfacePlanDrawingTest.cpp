/*
 * Checks how a surface's triangles, colour bands, legend and area polygons reach the screen, the
 * printed page and a drawing export, with a hill as the job. Display settings on the view govern
 * the screen, while the plot's own switches govern paper and export. The results are read back as
 * pixels, recorded drawing calls or the faces and texts that were collected. One test also covers
 * the change of the job's active surface, which happens when the view is drawn, and the saving of
 * the old model that goes with it.
 */
#include "HillJobFixture.h"

#include "document/Qm1Doc.h"
#include "exchange/DrawingExport.h"
#include "platform/RecordingDeviceContext.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm1View.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/WorkingTriangleModel.h"
#include "testing/DxfViewers.h"
#include "testing/FixtureBytes.h"
#include "testing/Screenshots.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// A square of points has one cell fewer than points along a side and two triangles in each cell:
// 15 points a side would give 2 * 14 * 14 = 392.
constexpr auto kHillTriangles = static_cast<std::size_t>(2 * (kHillSide - 1) * (kHillSide - 1));

// The hill job with surface 1 coloured in three bands: up to 22 m blue, 26 m green, 29 m yellow
// (the top of the hill uncoloured), its legend on.
class SurfacePlanDrawingTest : public HillJobTest {
protected:
    // Removes the old bands before adding the three, so that the legend and the counts depend on
    // these alone. The colours hold red in the lowest byte, so 0x00FFFF is red with green, which
    // is yellow.
    CSurface& ColourSurface(CQm1Doc& document)
    {
        CSurfaceList* surfaces = SurfacesOf(document);
        EXPECT_NE(surfaces, nullptr);
        CSurface* surface = surfaces->FindByNumber(1);
        EXPECT_NE(surface, nullptr);
        surface->SetUseColors(1);
        surface->RemoveAllColorBands();
        surface->AddColorBand(22.0, 0xFF0000);
        surface->AddColorBand(26.0, 0x00C000);
        surface->AddColorBand(29.0, 0x00FFFF);
        surface->SetShowLegend(1);
        surface->SetLegendEasting(5150.0);
        surface->SetLegendNorthing(8140.0);
        return *surface;
    }
    // A model of surface 2: the hill's first two triangles.
    void WriteSecondSurface()
    {
        // The header takes 2 + 4 + 2 + 248 = 256 bytes and a triangle 6 * 4 + 12 = 36, the same
        // sizes that the check of the saved file uses below. With two triangles the file has 328
        // bytes.
        FixtureBytes model;
        model.U16(1).I32(2).I16(0).Zeros(248);
        model.I32(1).I32(2).I32(17).I32(0).I32(1).I32(16).Zeros(12);
        model.I32(1).I32(17).I32(16).I32(0).I32(16).I32(15).Zeros(12);
        WriteBytes(jobs_ / "hill.M02", model.Bytes());
    }
};

TEST_F(SurfacePlanDrawingTest, AViewOfAnotherSurfaceChangesTheJobsSurfaceFirstKeepingTheOldModelsEdits)
{
    CQm1View& view = Open();
    CQm1Doc& document = *view.GetDocument();
    // The second model must be on disk before the view asks for surface 2.
    WriteSecondSurface();
    CTriangleSetEx* model = WorkingModelOf(document);
    ASSERT_NE(model, nullptr);
    const int hillTriangles = model->GetCount();
    model->DeleteTriangle(0);
    // Marks the model as changed, so that its edit is due to be saved when another surface takes
    // its place.
    model->m_modified = true;
    ASSERT_EQ(document.AddTriangleToSelection(3), 3);

    view.m_display.m_surfaceNumber = 2;
    view.m_display.m_showTriangles = 1;
    // Setting the number alone does not change the job's surface. The drawing does.
    view.Redraw();
    view.repaint();

    EXPECT_EQ(document.GetActiveSurface(), 2);
    // The model is asked for again, because the earlier pointer belongs to surface 1's model,
    // which has gone.
    model = WorkingModelOf(document);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetSurfaceNumber(), 2);
    EXPECT_EQ(model->GetCount(), 2);
    // Selected triangles are kept by their index in the old model, so they would mean nothing in
    // the new one.
    EXPECT_TRUE(document.GetSelectedTriangles().empty());
    // The edit of surface 1 was saved before its model went.
    EXPECT_EQ(fs::file_size(jobs_ / "hill.M01"), 256u + 36u * static_cast<std::uintmax_t>(hillTriangles - 1));
}

TEST_F(SurfacePlanDrawingTest, OnPaperTheTrianglesFollowThePlotsSwitch)
{
    CQm1View& view = Open();
    CPlotControlParams& plot = *view.PlotParams();
    plot.m_scale = 500;
    plot.m_originEast = 5000;
    plot.m_originNorth = 8000;
    // Points and strings are switched off so that their symbols and lines cannot be counted as
    // triangles.
    plot.m_points = 0;
    plot.m_strings = 0;
    for (const int on : {0, 1}) {
        plot.m_triangles = on;
        RecordingDeviceSetup setup;
        // Makes the device count as a printer, so that the view follows the plot's settings and
        // not those for the screen.
        setup.printing = true;
        RecordingDeviceContext paper(setup);
        view.OnDraw(paper);
        std::size_t outlines = 0;
        // A triangle is drawn as a closed line of four points, the last equal to the first, which
        // tells it from other lines such as the frame.
        for (const DrawRecord& record : paper.RecordsOfKind(DrawKind::Polyline))
            outlines += record.points.size() == 4 && record.points.front() == record.points.back() ? 1u : 0u;
        EXPECT_EQ(outlines, on != 0 ? kHillTriangles : 0u) << "switch " << on;
    }
}

TEST_F(SurfacePlanDrawingTest, AnExportTakesTheTrianglesAndTheColouredFacesWithTheirLegend)
{
    CQm1View& view = Open();
    ColourSurface(*view.GetDocument());
    CPlotControlParams& plot = *view.PlotParams();
    plot.m_scale = 500;
    plot.m_triangles = 1;
    plot.m_points = 0;
    CDrawingExport collector;
    ASSERT_EQ(view.DrawForExport(&collector), 1);
    std::size_t triangles = 0;
    std::size_t faces = 0;
    // Triangles and coloured pieces are both collected as faces and are told apart by colour:
    // 0x008080 is none of the three band colours.
    for (const Export3DFace& face : collector.Faces())
        (face.colour == Rgb::FromColorRef(0x008080) ? triangles : faces) += 1;
    EXPECT_EQ(triangles, kHillTriangles);
    // More coloured faces than triangles shows that the colouring is not simply one face a
    // triangle.
    EXPECT_GT(faces, triangles);
    ASSERT_FALSE(collector.Texts().empty());
    EXPECT_EQ(collector.Texts()[0].text, "Depth values");

    // As DXF: ezdxf finds nothing to mend and reads the faces and the legend's texts back.
    const TempFolder folder;
    const fs::path dxf = folder.Path() / "surface.dxf";
    ASSERT_TRUE(collector.WriteDrawing(dxf.string(), folder.Folder()));
    // The script prints five values on one line: errors, repairs, the number of faces, the first
    // text and the number of texts. The expected 4 texts are the legend's title and one for each
    // of the three bands.
    const auto [output, status] = RunEzdxf(folder.Path(), R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
faces = sum(1 for e in doc.modelspace() if e.dxftype() == "3DFACE")
texts = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"]
print(len(auditor.errors), len(auditor.fixes), faces, texts[0], len(texts))
)",
                                           dxf);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output, "0 0 " + std::to_string(collector.Faces().size()) + " Depth values 4\n");
    EXPECT_EQ(RenderWithEzdxf(dxf, "surface-colour-bands-dxf"), "");
}

TEST_F(SurfacePlanDrawingTest, TheScreenShowsTheColouredSurfaceWithItsLegendAndTriangles)
{
    CQm1View& view = Open();
    ColourSurface(*view.GetDocument());
    view.m_display.m_showTriangles = 1;
    view.Redraw();
    view.repaint();
    SaveScreenshot(view, "surface-colour-bands");
    const QImage image = view.grab().toImage();
    // The legend's first square, whatever the view shows, in the first band's colour (0xFF0000 is
    // blue as a COLORREF).
    EXPECT_EQ(image.pixelColor(27, 42), QColor(0, 0, 255));
    // The squares of the legend follow each other 20 pixels apart, lowest band first. The green
    // 0x00C000 has the value 192.
    EXPECT_EQ(image.pixelColor(27, 62), QColor(0, 192, 0));
    EXPECT_EQ(image.pixelColor(27, 82), QColor(255, 255, 0));
    // Every band's colour is on the hill.
    int blue = 0, green = 0, yellow = 0;
    // Starts right of and below the legend's squares at x = 27, so that they do not count as part
    // of the hill.
    for (int y = 100; y < image.height(); ++y)
        for (int x = 40; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c == QColor(0, 0, 255) ? 1 : 0;
            green += c == QColor(0, 192, 0) ? 1 : 0;
            yellow += c == QColor(255, 255, 0) ? 1 : 0;
        }
    EXPECT_GT(blue, 1000);
    EXPECT_GT(green, 1000);
    // The yellow band covers the smaller area near the top of the hill, so fewer pixels are asked
    // for.
    EXPECT_GT(yellow, 100);
}

TEST_F(SurfacePlanDrawingTest, TheAreaPolygonsOfTheViewsSurfaceAreShownWhenAsked)
{
    CQm1View& view = Open();
    CSurface* surface = SurfacesOf(*view.GetDocument())->FindByNumber(1);
    ASSERT_NE(surface, nullptr);
    // Around the hill's middle: points 49, 55, 145 and 139 at (5030..5090, 8030..8090).
    surface->AddAreaPolygonFromPoints({49, 55, 145, 139, 49}, view.GetDocument()->m_pointStore);
    // The surface uses its polygons from here on, but the view's own switch is still off, so the
    // first check expects plain white.
    surface->m_useAreaPolygons = 1;
    // Grabs the view again at each call, so the same place can be compared before and after the
    // switch.
    const auto edgePixel = [&] {
        const QImage image = view.grab().toImage();
        // Halfway up the western edge, between two points and clear of their labels.
        return image.pixelColor(view.m_transforms.WorldToPixelX(5030.0),
                                view.m_transforms.WorldToPixelY(8065.0));
    };
    view.Redraw();
    view.repaint();
    EXPECT_EQ(edgePixel(), QColor(Qt::white));
    view.m_display.m_showAreaPolygons = 1;
    view.Redraw();
    view.repaint();
    // Asks for some colour other than white, so the test does not depend on the pen used for the
    // polygon.
    EXPECT_NE(edgePixel(), QColor(Qt::white));
    SaveScreenshot(view, "area-polygon-shown");
}

}  // namespace
}  // namespace qm::test
