/*
 * Runs the whole application inside a benchmark and tells it when a change to the plan view has
 * been painted. The constructor starts the application on its own profile, and OpenJob then shows
 * the window, opens the document and puts a FrameWatch on its view. Document, View, Frames and
 * RepaintSeconds need an OpenJob that returned true. For a timed step the caller arms the watch,
 * triggers the change and calls WaitForFrame, whose event loop the watch's event filter ends.
 */
#include "RunningProgram.h"

#include "PlanViewJob.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace qm::bench {

namespace {

// The main window's room around the job's window: menus, toolbars, the status bar and the frames.
constexpr int kMainWindowWidth = kViewWidth + 40;
constexpr int kMainWindowHeight = kViewHeight + 160;

std::string RuntimeFolder(const JobFolder& folder)
{
    const std::string path = folder.File("runtime");
    std::filesystem::create_directories(path);
    // The XDG convention wants the runtime directory open to its owner alone; this call replaces
    // the mode bits, giving 0700.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

}  // namespace

FrameWatch::FrameWatch(CQm1View& view, CQm1Doc& document) : view_(view), document_(document)
{
    view_.installEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    view_.removeEventFilter(this);
}

bool FrameWatch::WaitForFrame(std::chrono::milliseconds limit)
{
    // Only a paint handled by the loop below counts, since an earlier result is cleared here.
    painted_ = false;
    QEventLoop loop;
    loop_ = &loop;
    // With the loop as its context, the timer is dropped if the frame comes first and the loop is
    // destroyed.
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    loop_ = nullptr;
    armed_ = false;
    return painted_;
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (armed_ && watched == &view_ && event->type() == QEvent::Paint && document_.m_viewsDrawing == 0) {
        armed_ = false;
        painted_ = true;
        // The loop ends once this paint and the flush of the window that follows it are done.
        if (loop_ != nullptr)
            loop_->quit();
    }
    // The base returns false, so the view still receives the paint that was just noted.
    return QObject::eventFilter(watched, event);
}

RunningProgram::RunningProgram() : runtime_("XDG_RUNTIME_DIR", RuntimeFolder(folder_))
{
    Profile::SetLocationForTests(folder_.File("profile.ini"));
    app_ = std::make_unique<CQm1App>();
    // After a failed start app_ stays null, which ShowMainWindow and OpenJob report as false.
    if (!app_->InitInstance({QStringLiteral("quillmark"), QStringLiteral("-nosplash")}))
        app_.reset();
}

RunningProgram::~RunningProgram()
{
    // The watch removes its filter from the view, so it goes before closing the window can destroy
    // that view.
    frames_.reset();
    if (app_ != nullptr && app_->MainFrame() != nullptr)
        app_->MainFrame()->close();
    app_.reset();
    // What the windows left for deletion goes while the program's objects still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Profile::SetLocationForTests("");
}

bool RunningProgram::ShowMainWindow()
{
    if (app_ == nullptr)
        return false;
    CMainFrame& frame = *app_->MainFrame();
    if (frame.size() != QSize(kMainWindowWidth, kMainWindowHeight)) {
        frame.showNormal();
        frame.resize(kMainWindowWidth, kMainWindowHeight);
    }
    return QTest::qWaitForWindowExposed(&frame);
}

bool RunningProgram::OpenJob(const std::vector<std::uint8_t>& pointFileBytes)
{
    if (!ShowMainWindow() || !folder_.IsMade() || !WriteFile(folder_.PointFile(), pointFileBytes))
        return false;
    CMainFrame& frame = *app_->MainFrame();
    document_ = app_->OpenDocumentFile(folder_.PointFile());
    view_ = document_ == nullptr ? nullptr : qobject_cast<CQm1View*>(frame.ActiveView());
    if (view_ == nullptr)
        return false;
    frame.MdiArea()->currentSubWindow()->showMaximized();
    view_->m_display.m_displayByLayer = 0;
    view_->m_display.m_showPoints = 1;
    view_->m_display.m_showNumbers = 1;
    frames_ = std::make_unique<FrameWatch>(*view_, *document_);
    return true;
}

double RunningProgram::RepaintSeconds()
{
    // The image is allocated outside the timed call.
    QImage image(view_->size(), QImage::Format_RGB32);
    return Timed([&] { Repaint(*view_, image); });
}

}  // namespace qm::bench
