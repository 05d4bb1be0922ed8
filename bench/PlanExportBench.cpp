// The plan drawn into the drawing-export collector: a job of 65,001 points, each plotted with its
// cross, number and height, and 5,000 strings of ten points labelled with their distances and
// bearings. Its floor, timed in the same iterations, appends as many plain records to a
// std::vector as the export collects. Beside it the same job printed to an A3 PDF file.

#include "FloorRatio.h"
#include "PlanViewJob.h"
#include "document/StringClassDef.h"
#include "exchange/DrawingExport.h"
#include "jobdb/StringFolder.h"
#include "plot/PlotControlParams.h"

#include <QPrinter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kLabelledStrings = 5000;

// The job with its plot set up (PlotWholeJobOnA3): the points with their numbers and heights, and
// the strings labelled.
bool OpenExportJob(PlanViewJob& job)
{
    if (!job.OpenEveryPoint())
        return false;
    qm::CQm1Doc& document = *job.document;
    document.FindOrCreateStringFolder(TenPointStrings(document.m_pointStore, kLabelledStrings), 0, 1);
    std::vector<qm::CStringClassDef>& classes = document.GetStringClassDefs().EditClasses();
    classes = {qm::DefaultStringClass()};
    classes.front().annotationOn[qm::kDistanceAnnotation] = 1;
    classes.front().annotationOn[qm::kBearingAnnotation] = 1;
    qm::CPlotControlParams& plot = *job.view->PlotParams();
    PlotWholeJobOnA3(plot);
    plot.m_points = 1;
    plot.m_strings = 1;
    plot.m_pointTexts[qm::kPointNumberText].on = 1;
    plot.m_pointTexts[qm::kHeightText].on = 1;
    return true;
}

// A record of the floor: what the collector keeps of a text, without its strings.
struct PlainRecord {
    double e = 0, n = 0, z = 0;
    double height = 0;
    double rotation = 0;
    std::uint32_t layer = 0;
};

std::size_t RecordsOf(const qm::CDrawingExport& collector)
{
    std::size_t vertices = 0;
    for (const qm::ExportPolyline& polyline : collector.Polylines())
        vertices += polyline.vertices.size();
    return collector.Texts().size() + collector.Symbols().size() + collector.Points().size() +
           collector.Lines().size() + collector.Arcs().size() + vertices;
}

void BM_PlanExportToCollector(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!OpenExportJob(job)) {
        state.SkipWithError("cannot open the job");
        return;
    }
    FloorRatio ratio;
    std::size_t records = 0;
    for (auto _ : state) {
        qm::CDrawingExport collector;
        const double exported = Timed([&] { benchmark::DoNotOptimize(job.view->DrawForExport(&collector)); });
        records = RecordsOf(collector);
        const double floor = Timed([&] {
            std::vector<PlainRecord> plain;
            for (std::size_t k = 0; k < records; ++k)
                plain.push_back({static_cast<double>(k), 1.0, 2.0, 3.5, 0.0, 1});
            benchmark::DoNotOptimize(plain.data());
        });
        ratio.Add(state, exported, floor);
    }
    ratio.Report(state);
    state.counters["records"] = benchmark::Counter(static_cast<double>(records));
    job.Close();
}
BENCHMARK(BM_PlanExportToCollector)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same job and plot printed to an A3 landscape PDF file.
void BM_PlanExportJobPrintToPdf(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!OpenExportJob(job)) {
        state.SkipWithError("cannot open the job");
        return;
    }
    const QString file = QString::fromStdString(job.folder.File("plan.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpA3Pdf(printer, file);
        job.view->PrintOn(printer);
    }
    job.Close();
}
BENCHMARK(BM_PlanExportJobPrintToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
