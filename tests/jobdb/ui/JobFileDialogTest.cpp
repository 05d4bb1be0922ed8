/*
 * Drives CJobFileDialog with simulated clicks and keystrokes on a real temporary folder, then
 * checks the fields on screen, the path returned and the description files on disk. The fixture
 * sets up two jobs, smith with a description file and jones without one, so a test can tell loaded
 * values from defaults. Apart from the filter test, the user's actions go to RunDialog as a
 * callback that runs inside the dialog's modal loop. Such a callback has to end by closing the
 * dialog, and the checks on files follow once RunDialog has returned.
 */
#include "jobdb/ui/JobFileDialog.h"

#include "jobdb/JobDescription.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Label and pattern alternate between bars, and a double bar ends the list. Both labels already
// show their pattern, so the Qt filters are the labels themselves, with the blanks around the
// second one trimmed.
constexpr char kOpenFilter[] = "Database (db.*) |db.*| Tarnwick (*.tnw) |*.tnw||";

// The description of job smith, as its description file holds it.
JobDescriptionFields SmithFields()
{
    // The order matters, because tests replace single entries through index constants such as
    // kDescriptionField. The e-acute is the single byte E9 here, as in the file, while the dialog
    // shows it as a Unicode character.
    return {"J-17",
            "01/04/2023",
            "Boundary re-establishment",
            "Caf\xE9 Holdings",
            "F/2023/118",
            "Lot 7 Elm Rd",
            "Shire of Elm",
            "DP 104578",
            "R. Quill"};
}

class JobFileDialogTest : public ::testing::Test {
protected:
    JobFileDialogTest() : jobFolder_(folder_ / "j.smith")
    {
        // The folder must exist first, since an ofstream creates a file but not its directory.
        fs::create_directory(jobFolder_);
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a dialog lists them.
        std::ofstream(jobFolder_ / "db.smith") << "points";
        std::ofstream(jobFolder_ / "db.jones") << "points";
        std::ofstream(jobFolder_ / "smith.mde") << "modes";
        // EXPECT and not ASSERT, because the fatal macros return from the function and can't be
        // used in a constructor.
        EXPECT_TRUE(WriteJobDescriptionFile((jobFolder_ / "smith.des").string(), SmithFields()));
    }

    QString JobFolder() const { return QString::fromStdString(jobFolder_.string() + "/"); }

