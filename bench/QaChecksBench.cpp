// The QA checks that compare pairs of points, on full jobs of 65,001 points: Check for Steps and the
// duplicate scan of Filter Duplicate Coordinates, each beside a k-d tree (nanoflann) built over the
// same points and searched about every point for the same pairs, timed in the same iterations
// (the "ratio" counter: the check's time over the tree's).

#include "BenchJob.h"
#include "FloorRatio.h"
#include "document/DuplicateCoordinates.h"
#include "edit/StepPairs.h"

#include <benchmark/benchmark.h>
#include <nanoflann.hpp>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace qm::bench;

// About five points within the radius of each, half of them a step away.
constexpr double kStepRadius = 50.0;
constexpr double kStepHeight = 10.0;
constexpr double kDuplicateTolerance = 0.01;

// A full job and its points as nanoflann reads them.
class ClusterJob {
public:
    // With twins, every other point lies 5 mm east of the one before it.
    explicit ClusterJob(bool twins) : job_(qm::kMaxRecords)
    {
        if (!job_.IsReady())
            return;
        qm::CPointStore& store = job_.Store();
        if (twins)
            for (int record = 1; record < store.GetCount(); record += 2) {
                store.SetEasting(record, store.GetEasting(record - 1) + 0.005, false);
                store.SetNorthing(record, store.GetNorthing(record - 1), false);
            }
        for (int record = 0; record < store.GetCount(); ++record) {
            eastings_.push_back(store.GetEasting(record));
            northings_.push_back(store.GetNorthing(record));
            heights_.push_back(store.GetHeight(record));
        }
    }
    bool IsReady() const { return job_.IsReady(); }
    qm::CPointStore& Store() { return job_.Store(); }
    double Height(std::size_t index) const { return heights_[index]; }

    std::size_t kdtree_get_point_count() const { return eastings_.size(); }
    double kdtree_get_pt(std::size_t index, std::size_t dimension) const
    {
        return dimension == 0 ? eastings_[index] : northings_[index];
    }
    template <class Box>
    bool kdtree_get_bbox(Box&) const
    {
        return false;
    }

    // The pairs i < j within the radius (squared distance below radius²) that accept takes, found
    // through a k-d tree built for the search.
    template <class Accept>
    std::int64_t TreePairs(double searchRadius, const Accept& accept) const
    {
        using Tree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, ClusterJob>,
                                                         ClusterJob, 2, std::size_t>;
        Tree tree(2, *this, nanoflann::KDTreeSingleIndexAdaptorParams(10));
        tree.buildIndex();
        std::int64_t pairs = 0;
        std::vector<std::pair<std::size_t, double>> found;
        const nanoflann::SearchParams params(32, 0.0f, false);
        for (std::size_t i = 0; i < kdtree_get_point_count(); ++i) {
            const double query[2] = {eastings_[i], northings_[i]};
            found.clear();
            tree.radiusSearch(query, searchRadius * searchRadius, found, params);
            for (const auto& [j, distance] : found)
                if (j > i && accept(i, j))
                    ++pairs;
        }
        return pairs;
    }

private:
    OpenJob job_;
    std::vector<double> eastings_;
    std::vector<double> northings_;
    std::vector<double> heights_;
};

void BM_CheckForSteps(benchmark::State& state)
{
    QuietUi();
    ClusterJob job(false);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    FloorRatio ratio("kdtree_ms");
    std::size_t pairs = 0;
    std::int64_t treePairs = 0;
    for (auto _ : state) {
        const double measured =
            Timed([&] { pairs = qm::FindStepPairs(job.Store(), kStepRadius, kStepHeight).size(); });
        const double floor = Timed([&] {
            treePairs = job.TreePairs(kStepRadius, [&](std::size_t i, std::size_t j) {
                return std::abs(job.Height(i) - job.Height(j)) > kStepHeight;
            });
        });
        ratio.Add(state, measured, floor);
    }
    ratio.Report(state);
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["tree_pairs"] = static_cast<double>(treePairs);
}
BENCHMARK(BM_CheckForSteps)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DuplicateScan(benchmark::State& state)
{
    QuietUi();
    ClusterJob job(true);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::DuplicateFilterSettings settings;
    settings.coordinateTolerance = kDuplicateTolerance;
    FloorRatio ratio("kdtree_ms");
    std::int64_t pairs = 0;
    std::int64_t treePairs = 0;
    for (auto _ : state) {
        const double measured = Timed([&] {
            pairs = 0;
            qm::ScanDuplicatePairs(job.Store(), settings, [&](int, int) {
                ++pairs;
                return qm::DuplicatePairResult::Kept;
            });
        });
        // The square of the tolerance lies within its circumscribed circle.
        const double floor = Timed([&] {
            treePairs = job.TreePairs(std::sqrt(2.0) * kDuplicateTolerance, [&](std::size_t i,
                                                                                std::size_t j) {
                return std::abs(job.kdtree_get_pt(i, 0) - job.kdtree_get_pt(j, 0)) < kDuplicateTolerance &&
                       std::abs(job.kdtree_get_pt(i, 1) - job.kdtree_get_pt(j, 1)) < kDuplicateTolerance;
            });
        });
        ratio.Add(state, measured, floor);
    }
    ratio.Report(state);
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["tree_pairs"] = static_cast<double>(treePairs);
}
BENCHMARK(BM_DuplicateScan)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
