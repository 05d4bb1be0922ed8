#pragma once

#include "platform/UiServices.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// The user interface's UiServices: real message boxes titled "Quillmark"; status texts, pane texts,
// the next point number and progress handed to sinks the main frame connects; the wait cursor; and
// the Escape key of long operations. Texts arrive in UTF-8 and are shown as such. Made after the
// QApplication; it installs itself as UiServices::Current() for its lifetime.
//
// Escape: an application-wide event filter counts the Escape presses that the window system
// delivers while a long operation lets events through (ProcessPendingEvents or EscapePressed).
// Presses at other times belong to the dialogs and views that receive them, so an Escape that
// closed a dialog earlier does not stop the next operation at its first poll.
//
// While events are let through only repaints, timers and the Escape key take effect: the filter
// refuses every close, and holds back deferred deletions and all other input until the outermost
// operation's pump returns, so that nothing the operation works on goes under it.
class QtUiServices final : public QObject, public UiServices {
    Q_OBJECT

public:
    using StatusSink = std::function<void(const QString& text)>;
    using ProgressSink = std::function<void(long done, long total)>;
    using PaneSink = std::function<void(int pane, const QString& text)>;
    using PointNumberSink = std::function<void(int number)>;

    QtUiServices();

    // Where Status and Progress go; until set they go nowhere.
    void SetStatusSink(StatusSink sink) { statusSink_ = std::move(sink); }
    void SetProgressSink(ProgressSink sink) { progressSink_ = std::move(sink); }
    void SetPaneSink(PaneSink sink) { paneSink_ = std::move(sink); }
    void SetPointNumberSink(PointNumberSink sink) { pointNumberSink_ = std::move(sink); }

    void Message(const std::string& text, MessageIcon icon) override;
    Answer Ask(const std::string& text, AskButtons buttons, MessageIcon icon) override;
    void Status(const std::string& text) override;
    void StatusPane(int pane, const std::string& text) override;
    void StatusPointNumber(int number) override;
    // The application's override cursor.
    void WaitCursor(bool on) override;
    void Progress(long done, long total) override;
    void ProcessPendingEvents() override;
    // True once for each Escape press counted since the last call.
    bool EscapePressed() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An input event held back (a copy), or a deletion (no event), for its receiver.
    struct HeldEvent {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    // Posts the held input again and deletes the held objects later, as the event loop will.
    void ReleaseHeldEvents();

    StatusSink statusSink_;
    ProgressSink progressSink_;
    PaneSink paneSink_;
    PointNumberSink pointNumberSink_;
    bool lettingEventsThrough_ = false;
    // The event loop level of the outermost pump.
    int pumpLoopLevel_ = 0;
    std::vector<HeldEvent> heldEvents_;
    int escapePresses_ = 0;
    ScopedInstall<UiServices> install_{*this};
};

}  // namespace qm
