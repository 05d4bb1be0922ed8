#pragma once

#include "platform/UiServices.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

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
    StatusSink statusSink_;
    ProgressSink progressSink_;
    PaneSink paneSink_;
    PointNumberSink pointNumberSink_;
    bool lettingEventsThrough_ = false;
    int escapePresses_ = 0;
    ScopedInstall<UiServices> install_{*this};
};

}  // namespace qm
