/*
 * Opens the lot array dialog on a test job and works it through its widgets with simulated clicks
 * and keys, then checks the points, strings, messages and view notices that come out. A test must
 * call OpenLotArray before it uses a cell helper, because that call finds the grid the helpers
 * work on. The dialog is not opened in SetUp, so a test can first prepare the job, such as its
 * folders. One test builds a bare table grid instead, to compare its copying rule with that of the
 * lot table.
 */
#include "cogo/ui/LotArrayDlg.h"

#include "cogo/LotArray.h"
#include "cogo/ui/LotArrayGrid.h"
#include "document/JobFolders.h"
#include "document/ui/StringStyleButtons.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"
#include "testing/StyleTesting.h"

#include <QRadioButton>

#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The values are used directly as model column indexes, so their order must match the grid's
// columns. TypeRow and RowTexts rely on the same order: the fifth text of a row lands in kFront,
// index 4.
enum Column { kPt, kFrontBearing, kSideBearing, kFronts, kFront, kDepth, kDeep, kRoad, kArrays };

// Point 1 at (0, 0); new points from 101.
class LotArrayDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        doc_.SetNextPointNumber(101);
    }
    void OpenLotArray()
    {
        OpenDialog<CLotArrayDlg>(lineStyles_);
        grid_ = dialog_->findChild<CLotArrayGrid*>(QStringLiteral("lots"));
        ASSERT_NE(grid_, nullptr);
    }

    // The result is in viewport coordinates, so the mouse events have to go to the viewport and
    // not to the grid itself. The helpers here take the column first, while the model's index
    // takes the row first.
    QPoint CellCentre(int column, int row) const
    {
        return grid_->visualRect(grid_->model()->index(row, column)).center();
    }
    void ClickCell(int column, int row)
    {
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(column, row));
    }
    // Null when no editor is open on the cell or when its widget is not a line edit.
    QLineEdit* EditorOn(int column, int row) const
    {
        return qobject_cast<QLineEdit*>(grid_->indexWidget(grid_->model()->index(row, column)));
    }
    // Types a row into the table as a user does: a double click on its first cell starts the
    // editor, and each text is typed over the cell's text and ended with Tab.
    void TypeRow(int row, const std::vector<const char*>& texts)
    {
        QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(kPt, row));
        for (std::size_t column = 0; column < texts.size(); ++column) {
            // Only the first cell is double-clicked, so for each later column the Tab before it
            // must have moved on and opened the next editor.
            QLineEdit* editor = EditorOn(static_cast<int>(column), row);
            ASSERT_NE(editor, nullptr) << "column " << column;
            editor->selectAll();
            QTest::keyClicks(editor, QLatin1String(texts[column]));
            QTest::keyClick(editor, Qt::Key_Tab);
        }
        // The last Tab moves past the typed texts, to kDeep after six of them, so editing is ended
        // here before the test goes on to OK.
        grid_->EndEditing();
    }
    std::vector<std::string> RowTexts(int row) const
    {
        std::vector<std::string> texts;
        for (int column = 0; column < grid_->columnCount(); ++column)
            texts.push_back(grid_->Cell(column, row));
        return texts;
    }
    // The vertices of the folder's string of that ID.
    static std::vector<int> Vertices(const CStringFolder& folder, const std::string& id)
    {
        // Strings that share the ID have their vertices joined in store order; an ID that is not
        // found gives an empty list.
        std::vector<int> numbers;
        const CStringStore& strings = folder.GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            if (strings.GetStringId(s) != id)
                continue;
            for (int i = 0; i < strings.GetVertexCount(s); ++i)
                numbers.push_back(strings.GetVertexPoint(s, i));
        }
        return numbers;
    }

    // Stands in for the line style chooser: a test sets the answer before the click that asks for
    // it, and afterwards reads what was preset and painted.
    FakeLineStyles lineStyles_;
    // Null until OpenLotArray has run. The grid is a child of the dialog, which owns it.
    CLotArrayGrid* grid_ = nullptr;
};

