#include "PlanViewJob.h"

#include "platform/Profile.h"
#include "platform/ui/QtDeviceContext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace qm::bench {

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "qm_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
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

void RepaintEachIteration(benchmark::State& state, PlanViewJob& job)
{
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QtDeviceContext dc(painter);
        job.view->OnPrepareDC(dc);
        job.view->OnDraw(dc);
    }
    job.view.reset();
    job.document->OnCloseDocument();
}

}  // namespace qm::bench
