#include "platform/ui/QtUiServices.h"

#include "platform/ProgramName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <utility>

namespace qm {

namespace {

constexpr const char* kCloseWithoutSavingText = "Close without saving";

// The events a user gives through the window system, which a long operation holds back.
bool IsUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::ContextMenu:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove: return true;
    default: return false;
    }
}

bool IsEscapeKey(const QEvent& event)
{
    return (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) &&
           static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The buttons of a set in their Windows order; the first is the default button.
QList<QMessageBox::StandardButton> BoxButtons(AskButtons buttons)
{
    switch (buttons) {
    case AskButtons::Ok: return {QMessageBox::Ok};
    case AskButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case AskButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case AskButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case AskButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case AskButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case AskButtons::RetryCancelDiscard:
        return {QMessageBox::Retry, QMessageBox::Cancel, QMessageBox::Discard};
    }
    return {QMessageBox::Ok};
}

QMessageBox::StandardButton BoxButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Discard: return QMessageBox::Discard;
    }
    return QMessageBox::NoButton;
}

// The answer of a clicked button; the cautious answer when the box closed some other way.
Answer AnswerOf(int result, AskButtons buttons)
{
    const QList<QMessageBox::StandardButton> offered = BoxButtons(buttons);
    for (const Answer answer : {Answer::Ok, Answer::Cancel, Answer::Abort, Answer::Retry, Answer::Ignore,
                                Answer::Yes, Answer::No, Answer::Discard}) {
        if (result == BoxButton(answer) && offered.contains(BoxButton(answer)))
            return answer;
    }
    return CautiousAnswer(buttons);
}

// Shows a box of the given buttons and returns the clicked standard button. Escape and closing the
// window give the set's cautious answer.
int ShowBox(const std::string& text, AskButtons buttons, MessageIcon icon)
{
    QMessageBox box(BoxIcon(icon), QString::fromUtf8(kProgramTitle), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // The program's texts are plain; a "<" in a point code must not turn them into markup.
    box.setTextFormat(Qt::PlainText);
    const QList<QMessageBox::StandardButton> order = BoxButtons(buttons);
    for (const QMessageBox::StandardButton button : order)
        box.addButton(button);
    if (QAbstractButton* discard = box.button(QMessageBox::Discard))
        discard->setText(QString::fromUtf8(kCloseWithoutSavingText));
    box.setDefaultButton(order.front());
    box.setEscapeButton(box.button(BoxButton(CautiousAnswer(buttons))));
    return box.exec();
}

}  // namespace

QtUiServices::QtUiServices()
{
    QCoreApplication::instance()->installEventFilter(this);
}

void QtUiServices::Message(const std::string& text, MessageIcon icon)
{
    ShowBox(text, AskButtons::Ok, icon);
}

Answer QtUiServices::Ask(const std::string& text, AskButtons buttons, MessageIcon icon)
{
    return AnswerOf(ShowBox(text, buttons, icon), buttons);
}

void QtUiServices::Status(const std::string& text)
{
    if (statusSink_)
        statusSink_(QString::fromStdString(text));
}

void QtUiServices::StatusPane(int pane, const std::string& text)
{
    if (paneSink_)
        paneSink_(pane, QString::fromStdString(text));
}

void QtUiServices::StatusPointNumber(int number)
{
    if (pointNumberSink_)
        pointNumberSink_(number);
}

void QtUiServices::WaitCursor(bool on)
{
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtUiServices::Progress(long done, long total)
{
    if (progressSink_)
        progressSink_(done, total);
}

void QtUiServices::ProcessPendingEvents()
{
    const bool outer = lettingEventsThrough_;
    const int outerLoopLevel = pumpLoopLevel_;
    lettingEventsThrough_ = true;
    pumpLoopLevel_ = QThread::currentThread()->loopLevel();
    QCoreApplication::processEvents();
    lettingEventsThrough_ = outer;
    pumpLoopLevel_ = outerLoopLevel;
    if (!outer)
        ReleaseHeldEvents();
}

void QtUiServices::ReleaseHeldEvents()
{
    std::vector<HeldEvent> held = std::exchange(heldEvents_, {});
    for (HeldEvent& event : held) {
        if (event.receiver.isNull())
            continue;
        if (event.event == nullptr)
            event.receiver->deleteLater();
        else
            QCoreApplication::postEvent(event.receiver.data(), event.event.release());
    }
}

bool QtUiServices::EscapePressed()
{
    ProcessPendingEvents();
    if (escapePresses_ == 0)
        return false;
    --escapePresses_;
    return true;
}

bool QtUiServices::eventFilter(QObject* watched, QEvent* event)
{
    // Inside a dialog's own event loop, opened while events were let through, the dialog takes
    // everything as usual.
    if (!lettingEventsThrough_ || QThread::currentThread()->loopLevel() != pumpLoopLevel_)
        return QObject::eventFilter(watched, event);
    if (IsEscapeKey(*event)) {
        // A press reaches its window first and then the widgets it propagates through: count it at
        // the window only, so that each press counts once.
        if (event->type() == QEvent::KeyPress && watched->isWindowType())
            ++escapePresses_;
        return QObject::eventFilter(watched, event);
    }
    // The operation's own objects stay as they are while it runs: no window closes and nothing
    // deleted later goes before the operation ends. Other input waits until then.
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::DeferredDelete) {
        heldEvents_.push_back({watched, nullptr});
        return true;
    }
    if (IsUserInput(*event)) {
        heldEvents_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm
