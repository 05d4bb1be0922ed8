/*
 * Drives the grid control in a real window: clicks go to the pixel centre of a cell or row
 * heading, and keys go to the open editor or, when none is open, to the grid. A double click turns
 * following on, so that moving to another editable cell opens its editor, until Escape turns it
 * off. Closing an editor other than by Escape stores its text, which the tests then read back
 * through the grid. Show has to run before the helpers, as it creates the grid they use.
 */
#include "common/ui/GridCtrl.h"

#include "testing/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

namespace {

enum Column { kChainage = 0, kGrade = 1, kLevel = 2, kSide = 3 };

// A table as a dialog derives it: chainage and grade typed, level computed (read-only), side chosen
// from a list.
class CSectionGrid : public CGridCtrl {
public:
    explicit CSectionGrid(int rows) : rows_(rows) {}

protected:
    // The sizes are set first because the cell settings and the headings refer to existing rows
    // and columns. It runs from SetUp or, in the fixture, by the time the grid is shown.
    void OnSetup() override
    {
        setColumnCount(4);
        setRowCount(rows_);
        setHorizontalHeaderLabels({"Chainage", "Grade %", "Level", "Side"});
        for (int row = 0; row < rows_; ++row) {
            SetCellReadOnly(kLevel, row, true);
            SetCellChoices(kSide, row, {"left", "right"});
        }
        NumberRowHeadings();
    }

private:
    int rows_;
};

class GridCtrlTest : public ::testing::Test {
protected:
    // Clicks are aimed at pixels, so the window must be large enough to show the cells in use, and
    // active for the keys and the focus to work. A failed ASSERT ends only this helper.
    void Show(int rows)
    {
        grid_ = std::make_unique<CSectionGrid>(rows);
        grid_->resize(480, 360);
        grid_->show();
        grid_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid_.get()));
    }

    // The helpers take the column first, while the Qt model takes the row first. The result is in
    // viewport coordinates, which is why clicks are sent to the viewport and not to the grid.
    QPoint CellCentre(int column, int row) const
    {
        return grid_->visualRect(grid_->model()->index(row, column)).center();
    }
    void Click(int column, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, modifiers, CellCentre(column, row));
    }
    void DoubleClick(int column, int row)
    {
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(column, row));
        QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(column, row));
    }
    // Clicks the heading of the row, which selects the whole row (with Ctrl, in addition).
    void ClickRowHeading(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView* headings = grid_->verticalHeader();
        const QPoint centre(headings->width() / 2,
                            headings->sectionViewportPosition(row) + headings->sectionSize(row) / 2);
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, modifiers, centre);
    }

    // Null means that no editor is open on the cell; several tests check for exactly that.
    QWidget* EditorOn(int column, int row) const
    {
        return grid_->indexWidget(grid_->model()->index(row, column));
    }
    // Also null when the editor is of another kind, such as the list of the side column.
    QLineEdit* TextEditorOn(int column, int row) const
    {
        return qobject_cast<QLineEdit*>(EditorOn(column, row));
    }
    QPoint Current() const { return {grid_->currentColumn(), grid_->currentRow()}; }

    // Texts as std::string, which failures print readably.
    std::string Text(int column, int row) const { return grid_->GetCellText(column, row).toStdString(); }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < grid_->rowCount(); ++row)
            texts.push_back(Text(column, row));
        return texts;
    }
    std::vector<std::string> Headings() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < grid_->rowCount(); ++row)
            texts.push_back(grid_->GetRowHeading(row).toStdString());
        return texts;
    }
    static std::vector<std::string> Numbers(int count)
    {
        std::vector<std::string> numbers;
        for (int number = 1; number <= count; ++number)
            numbers.push_back(std::to_string(number));
        return numbers;
    }

    std::unique_ptr<CSectionGrid> grid_;
};

}  // namespace

