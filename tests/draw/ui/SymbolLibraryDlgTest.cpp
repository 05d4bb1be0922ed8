/*
 * Tests the editor of the symbol library: showing the entries, editing them, rebuilding them from
 * picture files, adding one picture, and saving. The fixture fills a temporary Variable folder
 * with pictures and a library file, and each test opens a dialog that reads from there. Edits stay
 * in the dialog's own list, seen through Symbols(), until OK writes them to the file and to the
 * library in memory. The tests therefore compare three things: the dialog's list, the bytes on
 * disk and CurrentSymbolLibrary().
 */
#include "draw/ui/SymbolLibraryDlg.h"

#include "SymbolTestPictures.h"
#include "common/ui/GridCtrl.h"
#include "draw/SymbolLibraryFile.h"
#include "testing/MetafileFixtures.h"
#include "testing/ModalDialogs.h"
#include "testing/ScopedEnvironment.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Column indexes of the grid from left to right; they must keep the order of the dialog's columns.
enum Column { kPicture, kName, kScaled, kWidth, kHeight, kInsertX, kInsertY };

// Each entry holds name, scaled flag, width, height and the two insertion offsets. The 1e12 is
// there to be too large for its cell, so that showing and storing it can be told apart.
const std::vector<SymbolDef> kStored = {{"northarrow.wmf", 0, 1.0, 1.0, 0.0, 0.0},
                                        {"tree.emf", 1, 4.0, 2.0, 0.5, 1e12}};

