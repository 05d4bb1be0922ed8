// Form Model's triangulation of the DEM job's 65,001 points (bench/make_dem_job.py: the USGS sample
// DEM at its cell centres, and jittered), against CGAL's Delaunay_triangulation_2 built from the
// same points by its range insert in the same iterations; a 10 km by 100 m corridor of as many
// points against the jittered square; and a repaint of the DEM model's triangles against one
// QPainter::drawLines of the same edges into the same image. The triangles are checked first: on
// the jittered points the edges are CGAL's; on the grid the count is CGAL's and no point lies inside
// a triangle's circumcircle.

#include "BenchJob.h"
#include "DemJob.h"
#include "FloorRatio.h"
#include "document/PlanViewTransforms.h"
#include "platform/ui/QtDeviceContext.h"
#include "surface/Delaunay.h"
#include "surface/Predicates.h"
#include "surface/TrianglePainter.h"
#include "surface/TriangleSet.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>

namespace {

using namespace qm;
using namespace qm::bench;

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalDelaunay = CGAL::Delaunay_triangulation_2<Kernel>;
using IndexedVertex = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using IndexedDelaunay =
    CGAL::Delaunay_triangulation_2<Kernel, CGAL::Triangulation_data_structure_2<IndexedVertex>>;

// The images and the scale of the transforms both use this size, so the floor's lines, converted
// to pixels ahead, fit the image they are drawn into.
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1200;

// The points of a job in the store's easting order, as Form Model reads them, with their records.
struct Points {
    // The three vectors run in parallel: index i is the same point in each. A triangle's corners
    // are such indexes, not record indexes, and go through records to reach the store.
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::uint16_t> records;
};

Points InEastingOrder(CPointStore& store)
{
    Points points;
    for (int position = 0; position < store.GetCount(); ++position) {
        const std::uint16_t record = store.GetEastingOrder(position);
        points.x.push_back(store.GetEasting(record));
        points.y.push_back(store.GetNorthing(record));
        points.records.push_back(record);
    }
    return points;
}

// Makes the points of a strip 100 m wide in easting and 10 km long in northing. Sorted by easting,
// neighbours are about 1.5 mm apart in easting (100 m / 65,001) but often kilometres apart in
// northing, which is the hard case for work done in easting order.
std::vector<std::uint8_t> CorridorPointFile()
{
    // The fixed seed gives the same strip on each run, so that times can be compared between runs.
    std::mt19937 random(65001);
    std::uniform_real_distribution<double> across(0.0, 100.0);
    std::uniform_real_distribution<double> along(0.0, 10000.0);
    std::vector<std::uint8_t> bytes;
    for (int number = 1; number <= kMaxRecords; ++number) {
        CPointRecord record{};
        record.number = number;
        record.easting = kWest + across(random);
        record.northing = kSouth + along(random);
        record.height = 100.0f;
        record.chainage = record.offset = record.designHeight = 1e15f;
        // The file takes the first kDiskRecordSize bytes of the record in memory, so the fields it
        // stores have to lie at the front of the structure in file order.
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
        bytes.insert(bytes.end(), raw, raw + kDiskRecordSize);
    }
    return bytes;
}

// Starts from a new triangulation on each call, so a timed call includes setting it up and taking
// it down. The points must be in easting order, as InEastingOrder leaves them.
std::vector<DelaunayTriangulation::Triangle> Triangulated(const Points& points)
{
    DelaunayTriangulation delaunay;
    delaunay.Triangulate(points.x, points.y);
    return delaunay.Triangles();
}

// Converting to CGAL's points comes before the clock starts. The triangulation lives inside the
// timed call, so its destruction counts, as it does for Triangulated.
double CgalSeconds(const Points& points)
{
    std::vector<Kernel::Point_2> cgalPoints;
    cgalPoints.reserve(points.x.size());
    for (std::size_t i = 0; i < points.x.size(); ++i)
        cgalPoints.emplace_back(points.x[i], points.y[i]);
    return Timed([&] {
        CgalDelaunay triangulation;
        triangulation.insert(cgalPoints.begin(), cgalPoints.end());
        benchmark::DoNotOptimize(triangulation.number_of_faces());
    });
}

using EdgeSet = std::set<std::pair<int, int>>;

// The smaller index goes first, so an edge shared by two triangles is kept once whichever way each
// runs along it. Triangle (7, 2, 5) gives (2, 7), (2, 5) and (5, 7).
EdgeSet EdgesOf(const std::vector<DelaunayTriangulation::Triangle>& triangles)
{
    EdgeSet edges;
    for (const auto& t : triangles)
        for (std::size_t k = 0; k < 3; ++k)
            edges.insert(std::minmax(t[k], t[(k + 1) % 3]));
    return edges;
}

// CGAL's edges and finite faces.
std::pair<EdgeSet, std::size_t> CgalEdges(const Points& points)
{
    // Each point carries its index because CGAL's range insert reorders the points; without it the
    // vertices could not be matched with ours.
    std::vector<std::pair<Kernel::Point_2, int>> indexed;
    for (std::size_t i = 0; i < points.x.size(); ++i)
        indexed.emplace_back(Kernel::Point_2(points.x[i], points.y[i]), static_cast<int>(i));
    IndexedDelaunay triangulation;
    triangulation.insert(indexed.begin(), indexed.end());
    EdgeSet edges;
    for (auto edge = triangulation.finite_edges_begin(); edge != triangulation.finite_edges_end(); ++edge) {
        // CGAL names an edge by a face and the number of the corner opposite it, so the edge's
        // ends are the other two corners, found with cw and ccw.
        const int a = edge->first->vertex(IndexedDelaunay::cw(edge->second))->info();
        const int b = edge->first->vertex(IndexedDelaunay::ccw(edge->second))->info();
        edges.insert(std::minmax(a, b));
    }
    // The count leaves out the faces joined to CGAL's infinite vertex, so it can be compared
    // directly with the number of our triangles.
    return {edges, triangulation.number_of_faces()};
}

// Whether some point lies strictly inside a triangle's circumcircle (exact test), the candidates
// found through buckets of the points.
bool AnyCircleHoldsAPoint(const Points& points, const std::vector<DelaunayTriangulation::Triangle>& triangles)
{
    // The points must not be empty, as the iterators found here are dereferenced at once.
    const auto [minX, maxX] = std::minmax_element(points.x.begin(), points.x.end());
    const auto [minY, maxY] = std::minmax_element(points.y.begin(), points.y.end());
    // 256 by 256 gives 65,536 buckets, about one for each point of the job, so a small circle
    // meets few candidates.
    const int side = 256;
    // The small addition keeps a cell's size above zero when all points share a coordinate, and
    // the division in cellOf defined.
    const double cellX = (*maxX - *minX) / side + 1e-9;
    const double cellY = (*maxY - *minY) / side + 1e-9;
    // Clamping puts the greatest coordinate in the last cell and cuts the search for a circle
    // reaching beyond the points down to the outer cells.
    auto cellOf = [&](double value, double low, double cell) {
        return std::clamp(static_cast<int>((value - low) / cell), 0, side - 1);
    };
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(side * side));
    for (std::size_t i = 0; i < points.x.size(); ++i)
        buckets[static_cast<std::size_t>(cellOf(points.x[i], *minX, cellX) * side +
                                         cellOf(points.y[i], *minY, cellY))]
            .push_back(static_cast<int>(i));
    for (const auto& t : triangles) {
        const double ax = points.x[static_cast<std::size_t>(t[0])],
                     ay = points.y[static_cast<std::size_t>(t[0])];
        const double bx = points.x[static_cast<std::size_t>(t[1])],
                     by = points.y[static_cast<std::size_t>(t[1])];
        const double cx = points.x[static_cast<std::size_t>(t[2])],
                     cy = points.y[static_cast<std::size_t>(t[2])];
        // The centre is worked out from corner a, so that large coordinates cancel before they are
        // multiplied. Corners (0, 0), (2, 0) and (0, 2) give d = 8 and b2 = c2 = 4, hence the
        // centre (1, 1).
        const double d = 2.0 * ((bx - ax) * (cy - ay) - (cx - ax) * (by - ay));
        const double b2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        const double c2 = (cx - ax) * (cx - ax) + (cy - ay) * (cy - ay);
        const double ux = ax + ((cy - ay) * b2 - (by - ay) * c2) / d;
        const double uy = ay + ((bx - ax) * c2 - (cx - ax) * b2) / d;
        // Centre and radius are rounded, so the radius is widened a little to keep a bucket at the
        // rim from being missed. This only adds candidates; InCircle makes the decision.
        const double r = std::hypot(ux - ax, uy - ay) * 1.000001 + 1e-6;
        // The triangle's own corners turn up among the candidates too. They lie on the circle,
        // where the exact test gives zero, so only a value above zero counts.
        for (int i = cellOf(ux - r, *minX, cellX); i <= cellOf(ux + r, *minX, cellX); ++i)
            for (int j = cellOf(uy - r, *minY, cellY); j <= cellOf(uy + r, *minY, cellY); ++j)
                for (const int p : buckets[static_cast<std::size_t>(i * side + j)])
                    if (InCircle(ax, ay, bx, by, cx, cy, points.x[static_cast<std::size_t>(p)],
                                 points.y[static_cast<std::size_t>(p)]) > 0.0)
                        return true;
    }
    return false;
}

