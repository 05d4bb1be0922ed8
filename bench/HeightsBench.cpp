// Point Heights of All points on the DEM job (bench/make_dem_job.py, jittered), its model
// triangulated and saved as surface 1, against the 65,001 bare lookups of the model's height at the
// points (the floor: the selection, the writes and the list lines cost the rest); and the VRML
// export of that job against writing the same bytes with one buffered fwrite.

#include "BenchJob.h"
#include "DemJob.h"
#include "FloorRatio.h"
#include "surface/PointHeights.h"
#include "surface/TriangleSetEx.h"
#include "surface/VrmlExport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using namespace qm;
using namespace qm::bench;

// The DEM job with its model, saved as surface 1 of the job.
class DemModelJob {
public:
    DemModelJob() : job_(DemPointFile(true))
    {
        if (!job_.IsReady())
            return;
        TriangulateAsSurfaceOne(job_.Store(), job_.Folder().Folder(), model_);
        ready_ = model_.Save() == 0;
    }
    bool IsReady() const { return ready_; }
    CPointStore& Store() { return job_.Store(); }
    CTriangleSetEx& Model() { return model_; }
    std::string File(const std::string& name) const { return job_.Folder().File(name); }

private:
    OpenJob job_;
    CTriangleSetEx model_;
    bool ready_ = false;
};

void BM_PointHeightsAllPoints(benchmark::State& state)
{
    QuietUi();
    DemModelJob job;
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the DEM job with its model (bench/make_dem_job.py)");
        return;
    }
    CPointStore& store = job.Store();
    PointHeightsRequest request;
    request.surfaceNumber = 1;
    request.folder = store.GetFolder();
    request.job = store.GetJob();
    std::vector<double> eastings;
    std::vector<double> northings;
    for (int record = 0; record < store.GetCount(); ++record) {
        eastings.push_back(store.GetEasting(record));
        northings.push_back(store.GetNorthing(record));
    }
    FloorRatio ratio("lookups_ms");
    for (auto _ : state) {
        std::size_t lines = 0;
        const double heights = Timed([&] { lines = InterpolatePointHeights(store, request).lines.size(); });
        if (lines != eastings.size()) {
            state.SkipWithError("not every point was given a height");
            return;
        }
        const double lookups = Timed([&] {
            CTriangleSetEx& model = job.Model();
            double sum = 0.0;
            for (std::size_t k = 0; k < eastings.size(); ++k)
                sum += model.HeightAt(eastings[k], northings[k]);
            benchmark::DoNotOptimize(sum);
        });
        ratio.Add(state, heights, lookups);
    }
    ratio.Report(state);
}
BENCHMARK(BM_PointHeightsAllPoints)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_VrmlExport(benchmark::State& state)
{
    QuietUi();
    DemModelJob job;
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the DEM job with its model (bench/make_dem_job.py)");
        return;
    }
    const std::string exportPath = job.File("world");
    const StringFolderItems noStrings;
    std::string text;
    VrmlWorldText(job.Store(), &job.Model(), noStrings, text);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    FloorRatio ratio("fwrite_ms");
    for (auto _ : state) {
        const double exported = Timed(
            [&] { benchmark::DoNotOptimize(ExportVrml(exportPath, job.Store(), &job.Model(), noStrings)); });
        if (std::filesystem::file_size(exportPath + ".wrl") != bytes.size()) {
            state.SkipWithError("the export wrote another length");
            return;
        }
        ratio.Add(state, exported, Timed([&] { WriteWithOneFwrite(job.File("floor.wrl"), bytes); }));
    }
    ratio.Report(state);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes.size()));
}
BENCHMARK(BM_VrmlExport)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
