#pragma once

// The ratio a benchmark prints: the time of what it measures against the time of its floor, both
// taken in the same iterations, so that the ratio holds whatever the machine's load.

#include "BenchJob.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace qm::bench {

// Sets each iteration's time to the measured one and keeps the sums for the counters.
class FloorRatio {
public:
    // The counter that shows the floor's mean time in milliseconds.
    explicit FloorRatio(std::string floorCounter = "floor_ms") : floorCounter_(std::move(floorCounter)) {}

    void Add(benchmark::State& state, double measured, double floor)
    {
        state.SetIterationTime(measured);
        measured_ += measured;
        floors_ += floor;
    }
    void Report(benchmark::State& state) const
    {
        const auto iterations = static_cast<double>(state.iterations());
        state.counters[floorCounter_] =
            benchmark::Counter(iterations > 0 ? 1000.0 * floors_ / iterations : 0.0);
        state.counters["ratio"] = benchmark::Counter(floors_ > 0 ? measured_ / floors_ : 0.0);
    }

private:
    std::string floorCounter_;
    double measured_ = 0.0;
    double floors_ = 0.0;
};

}  // namespace qm::bench
