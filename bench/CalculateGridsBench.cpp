// Calculate Grids of 100 x 100 intervals (10,200 new points) into a job of 50,000 points, beside the
// floor: the point store's batch add of the same points, which sorts the orders once.

#include "StoreRunAgainstFloor.h"
#include "cogo/GridStoring.h"
#include "document/Qm1Doc.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kJobPoints = 50000;
constexpr int kIntervals = 100;
constexpr int kFirstNew = 60001;

const qm::GridAxis kEast{90.0, 1.0, kIntervals, "A"};
const qm::GridAxis kNorth{0.0, 1.0, kIntervals, "1"};

double StoreGridSeconds(qm::CQm1Doc& doc, int& stored)
{
    stored = 0;
    const std::uint16_t start = doc.m_pointStore.FindByNumber(1);
    return Timed([&] { qm::StoreGrid(doc, start, kEast, kNorth, kFirstNew, [&stored](int) { ++stored; }); });
}

// The grid's positions but its start, row by row, as the run stores them.
std::vector<qm::WorldPoint> GridPositions(qm::CQm1Doc& doc)
{
    qm::CPointStore& store = doc.m_pointStore;
    const std::uint16_t start = store.FindByNumber(1);
    std::vector<qm::WorldPoint> positions;
    for (int row = 0; row <= kIntervals; ++row)
        for (int column = row == 0 ? 1 : 0; column <= kIntervals; ++column)
            positions.push_back({store.GetEasting(start) + column, store.GetNorthing(start) + row});
    return positions;
}

void BM_CalculateGrids(benchmark::State& state)
{
    StoreRun run;
    run.measured = [](qm::CQm1Doc& doc, const JobFolder&) -> std::optional<double> {
        int stored = 0;
        const double seconds = StoreGridSeconds(doc, stored);
        if (stored != (kIntervals + 1) * (kIntervals + 1) - 1)
            return std::nullopt;
        return seconds;
    };
    run.floor = [](qm::CQm1Doc& doc) {
        return BatchAddSeconds(doc.m_pointStore, GridPositions(doc), kFirstNew);
    };
    TimeStoreRunAgainstFloor(state, kJobPoints, run);
}
BENCHMARK(BM_CalculateGrids)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
