/*
 * Tests the splash window from showing to closing: by a key, a mouse button, its timer, a direct
 * call or the end of its main window. The splash on show and the on/off switch are reached through
 * static functions and outlast a test, so the fixture switches the splash on beforehand and hides
 * it and switches it off afterwards. A recording window plays the main window, which lets a test
 * tell an input the splash swallowed from one it passed on. The distributor and version texts come
 * from the profile, which is pointed at a temporary file.
 */
#include "shell/SplashWindow.h"

#include "platform/Profile.h"

#include "testing/Screenshots.h"
#include "testing/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace qm::test {

namespace {

// Stands in for the main window: records the keys and mouse buttons that reach it, and has a
// shortcut of its own (F5) that works whichever window of the program is active.
class RecordingWindow final : public QWidget {
public:
    RecordingWindow()
    {
        shortcut_.setShortcut(Qt::Key_F5);
        // With this context the shortcut works even while the splash is the active window, so a
        // shortcut that stays silent was really held back.
        shortcut_.setShortcutContext(Qt::ApplicationShortcut);
        addAction(&shortcut_);
        QObject::connect(&shortcut_, &QAction::triggered, [this] { ++shortcutsFired; });
    }

    std::vector<int> keys;
    std::vector<Qt::MouseButton> buttons;
    int shortcutsFired = 0;

protected:
    // The base handler is not called, so a recorded key stops here and is not passed on to a
    // parent.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
    void mousePressEvent(QMouseEvent* event) override { buttons.push_back(event->button()); }

private:
    QAction shortcut_;
};

// Returns true as soon as the splash is gone, or false when the time runs out. Events are
// processed while waiting, which lets the splash's timer fire.
bool WaitUntilNoSplash(int milliseconds)
{
    return QTest::qWaitFor([] { return CSplashWindow::Current() == nullptr; }, milliseconds);
}

class SplashWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The location is set before a splash is shown, since the splash takes its texts from the
        // profile.
        Profile::SetLocationForTests((temp_ / "profile.ini").string());
        CSplashWindow::EnableSplashScreen(true);
        window_.resize(800, 600);
        window_.show();
        window_.activateWindow();
        // Keys and shortcuts depend on the active window, and activation can take a while to come
        // from the window system.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the splash is hidden while its parent
        // window still exists.
        CSplashWindow::HideSplashScreen();
        CSplashWindow::EnableSplashScreen(false);
        Profile::SetLocationForTests("");
    }

    // Shows the splash over the window; it is shown at once.
    CSplashWindow& ShowSplash()
    {
        CSplashWindow::ShowSplashScreen(&window_);
        CSplashWindow* splash = CSplashWindow::Current();
        EXPECT_NE(splash, nullptr);
        EXPECT_TRUE(splash != nullptr && splash->isVisible());
        return *splash;
    }

    TempFolder temp_;
    RecordingWindow window_;
};

TEST_F(SplashWindowTest, ShowsNothingWhenSwitchedOff)
{
    // Undoes the switch made in SetUp. With it off, no splash is created, not even a hidden one
    // among the window's children.
    CSplashWindow::EnableSplashScreen(false);
    CSplashWindow::ShowSplashScreen(&window_);
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    EXPECT_EQ(window_.findChild<CSplashWindow*>(), nullptr);
}

TEST_F(SplashWindowTest, ShowsOneFramelessPictureCentredOnTheMainWindow)
{
    CSplashWindow& splash = ShowSplash();
    EXPECT_EQ(splash.parentWidget(), &window_);
    // The splash has a parent and is still a window of its own: the parent ties its lifetime to
    // the main window without placing it inside.
    EXPECT_TRUE(splash.isWindow());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
    EXPECT_EQ(splash.size(), QSize(400, 260));
    EXPECT_EQ(splash.frameGeometry().center(), window_.frameGeometry().center());

    // The call neither replaces the splash nor adds another child to the window.
    CSplashWindow::ShowSplashScreen(&window_);
    EXPECT_EQ(CSplashWindow::Current(), &splash) << "a second call leaves the one shown";
    EXPECT_EQ(window_.findChildren<CSplashWindow*>().size(), 1);
}

TEST_F(SplashWindowTest, IsCentredOnTheScreenWhileTheMainWindowIsNotShownYet)
{
    RecordingWindow hidden;
    hidden.resize(300, 200);
    CSplashWindow::ShowSplashScreen(&hidden);
    CSplashWindow* splash = CSplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    // A window that has not been shown has no settled place to centre on, so its screen is used
    // instead.
    EXPECT_EQ(splash->frameGeometry().center(), hidden.screen()->availableGeometry().center());
    // The parent here is a local that goes before TearDown, so the splash is closed while it still
    // exists.
    CSplashWindow::HideSplashScreen();
}

