// Pictures: playing an enhanced metafile of 10,000 polylines onto an image, read once and played
// each time, against the floor of drawing the same polylines with QPainter; and Export EMF
// (Symbol) of a job of 65,001 points with their numbers, against the floor of writing as many
// bytes with fwrite.

#include "PlanViewJob.h"
#include "platform/EmfWriter.h"
#include "platform/MetafilePlayer.h"
#include "platform/MetafileReader.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ui/QtDeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kPolylines = 10000;
constexpr int kPolylinePoints = 8;
constexpr int kImageSide = 1000;

// Polylines of eight points scattered over the image.
std::vector<std::vector<qm::DcPoint>> Polylines()
{
    std::vector<std::vector<qm::DcPoint>> lines;
    for (int i = 0; i < kPolylines; ++i) {
        std::vector<qm::DcPoint> line;
        for (int k = 0; k < kPolylinePoints; ++k)
            line.push_back({(i * 7919 + k * 13) % kImageSide, (i * 104729 + k * 29) % kImageSide});
        lines.push_back(std::move(line));
    }
    return lines;
}

// The polylines as a metafile whose frame is the image in the reference device's pixels.
std::vector<std::uint8_t> PolylineMetafile()
{
    qm::RecordingDeviceSetup setup;
    setup.horzRes = setup.vertRes = kImageSide;
    setup.logPixelsX = setup.logPixelsY = 254;  // 10 pixels a millimetre
    qm::RecordingDeviceContext reference(setup);
    qm::EmfWriter writer(reference, {0, 0, kImageSide * 10, kImageSide * 10}, "QMK",
                         qm::EmfPageUnits::ReferencePixels);
    for (const auto& line : Polylines())
        writer.Polyline(line);
    return writer.Finish();
}

void BM_ReadPolylineMetafile(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = PolylineMetafile();
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::ReadMetafile(bytes, std::nullopt));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadPolylineMetafile)->Unit(benchmark::kMillisecond);

void BM_PlayPolylineMetafile(benchmark::State& state)
{
    EnsureApplication();
    const qm::MetafileReadResult read = qm::ReadMetafile(PolylineMetafile(), std::nullopt);
    if (!read.picture) {
        state.SkipWithError("the metafile does not read");
        return;
    }
    QImage image(kImageSide, kImageSide, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        qm::QtDeviceContext dc(painter);
        qm::PlayMetafile(*read.picture, dc, {0, 0, kImageSide, kImageSide});
    }
}
BENCHMARK(BM_PlayPolylineMetafile)->Unit(benchmark::kMillisecond);

void BM_QPainterPolylinesFloor(benchmark::State& state)
{
    EnsureApplication();
    std::vector<QPolygon> lines;
    for (const auto& line : Polylines()) {
        QPolygon polygon;
        for (const qm::DcPoint& p : line)
            polygon << QPoint(p.x, p.y);
        lines.push_back(polygon);
    }
    QImage image(kImageSide, kImageSide, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        for (const QPolygon& line : lines)
            painter.drawPolyline(line);
    }
}
BENCHMARK(BM_QPainterPolylinesFloor)->Unit(benchmark::kMillisecond);

// The repaint that records the metafile into file (and then draws the screen, as the view does).
void ExportByRepaint(PlanViewJob& job, QImage& image, const std::string& file)
{
    job.view->m_transforms.m_emfExport = 1;
    job.view->m_emfFileName = file;
    Repaint(*job.view, image);
}

void BM_ExportEmfOfEveryPoint(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!job.OpenEveryPoint()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    const std::string file = job.folder.File("plan.emf");
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state)
        ExportByRepaint(job, image, file);
    state.counters["metafile bytes"] = static_cast<double>(std::filesystem::file_size(file));
    job.Close();
}
BENCHMARK(BM_ExportEmfOfEveryPoint)->Unit(benchmark::kMillisecond);

// As many bytes as the export of every point writes, with fwrite.
void BM_FwriteFloor(benchmark::State& state)
{
    QuietUi();
    std::size_t size = 0;
    {
        PlanViewJob job;
        if (!job.OpenEveryPoint()) {
            state.SkipWithError("cannot open the job");
            return;
        }
        const std::string file = job.folder.File("plan.emf");
        QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
        ExportByRepaint(job, image, file);
        size = std::filesystem::file_size(file);
        job.Close();
    }
    JobFolder folder;
    const std::vector<std::uint8_t> bytes(size, 'x');
    const std::string file = folder.File("plain.bin");
    for (auto _ : state) {
        if (!WriteWithOneFwrite(file, bytes)) {
            state.SkipWithError("the floor's file was not written");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_FwriteFloor)->Unit(benchmark::kMillisecond);

}  // namespace
