// The triangle model of a full job: 65,001 points on a grid 10 m apart, 255 a row (the last row 24
// points short, as a job holds no more), each grid cell split into two triangles: 128,984
// triangles. Loading with the grid index (against reading the same bytes plainly), saving (against
// writing them), a height at every point's position, and pairing the edges.

#include "BenchJob.h"
#include "common/WorldPoint.h"
#include "surface/TriangleSetEx.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using namespace qm;
using namespace qm::bench;

// Points are numbered from 1, west to east along a row, then row by row northwards. The column,
// row and neighbour arithmetic here relies on this width: the point north of number n is n +
// kColumns.
constexpr int kColumns = 255;
constexpr int kPoints = kMaxRecords;
constexpr double kSpacing = 10.0;

// The sine and cosine product stays within -1 and 1, so the ground lies between 80 and 120.
double GroundAt(double easting, double northing)
{
    return 100.0 + 20.0 * std::sin(easting / 300.0) * std::cos(northing / 500.0);
}

WorldPoint PositionOf(int number)
{
    // Number 256 gives index 255, hence column 0 of row 1: kWest, and kSouth + 10. The row comes
    // from integer division, so it must be taken before the spacing is applied.
    const int index = number - 1;
    return {kWest + (index % kColumns) * kSpacing, kSouth + (index / kColumns) * kSpacing};
}

std::vector<std::uint8_t> GridPointBytes()
{
    std::vector<std::uint8_t> bytes;
    for (int number = 1; number <= kPoints; ++number) {
        CPointRecord record{};
        record.number = number;
        const WorldPoint at = PositionOf(number);
        record.easting = at.easting;
        record.northing = at.northing;
        record.height = static_cast<float>(GroundAt(at.easting, at.northing));
        record.chainage = record.offset = record.designHeight = 1e15f;
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
        // The file takes the first kDiskRecordSize bytes of the record as it lies in memory, so
        // the order of the fields in CPointRecord is the order on disk.
        bytes.insert(bytes.end(), raw, raw + kDiskRecordSize);
    }
    return bytes;
}

// The job of the grid's points and its model, saved as <job>.M01.
class GridModelJob {
public:
    // Any failure returns early and leaves ready_ false. The point file has to be written before
    // the store opens the folder.
    GridModelJob()
    {
        QuietUi();
        if (!folder_.IsMade() || !WriteFile(folder_.PointFile(), GridPointBytes()) ||
            !store_.Open("", folder_.Folder(), kJob, kAllFields, 0, 0))
            return;
        model_.SetPointStore(&store_);
        model_.SetJobPath("", folder_.Folder(), kJob);
        model_.SetSurfaceNumber(1);
        model_.SetSurfaceType(0);
        for (int number = 1; number <= kPoints; ++number) {
            const int column = (number - 1) % kColumns;
            const int above = number + kColumns;
            // The last column has no neighbour to the east, and a cell whose upper right corner is
            // past the last point is left out. That leaves 253 rows of 254 cells and a top row of
            // 230, 64,492 cells in all.
            if (column + 1 == kColumns || above + 1 > kPoints)
                continue;
            // The records were written in number order, so a point's record index is its number
            // less one.
            const auto record = [](int n) { return static_cast<std::uint32_t>(n - 1); };
            // Both triangles run counterclockwise and share the diagonal from number to above + 1.
            // For point 1 they are 1, 2, 257 and 1, 257, 256.
            model_.AddTriangle(number, number + 1, above + 1, record(number), record(number + 1),
                               record(above + 1));
            model_.AddTriangle(number, above + 1, above, record(number), record(above + 1), record(above));
        }
        ready_ = model_.Save() == 0;
    }
    ~GridModelJob() { store_.Release(); }
    GridModelJob(const GridModelJob&) = delete;
    GridModelJob& operator=(const GridModelJob&) = delete;

    bool IsReady() const { return ready_; }
    CTriangleSetEx& Model() { return model_; }
    const JobFolder& Folder() const { return folder_; }

private:
    JobFolder folder_;
    CPointStore store_;
    // Declared after the store whose address it is given, so it is destroyed first.
    CTriangleSetEx model_;
    bool ready_ = false;
};

// The job is made at the first call and shared by every benchmark of the file, so what one does to
// the model is there for the next. On failure it is still returned, and callers must check
// IsReady() before using it.
GridModelJob& TheJob(benchmark::State& state)
{
    static GridModelJob job;
    if (!job.IsReady())
        state.SkipWithError("cannot make the job");
    return job;
}

