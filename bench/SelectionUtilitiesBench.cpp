// The document's clipboard, utilities and polygon selection on full jobs: a paste of 10,000 points
// beside the store's batch add of them (BM_PointStoreAddBatch/1/0), Copy and Paste, Swap Heights and
// Select by Polygon of 65,001 selected points, and Tag Natural Points over a folder of closed lots.

#include "BenchJob.h"
#include "document/JobBlock.h"
#include "document/JobClipboard.h"
#include "document/Qm1Doc.h"
#include "document/SelectedPointsPrompt.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kPasted = 10000;

// A clipboard that offers one block.
class BlockClipboard final : public qm::JobClipboard {
public:
    explicit BlockClipboard(std::vector<std::uint8_t> block) : block_(std::move(block)) {}
    bool Put(const std::vector<std::uint8_t>& block) override
    {
        block_ = block;
        return true;
    }
    std::optional<std::vector<std::uint8_t>> Take() override { return block_; }

private:
    std::vector<std::uint8_t> block_;
};

// 10,000 points numbered after a job of 55,001, scattered as BM_PointStoreAddBatch's are.
qm::JobBlock PastedBlock()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> across(0.0, kSide);
    qm::JobBlock block;
    for (int i = 0; i < kPasted; ++i)
        block.points.push_back({"0", qm::kMaxRecords - kPasted + 1 + i, kWest + across(random),
                                kSouth + across(random), 100.0f, "NEW", "", 0, 0.0f, 0.0f, 1e15f, 0});
    return block;
}

// One timed paste into the job of those point file bytes, written and opened afresh untimed; false
// (said to the benchmark) when the job could not be had or the paste left it short of a full job.
bool PasteIntoFreshJob(benchmark::State& state, const JobFolder& folder, const std::vector<std::uint8_t>& job)
{
    state.PauseTiming();
    auto doc = std::make_unique<qm::CQm1Doc>();
    if (!WriteFile(folder.PointFile(), job) || !doc->OnOpenDocument(folder.PointFile())) {
        state.SkipWithError("cannot open the job");
        return false;
    }
    state.ResumeTiming();
    doc->OnPaste();
    state.PauseTiming();
    const bool full = doc->m_pointStore.GetCount() == qm::kMaxRecords;
    if (!full)
        state.SkipWithError("not every point was pasted");
    doc->OnCloseDocument();
    doc.reset();
    state.ResumeTiming();
    return full;
}

void BM_PasteTenThousandPoints(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    const std::vector<std::uint8_t> job = PointFileBytes(qm::kMaxRecords - kPasted);
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), job)) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    BlockClipboard clipboard(qm::WriteJobBlock(PastedBlock()));
    const qm::ScopedInstall<qm::JobClipboard> install(clipboard);
    for (auto _ : state)
        if (!PasteIntoFreshJob(state, folder, job))
            break;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPasted);
}
BENCHMARK(BM_PasteTenThousandPoints)->Unit(benchmark::kMillisecond);

// A full job opened in its document, every point selected.
class SelectedJob {
public:
    SelectedJob()
    {
        if (!folder_.IsMade() || !WriteFile(folder_.PointFile(), PointFileBytes(qm::kMaxRecords)))
            return;
        qm::Profile::SetLocationForTests(folder_.File("profile.ini"));
        ready_ = doc_.OnOpenDocument(folder_.PointFile());
        if (ready_)
            doc_.OnSelectAllPoints();
    }
    ~SelectedJob()
    {
        if (ready_)
            doc_.OnCloseDocument();
    }
    SelectedJob(const SelectedJob&) = delete;
    SelectedJob& operator=(const SelectedJob&) = delete;
    bool IsReady() const { return ready_; }
    qm::CQm1Doc& Doc() { return doc_; }

private:
    JobFolder folder_;
    qm::CQm1Doc doc_;
    bool ready_ = false;
};