// A rise:run text becomes 100 * rise / run, padded to eight characters: 1:50 gives 2.000 and -3:40
// gives -7.500. A rise of zero or a run as small as 0.0005 leaves the text as typed, and so does a
// plain number. The cases reuse one cell, so typing must replace the text that the case before
// left there.
TEST_F(GridCtrlTest, ClosingTheEditorForwardTurnsRiseRunIntoAGradeAndMovesToTheNextEditableCell)
{
    struct Case {
        const char* typed;
        Qt::Key key;
        const char* kept;
    };
    const Case cases[] = {
        {"1:50", Qt::Key_Tab, "   2.000"},     {"1:50", Qt::Key_Return, "   2.000"},
        {"-3:40", Qt::Key_Tab, "  -7.500"},    {"0:50", Qt::Key_Tab, "0:50"},
        {"1:0.0005", Qt::Key_Tab, "1:0.0005"}, {"12.5", Qt::Key_Tab, "12.5"},
    };
    Show(4);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        DoubleClick(kGrade, 1);
        QLineEdit* editor = TextEditorOn(kGrade, 1);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, test.typed);
        QTest::keyClick(editor, test.key);
        EXPECT_EQ(Text(kGrade, 1), test.kept);
        // The level beside it is read-only: the side is next, and editing goes on there.
        EXPECT_EQ(Current(), QPoint(kSide, 1));
        EXPECT_NE(qobject_cast<QComboBox*>(EditorOn(kSide, 1)), nullptr);
        EXPECT_EQ(TextEditorOn(kGrade, 1), nullptr);
    }
}

TEST_F(GridCtrlTest, EditorKeysMoveBackUpAndDownOverReadOnlyCells)
{
    Show(4);
    DoubleClick(kChainage, 1);
    QTest::keyClick(TextEditorOn(kChainage, 1), Qt::Key_Backtab);  // wraps to the row above
    EXPECT_EQ(Current(), QPoint(kSide, 0));
    QTest::keyClick(EditorOn(kSide, 0), Qt::Key_Backtab);  // over the read-only level
    EXPECT_EQ(Current(), QPoint(kGrade, 0));

    // With row 1 closed to editing, Down from row 0 and Up from row 2 both have to jump across it.
    grid_->SetCellReadOnly(kGrade, 1, true);
    QTest::keyClicks(TextEditorOn(kGrade, 0), "4.5");
    QTest::keyClick(TextEditorOn(kGrade, 0), Qt::Key_Down);  // over the read-only row 1
    EXPECT_EQ(Text(kGrade, 0), "4.5");
    EXPECT_EQ(Current(), QPoint(kGrade, 2));
    QTest::keyClick(TextEditorOn(kGrade, 2), Qt::Key_Up);
    EXPECT_EQ(Current(), QPoint(kGrade, 0));
    QTest::keyClick(TextEditorOn(kGrade, 0), Qt::Key_Up);  // the top row: nowhere to go
    EXPECT_EQ(Current(), QPoint(kGrade, 0));

    DoubleClick(kGrade, 3);
    QTest::keyClick(TextEditorOn(kGrade, 3), Qt::Key_Down);  // the bottom row
    EXPECT_EQ(Current(), QPoint(kGrade, 3));

    DoubleClick(kChainage, 0);
    QTest::keyClick(TextEditorOn(kChainage, 0), Qt::Key_Backtab);  // the first cell: stays
    EXPECT_EQ(Current(), QPoint(kChainage, 0));
}

TEST_F(GridCtrlTest, ForwardFromTheLastEditableCellOfTheLastRowStays)
{
    Show(3);
    // Leaves the grade as the only editable cell of the last row, so Tab has no cell to go to. The
    // text is still converted: 1:4 is 25 percent.
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->SetCellReadOnly(column, 2, column != kGrade);
    DoubleClick(kGrade, 2);
    QTest::keyClicks(TextEditorOn(kGrade, 2), "1:4");
    QTest::keyClick(TextEditorOn(kGrade, 2), Qt::Key_Tab);
    EXPECT_EQ(Current(), QPoint(kGrade, 2));
    EXPECT_EQ(Text(kGrade, 2), "  25.000");
}

TEST_F(GridCtrlTest, EscapeDropsTheTypingAndStopsTheEditorFollowingTheCurrentCell)
{
    Show(3);
    grid_->SetCellText(kChainage, 0, "10");
    DoubleClick(kChainage, 0);
    EXPECT_TRUE(grid_->IsEditing());
    QTest::keyClicks(TextEditorOn(kChainage, 0), "25");
    QTest::keyClick(TextEditorOn(kChainage, 0), Qt::Key_Escape);
    EXPECT_EQ(Text(kChainage, 0), "10");
    EXPECT_FALSE(grid_->IsEditing());
    // Had Escape left following on, this click would have opened an editor here.
    Click(kGrade, 1);
    EXPECT_EQ(EditorOn(kGrade, 1), nullptr);

    // Return opens the editor once, without following.
    QTest::keyClick(grid_.get(), Qt::Key_Return);
    ASSERT_NE(TextEditorOn(kGrade, 1), nullptr);
    QTest::keyClicks(TextEditorOn(kGrade, 1), "3");
    QTest::keyClick(TextEditorOn(kGrade, 1), Qt::Key_Return);
    EXPECT_EQ(Text(kGrade, 1), "3");
    EXPECT_EQ(Current(), QPoint(kSide, 1));
    EXPECT_EQ(EditorOn(kSide, 1), nullptr);
}

