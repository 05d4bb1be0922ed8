/*
 * Drives QtUiServices through real Qt widgets: modal questions and messages, the status and
 * progress sinks, and Escape presses during a long operation. Ask() and Message() block until
 * their box closes, so a BoxWatcher has to exist before the call; its timer fires inside the box's
 * event loop, records what is shown and dismisses it, and the test reads Seen() after the call
 * returns. The Escape tests queue a press with a zero timer, which runs only when EscapePressed()
 * or ProcessPendingEvents() lets events through.
 */
#include "platform/ui/QtUiServices.h"

#include "testing/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qm {
namespace {

// What a test saw of the message box it dismissed.
struct SeenBox {
    // Stays false when no box came up, in which case the other fields hold only their defaults and
    // prove nothing.
    bool seen = false;
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Watches for the message box that the code under test is about to show modally, notes what it
// shows and hands it to dismiss. Lives as long as the scope it is made in.
class BoxWatcher {
public:
    // The timer's callback captures this, so the object must not move once built. QTimer can be
    // neither copied nor moved, so the compiler enforces that.
    explicit BoxWatcher(std::function<void(QMessageBox&)> dismiss) : dismiss_(std::move(dismiss))
    {
        timer_.callOnTimeout([this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before dismiss_ runs, because a dismissal that processes events, such as a
            // simulated key press, could otherwise let the timer fire again on the same box.
            timer_.stop();
            // Copied out now, since the box may be gone by the time the test looks at Seen().
            // defaultButton() can be null, and then NoButton is recorded.
            seen_ = {true,
                     box->windowTitle(),
                     box->text(),
                     box->textFormat(),
                     box->icon(),
                     box->standardButtons(),
                     box->defaultButton() ? box->standardButton(box->defaultButton())
                                          : QMessageBox::NoButton};
            dismiss_(*box);
        });
        timer_.start(5);
    }

