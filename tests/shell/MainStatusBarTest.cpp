/*
 * Puts a CMainStatusBar into a real, shown window and checks its panes, message window, progress
 * display and point-number field. Children are found by object name, and positions are compared in
 * the bar's own coordinates, so the window has to be exposed and laid out before anything is
 * measured. The message window and the progress share the place of pane 0, and several tests
 * follow which of them is visible. The last tests type with simulated keys and move the focus to a
 * second field, since leaving the field is what ends the typing.
 */
#include "shell/MainStatusBar.h"

#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {

namespace {

class MainStatusBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(1000, 240);
        // Serves as the place the focus goes to when the point-number field is left, and as the
        // widget above the bar whose height must not change. The window owns it and the bar, so
        // the fixture deletes neither.
        otherField_ = new QLineEdit(&window_);
        window_.setCentralWidget(otherField_);
        bar_ = new CMainStatusBar(&window_);
        window_.setStatusBar(bar_);
        window_.show();
        // Until the window is exposed its layout may not be final and positions would mean little.
        // A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        pointNumberEdit_ = bar_->findChild<QLineEdit*>(QStringLiteral("pointNumberEdit"));
        ASSERT_NE(pointNumberEdit_, nullptr);
    }

    // Meant for the text panes 1 to 7; the tests look up pane 0 as a plain QWidget instead. A
    // missing pane is reported, but its null pointer is then dereferenced.
    QLabel& Pane(int pane) const
    {
        auto* label = bar_->findChild<QLabel*>(QStringLiteral("statusPane%1").arg(pane));
        EXPECT_NE(label, nullptr) << "pane " << pane;
        return *label;
    }

    // A child's rectangle in the status bar's coordinates.
    QRect InBar(const QWidget& widget) const { return {widget.mapTo(bar_, QPoint(0, 0)), widget.size()}; }

    void TypePointNumber(const QString& text)
    {
        // The keys go through the field as a user's would, so anything it filtered out would show
        // in the text afterwards.
        pointNumberEdit_->clear();
        QTest::keyClicks(pointNumberEdit_, text);
    }

    // The point-number field ends three pixels before pane 1, level with it.
    void ExpectPointNumberFieldLeftOfPane1()
    {
        const QRect field = InBar(*pointNumberEdit_);
        const QRect pane1 = InBar(Pane(1));
        EXPECT_TRUE(pointNumberEdit_->isVisible());
        EXPECT_GT(field.width(), 0);
        // left() + width() is used because QRect::right() is one less: a field at 500 that is 80
        // wide has right() 579, and pane 1 must start at 583.
        EXPECT_EQ(field.left() + field.width() + 3, pane1.left());
        EXPECT_EQ(field.top(), pane1.top());
        EXPECT_EQ(field.height(), pane1.height());
        EXPECT_LT(InBar(Pane(7)).right(), bar_->width());
    }

    ScriptedUiServices ui_;
    QMainWindow window_;
    QLineEdit* otherField_ = nullptr;
    CMainStatusBar* bar_ = nullptr;
    QLineEdit* pointNumberEdit_ = nullptr;
};

TEST_F(MainStatusBarTest, PanesStartWithTheirTextsAndAreAtLeastAsWideAsThey)
{
    const char* const initialTexts[] = {"E:1000.000", "N:1000.000", "H:100.000", "m", "m", "deg ", "deg "};
    // Starting from the point-number field's right edge makes the loop check that pane 1 lies to
    // the right of it as well.
    int previousRight = InBar(*pointNumberEdit_).right();
    for (int pane = 1; pane <= 7; ++pane) {
        const QLabel& label = Pane(pane);
        const QString initial = QLatin1String(initialTexts[pane - 1]);
        EXPECT_EQ(label.text(), initial) << "pane " << pane;
        // The trailing blank of "deg " counts towards the width.
        EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(initial)) << "pane " << pane;
        // In order from left to right.
        EXPECT_GT(InBar(label).left(), previousRight) << "pane " << pane;
        previousRight = InBar(label).right();
    }
}