TEST_F(GridCtrlTest, WithEditingOnEachChosenCellGetsItsEditorAndReadOnlyCellsNone)
{
    Show(3);
    grid_->SetCellText(kSide, 2, "right");
    DoubleClick(kChainage, 0);
    // Passing over a read-only cell opens nothing but does not end following: the click on the
    // side cell still gets its list.
    Click(kLevel, 2);
    EXPECT_EQ(EditorOn(kLevel, 2), nullptr);
    Click(kSide, 2);
    auto* list = qobject_cast<QComboBox*>(EditorOn(kSide, 2));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("right"));
    QTest::keyClick(list, Qt::Key_Up);  // changes the choice
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(Text(kSide, 2), "left");
    EXPECT_EQ(Current(), QPoint(kSide, 2));  // the last editable cell

    // Right at the end of the text moves on.
    Click(kChainage, 1);
    QTest::keyClicks(TextEditorOn(kChainage, 1), "7");
    QTest::keyClick(TextEditorOn(kChainage, 1), Qt::Key_Right);
    EXPECT_EQ(Text(kChainage, 1), "7");
    EXPECT_EQ(Current(), QPoint(kGrade, 1));
    ASSERT_NE(TextEditorOn(kGrade, 1), nullptr);

    // The grid taking the focus back ends the editor and keeps its text.
    QTest::keyClicks(TextEditorOn(kGrade, 1), "2");
    grid_->setFocus();
    EXPECT_EQ(EditorOn(kGrade, 1), nullptr);
    EXPECT_EQ(Text(kGrade, 1), "2");
    EXPECT_TRUE(grid_->hasFocus());
}

// The limit of 80 holds on both ways in: 100 characters set by code and 90 typed into the editor
// are both cut.
TEST_F(GridCtrlTest, CellTextsHoldAtMostEightyCharacters)
{
    Show(2);
    grid_->SetCellText(kChainage, 0, QString(100, QLatin1Char('a')));
    EXPECT_EQ(grid_->GetCellText(kChainage, 0).size(), 80);
    DoubleClick(kGrade, 0);
    QTest::keyClicks(TextEditorOn(kGrade, 0), QString(90, QLatin1Char('b')));
    QTest::keyClick(TextEditorOn(kGrade, 0), Qt::Key_Tab);
    EXPECT_EQ(Text(kGrade, 0), std::string(80, 'b'));
}

// Without an editor the typed character replaces the whole text, and the current cell moves one
// column on, even onto the read-only level, where Tab in an editor would skip it. The side cell
// takes the l although it is not among its choices.
TEST_F(GridCtrlTest, TypingOnACellWithoutAnEditorMakesTheCharacterItsTextAndMovesRight)
{
    Show(3);
    grid_->SetCellText(kChainage, 1, "old");
    Click(kChainage, 1);
    QTest::keyClick(grid_.get(), 'A');
    EXPECT_EQ(Text(kChainage, 1), "A");
    EXPECT_EQ(Current(), QPoint(kGrade, 1));
    QTest::keyClicks(grid_.get(), "5");
    EXPECT_EQ(Text(kGrade, 1), "5");
    EXPECT_EQ(Current(), QPoint(kLevel, 1));

    // A read-only cell takes no typing.
    QTest::keyClicks(grid_.get(), "9");
    EXPECT_EQ(Text(kLevel, 1), "");
    EXPECT_EQ(Current(), QPoint(kLevel, 1));

    // From the last column to the first of the next row.
    Click(kSide, 1);
    QTest::keyClicks(grid_.get(), "l");
    EXPECT_EQ(Text(kSide, 1), "l");
    EXPECT_EQ(Current(), QPoint(kChainage, 2));
    EXPECT_EQ(EditorOn(kChainage, 2), nullptr);
}

