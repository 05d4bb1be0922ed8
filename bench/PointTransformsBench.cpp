// A similarity transformation of every point of a job of 65,001 points (the selection of all of
// them, the easting and northing orders rebuilt once), against the floor of PROJ's two-dimensional
// Helmert transformation of the same coordinates through proj_trans_generic.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "common/NumberText.h"
#include "edit/PointTransforms.h"
#include "jobdb/PointStoreLayout.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

using namespace qm::bench;

constexpr double kArcSecondsPerRadian = 206264.80624709636;

// The similarity of the job's two first points onto two places 1 km away, turned and scaled.
qm::PlaneMotion JobMotion(qm::CPointStore& store)
{
    const qm::WorldPoint first{store.GetEasting(0), store.GetNorthing(0)};
    const qm::WorldPoint second{store.GetEasting(1), store.GetNorthing(1)};
    const qm::ControlPairs pairs{first,
                                 second,
                                 {first.easting + 1000, first.northing + 500},
                                 {second.easting + 1100, second.northing + 350}};
    return std::get<qm::PlaneMotion>(qm::SimilarityFrom(pairs));
}

// The same motion as PROJ's Helmert transformation, which turns clockwise by theta.
PJ* HelmertOf(PJ_CONTEXT* context, const qm::PlaneMotion& motion)
{
    const double c = std::cos(motion.rotation) * motion.scale;
    const double s = std::sin(motion.rotation) * motion.scale;
    const double x = motion.to.easting - (motion.from.easting * c + motion.from.northing * s);
    const double y = motion.to.northing - (motion.from.northing * c - motion.from.easting * s);
    const std::string definition = qm::FormatC("+proj=helmert +x=%.17g +y=%.17g +theta=%.17g +s=%.17g", x, y,
                                               motion.rotation * kArcSecondsPerRadian, motion.scale);
    return proj_create(context, definition.c_str());
}

void BM_SimilarityOfWholeJob(benchmark::State& state)
{
    QuietUi();
    OpenJob job(qm::kMaxRecords);
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    qm::CPointStore& store = job.Store();
    std::vector<int> selection(static_cast<std::size_t>(store.GetCount()));
    std::iota(selection.begin(), selection.end(), 1);
    const qm::PlaneMotion motion = JobMotion(store);
    PJ_CONTEXT* context = proj_context_create();
    PJ* helmert = HelmertOf(context, motion);
    if (helmert == nullptr) {
        state.SkipWithError("PROJ refuses the Helmert transformation");
        proj_context_destroy(context);
        return;
    }
    std::vector<double> eastings(selection.size());
    std::vector<double> northings(selection.size());
    FloorRatio ratio;
    for (auto _ : state) {
        const double moved =
            Timed([&] { benchmark::DoNotOptimize(qm::MoveSelectedPoints(store, selection, motion)); });
        // The floor starts from the coordinates the store now holds.
        for (std::size_t i = 0; i < selection.size(); ++i) {
            eastings[i] = store.GetEasting(static_cast<int>(i));
            northings[i] = store.GetNorthing(static_cast<int>(i));
        }
        const double floor = Timed([&] {
            proj_trans_generic(helmert, PJ_FWD, eastings.data(), sizeof(double), eastings.size(),
                               northings.data(), sizeof(double), northings.size(), nullptr, 0, 0, nullptr, 0,
                               0);
        });
        benchmark::DoNotOptimize(eastings.data());
        ratio.Add(state, moved, floor);
    }
    ratio.Report(state);
    proj_destroy(helmert);
    proj_context_destroy(context);
}
BENCHMARK(BM_SimilarityOfWholeJob)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
