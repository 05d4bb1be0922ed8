/*
 * Feeds a plan view with made-up tablet events and checks how it turns them into calibrations,
 * captured points and picks. SendTablet builds an event at a tablet position and hands it to the
 * view, whose digitizer converts the position to ground coordinates; a press may then store a
 * point in the document under the status bar's point number. Digitising starts either from two
 * control points entered in dialogs or from a calibration file written beforehand. The tests then
 * read the point store, the digitizer's enabled state and the texts recorded by ui_.
 */
#include "Qm1ViewTesting.h"

#include "cogo/DigitizerCalibrationFile.h"
#include "cogo/ui/DigitizerControlPointsDlg.h"
#include "document/Commands.h"
#include "edit/ui/PointPrompts.h"
#include "shell/MainStatusBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QTabletEvent>
#include <QTimer>

#include <functional>

namespace qm::test {
namespace {

// Adds a simulated puck and a private folder for the calibration file to the view fixture, so a
// test neither reads nor overwrites a calibration kept elsewhere.
class Qm1ViewDigitizerTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        variable_ = std::make_unique<ScopedEnvironment>("QM_VARIABLE_DIR", variableFolder_.Folder());
    }
    void TearDown() override
    {
        // The base goes first, so the program is taken down while the variable still points to the
        // temporary folder; the variable is released after that.
        Qm1ViewTest::TearDown();
        variable_.reset();
    }

    // Sends the view a tablet event at a tablet position (screen pixels, y upwards).
    void SendTablet(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        // QRect's bottom() is the last row inside, one less than top plus height, hence the 1. On
        // a screen 1080 high that starts at 0, a tablet y of 100 becomes the global y 980.
        const int bottom = view_->screen()->geometry().bottom() + 1;
        const QPointF global(x, bottom - y);
        const QPointF local = view_->mapFromGlobal(global);
        // The buttons argument is the state after the event, so a release has none held down,
        // while button still names the one that was let go.
        QTabletEvent event(type, &puck_, local, global, 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, button,
                           type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(button));
        // sendEvent returns once the view has handled the event, so the local event object lives
        // long enough and results can be checked straight away.
        QApplication::sendEvent(view_, &event);
    }
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        SendTablet(QEvent::TabletPress, x, y, button);
        SendTablet(QEvent::TabletRelease, x, y, button);
    }

    // Acts on the modal dialog the next press opens.
    void OnNextDialog(const std::function<void(CDigitizerControlPointsDlg&)>& act)
    {
        // Must be called before the press, which doesn't return while its modal dialog is open;
        // the timer then fires inside the dialog's event loop. act is captured by copy because the
        // caller's function object may be gone by then.
        QTimer::singleShot(0, view_, [act] {
            auto* dialog = qobject_cast<CDigitizerControlPointsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
    static void Fill(CDigitizerControlPointsDlg& dialog, const char* easting, const char* northing)
    {
        dialog.findChild<QLineEdit*>(QStringLiteral("easting"))->setText(QLatin1String(easting));
        dialog.findChild<QLineEdit*>(QStringLiteral("northing"))->setText(QLatin1String(northing));
    }
    static void Click(CDigitizerControlPointsDlg& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }

    // Digitising with the stored calibration: ground = (1000 + x, 2000 + y), tolerance 2.
    CQm1View& DigitiseFromStored()
    {
        CQm1View& view = Open(GridJob());
        // The values are a, b, the shifts east and north, and the minimum distance between points.
        // The file has to exist before the command below reads it. Tablet position (50, 60) then
        // lies at ground (1050, 2060).
        EXPECT_TRUE(WriteDigitizerCalibration(variableFolder_.Folder() + "digitset",
                                              {1.0, 0.0, 1000.0, 2000.0, 2.0}, nullptr));
        SendTablet(QEvent::TabletMove, 0, 0);
        RunCommand(command::kUseExistingConfiguration);
        // The first captured point gets the number 700 and the next one 701; the tests look the
        // points up by these numbers.
        Frame().StatusBar()->SetPointNumber(700);
        return view;
    }

    // Gives 0xFFFF when the job has no point of that number, which the tests use to show that
    // nothing was captured.
    std::uint16_t RecordOf(int number) { return document_->m_pointStore.FindByNumber(number); }

    QPointingDevice puck_{QStringLiteral("test puck"),
                          7,
                          QInputDevice::DeviceType::Puck,
                          QPointingDevice::PointerType::Cursor,
                          QInputDevice::Capability::Position,
                          1,
                          3};
    // Declared before variable_, so it is destroyed after it and the folder outlasts the setting
    // that names it.
    TempFolder variableFolder_;
    std::unique_ptr<ScopedEnvironment> variable_;
};

TEST_F(Qm1ViewDigitizerTest, TwoControlPointsAndFinishShowTheTabletsGroundArea)
{
    CQm1View& view = Open(GridJob());
    SendTablet(QEvent::TabletMove, 0, 0);
    RunCommand(command::kConfigureDigitizing);
    ASSERT_EQ(view.m_digitizing, 1);
    ASSERT_EQ(view.m_digitizerSetup, 1);

    OnNextDialog([](CDigitizerControlPointsDlg& dialog) {
        // One control point can't fix both scale and position, so Finish stays disabled in the
        // first dialog.
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("finish"))->isEnabled());
        Fill(dialog, "1000", "2000");
        Click(dialog, "next");
    });
    Press(100, 100);
    EXPECT_EQ(view.m_digitizer->GetControlPointCount(), 1);
    EXPECT_EQ(ui_.StatusTexts().back(), "Click on control point 2");
    EXPECT_TRUE(view.m_digitizer->IsEnabled());

    // The two presses are 100 pixels apart along x and their ground points 100 m apart in easting,
    // so the scale is 1 without rotation. The shifts follow from the first point: 1000 - 100 = 900
    // and 2000 - 100 = 1900.
    OnNextDialog([](CDigitizerControlPointsDlg& dialog) {
        Fill(dialog, "1100", "2000");
        Click(dialog, "finish");
    });
    Press(200, 100);
    EXPECT_EQ(view.m_digitizerSetup, 0);
    // a = 1, b = 0, tE = 900, tN = 1900: the screen's corners on the ground.
    const QRect screen = view.screen()->geometry();
    const WorldExtents window = view.m_transforms.Window();
    // The window may be larger than the tablet's area, as the view has its own proportions, so it
    // is checked to contain the corners rather than to match them. The 1e-6 allows for rounding.
    EXPECT_LE(window.minE, 900.0 + 1e-6);
    EXPECT_GE(window.maxE, 900.0 + screen.width() - 1e-6);
    EXPECT_LE(window.minN, 1900.0 + 1e-6);
    EXPECT_GE(window.maxN, 1900.0 + screen.height() - 1e-6);
    EXPECT_TRUE(std::filesystem::exists(variableFolder_.Path() / "digitset"));
}

