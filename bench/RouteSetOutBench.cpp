// Route Curve Entry's set-out of a 50-IP road (about 10,000 new points with its centre line string)
// into a job of 50,000 points, beside the floor: the point store's batch add of the same points,
// which sorts the orders once.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "cogo/RouteSetOut.h"
#include "cogo/RouteStoring.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <map>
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

bool OpenFresh(const JobFolder& folder, const std::vector<std::uint8_t>& bytes, qm::CQm1Doc& doc)
{
    return WriteFile(folder.PointFile(), bytes) && doc.OnOpenDocument(folder.PointFile());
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

// The same points added in one batch, without the modes, the plan or the string.
double BatchAddSeconds(qm::CQm1Doc& doc, const qm::RoutePlan& plan)
{
    qm::CPointStore& store = doc.m_pointStore;
    return Timed([&] {
        store.BeginBatch();
        int number = kFirstNew;
        for (const qm::RoutePoint& point : plan.points) {
            qm::PointValues values;
            values.easting = point.position.easting;
            values.northing = point.position.northing;
            int taken = number++;
            store.AddPoint(values, taken, true, true);
        }
        store.EndBatch();
    });
}

void BM_RouteSetOut(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    const std::vector<std::uint8_t> bytes = PointFileBytes(kJobPoints);
    const qm::RouteResult planned = PlannedRoute(RoutePoints());
    if (!folder.IsMade() || !planned.plan) {
        state.SkipWithError("cannot make the job folder or plan the route");
        return;
    }
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    FloorRatio ratio;
    for (auto _ : state) {
        qm::CQm1Doc route;
        qm::CQm1Doc batch;
        std::size_t stored = 0;
        if (!OpenFresh(folder, bytes, route)) {
            state.SkipWithError("cannot open the job");
            return;
        }
        const double measured = SetOutSeconds(route, folder, stored);
        route.OnCloseDocument();
        if (stored != planned.plan->points.size() || !OpenFresh(folder, bytes, batch)) {
            state.SkipWithError("the route was not stored whole");
            return;
        }
        const double floor = BatchAddSeconds(batch, *planned.plan);
        batch.OnCloseDocument();
        ratio.Add(state, measured, floor);
    }
    state.counters["points"] = benchmark::Counter(static_cast<double>(planned.plan->points.size()));
    ratio.Report(state);
}
BENCHMARK(BM_RouteSetOut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