// The rows with index 2 and 5, r3 and r6, go and the rest move up. Two empty rows at the end bring
// the count back to 10. Row index 7 keeps r8, because only one of its cells is selected.
TEST_F(GridCtrlTest, DeletingFullySelectedRowsKeepsTheLengthAndRenumbers)
{
    Show(10);
    for (int row = 0; row < 10; ++row)
        grid_->SetCellText(kChainage, row, QString("r%1").arg(row + 1));
    ClickRowHeading(2);
    ClickRowHeading(5, Qt::ControlModifier);
    // Select adds the cell without clearing the rows chosen through their headings.
    grid_->setCurrentCell(7, kGrade, QItemSelectionModel::Select);  // a single cell: not a full row
    ASSERT_TRUE(grid_->IsCellSelected(kGrade, 7));
    QTest::keyClick(grid_.get(), Qt::Key_Delete);

    EXPECT_EQ(grid_->rowCount(), 10);
    EXPECT_EQ(Column(kChainage),
              (std::vector<std::string>{"r1", "r2", "r4", "r5", "r7", "r8", "r9", "r10", "", ""}));
    EXPECT_EQ(Headings(), Numbers(10));
    EXPECT_EQ(grid_->CountFilledRows(), 8);
}

// The cells are clicked in the order row 3, row 1, and the new row goes before row 1: the topmost
// selected row counts, not the first one clicked. Unlike Delete, this changes the length, here
// from 5 to 6.
TEST_F(GridCtrlTest, InsertPutsAPatternRowBeforeTheFirstSelectedRowAndRenumbers)
{
    Show(5);
    for (int row = 0; row < 5; ++row)
        grid_->SetCellText(kChainage, row, QString("r%1").arg(row + 1));
    Click(kGrade, 3);
    Click(kChainage, 1, Qt::ControlModifier);
    QTest::keyClick(grid_.get(), Qt::Key_Insert);

    EXPECT_EQ(grid_->rowCount(), 6);
    EXPECT_EQ(Column(kChainage), (std::vector<std::string>{"r1", "", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(Headings(), Numbers(6));
    for (int column = 0; column < grid_->columnCount(); ++column) {
        EXPECT_EQ(grid_->GetCellKind(column, 1), CGridCtrl::kPatternCell);
        EXPECT_EQ(grid_->GetCellPattern(column, 1), QStringLiteral("aaaaaaaaaaa"));
    }
    // The pattern holds the editor to its eleven characters.
    DoubleClick(kChainage, 1);
    QTest::keyClicks(TextEditorOn(kChainage, 1), "123456789012345");
    QTest::keyClick(TextEditorOn(kChainage, 1), Qt::Key_Tab);
    EXPECT_EQ(Text(kChainage, 1), "12345678901");

    // Nothing selected: nothing inserted.
    grid_->clearSelection();
    QTest::keyClick(grid_.get(), Qt::Key_Insert);
    EXPECT_EQ(grid_->rowCount(), 6);
}

TEST_F(GridCtrlTest, CountFilledRowsCountsOnlyTheLeadingFilledRows)
{
    struct Case {
        std::vector<int> filled;
        int expected;
    };
    const Case cases[] = {{{1, 2, 3}, 0}, {{0, 1, 2, 5}, 3}, {{0, 1, 2, 3, 4}, 5}, {{}, 0}};
    for (const Case& test : cases) {
        CSectionGrid grid(5);
        // Nothing shows this grid, so its set-up is called by hand.
        grid.SetUp();
        for (const int row : test.filled)
            grid.SetCellText(kChainage, row, "1");
        // Row 0 gets a grade in each case, which must not make it a filled row: with rows 1, 2 and
        // 3 filled the count is still 0, as counting stops at the first empty chainage.
        grid.SetCellText(kGrade, 0, "only the first column counts");
        EXPECT_EQ(grid.CountFilledRows(), test.expected);
    }
}

TEST_F(GridCtrlTest, ScreenshotOfASmallTable)
{
    Show(4);
    const char* rows[][4] = {{"0.000", "   2.000", "101.250", "left"},
                             {"20.000", "  -1.500", "101.650", "right"},
                             {"40.000", "", "", ""}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            grid_->SetCellText(column, row, rows[row][column]);
    // The editor stays open with 1:50 not yet converted, so the picture shows a cell being edited.
    DoubleClick(kGrade, 2);
    QTest::keyClicks(TextEditorOn(kGrade, 2), "1:50");
    grid_->resize(grid_->horizontalHeader()->length() + grid_->verticalHeader()->width() + 4,
                  grid_->verticalHeader()->length() + grid_->horizontalHeader()->height() + 4);
    EXPECT_FALSE(SaveScreenshot(*grid_, "grid-ctrl").empty());
}

}  // namespace qm::test