TEST_F(Qm1ViewDigitizerTest, PointsAreCapturedOnlyBeyondTheMinimumDistance)
{
    CQm1View& view = DigitiseFromStored();
    ASSERT_EQ(view.m_digitizing, 1);
    Press(50, 60);
    const std::uint16_t first = RecordOf(700);
    ASSERT_NE(first, 0xFFFF) << "the first press always captures";
    EXPECT_DOUBLE_EQ(document_->m_pointStore.GetEasting(first), 1050.0);
    EXPECT_DOUBLE_EQ(document_->m_pointStore.GetNorthing(first), 2060.0);
    // A tablet gives a position but no height, so both heights are stored as null values, not as
    // 0.
    EXPECT_TRUE(IsNullValue(document_->m_pointStore.GetHeight(first)));
    EXPECT_TRUE(IsNullValue(document_->m_pointStore.GetDesignHeight(first)));

    Press(52, 60);  // exactly the minimum distance
    EXPECT_EQ(RecordOf(701), 0xFFFF);
    // The distance counts from the last captured point, x = 50, which gives 3 and is enough.
    // Counted from the refused press at 52 it would be 1, and this point would be refused too.
    Press(53, 60);
    EXPECT_NE(RecordOf(701), 0xFFFF);
    EXPECT_EQ(ui_.PaneTexts().at(1), "d1053.000");
}

