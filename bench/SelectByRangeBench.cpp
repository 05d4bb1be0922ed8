// Select by Range of a full job with every criterion ticked on its full range, so every point meets
// every one, beside the floor: a plain loop over the same records reading the same fields. And Or
// and And of two selections of every point.

#include "BenchJob.h"
#include "common/UnitTables.h"
#include "document/PointSelection.h"
#include "edit/PointRangeFilter.h"
#include "jobdb/PointStoreLayout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

qm::PointRangeCriteria EveryFullRange(qm::CPointStore& store)
{
    const qm::RangeTexts texts = qm::FullRangeTexts(store, qm::kMetres);
    qm::PointRangeCriteria criteria;
    for (std::size_t field = 0; field < qm::kRangeFieldCount; ++field)
        criteria.fields[field] = {true, texts[field]};
    return criteria;
}

void BM_SelectByRangeEveryCriterion(benchmark::State& state)
{
    QuietUi();
    OpenJob job(qm::kMaxRecords);
    if (!job.Open()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const qm::PointRangeCriteria criteria = EveryFullRange(job.Store());
    std::size_t selected = 0;
    for (auto _ : state) {
        const std::vector<std::int32_t> numbers = qm::FindPointsInRanges(job.Store(), criteria, qm::kMetres);
        selected = numbers.size();
        benchmark::DoNotOptimize(numbers.data());
    }
    if (selected != static_cast<std::size_t>(qm::kMaxRecords))
        state.SkipWithError("not every point was selected");
}
BENCHMARK(BM_SelectByRangeEveryCriterion)->Unit(benchmark::kMillisecond);

// The floor: every field the filter reads, read once a record and compared with a bound.
void BM_SelectByRangeFloorPlainLoop(benchmark::State& state)
{
    QuietUi();
    OpenJob job(qm::kMaxRecords);
    if (!job.Open()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::CPointStore& store = job.Store();
    for (auto _ : state) {
        std::vector<std::int32_t> numbers;
        const int count = store.GetCount();
        for (int record = 0; record < count; ++record) {
            const std::int32_t number = store.GetNumber(record);
            const bool kept = number >= 0 && store.GetEasting(record) > -1e20 &&
                              store.GetNorthing(record) > -1e20 && store.GetHeight(record) > -1e20 &&
                              store.GetChainage(record) > -1e20 && store.GetOffset(record) > -1e20 &&
                              store.GetDesignHeight(record) > -1e20 && store.GetRoadNumber(record) >= 0 &&
                              store.GetCode(record) != "\x01" && store.GetLayerName(record) != "\x01" &&
                              store.GetDescription(record) != "\x01";
            if (kept)
                numbers.push_back(number);
        }
        benchmark::DoNotOptimize(numbers.data());
    }
}
BENCHMARK(BM_SelectByRangeFloorPlainLoop)->Unit(benchmark::kMillisecond);

// Or (arg 1) and And (arg 2) of a selection of every number, held twice, with every number.
void BM_CombineFullSelections(benchmark::State& state)
{
    std::vector<std::int32_t> every;
    for (std::int32_t number = 1; number <= qm::kMaxRecords; ++number)
        every.push_back(number);
    const auto combine = static_cast<qm::SelectionCombine>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::int32_t> selection = every;
        selection.insert(selection.end(), every.begin(), every.end());
        state.ResumeTiming();
        qm::CombinePointSelection(selection, combine, every);
        benchmark::DoNotOptimize(selection.data());
    }
}
BENCHMARK(BM_CombineFullSelections)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
