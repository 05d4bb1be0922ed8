/*
 * Drives the feature code library dialog against real files and an open job, and checks what it
 * shows, writes and changes. Each test starts with the libraries roads and Survey in a temporary
 * variable folder and a job of two points, works the dialog's widgets, then looks at the grid, the
 * profile key, the files, the recorded messages or the point store. The dialog picks its library
 * and its apply range while opening, so a test that needs a certain profile name or selection sets
 * it beforehand. The last test runs the dialog modally instead.
 */
#include "edit/ui/FeatureCodeLibraryDlg.h"

#include "document/Qm1Doc.h"
#include "edit/ui/FeatureCodeGrid.h"
#include "platform/Profile.h"
#include "testing/FakeTrackingView.h"
#include "testing/FixtureBytes.h"
#include "testing/ModalDialogs.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingShellOpen.h"
#include "testing/ScopedEnvironment.h"
#include "testing/Screenshots.h"
#include "testing/UnrtfText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// The fields are code, type, action, layer and folder, in the order of the grid's columns 0 to 4.
const FeatureCodeRecord kManhole{"MH?", "P", "S=MHOLE", "PITS", ""};
const FeatureCodeRecord kFence{"FE*", "C", "OL-P2L3", "FENCE", "fences"};
const FeatureCodeRecord kTree{"TR*", "P", "TREE=TRUNK+SPREAD", "TREES", ""};

class FeatureCodeLibraryDlgTest : public ::testing::Test {
protected:
    // The profile is redirected before anything else, so neither the document nor the dialog reads
    // or changes the user's own settings. The two libraries use different tag and attribute
    // characters, which lets a test tell which one is loaded.
    void SetUp() override
    {
        Profile::SetLocationForTests((profileFolder_ / "profile.ini").string());
        WriteBytes(variable_ / "roads.cde", FeatureCodeLibraryBytes({"+", "-"}, {kManhole, kTree}));
        WriteBytes(variable_ / "Survey.cde", FeatureCodeLibraryBytes({"#", "/"}, {kFence}));
        CPointRecord fence = MakeRecord(1, 10.0, 20.0);
        // Copies the three letters without a terminator; the rest of the code field stays as
        // MakeRecord left it. FE1 is meant to match the fence pattern FE*, while point 2 gets no
        // code here.
        std::memcpy(fence.code, "FE1", 3);
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(job_.Path(), "job", {fence, MakeRecord(2, 30.0, 40.0)})));
        // Drops whatever opening the job recorded, so that a test sees just the messages its own
        // steps cause.
        ui_.ClearRecords();
    }

    void TearDown() override
    {
        // The dialog was built on doc_, so it goes before the document is closed.
        dialog_.reset();
        EXPECT_TRUE(doc_.OnCloseDocument());
        Profile::SetLocationForTests("");
    }

    // Replaces any dialog from before. It waits for the window to become active because focus
    // moves and key handling depend on that.
    CFeatureCodeLibraryDlg& Open()
    {
        dialog_ = std::make_unique<CFeatureCodeLibraryDlg>(doc_);
        dialog_->show();
        dialog_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return *dialog_;
    }

    // Finds a button by its full text. When there is none, the test is marked as failed and the
    // caller gets null.
    QPushButton* Button(const char* text)
    {
        for (QPushButton* button : dialog_->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String(text))
                return button;
        }
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }

    QRadioButton* Radio(const char* text)
    {
        for (QRadioButton* radio : dialog_->findChildren<QRadioButton*>()) {
            if (radio->text() == QLatin1String(text))
                return radio;
        }
        ADD_FAILURE() << "no radio " << text;
        return nullptr;
    }

    // Presses Enter on the OK button after giving it the focus, as a user tabbing to it does.
    void PressOk()
    {
        QPushButton* ok = Button("OK");
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Return);
    }

    // The Tag and Attribute Characters shown.
    static std::vector<std::string> CharacterTexts(CFeatureCodeLibraryDlg& dialog)
    {
        std::vector<std::string> texts;
        // Direct children only: the line edit inside the library combo and the cell editors inside
        // the grid are nested deeper and would otherwise be listed too.
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            texts.push_back(edit->text().toStdString());
        return texts;
    }

    // The default "(none)" tells a key that was never written from one written with an empty name.
    std::string ProfileName()
    {
        return Profile::Instance().GetProfileString("Feature Codes", "Library Name", "(none)");
    }

    ScriptedUiServices ui_;
    TempFolder variable_;
    TempFolder profileFolder_;
    TempFolder job_;
    // Declared after variable_, because its initializer reads that folder's path, and before the
    // document and the dialog, so the variable is set when they are built.
    ScopedEnvironment variableFolder_{"QM_VARIABLE_DIR", variable_.Folder()};
    CQm1Doc doc_;
    std::unique_ptr<CFeatureCodeLibraryDlg> dialog_;
};

