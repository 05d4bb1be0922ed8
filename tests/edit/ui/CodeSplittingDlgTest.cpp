/*
 * Exercises the code splitting dialog by itself, without a job: the tests change its mode, edit
 * the grid cells or the split character, press OK and read the result from Splitting. The grid can
 * be edited only in fixed length mode, so a test that fills cells selects that mode first. The
 * split character and its two lists belong to the other mode, in which the dialog opens.
 */
#include "edit/ui/CodeSplittingDlg.h"
#include "PointDialogTesting.h"
#include "edit/ui/CodeSplittingGrid.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using Grid = CCodeSplittingGrid;

// A cell without an item counts as a mismatch, so a grid that was only partly filled cannot pass.
bool AllCellsHaveColour(Grid& grid, const QColor& colour)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.item(row, column) == nullptr || grid.item(row, column)->background().color() != colour)
                return false;
    return true;
}

TEST(CodeSplittingDlgTest, TheModesEnableTheirControlsAndGreyTheGrid)
{
    CCodeSplittingDlg dialog;
    dialog.show();
    Grid& grid = dialog.Grid();
    EXPECT_EQ(grid.rowCount(), 1000);
    // Headings count from 1 while rows count from 0, so row 999 is headed 1000.
    EXPECT_EQ(grid.GetRowHeading(999), "1000");
    EXPECT_EQ(grid.horizontalHeaderItem(Grid::kAttributeColumn)->text(), "Attribute");
    EXPECT_EQ(grid.GetCellText(Grid::kBlockTypeColumn, 500), "Fixed Length");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "splitCharacterMode").isChecked());
    EXPECT_TRUE(Child<QLineEdit>(dialog, "splitCharacter").isEnabled());
    EXPECT_FALSE(grid.isEnabled());
    // The grey is checked cell by cell, because disabling the grid and recolouring its cells are
    // separate effects; both must be undone when the mode changes.
    EXPECT_TRUE(AllCellsHaveColour(grid, QColor(128, 128, 128)));
    EXPECT_FALSE(SaveScreenshot(dialog, "code-splitting-split-character").empty());

    QTest::mouseClick(&Child<QRadioButton>(dialog, "fixedLengthMode"), Qt::LeftButton);
    EXPECT_FALSE(Child<QLineEdit>(dialog, "splitCharacter").isEnabled());
    EXPECT_FALSE(Child<QComboBox>(dialog, "prefix").isEnabled());
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_TRUE(AllCellsHaveColour(grid, QColor(Qt::white)));
    EXPECT_FALSE(SaveScreenshot(dialog, "code-splitting-fixed-length").empty());
}

// Follows one variable and one fixed row from the keyboard to the accepted result, with the
// remaining rows left as they were.
TEST(CodeSplittingDlgTest, VariableThenLengthShowsNaAndMovesToTheAttribute)
{
    CCodeSplittingDlg dialog;
    dialog.show();
    QTest::mouseClick(&Child<QRadioButton>(dialog, "fixedLengthMode"), Qt::LeftButton);
    Grid& grid = dialog.Grid();
    grid.setFocus();
    grid.GotoCell(Grid::kBlockTypeColumn, 1);
    // Return opens the cell's editor, which then exists as a child of the grid and is found by its
    // type: a combo box for the block type, a line edit for the length.
    QTest::keyClick(&grid, Qt::Key_Return);
    auto* list = grid.findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    // One letter is enough to choose Variable and finish the edit. A variable block has no length,
    // so the cell shows NA and the current cell skips over Length to Attribute.
    QTest::keyClicks(list, "V");
    EXPECT_EQ(grid.GetCellText(Grid::kBlockTypeColumn, 1), "Variable");
    EXPECT_EQ(grid.GetCellText(Grid::kLengthColumn, 1), "NA");
    EXPECT_EQ(grid.currentColumn(), Grid::kAttributeColumn);
    EXPECT_EQ(grid.currentRow(), 1);

    // A fixed row's Length takes two characters.
    grid.GotoCell(Grid::kLengthColumn, 0);
    QTest::keyClick(&grid, Qt::Key_Return);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Three digits are typed and the third is dropped, so the cell keeps 12.
    QTest::keyClicks(editor, "123");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid.GetCellText(Grid::kLengthColumn, 0), "12");
    // The attributes are set as text and come back as values: code becomes Code and ptno becomes
    // Number.
    grid.SetCellText(Grid::kAttributeColumn, 0, "code");
    grid.SetCellText(Grid::kAttributeColumn, 1, "ptno");

    auto& ok = Child<QPushButton>(dialog, "ok");
    ok.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&ok, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CodeSplitting& splitting = dialog.Splitting();
    EXPECT_EQ(splitting.mode, CodeSplitting::Mode::FixedLength);
    // The result has a block for each grid row, including the untouched ones, which carry the
    // attribute None. The NA of the variable row is returned as length 0.
    ASSERT_EQ(splitting.blocks.size(), 1000u);
    EXPECT_FALSE(splitting.blocks[0].variable);
    EXPECT_EQ(splitting.blocks[0].length, 12);
    EXPECT_EQ(splitting.blocks[0].attribute, SplitAttribute::Code);
    EXPECT_TRUE(splitting.blocks[1].variable);
    EXPECT_EQ(splitting.blocks[1].length, 0);
    EXPECT_EQ(splitting.blocks[1].attribute, SplitAttribute::Number);
    EXPECT_EQ(splitting.blocks[2].attribute, SplitAttribute::None);
}

TEST(CodeSplittingDlgTest, TheSplitCharacterAndItsListsReachTheSplitting)
{
    CCodeSplittingDlg dialog;
    dialog.show();
    // The character is typed twice, but the splitting carries a single one. The list positions are
    // turned into attributes: index 0 is Code in the prefix list and index 5 is Road in the suffix
    // list.
    QTest::keyClicks(&Child<QLineEdit>(dialog, "splitCharacter"), "//");
    Child<QComboBox>(dialog, "prefix").setCurrentIndex(0);
    Child<QComboBox>(dialog, "suffix").setCurrentIndex(5);
    auto& ok = Child<QPushButton>(dialog, "ok");
    ok.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&ok, Qt::Key_Return);
    const CodeSplitting& splitting = dialog.Splitting();
    EXPECT_EQ(splitting.mode, CodeSplitting::Mode::SplitCharacter);
    EXPECT_EQ(splitting.splitCharacter, '/');
    EXPECT_EQ(splitting.prefix, SplitAttribute::Code);
    EXPECT_EQ(splitting.suffix, SplitAttribute::Road);
}

}  // namespace
}  // namespace qm::test