TEST_F(SplashWindowTest, PaintsTheDistributorLinesAndVersion107ByDefault)
{
    const CSplashWindow& splash = ShowSplash();
    // Labels and values alternate, with the version last. An empty value keeps its entry, so the
    // values stay at indexes 1, 3 and 5 and the version at 6, where the next test reads them.
    const std::vector<std::pair<QPoint, QString>> expected = {
        {{20, 20}, "Distributor:"}, {{120, 20}, ""}, {{20, 40}, "Telephone:"}, {{120, 40}, ""},
        {{20, 60}, "Fax:"},         {{120, 60}, ""}, {{250, 235}, "1.07"},
    };
    ASSERT_EQ(splash.Texts().size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(splash.Texts()[index].baseline, expected[index].first) << index;
        EXPECT_EQ(splash.Texts()[index].text, expected[index].second) << index;
    }
}

TEST_F(SplashWindowTest, PaintsTheDistributorAndVersionOfTheProfile)
{
    Profile& profile = Profile::Instance();
    ASSERT_TRUE(profile.WriteProfileString("Distributor", "Name", "Example Survey Supplies Ltd"));
    // The section is written in lower case here and its value is still found, so case does not
    // matter in section names.
    ASSERT_TRUE(profile.WriteProfileString("distributor", "Telephone", "+44 1632 960000"));
    ASSERT_TRUE(profile.WriteProfileString("Distributor", "Fax", "+44 1632 960001"));
    ASSERT_TRUE(profile.WriteProfileString("Options", "VERSION", "2.40"));

    CSplashWindow& splash = ShowSplash();
    const QString values[] = {splash.Texts()[1].text, splash.Texts()[3].text, splash.Texts()[5].text,
                              splash.Texts()[6].text};
    EXPECT_EQ(values[0], QStringLiteral("Example Survey Supplies Ltd"));
    EXPECT_EQ(values[1], QStringLiteral("+44 1632 960000"));
    EXPECT_EQ(values[2], QStringLiteral("+44 1632 960001"));
    EXPECT_EQ(values[3], QStringLiteral("2.40"));

    // The picture fills the window, and the texts are painted in dark ink over its pale paper.
    const QImage image = splash.grab().toImage();
    // The bottom and right of a QRect are its last row and column, hence the <= in both loops.
    const auto darkPixels = [&image](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
        return count;
    };
    EXPECT_GT(qGray(image.pixel(10, 30)), 200) << "paper behind the distributor lines";
    // The areas follow from the baselines: each starts 12 pixels above one and is 14 high.
    // Baseline 20 gives rows 8 to 21, baseline 60 starts at 48 and baseline 235 at 223.
    EXPECT_GT(darkPixels(QRect(20, 8, 80, 14)), 20) << "\"Distributor:\"";
    EXPECT_GT(darkPixels(QRect(120, 48, 100, 14)), 20) << "the fax number";
    EXPECT_GT(darkPixels(QRect(250, 223, 30, 14)), 10) << "the version";
    EXPECT_EQ(darkPixels(QRect(340, 8, 50, 14)), 0) << "nothing beyond the texts";
    EXPECT_FALSE(SaveScreenshot(splash, "splash-window").empty());
}

TEST_F(SplashWindowTest, AKeyPressClosesTheSplashAndNeverReachesTheMainWindow)
{
    // The splash may be deleted after it closes; a QPointer then turns null, where a plain pointer
    // would dangle.
    QPointer<CSplashWindow> splash = &ShowSplash();
    // The key goes to the main window and not to the splash, which must catch it on the way.
    QTest::keyClick(&window_, Qt::Key_A);
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    EXPECT_TRUE(splash.isNull() || splash->isHidden());
    EXPECT_TRUE(window_.keys.empty());

    QTest::keyClick(&window_, Qt::Key_B);
    EXPECT_EQ(window_.keys, std::vector<int>{Qt::Key_B}) << "the next key goes to the main window";

    // An object passed to deleteLater goes when its deferred event is handled. Sending such events
    // here saves waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "the closed splash is deleted";

    CSplashWindow& active = ShowSplash();
    QTest::keyClick(&active, Qt::Key_Escape);
    EXPECT_EQ(CSplashWindow::Current(), nullptr) << "a key sent to the splash itself";
    EXPECT_EQ(window_.keys, std::vector<int>{Qt::Key_B});
}

TEST_F(SplashWindowTest, TheKeyThatClosesTheSplashFiresNoShortcut)
{
    ShowSplash();
    // Qt tries shortcuts before it delivers a key press, so the splash has to take the key earlier
    // than the window's own key handler would see it.
    QTest::keyClick(&window_, Qt::Key_F5);
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    EXPECT_EQ(window_.shortcutsFired, 0);

    QTest::keyClick(&window_, Qt::Key_F5);
    EXPECT_EQ(window_.shortcutsFired, 1) << "the shortcut works once the splash is gone";
}

