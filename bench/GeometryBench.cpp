#include "common/PolarGeometry.h"
#include "common/PolygonGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Bearings and distances between survey points, the inner step of every traverse and radiation.
void BM_BearingBetween(benchmark::State& state)
{
    double e = 312456.789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qm::BearingBetween(312400.0, 5000000.0, e, 5000123.456));
        e += 0.001;
    }
}
BENCHMARK(BM_BearingBetween);

void BM_DistanceBetween(benchmark::State& state)
{
    double e = 312456.789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qm::DistanceBetween(312400.0, 5000000.0, e, 5000123.456));
        e += 0.001;
    }
}
BENCHMARK(BM_DistanceBetween);

// A point against a fence of many vertices (a star, so that the crossing count varies by edge).
void BM_PointInPolygon(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        const double radius = i % 2 == 0 ? 1000.0 : 600.0;
        xs.push_back(312000.0 + radius * std::sin(angle));
        ys.push_back(5000000.0 + radius * std::cos(angle));
    }
    double x = 312100.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qm::PointInPolygon(xs.data(), ys.data(), count, x, 5000050.0));
        x += 0.001;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PointInPolygon)->Arg(10000);

}  // namespace
