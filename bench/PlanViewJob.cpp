/*
 * Sets up what the plan view benchmarks share: a job written to disk, opened in a document and
 * shown by a view, with helpers that paint the view and time it. PlanViewJob::Open makes the
 * application, the point file, the document and the view in that order, as each step uses the one
 * before. The repaint loops then draw the view into an image, either alone or beside bare points
 * as a floor.
 */
#include "PlanViewJob.h"

#include "FloorRatio.h"

#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "platform/ui/QtDeviceContext.h"
#include "plot/PlotControlParams.h"

#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace qm::bench {

void EnsureApplication()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "qm_bench";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: destroyed among the statics at exit, it would clean up after
    // Qt's own statics that the program's windows first used after it was made, and are gone by then.
    static const QApplication* application = new QApplication(argc, argv);
    (void)application;
}

void PlotWholeJobOnA3(CPlotControlParams& plot)
{
    plot.m_originEast = kWest;
    plot.m_originNorth = kSouth;
    plot.m_scale = 40000;
    plot.m_sheetX = 420.0;
    plot.m_sheetY = 297.0;
}

void SetUpA3Pdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setPageOrientation(QPageLayout::Landscape);
}

void Repaint(CQm1View& view, QImage& image)
{
    QPainter painter(&image);
    QtDeviceContext dc(painter);
    view.OnPrepareDC(dc);
    view.OnDraw(dc);
}

std::unique_ptr<CStringFolder> TenPointStrings(CPointStore& store, int strings)
{
    constexpr int kStringPoints = 10;
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName("traverses");
    folder->SetPointStore(&store);
    for (int s = 0; s < strings; ++s) {
        folder->AddString("t" + std::to_string(s + 1), 0x008000, 1);
        // With s = 2 the vertices are points 21 to 30; 6,500 strings end at point 65,000.
        for (int k = 1; k <= kStringPoints; ++k)
            folder->AppendVertex(s * kStringPoints + k, 0);
    }
    return folder;
}

bool PlanViewJob::Open(const std::vector<std::uint8_t>& pointFileBytes)
{
    EnsureApplication();
    if (!folder.IsMade() || !WriteFile(folder.PointFile(), pointFileBytes))
        return false;
    Profile::SetLocationForTests(folder.File("profile.ini"));
    document = std::make_unique<CQm1Doc>();
    if (!document->OnOpenDocument(folder.PointFile()))
        return false;
    view = std::make_unique<CQm1View>(*document);
    view->resize(kViewWidth, kViewHeight);
    view->OnInitialUpdate();
    view->ZoomToExtents();
    view->m_display.m_displayByLayer = 0;
    return true;
}

bool PlanViewJob::OpenEveryPoint()
{
    if (!Open(PointFileBytes(kMaxRecords)))
        return false;
    view->m_display.m_showPoints = 1;
    view->m_display.m_showNumbers = 1;
    return true;
}

void PlanViewJob::Close()
{
    // The view was built on *document, so it goes first. Open must have made the document, since
    // it is dereferenced here.
    view.reset();
    document->OnCloseDocument();
}

QPolygon BarePoints(long long count, int width, int height)
{
    QPolygon points;
    // The products are long long because k * 104729 passes the int range within a full job. At the
    // default size k = 1 gives (1519, 729); width and height must not be zero.
    for (long long k = 0; k < count; ++k)
        points << QPoint(static_cast<int>(k * 7919 % width), static_cast<int>(k * 104729 % height));
    return points;
}

void RepaintAgainstBarePoints(benchmark::State& state, CQm1View& view, const QPolygon& bare)
{
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    FloorRatio ratio;
    for (auto _ : state) {
        // Repaint's painter ends before the floor's begins, as an image takes one painter at a
        // time.
        const double repaint = Timed([&] { Repaint(view, image); });
        const double floor = Timed([&] {
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::white);
            painter.drawPoints(bare);
        });
        ratio.Add(state, repaint, floor);
    }
    ratio.Report(state);
}

void RepaintEachIteration(benchmark::State& state, PlanViewJob& job)
{
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state)
        Repaint(*job.view, image);
    // Closed after the loop, so that closing is not timed.
    job.Close();
}

}  // namespace qm::bench