TEST_F(FeatureCodeLibraryDlgTest, ListsTheLibrariesAndLoadsTheFirstWithoutAProfileName)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    QComboBox* combo = dialog.LibraryCombo();
    ASSERT_EQ(combo->count(), 2);
    // The order ignores case: by character code the capital S of Survey would come before the r of
    // roads.
    EXPECT_EQ(combo->itemText(0), "roads");
    EXPECT_EQ(combo->itemText(1), "Survey");
    EXPECT_EQ(combo->currentText(), "roads");
    CFeatureCodeGrid* grid = dialog.Grid();
    EXPECT_EQ(grid->rowCount(), 1000);
    // Headings count from 1, rows from 0.
    EXPECT_EQ(grid->GetRowHeading(999), "1000");
    // GetCellText takes the column first, then the row.
    EXPECT_EQ(grid->GetCellText(0, 0), "MH?");
    EXPECT_EQ(grid->GetCellText(0, 1), "TR") << "a tree row shows its code without the final *";
    EXPECT_EQ(grid->GetCellText(2, 1), "TREE=TRUNK+SPREAD");
    // No point is selected, so the choice falls on the whole job and the other one is disabled.
    EXPECT_TRUE(Radio("Apply to all")->isChecked());
    EXPECT_FALSE(Radio("Apply to selected")->isEnabled());
    SaveScreenshot(dialog, "FeatureCodeLibraryDlg");
}

TEST_F(FeatureCodeLibraryDlgTest, TheProfileNamePicksTheFirstLibraryBeginningWithIt)
{
    // "surv" differs from Survey in case and length, so the match is by prefix and ignores case.
    // Without the match the dialog would show roads, the first in the list.
    Profile::Instance().WriteProfileString("Feature Codes", "Library Name", "surv");
    // Selected before the dialog opens, since the selection decides which radio button is preset.
    doc_.SelectPoint(1);
    CFeatureCodeLibraryDlg& dialog = Open();
    EXPECT_EQ(dialog.LibraryCombo()->currentText(), "Survey");
    // A fence row keeps its final *, unlike the tree row of the roads library.
    EXPECT_EQ(dialog.Grid()->GetCellText(0, 0), "FE*");
    EXPECT_EQ(dialog.Grid()->GetCellText(4, 0), "fences");
    EXPECT_TRUE(Radio("Apply to selected")->isChecked());
}

TEST_F(FeatureCodeLibraryDlgTest, ChoosingATypeLeavesItsLetterAndMovesOn)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    CFeatureCodeGrid* grid = dialog.Grid();
    grid->setFocus();
    grid->GotoCell(CFeatureCodeGrid::kTypeColumn, 5);
    // Return on a type cell opens a list inside the grid. The search below starts from the grid,
    // so it cannot find the library combo instead.
    QTest::keyClick(grid, Qt::Key_Return);
    auto* list = grid->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    // One letter is enough: it fills the cell and moves to the action column of the same row, with
    // no Return or Tab.
    QTest::keyClicks(list, "C");
    EXPECT_EQ(grid->GetCellText(CFeatureCodeGrid::kTypeColumn, 5), "C");
    EXPECT_EQ(grid->currentColumn(), CFeatureCodeGrid::kActionColumn);
    EXPECT_EQ(grid->currentRow(), 5);
    auto* help = dialog.findChild<QPlainTextEdit*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().startsWith("We can specify either an open or closed string."))
        << help->toPlainText().toStdString();
    SaveScreenshot(dialog, "FeatureCodeLibraryDlgTypeChosen");
}