TEST_F(MainStatusBarTest, SetPaneTextWritesPanesOneToSevenOnly)
{
    bar_->SetPaneText(1, QStringLiteral("E:512345.678"));
    bar_->SetPaneText(4, QStringLiteral("ft"));
    bar_->SetPaneText(7, QStringLiteral("grad"));
    // Numbers on both sides of the range are ignored; 0 must not open the message window either,
    // although that window lies over pane 0.
    bar_->SetPaneText(0, QStringLiteral("ignored"));
    bar_->SetPaneText(8, QStringLiteral("ignored"));
    EXPECT_EQ(Pane(1).text(), "E:512345.678");
    EXPECT_EQ(Pane(2).text(), "N:1000.000");
    EXPECT_EQ(Pane(4).text(), "ft");
    EXPECT_EQ(Pane(7).text(), "grad");
    EXPECT_FALSE(bar_->MessageWindow()->isVisible());
}

struct PointNumberCase {
    const char* typed;
    int expected;
};

TEST_F(MainStatusBarTest, GetPointNumberReadsOnlyAPointNumber)
{
    // A text that is no whole number of 1 or more gives 0, so that the job's own next number is
    // taken: the leading number of "12a", "-7" or "3.9" used to be taken.
    const PointNumberCase cases[] = {
        {"12a", 0},  {"", 0},    {"305", 305}, {"-7", 0},    {"0", 0}, {"+5", 5},          {"abc", 0},
        {" 42", 42}, {"4 2", 0}, {"3.9", 0},   {"0012", 12}, {"-", 0}, {"99999999999", 0},
    };
    for (const PointNumberCase& c : cases) {
        // Cases worth noting: "0012" is read as decimal 12, a leading blank or plus sign is
        // accepted, a blank inside is not, and 99999999999 does not fit an int and so gives 0.
        TypePointNumber(QLatin1String(c.typed));
        EXPECT_EQ(pointNumberEdit_->text(), QLatin1String(c.typed));
        EXPECT_EQ(bar_->GetPointNumber(), c.expected) << '"' << c.typed << '"';
    }
}

TEST_F(MainStatusBarTest, SetPointNumberWritesTheNumber)
{
    bar_->SetPointNumber(1234);
    EXPECT_EQ(pointNumberEdit_->text(), "1234");
    EXPECT_EQ(bar_->GetPointNumber(), 1234);
    // Writing applies no lower limit, unlike reading: "-3" and "0" are shown as they are, though
    // GetPointNumber gives 0 for a text below 1.
    bar_->SetPointNumber(-3);
    EXPECT_EQ(pointNumberEdit_->text(), "-3");
    bar_->SetPointNumber(0);
    EXPECT_EQ(pointNumberEdit_->text(), "0");
}

TEST_F(MainStatusBarTest, ShowMessageShowsTheMessageWindowOverPaneZero)
{
    QLabel& message = *bar_->MessageWindow();
    EXPECT_FALSE(message.isVisible());

    bar_->ShowMessage(QStringLiteral("Snap first point"));
    EXPECT_TRUE(message.isVisible());
    EXPECT_EQ(message.text(), "Snap first point");
    // Pane 0 less the margins of 3 pixels across and 2 down.
    auto* pane0 = bar_->findChild<QWidget*>(QStringLiteral("statusPane0"));
    ASSERT_NE(pane0, nullptr);
    // adjusted moves the edges, so a pane of 400 by 20 would give a message window of 394 by 16.
    EXPECT_EQ(InBar(message), InBar(*pane0).adjusted(3, 2, -3, -2));
    EXPECT_LT(InBar(*pane0).right(), InBar(*pointNumberEdit_).left());
    EXPECT_GT(message.width(), bar_->width() / 3);
    SaveScreenshot(*bar_, "MainStatusBar-message");

    bar_->HideMessage();
    EXPECT_FALSE(message.isVisible());
}

TEST_F(MainStatusBarTest, ShowMessageWithAnEmptyTextShowsAnEmptyWindow)
{
    bar_->ShowMessage(QStringLiteral("Select a point and move mouse to second point"));
    // The long text comes first, so the empty one has something to replace; only HideMessage takes
    // the window away.
    bar_->ShowMessage(QString());
    EXPECT_TRUE(bar_->MessageWindow()->isVisible());
    EXPECT_EQ(bar_->MessageWindow()->text(), "");
    EXPECT_GT(bar_->MessageWindow()->width(), 0);
}

