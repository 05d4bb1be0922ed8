// Clipping the DEM job's contours at 1 m by a closed outside boundary of 2,000 vertices (and twice
// as many) on a circle around the middle of the job, each contour segment tested only against the
// boundary segments whose extents meet its own (the boundary's segment index). Its floor, in the
// same iterations, is the same walk over every line with no boundary: the pieces are then the
// lines themselves, so the ratio is what the boundary adds.

#include "DemContourJob.h"
#include "FloorRatio.h"
#include "surface/ContourClipping.h"
#include "surface/TriangleSetEx.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace qm;
using namespace qm::bench;

ContourBoundary CircleAround(const std::vector<ContourLine>& lines, int vertices)
{
    double minE = 1e30, minN = 1e30, maxE = -1e30, maxN = -1e30;
    for (const ContourLine& line : lines)
        for (std::size_t i = 0; i < line.eastings.size(); ++i) {
            minE = std::min(minE, line.eastings[i]);
            maxE = std::max(maxE, line.eastings[i]);
            minN = std::min(minN, line.northings[i]);
            maxN = std::max(maxN, line.northings[i]);
        }
    const double radius = 0.4 * std::min(maxE - minE, maxN - minN);
    ContourBoundary circle;
    circle.side = CTriangleSetEx::kRemoveOutside;
    for (int k = 0; k <= vertices; ++k) {
        const double angle = 2.0 * std::numbers::pi * (k % vertices) / vertices;
        circle.eastings.push_back((minE + maxE) / 2.0 + radius * std::cos(angle));
        circle.northings.push_back((minN + maxN) / 2.0 + radius * std::sin(angle));
    }
    return circle;
}

std::size_t ClipAll(const ContourClipper& clipper, const std::vector<ContourLine>& lines)
{
    std::vector<ContourLine> pieces;
    for (const ContourLine& line : lines)
        clipper.Clip(line, pieces);
    return pieces.size();
}

void BM_ContourClipByBoundary(benchmark::State& state)
{
    QuietUi();
    DemContourJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot make the DEM job's contours (bench/make_dem_job.py)");
        return;
    }
    const std::vector<ContourLine> lines = job.Lines();
    const ContourBoundary circle = CircleAround(lines, static_cast<int>(state.range(0)));
    const ContourClipper unbounded({});
    FloorRatio ratio("unbounded_ms");
    std::size_t pieces = 0;
    for (auto _ : state) {
        const double ours = Timed([&] {
            const ContourClipper clipper({circle});
            pieces = ClipAll(clipper, lines);
        });
        ratio.Add(state, ours, Timed([&] { benchmark::DoNotOptimize(ClipAll(unbounded, lines)); }));
    }
    ratio.Report(state);
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["pieces"] = static_cast<double>(pieces);
    job.plan.Close();
}
BENCHMARK(BM_ContourClipByBoundary)->Arg(2000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
