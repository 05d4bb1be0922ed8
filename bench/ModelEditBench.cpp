// Editing the DEM job's model (bench/make_dem_job.py, jittered), each against CGAL's
// Constrained_Delaunay_triangulation_2 inserting the same segments into the Delaunay triangulation
// of the same points, in the same iterations:
// - the breakline merge of x-monotone breaklines along evenly spaced bands of the job, 100 segments
//   a string, 5,000 segments and twice as many;
// - the trimming by a closed "O" boundary of 2,000 new points (and twice as many) on a circle,
//   which the model's points do not hold. The split adds the crossings as points, so this job keeps
//   every other point of the DEM job to leave the store room for them.
// The model the edit starts from is Form Model's triangulation of the points, put back untimed
// before each iteration.

#include "BenchJob.h"
#include "DemJob.h"
#include "FloorRatio.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "surface/Delaunay.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfaceList.h"
#include "surface/SurfaceParts.h"
#include "surface/TriangleSetEx.h"
#include "surface/Triangulator.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

using namespace qm;
using namespace qm::bench;

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalConstrained = CGAL::Constrained_Delaunay_triangulation_2<Kernel>;

constexpr int kSegmentsPerBreakline = 100;

// The points of a job by record, with their numbers.
struct JobPoints {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::int32_t> numbers;
};

JobPoints PointsOf(CPointStore& store)
{
    JobPoints points;
    for (int record = 0; record < store.GetCount(); ++record) {
        const auto r = static_cast<std::uint16_t>(record);
        points.x.push_back(store.GetEasting(r));
        points.y.push_back(store.GetNorthing(r));
        points.numbers.push_back(store.GetNumber(r));
    }
    return points;
}

// The triangles of the points, by record.
std::vector<DelaunayTriangulation::Triangle> Triangulated(const JobPoints& points)
{
    DelaunayTriangulation delaunay;
    delaunay.Triangulate(points.x, points.y);
    return delaunay.Triangles();
}

void FillModel(CTriangleSetEx& model, const JobPoints& points,
               const std::vector<DelaunayTriangulation::Triangle>& triangles)
{
    model.ClearArrays();
    for (const auto& t : triangles) {
        const auto at = [&](int k) { return static_cast<std::size_t>(t[static_cast<std::size_t>(k)]); };
        model.AddTriangle(points.numbers[at(0)], points.numbers[at(1)], points.numbers[at(2)],
                          static_cast<std::uint32_t>(at(0)), static_cast<std::uint32_t>(at(1)),
                          static_cast<std::uint32_t>(at(2)));
    }
}

// Polylines of records: the points nearest evenly spaced east-west lines, in easting order, each
// string of kSegmentsPerBreakline segments. The strings lie far closer to their lines than the
// lines' spacing, so no two cross.
std::vector<std::vector<int>> BandBreaklines(const JobPoints& points, int segments)
{
    const auto [minY, maxY] = std::minmax_element(points.y.begin(), points.y.end());
    const int bands = segments / kSegmentsPerBreakline;
    const double spacing = (*maxY - *minY) / (bands + 1);
    std::vector<std::vector<int>> strings;
    for (int band = 1; band <= bands; ++band) {
        const double centre = *minY + band * spacing;
        const auto offLine = [&](int r) { return std::abs(points.y[static_cast<std::size_t>(r)] - centre); };
        std::vector<int> records(points.y.size());
        std::iota(records.begin(), records.end(), 0);
        const auto end = records.begin() + kSegmentsPerBreakline + 1;
        std::nth_element(records.begin(), end, records.end(),
                         [&](int a, int b) { return offLine(a) < offLine(b); });
        records.erase(end, records.end());
        std::sort(records.begin(), records.end(), [&](int a, int b) {
            return points.x[static_cast<std::size_t>(a)] < points.x[static_cast<std::size_t>(b)];
        });
        strings.push_back(std::move(records));
    }
    return strings;
}