TEST_F(FeatureCodeLibraryDlgTest, CellsTakeTheirWidthAndTheHelpFollowsTheColumn)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    CFeatureCodeGrid* grid = dialog.Grid();
    grid->setFocus();
    grid->GotoCell(CFeatureCodeGrid::kCodeColumn, 3);
    QTest::keyClick(grid, Qt::Key_Return);
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Eleven keys go in and eight characters stay, the width of the code column.
    QTest::keyClicks(editor, "ABCDEFGHIJK");
    // Tab stores the cell and moves to the type column, which is why the help then lists the
    // types.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid->GetCellText(CFeatureCodeGrid::kCodeColumn, 3), "ABCDEFGH");
    auto* help = dialog.findChild<QPlainTextEdit*>();
    EXPECT_TRUE(help->toPlainText().startsWith("There are four types available\n P Point"))
        << help->toPlainText().toStdString();
    EXPECT_TRUE(dialog.isVisible());
}

// Return is sent to the grid, a cell editor, the library combo and the tag edit in turn. The
// result is 0 before a dialog is closed as well as after a rejection, so visibility and the
// unwritten profile key carry the proof.
TEST_F(FeatureCodeLibraryDlgTest, EnterInTheGridOrAnEditDoesNotClose)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    CFeatureCodeGrid* grid = dialog.Grid();
    grid->setFocus();
    grid->GotoCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid->findChild<QLineEdit*>(), Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Return);
    QLineEdit* tag = dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).front();
    dialog.LibraryCombo()->setFocus();
    QTest::keyClick(dialog.LibraryCombo(), Qt::Key_Return);
    tag->setFocus();
    QTest::keyClick(tag, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(ProfileName(), "(none)");
}

TEST_F(FeatureCodeLibraryDlgTest, OkWritesTheTablePackedUnderTheTypedNameAndTheProfileKey)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    dialog.LibraryCombo()->setEditText("newlib");
    EXPECT_EQ(dialog.Grid()->GetCellText(0, 0), "MH?") << "a name without a file leaves the table";
    // Row 2 is left empty on purpose of the check: the file must hold rows 0, 1 and 3 as three
    // consecutive records.
    dialog.Grid()->SetCellText(0, 3, "KERB");
    dialog.Grid()->SetCellText(1, 3, "D");
    dialog.Grid()->SetCellText(2, 3, "kerb");
    PressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ProfileName(), "newlib");
    // The tree is written as the grid shows it, TR without the star, though it was read as TR*.
    const FeatureCodeRecord tree{"TR", "P", "TREE=TRUNK+SPREAD", "TREES", ""};
    EXPECT_EQ(FileBytes(variable_ / "newlib.cde"),
              FeatureCodeLibraryBytes({"+", "-"}, {kManhole, tree, {"KERB", "D", "kerb", "", ""}}));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(FeatureCodeLibraryDlgTest, AFailedWriteIsSaidAndTheDialogStaysOpenWithItsTable)
{
    // A folder that already bears the file's name makes the write fail without any change of
    // access rights.
    std::filesystem::create_directory(variable_ / "blocked.cde");
    CFeatureCodeLibraryDlg& dialog = Open();
    dialog.LibraryCombo()->setEditText("blocked");
    PressOk();
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("The library could not be written"), std::string::npos);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Grid()->GetCellText(0, 0), "MH?");
}

TEST_F(FeatureCodeLibraryDlgTest, ANameThatIsNoPlainFileNameIsRefused)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    // Joined to the variable folder, this name would put x.cde one level above it, which is where
    // the check below looks. The profile key must stay unwritten too, so a refused name leaves no
    // trace.
    dialog.LibraryCombo()->setEditText("../x");
    PressOk();
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"\"../x\" cannot be the name of a library file."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(std::filesystem::exists(variable_.Path().parent_path() / "x.cde"));
    EXPECT_EQ(ProfileName(), "(none)");
}

TEST_F(FeatureCodeLibraryDlgTest, AnEmptyNameStoresTheEmptyNameAndWritesNoFile)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    dialog.LibraryCombo()->setEditText("");
    PressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ProfileName(), "");
    // The two files are roads.cde and Survey.cde from SetUp; a third would mean a library was
    // written under the empty name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(variable_.Path()), {}), 2);
}