// Copy of 65,001 selected points and Paste of them into an empty job.
void BM_CopyAndPasteEveryPoint(benchmark::State& state)
{
    QuietUi();
    SelectedJob job;
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    BlockClipboard clipboard({});
    const qm::ScopedInstall<qm::JobClipboard> install(clipboard);
    JobFolder empty;
    if (!empty.IsMade()) {
        state.SkipWithError("cannot make the empty job");
        return;
    }
    for (auto _ : state) {
        job.Doc().OnSelectAllPoints();
        job.Doc().OnCopy();
        if (!PasteIntoFreshJob(state, empty, {}))
            break;
    }
}
BENCHMARK(BM_CopyAndPasteEveryPoint)->Unit(benchmark::kMillisecond);

// Swap Heights of 65,001 selected points.
void BM_SwapHeightsOfEveryPoint(benchmark::State& state)
{
    QuietUi();
    SelectedJob job;
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        job.Doc().OnSelectAllPoints();
        state.ResumeTiming();
        job.Doc().SwapHeights();
    }
}
BENCHMARK(BM_SwapHeightsOfEveryPoint)->Unit(benchmark::kMillisecond);

// Select by Polygon of the whole job with every point selected already, combined with And.
class AndPrompt final : public qm::SelectedPointsPrompt {
public:
    std::optional<qm::SelectionCombine> Ask() override { return qm::SelectionCombine::And; }
};

void BM_SelectEveryPointInAPolygon(benchmark::State& state)
{
    QuietUi();
    SelectedJob job;
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    AndPrompt combine;
    const qm::ScopedInstall<qm::SelectedPointsPrompt> install(combine);
    const std::vector<qm::WorldPoint> polygon = {{kWest - 1.0, kSouth - 1.0},
                                                 {kWest + kSide + 1.0, kSouth - 1.0},
                                                 {kWest + kSide / 2.0, kSouth + kSide + 1.0}};
    for (auto _ : state)
        job.Doc().SelectPointsInPolygon(polygon);
    state.counters["selected"] = static_cast<double>(job.Doc().GetSelectedPoints().size());
}
BENCHMARK(BM_SelectEveryPointInAPolygon)->Unit(benchmark::kMillisecond);

// Tag Natural Points over a folder of 400 closed square lots of 100 m on a full job.
void BM_TagNaturalPoints(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), PointFileBytes(qm::kMaxRecords))) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    qm::CQm1Doc doc;
    if (!doc.OnOpenDocument(folder.PointFile())) {
        state.SkipWithError("cannot open the job");
        return;
    }
    // The lots' corners are points of the job moved onto a 500 m grid.
    qm::CPointStore& store = doc.m_pointStore;
    auto lots = std::make_unique<qm::CStringFolder>();
    lots->SetName("lots");
    int record = 0;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 20; ++column) {
            const double west = kWest + 500.0 * column;
            const double south = kSouth + 500.0 * row;
            lots->AddString("lot " + std::to_string(row * 20 + column), 1, 1);
            const double corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
            int first = 0;
            for (int k = 0; k < 4; ++k, ++record) {
                store.SetEasting(record, west + corners[k][0], false);
                store.SetNorthing(record, south + corners[k][1], false);
                if (k == 0)
                    first = store.GetNumber(record);
                lots->AppendVertex(store.GetNumber(record), 0);
            }
            lots->AppendVertex(first, 0);
        }
    store.ReindexPointStore();
    doc.FindOrCreateStringFolder(std::move(lots), 0, 0);
    if (!doc.FindStringFolder("lots")->WriteTextFile()) {
        state.SkipWithError("cannot write the lots");
        return;
    }
    for (auto _ : state) {
        doc.TagNaturalPoints("lots");
        state.PauseTiming();
        doc.ResetTaggedPoints();
        state.ResumeTiming();
    }
    doc.OnCloseDocument();
}
BENCHMARK(BM_TagNaturalPoints)->Unit(benchmark::kMillisecond);

}  // namespace
