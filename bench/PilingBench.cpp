// The piling report and the plan view's repaint with pile diagrams, for 5,000 designed piles on a
// job of 65,001 points: 60,001 scattered over the square, strings of ten through points 1 to 60,000
// (the piles are points 1 to 5,000), and 5,000 surveyed points a few centimetres from the piles.
// Two piling grids of 100 m bays cover the square.
//
// The report's floor is the scan it replaces: every node of the grids and then every point looked
// at for each pile. The repaint's floor is that of the plan view's benchmark: as many bare
// one-pixel points as the job's drawn with QPainter into the same image.

#include "FloorRatio.h"
#include "PlanViewJob.h"
#include "common/PolarGeometry.h"
#include "draw/PilingGrids.h"
#include "draw/PilingReport.h"
#include "jobdb/StringFolder.h"
#include "plot/PlotControlParams.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm::bench;

constexpr int kScatteredPoints = 60001;
constexpr int kPiles = 5000;
constexpr int kFirstSurveyed = kScatteredPoints + 1;

struct PilingJob : PlanViewJob {
    bool Open()
    {
        if (!PlanViewJob::Open(PointFileBytes(kScatteredPoints)))
            return false;
        view->m_display.m_showPoints = 0;
        view->m_display.m_showNumbers = 0;
        qm::CPointStore& store = document->m_pointStore;
        store.BeginBatch();
        for (int pile = 1; pile <= kPiles; ++pile) {
            const std::uint16_t record = store.FindByNumber(pile);
            qm::PointValues surveyed;
            surveyed.layer = "0";
            surveyed.easting = store.GetEasting(record) + 0.001 * (pile % 60 - 30);
            surveyed.northing = store.GetNorthing(record) + 0.001 * (pile % 45 - 20);
            int number = kFirstSurveyed + pile - 1;
            store.AddPoint(surveyed, number, false, false);
        }
        store.EndBatch();
        document->FindOrCreateStringFolder(TenPointStrings(store), 0, 0);
        qm::CPlotControlParams& plot = *view->PlotParams();
        for (std::size_t g = 0; g < 2; ++g) {
            qm::PilingGridTable& grid = plot.m_pilingGrids[g];
            grid.axes[0] = {kWest + 50.0 * static_cast<double>(g), kSouth, 90.0, "100*100", "A", 0};
            grid.axes[1] = {kWest + 50.0 * static_cast<double>(g), kSouth, 0.0, "100*100", "1", 0};
        }
        plot.m_pileSymbols = 1;
        plot.m_pileStyle = 0;
        plot.m_scale = 1000;
        plot.m_designPilesFrom = 1;
        plot.m_designPilesTo = kPiles;
        plot.m_surveyedPilesFrom = kFirstSurveyed;
        plot.m_surveyedPilesTo = kFirstSurveyed + kPiles - 1;
        return store.GetCount() == kScatteredPoints + kPiles;
    }
};

// The grid reference of a position by looking at every node of the grids and then every point.
std::string ScannedGridRef(const std::vector<qm::PilingGridNodes>& grids, qm::CPointStore& store,
                           qm::WorldPoint& position, double& tolerance)
{
    for (const qm::PilingGridNodes& grid : grids) {
        if (const auto node = grid.FirstNodeWithinByScan(position, tolerance)) {
            position = grid.NodePosition(*node);
            tolerance = 0.0;
            return grid.NodeReference(*node);
        }
    }
    for (int record = 0; record < store.GetCount(); ++record) {
        const qm::WorldPoint at{store.GetEasting(record), store.GetNorthing(record)};
        if (store.GetNumber(record) >= 0 && qm::DistanceBetween(position, at) < tolerance) {
            position = at;
            tolerance = 0.0;
            break;
        }
    }
    return {};
}

void BM_PilingReport(benchmark::State& state)
{
    QuietUi();
    PilingJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    const qm::CPlotControlParams& plot = *job.view->PlotParams();
    const std::vector<qm::PilingGridNodes> grids = qm::PilingGridsOf(plot);
    qm::CPointStore& store = job.document->m_pointStore;
    FloorRatio ratio("scan_ms");
    std::size_t lines = 0;
    for (auto _ : state) {
        const double report = Timed([&] { lines = qm::PilingReportLines(*job.document, plot, 50.0).size(); });
        const double scan = Timed([&] {
            for (int pile = 1; pile <= kPiles; ++pile) {
                const std::uint16_t record = store.FindByNumber(pile);
                qm::WorldPoint at{store.GetEasting(record), store.GetNorthing(record)};
                double tolerance = 2.0;
                benchmark::DoNotOptimize(ScannedGridRef(grids, store, at, tolerance));
            }
        });
        ratio.Add(state, report, scan);
    }
    ratio.Report(state);
    state.counters["lines"] = static_cast<double>(lines);
    job.Close();
}
BENCHMARK(BM_PilingReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PilingRepaint(benchmark::State& state)
{
    QuietUi();
    PilingJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    RepaintAgainstBarePoints(state, *job.view, BarePoints(kScatteredPoints + kPiles));
    job.Close();
}
BENCHMARK(BM_PilingRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
