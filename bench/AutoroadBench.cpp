// Autoroad: 2,000 chainages at 10 offsets (20,000 new points) along a 1,000-vertex centreline of
// straights and arcs into a job of 40,000 points, beside the floor: the point store's batch add of
// the same number of points, which sorts the orders once.

#include "StoreRunAgainstFloor.h"
#include "cogo/Autoroad.h"
#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kJobPoints = 40000;
constexpr int kArcs = 333;  // each a start, a centre and an end: 999 vertices, then the last point
constexpr int kFirstCentreline = 40001;
constexpr int kFirstNew = 42001;
constexpr int kChainages = 2000;
constexpr int kOffsets = 10;

// Half circles of radius 10 joined by straights of 40 m along the east axis, far from the job's points.
qm::CStringFolder* AddCentreline(qm::CQm1Doc& doc)
{
    qm::CStringFolder* folder = qm::FindOrAddJobFolder(doc, "road");
    folder->AddString("cl", 0, 1);
    int number = kFirstCentreline;
    const auto add = [&](double easting, std::uint8_t flags) {
        qm::PointValues values;
        values.easting = 100000.0 + easting;
        values.northing = 100000.0;
        values.height = 50.0;
        int taken = number++;
        doc.m_pointStore.AddPoint(values, taken, true, false);
        folder->AppendVertex(taken, flags);
    };
    for (int k = 0; k < kArcs; ++k) {
        add(60.0 * k, 0);
        add(60.0 * k + 10.0, qm::VertexFlagsOfArcDirection(qm::kArcClockwise));
        add(60.0 * k + 20.0, 0);
    }
    add(60.0 * kArcs, 0);
    return folder;
}

double AutoroadSeconds(qm::CQm1Doc& doc, int& stored)
{
    qm::CStringFolder* centreline = AddCentreline(doc);
    std::vector<double> chainages;
    for (int i = 0; i < kChainages; ++i)
        chainages.push_back(11.0 * i);
    std::vector<qm::RoadOffset> offsets;
    for (int k = 0; k < kOffsets; ++k)
        offsets.push_back({2.0 * (k - 4), 0.1 * k});
    const qm::AutoroadOptions options{true, 3, true, true, false};
    stored = 0;
    return Timed([&] {
        qm::RunAutoroad(doc, *centreline, 0, chainages, offsets, options, kFirstNew,
                        [&stored](int) { ++stored; });
    });
}

// As many positions as the run stores, far from the job's points.
std::vector<qm::WorldPoint> RoadPositions()
{
    std::vector<qm::WorldPoint> positions;
    for (int i = 0; i < kChainages * kOffsets; ++i)
        positions.push_back({100000.0 + 1.1 * i, 100000.0 + (i % kOffsets)});
    return positions;
}

void BM_Autoroad(benchmark::State& state)
{
    StoreRun run;
    run.measured = [](qm::CQm1Doc& doc, const JobFolder&) -> std::optional<double> {
        doc.m_modes.ResetInputModes();
        int stored = 0;
        const double seconds = AutoroadSeconds(doc, stored);
        if (stored != kChainages * kOffsets)
            return std::nullopt;
        return seconds;
    };
    run.floor = [](qm::CQm1Doc& doc) {
        return BatchAddSeconds(doc.m_pointStore, RoadPositions(), kFirstNew);
    };
    TimeStoreRunAgainstFloor(state, kJobPoints, run);
}

BENCHMARK(BM_Autoroad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
