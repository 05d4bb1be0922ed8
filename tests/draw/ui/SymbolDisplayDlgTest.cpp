/*
 * Checks the table that shows the symbols of a drawing, one per row, and turns the edited rows
 * back into a list on OK. Each test sets up symbols_, opens the dialog on it, edits cells through
 * mouse and keyboard events, then presses a button by its caption. The dialog works on the
 * fixture's own list, so the outcome is read from symbols_: rebuilt after OK, untouched after
 * Cancel.
 */
#include "draw/ui/SymbolDisplayDlg.h"

#include "common/ui/GridCtrl.h"
#include "testing/Screenshots.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Used as column indexes into the grid, so the order here must follow the order of the dialog's
// columns.
enum Column { kName, kEast, kNorth, kPoint, kScale, kRotation };

std::vector<SymbolUse> ThreeSymbols()
{
    return {{"TREE.EMF", 10.0, 20.0, -1, 2.0, 90.0},
            {"WELL.EMF", 30.0, 40.0, 5, 1.0, 45.0},
            {"GATE.WMF", 50.5, 60.25, 0, 1.5, 180.0}};
}

class SymbolDisplayDlgTest : public ::testing::Test {
protected:
    std::unique_ptr<CSymbolDisplayDlg> Open()
    {
        // OK writes into symbols_ itself, so a test has to fill the list before it calls Open.
        auto dialog = std::make_unique<CSymbolDisplayDlg>(symbols_);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    static CGridCtrl& Grid(CSymbolDisplayDlg& dialog)
    {
        auto* grid = dialog.findChild<CGridCtrl*>(QStringLiteral("symbolGrid"));
        EXPECT_NE(grid, nullptr);
        return *grid;
    }

    // Double-clicks the cell, which opens its editor with its text selected, and types over it.
    static void TypeInto(CGridCtrl& grid, int column, int row, const char* text, Qt::Key end)
    {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        // The double-click moves the focus to the cell's editor. A failed assertion below leaves
        // only this helper, and the calling test runs on.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // Typing an empty string would send no key at all, so clearing a cell takes a Backspace on
        // the selected text.
        if (text[0] == '\0')
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, end);
    }

    static void Press(CSymbolDisplayDlg& dialog, const QString& text)
    {
        // Captions may carry an ampersand that marks the shortcut letter; it is removed before
        // comparing.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().remove('&') == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    std::vector<SymbolUse> symbols_ = ThreeSymbols();
};

TEST_F(SymbolDisplayDlgTest, TheRowsShowTheSymbolsInTheirFormats)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Symbol Display Table"));
    CGridCtrl& grid = Grid(*dialog);
    // Three symbols still give 100 rows, which leaves empty ones to type new symbols into.
    // Headings count from 1, so row 99 reads 100.
    EXPECT_EQ(grid.rowCount(), 100);
    EXPECT_EQ(grid.GetRowHeading(99), QStringLiteral("100"));
    const QStringList row = {grid.GetCellText(kName, 2),  grid.GetCellText(kEast, 2),
                             grid.GetCellText(kNorth, 2), grid.GetCellText(kPoint, 2),
                             grid.GetCellText(kScale, 2), grid.GetCellText(kRotation, 2)};
    // Numbers are padded on the left to eight characters, coordinates, scale and rotation with
    // three decimals and the point number with none.
    EXPECT_EQ(row, (QStringList{"GATE.WMF", "  50.500", "  60.250", "       0", "   1.500", " 180.000"}));
    EXPECT_FALSE(SaveScreenshot(*dialog, "symbol-display-table").empty());
}

// OK: a cleared name removes its symbol, the others keeping their order; a name typed into an empty
// row adds a symbol with the typed values and 0 for the cells left empty.
TEST_F(SymbolDisplayDlgTest, OkRebuildsTheListFromTheRowsThatHaveAName)
{
    auto dialog = Open();
    CGridCtrl& grid = Grid(*dialog);
    TypeInto(grid, kName, 1, "", Qt::Key_Return);
    // Row 3 stays empty, so the new symbol in row 4 also shows that gaps are skipped: rows 0, 2
    // and 4 become entries 0, 1 and 2.
    TypeInto(grid, kName, 4, "bench.wmf", Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "12.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The trailing letter does not spoil the number: the northing ends as 7.25.
    QTest::keyClicks(QApplication::focusWidget(), "7.25x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Press(*dialog, "OK");

    ASSERT_EQ(symbols_.size(), 3u);
    EXPECT_EQ(symbols_[0].fileName, "TREE.EMF");
    EXPECT_EQ(symbols_[1].fileName, "GATE.WMF");
    EXPECT_DOUBLE_EQ(symbols_[1].easting, 50.5);
    EXPECT_EQ(symbols_[1].pointNumber, 0);
    EXPECT_DOUBLE_EQ(symbols_[1].rotation, 180.0);
    EXPECT_EQ(symbols_[2].fileName, "bench.wmf");
    EXPECT_DOUBLE_EQ(symbols_[2].easting, 12.5);
    EXPECT_DOUBLE_EQ(symbols_[2].northing, 7.25);
    // An empty point cell gives 0, not the -1 that TREE.EMF carries.
    EXPECT_EQ(symbols_[2].pointNumber, 0);
    EXPECT_DOUBLE_EQ(symbols_[2].scale, 0.0);
    EXPECT_DOUBLE_EQ(symbols_[2].rotation, 0.0);
}

TEST_F(SymbolDisplayDlgTest, CancelAfterEditsChangesNothing)
{
    auto dialog = Open();
    // On OK the first edit would drop TREE.EMF and the second would move WELL.EMF to easting 99.
    // Cancel must lose both.
    TypeInto(Grid(*dialog), kName, 0, "", Qt::Key_Return);
    TypeInto(Grid(*dialog), kEast, 1, "99", Qt::Key_Return);
    Press(*dialog, "Cancel");
    EXPECT_EQ(symbols_.size(), 3u);
    EXPECT_EQ(symbols_[0].fileName, "TREE.EMF");
    EXPECT_DOUBLE_EQ(symbols_[1].easting, 30.0);
}

TEST_F(SymbolDisplayDlgTest, TwoHundredAndFiftySymbolsOpenThreeHundredRows)
{
    symbols_.assign(250, SymbolUse{"TREE.EMF", 1.0, 2.0, -1, 1.0, 90.0});
    // A name of its own for the last symbol shows that rows beyond the first hundred are filled in
    // order.
    symbols_[249].fileName = "LAST.EMF";
    auto dialog = Open();
    CGridCtrl& grid = Grid(*dialog);
    EXPECT_EQ(grid.rowCount(), 300);
    EXPECT_EQ(grid.GetRowHeading(299), QStringLiteral("300"));
    EXPECT_EQ(grid.GetCellText(kName, 249), QStringLiteral("LAST.EMF"));
    Press(*dialog, "OK");
    // The 50 empty rows below the symbols add nothing to the list.
    EXPECT_EQ(symbols_.size(), 250u);
}

}  // namespace
}  // namespace qm::test