TEST_F(LotArrayDlgTest, TheFirstRowStartsWithItsDefaultsAndTheFolderIsLotsWithoutACurrentFolder)
{
    OpenLotArray();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Lot Array"));
    // Only the last three columns have defaults, so TypeRow with six texts is enough to complete
    // the first row.
    EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"", "", "", "", "", "", "1", "0.0", "1"}));
    EXPECT_THAT(RowTexts(1), ::testing::Each(""));
    EXPECT_EQ(Text("folder"), "lots");
    EXPECT_EQ(Text("firstId"), "1");
    EXPECT_EQ(Text("class"), "0");
    EXPECT_TRUE(dialog_->findChild<QRadioButton*>(QStringLiteral("straight"))->isChecked());
}

// "third" is added last but not flagged, and "first" is flagged but not last, so only the rule of
// the last flagged folder gives "second".
TEST_F(LotArrayDlgTest, TheFolderNameIsTheLastFolderFlaggedCurrent)
{
    for (const char* name : {"first", "second", "third"})
        ASSERT_NE(FindOrAddJobFolder(doc_, name), nullptr);
    // A folder the job adds becomes its current one: the flags are set afresh here.
    for (const auto& item : doc_.GetStringFolders())
        item->SetCurrent(std::string(item->GetName()) == "first" || std::string(item->GetName()) == "second");
    OpenLotArray();
    EXPECT_EQ(Text("folder"), "second");
}

// Rows count from 0 here: index 1 is row two and index 2 is row three. No text in row two is "7",
// so a "7" left in row three shows a cell that was not copied.
TEST_F(LotArrayDlgTest, EnteringACellOfRowThreeCopiesRowTwoOverWhatItHeld)
{
    OpenLotArray();
    const std::vector<std::string> second{"L", "90", "180", "3", "12.5", "30", "2", "20", "2"};
    for (int column = 0; column < grid_->columnCount(); ++column) {
        grid_->SetCell(column, 1, second[static_cast<std::size_t>(column)]);
        grid_->SetCell(column, 2, "7");
    }
    ClickCell(kFront, 2);
    EXPECT_EQ(grid_->Cell(kFront, 2), "12.5");
    // Walking on through the row copies each cell in turn; the start point is not copied.
    for (int column = kFront; column < kArrays; ++column)
        QTest::keyClick(grid_, Qt::Key_Right);
    ClickCell(kFrontBearing, 2);
    // Three steps from kFrontBearing end on kFront, which was copied already. The two walks
    // together enter columns 1 to 8.
    for (int column = kFrontBearing; column < kFront; ++column)
        QTest::keyClick(grid_, Qt::Key_Right);
    ClickCell(kPt, 2);
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"7", "90", "180", "3", "12.5", "30", "2", "20", "2"}));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "LotArrayDlg").empty());
}

TEST_F(LotArrayDlgTest, OtherTablesCopyOnlyIntoEmptyCells)
{
    struct Case {
        bool copyOverEntries;
        const char* held;
        const char* after;
    };
    // Without copying over entries, only an empty cell takes the "5" from the row above; with it,
    // the held "8" gives way too.
    const Case cases[] = {{false, "", "5"}, {false, "8", "8"}, {true, "", "5"}, {true, "8", "5"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.held) + (test.copyOverEntries ? " copied over" : " kept"));
        CCalculationTableGrid table({{"Point", 60}, {"Offset", 60}}, {1});
        table.SetCopyOverEntries(test.copyOverEntries);
        table.resize(300, 200);
        table.show();
        table.SetCell(1, 0, "5");
        table.SetCell(1, 1, test.held);
        table.GotoCell(1, 1);
        EXPECT_EQ(table.Cell(1, 1), test.after);
    }
}

