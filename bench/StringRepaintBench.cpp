// The plan view's full repaint of a job of 5,000 closed lots of ten vertices each, a quarter of them
// with an arc, labelled with their IDs, areas, distances and bearings, at the job's extents; against
// the floor of the same lots unlabelled (what the line painters themselves cost), repainted in each
// iteration too.

#include "LotJob.h"
#include "PlanViewJob.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/ui/QtDeviceContext.h"
#include "shell/Qm1View.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

// The lots open in a document with a plan view zoomed to their extents, the points not shown.
struct LotJob : PlanViewJob {
    bool Open(bool labelled)
    {
        if (!PlanViewJob::Open(LotPointBytes()))
            return false;
        view->m_display.m_showPoints = 0;
        view->m_display.m_showNumbers = 0;
        document->FindOrCreateStringFolder(LotFolder(document->m_pointStore), 0, 1);
        document->GetStringClassDefs().EditClasses() = {LotClass(labelled)};
        return true;
    }
};

// One full repaint of the job's view into the image, in seconds.
double RepaintSeconds(LotJob& job, QImage& image)
{
    const Clock::time_point start = Clock::now();
    QPainter painter(&image);
    qm::QtDeviceContext dc(painter);
    job.view->OnPrepareDC(dc);
    job.view->OnDraw(dc);
    return SecondsSince(start);
}

// The labelled lots; each iteration also repaints the unlabelled ones, the floor.
void BM_StringRepaint(benchmark::State& state)
{
    QuietUi();
    LotJob labelled;
    LotJob unlabelled;
    if (!labelled.Open(true) || !unlabelled.Open(false)) {
        state.SkipWithError("cannot open the jobs");
        return;
    }
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    double repaints = 0.0;
    double floors = 0.0;
    for (auto _ : state) {
        const double repaint = RepaintSeconds(labelled, image);
        state.SetIterationTime(repaint);
        repaints += repaint;
        floors += RepaintSeconds(unlabelled, image);
    }
    state.counters["floor_ms"] = benchmark::Counter(1000.0 * floors / state.iterations());
    state.counters["ratio"] = benchmark::Counter(floors > 0 ? repaints / floors : 0.0);
    for (LotJob* job : {&labelled, &unlabelled}) {
        job->view.reset();
        job->document->OnCloseDocument();
    }
}
BENCHMARK(BM_StringRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
