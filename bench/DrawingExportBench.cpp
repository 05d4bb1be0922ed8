// A plan exported as an FPF plot file: 65,001 point symbols with a number and a height label each
// and 5,000 strings of 20 vertices collected and written, against the floor of pushing the same
// records into plain vectors and writing the file's bytes with one fwrite.

#include "BenchJob.h"
#include "exchange/DrawingExport.h"
#include "testing/PointStoreTesting.h"
#include "testing/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace qm::bench {
namespace {

constexpr int kPoints = 65001;
constexpr int kStrings = 5000;
constexpr int kVerticesPerString = 20;
// 1:10000 on a sheet of 1.2 m: the whole 10 km square is on the sheet.
constexpr double kPlotScale = 10000.0;
constexpr double kSheetSize = 1.2;

struct PlanPoint {
    double e;
    double n;
    double z;
    std::string number;
    std::string height;
};

struct Plan {
    std::vector<PlanPoint> points;
    std::vector<std::vector<PlanPoint>> strings;
};

const Plan& BenchPlan()
{
    static const Plan plan = [] {
        Plan made;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> across(0.0, kSide);
        std::uniform_real_distribution<double> level(10.0, 60.0);
        for (int i = 0; i < kPoints; ++i) {
            const double z = level(random);
            made.points.push_back({kWest + across(random), kSouth + across(random), z, std::to_string(i + 1),
                                   std::to_string(z)});
        }
        for (int s = 0; s < kStrings; ++s) {
            std::vector<PlanPoint> string;
            for (int v = 0; v < kVerticesPerString; ++v)
                string.push_back(
                    made.points[static_cast<std::size_t>((s * kVerticesPerString + v) % kPoints)]);
            made.strings.push_back(std::move(string));
        }
        return made;
    }();
    return plan;
}

void Collect(const Plan& plan, CDrawingExport& drawing)
{
    drawing.SetPlotTransform(kWest, kSouth, kPlotScale, std::numbers::pi / 2);
    const Rgb black{0, 0, 0};
    const Rgb blue{0, 0, 255};
    for (const PlanPoint& point : plan.points) {
        drawing.AddSymbol("POINTS", "CIRCLE", point.e, point.n, point.z, 1.0, 0.0);
        drawing.AddText(black, point.e + 1, point.n + 1, point.z, 2.0, 0.0, point.number, "NUMBERS", "", 0,
                        0);
        drawing.AddText(blue, point.e + 1, point.n - 1, point.z, 2.0, 0.0, point.height, "HEIGHTS", "", 0,
                        kTextTop);
    }
    for (std::size_t s = 0; s < plan.strings.size(); ++s) {
        const std::vector<PlanPoint>& string = plan.strings[s];
        const std::string layer = "STRING" + std::to_string(s % 20);
        drawing.BeginPolyline(string[0].e, string[0].n, string[0].z, layer, Rgb{255, 0, 0}, 1);
        for (std::size_t v = 1; v < string.size(); ++v)
            drawing.AddPolylineVertex(string[v].e, string[v].n, string[v].z, 0.0);
    }
}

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
            if (!drawing.WriteFpf(path, kSheetSize, kSheetSize)) {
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
