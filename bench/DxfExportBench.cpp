// The benchmark plan of the drawing export (ExportPlan.h) written as a DXF file, the collection made
// beforehand: the drawing model built, its text written and the file replaced through a synced
// temporary file, against the floor of writing the same bytes with one fwrite and a sync.

#include "BenchJob.h"
#include "ExportPlan.h"
#include "exchange/DrawingExport.h"
#include "testing/FixtureBytes.h"
#include "testing/TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace qm::bench {
namespace {

void BM_DrawingExportDxf(benchmark::State& state)
{
    QuietUi();
    test::TempFolder folder;
    const std::string path = (folder / "plan.dxf").string();
    const std::string floorPath = (folder / "floor.dxf").string();
    CDrawingExport drawing;
    Collect(BenchPlan(), drawing);
    double exportSeconds = 0.0;
    double floorSeconds = 0.0;
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!drawing.WriteDrawing(path, folder.Folder())) {
            state.SkipWithError("the DXF file was not written");
            break;
        }
        exportSeconds += SecondsSince(start);

        state.PauseTiming();
        if (bytes.empty())
            bytes = test::FileBytes(path);
        floorSeconds += PlainWriteSeconds(floorPath, bytes, true);
        state.ResumeTiming();
    }
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? exportSeconds / floorSeconds : 0.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DrawingExportDxf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