TEST_F(MainStatusBarTest, ProgressIsShownOverPaneZeroAndHiddenAgain)
{
    QProgressBar& progress = *bar_->ProgressBar();
    auto* progressText = bar_->findChild<QLabel*>(QStringLiteral("progressText"));
    ASSERT_NE(progressText, nullptr);
    // The message is set before the progress so that the end of the test can check that it comes
    // back with its text.
    bar_->ShowMessage(QStringLiteral("Reading"));
    EXPECT_FALSE(progress.isVisible());

    bar_->SetProgressText(QStringLiteral("Forming model"));
    bar_->SetProgress(40, 100);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progressText->isVisible());
    EXPECT_EQ(progress.maximum(), 100);
    EXPECT_EQ(progress.value(), 40);
    EXPECT_EQ(progressText->text(), "Forming model");
    EXPECT_EQ(progress.width(), 160);
    EXPECT_GE(InBar(progress).left(), 3);
    // With a progress bar at 3 that is 160 wide, right() is 162 and the text may start at 165 or
    // later.
    EXPECT_GE(InBar(*progressText).left(), InBar(progress).right() + 3);
    EXPECT_LT(InBar(*progressText).right(), InBar(*pointNumberEdit_).left());
    // The progress covers the message window while it is shown.
    EXPECT_FALSE(bar_->MessageWindow()->isVisible());
    SaveScreenshot(*bar_, "MainStatusBar-progress");

    bar_->SetProgress(75, 100);
    EXPECT_EQ(progress.value(), 75);

    // A total of 0 ends the progress: bar and text are hidden and the message window is shown
    // again.
    bar_->SetProgress(0, 0);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(progressText->isVisible());
    EXPECT_TRUE(bar_->MessageWindow()->isVisible());
    EXPECT_EQ(bar_->MessageWindow()->text(), "Reading");
}

// The bar keeps its height whatever pane 0 shows, so the window above it is laid out once.
TEST_F(MainStatusBarTest, MessagesAndProgressLeaveTheBarsHeightAndTheWindowAboveIt)
{
    // Both heights are taken while pane 0 shows nothing, which makes that state the measure for
    // the others.
    const int barHeight = bar_->height();
    const int aboveHeight = otherField_->height();
    const auto expectHeightsKept = [&](const char* after) {
        // Qt posts layout requests as events, so a changed height would not be seen until they
        // have been handled.
        QApplication::processEvents();
        EXPECT_EQ(bar_->height(), barHeight) << after;
        EXPECT_EQ(otherField_->height(), aboveHeight) << after;
    };
    bar_->ShowMessage(QStringLiteral("Drawing strings"));
    expectHeightsKept("a message");
    bar_->SetProgressText(QStringLiteral("Sorting"));
    bar_->SetProgress(1, 4);
    expectHeightsKept("the progress");
    bar_->SetProgress(0, 0);
    bar_->HideMessage();
    expectHeightsKept("all hidden again");
}

TEST_F(MainStatusBarTest, ShowProgressAndProgressWidth)
{
    // The width is set while the bar is hidden and must hold once it is shown; without this call
    // it is 160.
    bar_->SetProgressWidth(220);
    bar_->ShowProgress(true);
    EXPECT_TRUE(bar_->ProgressBar()->isVisible());
    EXPECT_EQ(bar_->ProgressBar()->width(), 220);
    bar_->ShowProgress(false);
    EXPECT_FALSE(bar_->ProgressBar()->isVisible());
}

