// The point store on a full job of 65,001 points: opening and saving (against reading and writing
// the same bytes plainly), finding points by number and near a position (against a plain scan of
// the points' coordinates), and adding a batch.

#include "BenchJob.h"
#include "platform/SharedMapping.h"
#include "platform/SharedMappingGroup.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kFullJob = qm::kMaxRecords;
constexpr int kBatch = 10000;

// What an open that loads a file cannot do without: making the job's shared memory, a group and
// the segments for the records, as the store makes them (their memory reserved and mapped).
double SharedMemorySeconds(const std::string& mappingBase, int records)
{
    const auto start = Clock::now();
    qm::SharedMappingGroup group;
    std::array<qm::SharedMapping, qm::kMaxSegments> segments;
    const auto segmentSize =
        static_cast<std::size_t>(qm::kSegmentRecords * qm::LayoutForMask(qm::kAllFields).stride);
    bool made = group.Open(mappingBase);
    for (int segment = 0; made && segment * qm::kSegmentRecords < records; ++segment)
        made = segments[static_cast<std::size_t>(segment)].Open(group, "seg" + std::to_string(segment),
                                                                segmentSize);
    const double seconds = SecondsSince(start);
    group.FinishCreating();
    for (qm::SharedMapping& segment : segments)
        segment.Close();
    group.Close();
    return made ? seconds : 0.0;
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
    double sharedMemorySeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        job.Store().Release();
        QuietUi();
        readSeconds += PlainReadSeconds(job.Folder().PointFile(), job.Bytes().size());
        sharedMemorySeconds += SharedMemorySeconds(job.Folder().File(".floor"), kFullJob);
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
    // The same against the read together with the shared memory the open must make.
    state.counters["ratio_to_fread_and_shm"] =
        readSeconds > 0 ? openSeconds / (readSeconds + sharedMemorySeconds) : 0.0;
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

// The jobs the searches run on: argument 0 the scattered points, 1 the terrain grid.
std::vector<std::uint8_t> SearchJobBytes(std::int64_t kind)
{
    return kind == 0 ? PointFileBytes(kFullJob) : TerrainPointFileBytes(kFullJob);
}

// The floor of the searches: the nearest point to each position by a plain scan over the points'
// coordinates in an array; seconds a position.
double PlainScanSeconds(const std::vector<std::uint8_t>& pointFileBytes,
                        const std::vector<std::pair<double, double>>& positions)
{
    std::vector<std::pair<double, double>> points(pointFileBytes.size() / qm::kDiskRecordSize);
    for (std::size_t i = 0; i < points.size(); ++i) {
        qm::CPointRecord record;
        std::memcpy(&record, pointFileBytes.data() + i * qm::kDiskRecordSize, qm::kDiskRecordSize);
        points[i] = {record.easting, record.northing};
    }
    constexpr std::size_t kScans = 256;
    const auto start = Clock::now();
    for (std::size_t query = 0; query < kScans; ++query) {
        const auto& [easting, northing] = positions[query % positions.size()];
        double best = std::numeric_limits<double>::max();
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double dE = points[i].first - easting;
            const double dN = points[i].second - northing;
            const double squared = dE * dE + dN * dN;
            if (squared < best) {
                best = squared;
                nearest = i;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
    return SecondsSince(start) / kScans;
}

void SetRatioToScan(benchmark::State& state, double searchSeconds, const OpenJob& job,
                    const std::vector<std::pair<double, double>>& positions)
{
    const double scanSeconds = PlainScanSeconds(job.Bytes(), positions);
    state.counters["ratio_to_scan"] =
        scanSeconds > 0 && state.iterations() > 0
            ? searchSeconds / static_cast<double>(state.iterations()) / scanSeconds
            : 0.0;
}

void BM_PointStoreFindNearest(benchmark::State& state)
{
    OpenJob job(SearchJobBytes(state.range(0)));
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const auto positions = QueryPositions();
    std::size_t next = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto& [easting, northing] = positions[next++ % positions.size()];
        benchmark::DoNotOptimize(job.Store().FindNearest(easting, northing));
    }
    SetRatioToScan(state, SecondsSince(start), job, positions);
}
BENCHMARK(BM_PointStoreFindNearest)->Arg(0)->Arg(1);

// First argument: radius 5 m (a pick of 5 pixels at a usual plan scale) and 100 m (the digitiser's
// search); second: the job as for FindNearest.
void BM_PointStoreFindWithinRadius(benchmark::State& state)
{
    OpenJob job(SearchJobBytes(state.range(1)));
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const double radius = static_cast<double>(state.range(0));
    const auto positions = QueryPositions();
    std::vector<int> records;
    std::size_t next = 0;
    std::size_t found = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto& [easting, northing] = positions[next++ % positions.size()];
        job.Store().FindWithinRadius(easting, northing, radius, records);
        found += records.size();
    }
    SetRatioToScan(state, SecondsSince(start), job, positions);
    state.counters["points_found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointStoreFindWithinRadius)->Args({5, 0})->Args({100, 0})->Args({5, 1})->Args({100, 1});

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
