#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "jobdb/PointStoreLayout.h"
#include "plot/PlotControlParams.h"
#include "testing/Screenshots.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>

#include <array>

namespace qm::test {
namespace {

// The four layers of the drawing job with their layer colour numbers and the colours they give.
struct LayerColour {
    const char* name;
    std::int16_t colourNumber;
    QColor colour;
};
const std::array<LayerColour, 4> kLayers = {{
    {"0", 5, QColor(255, 0, 0)},
    {"KERB", 2, QColor(0, 0, 128)},
    {"TREES", 3, QColor(0, 128, 0)},
    {"FENCE", 8, QColor(128, 0, 0)},
}};

// 3000 points, 60 across and 50 up at 5 m from (5000, 8000), numbered from 1; row r lies on layer
// r mod 4.
std::vector<CPointRecord> DrawingJob()
{
    std::vector<CPointRecord> records;
    int number = 1;
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 60; ++column) {
            CPointRecord record = MakeRecord(number++, 5000.0 + 5.0 * column, 8000.0 + 5.0 * row, 40.0f);
            record.layer = static_cast<std::uint16_t>(row % 4);
            records.push_back(record);
        }
    return records;
}

class Qm1ViewDrawingTest : public Qm1ViewTest {
protected:
    CQm1View& OpenDrawingJob()
    {
        std::vector<std::string> names;
        for (const LayerColour& layer : kLayers)
            names.push_back(layer.name);
        CQm1View& view = Open(DrawingJob(), names);
        for (std::size_t i = 0; i < kLayers.size(); ++i)
            document_->m_pointStore.GetLayerRecord(static_cast<int>(i))->colour = kLayers[i].colourNumber;
        return view;
    }