// A Variable folder of pictures and a library.sym of two entries, the tree's offset north too
// large to show.
class SymbolLibraryDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture is named Tree.emf and the library entry tree.emf, so a reread also shows
        // that names come out in lower case. Its 400 by 200 corresponds to the stored 4.0 by 2.0,
        // a hundredth of each.
        WriteBoxPicture(variable_ / "Tree.emf", 400, 200);
        WriteBytes(variable_ / "northarrow.wmf", PlainWmf());
        WriteLibrary(variable_.Path(), kStored);
    }

    std::unique_ptr<CSymbolLibraryDlg> Open()
    {
        auto dialog = std::make_unique<CSymbolLibraryDlg>();
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    static CGridCtrl& Grid(CSymbolLibraryDlg& dialog)
    {
        auto* grid = dialog.findChild<CGridCtrl*>(QStringLiteral("symbolGrid"));
        EXPECT_NE(grid, nullptr);
        return *grid;
    }

    static void ClickCell(CSymbolLibraryDlg& dialog, int column, int row)
    {
        CGridCtrl& grid = Grid(dialog);
        // The rectangle is in the coordinates of the viewport, which is why the click goes to the
        // viewport and not to the grid.
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void Click(CSymbolLibraryDlg& dialog, const char* name)
    {
        auto* button = dialog.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QPushButton* DialogButton(CSymbolLibraryDlg& dialog, const QString& text)
    {
        // The standard buttons are found by caption with the shortcut mark removed, unlike Click,
        // which goes by object name.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().remove('&') == text)
                return button;
        return nullptr;
    }

    // The raw bytes let a test show that the file was not rewritten, without relying on the code
    // that reads the library.
    std::vector<std::uint8_t> StoredBytes() const { return FileBytes(variable_ / kSymbolLibraryFileName); }

    ScriptedUiServices ui_;
    TempFolder variable_;
    // Set up after the folder it names and before a test opens a dialog, so the library is looked
    // up in the temporary folder.
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
};

TEST_F(SymbolLibraryDlgTest, TheTableShowsEachEntryWithItsNumbersAndTheLeastRows)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Symbol Library"));
    CGridCtrl& grid = Grid(*dialog);
    // Two entries still give 20 rows.
    EXPECT_EQ(grid.rowCount(), 20);
    EXPECT_EQ(grid.GetCellText(kName, 1), QStringLiteral("tree.emf"));
    EXPECT_EQ(grid.GetCellText(kWidth, 1), QStringLiteral("4.000"));
    EXPECT_EQ(grid.GetCellText(kHeight, 1), QStringLiteral("2.000"));
    EXPECT_EQ(grid.GetCellText(kInsertX, 1), QStringLiteral("0.500"));
    // The stored offset is 1e12, but the cell reads 0.000. The value itself must survive this, as
    // the test of OK checks.
    EXPECT_EQ(grid.GetCellText(kInsertY, 1), QStringLiteral("0.000"));
    EXPECT_EQ(grid.item(0, kScaled)->data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(grid.item(1, kScaled)->data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(grid.IsCellReadOnly(kName, 1));
    // Row 2 has no entry behind it, so even a column that can be edited in the rows above is
    // closed there.
    EXPECT_TRUE(grid.IsCellReadOnly(kWidth, 2));
    EXPECT_FALSE(SaveScreenshot(*dialog, "symbol-library-dialog").empty());
}

// A click on the tick toggles Scaled and moves on to Width; letters typed into Width give 0.000 and
// Return moves on to Height. OK writes the list.
TEST_F(SymbolLibraryDlgTest, EditsAreTakenIntoTheListAndOkWritesThem)
{
    auto dialog = Open();
    CGridCtrl& grid = Grid(*dialog);
    ClickCell(*dialog, kScaled, 1);
    EXPECT_EQ(grid.item(1, kScaled)->data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(grid.currentColumn(), kWidth);
    EXPECT_EQ(grid.currentRow(), 1);
    // The first key goes to the grid and opens the editor; the rest goes to whatever has the focus
    // then, which has to be a line editor.
    QTest::keyClick(&grid, 'a');
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "bc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(kWidth, 1), QStringLiteral("0.000"));
    EXPECT_EQ(grid.currentColumn(), kHeight);
    // The 2 starts the edit and replaces the old 2.000, and .75 follows in the editor, which makes
    // 2.75.
    QTest::keyClick(&grid, '2');
    QTest::keyClicks(QApplication::focusWidget(), ".75");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid.GetCellText(kHeight, 1), QStringLiteral("2.750"));
    // Space on the tick toggles it back.
    grid.GotoCell(kScaled, 0);
    QTest::keyClick(&grid, Qt::Key_Space);
    // The list already holds the change before OK is pressed.
    EXPECT_EQ(dialog->Symbols()[0].scaled, 1);

    QTest::mouseClick(DialogButton(*dialog, "OK"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // Starting from kStored keeps the 1e12 offset in the expected entry: OK must write the stored
    // number and not the 0.000 that its cell shows.
    std::vector<SymbolDef> expected = kStored;
    expected[0].scaled = 1;
    expected[1].scaled = 0;
    expected[1].width = 0.0;
    expected[1].height = 2.75;
    EXPECT_EQ(StoredBytes(), SymbolLibraryBytes(expected));
    EXPECT_EQ(CurrentSymbolLibrary()->Symbols(), expected);
}

TEST_F(SymbolLibraryDlgTest, CancelKeepsTheFileAndTheLibraryAsTheyWere)
{
    const std::vector<std::uint8_t> before = StoredBytes();
    auto dialog = Open();
    ClickCell(*dialog, kScaled, 1);
    // The reread comes after the click so that Cancel has to discard a wholly rebuilt list as well
    // as a single edit.
    Click(*dialog, "reread");
    QTest::mouseClick(DialogButton(*dialog, "Cancel"), Qt::LeftButton);
    EXPECT_EQ(StoredBytes(), before);
    EXPECT_EQ(CurrentSymbolLibrary()->Symbols(), kStored);
    // A new dialog starts from the saved entries and carries over nothing from the cancelled one.
    auto again = Open();
    EXPECT_EQ(again->Symbols(), kStored);
}

TEST_F(SymbolLibraryDlgTest, RereadRebuildsTheListFromThePicturesAndAddSymbolAddsAChosenOne)
{
    TempFolder elsewhere;
    // The two pictures differ in size to show which one is measured: this one would give 1.0 by
    // 1.0, the one in the Variable folder gives 3.0 by 1.0.
    WriteBoxPicture(elsewhere / "Gate.EMF", 100, 100);
    WriteBoxPicture(variable_ / "gate.emf", 300, 100);
    auto dialog = Open();
    Click(*dialog, "reread");
    // The EMF sizes are a hundredth of the picture sizes, while the WMF is listed as not scaled,
    // 1.0 by 1.0. The tree's old offsets of 0.5 and 1e12 are gone, since a rebuilt entry starts at
    // zero.
    EXPECT_EQ(dialog->Symbols(), (std::vector<SymbolDef>{{"gate.emf", 1, 3.0, 1.0, 0.0, 0.0},
                                                         {"northarrow.wmf", 0, 1.0, 1.0, 0.0, 0.0},
                                                         {"tree.emf", 1, 4.0, 2.0, 0.0, 0.0}}));
    CGridCtrl& grid = Grid(*dialog);
    EXPECT_EQ(grid.GetCellText(kName, 0), QStringLiteral("gate.emf"));

    QStringList filters;
    // Set up before the click on addSymbol, because that click does not return until the file
    // dialog has closed.
    WhenModalOpens<QFileDialog>([&](QFileDialog& files) {
        filters = files.nameFilters();
        if (auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QString::fromStdString((elsewhere / "Gate.EMF").string()));
        // QFileDialog::accept is protected, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(&files, "accept");
    });
    Click(*dialog, "addSymbol");
    EXPECT_EQ(filters, (QStringList{"Enhaced Metafiles (*.emf)", "Metafiles (*.wmf)"}));
    // The chosen picture replaces gate.emf, sized from the picture of that name in the Variable folder.
    ASSERT_EQ(dialog->Symbols().size(), 3u);
    EXPECT_EQ(dialog->Symbols()[0], (SymbolDef{"gate.emf", 1, 3.0, 1.0, 0.0, 0.0}));
    EXPECT_FALSE(SaveScreenshot(*dialog, "symbol-library-reread").empty());
}

// After a library.sym that could not be read, OK asks before replacing it; No keeps the file.
TEST_F(SymbolLibraryDlgTest, OkAsksBeforeReplacingAFileThatCouldNotBeRead)
{
    std::vector<std::uint8_t> damaged = StoredBytes();
    // Without its last five bytes the file can no longer be read as a library, and the dialog says
    // so on opening.
    damaged.resize(damaged.size() - 5);
    WriteBytes(variable_ / kSymbolLibraryFileName, damaged);
    auto dialog = Open();
    EXPECT_THAT(ui_.Messages(), ElementsAre(kSymbolLibraryDamagedMessage));
    // The answer is queued before the click because OK asks its question while the click is being
    // handled.
    ui_.QueueAnswer(Answer::No);
    QTest::mouseClick(DialogButton(*dialog, "OK"), Qt::LeftButton);
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(StoredBytes(), damaged);

    QTest::mouseClick(DialogButton(*dialog, "Cancel"), Qt::LeftButton);
    EXPECT_EQ(StoredBytes(), damaged);

    auto again = Open();
    ui_.QueueAnswer(Answer::Yes);
    QTest::mouseClick(DialogButton(*again, "OK"), Qt::LeftButton);
    EXPECT_FALSE(again->isVisible());
    // Yes replaces the damaged file with whatever the dialog lists.
    EXPECT_EQ(StoredBytes(), SymbolLibraryBytes(again->Symbols()));
    // Still the one message from the first opening: the second dialog did not report the damage
    // again.
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

// A library.sym that cannot be replaced (read-only on disk) is said, and the dialog stays open with
// the edits, the old file as it was.
TEST_F(SymbolLibraryDlgTest, AFailedWriteIsSaidAndTheDialogStaysOpen)
{
    const std::filesystem::path file = variable_ / kSymbolLibraryFileName;
    const std::vector<std::uint8_t> before = StoredBytes();
    // This replaces the whole set of permissions, so the write bits are cleared.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    auto dialog = Open();
    ClickCell(*dialog, kScaled, 0);
    QTest::mouseClick(DialogButton(*dialog, "OK"), Qt::LeftButton);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    // Only the start of the message is fixed here; the reason after the colon is left open.
    EXPECT_THAT(ui_.Messages()[0], ::testing::StartsWith("The symbol library was not saved: "));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Symbols()[0].scaled, 1);
    EXPECT_EQ(StoredBytes(), before);
    // Write permission is given back because Windows refuses to delete a read-only file, which
    // would keep the folder from being removed.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace qm::test