TEST_F(FeatureCodeLibraryDlgTest, ApplyToDbChangesTheJobAndTheDialogStaysOpen)
{
    Profile::Instance().WriteProfileString("Feature Codes", "Library Name", "Survey");
    CFeatureCodeLibraryDlg& dialog = Open();
    // With no selection the library applies to the whole job. Point 1 with code FE1 matches FE*
    // and gets the layer FENCE and the folder fences; point 2 matches nothing and keeps layer 0.
    QTest::mouseClick(Button("Apply to DB"), Qt::LeftButton);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Code library has been applied"});
    EXPECT_EQ(doc_.m_pointStore.GetLayerName(doc_.m_pointStore.FindByNumber(1)), "FENCE");
    EXPECT_EQ(doc_.m_pointStore.GetLayerName(doc_.m_pointStore.FindByNumber(2)), "0");
    EXPECT_NE(doc_.FindStringFolder("fences"), nullptr);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FeatureCodeLibraryDlgTest, PrintWritesCodeLibIntoTheJobFolderAndOpensIt)
{
    // Must exist before Print is clicked, as it records the path that would be opened.
    RecordingShellOpen shell;
    CFeatureCodeLibraryDlg& dialog = Open();
    QTest::mouseClick(Button("Print"), Qt::LeftButton);
    const std::filesystem::path report = job_ / "CodeLib.rtf";
    EXPECT_EQ(shell.OpenedPaths(), std::vector<std::string>{report.string()});
    const std::string text = UnrtfText(report);
    const std::string rule(79, '-');
    // Compared up to the date only, because what follows changes from run to run.
    EXPECT_EQ(text.substr(0, text.find("Date:- ")), "Feature Code Library:- roads\n");
    // unrtf shows a run of blanks as one.
    const std::string rows = "\n" + rule + "\n Code | Type | Action | Layer | Folder\n" + rule +
                             "\n MH? P S=MHOLE PITS \n TR P TREE=TRUNK+SPREAD TREES \n";
    EXPECT_NE(text.find(rows), std::string::npos) << text;
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FeatureCodeLibraryDlgTest, LeavingTheComboOrClosingItsListKeepsTheEditsOfTheLoadedLibrary)
{
    CFeatureCodeLibraryDlg& dialog = Open();
    dialog.Grid()->SetCellText(0, 0, "EDITED");
    QComboBox* combo = dialog.LibraryCombo();
    combo->setFocus(Qt::TabFocusReason);
    // Opening and closing the list without a choice must not count as choosing roads again, which
    // would reload the file over the edit.
    combo->showPopup();
    combo->hidePopup();
    dialog.Grid()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialog.Grid()->GetCellText(0, 0), "EDITED");
    EXPECT_EQ(combo->count(), 2);

    // Naming another library loads it; choosing the same one again from the list loads it anew.
    combo->setEditText("Survey");
    EXPECT_EQ(dialog.Grid()->GetCellText(0, 0), "FE*");
    dialog.Grid()->SetCellText(0, 0, "EDITED");
    combo->setCurrentIndex(1);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so the signal is sent
    // by hand to stand for picking the entry.
    emit combo->activated(1);
    EXPECT_EQ(dialog.Grid()->GetCellText(0, 0), "FE*");
    EXPECT_EQ(CharacterTexts(dialog), (std::vector<std::string>{"#", "/"}));
}

// Each round expects exactly one update with hint 0, for Cancel as for OK.
TEST_F(FeatureCodeLibraryDlgTest, RunningTheDialogRefreshesEveryViewWhicheverButtonClosesIt)
{
    FakeTrackingView view(ViewKind::Plan);
    doc_.AddView(&view);
    for (const char* button : {"Cancel", "OK"}) {
        SCOPED_TRACE(button);
        view.hints.clear();
        bool closed = false;
        // Arranged before the call below, which does not return until the dialog is closed. The
        // closed flag shows that a button with the wanted text was found and clicked.
        WhenModalOpens<CFeatureCodeLibraryDlg>([&](CFeatureCodeLibraryDlg& dialog) {
            for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
                if (candidate->text() == QLatin1String(button)) {
                    QTest::mouseClick(candidate, Qt::LeftButton);
                    closed = true;
                }
            }
        });
        RunFeatureCodeLibrary(doc_, nullptr);
        EXPECT_TRUE(closed);
        EXPECT_EQ(view.hints, std::vector<int>{0});
    }
    // The view is a local and the document outlives it, so it is taken out before it goes.
    doc_.RemoveView(&view);
    // Written by the OK round: with no stored name the dialog had loaded the first library, roads.
    EXPECT_EQ(ProfileName(), "roads");
}

}  // namespace
}  // namespace qm::test
