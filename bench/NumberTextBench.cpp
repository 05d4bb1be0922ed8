#include "common/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Writing a coordinate in the C locale, against plain snprintf in the process locale (the floor).
void BM_FormatCoordinate(benchmark::State& state)
{
    double value = 312456.789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qm::FormatC("%12.3f", value));
        value += 0.001;
    }
}
BENCHMARK(BM_FormatCoordinate);

void BM_SnprintfCoordinateFloor(benchmark::State& state)
{
    double value = 312456.789;
    char buffer[32];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%12.3f", value);
        benchmark::DoNotOptimize(buffer);
        value += 0.001;
    }
}
BENCHMARK(BM_SnprintfCoordinateFloor);

}  // namespace