    // Runs the dialog, acting on it as the user once it shows.
    static int RunDialog(QDialog& dialog, const std::function<void()>& act)
    {
        // exec() blocks, so the actions are queued first and run when its event loop starts.
        // Capturing by reference is sound because this function stays in exec() until the dialog
        // closes, which act has to bring about.
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            act();
        });
        return dialog.exec();
    }

    // The view that shows the folder's files, once it lists the file.
    static QModelIndex WaitForFile(QFileDialog& dialog, QAbstractItemView*& view, const QString& name)
    {
        // The dialog's model fills in the background, so the rows are polled for up to five
        // seconds. On a timeout the index is invalid and view keeps the caller's value.
        QModelIndex found;
        const bool listed = QTest::qWaitFor(
            [&] {
                for (const char* viewName : {"listView", "treeView"}) {
                    auto* candidate = dialog.findChild<QAbstractItemView*>(viewName);
                    // The dialog holds both a list and a detail view but shows one at a time, and
                    // a click has to go to the one on show.
                    if (!candidate || !candidate->isVisible())
                        continue;
                    const QAbstractItemModel* model = candidate->model();
                    // The model spans the file system, so rows are counted below the root index,
                    // which is the folder on display.
                    const QModelIndex root = candidate->rootIndex();
                    for (int row = 0; row < model->rowCount(root); ++row) {
                        const QModelIndex index = model->index(row, 0, root);
                        if (index.data().toString() == name) {
                            view = candidate;
                            found = index;
                            return true;
                        }
                    }
                }
                return false;
            },
            5000);
        return listed ? found : QModelIndex();
    }

    static void ClickFile(QFileDialog& dialog, const QString& name)
    {
        QAbstractItemView* view = nullptr;
        const QModelIndex index = WaitForFile(dialog, view, name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        // visualRect is in viewport coordinates, so the row is scrolled into sight before its
        // centre is used as the click position. The viewport, not the view, receives the mouse
        // events.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    static QString Field(QFileDialog& dialog, const char* name)
    {
        auto* edit = dialog.findChild<QLineEdit*>(name);
        // A missing edit gives a marker and not an empty string, or a check that expects "" would
        // pass without the widget.
        return edit ? edit->text() : QStringLiteral("<missing>");
    }

    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        // A failed ASSERT leaves this helper but not its caller, whose next actions still run.
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // With the old text selected, the first key replaces it. The keys arrive one by one, so
        // the edit's length limit and its change signals act as they do for a user.
        edit->selectAll();
        for (const QChar c : text) {
            // keyClick takes a plain ASCII character. Others, such as the e-acute at U+00E9, are
            // sent as the event's text with an unknown key code.
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void PressAccept(QFileDialog& dialog)
    {
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        QPushButton* button = buttons->button(QDialogButtonBox::Open);
        // The accept button is Open or Save depending on the dialog's mode, so both are tried and
        // the helper serves existing and new jobs alike.
        if (!button)
            button = buttons->button(QDialogButtonBox::Save);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void PressCancel(QFileDialog& dialog)
    {
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }

    // Must stay declared before jobFolder_, whose initializer uses it; members are initialized in
    // declaration order.
    TempFolder folder_;
    fs::path jobFolder_;
    ScriptedUiServices ui_;
};

TEST_F(JobFileDialogTest, WindowsFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(CJobFileDialog::NameFiltersOf(kOpenFilter),
              (QStringList{QStringLiteral("Database (db.*)"), QStringLiteral("Tarnwick (*.tnw)")}));
    EXPECT_EQ(CJobFileDialog::NameFiltersOf(QStringLiteral("Quillmark Jobs (db.*)|db.*||")),
              QStringList{QStringLiteral("Quillmark Jobs (db.*)")});
    // Without a pattern the filter falls back to "*", which matches any file.
    EXPECT_EQ(CJobFileDialog::NameFiltersOf(QStringLiteral("Quillmark Jobs||")),
              QStringList{QStringLiteral("Quillmark Jobs (*)")});
    // Windows separates patterns with semicolons, Qt with blanks. This label doesn't show its
    // patterns, so they are appended in brackets.
    EXPECT_EQ(CJobFileDialog::NameFiltersOf(QStringLiteral("Texts|*.txt;*.csv||")),
              QStringList{QStringLiteral("Texts (*.txt *.csv)")});

    CJobFileDialog dialog(true, QString(), JobFolder() + "db.*", true, kOpenFilter);
    EXPECT_EQ(dialog.nameFilters(), CJobFileDialog::NameFiltersOf(kOpenFilter));
    // The helpers find child widgets by name, which needs Qt's own dialog and not the platform's
    // native one.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.directory().absolutePath() + "/", JobFolder());
}

TEST_F(JobFileDialogTest, SelectingAFileFillsTheDescription)
{
    CJobFileDialog dialog(true, QString(), JobFolder() + "db.*", true, kOpenFilter);
    const int result = RunDialog(dialog, [&] {
        for (const char* name : {"jobId", "dateCreated", "description", "client", "fileNo", "location",
                                 "authority", "dp", "operator"}) {
            auto* edit = dialog.findChild<QLineEdit*>(name);
            ASSERT_NE(edit, nullptr) << name;
            EXPECT_TRUE(edit->isVisible()) << name;
            // Forty-nine characters is the limit that cuts the long operator name in the next
            // test.
            EXPECT_EQ(edit->maxLength(), 49) << name;
        }
        ClickFile(dialog, "db.smith");
        EXPECT_EQ(Field(dialog, "jobId"), "J-17");
        EXPECT_EQ(Field(dialog, "dateCreated"), "01/04/2023");
        EXPECT_EQ(Field(dialog, "description"), "Boundary re-establishment");
        // The byte E9 from the file must arrive as U+00E9, so this also covers the conversion on
        // reading.
        EXPECT_EQ(Field(dialog, "client"), QString::fromUtf8("Caf\u00e9 Holdings"));
        EXPECT_EQ(Field(dialog, "fileNo"), "F/2023/118");
        EXPECT_EQ(Field(dialog, "location"), "Lot 7 Elm Rd");
        EXPECT_EQ(Field(dialog, "authority"), "Shire of Elm");
        EXPECT_EQ(Field(dialog, "dp"), "DP 104578");
        EXPECT_EQ(Field(dialog, "operator"), "R. Quill");
        EXPECT_FALSE(SaveScreenshot(dialog, "job-file-dialog-smith").empty());

        // jones has no description file, so the job id comes from the name after "db." and smith's
        // texts must be gone. The date is checked by its length alone: ten characters, as in
        // "01/04/2023".
        ClickFile(dialog, "db.jones");
        EXPECT_EQ(Field(dialog, "jobId"), "jones");
        EXPECT_EQ(Field(dialog, "dateCreated").size(), 10) << Field(dialog, "dateCreated").toStdString();
        EXPECT_EQ(Field(dialog, "description"), "");
        EXPECT_EQ(Field(dialog, "operator"), "");
        PressCancel(dialog);
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(JobFileDialogTest, OkWritesTheDescriptionOfTheTypedJob)
{
    CJobFileDialog dialog(true, QString(), JobFolder() + "db.*", true, kOpenFilter);
    const int result = RunDialog(dialog, [&] {
        ClickFile(dialog, "db.smith");
        // The bare job name replaces the clicked "db.smith", yet the path checked below ends in
        // "/db.smith", so the dialog adds the prefix.
        TypeInto(dialog.findChild<QLineEdit*>("fileNameEdit"), "smith");
        TypeInto(dialog.findChild<QLineEdit*>("description"), QString::fromUtf8("R\u00e9-survey of lot 7"));
        // Sixty characters are typed and 49 are expected in the file.
        TypeInto(dialog.findChild<QLineEdit*>("operator"), QString(60, QLatin1Char('o')));
        PressAccept(dialog);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetJobPath(), jobFolder_.string() + "/db.smith");

    JobDescriptionFields expected = SmithFields();
    expected[kDescriptionField] = "R\xE9-survey of lot 7";
    expected[kOperatorField] = std::string(49, 'o');
    // The reader returns an optional, and an empty one never equals a value, so a missing file
    // fails here too.
    EXPECT_EQ(ReadJobDescriptionFile((jobFolder_ / "smith.des").string()), expected);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(JobFileDialogTest, ATypedNameDescribesTheNamedJob)
{
    CJobFileDialog dialog(true, QString(), JobFolder() + "db.*", true, kOpenFilter);
    const int result = RunDialog(dialog, [&] {
        ClickFile(dialog, "db.smith");
        ASSERT_EQ(Field(dialog, "description"), "Boundary re-establishment");
        // The description follows the typed name without a click in the list. Going back to smith
        // below must load its saved text again.
        TypeInto(dialog.findChild<QLineEdit*>("fileNameEdit"), "jones");
        EXPECT_EQ(Field(dialog, "jobId"), "jones");
        EXPECT_EQ(Field(dialog, "description"), "");
        TypeInto(dialog.findChild<QLineEdit*>("fileNameEdit"), "smith");
        EXPECT_EQ(Field(dialog, "description"), "Boundary re-establishment");
        TypeInto(dialog.findChild<QLineEdit*>("fileNameEdit"), "jones");
        // Typed after the file name, because a change of name refills the description fields.
        TypeInto(dialog.findChild<QLineEdit*>("client"), "Mr Jones");
        PressAccept(dialog);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetJobPath(), jobFolder_.string() + "/db.jones");
    const std::optional<JobDescriptionFields> jones =
        ReadJobDescriptionFile((jobFolder_ / "jones.des").string());
    ASSERT_TRUE(jones);
    EXPECT_EQ((*jones)[kJobIdField], "jones");
    EXPECT_EQ((*jones)[kDescriptionField], "");
    EXPECT_EQ((*jones)[kClientField], "Mr Jones");
    // smith was shown twice on the way, but accepting must write the file of the final name alone.
    EXPECT_EQ(ReadJobDescriptionFile((jobFolder_ / "smith.des").string()), SmithFields());
}

TEST_F(JobFileDialogTest, CancelWritesNoDescription)
{
    CJobFileDialog dialog(true, QString(), JobFolder() + "db.*", true, kOpenFilter);
    const int result = RunDialog(dialog, [&] {
        ClickFile(dialog, "db.jones");
        EXPECT_EQ(Field(dialog, "jobId"), "jones");
        TypeInto(dialog.findChild<QLineEdit*>("description"), "typed, then cancelled");
        PressCancel(dialog);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(fs::exists(jobFolder_ / "jones.des"));
    EXPECT_EQ(ReadJobDescriptionFile((jobFolder_ / "smith.des").string()), SmithFields());
}

TEST_F(JobFileDialogTest, AJobThatMustExistIsLookedForByItsPointFile)
{
    CJobFileDialog dialog(true, QString(), JobFolder() + "db.*", true, kOpenFilter);
    const int result = RunDialog(dialog, [&] {
        TypeInto(dialog.findChild<QLineEdit*>("fileNameEdit"), "nobody");
        PressAccept(dialog);
        // Accepting is refused for a job without a point file, so the dialog is still open and
        // needs the Cancel below to end exec().
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui_.Messages(),
                  std::vector<std::string>{"File " + jobFolder_.string() + "/db.nobody not found"});
        PressCancel(dialog);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(fs::exists(jobFolder_ / "nobody.des"));
}

TEST_F(JobFileDialogTest, ANewJobGetsTheTypedDescription)
{
    // The false argument lifts the demand that the job exists, and the path is a folder without a
    // pattern.
    CJobFileDialog dialog(true, QString(), JobFolder(), false, QStringLiteral("Quillmark Jobs||"));
    const int result = RunDialog(dialog, [&] {
        TypeInto(dialog.findChild<QLineEdit*>("fileNameEdit"), "newjob");
        TypeInto(dialog.findChild<QLineEdit*>("jobId"), "N-1");
        TypeInto(dialog.findChild<QLineEdit*>("client"), "Elm Council");
        EXPECT_FALSE(SaveScreenshot(dialog, "job-file-dialog-new-job").empty());
        PressAccept(dialog);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetJobPath(), jobFolder_.string() + "/db.newjob");
    // Fields that were not typed are expected empty, the date included, unlike the date filled in
    // for jones.
    JobDescriptionFields expected;
    expected[kJobIdField] = "N-1";
    expected[kClientField] = "Elm Council";
    EXPECT_EQ(ReadJobDescriptionFile((jobFolder_ / "newjob.des").string()), expected);
    EXPECT_FALSE(fs::exists(jobFolder_ / "db.newjob")) << "File New creates the point file";
}

}  // namespace
}  // namespace qm::test