// The point records of a ring of new points, numbered from firstNumber, evenly spaced on a circle
// around the middle of the points.
std::vector<std::uint8_t> CirclePointRecords(const JobPoints& points, int vertices, std::int32_t firstNumber)
{
    const auto [minX, maxX] = std::minmax_element(points.x.begin(), points.x.end());
    const auto [minY, maxY] = std::minmax_element(points.y.begin(), points.y.end());
    const double cx = (*minX + *maxX) / 2.0;
    const double cy = (*minY + *maxY) / 2.0;
    const double radius = 0.4 * std::min(*maxX - *minX, *maxY - *minY);
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < vertices; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / vertices;
        CPointRecord record{};
        record.number = firstNumber + k;
        record.easting = cx + radius * std::cos(angle);
        record.northing = cy + radius * std::sin(angle);
        record.height = 100.0f;
        record.chainage = record.offset = record.designHeight = 1e15f;
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
        bytes.insert(bytes.end(), raw, raw + kDiskRecordSize);
    }
    return bytes;
}

void AddStrings(CStringFolder& folder, const JobPoints& points, const std::vector<std::vector<int>>& strings,
                const std::string& id)
{
    for (const auto& records : strings) {
        folder.AddString(id, 1, 1);
        for (const int r : records)
            folder.AppendVertex(points.numbers[static_cast<std::size_t>(r)], 0);
    }
}

int SegmentCount(const std::vector<std::vector<int>>& strings)
{
    int count = 0;
    for (const auto& records : strings)
        count += static_cast<int>(records.size()) - 1;
    return count;
}

// CGAL's time to insert the strings' segments as constraints into the triangulation of the first
// `triangulated` points, which is built before the clock starts.
double CgalConstraintSeconds(const JobPoints& points, std::size_t triangulated,
                             const std::vector<std::vector<int>>& strings)
{
    std::vector<Kernel::Point_2> cgalPoints;
    for (std::size_t i = 0; i < points.x.size(); ++i)
        cgalPoints.emplace_back(points.x[i], points.y[i]);
    CgalConstrained triangulation;
    triangulation.insert(cgalPoints.begin(), cgalPoints.begin() + static_cast<std::ptrdiff_t>(triangulated));
    return Timed([&] {
        for (const auto& records : strings)
            for (std::size_t k = 1; k < records.size(); ++k)
                triangulation.insert_constraint(cgalPoints[static_cast<std::size_t>(records[k - 1])],
                                                cgalPoints[static_cast<std::size_t>(records[k])]);
        benchmark::DoNotOptimize(triangulation.number_of_faces());
    });
}

// A job document open on the point file, the surface parts registered.
class OpenDocument {
public:
    explicit OpenDocument(const std::vector<std::uint8_t>& pointFile)
    {
        RegisterSurfaceParts();
        Profile::SetLocationForTests(folder_.File("profile.ini"));
        ready_ = folder_.IsMade() && WriteFile(folder_.PointFile(), pointFile) &&
                 doc_.OnOpenDocument(folder_.PointFile());
    }
    ~OpenDocument()
    {
        if (ready_)
            doc_.OnCloseDocument();
        Profile::SetLocationForTests("");
    }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    bool IsReady() const { return ready_; }
    CQm1Doc& Doc() { return doc_; }

private:
    JobFolder folder_;
    CQm1Doc doc_;
    bool ready_ = false;
};

