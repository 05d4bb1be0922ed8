// A plan exported as an FPF plot file: 65,001 point symbols with a number and a height label each
// and 5,000 strings of 20 vertices collected and written, against the floor of pushing the same
// records into plain vectors and writing the file's bytes with one fwrite.

#include "BenchJob.h"
#include "ExportPlan.h"
#include "exchange/DrawingExport.h"
#include "testing/PointStoreTesting.h"
#include "testing/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qm::bench {
namespace {

// The floor: the same records in plain vectors, without layers or unit conversion.
std::size_t PushPlainRecords(const Plan& plan)
{
    std::vector<ExportSymbol> symbols;
    std::vector<ExportText> texts;
    std::vector<ExportPolyline> polylines;
    for (const PlanPoint& point : plan.points) {
        symbols.push_back({0, "CIRCLE", point.e, point.n, point.z, 1.0, 0.0});
        texts.push_back(
            {Rgb{}, point.e + 1, point.n + 1, point.z, 2.0, 0.0, point.number, 1, "STANDARD", 0, 0});
        texts.push_back(
            {Rgb{}, point.e + 1, point.n - 1, point.z, 2.0, 0.0, point.height, 2, "STANDARD", 0, 2});
    }
    for (const std::vector<PlanPoint>& string : plan.strings) {
        ExportPolyline polyline;
        for (const PlanPoint& vertex : string)
            polyline.vertices.push_back({vertex.e, vertex.n, vertex.z, 0.0});
        polylines.push_back(std::move(polyline));
    }
    benchmark::DoNotOptimize(symbols.data());
    benchmark::DoNotOptimize(texts.data());
    return symbols.size() + texts.size() + polylines.size();
}

void BM_DrawingExportFpf(benchmark::State& state)
{
    QuietUi();
    const Plan& plan = BenchPlan();
    test::TempFolder folder;
    const std::string path = (folder / "plan.fpf").string();
    const std::string floorPath = (folder / "floor.fpf").string();
    double exportSeconds = 0.0;
    double floorSeconds = 0.0;
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            CDrawingExport drawing;
            Collect(plan, drawing);
            if (!drawing.WriteFpf(path, kExportSheetSize, kExportSheetSize)) {
                state.SkipWithError("the FPF file was not written");
                break;
            }
        }
        exportSeconds += SecondsSince(start);

        state.PauseTiming();
        if (bytes.empty())
            bytes = test::FileBytes(path);
        const auto floorStart = Clock::now();
        benchmark::DoNotOptimize(PushPlainRecords(plan));
        if (!WriteWithOneFwrite(floorPath, bytes)) {
            state.SkipWithError("the floor's file was not written");
            break;
        }
        floorSeconds += SecondsSince(floorStart);
        state.ResumeTiming();
    }
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? exportSeconds / floorSeconds : 0.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DrawingExportFpf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
