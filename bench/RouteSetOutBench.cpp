// Route Curve Entry's set-out of a 50-IP road (about 10,000 new points with its centre line string)
// into a job of 50,000 points, beside the floor: the point store's batch add of the same points,
// which sorts the orders once.

#include "StoreRunAgainstFloor.h"
#include "cogo/RouteSetOut.h"
#include "cogo/RouteStoring.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kJobPoints = 50000;
constexpr int kIps = 50;
constexpr int kFirstNew = 60001;

// A road zig-zagging east: IPs 1 km apart alternately 400 m north and south of the axis, each
// with a 300 m curve and 60 m spirals; its points are not in the job, so they are looked up here.
std::map<int, qm::WorldPoint> RoutePoints()
{
    std::map<int, qm::WorldPoint> points;
    for (int i = 0; i <= kIps + 1; ++i)
        points[100001 + i] = {1000.0 * i, (i % 2 == 0 ? 0.0 : 400.0) + 100000.0};
    return points;
}

std::vector<qm::RouteRow> RouteRows()
{
    std::vector<qm::RouteRow> rows{{100001}};
    for (int i = 1; i <= kIps; ++i)
        rows.push_back({100001 + i, 60.0, 300.0, 60.0, 0});
    rows.push_back({100001 + kIps + 1});
    return rows;
}

qm::RouteResult PlannedRoute(const std::map<int, qm::WorldPoint>& points)
{
    qm::RouteSettings settings;
    settings.straightInterval = 6.0;
    settings.spiralInterval = 5.0;
    settings.curveInterval = 5.0;
    return qm::PlanRoute(RouteRows(), settings, [&points](int number) -> std::optional<qm::WorldPoint> {
        const auto found = points.find(number);
        if (found == points.end())
            return std::nullopt;
        return found->second;
    });
}

// The planning of the whole table and the storing with the centre line string.
double SetOutSeconds(qm::CQm1Doc& doc, const JobFolder& folder, std::size_t& stored)
{
    const std::map<int, qm::WorldPoint> points = RoutePoints();
    qm::RouteStoreRequest request{"", folder.Folder(), kJob, folder.File("road." + kJob), "cl"};
    return Timed([&] {
        const qm::RouteResult result = PlannedRoute(points);
        if (result.plan)
            stored = qm::StoreRoute(doc, *result.plan, kFirstNew, request).numbers.size();
    });
}

// The planned points' positions, which the floor adds in one batch without the modes or the string.
std::vector<qm::WorldPoint> PlannedPositions(const qm::RoutePlan& plan)
{
    std::vector<qm::WorldPoint> positions;
    for (const qm::RoutePoint& point : plan.points)
        positions.push_back(point.position);
    return positions;
}

void BM_RouteSetOut(benchmark::State& state)
{
    const qm::RouteResult planned = PlannedRoute(RoutePoints());
    if (!planned.plan) {
        state.SkipWithError("cannot plan the route");
        return;
    }
    const std::vector<qm::WorldPoint> positions = PlannedPositions(*planned.plan);
    StoreRun run;
    run.measured = [&](qm::CQm1Doc& doc, const JobFolder& folder) -> std::optional<double> {
        std::size_t stored = 0;
        const double seconds = SetOutSeconds(doc, folder, stored);
        if (stored != positions.size())
            return std::nullopt;
        return seconds;
    };
    run.floor = [&](qm::CQm1Doc& doc) { return BatchAddSeconds(doc.m_pointStore, positions, kFirstNew); };
    TimeStoreRunAgainstFloor(state, kJobPoints, run);
    state.counters["points"] = benchmark::Counter(static_cast<double>(positions.size()));
}
BENCHMARK(BM_RouteSetOut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
