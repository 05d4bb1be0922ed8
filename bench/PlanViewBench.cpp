// The plan view's full repaint of a job of 65,001 points, against the floor of drawing the same
// number of bare one-pixel points with QPainter into the same image.

#include "BenchJob.h"
#include "app/Qm1Doc.h"
#include "app/ui/Qm1View.h"
#include "platform/Profile.h"
#include "platform/ui/QtDeviceContext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm::bench;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "qm_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

// A job of every point, open in a document with a plan view zoomed to its extents.
struct PlanViewJob {
    JobFolder folder;
    std::unique_ptr<qm::CQm1Doc> document;
    std::unique_ptr<qm::CQm1View> view;

    bool Open()
    {
        Application();
        if (!folder.IsMade() || !WriteFile(folder.PointFile(), PointFileBytes(qm::kMaxRecords)))
            return false;
        qm::Profile::SetLocationForTests(folder.File("profile.ini"));
        document = std::make_unique<qm::CQm1Doc>();
        if (!document->OnOpenDocument(folder.PointFile()))
            return false;
        view = std::make_unique<qm::CQm1View>(*document);
        view->resize(kWidth, kHeight);
        view->OnInitialUpdate();
        view->ZoomToExtents();
        return true;
    }
};

void BM_PlanViewRepaint(benchmark::State& state)
{
    QuietUi();
    PlanViewJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        qm::QtDeviceContext dc(painter);
        job.view->OnPrepareDC(dc);
        job.view->OnDraw(dc);
    }
    job.view.reset();
    job.document->OnCloseDocument();
}
BENCHMARK(BM_PlanViewRepaint)->Unit(benchmark::kMillisecond);

void BM_BarePointsFloor(benchmark::State& state)
{
    Application();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPolygon points;
    for (long long k = 0; k < qm::kMaxRecords; ++k)
        points << QPoint(static_cast<int>(k * 7919 % kWidth), static_cast<int>(k * 104729 % kHeight));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.drawPoints(points);
    }
}
BENCHMARK(BM_BarePointsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