TEST_F(Qm1ViewDigitizerTest, ButtonOneSuspendsTheTabletAndAMissingPacketSaysRetZero)
{
    CQm1View& view = DigitiseFromStored();
    Press(10, 10, Qt::RightButton);
    EXPECT_FALSE(view.m_digitizer->IsEnabled());
    Press(50, 60);
    EXPECT_EQ(RecordOf(700), 0xFFFF) << "nothing is captured while suspended";
    view.m_digitizer->Resume();
    // No packet with this number is waiting, so the handler returns 0 and shows that result in the
    // pane.
    EXPECT_EQ(view.OnDigitizerPacket(9999), 0);
    EXPECT_EQ(ui_.PaneTexts().at(3), "ret 0");
}

TEST_F(Qm1ViewDigitizerTest, ZoomAndPanSuspendTheTabletUntilTheirBoxOrLineIsDone)
{
    CQm1View& view = DigitiseFromStored();
    RunCommand(command::kZoomWindow);
    EXPECT_FALSE(view.m_digitizer->IsEnabled());
    // A full drag is needed: the tablet comes back when the button is released at the end of the
    // box.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(&view, QPoint(120, 100));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
    EXPECT_TRUE(view.m_digitizer->IsEnabled()) << "the end of the zoom box";

    RunCommand(command::kPan);
    EXPECT_FALSE(view.m_digitizer->IsEnabled());
    QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(view.m_digitizer->IsEnabled()) << "the right button";
}

TEST_F(Qm1ViewDigitizerTest, AModeThatPromptsSuspendsTheTabletWhileItsDialogIsOpen)
{
    CQm1View& view = DigitiseFromStored();
    document_->m_modes.codeMode = kInputModePrompt;
    QtAddPointPrompt addDialog;
    // Installs the real dialog in place of the prompt used otherwise, until the end of the test.
    // It is declared after addDialog, so it is undone before the dialog object goes.
    const ScopedInstall<AddPointPrompt> install(addDialog);
    bool suspended = false;
    // Capturing the locals by reference works because Press below waits for the dialog, so they
    // are still alive when the timer fires. If no dialog appeared, suspended would stay false.
    QTimer::singleShot(0, &view, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        suspended = !view.m_digitizer->IsEnabled();
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Press(50, 60);
    EXPECT_TRUE(suspended);
    EXPECT_NE(RecordOf(700), 0xFFFF);
    EXPECT_TRUE(view.m_digitizer->IsEnabled()) << "resumed after the prompt";
}

TEST_F(Qm1ViewDigitizerTest, KeyBWithoutAStringDialogDoesNothingAndTheEndClosesTheTablet)
{
    CQm1View& view = DigitiseFromStored();
    Press(50, 60);
    QTest::keyClick(&view, Qt::Key_B);
    EXPECT_EQ(view.StringDialog(), nullptr);
    RunCommand(command::kDigitizingEnd);
    EXPECT_EQ(view.m_digitizing, 0);
    // Ending digitising destroys the digitizer, so m_digitizer must not be used after this command
    // without a check.
    EXPECT_EQ(view.m_digitizer, nullptr);
    EXPECT_FALSE(view.Tablet().IsOpen());
}

TEST_F(Qm1ViewDigitizerTest, KeyBGivesTheStringDialogTheNearestPointAndThePucksPosition)
{
    CQm1View& view = DigitiseFromStored();
    auto* strings = new PickRecordingDialog(&view);
    view.KeepStringDialog(strings);
    strings->show();
    SendTablet(QEvent::TabletMove, 303, 301);  // ground (1303, 2301): point 402 is 1 m away
    view.m_stringDialogHasFocus = 0;
    QTest::keyClick(&view, Qt::Key_B);
    EXPECT_TRUE(strings->picks.empty()) << "not while the dialog does not hold the picks";

    view.m_stringDialogHasFocus = 1;
    QTest::keyClick(&view, Qt::Key_B);
    // The point's number is sent first and the position second. The assertion stops the test if
    // the list differs, since the lines below index into it.
    ASSERT_EQ(strings->Codes(), (std::vector<int>{coord_msg::kPointNumber, coord_msg::kPosition}));
    EXPECT_EQ(strings->picks[0].number, 402);
    // The position is the puck's own, not moved onto the point found nearby.
    EXPECT_DOUBLE_EQ(strings->picks[1].position.easting, 1303.0);
    EXPECT_DOUBLE_EQ(strings->picks[1].position.northing, 2301.0);
    EXPECT_EQ(RecordOf(700), 0xFFFF) << "a move captures nothing";
    strings->close();
}

}  // namespace
}  // namespace qm::test
