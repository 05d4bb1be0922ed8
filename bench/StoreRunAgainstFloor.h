#pragma once

// A run that stores new points into a job, timed beside its floor: the point store's plain batch add
// of as many points. Each is timed on the job opened afresh from the same point file, so neither
// sees the other's points.

#include "BenchJob.h"
#include "common/WorldPoint.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <vector>

namespace qm {
class CQm1Doc;
}

namespace qm::bench {

// The seconds the point store's batch takes to add points at the positions, numbered on from
// firstNumber, with nothing else known of them.
double BatchAddSeconds(CPointStore& store, const std::vector<WorldPoint>& positions, int firstNumber);

// What a benchmark of a storing run gives: the run's seconds on the open job, none when it did not
// store what it should; and the floor's seconds on its own fresh job.
struct StoreRun {
    std::function<std::optional<double>(CQm1Doc& job, const JobFolder& folder)> measured;
    std::function<double(CQm1Doc& job)> floor;
};

// Times the run and its floor in every iteration on a job of jobPoints points and reports their
// ratio (FloorRatio). The benchmark uses manual time.
void TimeStoreRunAgainstFloor(benchmark::State& state, int jobPoints, const StoreRun& run);

}  // namespace qm::bench
