#pragma once

#include "AppTesting.h"
#include "PickRecordingDialog.h"

#include "document/JobParts.h"
#include "document/Qm1Doc.h"
#include "plot/PlotControlParams.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "testing/FakeSurfaceModel.h"
#include "testing/PointStoreTesting.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// A job of 300 points on a 10 m grid (numbers 1 to 300, 20 across and 15 up from 1000, 2000) and
// two points 3 m apart at (1300, 2300) and (1303, 2300), numbers 401 and 402.
inline std::vector<CPointRecord> GridJob()
{
    std::vector<CPointRecord> records;
    int number = 1;
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 20; ++column)
            records.push_back(MakeRecord(number++, 1000.0 + 10.0 * column, 2000.0 + 10.0 * row, 50.0f));
    records.push_back(MakeRecord(401, 1300.0, 2300.0, 61.5f));
    records.push_back(MakeRecord(402, 1303.0, 2300.0, 62.5f));
    return records;
}

// The grid job's plot for the drawing exports: 1:250 from (1000, 2000), the points with their
// numbers and crosses.
inline void PlotGridJobForExport(CPlotControlParams& plot)
{
    plot.m_scale = 250;
    plot.m_originEast = 1000;
    plot.m_originNorth = 2000;
    plot.m_selectionMode = 1;
    plot.m_pointSymbol = kSymbolCross;
}

inline void ExpectSameWindow(const WorldExtents& actual, const WorldExtents& expected)
{
    EXPECT_NEAR(actual.minE, expected.minE, 1e-6);
    EXPECT_NEAR(actual.maxE, expected.maxE, 1e-6);
    EXPECT_NEAR(actual.minN, expected.minN, 1e-6);
    EXPECT_NEAR(actual.maxN, expected.maxN, 1e-6);
}

// The view printed on an A4 page without margins into <name>.pdf of the folder, the page rasterised
// at 100 dpi with pdftoppm; a null image (with a failure) when that failed.
inline QImage PrintedPageOf(CQm1View& view, const std::filesystem::path& folder, const std::string& name)
{
    const QString pdf = QString::fromStdString((folder / (name + ".pdf")).string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    view.PrintOn(printer);
    const QString prefix = QString::fromStdString((folder / name).string());
    QProcess raster;
    raster.start("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, prefix});
    EXPECT_TRUE(raster.waitForFinished(60000));
    EXPECT_EQ(raster.exitCode(), 0) << raster.readAllStandardError().toStdString();
    return QImage(prefix + ".png");
}

class Qm1ViewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The program registers the surface subsystem's own model as it starts: the fake replaces it.
        JobPartReaders::Register(JobPart::SurfaceModel, [this](CQm1Doc&) -> std::unique_ptr<JobPartData> {
            auto model = std::make_unique<FakeSurfaceModel>();
            model_ = model.get();
            return model;
        });
    }
    void TearDown() override
    {
        AppTest::TearDown();
        JobPartReaders::Unregister(JobPart::SurfaceModel);
    }

    CMainFrame& Frame() { return *app_->MainFrame(); }

    // Opens the job in its plan view and lets the view draw once.
    CQm1View& Open(const std::vector<CPointRecord>& records, const std::vector<std::string>& layers = {"0"})
    {
        return OpenFile(WriteJob(jobs_.Path(), "grid", records, layers));
    }
    // The same for the job of an existing point file.
    CQm1View& OpenFile(const std::string& pointFile)
    {
        view_ = &OpenShownView(pointFile);
        document_ = view_->GetDocument();
        view_->repaint();
        return *view_;
    }

    // The window from (originE, originN) at the lower left, at that many pixels a metre.
    void ShowWindowFrom(double originE, double originN, double pixelsPerMetre = 1.0)
    {
        view_->m_transforms.SetWindow({originE, originE + view_->width() / pixelsPerMetre, originN,
                                       originN + view_->height() / pixelsPerMetre});
        view_->Redraw();
        view_->repaint();
        ASSERT_DOUBLE_EQ(view_->m_transforms.m_scale, pixelsPerMetre);
    }

    // A second job of two points (its next point number is 3), opened in a window of its own.
    CQm1Doc* OpenSecondJob()
    {
        return app_->OpenDocumentFile(
            WriteJob(jobs_.Path(), "small", {MakeRecord(1, 10.0, 10.0), MakeRecord(2, 20.0, 10.0)}, {"0"}));
    }

    QPoint PixelOf(double easting, double northing) const
    {
        return {view_->m_transforms.WorldToPixelX(easting), view_->m_transforms.WorldToPixelY(northing)};
    }

    void Click(QPoint at) { QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, at); }

    // The view printed on an A4 page without margins into <name>.pdf of the jobs' folder, rasterised.
    QImage PrintedPage(const std::string& name) { return PrintedPageOf(*view_, jobs_.Path(), name); }

    // A calculation dialog the view keeps, shown without taking the focus from the test.
    PickRecordingDialog* KeepDialog()
    {
        auto* dialog = new PickRecordingDialog(view_);
        view_->KeepCalculationDialog(dialog);
        return dialog;
    }

    CQm1Doc* document_ = nullptr;
    CQm1View* view_ = nullptr;
    FakeSurfaceModel* model_ = nullptr;
};

}  // namespace qm::test