    const SeenBox& Seen() const { return seen_; }

private:
    std::function<void(QMessageBox&)> dismiss_;
    QTimer timer_;
    SeenBox seen_;
};

// The watcher is built directly in the caller's variable, so the this pointer held by its timer
// callback stays valid. The button must be among those shown, since button() gives null for an
// absent one.
BoxWatcher ClickOn(QMessageBox::StandardButton button)
{
    return BoxWatcher([button](QMessageBox& box) { box.button(button)->click(); });
}

TEST(QtUiServices, AskShowsTheButtonSetAndReturnsTheClickedAnswer)
{
    QtUiServices ui;
    ASSERT_EQ(&UiServices::Current(), &ui);

    using B = QMessageBox;
    // One click on one button set. first is the button expected to be the default, so for
    // YesNoCancel it stays Yes whichever of the three is clicked.
    struct Case {
        AskButtons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton first;
        QMessageBox::StandardButton click;
        Answer expected;
    };
    const Case cases[] = {
        {AskButtons::Ok, B::Ok, B::Ok, B::Ok, Answer::Ok},
        {AskButtons::OkCancel, B::Ok | B::Cancel, B::Ok, B::Ok, Answer::Ok},
        {AskButtons::OkCancel, B::Ok | B::Cancel, B::Ok, B::Cancel, Answer::Cancel},
        {AskButtons::YesNo, B::Yes | B::No, B::Yes, B::Yes, Answer::Yes},
        {AskButtons::YesNo, B::Yes | B::No, B::Yes, B::No, Answer::No},
        {AskButtons::YesNoCancel, B::Yes | B::No | B::Cancel, B::Yes, B::Yes, Answer::Yes},
        {AskButtons::YesNoCancel, B::Yes | B::No | B::Cancel, B::Yes, B::No, Answer::No},
        {AskButtons::YesNoCancel, B::Yes | B::No | B::Cancel, B::Yes, B::Cancel, Answer::Cancel},
        {AskButtons::RetryCancel, B::Retry | B::Cancel, B::Retry, B::Retry, Answer::Retry},
        {AskButtons::RetryCancel, B::Retry | B::Cancel, B::Retry, B::Cancel, Answer::Cancel},
        {AskButtons::AbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::Abort, B::Abort, Answer::Abort},
        {AskButtons::AbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::Abort, B::Retry, Answer::Retry},
        {AskButtons::AbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::Abort, B::Ignore, Answer::Ignore},
        {AskButtons::RetryCancelDiscard, B::Retry | B::Cancel | B::Discard, B::Retry, B::Retry,
         Answer::Retry},
        {AskButtons::RetryCancelDiscard, B::Retry | B::Cancel | B::Discard, B::Retry, B::Cancel,
         Answer::Cancel},
        {AskButtons::RetryCancelDiscard, B::Retry | B::Cancel | B::Discard, B::Retry, B::Discard,
         Answer::Discard},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh watcher, since one stops its timer after the first box.
        const BoxWatcher watcher = ClickOn(c.click);
        const Answer answer = ui.Ask("Overwrite point 12?", c.buttons, MessageIcon::Question);
        ASSERT_TRUE(watcher.Seen().seen);
        EXPECT_EQ(answer, c.expected) << "clicked " << c.click;
        EXPECT_EQ(watcher.Seen().buttons, c.shown);
        EXPECT_EQ(watcher.Seen().defaultButton, c.first);
        EXPECT_EQ(watcher.Seen().title, "Quillmark");
        EXPECT_EQ(watcher.Seen().icon, QMessageBox::Question);
    }
}

TEST(QtUiServices, TheDiscardButtonClosesWithoutSaving)
{
    QtUiServices ui;
    QString text;
    // SeenBox holds no button captions, so this watcher reads the caption itself while the box is
    // still open.
    const BoxWatcher watcher([&text](QMessageBox& box) {
        text = box.button(QMessageBox::Discard)->text();
        EXPECT_FALSE(test::SaveScreenshot(box, "close-failed-question").empty());
        box.button(QMessageBox::Discard)->click();
    });
    EXPECT_EQ(ui.Ask("The job smith could not be saved completely:\nCannot write the file /jobs/smith.mde: "
                     "cannot create a temporary file in /jobs/ (Permission denied)\n\nRetry to try again, "
                     "Cancel to keep the job open, or Close without saving to close it and leave the files "
                     "that failed as they are on disk.",
                     AskButtons::RetryCancelDiscard, MessageIcon::Error),
              Answer::Discard);
    EXPECT_EQ(text, "Close without saving");
}

TEST(QtUiServices, EscapeInAQuestionGivesTheCautiousAnswer)
{
    QtUiServices ui;
    for (const AskButtons buttons :
         {AskButtons::Ok, AskButtons::OkCancel, AskButtons::YesNo, AskButtons::YesNoCancel,
          AskButtons::RetryCancel, AskButtons::AbortRetryIgnore}) {
        // The key goes to the box's window rather than to a button, so the box's own handling of
        // Escape picks the answer.
        const BoxWatcher watcher(
            [](QMessageBox& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Escape); });
        // CautiousAnswer() supplies the expectation, so the box and that function must agree for
        // each button set listed.
        EXPECT_EQ(ui.Ask("Delete the job?", buttons, MessageIcon::Warning), CautiousAnswer(buttons));
        ASSERT_TRUE(watcher.Seen().seen);
    }
    // That Escape answered the box; it is not a request to stop a long operation.
    EXPECT_FALSE(ui.EscapePressed());
}

TEST(QtUiServices, MessageShowsThePlainUtf8TextWithItsIcon)
{
    QtUiServices ui;
    struct Case {
        MessageIcon icon;
        QMessageBox::Icon shown;
    };
    const Case cases[] = {
        {MessageIcon::None, QMessageBox::NoIcon},       {MessageIcon::Information, QMessageBox::Information},
        {MessageIcon::Warning, QMessageBox::Warning},   {MessageIcon::Error, QMessageBox::Critical},
        {MessageIcon::Question, QMessageBox::Question},
    };
    for (const Case& c : cases) {
        const BoxWatcher watcher = ClickOn(QMessageBox::Ok);
        // The angle brackets could be taken for markup if the box guessed the format. The space
        // after \x93 matters too: a hex escape swallows every hex digit that follows, and the b of
        // bearing is one.
        ui.Message("Point <12> \xE2\x80\x93 bearing 45\xC2\xB0", c.icon);  // an en dash, a degree sign
        ASSERT_TRUE(watcher.Seen().seen);
        EXPECT_EQ(watcher.Seen().icon, c.shown);
        EXPECT_EQ(watcher.Seen().buttons, QMessageBox::Ok);
        EXPECT_EQ(watcher.Seen().title, "Quillmark");
        EXPECT_EQ(watcher.Seen().text, QStringLiteral(u"Point <12> \u2013 bearing 45\u00B0"));
        EXPECT_EQ(watcher.Seen().textFormat, Qt::PlainText);
    }
}

TEST(QtUiServices, AJobPathWithAccentsShowsAsItIsNamed)
{
    QtUiServices ui;
    // The path as the file system names it: UTF-8.
    const std::string path = "/home/surveyor/Vermessung M\xC3\xBCller/Grenz\xC3\xA9/db.LOT7";
    const BoxWatcher watcher([](QMessageBox& box) {
        EXPECT_FALSE(test::SaveScreenshot(box, "message-box-accented-job-path").empty());
        box.button(QMessageBox::Ok)->click();
    });
    ui.Message("Cannot open the file " + path + ".", MessageIcon::Error);
    ASSERT_TRUE(watcher.Seen().seen);
    EXPECT_EQ(
        watcher.Seen().text,
        QStringLiteral(u"Cannot open the file /home/surveyor/Vermessung M\u00FCller/Grenz\u00E9/db.LOT7."));

    std::vector<QString> texts;
    // The sink gets a QString, so the UTF-8 bytes are already decoded when it runs: \xC3\xBC
    // arrives as the single character U+00FC.
    ui.SetStatusSink([&](const QString& text) { texts.push_back(text); });
    ui.Status("file " + path);
    EXPECT_EQ(texts, std::vector<QString>{
                         QStringLiteral(u"file /home/surveyor/Vermessung M\u00FCller/Grenz\u00E9/db.LOT7")});
}

TEST(QtUiServices, StatusAndProgressReachTheirSinks)
{
    QtUiServices ui;
    UiServices::Current().Status("Please Wait");  // no sink yet: goes nowhere

    std::vector<QString> texts;
    std::vector<std::pair<long, long>> progress;
    // Both lambdas write to locals by reference, so no status or progress may be sent once this
    // scope ends.
    ui.SetStatusSink([&](const QString& text) { texts.push_back(text); });
    ui.SetProgressSink([&](long done, long total) { progress.emplace_back(done, total); });

    UiServices::Current().Status("Contouring \xE2\x80\x93 surface 2");
    UiServices::Current().Status("");
    UiServices::Current().Progress(40, 200);
    UiServices::Current().Progress(0, 0);

    // "Please Wait" is absent because it was sent before the sink was set and is not replayed. The
    // empty status does arrive; QString() compares equal to an empty string, null or not.
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral(u"Contouring \u2013 surface 2"), QString()}));
    EXPECT_EQ(progress, (std::vector<std::pair<long, long>>{{40, 200}, {0, 0}}));
}

