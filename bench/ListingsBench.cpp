// Listing every point of a job of 65,001 points, in number order and in chainage order, with the
// default columns and chainages, into ptlist.rtf, against the floor of writing the same lines with
// one fwrite.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "common/RtfReport.h"
#include "document/Qm1Doc.h"
#include "edit/PointListing.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace qm::bench;

void ListAllPoints(benchmark::State& state, qm::PointListOrder order)
{
    QuietUi();
    JobFolder folder;
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), PointFileBytes(qm::kMaxRecords))) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::CQm1Doc doc;
    if (!doc.OnOpenDocument(folder.PointFile())) {
        state.SkipWithError("cannot open the job");
        return;
    }
    for (int record = 0; record < doc.m_pointStore.GetCount(); ++record)
        doc.m_pointStore.SetChainage(record, static_cast<double>(qm::kMaxRecords - record) * 0.5, false);
    doc.m_pointStore.ReindexPointStore();
    qm::PointListSettings settings = qm::PointListSettings::Defaults(0);
    settings[qm::PointListItem::Chainage].on = true;
    settings.order = order;
    const std::string report = folder.File(qm::kPointListReportName);
    FloorRatio ratio;
    for (auto _ : state) {
        doc.OnSelectAllPoints();
        const double measured = Timed([&] {
            doc.SortPointSelection(0, false);
            const qm::CReportLines lines = qm::PointListingLines(doc, settings, {}, "19/12/2026");
            if (!qm::CRtfReport(lines, report, true, false).IsWritten())
                state.SkipWithError("the report was not written");
        });
        state.PauseTiming();
        std::vector<std::uint8_t> bytes;
        for (const qm::ReportLine& line : qm::PointListingLines(doc, settings, {}, "19/12/2026")) {
            bytes.insert(bytes.end(), line.text.begin(), line.text.end());
            bytes.push_back('\n');
        }
        const double floor = Timed([&] {
            if (!WriteWithOneFwrite(folder.File("floor.txt"), bytes))
                state.SkipWithError("the floor was not written");
        });
        state.ResumeTiming();
        ratio.Add(state, measured, floor);
    }
    ratio.Report(state);
    doc.OnCloseDocument();
}

void BM_PointListingByNumber(benchmark::State& state)
{
    ListAllPoints(state, qm::PointListOrder::ByNumber);
}
BENCHMARK(BM_PointListingByNumber)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_PointListingByChainage(benchmark::State& state)
{
    ListAllPoints(state, qm::PointListOrder::ByChainage);
}
BENCHMARK(BM_PointListingByChainage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
