// The string operations on large folders: Drop points from strings with every fifth point of the
// 5,000 lots selected, beside a plain read of every vertex of the folder (the floor); and Unravel of a
// 5,000-vertex string whose points were collected in a random order.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "LotJob.h"
#include "document/Qm1Doc.h"
#include "edit/DropPointsFromStrings.h"
#include "edit/StringRechaining.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kDropEvery = 5;
constexpr int kChainLength = 5000;

// A job document open on a job of those points; false, said to the benchmark, when it cannot be.
bool OpenDocument(benchmark::State& state, const JobFolder& folder, const std::vector<std::uint8_t>& points,
                  qm::CQm1Doc& doc)
{
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), points) ||
        !doc.OnOpenDocument(folder.PointFile())) {
        state.SkipWithError("cannot open the job");
        return false;
    }
    return true;
}

// Reads the point number of every vertex of every string of the job's folders.
long ReadEveryVertex(qm::CQm1Doc& doc)
{
    long sum = 0;
    for (const auto& item : doc.GetStringFolders()) {
        const qm::CStringStore& strings = item->GetFolder()->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s)
            for (int i = 0; i < strings.GetVertexCount(s); ++i)
                sum += strings.GetVertexPoint(s, i);
    }
    return sum;
}

void BM_DropPointsFromLots(benchmark::State& state)
{
    qm::ScriptedUiServices& ui = QuietUi();
    JobFolder folder;
    qm::CQm1Doc doc;
    if (!OpenDocument(state, folder, LotPointBytes(), doc))
        return;
    doc.FindOrCreateStringFolder(LotFolder(doc.m_pointStore), 0, 0);
    for (int record = 0; record < doc.m_pointStore.GetCount(); record += kDropEvery)
        doc.SelectPoint(doc.m_pointStore.GetNumber(record));
    FloorRatio ratio;
    for (auto _ : state) {
        state.PauseTiming();
        doc.GetStringFolders().front()->SetFolder(LotFolder(doc.m_pointStore));
        ui.QueueAnswer(qm::Answer::Ok);
        state.ResumeTiming();
        const double dropped = Timed([&doc] { const qm::CDropPointsFromStrings drop(doc); });
        state.PauseTiming();
        doc.GetStringFolders().front()->SetFolder(LotFolder(doc.m_pointStore));
        long sum = 0;
        const double floor = Timed([&] { sum = ReadEveryVertex(doc); });
        benchmark::DoNotOptimize(sum);
        ratio.Add(state, dropped, floor);
        state.ResumeTiming();
    }
    ratio.Report(state);
    doc.OnCloseDocument();
}
BENCHMARK(BM_DropPointsFromLots)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnravelFiveThousandVertices(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    qm::CQm1Doc doc;
    if (!OpenDocument(state, folder, PointFileBytes(kChainLength), doc))
        return;
    std::vector<int> order(kChainLength);
    std::iota(order.begin(), order.end(), 1);
    std::mt19937 random(5);
    std::shuffle(order.begin(), order.end(), random);
    for (auto _ : state) {
        state.PauseTiming();
        auto string = std::make_unique<qm::CStringFolder>();
        string->SetName("survey");
        string->SetPointStore(&doc.m_pointStore);
        string->AddString("muddled", 1, 1);
        for (const int number : order)
            string->AppendVertex(number, 0);
        state.ResumeTiming();
        qm::UnravelString(*string, 0);
        benchmark::DoNotOptimize(string->GetStore().GetVertexPoint(0, kChainLength - 1));
    }
    doc.OnCloseDocument();
}
BENCHMARK(BM_UnravelFiveThousandVertices)->Unit(benchmark::kMillisecond);

}  // namespace
