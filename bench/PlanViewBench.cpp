// The plan view's full repaint of a job of 65,001 points with their numbers shown, and its print to
// a PDF file, against the floor of drawing the same number of bare one-pixel points with QPainter
// into the same image.

#include "BenchJob.h"
#include "app/Qm1Doc.h"
#include "app/ui/Qm1View.h"
#include "platform/Profile.h"
#include "platform/ui/QtDeviceContext.h"
#include "plot/PlotControlParams.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm::bench;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "qm_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

// A job of every point, open in a document with a plan view zoomed to its extents.
struct PlanViewJob {
    JobFolder folder;
    std::unique_ptr<qm::CQm1Doc> document;
    std::unique_ptr<qm::CQm1View> view;

    bool Open()
    {
        Application();
        if (!folder.IsMade() || !WriteFile(folder.PointFile(), PointFileBytes(qm::kMaxRecords)))
            return false;
        qm::Profile::SetLocationForTests(folder.File("profile.ini"));
        document = std::make_unique<qm::CQm1Doc>();
        if (!document->OnOpenDocument(folder.PointFile()))
            return false;
        view = std::make_unique<qm::CQm1View>(*document);
        view->resize(kWidth, kHeight);
        view->OnInitialUpdate();
        view->ZoomToExtents();
        // The points as the Modes settings show them, each with its number.
        view->m_display.m_displayByLayer = 0;
        view->m_display.m_showPoints = 1;
        view->m_display.m_showNumbers = 1;
        return true;
    }
};

void BM_PlanViewRepaint(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        qm::QtDeviceContext dc(painter);
        job.view->OnPrepareDC(dc);
        job.view->OnDraw(dc);
    }
    job.view.reset();
    job.document->OnCloseDocument();
}
BENCHMARK(BM_PlanViewRepaint)->Unit(benchmark::kMillisecond);

// The whole job at 1:40,000 on A3 landscape, every point with its cross and number.
void BM_PlanViewPrintToPdf(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    qm::CPlotControlParams& plot = *job.view->PlotParams();
    plot.m_originEast = kWest;
    plot.m_originNorth = kSouth;
    plot.m_scale = 40000;
    plot.m_sheetX = 420.0;
    plot.m_sheetY = 297.0;
    plot.m_gridType = 3;
    plot.m_gridInterval = 1000.0;
    const QString file = QString::fromStdString(job.folder.File("plan.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Landscape);
        job.view->PrintOn(printer);
    }
    job.view.reset();
    job.document->OnCloseDocument();
}
BENCHMARK(BM_PlanViewPrintToPdf)->Unit(benchmark::kMillisecond);

void BM_BarePointsFloor(benchmark::State& state)
{
    Application();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPolygon points;
    for (long long k = 0; k < qm::kMaxRecords; ++k)
        points << QPoint(static_cast<int>(k * 7919 % kWidth), static_cast<int>(k * 104729 % kHeight));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.drawPoints(points);
    }
}
BENCHMARK(BM_BarePointsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
