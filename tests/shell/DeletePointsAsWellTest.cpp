/*
 * Runs the command that deletes the selected strings against its real modal dialog and checks
 * which strings and points survive. SetUp fills a folder with three selected strings and installs
 * the Qt prompt. AnswerEvery arms a timer before it runs the command, so the clicks happen while
 * the command is waiting on its dialog. It returns the string IDs in the order asked, which lets a
 * test check both the number of questions and their order.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "edit/ui/DeletePointsAsWellDlg.h"
#include "jobdb/StringFolder.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// Strings Delete from the menu asks "Delete Points as well" as the program installs it.
class DeletePointsAsWellTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("lots"));
        document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
        lots_ = document_->FindStringFolder("lots");
        ASSERT_NE(lots_, nullptr);
        // Three strings of three points each: 1-2-3, 21-22-23, 41-42-43.
        for (int s = 0; s < 3; ++s) {
            lots_->AddString("l" + std::to_string(s + 1), 1, 1);
            for (int k = 1; k <= 3; ++k)
                lots_->AppendVertex(20 * s + k, 0);
            document_->ToggleStringSelection(lots_, s);
        }
    }

    bool IsLive(int number) { return document_->m_pointStore.FindByNumber(number) != kNotFound; }

    // Answers every dialog that opens with the ticks and the button; the dialogs' string IDs.
    std::vector<std::string> AnswerEvery(const std::vector<const char*>& ticks, const char* button)
    {
        std::vector<std::string> asked;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The cast gives null while no modal widget is up or when it is of another type, and
            // the poll then waits for its next tick.
            auto* dialog = qobject_cast<CDeletePointsAsWellDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            asked.push_back(dialog->findChild<QLabel*>(QStringLiteral("stringId"))->text().toStdString());
            // A click goes to the widget's centre by default, which can miss the clickable part of
            // a check box stretched wider than its text, so a spot near the top left corner is
            // given.
            for (const char* tick : ticks)
                QTest::mouseClick(dialog->findChild<QCheckBox*>(QLatin1String(tick)), Qt::LeftButton,
                                  Qt::NoModifier, QPoint(6, 6));
            if (asked.size() == 1)
                SaveScreenshot(*dialog, "delete_points_as_well");
            QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        });
        poll.start(10);
        RunCommand(command::kDeleteStrings);
        return asked;
    }

    QtDeletePointsPrompt prompt_;
    // Declared after prompt_ because it is built from it, and members are initialised in the order
    // of declaration.
    ScopedInstall<DeletePointsPrompt> install_{prompt_};
    CStringFolder* lots_ = nullptr;
};

TEST_F(DeletePointsAsWellTest, RepeatAllOnTheFirstStringAsksOnce)
{
    const std::vector<std::string> asked = AnswerEvery({"endPoints"}, "repeatAll");
    EXPECT_EQ(asked, std::vector<std::string>{"l3"});
    EXPECT_EQ(lots_->GetStore().GetStringCount(), 0);
    for (const int number : {1, 3, 21, 23, 41, 43})
        EXPECT_FALSE(IsLive(number)) << number;
    for (const int number : {2, 22, 42})
        EXPECT_TRUE(IsLive(number)) << number;
}

TEST_F(DeletePointsAsWellTest, OkAsksForEveryString)
{
    // With this tick alone the middle point 22 goes and the end point 21 stays.
    EXPECT_EQ(AnswerEvery({"otherPoints"}, "ok"), (std::vector<std::string>{"l3", "l2", "l1"}));
    EXPECT_FALSE(IsLive(22));
    EXPECT_TRUE(IsLive(21));
}

TEST_F(DeletePointsAsWellTest, CancelKeepsEveryString)
{
    // Cancel on l3 ends the whole command: l2 and l1 are not asked about, and 42 lives although
    // its box was ticked.
    EXPECT_EQ(AnswerEvery({"otherPoints"}, "cancel"), std::vector<std::string>{"l3"});
    EXPECT_EQ(lots_->GetStore().GetStringCount(), 3);
    EXPECT_TRUE(IsLive(42));
}

}  // namespace
}  // namespace qm::test
