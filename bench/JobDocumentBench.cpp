// The job document on a full job of 65,001 points with a folder of 65 strings of 1,000 vertices:
// opening the whole job, and closing it (which saves every file of the job).

#include "BenchJob.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qm::bench;

constexpr int kStrings = 65;
constexpr int kVerticesPerString = 1000;

// A job of every point, with its folder "kerbs" saved in <job>.str and the folder text file. The
// profile the saves write is one of the job folder's, not the user's.
bool MakeJob(const JobFolder& folder)
{
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), PointFileBytes(qm::kMaxRecords)))
        return false;
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    qm::CQm1Doc doc;
    if (!doc.OnOpenDocument(folder.PointFile()))
        return false;
    auto kerbs = std::make_unique<qm::CStringFolder>();
    kerbs->SetName("kerbs");
    for (int s = 0; s < kStrings; ++s) {
        kerbs->AddString("kerb " + std::to_string(s), 0, 1);
        for (int i = 0; i < kVerticesPerString; ++i)
            kerbs->AppendVertex(s * kVerticesPerString + i + 1, 0);
    }
    doc.FindOrCreateStringFolder(std::move(kerbs), 0, 0);
    return doc.OnCloseDocument();
}

void BM_JobDocumentOpen(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    if (!MakeJob(folder)) {
        state.SkipWithError("cannot make the job");
        return;
    }
    for (auto _ : state) {
        qm::CQm1Doc doc;
        if (!doc.OnOpenDocument(folder.PointFile()))
            state.SkipWithError("cannot open the job");
        state.PauseTiming();
        doc.OnCloseDocument();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JobDocumentOpen)->Unit(benchmark::kMillisecond);

void BM_JobDocumentClose(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    if (!MakeJob(folder)) {
        state.SkipWithError("cannot make the job");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        qm::CQm1Doc doc;
        if (!doc.OnOpenDocument(folder.PointFile()))
            state.SkipWithError("cannot open the job");
        state.ResumeTiming();
        if (!doc.OnCloseDocument())
            state.SkipWithError("cannot close the job");
    }
}
BENCHMARK(BM_JobDocumentClose)->Unit(benchmark::kMillisecond);

}  // namespace
