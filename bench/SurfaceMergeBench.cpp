// Merge Surfaces on the DEM job (bench/make_dem_job.py, the jittered points): an overlay surface of
// the 20,000 points of a square block about the job's centre merged into the base surface of all
// 65,001 points (the base's vertices marked, the points under the overlay unmarked, the overlay's
// vertices marked and the marked runs made ranges), against one HeightAt per job point on the
// overlay model in the same iterations.

#include "BenchJob.h"
#include "DemJob.h"
#include "FloorRatio.h"
#include "surface/SurfaceMerge.h"
#include "surface/TriangleSetEx.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using namespace qm;
using namespace qm::bench;

constexpr std::size_t kOverlayPoints = 20000;

// The records nearest the centre of the job's extents, by the larger of the two offsets: a square.
std::vector<std::uint16_t> CentreBlock(CPointStore& store, std::size_t count)
{
    const double centreE = (store.GetMinEasting() + store.GetMaxEasting()) / 2.0;
    const double centreN = (store.GetMinNorthing() + store.GetMaxNorthing()) / 2.0;
    std::vector<std::uint16_t> records(static_cast<std::size_t>(store.GetCount()));
    std::iota(records.begin(), records.end(), std::uint16_t{0});
    const auto reach = [&](std::uint16_t r) {
        return std::max(std::fabs(store.GetEasting(r) - centreE), std::fabs(store.GetNorthing(r) - centreN));
    };
    std::nth_element(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(count), records.end(),
                     [&](std::uint16_t a, std::uint16_t b) { return reach(a) < reach(b); });
    records.resize(count);
    return records;
}

void BM_MergeSurfaces(benchmark::State& state)
{
    QuietUi();
    OpenJob job(DemPointFile(true));
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the DEM job (bench/make_dem_job.py)");
        return;
    }
    CPointStore& store = job.Store();
    CTriangleSetEx base, overlay;
    base.SetPointStore(&store);
    TriangulateStore(store, base);
    overlay.SetPointStore(&store);
    TriangulateRecords(store, CentreBlock(store, kOverlayPoints), overlay);
    overlay.BuildGridIndex();

    FloorRatio ratio("height_at_ms");
    std::size_t ranges = 0;
    for (auto _ : state) {
        const double merge = Timed([&] {
            store.ClearAllMarks();
            MarkTriangleVertices(store, base);
            UnmarkPointsUnder(store, overlay);
            MarkTriangleVertices(store, overlay);
            ranges = RangesOfMarkedPoints(store).size();
        });
        const double floor = Timed([&] {
            double sum = 0.0;
            for (int record = 0; record < store.GetCount(); ++record)
                sum += overlay.HeightAt(store.GetEasting(record), store.GetNorthing(record));
            benchmark::DoNotOptimize(sum);
        });
        ratio.Add(state, merge, floor);
    }
    ratio.Report(state);
    state.counters["ranges"] = static_cast<double>(ranges);
    state.counters["overlay_triangles"] = overlay.GetCount();
}
BENCHMARK(BM_MergeSurfaces)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
