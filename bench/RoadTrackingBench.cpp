// The cursor tracking of a mouse move in the plan view of a job with a road: 10,000 moves near a
// design line of 5,000 vertices, a profile view and a section view tracking each. Beside the time
// a move takes is its floor, one bare nearest-segment search over the same vertices, which is what
// the design line's nearest chainage costs at least.

#include "BenchJob.h"
#include "common/NullValue.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/FakeTrackingView.h"
#include "testing/RoadServiceDoubles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kVertices = 5000;
constexpr int kMoves = 10000;

// A winding alignment across the square, a vertex every 2 m.
std::vector<qm::WorldPoint> DesignLine()
{
    std::vector<qm::WorldPoint> vertices;
    for (int v = 0; v < kVertices; ++v) {
        const double along = 2.0 * v;
        vertices.push_back({kWest + along, kSouth + 200.0 * std::sin(along / 500.0)});
    }
    return vertices;
}

// Mouse positions up to 30 m either side of the line, along its whole length.
std::vector<qm::WorldPoint> MousePositions(const std::vector<qm::WorldPoint>& line)
{
    std::vector<qm::WorldPoint> positions;
    for (int m = 0; m < kMoves; ++m) {
        const qm::WorldPoint& on = line[static_cast<std::size_t>(m) % line.size()];
        positions.push_back({on.easting + 3.0, on.northing + 30.0 * std::sin(m * 0.37)});
    }
    return positions;
}

void BM_TrackCursorInViews(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), PointFileBytes(10))) {
        state.SkipWithError("cannot make the job");
        return;
    }
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    qm::test::ScopedRoadParts roads;
    roads.parameters.referenceLines[0] = {true, 1};
    roads.objects.lines[0] = DesignLine();
    const std::vector<qm::WorldPoint> positions = MousePositions(roads.objects.lines[0]);
    qm::CQm1Doc doc;
    if (!doc.OnOpenDocument(folder.PointFile())) {
        state.SkipWithError("cannot open the job");
        return;
    }
    qm::test::FakeTrackingView plan(qm::ViewKind::Plan);
    qm::test::FakeTrackingView profile(qm::ViewKind::Profile);
    qm::test::FakeTrackingView section(qm::ViewKind::Section);
    for (qm::JobView* view : {static_cast<qm::JobView*>(&plan), static_cast<qm::JobView*>(&profile),
                              static_cast<qm::JobView*>(&section)})
        doc.AddView(view);

    // The floor: the bare searches of the same moves.
    const Clock::time_point floorStart = Clock::now();
    double chainageSum = 0.0;
    for (const qm::WorldPoint& at : positions) {
        double chainage = 0.0;
        qm::test::NearestChainageOnPolyline(roads.objects.lines[0], at.easting, at.northing, chainage);
        chainageSum += chainage;
    }
    const double floorSeconds = SecondsSince(floorStart);
    benchmark::DoNotOptimize(chainageSum);

    const Clock::time_point movesStart = Clock::now();
    for (auto _ : state)
        for (const qm::WorldPoint& at : positions)
            doc.TrackCursorInViews(&plan, at.easting, at.northing, qm::kNullValue);
    const double moves = static_cast<double>(state.iterations()) * kMoves;
    state.SetItemsProcessed(static_cast<std::int64_t>(moves));
    state.counters["move_us"] = SecondsSince(movesStart) / moves * 1e6;
    state.counters["floor_us"] = floorSeconds / kMoves * 1e6;
    if (profile.chainageCursorCount == 0 || section.pointCursorCount == 0 || section.invalidations != 0)
        state.SkipWithError("the views did not track the moves alone");
    for (qm::JobView* view : {static_cast<qm::JobView*>(&plan), static_cast<qm::JobView*>(&profile),
                              static_cast<qm::JobView*>(&section)})
        doc.RemoveView(view);
    doc.OnCloseDocument();
    qm::Profile::SetLocationForTests("");
}
BENCHMARK(BM_TrackCursorInViews)->Unit(benchmark::kMillisecond);

}  // namespace
