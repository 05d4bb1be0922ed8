// Calculate Grids of 100 x 100 intervals (10,200 new points) into a job of 50,000 points, beside the
// floor: the point store's batch add of the same points, which sorts the orders once.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "cogo/GridStoring.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kJobPoints = 50000;
constexpr int kIntervals = 100;
constexpr int kFirstNew = 60001;

const qm::GridAxis kEast{90.0, 1.0, kIntervals, "A"};
const qm::GridAxis kNorth{0.0, 1.0, kIntervals, "1"};

// The job's point file as it was before the run, written again before each opening.
bool OpenFresh(const JobFolder& folder, const std::vector<std::uint8_t>& bytes, qm::CQm1Doc& doc)
{
    return WriteFile(folder.PointFile(), bytes) && doc.OnOpenDocument(folder.PointFile());
}

double StoreGridSeconds(qm::CQm1Doc& doc, int& stored)
{
    stored = 0;
    const std::uint16_t start = doc.m_pointStore.FindByNumber(1);
    return Timed([&] { qm::StoreGrid(doc, start, kEast, kNorth, kFirstNew, [&stored](int) { ++stored; }); });
}

// The same points added in one batch, without the modes, the codes' tags or the grid's walk.
double BatchAddSeconds(qm::CQm1Doc& doc)
{
    qm::CPointStore& store = doc.m_pointStore;
    const std::uint16_t start = store.FindByNumber(1);
    const double east = store.GetEasting(start);
    const double north = store.GetNorthing(start);
    return Timed([&] {
        store.BeginBatch();
        int number = kFirstNew;
        for (int row = 0; row <= kIntervals; ++row) {
            for (int column = row == 0 ? 1 : 0; column <= kIntervals; ++column) {
                qm::PointValues values;
                values.easting = east + column;
                values.northing = north + row;
                int taken = number++;
                store.AddPoint(values, taken, true, true);
            }
        }
        store.EndBatch();
    });
}

void BM_CalculateGrids(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    const std::vector<std::uint8_t> bytes = PointFileBytes(kJobPoints);
    if (!folder.IsMade()) {
        state.SkipWithError("cannot make the job folder");
        return;
    }
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    FloorRatio ratio;
    for (auto _ : state) {
        qm::CQm1Doc grid;
        qm::CQm1Doc batch;
        int stored = 0;
        if (!OpenFresh(folder, bytes, grid)) {
            state.SkipWithError("cannot open the job");
            return;
        }
        const double measured = StoreGridSeconds(grid, stored);
        grid.OnCloseDocument();
        if (stored != (kIntervals + 1) * (kIntervals + 1) - 1 || !OpenFresh(folder, bytes, batch)) {
            state.SkipWithError("the grid was not stored whole");
            return;
        }
        const double floor = BatchAddSeconds(batch);
        batch.OnCloseDocument();
        ratio.Add(state, measured, floor);
    }
    ratio.Report(state);
}
BENCHMARK(BM_CalculateGrids)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
