// The plan view's full repaint of a job of 65,001 points with their numbers shown, and its print to
// a PDF file. Each iteration also draws its floor the same way, so that the ratio holds whatever the
// machine's load: the same number of bare one-pixel points drawn with QPainter into the same image,
// or into a PDF file of the same page.

#include "FloorRatio.h"
#include "PlanViewJob.h"
#include "plot/PlotControlParams.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm::bench;

// The bare points of the floor: as many as the job's, scattered over the size given.
void BM_PlanViewRepaint(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!job.OpenEveryPoint()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    RepaintAgainstBarePoints(state, *job.view, BarePoints(qm::kMaxRecords));
    job.Close();
}
BENCHMARK(BM_PlanViewRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    PlotWholeJobOnA3(plot);
    plot.m_gridType = 3;
    plot.m_gridInterval = 1000.0;
    const QString file = QString::fromStdString(job.folder.File("plan.pdf"));
    FloorRatio ratio;
    for (auto _ : state) {
        const double print = Timed([&] {
            QPrinter printer(QPrinter::HighResolution);
            SetUpA3Pdf(printer, file);
            job.view->PrintOn(printer);
        });
        const double floor = Timed([&] {
            QPrinter printer(QPrinter::HighResolution);
            SetUpA3Pdf(printer, file);
            QPainter painter(&printer);
            painter.drawPoints(
                BarePoints(qm::kMaxRecords, painter.device()->width(), painter.device()->height()));
        });
        ratio.Add(state, print, floor);
    }
    ratio.Report(state);
    job.Close();
}
BENCHMARK(BM_PlanViewPrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
