// The volumes between two surfaces of the DEM job (bench/make_dem_job.py): the jittered points of
// one job against the grid-aligned points of another, each triangulated, at 16,000 and at 65,001
// points; against the floor of one CutFillPrism a base triangle against a plane, in the same
// iterations. The pairing of the triangles keeps the ratio about the same at both sizes.

#include "BenchJob.h"
#include "DemJob.h"
#include "FloorRatio.h"
#include "surface/CutFill.h"
#include "surface/SurfaceVolume.h"
#include "surface/TriangleSetEx.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qm;
using namespace qm::bench;

// A DEM job of that many points with its triangulation as a model.
class DemSurface {
public:
    DemSurface(bool jitter, int points) : job_(DemPointFile(jitter, points))
    {
        if (!job_.IsReady())
            return;
        TriangulateAsSurfaceOne(job_.Store(), job_.Folder().Folder(), model_);
        ready_ = model_.GetCount() > 0;
    }
    bool IsReady() const { return ready_; }
    CTriangleSetEx& Model() { return model_; }

private:
    OpenJob job_;
    CTriangleSetEx model_;
    bool ready_ = false;
};

// Each valid triangle's prism against the plane at its first corner's height less one.
double PrismsAgainstAPlane(const CTriangleSet& model)
{
    double volume = 0.0;
    for (int i = 0; i < model.GetCount(); ++i) {
        double e1, n1, e2, n2, e3, n3, z1, z2, z3;
        if (!model.GetTriangleXY(i, e1, n1, e2, n2, e3, n3) || !model.GetTriangleHeights(i, z1, z2, z3))
            continue;
        const double plane = z1 - 1.0;
        volume += CutFillPrism({e1, n1, plane, z1}, {e2, n2, plane, z2}, {e3, n3, plane, z3}).fillVolume;
    }
    return volume;
}

void BM_VolumeBetweenSurfaces(benchmark::State& state)
{
    QuietUi();
    const int points = static_cast<int>(state.range(0));
    DemSurface base(true, points);
    DemSurface overlay(false, points);
    if (!base.IsReady() || !overlay.IsReady()) {
        state.SkipWithError("cannot make the DEM jobs with their models (bench/make_dem_job.py)");
        return;
    }
    FloorRatio ratio("prisms_ms");
    double matching = 0.0;
    for (auto _ : state) {
        CSurfaceVolume volume;
        const double computed =
            Timed([&] { volume.Compute(base.Model(), overlay.Model(), nullptr, 0, 2.0, 1.0); });
        matching = volume.m_cutArea + volume.m_fillArea + volume.m_matchingArea;
        double floorVolume = 0.0;
        const double floor = Timed([&] { floorVolume = PrismsAgainstAPlane(base.Model()); });
        benchmark::DoNotOptimize(floorVolume);
        ratio.Add(state, computed, floor);
    }
    ratio.Report(state);
    state.counters["base_triangles"] = benchmark::Counter(base.Model().GetCount());
    state.counters["overlap_km2"] = benchmark::Counter(matching / 1e6);
}
BENCHMARK(BM_VolumeBetweenSurfaces)->Arg(16000)->Arg(65001)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