// Argument 1: the load and the grid index built after it; 0: the load alone.
void BM_TriangleModelLoad(benchmark::State& state)
{
    GridModelJob& job = TheJob(state);
    if (!job.IsReady())
        return;
    CTriangleSetEx& model = job.Model();
    const std::string path = model.ModelFilePath();
    const std::size_t size = model.ModelFileBytes().size();
    double loadSeconds = 0.0;
    double readSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // The plain read runs with the benchmark's timer paused, once an iteration, so both sides
        // of the ratio are summed over the same rounds.
        readSeconds += PlainReadSeconds(path, size);
        state.ResumeTiming();
        // A clock of its own, because the ratio needs the load's seconds apart from the time the
        // library keeps.
        const auto start = Clock::now();
        const int loaded = model.Load(false);
        if (state.range(0) != 0)
            model.BuildGridIndex();
        loadSeconds += SecondsSince(start);
        if (loaded != 0 || model.GetCount() != 128984) {
            state.SkipWithError("the model did not load");
            break;
        }
    }
    state.counters["ratio_to_fread"] = readSeconds > 0 ? loadSeconds / readSeconds : 0.0;
    state.counters["triangles"] = model.GetCount();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_TriangleModelLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Argument 1: a changed model, written through a synced temporary file; 0: an unchanged one, which
// the save only compares with the file.
void BM_TriangleModelSave(benchmark::State& state)
{
    GridModelJob& job = TheJob(state);
    if (!job.IsReady())
        return;
    CTriangleSetEx& model = job.Model();
    const bool changed = state.range(0) != 0;
    // Taken once before the loop: the plain writes put out these same bytes each time, even while
    // the model's first triangle turns.
    const std::vector<std::uint8_t> bytes = model.ModelFileBytes();
    const std::string plainFile = job.Folder().File("plain.M01");
    double saveSeconds = 0.0;
    double writeSeconds = 0.0;
    double syncedWriteSeconds = 0.0;
    std::array<std::int32_t, 3> points{};
    for (auto _ : state) {
        state.PauseTiming();
        writeSeconds += PlainWriteSeconds(plainFile, bytes, false);
        syncedWriteSeconds += PlainWriteSeconds(plainFile, bytes, true);
        if (changed) {
            // The first triangle turns its vertices, so every save has new bytes to write.
            model.GetTrianglePoints(0, points);
            // Turning the corners keeps the triangle's shape and direction: 1, 2, 257 becomes 2,
            // 257, 1, and the third turn restores the start. Each state differs from the one just
            // saved.
            model.ReplaceTriangle(0, points[1], points[2], points[0]);
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        const int saved = model.Save();
        saveSeconds += SecondsSince(start);
        if (saved != 0) {
            state.SkipWithError("the model was not saved");
            break;
        }
    }
    state.counters["ratio_to_fwrite"] = writeSeconds > 0 ? saveSeconds / writeSeconds : 0.0;
    state.counters["ratio_to_fwrite_fsync"] = syncedWriteSeconds > 0 ? saveSeconds / syncedWriteSeconds : 0.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_TriangleModelSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A height at each of the 65,001 point positions, a little off the point.
void BM_TriangleModelHeightAtEveryPoint(benchmark::State& state)
{
    GridModelJob& job = TheJob(state);
    if (!job.IsReady())
        return;
    CTriangleSetEx& model = job.Model();
    // Built outside the loop, so that only the lookups are timed.
    model.BuildGridIndex();
    int found = 0;
    for (auto _ : state) {
        // Reset each iteration, so the counter tells of one pass and not of their sum.
        found = 0;
        for (int number = 1; number <= kPoints; ++number) {
            const WorldPoint at = PositionOf(number);
            // The shift puts the position above its cell's diagonal, in the second triangle.
            // Positions from the east column and the top edge fall outside the model, which leaves
            // 64,492 inside it.
            found += model.HeightAt(at.easting + 0.3, at.northing + 0.7) < 1e10 ? 1 : 0;
        }
    }
    state.counters["heights_found"] = found;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPoints);
}
BENCHMARK(BM_TriangleModelHeightAtEveryPoint)->Unit(benchmark::kMillisecond);

// The scan of every slot that the grid saves a lookup, for comparison: 100 positions.
void BM_TriangleModelHeightAtScan(benchmark::State& state)
{
    GridModelJob& job = TheJob(state);
    if (!job.IsReady())
        return;
    CTriangleSetEx& model = job.Model();
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) {
            // Steps of 650 points, from number 1 to 64,351, spread the positions over the whole
            // model, so the scan is not measured at one end only.
            const WorldPoint at = PositionOf(1 + k * (kPoints / 100));
            benchmark::DoNotOptimize(model.HeightAtScan(at.easting + 0.3, at.northing + 0.7));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_TriangleModelHeightAtScan)->Unit(benchmark::kMillisecond);

void BM_TriangleModelBuildEdges(benchmark::State& state)
{
    GridModelJob& job = TheJob(state);
    if (!job.IsReady())
        return;
    CTriangleSetEx& model = job.Model();
    for (auto _ : state)
        model.BuildEdges();
    // Read after the loop, from the last pairing. The grid's outline has 1,016 sides, the
    // shortened top row included.
    state.counters["boundary_edges"] = static_cast<double>(model.BoundaryEdges().size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * model.GetCount());
}
BENCHMARK(BM_TriangleModelBuildEdges)->Unit(benchmark::kMillisecond);

}  // namespace
