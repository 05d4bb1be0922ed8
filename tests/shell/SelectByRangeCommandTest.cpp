/*
 * Runs the Select by Range command from the plan view and compares the document's selected points
 * afterwards. A run opens a modal dialog, and a callback fills it in and presses a button while
 * the command waits. When points are already selected, a second dialog asks how to combine them
 * with the new range, so its answer has to be queued before the command starts. The prompts behind
 * both dialogs stay installed for the life of the fixture; a second suite leaves them out and
 * finds the command disabled.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "edit/ui/SelectRangeDlg.h"
#include "edit/ui/SelectedPointsDlg.h"
#include "edit/ui/SelectionPrompts.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Select by Range from the plan view's menu, with the selection dialogs as the program installs them.
class SelectByRangeCommandTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
    }

    // Runs the command, typing the point-number range and pressing OK.
    void SelectNumbers(const char* range)
    {
        // The callback runs while the dialog is open. A failed ASSERT in it leaves the callback,
        // not the test that called SelectNumbers.
        RunCommand(command::kSelectPointRange, [range](QWidget& dialog) {
            ASSERT_NE(qobject_cast<CSelectRangeDlg*>(&dialog), nullptr);
            auto* number = dialog.findChild<QLineEdit*>(QStringLiteral("range_number"));
            ASSERT_NE(number, nullptr);
            QTest::keyClicks(number, QLatin1String(range));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
    }

    // The next "Selected Points" dialog is answered with the radio button and OK, or Cancel.
    static void AnswerSelectedPoints(const char* radio, bool ok = true)
    {
        // This must be called before the command runs, because the modal dialog holds up the
        // caller until it is answered. The radio button is clicked even when cancelling, so a
        // cancelled choice is a real one that must be dropped.
        WhenModalOpens<CSelectedPointsDlg>([radio, ok](CSelectedPointsDlg& dialog) {
            QTest::mouseClick(dialog.findChild<QRadioButton*>(QLatin1String(radio)), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(ok ? "ok" : "cancel")),
                              Qt::LeftButton);
        });
    }

    // The prompts are declared before the installs that refer to them: members are destroyed in
    // reverse order, so the installs end first.
    QtSelectedPointsPrompt selectedPointsPrompt_;
    QtPointRangePrompt pointRangePrompt_;
    ScopedInstall<SelectedPointsPrompt> selectedPointsInstall_{selectedPointsPrompt_};
    ScopedInstall<PointRangePrompt> pointRangeInstall_{pointRangePrompt_};
};

TEST_F(SelectByRangeCommandTest, SelectsTheRangesAndMeetsThePresentSelection)
{
    SelectNumbers("1~3, 401");
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(1, 2, 3, 401));

    // And of {1, 2, 3, 401} (with 3 picked once more) and 2 ~ 9 keeps 2 and 3.
    document_->SelectPoint(3);
    AnswerSelectedPoints("and");
    SelectNumbers("2 ~ 9");
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(2, 3));

    // Or appends without merging: {2, 3} and 3 ~ 4 give 2, 3, 3, 4, with point 3 listed twice.
    AnswerSelectedPoints("or");
    SelectNumbers("3~4");
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(2, 3, 3, 4));

    // Cancel in the prompt leaves the selection.
    AnswerSelectedPoints("replace", false);
    // Had the replacement gone through, 100 alone would be selected.
    SelectNumbers("100");
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(2, 3, 3, 4));

    AnswerSelectedPoints("replace");
    SelectNumbers("402");
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(402));
    view_->repaint();
    EXPECT_FALSE(SaveScreenshot(*view_, "select_by_range_402").empty());
}

TEST_F(SelectByRangeCommandTest, OkAtOnceSelectsEveryLivePoint)
{
    // Zero is the result of a successful delete. The range dialog is then accepted with nothing
    // typed, which sets no limit, yet the deleted number must stay out.
    ASSERT_EQ(document_->m_pointStore.DeletePoint(5, true), 0);
    RunCommand(command::kSelectPointRange, [](QWidget& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    EXPECT_EQ(document_->GetSelectedPoints().size(), 301u);
    // The size alone would not tell which point is missing.
    EXPECT_EQ(std::count(document_->GetSelectedPoints().begin(), document_->GetSelectedPoints().end(), 5), 0);
}

TEST_F(SelectByRangeCommandTest, CancelChangesNothing)
{
    // Cancelling the range dialog comes before the question about the present selection, so no
    // answer is queued here.
    document_->SelectPoint(7);
    RunCommand(command::kSelectPointRange, [](QWidget& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    });
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(7));
}

using SelectByRangeWithoutDialogTest = Qm1ViewTest;

// This suite uses the plain view fixture, which installs no prompt for the command. The states are
// refreshed explicitly before the action is read.
TEST_F(SelectByRangeWithoutDialogTest, TheCommandIsDisabledUntilItsDialogIsInstalled)
{
    Open(GridJob());
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Action(command::kSelectPointRange)->isEnabled());
}

}  // namespace
}  // namespace qm::test