TEST_F(SplashWindowTest, LeftRightAndMiddlePressesCloseTheSplashAndAreTaken)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        for (const bool onSplash : {false, true}) {
            // Each click closes the splash, so a new one is shown for each of the six pairs of
            // button and target.
            CSplashWindow& splash = ShowSplash();
            QTest::mouseClick(onSplash ? static_cast<QWidget*>(&splash) : &window_, button);
            EXPECT_EQ(CSplashWindow::Current(), nullptr) << button << (onSplash ? " on the splash" : "");
        }
    }
    // Half of the clicks were aimed at this window, and none of them arrived.
    EXPECT_TRUE(window_.buttons.empty());

    QTest::mouseClick(&window_, Qt::LeftButton);
    EXPECT_EQ(window_.buttons, std::vector<Qt::MouseButton>{Qt::LeftButton});
}

TEST_F(SplashWindowTest, OtherButtonsMovesAndKeyReleasesLeaveTheSplash)
{
    CSplashWindow& splash = ShowSplash();
    QTest::mouseClick(&window_, Qt::BackButton);
    QTest::mouseMove(&window_, QPoint(30, 40));
    // A release is sent on its own, because keyClick would begin with a press and close the
    // splash.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&window_, &release);
    EXPECT_EQ(CSplashWindow::Current(), &splash);
    EXPECT_EQ(window_.buttons, std::vector<Qt::MouseButton>{Qt::BackButton}) << "passed on";
}

TEST_F(SplashWindowTest, ClosesItselfWhenItsTimeIsUp)
{
    // The default is read from the splash, which spares the test a wait of four seconds.
    EXPECT_EQ(ShowSplash().CloseAfter(), std::chrono::milliseconds(4000)) << "four seconds unless told";
    // This splash must go first: showing another while one is up leaves the old one in place, with
    // its 4000 ms.
    CSplashWindow::HideSplashScreen();

    CSplashWindow::ShowSplashScreen(&window_, std::chrono::milliseconds(150));
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    // 20 ms is well short of the 150 ms allowed, and the wait below is far longer, so a slow
    // machine does not upset the result.
    QTest::qWait(20);
    EXPECT_NE(CSplashWindow::Current(), nullptr) << "still shown before its time";
    EXPECT_TRUE(WaitUntilNoSplash(2000)) << "gone once its time is up";
}

// The main frame is shown maximised after the splash is placed: the splash follows the frame as
// shown, where it used to stay centred on the frame's size before.
TEST_F(SplashWindowTest, StaysCentredWhenTheMainWindowIsMaximisedOrMoved)
{
    // Starts from a normal window of known size, so that maximising it really moves its centre.
    window_.showNormal();
    window_.setGeometry(40, 30, 400, 300);
    QApplication::processEvents();
    CSplashWindow& splash = ShowSplash();
    EXPECT_EQ(splash.frameGeometry().center(), window_.frameGeometry().center());

    window_.showMaximized();
    // The window system may maximise with a delay. The state is awaited first, and the events
    // still pending are handled before the centres are compared.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_.isMaximized(); }, 2000));
    QApplication::processEvents();
    EXPECT_EQ(splash.frameGeometry().center(), window_.frameGeometry().center()) << "maximised";

    window_.showNormal();
    window_.setGeometry(100, 80, 500, 400);
    QApplication::processEvents();
    EXPECT_EQ(splash.frameGeometry().center(), window_.frameGeometry().center()) << "moved";
}

TEST_F(SplashWindowTest, HideSplashScreenClosesItAndASecondSplashCanFollow)
{
    CSplashWindow& first = ShowSplash();
    CSplashWindow::HideSplashScreen();
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    // Read before the wait below, which runs the event loop and may delete the closed splash.
    EXPECT_TRUE(first.isHidden());
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window_; }, 1000))
        << "the main window is active again";
    CSplashWindow::HideSplashScreen();  // none shown: nothing happens

    CSplashWindow& second = ShowSplash();
    EXPECT_TRUE(second.isVisible());
}

TEST_F(SplashWindowTest, AMainWindowThatGoesTakesItsSplashWithIt)
{
    // Held by pointer so that the test can destroy it while its splash is still up.
    auto main = std::make_unique<RecordingWindow>();
    main->show();
    CSplashWindow::ShowSplashScreen(main.get());
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    // The splash is deleted as a child of the window, without a call to hide it, and must still
    // clear the pointer that Current returns.
    main.reset();
    EXPECT_EQ(CSplashWindow::Current(), nullptr);

    // A filter left installed would swallow this key, as it does while a splash is up.
    QTest::keyClick(&window_, Qt::Key_C);
    EXPECT_EQ(window_.keys, std::vector<int>{Qt::Key_C}) << "no filter is left behind";
    // Another splash can still be shown after one that was deleted in this way.
    ShowSplash();
}

}  // namespace

}  // namespace qm::test
