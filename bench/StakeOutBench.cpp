// The Radial Distance stake-out report of 1,000 set-ups at 20 m on a job of 65,001 points, its
// lines found by the store's radius search, formatted and written into lotlist.rtf. Two counters
// compare it: "ratio" against the floor of writing the same lines with the RTF writer alone, and
// "scan_ratio" against the full scan of every point for every set-up, which gives the same lines.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "cogo/StakeOutReport.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/RtfReport.h"
#include "common/Units.h"
#include "jobdb/PointStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr double kRadius = 20.0;

// The point lines of every set-up by the scan of the whole number order.
std::size_t ScannedLineCount(qm::CPointStore& store, int setups)
{
    qm::CReportLines lines;
    for (int setup = 1; setup <= setups; ++setup) {
        const std::uint16_t from = store.FindByNumber(setup);
        const double e = store.GetEasting(from);
        const double n = store.GetNorthing(from);
        lines.Add(qm::FormatC("Setup Station %1d at %13.3f %13.3f", setup, e, n));
        for (int position = 0; position < store.GetCount(); ++position) {
            const std::uint16_t record = store.GetNumberOrder(position);
            const double distance =
                qm::DistanceBetween(e, n, store.GetEasting(record), store.GetNorthing(record));
            if (record == from || store.GetNumber(record) <= 0 || !(distance < kRadius + 0.001))
                continue;
            std::string bearing;
            qm::FormatAngle(0, qm::BearingBetween(e, n, store.GetEasting(record), store.GetNorthing(record)),
                            bearing, 19);
            lines.Add(qm::FormatC("%6d%13.3f%13.3f", store.GetNumber(record), store.GetEasting(record),
                                  store.GetNorthing(record)) +
                      bearing + qm::FormatDistanceString(0, distance, 15, 3));
        }
    }
    return lines.size();
}

void BM_StakeOutRadialReport(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), PointFileBytes(qm::kMaxRecords))) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::CPointStore store;
    if (!store.OpenPath(folder.PointFile(), qm::kAllFields)) {
        state.SkipWithError("cannot open the job");
        return;
    }
    constexpr int kSetups = 1000;
    qm::StakeOutRequest request;
    request.kind = qm::StakeOutKind::RadialDistance;
    request.setupPoints = "1~1000";
    request.radialDistance = kRadius;
    const qm::StakeOutJob job{folder.Folder() + kJob, "19/12/2026", 0, 0, false};
    const std::string report = folder.File("lotlist.rtf");
    std::vector<std::int32_t> selection;
    FloorRatio ratio;
    double scans = 0.0;
    double measuredSum = 0.0;
    for (auto _ : state) {
        qm::StakeOutLines lines;
        const double measured = Timed([&] {
            lines = qm::StakeOutReportLines(store, request, job, selection);
            if (!qm::CRtfReport(lines.lines, report, true, false).IsWritten())
                state.SkipWithError("the report was not written");
        });
        const double floor = Timed([&] {
            if (!qm::CRtfReport(lines.lines, folder.File("floor.rtf"), true, false).IsWritten())
                state.SkipWithError("the floor was not written");
        });
        std::size_t scanned = 0;
        scans += Timed([&] { scanned = ScannedLineCount(store, kSetups); });
        // The heading's four lines aside, the scan finds the same lines.
        if (scanned + 4 != lines.lines.size())
            state.SkipWithError("the scan found other lines");
        measuredSum += measured;
        ratio.Add(state, measured, floor);
    }
    ratio.Report(state);
    state.counters["scan_ratio"] = benchmark::Counter(measuredSum > 0 ? measuredSum / scans : 0.0);
    store.Release();
}
BENCHMARK(BM_StakeOutRadialReport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
