// Listing every point of a job of 65,001 points, in number order and in chainage order, with the
// default columns and chainages, into ptlist.rtf (sorting the selection, the lines and the report
// written through a temporary file), against the floor of the same lines formatted with one
// snprintf a point from the store's fields and written with one fwrite.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "common/RtfReport.h"
#include "document/Qm1Doc.h"
#include "edit/PointListing.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

// Both benchmarks run this body. The order reaches the listing through the settings; the call that
// sorts the selection is the same for both.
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
    // Chainages fall as the records rise, from 32,500.5 at record 0 to 0.5 at record 65,000, so
    // chainage order is the reverse of record order and listing by it has real reordering to do.
    for (int record = 0; record < doc.m_pointStore.GetCount(); ++record)
        doc.m_pointStore.SetChainage(record, static_cast<double>(qm::kMaxRecords - record) * 0.5, false);
    // One reindexing after all the chainages are set, before anything is listed.
    doc.m_pointStore.ReindexPointStore();
    qm::PointListSettings settings = qm::PointListSettings::Defaults(0);
    settings[qm::PointListItem::Chainage].on = true;
    settings.order = order;
    const std::string report = folder.File(qm::kPointListReportName);
    FloorRatio ratio;
    for (auto _ : state) {
        // Selecting again outside the clock keeps an iteration from starting with the selection
        // the last one sorted.
        doc.OnSelectAllPoints();
        const double measured = Timed([&] {
            doc.SortPointSelection(0, false);
            const qm::CReportLines lines = qm::PointListingLines(doc, settings, {}, "19/12/2026");
            if (!qm::CRtfReport(lines, report, true, false).IsWritten())
                state.SkipWithError("the report was not written");
        });
        // The floor goes through the records as they are stored, with no selection or sorting, so
        // those costs show in the ratio.
        const double floor = Timed([&] {
            std::vector<std::uint8_t> bytes;
            char line[160];
            qm::CPointStore& store = doc.m_pointStore;
            for (int record = 0; record < store.GetCount(); ++record) {
                // The widths add up to 61 characters with the line end. snprintf returns the
                // length the full text would need, so copying that many characters relies on the
                // line fitting into the 160 of the buffer.
                const int length = std::snprintf(line, sizeof line, "%8d%12.3f%12.3f%9.3f%9.3f%10s\n",
                                                 store.GetNumber(record), store.GetEasting(record),
                                                 store.GetNorthing(record), store.GetHeight(record),
                                                 store.GetChainage(record), store.GetCode(record).c_str());
                bytes.insert(bytes.end(), line, line + length);
            }
            if (!WriteWithOneFwrite(folder.File("floor.txt"), bytes))
                state.SkipWithError("the floor was not written");
        });
        ratio.Add(state, measured, floor);
    }
    ratio.Report(state);
    // Closing saves the job's files, so it comes after the loop and the report.
    doc.OnCloseDocument();
}

void BM_PointListingByNumber(benchmark::State& state)
{
    ListAllPoints(state, qm::PointListOrder::ByNumber);
}
// Manual time is needed because the floor runs inside the same iteration and must not count
// towards it.
BENCHMARK(BM_PointListingByNumber)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_PointListingByChainage(benchmark::State& state)
{
    ListAllPoints(state, qm::PointListOrder::ByChainage);
}
BENCHMARK(BM_PointListingByChainage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