TEST_F(MainStatusBarTest, ProgressBeyondTheRangeOfIntKeepsItsProportion)
{
    // Both counts exceed 2147483647, the largest value QProgressBar can take, so they have to be
    // scaled down together. The test compares the ratio, 3 to 6 or 0.5, and leaves the scale open.
    bar_->SetProgress(3'000'000'000L, 6'000'000'000L);
    const QProgressBar& progress = *bar_->ProgressBar();
    ASSERT_GT(progress.maximum(), 0);
    EXPECT_NEAR(double(progress.value()) / progress.maximum(), 0.5, 1e-6);
    // A count past the total, or below 0, stays on the bar.
    bar_->SetProgress(12, 10);
    // 12 of 10 is held at 10 and -4 of 10 at 0. A total below 0 hides the bar, just as a total of
    // 0 does.
    EXPECT_EQ(progress.value(), 10);
    bar_->SetProgress(-4, 10);
    EXPECT_EQ(progress.value(), 0);
    bar_->SetProgress(1, -1);
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(MainStatusBarTest, PointNumberFieldStaysJustLeftOfPaneOneOnResize)
{
    ExpectPointNumberFieldLeftOfPane1();
    // The widths go below the starting 1000, then above it and down again, so the field must
    // follow in both directions.
    for (int width : {700, 1400, 900}) {
        window_.resize(width, 240);
        // Lets the resize and the layout it causes run before positions are read.
        QTest::qWait(20);
        ASSERT_EQ(bar_->width(), width);
        ExpectPointNumberFieldLeftOfPane1();
    }
}

TEST_F(MainStatusBarTest, ATypedPointNumberIsSignalledWhenTheFieldIsLeft)
{
    // Keyboard focus needs an active window; without it the clicks below would not move the focus
    // and the field would not be left.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    bar_->SetPointNumber(65002);
    QSignalSpy typed(bar_, &CMainStatusBar::pointNumberTyped);

    QTest::mouseClick(pointNumberEdit_, Qt::LeftButton);
    ASSERT_TRUE(pointNumberEdit_->hasFocus());
    // Selecting the old text lets the typed 17 replace 65002 instead of being added to it.
    pointNumberEdit_->selectAll();
    QTest::keyClicks(pointNumberEdit_, QStringLiteral("17"));
    // Typing alone signals nothing, so a half-typed number such as 1 is not reported.
    EXPECT_EQ(typed.count(), 0);
    QTest::mouseClick(otherField_, Qt::LeftButton);
    ASSERT_TRUE(otherField_->hasFocus());
    ASSERT_EQ(typed.count(), 1);
    EXPECT_EQ(typed.at(0).at(0).toInt(), 17);
    EXPECT_EQ(bar_->GetPointNumber(), 17);

    // Passing through the field without typing is no new number: it used to be taken as one, so
    // that the number shown for one job became the next number of the job whose view was next.
    QTest::mouseClick(pointNumberEdit_, Qt::LeftButton);
    QTest::mouseClick(otherField_, Qt::LeftButton);
    EXPECT_EQ(typed.count(), 1);

    // Enter ends the typing too.
    QTest::mouseClick(pointNumberEdit_, Qt::LeftButton);
    pointNumberEdit_->selectAll();
    QTest::keyClicks(pointNumberEdit_, QStringLiteral("250"));
    QTest::keyClick(pointNumberEdit_, Qt::Key_Return);
    ASSERT_EQ(typed.count(), 2);
    EXPECT_EQ(typed.at(1).at(0).toInt(), 250);
    // Enter has already reported 250, so leaving the field afterwards must not report it again.
    QTest::mouseClick(otherField_, Qt::LeftButton);
    EXPECT_EQ(typed.count(), 2) << "once";
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(MainStatusBarTest, ATypedNumberBelowOneOrNoNumberIsRefused)
{
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    bar_->SetPointNumber(301);
    QSignalSpy typed(bar_, &CMainStatusBar::pointNumberTyped);
    for (const char* text : {"-5", "0", "12a", ""}) {
        // Cleared in every round so that the comparison below demands exactly one message for each
        // text.
        ui_.ClearRecords();
        QTest::mouseClick(pointNumberEdit_, Qt::LeftButton);
        pointNumberEdit_->selectAll();
        // Delete empties the field first. For the empty text no keys follow, and without this step
        // the old 301 would stay and nothing would have been typed.
        QTest::keyClick(pointNumberEdit_, Qt::Key_Delete);
        QTest::keyClicks(pointNumberEdit_, QLatin1String(text));
        QTest::mouseClick(otherField_, Qt::LeftButton);
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Please enter a point number of 1 or more."})
            << '"' << text << '"';
        // As 301 is put back after each refusal, every round starts from the same number.
        EXPECT_EQ(pointNumberEdit_->text(), QStringLiteral("301")) << "the number shown before comes back";
    }
    EXPECT_EQ(typed.count(), 0);
}

}  // namespace

}  // namespace qm::test
