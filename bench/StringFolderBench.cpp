// String folders on a full job of 65,001 points: reading and writing a folder text file that holds
// every point once (65 strings of 1,000 vertices in no order, so no runs), and finding the
// chainage and offset of positions along a long string.

#include "BenchJob.h"
#include "jobdb/StringFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kStrings = 65;
constexpr int kVerticesPerString = 1000;

// A folder "lots" of the job bound to its points, holding every point once in a shuffled order.
void FillFolder(qm::CStringFolder& folder, OpenJob& job)
{
    folder.SetJobPath("", job.Folder().Folder(), kJob);
    folder.SetPointStore(&job.Store());
    std::vector<int> numbers(static_cast<std::size_t>(kStrings * kVerticesPerString));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(13));
    for (int s = 0; s < kStrings; ++s) {
        folder.AddString("kerb " + std::to_string(s), 0, 1);
        for (int i = 0; i < kVerticesPerString; ++i)
            folder.AppendVertex(numbers[static_cast<std::size_t>(s * kVerticesPerString + i)], 0);
    }
}

void BM_FolderTextFileWrite(benchmark::State& state)
{
    OpenJob job(qm::kMaxRecords);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::CStringFolder folder;
    FillFolder(folder, job);
    for (auto _ : state) {
        if (!folder.WriteTextFile())
            state.SkipWithError("cannot write the folder file");
    }
    state.counters["vertices"] = benchmark::Counter(
        static_cast<double>(kStrings * kVerticesPerString * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FolderTextFileWrite)->Unit(benchmark::kMillisecond);

void BM_FolderTextFileRead(benchmark::State& state)
{
    OpenJob job(qm::kMaxRecords);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    {
        qm::CStringFolder written;
        FillFolder(written, job);
        if (!written.WriteTextFile()) {
            state.SkipWithError("cannot write the folder file");
            return;
        }
    }
    for (auto _ : state) {
        qm::CStringFolder folder;
        folder.SetJobPath("", job.Folder().Folder(), kJob);
        folder.SetPointStore(&job.Store());
        if (folder.ReadTextFile() != 0)
            state.SkipWithError("cannot read the folder file");
        benchmark::DoNotOptimize(folder.GetStore().GetStringCount());
    }
    state.counters["vertices"] = benchmark::Counter(
        static_cast<double>(kStrings * kVerticesPerString * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FolderTextFileRead)->Unit(benchmark::kMillisecond);

// A road centre line of 2,000 vertices running east in 5 m steps, and positions beside it.
void BM_ChainageOffsetOnALongString(benchmark::State& state)
{
    OpenJob job(0);
    qm::CPointStore& store = job.Store();
    constexpr int kVertices = 2000;
    for (int i = 1; i <= kVertices; ++i) {
        qm::PointValues point;
        point.easting = kWest + 5.0 * i;
        point.northing = kSouth + ((i % 2) ? 0.5 : -0.5);
        int number = i;
        store.AddPoint(point, number, false, false);
    }
    store.ReindexPointStore();
    qm::CStringFolder folder;
    folder.SetPointStore(&store);
    folder.AddString("cl", 0, 1);
    for (int i = 1; i <= kVertices; ++i)
        folder.AppendVertex(i, 0);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> along(0.0, 5.0 * kVertices);
    std::uniform_real_distribution<double> across(-8.0, 8.0);
    for (auto _ : state) {
        double chainage = 0;
        double offset = 0;
        benchmark::DoNotOptimize(folder.GetChainageOffset(0, kWest + along(random), kSouth + across(random),
                                                          10.0, 10.0, chainage, offset, 0.0, 0.0));
    }
}
BENCHMARK(BM_ChainageOffsetOnALongString)->Unit(benchmark::kMicrosecond);

}  // namespace
