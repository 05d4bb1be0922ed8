/*
 * Runs the delete dialog modally against real files in a temporary folder and checks which files
 * disappear and what the user is asked and told. Because exec() blocks, each test first schedules
 * its user actions with WhenShown; they run inside the dialog's event loop, and the files are
 * compared after exec() returns. Replies to the confirmation are scripted, so they must be queued
 * before the OK click that raises the question.
 */
#include "jobdb/ui/DeleteJobDlg.h"

#include "jobdb/ui/JobFileDialog.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Jobs smith, smithy and str (named like the extension of a job's string folders) in a folder
// whose name holds a dot.
const std::vector<std::string> kSmithFiles = {"db.smith", "LAYERS.smith", "smith.des", "smith.JOB",
                                              "smith.str"};
// The file smith.str ends like the files of this job but belongs to smith: deleting str must leave
// it, and deleting smith must take it.
const std::vector<std::string> kStrFiles = {"db.str", "LAYERS.str", "str.des", "roads.str"};
// This job's name begins with "smith", so matching by prefix would wrongly delete these files
// along with smith.
const std::vector<std::string> kSmithyFiles = {"db.smithy", "smithy.des"};

// A set, because directory_iterator gives no fixed order. Comparing whole sets also catches files
// that were left behind or created unexpectedly.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class DeleteJobDlgTest : public ::testing::Test {
protected:
    // The folder's own name ends in ".smith", so a job name must come from the file name and not
    // from a dot earlier in the path.
    DeleteJobDlgTest() : jobFolder_(folder_ / "j.smith")
    {
        fs::create_directory(jobFolder_);
        for (const auto* files : {&kSmithFiles, &kStrFiles, &kSmithyFiles}) {
            for (const std::string& name : *files)
                std::ofstream(jobFolder_ / name) << name;
        }
    }

    // Ends in a slash because the tests append file names to it directly.
    std::string JobFolder() const { return jobFolder_.string() + "/"; }

    std::set<std::string> Remaining(std::initializer_list<const std::vector<std::string>*> kept) const
    {
        std::set<std::string> names;
        for (const auto* files : kept)
            names.insert(files->begin(), files->end());
        return names;
    }

    // Runs a dialog, acting on it as the user once it shows.
    static void WhenShown(QWidget& dialog, const std::function<void()>& act)
    {
        // The zero timer fires only once an event loop runs, here the one inside exec(). The
        // action is copied into the timer, but whatever it captures by reference must live until
        // exec() returns. With the dialog as context, the call is dropped if the dialog is
        // destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            act();
        });
    }

    static void Type(QLineEdit* edit, const QString& text)
    {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // Selecting everything makes the typed keys replace the old text instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Finds the button by its object name, so renaming a button in the dialog breaks these tests.
    static void Click(QWidget& dialog, const char* button)
    {
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // Must stay declared before jobFolder_, which is built from it: members are initialised in
    // order of declaration.
    TempFolder folder_;
    fs::path jobFolder_;
    ScriptedUiServices ui_;
};

TEST_F(DeleteJobDlgTest, OkDeletesTheTypedJobAfterTheUserConfirms)
{
    CDeleteJobDlg dialog;
    auto* source = dialog.findChild<QLineEdit*>("source");
    ui_.QueueAnswer(Answer::Ok);
    WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete a Job"));
        Type(source, QString::fromStdString(JobFolder() + "db.smith"));
        EXPECT_FALSE(SaveScreenshot(dialog, "delete-job-dialog").empty());
        Click(dialog, "ok");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    ASSERT_EQ(ui_.Questions().size(), 1u);
    // The files are listed in byte order, capitals before small letters: LAYERS.smith comes before
    // db.smith, and smith.JOB before smith.des.
    EXPECT_EQ(ui_.Questions()[0].text,
              "Are you sure - DATA WILL BE LOST FOREVER ?\n\nLAYERS.smith\ndb.smith\n"
              "smith.JOB\nsmith.des\nsmith.str");
    EXPECT_EQ(Names(jobFolder_), Remaining({&kStrFiles, &kSmithyFiles}));
    // One status text for each file, in the order of the question, then an empty one that clears
    // the line.
    EXPECT_EQ(
        ui_.StatusTexts(),
        (std::vector<std::string>{"file " + JobFolder() + "LAYERS.smith", "file " + JobFolder() + "db.smith",
                                  "file " + JobFolder() + "smith.JOB", "file " + JobFolder() + "smith.des",
                                  "file " + JobFolder() + "smith.str", ""}));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(DeleteJobDlgTest, CancellingTheConfirmationKeepsTheFilesAndTheDialog)
{
    CDeleteJobDlg dialog;
    ui_.QueueAnswer(Answer::Cancel);
    WhenShown(dialog, [&] {
        Type(dialog.findChild<QLineEdit*>("source"), QString::fromStdString(JobFolder() + "db.smith"));
        Click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui_.Questions().size(), 1u);
        // The refused confirmation leaves the dialog open, so this click is what ends exec().
        Click(dialog, "cancel");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(Names(jobFolder_), Remaining({&kSmithFiles, &kStrFiles, &kSmithyFiles}));
}

TEST_F(DeleteJobDlgTest, AnEmptySourceIsNothingToDelete)
{
    CDeleteJobDlg dialog;
    WhenShown(dialog, [&] {
        Click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Nothing to delete"});
        EXPECT_TRUE(ui_.Questions().empty());
        Click(dialog, "cancel");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(Names(jobFolder_), Remaining({&kSmithFiles, &kStrFiles, &kSmithyFiles}));
}

TEST_F(DeleteJobDlgTest, BrowseChoosesTheJobToDelete)
{
    CDeleteJobDlg dialog;
    auto* source = dialog.findChild<QLineEdit*>("source");
    ui_.QueueAnswer(Answer::Ok);
    WhenShown(dialog, [&] {
        Type(source, QString::fromStdString(JobFolder() + "db.smith"));
        // Has to be scheduled before the browse click, which blocks in the file dialog's own event
        // loop. The timer fires in that loop, when the file dialog is the active modal widget.
        QTimer::singleShot(0, &dialog, [&] {
            auto* files = qobject_cast<CJobFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(files));
            EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral("Quillmark Jobs (db.*)")});
            // Browsing starts in the folder of the path typed into the source field.
            EXPECT_EQ(files->directory().absolutePath().toStdString() + "/", JobFolder());
            auto* list = files->findChild<QAbstractItemView*>("treeView");
            ASSERT_NE(list, nullptr);
            // The file list is filled in the background, so the test waits up to five seconds for
            // its three rows instead of counting at once.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 3; }, 5000))
                << "db.smith, db.smithy and db.str";
            Type(files->findChild<QLineEdit*>("fileNameEdit"), QStringLiteral("str"));
            EXPECT_FALSE(SaveScreenshot(*files, "delete-job-browse").empty());
            auto* buttons = files->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
        });
        // Returns only after the scheduled action has pressed Open, so the source can be read on
        // the next line. The bare name "str" typed there comes back as the path of db.str.
        Click(dialog, "browse");
        EXPECT_EQ(source->text().toStdString(), JobFolder() + "db.str");
        Click(dialog, "ok");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Names(jobFolder_), Remaining({&kSmithFiles, &kSmithyFiles})) << "smith.str is smith's";
}

}  // namespace
}  // namespace qm::test