// Checks the triangles as the head of the file says; an error text, or empty.
std::string CheckAgainstCgal(const Points& points, bool jitter)
{
    const auto triangles = Triangulated(points);
    const auto [cgalEdges, cgalFaces] = CgalEdges(points);
    if (triangles.size() != cgalFaces)
        return "the triangle count differs from CGAL's";
    // Edges can be compared only on the jittered points. On the grid the four corners of a cell
    // lie on one circle, so either diagonal is a valid Delaunay edge and the two results may
    // rightly differ while their counts agree.
    if (jitter && EdgesOf(triangles) != cgalEdges)
        return "the edges differ from CGAL's";
    if (!jitter && AnyCircleHoldsAPoint(points, triangles))
        return "a point lies inside a triangle's circumcircle";
    return {};
}

// Argument 1 takes the jittered points and 0 the grid. The check runs once before the loop, so a
// wrong triangulation ends in an error and not in a time.
void BM_FormModelTriangulation(benchmark::State& state)
{
    QuietUi();
    const bool jitter = state.range(0) != 0;
    OpenJob job(DemPointFile(jitter));
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the DEM job (bench/make_dem_job.py)");
        return;
    }
    const Points points = InEastingOrder(job.Store());
    if (const std::string error = CheckAgainstCgal(points, jitter); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    FloorRatio ratio("cgal_ms");
    for (auto _ : state) {
        const double ours = Timed([&] { benchmark::DoNotOptimize(Triangulated(points).size()); });
        // CGAL runs right after ours in the same iteration; only our time becomes the iteration's,
        // and CGAL's goes to the cgal_ms counter.
        ratio.Add(state, ours, CgalSeconds(points));
    }
    ratio.Report(state);
    state.SetLabel(jitter ? "DEM jittered" : "DEM grid-aligned");
}
// Manual time is required, as FloorRatio sets each iteration's time itself.
BENCHMARK(BM_FormModelTriangulation)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// Here the floor is our own triangulation of the square, so the ratio shows what the shape of the
// area costs: near 1 means that a long strip is no slower.
void BM_FormModelCorridor(benchmark::State& state)
{
    QuietUi();
    OpenJob corridor(CorridorPointFile());
    OpenJob square(DemPointFile(true));
    if (!corridor.IsReady() || !square.IsReady()) {
        state.SkipWithError("cannot make the jobs");
        return;
    }
    const Points strip = InEastingOrder(corridor.Store());
    const Points block = InEastingOrder(square.Store());
    FloorRatio ratio("square_ms");
    for (auto _ : state) {
        const double ours = Timed([&] { benchmark::DoNotOptimize(Triangulated(strip).size()); });
        ratio.Add(state, ours, Timed([&] { benchmark::DoNotOptimize(Triangulated(block).size()); }));
    }
    ratio.Report(state);
}
BENCHMARK(BM_FormModelCorridor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TriangleRepaint(benchmark::State& state)
{
    QuietUi();
    OpenJob job(DemPointFile(true));
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the DEM job (bench/make_dem_job.py)");
        return;
    }
    const Points points = InEastingOrder(job.Store());
    // Declared after the job, so the model is destroyed before the store whose address it is
    // given.
    CTriangleSet model;
    model.SetPointStore(&job.Store());
    model.SetSurfaceNumber(1);
    PlanViewTransforms transforms;
    const auto [minX, maxX] = std::minmax_element(points.x.begin(), points.x.end());
    const auto [minY, maxY] = std::minmax_element(points.y.begin(), points.y.end());
    transforms.SetWindow({*minX, *maxX, *minY, *maxY});
    transforms.SetScaleForClient(kViewWidth, kViewHeight);
    std::vector<QLine> edges;
    for (const auto& t : Triangulated(points)) {
        const auto at = [&](int k) { return static_cast<std::size_t>(t[static_cast<std::size_t>(k)]); };
        // The triangle's corners are positions in easting order; records turns them into record
        // indexes. The three point numbers and the three records must be passed in the same corner
        // order.
        model.AddTriangle(job.Store().GetNumber(points.records[at(0)]),
                          job.Store().GetNumber(points.records[at(1)]),
                          job.Store().GetNumber(points.records[at(2)]), points.records[at(0)],
                          points.records[at(1)], points.records[at(2)]);
        for (int k = 0; k < 3; ++k) {
            const std::size_t from = at(k);
            const std::size_t to = at((k + 1) % 3);
            // Converted to pixels before the clock starts, so the floor's time is drawing alone.
            // Each triangle adds its three edges, so a shared edge is in the list twice.
            edges.emplace_back(
                transforms.WorldToPixelX(points.x[from]), transforms.WorldToPixelY(points.y[from]),
                transforms.WorldToPixelX(points.x[to]), transforms.WorldToPixelY(points.y[to]));
        }
    }
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    // The painter ends when the function returns, so the picture is complete before the images are
    // compared.
    const auto repaintInto = [&](QImage& into) {
        into.fill(Qt::white);
        QPainter painter(&into);
        QtDeviceContext dc(painter);
        DrawModelTriangles(model, {dc, transforms, nullptr, {}, {}});
    };
    // With its edge table the model draws each shared edge once: the same picture.
    QImage everyEdge(kViewWidth, kViewHeight, QImage::Format_RGB32);
    // This picture has to be painted before BuildEdges, as it is the one without the edge table
    // that the other is compared with.
    repaintInto(everyEdge);
    model.BuildEdges();
    repaintInto(image);
    if (image != everyEdge) {
        state.SkipWithError("the shared edges drawn once change the picture");
        return;
    }
    FloorRatio ratio;
    for (auto _ : state) {
        image.fill(Qt::white);
        // Making and ending the painter is timed on both sides, while filling the image white is
        // left out of both.
        const double repaint = Timed([&] {
            QPainter painter(&image);
            QtDeviceContext dc(painter);
            DrawModelTriangles(model, {dc, transforms, nullptr, {}, {}});
        });
        image.fill(Qt::white);
        ratio.Add(state, repaint, Timed([&] {
                      QPainter painter(&image);
                      painter.setPen(QColor(128, 128, 0));
                      painter.drawLines(edges.data(), static_cast<int>(edges.size()));
                  }));
    }
    ratio.Report(state);
}
BENCHMARK(BM_TriangleRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
