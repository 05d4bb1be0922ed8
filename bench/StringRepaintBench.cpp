// The plan view's full repaint of a job of 5,000 closed lots of ten vertices each, a quarter of them
// with an arc, labelled with their IDs, areas, distances and bearings, at the job's extents; against
// the floor of the same lots unlabelled (what the line painters themselves cost), repainted in each
// iteration too.

#include "FloorRatio.h"
#include "LotJob.h"
#include "PlanViewJob.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace qm::bench;

// The lots open in a document with a plan view zoomed to their extents, the points not shown.
struct LotJob : PlanViewJob {
    bool Open(bool labelled)
    {
        if (!PlanViewJob::Open(LotPointBytes()))
            return false;
        ShowLots(*document, *view, labelled);
        return true;
    }
};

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
    FloorRatio ratio;
    for (auto _ : state) {
        const double repaint = Timed([&] { Repaint(*labelled.view, image); });
        ratio.Add(state, repaint, Timed([&] { Repaint(*unlabelled.view, image); }));
    }
    ratio.Report(state);
    labelled.Close();
    unlabelled.Close();
}
BENCHMARK(BM_StringRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
