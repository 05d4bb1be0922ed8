#pragma once

// The program as a user starts it (the Qt user interface services, the application and its main
// window, no splash), with a profile and a runtime folder of its own, and a job opened in its plan
// view: for the benchmarks that drive the plan view with keys and the mouse and wait for what the
// screen shows.

#include "BenchJob.h"
#include "platform/ui/QtUiServices.h"
#include "shell/Qm1App.h"
#include "testing/ScopedEnvironment.h"

#include <QEventLoop>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {
class CQm1Doc;
class CQm1View;
}  // namespace qm

namespace qm::bench {

// Watches a view for its next painted frame with a picture drawn since Arm: a paint of the view
// while none of its job's views is drawing (a paint inside a drawing that lets events through shows
// the picture from before).
class FrameWatch final : public QObject {
public:
    FrameWatch(CQm1View& view, CQm1Doc& document);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    void Arm() { armed_ = true; }
    // Runs the event loop until the armed frame is painted (then true) or the time is up.
    bool WaitForFrame(std::chrono::milliseconds limit = std::chrono::seconds(30));

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CQm1View& view_;
    CQm1Doc& document_;
    bool armed_ = false;
    bool painted_ = false;
    QEventLoop* loop_ = nullptr;
};

class RunningProgram {
public:
    // Needs the application object (EnsureApplication).
    RunningProgram();
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Shows the main window, large enough for a view of about the benchmarks' size; false when it
    // could not be shown.
    bool ShowMainWindow();
    // Writes the point file into the program's job folder and opens it as File Open does, its
    // window maximised in the main window (shown first when it is not). The
    // view shows every point with its number (not by layer), as the repaint benchmarks do; its
    // first picture is not waited for. False when the job or its view could not be opened.
    bool OpenJob(const std::vector<std::uint8_t>& pointFileBytes);

    CQm1Doc& Document() { return *document_; }
    CQm1View& View() { return *view_; }
    FrameWatch& Frames() { return *frames_; }

    // The view's repaint alone at its present window: OnPrepareDC and OnDraw into an image of its
    // size, in seconds.
    double RepaintSeconds();

private:
    JobFolder folder_;
    QtUiServices services_;
    test::ScopedEnvironment runtime_;
    std::unique_ptr<CQm1App> app_;
    CQm1Doc* document_ = nullptr;
    CQm1View* view_ = nullptr;
    std::unique_ptr<FrameWatch> frames_;
};

}  // namespace qm::bench