void BM_BreaklineMerge(benchmark::State& state)
{
    QuietUi();
    const std::vector<std::uint8_t> dem = DemPointFile(true);
    OpenDocument job(dem);
    CSurfaceList* surfaces = job.IsReady() ? SurfacesOf(job.Doc()) : nullptr;
    CSurface* surface = surfaces == nullptr ? nullptr : surfaces->FindByNumber(1);
    CTriangulator* triangulator = job.IsReady() ? TriangulatorOf(job.Doc()) : nullptr;
    if (dem.empty() || surface == nullptr || triangulator == nullptr) {
        state.SkipWithError("cannot open the DEM job (bench/make_dem_job.py)");
        return;
    }
    const JobPoints points = PointsOf(job.Doc().m_pointStore);
    const auto triangles = Triangulated(points);
    const auto strings = BandBreaklines(points, static_cast<int>(state.range(0)));
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName("discon1");
    AddStrings(*folder, points, strings, "b");
    job.Doc().FindOrCreateStringFolder(std::move(folder), 0, 0);
    triangulator->BindRun(job.Doc(), *surface);
    triangulator->SetSurfaceNumber(1);
    triangulator->SetSurfaceType(0);
    FloorRatio ratio("cgal_ms");
    for (auto _ : state) {
        triangulator->ClearReport();
        FillModel(*triangulator, points, triangles);
        const double ours =
            Timed([&] { benchmark::DoNotOptimize(triangulator->MergeBreaklines(nullptr, nullptr)); });
        ratio.Add(state, ours, CgalConstraintSeconds(points, points.x.size(), strings));
    }
    ratio.Report(state);
    state.counters["segments"] = SegmentCount(strings);
    state.counters["reported"] = static_cast<double>(triangulator->ReportLines().size());
    state.counters["triangles"] = triangulator->GetCount();
}
BENCHMARK(BM_BreaklineMerge)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every other record of the DEM job's point file.
std::vector<std::uint8_t> ThinnedDem()
{
    const std::vector<std::uint8_t> dem = DemPointFile(true);
    std::vector<std::uint8_t> kept;
    for (std::size_t r = 0; r * kDiskRecordSize < dem.size(); ++r)
        if (r % 2 == 0)
            kept.insert(kept.end(), dem.begin() + static_cast<std::ptrdiff_t>(r * kDiskRecordSize),
                        dem.begin() + static_cast<std::ptrdiff_t>((r + 1) * kDiskRecordSize));
    return kept;
}

void BM_ClipToOuterBoundary(benchmark::State& state)
{
    QuietUi();
    const int vertices = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> pointFile = ThinnedDem();
    std::vector<std::vector<int>> ring(1);
    JobPoints points;
    std::vector<DelaunayTriangulation::Triangle> triangles;
    {
        OpenJob dem(pointFile);
        if (pointFile.empty() || !dem.IsReady()) {
            state.SkipWithError("cannot make the DEM job (bench/make_dem_job.py)");
            return;
        }
        points = PointsOf(dem.Store());
        triangles = Triangulated(points);
        const std::int32_t firstNumber = dem.Store().GetHighestNumber() + 1;
        const std::vector<std::uint8_t> circle = CirclePointRecords(points, vertices, firstNumber);
        pointFile.insert(pointFile.end(), circle.begin(), circle.end());
    }
    // The ring's points follow the model's in the store, closed by its first.
    const int modelPoints = static_cast<int>(points.x.size());
    {
        OpenJob job(pointFile);
        points = PointsOf(job.Store());
    }
    for (int k = 0; k < vertices; ++k)
        ring.front().push_back(modelPoints + k);
    ring.front().push_back(modelPoints);
    FloorRatio ratio("cgal_ms");
    int kept = 0;
    int extras = 0;
    int result = 0;
    for (auto _ : state) {
        // A fresh store each time: the split adds its crossings to it.
        OpenJob job(pointFile);
        CTriangleSetEx model;
        model.SetPointStore(&job.Store());
        model.SetSurfaceNumber(1);
        FillModel(model, points, triangles);
        CStringFolder folder;
        folder.SetPointStore(&job.Store());
        folder.SetName("bound");
        AddStrings(folder, points, ring, "O");
        const double ours =
            Timed([&] { result = model.ClipToBoundaries(folder, {CTriangleSetEx::kRemoveOutside}); });
        extras = job.Store().GetCount() - static_cast<int>(points.x.size());
        kept = 0;
        for (int slot = 0; slot < model.GetCount(); ++slot)
            kept += model.IsDeleted(slot) == 0 ? 1 : 0;
        ratio.Add(state, ours, CgalConstraintSeconds(points, static_cast<std::size_t>(modelPoints), ring));
    }
    if (result != 0)
        state.SkipWithError("the split was refused");
    ratio.Report(state);
    state.counters["vertices"] = SegmentCount(ring);
    state.counters["kept"] = kept;
    state.counters["extra_points"] = extras;
}
BENCHMARK(BM_ClipToOuterBoundary)->Arg(2000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
