/*
 * Checks the two prompts that ask for a string folder, one for changing a string's folder and one
 * for a string file. Their Ask calls block in a modal dialog, so each test first queues a timer
 * callback that runs inside the dialog's event loop, fills in the combo and presses a button; the
 * answer and the recorded messages are then compared. The prompts differ on Cancel: the first
 * gives back the preset name, the second gives no value.
 */
#include "edit/ui/FolderChoiceDlg.h"

#include "jobdb/StringFolderItem.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A job with the folders "roads" and "kerbs", asked through the dialogs as the program installs them.
class FolderChoiceDlgTest : public ::testing::Test {
protected:
    // The folders are added as roads, then kerbs, so a list that starts with kerbs has been sorted
    // by the dialog.
    void SetUp() override
    {
        for (const char* name : {"roads", "kerbs"})
            folders_.push_back(
                std::make_unique<CStringFolderItem>(name, "", folder_.Folder(), "job", nullptr));
    }

    // Runs the call while the user types the name (when given) into the combo and presses the button.
    static void Acting(const std::function<void()>& call, const char* typed, const char* button,
                       const char* screenshot = nullptr)
    {
        // Queued before the call runs, since nothing after a blocking Ask could reach the dialog.
        // The arguments are captured by value for use when the timer fires.
        QTimer::singleShot(0, [=] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("folder"));
            ASSERT_NE(combo, nullptr);
            if (typed != nullptr) {
                // Selecting first makes the typed text replace the preset name instead of being
                // added to it.
                combo->lineEdit()->selectAll();
                QTest::keyClicks(combo->lineEdit(), QLatin1String(typed));
            }
            if (screenshot != nullptr)
                SaveScreenshot(*dialog, screenshot);
            // The dialog pointer can still be asked for its visibility after this click, because
            // Ask cannot return while this callback is running inside it.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
            // A refused name keeps the dialog open: it is then cancelled.
            if (dialog->isVisible())
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        });
        call();
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    // Declared after folder_, so the items go before the temporary folder they were made with.
    StringFolderItems folders_;
};

TEST_F(FolderChoiceDlgTest, ChangeStringFolderListsTheFoldersAndIsPresetToTheSource)
{
    QtChangeStringFolderPrompt prompt;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("folder"));
        // The source folder "lots" is not in the job: it shows in the combo's edit without
        // becoming a third entry.
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), QStringLiteral("kerbs"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("lots"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fromFolder"))->text(), QStringLiteral("lots"));
        SaveScreenshot(*dialog, "change_string_folder");
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    EXPECT_EQ(prompt.Ask(folders_, "lots"), "lots");
}

// A refused name takes two steps: OK gives a message and leaves the dialog open, then Acting
// cancels it. That is why both refused rows expect the preset "lots", as the Cancel row does
// although "roads" was typed.
TEST_F(FolderChoiceDlgTest, ChangeStringFolderAnswers)
{
    QtChangeStringFolderPrompt prompt;
    const struct {
        const char* name;
        const char* typed;
        const char* button;
        std::string answer;
        bool refused;
    } cases[] = {
        {"Cancel yields the preset name", "roads", "cancel", "lots", false},
        {"a new name is accepted", "newlots", "ok", "newlots", false},
        {"a listed name", "roads", "ok", "roads", false},
        {"a path is refused", "../x", "ok", "lots", true},
        {"a blank name is refused", " ", "ok", "lots", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each row, so a message from an earlier refusal cannot count for a later one.
        ui_.ClearRecords();
        std::string answer;
        Acting([&] { answer = prompt.Ask(folders_, "lots"); }, test.typed, test.button);
        EXPECT_EQ(answer, test.answer);
        if (test.refused)
            EXPECT_THAT(ui_.Messages(), ElementsAre(::testing::HasSubstr("cannot name a string folder")));
        else
            EXPECT_THAT(ui_.Messages(), IsEmpty());
    }
}

TEST_F(FolderChoiceDlgTest, StringFileAnswersTheFolderOnOkOnly)
{
    QtStringFilePrompt prompt;
    const struct {
        const char* name;
        const char* typed;
        const char* button;
        std::optional<std::string> answer;
    } cases[] = {
        {"a listed folder", "kerbs", "ok", "kerbs"},
        {"a new folder", "lots", "ok", "lots"},
        {"Cancel", "kerbs", "cancel", std::nullopt},
        {"a path is refused and the dialog stays open", "../x", "ok", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Starts without a value, so a case that expects a name passes only if Ask returned one.
        std::optional<std::string> answer;
        Acting([&] { answer = prompt.Ask(folders_); }, test.typed, test.button, "enter_string_file");
        EXPECT_EQ(answer, test.answer);
    }
}

}  // namespace
}  // namespace qm::test