TEST_F(LotArrayDlgTest, OkLaysOutTheTypedRowInTheChosenStyleAndCloses)
{
    OpenLotArray();
    Type(Field("class"), QStringLiteral("LOT"));
    Type(Field("firstId"), QStringLiteral("7"));
    ASSERT_TRUE(ChooseColour(Child<QPushButton>(*dialog_, "colour"), QColor(255, 0, 0)));
    // The pair is the line type and the line group, checked on the stored strings as 4 and 2. It
    // has to be set before the click.
    lineStyles_.answer = std::make_pair(4, 2);
    QTest::mouseClick(&Child<QPushButton>(*dialog_, "line"), Qt::LeftButton);
    // Two lots 10 wide and 20 deep along the east from point 1, their sides to the south.
    TypeRow(0, {"1", "90", "180", "2", "10", "20"});
    PressOk();

    EXPECT_THAT(ui_.Messages(), IsEmpty());
    // Bearing 90 runs the fronts east and 180 runs the sides south. The first lot adds 101 to 103;
    // the second shares the side from 101 to 102, so it adds only 104 and 105.
    ExpectPointAt(101, 10, 0);
    ExpectPointAt(102, 10, -20);
    ExpectPointAt(103, 0, -20);
    ExpectPointAt(104, 20, 0);
    ExpectPointAt(105, 20, -20);
    // The view gets one list for each stored point, closed by -1, and not one list for the whole
    // array.
    EXPECT_EQ(view_.StoredPointLists(),
              (std::vector<std::vector<int>>{{101, -1}, {102, -1}, {103, -1}, {104, -1}, {105, -1}}));
    CStringFolder* lots = FindJobFolder(doc_, "lots");
    ASSERT_NE(lots, nullptr);
    // Each ring ends on its first vertex. The second lot starts at the shared corner 101, and its
    // ID counts on from the first ID, 7 to 8.
    EXPECT_EQ(Vertices(*lots, "7"), (std::vector<int>{1, 101, 102, 103, 1}));
    EXPECT_EQ(Vertices(*lots, "8"), (std::vector<int>{101, 104, 105, 102, 101}));
    const CStringStore& strings = lots->GetStore();
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        EXPECT_EQ(strings.GetStringClass(s), "LOT");
        // Red is in the low byte of the pen word, the reverse of Qt's own order, where 0x0000FF
        // would be blue.
        EXPECT_EQ(strings.GetPenWord(s), 0x0000FFu) << "red as the string header keeps it";
        EXPECT_EQ(strings.GetLineType(s), 4);
        EXPECT_EQ(strings.PeekLineGroup(s), 2);
    }
    EXPECT_FALSE(dialog_->isVisible());
}

// The first row has to start from a point number, so "L" is refused there. The run stops before
// anything is stored, and the dialog stays open with the row in it.
TEST_F(LotArrayDlgTest, ARowThatCannotBeRunStopsWithTheDialogOpen)
{
    OpenLotArray();
    TypeRow(0, {"L", "90", "180", "2", "10", "20"});
    PressOk();
    EXPECT_THAT(ui_.Messages(), ElementsAre(std::string(kFirstRowNeedsPoint)));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

// The row is complete and could be laid out, so unchanged point numbers show that Enter in a field
// did not press OK.
TEST_F(LotArrayDlgTest, EnterRunsNothingUntilOkHasTheFocus)
{
    OpenLotArray();
    TypeRow(0, {"1", "90", "180", "1", "10", "20"});
    Field("dpNumber")->setFocus(Qt::MouseFocusReason);
    Press(dialog_, Qt::Key_Return);
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(LotArrayDlgTest, TheLineSampleShowsTheChosenLineType)
{
    OpenLotArray();
    lineStyles_.answer = std::make_pair(9, 1);
    auto* line = dialog_->findChild<StringLineButton*>();
    ASSERT_NE(line, nullptr);
    QTest::mouseClick(&Child<QPushButton>(*line, "line"), Qt::LeftButton);
    ASSERT_EQ(lineStyles_.presets.size(), 1u);
    // The chooser is given the current style before it answers, so the preset is still the
    // starting one and not 9 and 1.
    EXPECT_EQ(lineStyles_.presets[0], std::make_pair(1, 1)) << "opened on line type 1, width 1";
    auto& sample = Child<QWidget>(*line, "swatch");
    const QImage image = sample.grab().toImage();
    // The fake's paint carries the line type in the red part of the colour, so a pixel of (9, 0,
    // 0) shows that the sample was painted with type 9.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(9, 0, 0));
    EXPECT_EQ(lineStyles_.painted.back(), 9);
}

}  // namespace
}  // namespace qm::test