    // Prints the view into a PDF of A3 landscape paper without margins, rasterised by pdftoppm at the
    // resolution; the page image.
    QImage PrintToImage(CQm1View& view, int dotsPerInch)
    {
        const QString pdf = QString::fromStdString((jobs_.Path() / "plan.pdf").string());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        view.PrintOn(printer);

        const QString prefix = QString::fromStdString((jobs_.Path() / "plan").string());
        QProcess raster;
        raster.start("pdftoppm", {"-r", QString::number(dotsPerInch), "-png", "-singlefile", pdf, prefix});
        EXPECT_TRUE(raster.waitForFinished(60000)) << "pdftoppm is installed by scripts/install-deps";
        EXPECT_EQ(raster.exitCode(), 0) << raster.readAllStandardError().toStdString();
        QImage page(prefix + ".png");
        EXPECT_FALSE(page.isNull());
        EXPECT_FALSE(SaveScreenshotImage(page, "plan-view-printed").empty());
        return page;
    }
};

bool IsDark(QColor colour)
{
    return colour.red() < 128 && colour.green() < 128 && colour.blue() < 128;
}

// Red, or a smoothed edge of red on white.
bool IsReddish(QColor colour)
{
    return colour.red() > 200 && colour.green() < 160 && colour.blue() < 160;
}

TEST_F(Qm1ViewDrawingTest, PointsAreDrawnInTheirLayersColoursWithTheirNumbers)
{
    CQm1View& view = OpenDrawingJob();
    // 8 pixels a metre: the points lie 40 pixels apart, far enough for their numbers.
    ShowWindowFrom(4990.0, 7990.0, 8.0);
    const QImage image = view.grab().toImage();
    for (int row = 0; row < 4; ++row) {
        const QPoint at = PixelOf(5000.0 + 5.0 * 3, 8000.0 + 5.0 * row);
        EXPECT_EQ(image.pixelColor(at), kLayers[static_cast<std::size_t>(row)].colour)
            << "a point of layer " << kLayers[static_cast<std::size_t>(row)].name;
    }
    // The number of point 4 (column 3, row 0, layer 0) is written right of it in the layer's red.
    const QPoint labelled = PixelOf(5015.0, 8000.0);
    int redText = 0;
    for (int x = labelled.x() + 5; x < labelled.x() + 25; ++x)
        for (int y = labelled.y() - 3; y < labelled.y() + 12; ++y)
            redText += IsReddish(image.pixelColor(x, y)) ? 1 : 0;
    EXPECT_GT(redText, 10) << "the point's number is shown";
    EXPECT_EQ(image.pixelColor(labelled + QPoint(-15, -15)), QColor(Qt::white))
        << "between points is background";
    EXPECT_FALSE(SaveScreenshot(Frame(), "plan-view-layers-close").empty());

    QTest::keyClick(&view, Qt::Key_Z);
    QTest::keyClick(&view, Qt::Key_E);
    view.repaint();
    EXPECT_FALSE(SaveScreenshot(Frame(), "plan-view-layers-extents").empty());
}

TEST_F(Qm1ViewDrawingTest, APrintShowsTheGridAndThePointSymbols)
{
    CQm1View& view = OpenDrawingJob();
    CPlotControlParams& plot = *view.PlotParams();
    // 1:1000 from (4900, 7900): the job's 295 m by 245 m lie from 100 mm to 395 mm across and from
    // 100 mm up the sheet, past the top of the page at 297 mm; grid lines every 100 m.
    plot.m_originEast = 4900.0;
    plot.m_originNorth = 7900.0;
    plot.m_scale = 1000;
    plot.m_sheetX = 420.0;
    plot.m_sheetY = 297.0;
    plot.m_gridType = 3;
    plot.m_gridInterval = 100.0;
    plot.m_gridAnnotation = 1;

    constexpr int kDpi = 50;
    const QImage page = PrintToImage(view, kDpi);
    ASSERT_FALSE(page.isNull());
    const auto pixelX = [](double mm) { return static_cast<int>(mm * kDpi / 25.4); };
    const auto pixelY = [&](double mm) { return page.height() - 1 - static_cast<int>(mm * kDpi / 25.4); };
    const auto darkNear = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (IsDark(page.pixelColor(std::clamp(x + dx, 0, page.width() - 1),
                                           std::clamp(y + dy, 0, page.height() - 1))))
                    return true;
        return false;
    };
    // The grid line of easting 5000 runs up the sheet at 100 mm, from the bottom to the top.
    for (double up : {20.0, 150.0, 280.0})
        EXPECT_TRUE(darkNear(pixelX(100.0), pixelY(up))) << "the easting 5000 line at " << up << " mm";
    // The grid line of northing 8000 runs across at 100 mm.
    EXPECT_TRUE(darkNear(pixelX(20.0), pixelY(100.0)));
    // Between grid lines and away from the job, the sheet is blank.
    EXPECT_FALSE(darkNear(pixelX(50.0), pixelY(50.0)));
    // Each point has a cross, away from the grid lines too.
    int markedPoints = 0;
    for (const auto& [e, n] :
         std::array<std::pair<double, double>, 3>{{{5295.0, 8145.0}, {5150.0, 8125.0}, {5255.0, 8055.0}}})
        markedPoints += darkNear(pixelX(e - 4900.0), pixelY(n - 7900.0)) ? 1 : 0;
    EXPECT_EQ(markedPoints, 3);
}

TEST_F(Qm1ViewDrawingTest, PrintPreviewShowsThePage)
{
    CQm1View& view = OpenDrawingJob();
    view.setFocus();
    bool previewed = false;
    RunCommand(command::kPrintPreview, [&](QWidget& dialog) {
        previewed = qobject_cast<QPrintPreviewDialog*>(&dialog) != nullptr;
        SaveScreenshot(dialog, "plan-view-print-preview");
        dialog.close();
    });
    EXPECT_TRUE(previewed);
}

TEST_F(Qm1ViewDrawingTest, AJobIsNotClosedUnderADrawingWhichStopsInstead)
{
    CQm1View& view = OpenDrawingJob();
    // As while the view's scene is drawn and the drawing hands the user's input over.
    document_->m_viewsDrawing = 1;
    EXPECT_FALSE(app_->CloseDocument(*document_));
    EXPECT_EQ(view.m_drawState.m_abort, 1) << "the drawing stops at its next point";
    ASSERT_EQ(app_->Documents().size(), 1u);

    document_->m_viewsDrawing = 0;
    EXPECT_TRUE(app_->CloseDocument(*document_));
    EXPECT_TRUE(app_->Documents().empty());
}

}  // namespace
}  // namespace qm::test
