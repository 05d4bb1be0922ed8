// The plan view's full repaint of a job of 65,001 points with their numbers shown, and its print to
// a PDF file, against the floor of drawing the same number of bare one-pixel points with QPainter
// into the same image.

#include "PlanViewJob.h"
#include "platform/ui/QtDeviceContext.h"
#include "plot/PlotControlParams.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm::bench;

void BM_PlanViewRepaint(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!job.OpenEveryPoint()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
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
    if (!job.OpenEveryPoint()) {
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
    EnsureApplication();
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QPolygon points;
    for (long long k = 0; k < qm::kMaxRecords; ++k)
        points << QPoint(static_cast<int>(k * 7919 % kViewWidth), static_cast<int>(k * 104729 % kViewHeight));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.drawPoints(points);
    }
}
BENCHMARK(BM_BarePointsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
