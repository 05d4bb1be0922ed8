// The plan view's full repaint of the DEM job's contours at 1 m (major every 5 m), the points and
// triangles off, against its floor in the same iterations: one QPainter::drawPolyline a line of
// the same vertices, in pixels, into the same image.

#include "DemContourJob.h"
#include "FloorRatio.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace qm;
using namespace qm::bench;

std::vector<QPolygon> PixelLines(const CQm1View& view, const std::vector<ContourLine>& lines)
{
    std::vector<QPolygon> polygons;
    polygons.reserve(lines.size());
    for (const ContourLine& line : lines) {
        QPolygon polygon;
        for (std::size_t i = 0; i < line.eastings.size(); ++i)
            polygon << QPoint(view.m_transforms.WorldToPixelX(line.eastings[i]),
                              view.m_transforms.WorldToPixelY(line.northings[i]));
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

void BM_ContourRepaint(benchmark::State& state)
{
    QuietUi();
    DemContourJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot make the DEM job's contours (bench/make_dem_job.py)");
        return;
    }
    CQm1View& view = *job.plan.view;
    view.m_display.m_showPoints = 0;
    view.m_display.m_showTriangles = 0;
    view.m_display.m_showContours = 1;
    const std::vector<ContourLine> lines = job.Lines();
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    // The view's transforms are those of its paint once it has painted.
    Repaint(view, image);
    const std::vector<QPolygon> floorLines = PixelLines(view, lines);
    FloorRatio ratio;
    for (auto _ : state) {
        image.fill(Qt::white);
        const double ours = Timed([&] { Repaint(view, image); });

        image.fill(Qt::white);
        const double floor = Timed([&] {
            QPainter painter(&image);
            for (const QPolygon& polygon : floorLines)
                painter.drawPolyline(polygon);
        });
        ratio.Add(state, ours, floor);
    }
    ratio.Report(state);
    std::size_t vertices = 0;
    for (const ContourLine& line : lines)
        vertices += line.eastings.size();
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["vertices"] = static_cast<double>(vertices);
    job.plan.Close();
}
BENCHMARK(BM_ContourRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