// Gives each test a window that is shown and exposed, since a window handle is needed to deliver
// keys the way the window system does.
class EscapeDuringAnOperation : public testing::Test {
protected:
    void SetUp() override
    {
        view_.resize(200, 100);
        view_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }

    // The key as the window system delivers it while the operation lets events through.
    void PressDuringNextPoll(Qt::Key key, int times = 1)
    {
        // A zero timer waits for the next event processing, so nothing is pressed until the test
        // polls. With times 2 both presses arrive in the same poll. view_ is the timer's context,
        // so its destruction cancels a pending press.
        QTimer::singleShot(0, &view_, [this, key, times] {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(view_.windowHandle(), key);
        });
    }

    QtUiServices ui_;
    QWidget view_;
};

TEST_F(EscapeDuringAnOperation, EachPressStopsOnce)
{
    PressDuringNextPoll(Qt::Key_Escape);
    EXPECT_TRUE(ui_.EscapePressed());
    EXPECT_FALSE(ui_.EscapePressed());

    // Two presses within one poll are counted, not merged: the first call returns true and leaves
    // one, the second uses it up, the third finds none.
    PressDuringNextPoll(Qt::Key_Escape, 2);
    EXPECT_TRUE(ui_.EscapePressed());
    EXPECT_TRUE(ui_.EscapePressed());
    EXPECT_FALSE(ui_.EscapePressed());
}

TEST_F(EscapeDuringAnOperation, APressSeenWhileHandlingPendingEventsCountsAtTheNextPoll)
{
    PressDuringNextPoll(Qt::Key_Escape);
    ui_.ProcessPendingEvents();
    EXPECT_TRUE(ui_.EscapePressed());
    EXPECT_FALSE(ui_.EscapePressed());
}

TEST_F(EscapeDuringAnOperation, OtherInputClosesAndDeletionsWaitUntilTheOperationHasLetEventsThrough)
{
    auto* edit = new QLineEdit(&view_);
    edit->show();
    edit->setFocus();
    QPointer<QWidget> doomed = new QWidget(&view_);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Starts true, so that a false afterwards shows both that the lambda ran and that close() was
    // refused.
    bool closed = true;
    QTimer::singleShot(0, &view_, [&] {
        QTest::keyClicks(edit, QStringLiteral("ab"));
        doomed->deleteLater();
        closed = window.close();
    });
    ui_.ProcessPendingEvents();
    EXPECT_EQ(edit->text(), QString()) << "typing waits";
    EXPECT_FALSE(doomed.isNull()) << "the deletion waits";
    EXPECT_FALSE(closed) << "a close is refused";
    EXPECT_TRUE(window.isVisible());

    // Afterwards the event loop delivers what waited.
    QCoreApplication::processEvents();
    // processEvents() does not guarantee delivery of deferred deletions, so they are asked for by
    // event type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    EXPECT_TRUE(doomed.isNull());
    EXPECT_TRUE(window.close());
}

TEST_F(EscapeDuringAnOperation, OtherKeysAndEarlierPressesDoNotStopIt)
{
    PressDuringNextPoll(Qt::Key_Return);
    EXPECT_FALSE(ui_.EscapePressed());

    // Pressed while no operation runs: it belongs to the window that got it.
    QTest::keyClick(view_.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(ui_.EscapePressed());
}

}  // namespace
}  // namespace qm
