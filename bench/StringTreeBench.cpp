// The string tree of Select String ID's: All on a job of 20,000 strings in 200 folders makes every
// folder's string items (their texts read from the strings) and checks them. It is to take less
// than a second.

#include "BenchJob.h"
#include "PlanViewJob.h"
#include "edit/ui/StringTreeCtrl.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qm::bench;

constexpr int kFolders = 200;
constexpr int kStringsPerFolder = 100;
constexpr int kVerticesPerString = 8;
constexpr int kPoints = 20000;

// Folders "f0" to "f199" of strings "s0" to "s99", each through eight points of the job.
qm::StringFolderItems ManyFolders(OpenJob& job)
{
    qm::StringFolderItems folders;
    int number = 1;
    for (int f = 0; f < kFolders; ++f) {
        auto item = std::make_unique<qm::CStringFolderItem>("f" + std::to_string(f), "",
                                                            job.Folder().Folder(), kJob, &job.Store());
        qm::CStringFolder& folder = *item->GetFolder();
        for (int s = 0; s < kStringsPerFolder; ++s) {
            folder.AddString("s" + std::to_string(s), 0, 1);
            for (int i = 0; i < kVerticesPerString; ++i) {
                folder.AppendVertex(number, 0);
                number = number % kPoints + 1;
            }
        }
        folders.push_back(std::move(item));
    }
    return folders;
}

void BM_StringTreeAll(benchmark::State& state)
{
    EnsureApplication();
    QuietUi();
    OpenJob job(kPoints);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const qm::StringFolderItems folders = ManyFolders(job);
    for (auto _ : state) {
        qm::CStringTreeCtrl tree;
        tree.Fill(folders, 1);
        tree.CheckAll();
        benchmark::DoNotOptimize(tree.topLevelItem(kFolders - 1)->childCount());
    }
    state.counters["strings"] = benchmark::Counter(static_cast<double>(kFolders * kStringsPerFolder));
}
BENCHMARK(BM_StringTreeAll)->Unit(benchmark::kMillisecond);

}  // namespace
