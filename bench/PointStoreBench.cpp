// The point store on a full job of 65,001 points: opening and saving (against reading and writing
// the same bytes plainly), finding points by number and near a position, and adding a batch.

#include "BenchJob.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kFullJob = qm::kMaxRecords;
constexpr int kBatch = 10000;

// The floors: the same bytes read or written with the C library and nothing else. A read goes
// into memory allocated for it, as a store's records are: both pay for touching fresh pages.
double PlainReadSeconds(const std::string& path, std::size_t size)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0.0;
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    const std::size_t read = std::fread(buffer.get(), 1, size, file);
    std::fclose(file);
    benchmark::DoNotOptimize(buffer.get());
    benchmark::DoNotOptimize(read);
    return SecondsSince(start);
}

double PlainWriteSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes, bool sync)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0.0;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    if (sync)
        ::fsync(::fileno(file));
    std::fclose(file);
    return SecondsSince(start);
}

// Query positions over the square and a little beyond it.
std::vector<std::pair<double, double>> QueryPositions()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> across(-100.0, kSide + 100.0);
    std::vector<std::pair<double, double>> positions(1024);
    for (auto& [easting, northing] : positions) {
        easting = kWest + across(random);
        northing = kSouth + across(random);
    }
    return positions;
}

void BM_PointStoreOpen(benchmark::State& state)
{
    OpenJob job(kFullJob);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    // Argument 0: the job as the store saves it, its sort orders in place; 1: a point file written
    // elsewhere, whose orders the first open must sort.
    if (state.range(0) == 0 && job.Store().Save() != -1) {
        state.SkipWithError("cannot save the job");
        return;
    }
    double openSeconds = 0.0;
    double readSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        job.Store().Release();
        QuietUi();
        readSeconds += PlainReadSeconds(job.Folder().PointFile(), job.Bytes().size());
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool opened = job.Open();
        openSeconds += SecondsSince(start);
        if (!opened || job.Store().GetCount() != kFullJob) {
            state.SkipWithError("the job did not open");
            break;
        }
    }
    state.counters["ratio_to_fread"] = readSeconds > 0 ? openSeconds / readSeconds : 0.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(job.Bytes().size()));
}
BENCHMARK(BM_PointStoreOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Save writes through a temporary file that is synced before it replaces db.<job>; the two floors
// show what the sync alone costs.
void BM_PointStoreSave(benchmark::State& state)
{
    OpenJob job(kFullJob);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const std::string plainFile = job.Folder().File("plain." + kJob);
    double saveSeconds = 0.0;
    double writeSeconds = 0.0;
    double syncedWriteSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        QuietUi();
        writeSeconds += PlainWriteSeconds(plainFile, job.Bytes(), false);
        syncedWriteSeconds += PlainWriteSeconds(plainFile, job.Bytes(), true);
        state.ResumeTiming();
        const auto start = Clock::now();
        const int saved = job.Store().Save();
        saveSeconds += SecondsSince(start);
        if (saved != -1) {
            state.SkipWithError("the job was not saved");
            break;
        }
    }
    state.counters["ratio_to_fwrite"] = writeSeconds > 0 ? saveSeconds / writeSeconds : 0.0;
    state.counters["ratio_to_fwrite_fsync"] = syncedWriteSeconds > 0 ? saveSeconds / syncedWriteSeconds : 0.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(job.Bytes().size()));
}
BENCHMARK(BM_PointStoreSave)->Unit(benchmark::kMillisecond);

void BM_PointStoreFindByNumber(benchmark::State& state)
{
    OpenJob job(kFullJob);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = (step + 7919) % kFullJob;
        benchmark::DoNotOptimize(job.Store().FindByNumber(step + 1));
    }
}
BENCHMARK(BM_PointStoreFindByNumber);

void BM_PointStoreFindNearest(benchmark::State& state)
{
    OpenJob job(kFullJob);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const auto positions = QueryPositions();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [easting, northing] = positions[next++ % positions.size()];
        benchmark::DoNotOptimize(job.Store().FindNearest(easting, northing));
    }
}
BENCHMARK(BM_PointStoreFindNearest);

// Radius 5 m (a pick of 5 pixels at a usual plan scale) and 100 m (the digitiser's search).
void BM_PointStoreFindWithinRadius(benchmark::State& state)
{
    OpenJob job(kFullJob);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const double radius = static_cast<double>(state.range(0));
    const auto positions = QueryPositions();
    std::vector<int> records;
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto& [easting, northing] = positions[next++ % positions.size()];
        job.Store().FindWithinRadius(easting, northing, radius, records);
        found += records.size();
    }
    state.counters["points_found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointStoreFindWithinRadius)->Arg(5)->Arg(100);

// Adding 10,000 points to a job of 55,001 in one batch with the duplicate check, filling the store;
// the first argument 1 appends every point to db.<job> at once as the document's store does, 0
// does not; the second 1 adds the numbers in descending order, 0 ascending.
void BM_PointStoreAddBatch(benchmark::State& state)
{
    OpenJob job(kFullJob - kBatch);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const bool writeThrough = state.range(0) != 0;
    const bool descending = state.range(1) != 0;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> across(0.0, kSide);
    std::vector<qm::PointValues> points(kBatch);
    for (qm::PointValues& values : points) {
        values.easting = kWest + across(random);
        values.northing = kSouth + across(random);
        values.height = 100.0;
        values.code = "NEW";
    }
    for (auto _ : state) {
        state.PauseTiming();
        job.Store().Release();
        QuietUi();
        if (!WriteFile(job.Folder().PointFile(), job.Bytes()) || !job.Open()) {
            state.SkipWithError("the job did not open");
            break;
        }
        job.Store().m_writeThrough = writeThrough;
        state.ResumeTiming();
        job.Store().BeginBatch();
        for (int i = 0; i < kBatch; ++i) {
            int number = kFullJob - kBatch + 1 + (descending ? kBatch - 1 - i : i);
            job.Store().AddPoint(points[static_cast<std::size_t>(i)], number, true, true);
        }
        job.Store().EndBatch();
        if (job.Store().GetCount() != kFullJob) {
            state.SkipWithError("not every point was added");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch);
}
BENCHMARK(BM_PointStoreAddBatch)->Args({1, 0})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

}  // namespace
