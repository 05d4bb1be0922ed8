/*
 * Tests the grid in which the texts of a job are shown, edited, added and deleted. The dialog
 * keeps its own copy of the list, read through Items(), and the helpers act on it with key presses
 * and clicks sent to the widget that has the focus. The font, colour and whole-dialog tests
 * register a handler with WhenModalOpens first, because the call that opens a modal dialog returns
 * only when it closes. The last two go through RunTextDisplay, which hands the edited list to the
 * job on OK and leaves the job alone on Cancel.
 */
#include "draw/ui/TextDisplayDlg.h"

#include "draw/JobTexts.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kDeleteQuestion = "Do you wish to delete the complete entry";

// Only the words and the position are set; the other fields keep the defaults of NewTextItem, so a
// whole-item comparison also catches a change to a field that the test does not mention.
CTextItem Text(const std::string& words, double east = 0.0, double north = 0.0)
{
    CTextItem item = NewTextItem();
    item.text = words;
    item.east = east;
    item.north = north;
    return item;
}

// Every field that the grid shows, except strikeout, gets a value of its own. The colour keeps red
// in its lowest byte, so 0x000000FF is pure red, QColor(255, 0, 0).
CTextItem Styled()
{
    CTextItem item = Text("Boundary\r\nfence", 1234.5, -20.25);
    item.point = 7;
    item.bearing = 45.5;
    item.layer = "NOTES";
    item.colour = 0x000000FF;
    item.font = "Times New Roman";
    item.style = "Bold";
    item.size = 10;
    item.underline = 1;
    return item;
}

// Reduces a list to its words, for tests where only the presence and order of the texts matter.
std::vector<std::string> Words(const std::vector<CTextItem>& items)
{
    std::vector<std::string> words;
    for (const CTextItem& item : items)
        words.push_back(item.text);
    return words;
}

class TextDisplayDlgTest : public ::testing::Test {
protected:
    static void Show(CTextDisplayDlg& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    static QTableWidget& Grid(QDialog& dialog) { return *dialog.findChild<QTableWidget*>("grid"); }

    static QString Cell(QDialog& dialog, int row, int column)
    {
        const QTableWidgetItem* item = Grid(dialog).item(row, column);
        // A missing item reads as an empty string, so rows without a text can be checked whether
        // or not the grid has created items for them.
        return item != nullptr ? item->text() : QString();
    }

    static void Click(QDialog& dialog, const char* button)
    {
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    static void ClickButtonText(QDialog& dialog, const QString& text)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text().remove('&') == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    static void ClickCell(QDialog& dialog, int row, int column)
    {
        QTableWidget& grid = Grid(dialog);
        // Scrolled into view first, since a click can only land on a cell that lies inside the
        // viewport.
        grid.scrollTo(grid.model()->index(row, column));
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void ClickRowNumber(QDialog& dialog, int row)
    {
        QHeaderView& bar = *Grid(dialog).verticalHeader();
        // The middle of the row's section in the header bar; sectionViewportPosition takes the
        // scrolling into account.
        const QPoint at(bar.width() / 2, bar.sectionViewportPosition(row) + bar.sectionSize(row) / 2);
        QTest::mouseClick(bar.viewport(), Qt::LeftButton, {}, at);
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }

    // Key presses for the characters, each to the widget with the focus as it is then.
    static void TypeKeys(const QString& text)
    {
        for (const QChar ch : text) {
            // Plain ASCII goes through keyClicks. Another character, such as an accented letter,
            // is sent as the text of an unknown key, so it needs no key code of its own.
            if (ch.unicode() < 0x80)
                QTest::keyClicks(Focus(), QString(ch));
            else
                QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // Types into the cell as the user does: the first key starts the edit, Enter ends it.
    static void TypeInto(QDialog& dialog, int row, int column, const QString& text)
    {
        // The cell becomes current without an editor. The first character goes to the grid and
        // opens one, and the following characters then reach the editor because TypeKeys looks up
        // the focus each time.
        Grid(dialog).setCurrentCell(row, column);
        TypeKeys(text);
        // Sent to the focus and not to an editor, so the helper also works on cells that refuse
        // editing; there the key goes to the grid.
        QTest::keyClick(Focus(), Qt::Key_Return);
    }

    // Replaces the cell's text: F2 starts the edit, the old text is selected and typed over.
    static void Retype(QDialog& dialog, int row, int column, const QString& text)
    {
        Grid(dialog).setCurrentCell(row, column);
        QTest::keyClick(&Grid(dialog), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(Focus());
        // The assertion leaves only this helper, so a cell that cannot be edited is reported while
        // the test goes on.
        ASSERT_NE(editor, nullptr) << "no editor in column " << column;
        editor->selectAll();
        TypeKeys(text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    static bool EditorOpens(QDialog& dialog, int row, int column)
    {
        Grid(dialog).setCurrentCell(row, column);
        QTest::keyClick(&Grid(dialog), Qt::Key_F2);
        const bool opened = qobject_cast<QLineEdit*>(Focus()) != nullptr;
        // Escape is sent only when an editor is open to take it. Otherwise it could pass from the
        // grid to the dialog, and a QDialog closes on Escape.
        if (opened)
            QTest::keyClick(Focus(), Qt::Key_Escape);
        return opened;
    }

    // Gives the column as x and the row as y, the reverse of the row and column order that the
    // other helpers take.
    static QPoint Current(QDialog& dialog)
    {
        return {Grid(dialog).currentColumn(), Grid(dialog).currentRow()};
    }

    // Built with the fixture, so it is in place before a test creates its dialog.
    ScriptedUiServices ui_;
};

TEST_F(TextDisplayDlgTest, ShowsTheTextsUnderTheHeadings)
{
    CTextDisplayDlg dialog({Styled(), Text("Gate", 100.0, 200.0)});
    Show(dialog);
    QTableWidget& grid = Grid(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text Display - edit / display / add"));
    // The grid has 500 rows however few texts there are; two are given here.
    ASSERT_EQ(grid.rowCount(), 500);
    ASSERT_EQ(grid.columnCount(), 12);
    const QStringList headings{"Text",   "Xpos", "Ypos",  "Point", "Bearing",   "Layer",
                               "Change", "Font", "Style", "Size",  "Underline", "StrikeOut"};
    // Least widths for the first eleven columns. The twelfth has none, which is why the loop tests
    // for column < 11; it is only checked against its heading.
    const int widths[] = {80, 50, 50, 30, 50, 50, 40, 30, 50, 40, 40};
    for (int column = 0; column < 12; ++column) {
        EXPECT_EQ(grid.horizontalHeaderItem(column)->text(), headings[column]);
        if (column < 11) {
            EXPECT_GE(grid.columnWidth(column), widths[column]) << column;
        }
        EXPECT_GE(grid.columnWidth(column), grid.horizontalHeader()->sectionSizeHint(column)) << column;
    }
    EXPECT_EQ(grid.verticalHeaderItem(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid.verticalHeaderItem(499)->text(), QStringLiteral("500"));

    // Positions are padded to eight characters with three decimals, the bearing to ten with four,
    // the size to three and the two flags to two. The point number has no padding, and the line
    // break stays in the text.
    const QStringList shown{"Boundary\r\nfence", "1234.500", " -20.250", "7",  "   45.5000", "NOTES", "press",
                            "Times New Roman",   "Bold",     " 10",      " 1", " 0"};
    for (int column = 0; column < 12; ++column)
        EXPECT_EQ(Cell(dialog, 0, column), shown[column]) << column;
    // The second text has only words and a position, so its row shows the defaults: point -1,
    // bearing 90 and size 12.
    EXPECT_EQ(Cell(dialog, 1, 1), QStringLiteral(" 100.000"));
    EXPECT_EQ(Cell(dialog, 1, 3), QStringLiteral("-1"));
    EXPECT_EQ(Cell(dialog, 1, 4), QStringLiteral("   90.0000"));
    EXPECT_EQ(Cell(dialog, 1, 9), QStringLiteral(" 12"));
    for (int column = 0; column < 12; ++column)
        EXPECT_EQ(Cell(dialog, 2, column), QString()) << column;
    // The Change cell shows the text's colour.
    EXPECT_EQ(grid.item(0, 6)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.item(1, 6)->background().color(), QColor(0, 0, 0));
    EXPECT_EQ(Current(dialog), QPoint(0, 0));
    EXPECT_FALSE(SaveScreenshot(dialog, "TextDisplayDlg").empty());
}

TEST_F(TextDisplayDlgTest, TypingIntoTheFirstEmptyTextCellAddsATextWithTheDefaults)
{
    CTextDisplayDlg dialog({Text("Gate", 100.0, 200.0)});
    Show(dialog);
    TypeInto(dialog, 1, 0, "Shed");
    CTextItem expected = NewTextItem();
    expected.text = "Shed";
    // The whole item is compared, so the new text has to hold the default of each field except its
    // words.
    EXPECT_THAT(dialog.Items(), ElementsAre(Text("Gate", 100.0, 200.0), expected));
    EXPECT_EQ(Cell(dialog, 1, 0), QStringLiteral("Shed"));
    EXPECT_EQ(Cell(dialog, 1, 1), QStringLiteral("   0.000"));
    // x is the column and y the row: the current cell has moved from Text to Xpos in row 1.
    EXPECT_EQ(Current(dialog), QPoint(1, 1)) << "the next column is current";
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(TextDisplayDlgTest, OtherCellsOfTheFirstEmptyRowAndRowsBelowItCannotBeEdited)
{
    CTextDisplayDlg dialog({Text("Gate")});
    Show(dialog);
    // Each point is column, then row. Row 0 holds the only text, so row 1 is the first empty row,
    // where only column 0 takes input, and the rows below take none.
    for (const QPoint& cell : {QPoint(3, 1), QPoint(1, 1), QPoint(11, 1), QPoint(0, 2), QPoint(0, 499)}) {
        SCOPED_TRACE(::testing::Message() << "row " << cell.y() << " column " << cell.x());
        EXPECT_FALSE(EditorOpens(dialog, cell.y(), cell.x()));
        // Typing is tried as well as F2, since the two start an edit in different ways.
        TypeInto(dialog, cell.y(), cell.x(), "25");
        EXPECT_THAT(dialog.Items(), ElementsAre(Text("Gate")));
    }
    EXPECT_TRUE(EditorOpens(dialog, 1, 0));
    EXPECT_FALSE(EditorOpens(dialog, 0, 6)) << "the Change cell has no editor";
    EXPECT_THAT(dialog.Items(), ElementsAre(Text("Gate"))) << "an edit left with Escape adds nothing";
}

// One edit and its effect: expect makes the single change to a copy of the starting text, so any
// other field that the edit touched would show up as a difference.
struct EditCase {
    int column;
    QString typed;
    std::function<void(CTextItem&)> expect;
};

TEST_F(TextDisplayDlgTest, EachCellTakesItsField)
{
    // Odd input is covered too: 60 characters are cut to 50, an accented letter is stored as the
    // single byte E9, a number ends at the first character that does not fit (-3.25m gives -3.25),
    // and letters alone give 0. Column 6 is left out because it has no editor.
    const EditCase cases[] = {
        {0, "Fence line", [](CTextItem& t) { t.text = "Fence line"; }},
        {0, QString(60, 'x'), [](CTextItem& t) { t.text = std::string(50, 'x'); }},
        {0, QString::fromUtf8("Caf\u00e9"), [](CTextItem& t) { t.text = "Caf\xE9"; }},
        {1, "12.5", [](CTextItem& t) { t.east = 12.5; }},
        {2, "-3.25m", [](CTextItem& t) { t.north = -3.25; }},
        {3, "25", [](CTextItem& t) { t.point = 25; }},
        {3, "abc", [](CTextItem& t) { t.point = 0; }},
        {4, "270.5", [](CTextItem& t) { t.bearing = 270.5; }},
        {5, "ROAD", [](CTextItem& t) { t.layer = "ROAD"; }},
        {7, "Courier", [](CTextItem& t) { t.font = "Courier"; }},
        {8, "Bold Italic", [](CTextItem& t) { t.style = "Bold Italic"; }},
        {9, "14", [](CTextItem& t) { t.size = 14; }},
        {10, "1", [](CTextItem& t) { t.underline = 1; }},
        {11, "1", [](CTextItem& t) { t.strikeout = 1; }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.column << " typed " << c.typed.toStdString());
        // Each case gets a fresh dialog, so the cases do not build on one another.
        CTextDisplayDlg dialog({Text("Gate", 100.0, 200.0)});
        Show(dialog);
        Retype(dialog, 0, c.column, c.typed);
        CTextItem expected = Text("Gate", 100.0, 200.0);
        c.expect(expected);
        EXPECT_THAT(dialog.Items(), ElementsAre(expected));
    }
}

TEST_F(TextDisplayDlgTest, ACellLeftWithoutTypingKeepsItsField)
{
    // 80 characters is more than the 50 that typing allows. Opening and closing the editor without
    // a key must not cut the stored text down.
    CTextItem longText = Text(std::string(80, 'y'));
    CTextDisplayDlg dialog({longText});
    Show(dialog);
    Grid(dialog).setCurrentCell(0, 0);
    QTest::keyClick(&Grid(dialog), Qt::Key_F2);
    ASSERT_NE(qobject_cast<QLineEdit*>(Focus()), nullptr);
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_THAT(dialog.Items(), ElementsAre(longText));
}

TEST_F(TextDisplayDlgTest, EnterAndTabMoveOnToTheNextColumnAndThenTheNextRow)
{
    CTextDisplayDlg dialog({Text("Gate"), Text("Shed")});
    Show(dialog);
    QTableWidget& grid = Grid(dialog);
    // The last column but one, so the two keys cover both moves: Return to column 11 in the same
    // row, then Tab over the row's end to column 0 of row 1.
    grid.setCurrentCell(0, 10);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(Current(dialog), QPoint(11, 0));
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(Current(dialog), QPoint(0, 1));
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the grid does not end the dialog";

    // Ending an edit in the last column moves to the first column of the next row too.
    Retype(dialog, 0, 11, "1");
    EXPECT_EQ(Current(dialog), QPoint(0, 1));
    EXPECT_EQ(dialog.Items()[0].strikeout, 1);
}

TEST_F(TextDisplayDlgTest, DeleteSelectionDeletesTheTextOfTheCurrentRow)
{
    CTextDisplayDlg dialog({Text("A"), Text("B"), Text("C")});
    Show(dialog);
    // Any column will do: the button goes by the current row and needs no marked cells.
    Grid(dialog).setCurrentCell(1, 4);
    Click(dialog, "deleteSelection");
    EXPECT_THAT(Words(dialog.Items()), ElementsAre("A", "C"));
    EXPECT_EQ(Cell(dialog, 1, 0), QStringLiteral("C"));
    EXPECT_EQ(Cell(dialog, 2, 0), QString());

    // A row without a text: nothing.
    Grid(dialog).setCurrentCell(5, 0);
    Click(dialog, "deleteSelection");
    EXPECT_THAT(Words(dialog.Items()), ElementsAre("A", "C"));
    // The button deletes without asking, unlike the Delete key.
    EXPECT_THAT(ui_.Questions(), IsEmpty());
}

TEST_F(TextDisplayDlgTest, DeleteAllDeletesEveryText)
{
    // 20 more texts than the grid has rows, so the button must also delete those that are not
    // shown.
    std::vector<CTextItem> many(520, Text("Many"));
    CTextDisplayDlg dialog(many);
    Show(dialog);
    Click(dialog, "deleteAll");
    EXPECT_THAT(dialog.Items(), IsEmpty());
    EXPECT_EQ(Cell(dialog, 0, 0), QString());
    EXPECT_THAT(ui_.Questions(), IsEmpty());
    // With the list empty, deleting the current row has to do nothing.
    Click(dialog, "deleteSelection");
    EXPECT_THAT(dialog.Items(), IsEmpty());
}

TEST_F(TextDisplayDlgTest, TheDeleteKeyAsksBeforeDeletingTheRowsText)
{
    CTextDisplayDlg dialog({Text("A"), Text("B")});
    Show(dialog);
    Grid(dialog).setCurrentCell(0, 2);
    // The answers are used up in order: Cancel for the first key press, which keeps the text, and
    // Ok for the second.
    ui_.QueueAnswer(Answer::Cancel);
    QTest::keyClick(&Grid(dialog), Qt::Key_Delete);
    EXPECT_THAT(Words(dialog.Items()), ElementsAre("A", "B"));
    ui_.QueueAnswer(Answer::Ok);
    QTest::keyClick(&Grid(dialog), Qt::Key_Delete);
    EXPECT_THAT(Words(dialog.Items()), ElementsAre("B"));
    ASSERT_EQ(ui_.Questions().size(), 2u);
    EXPECT_EQ(ui_.Questions()[0].text, kDeleteQuestion);
    EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::OkCancel);

    // On a row without a text nothing is asked.
    Grid(dialog).setCurrentCell(3, 0);
    QTest::keyClick(&Grid(dialog), Qt::Key_Delete);
    EXPECT_EQ(ui_.Questions().size(), 2u);
    // Each question asked had an answer waiting for it.
    EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
}

TEST_F(TextDisplayDlgTest, ARowNumberMarksItsRowAndASecondClickClearsTheMark)
{
    CTextDisplayDlg dialog({Text("A"), Text("B"), Text("C")});
    Show(dialog);
    ClickRowNumber(dialog, 2);
    QTableWidget& grid = Grid(dialog);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));
    // Twelve items is one per column, so row 2 is marked and no other row is.
    EXPECT_EQ(grid.selectedItems().size(), 12);
    ClickRowNumber(dialog, 2);
    EXPECT_TRUE(grid.selectedItems().isEmpty());
    ClickRowNumber(dialog, 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1, {}));
    // The click on the row number also chose the row that the button deletes: B goes, not the C
    // that was marked first.
    Click(dialog, "deleteSelection");
    EXPECT_THAT(Words(dialog.Items()), ElementsAre("A", "C"));
}

TEST_F(TextDisplayDlgTest, MoreThan500TextsShowTheFirst500AndKeepTheRest)
{
    std::vector<CTextItem> many;
    // The texts are T0 to T502, so T500, T501 and T502 have no row.
    for (int k = 0; k < 503; ++k)
        many.push_back(Text("T" + std::to_string(k)));
    CTextDisplayDlg dialog(many);
    Show(dialog);
    EXPECT_EQ(Cell(dialog, 499, 0), QStringLiteral("T499"));
    // The last row is edited to show that grid row 499 still stands for item 499 and that the
    // texts without a row are left as they are.
    Retype(dialog, 499, 5, "LAST");
    EXPECT_EQ(dialog.Items()[499].layer, "LAST");
    EXPECT_EQ(dialog.Items().size(), 503u);
    EXPECT_EQ(dialog.Items()[500], many[500]);
    EXPECT_EQ(dialog.Items()[502], many[502]);

    Grid(dialog).setCurrentCell(0, 0);
    // With T0 gone the others move up one place: T500 becomes item 499 and gets the last row.
    Click(dialog, "deleteSelection");
    EXPECT_EQ(dialog.Items().size(), 502u);
    EXPECT_EQ(Cell(dialog, 499, 0), QStringLiteral("T500")) << "the next text moves into view";
}

// A family of the system with bold and italic styles.
QString FamilyWithStyles()
{
    for (const QString& family : QFontDatabase::families()) {
        const QStringList styles = QFontDatabase::styles(family);
        if (styles.contains(QStringLiteral("Bold")) && styles.contains(QStringLiteral("Italic")))
            return family;
    }
    // Empty when no family has both styles; the caller stops its test on that.
    return {};
}

TEST_F(TextDisplayDlgTest, TheChangeCellTakesFontAndColourFromTheirDialogs)
{
    // An installed family is needed, because Qt puts another in place of one it lacks and the
    // names could then not be compared.
    const QString family = FamilyWithStyles();
    ASSERT_FALSE(family.isEmpty());
    CTextItem item = Styled();
    item.font = family.toStdString();
    CTextDisplayDlg dialog({item});
    Show(dialog);
    QFont presetSeen;
    // Both handlers are set up before the click, which returns only after the font dialog and then
    // the colour dialog have closed.
    WhenModalOpens<QFontDialog>([&](QFontDialog& fonts) {
        presetSeen = fonts.currentFont();
        // The choice reverses all four settings of the preset: bold and underline go off, italic
        // and strikeout go on. Each must therefore be written, including those that are now off.
        QFont chosen(family, 10);
        chosen.setItalic(true);
        chosen.setStrikeOut(true);
        fonts.setCurrentFont(chosen);
        fonts.accept();
    });
    QColor colourPreset;
    WhenModalOpens<QColorDialog>([&](QColorDialog& colours) {
        colourPreset = colours.currentColor();
        colours.setCurrentColor(QColor(0x12, 0x34, 0x56));
        colours.accept();
    });
    ClickCell(dialog, 0, 6);

    EXPECT_EQ(presetSeen.family(), family);
    EXPECT_EQ(presetSeen.pointSize(), 10);
    EXPECT_TRUE(presetSeen.bold());
    EXPECT_FALSE(presetSeen.italic());
    EXPECT_TRUE(presetSeen.underline());
    EXPECT_FALSE(presetSeen.strikeOut());
    EXPECT_EQ(colourPreset, QColor(255, 0, 0));
    ASSERT_EQ(dialog.Items().size(), 1u);
    const CTextItem& changed = dialog.Items()[0];
    EXPECT_EQ(changed.font, family.toStdString());
    EXPECT_EQ(changed.size, 10);
    EXPECT_EQ(changed.style, "Italic");
    EXPECT_EQ(changed.underline, 0);
    EXPECT_EQ(changed.strikeout, 1);
    // Red 0x12 is in the lowest byte, green 0x34 in the next and blue 0x56 above, so the number
    // reads in the reverse order of the QColor arguments.
    EXPECT_EQ(changed.colour, 0x00563412u);
    // The words, with their line break, are not touched by the change of font and colour.
    EXPECT_EQ(changed.text, Styled().text);
    EXPECT_EQ(Grid(dialog).item(0, 6)->background().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Cell(dialog, 0, 8), QStringLiteral("Italic"));
}

TEST_F(TextDisplayDlgTest, AFaceTheSystemLacksIsShownByItsStandInAndKeptWhenThatIsChosen)
{
    CTextItem item = Styled();
    item.font = "Arial";
    item.style = "Bold Italic";
    CTextDisplayDlg dialog({item});
    Show(dialog);
    QFont presetSeen;
    WhenModalOpens<QFontDialog>([&](QFontDialog& fonts) {
        presetSeen = fonts.currentFont();
        fonts.accept();
    });
    // Cancelling the colour affects the colour alone; the font dialog before it has already been
    // accepted.
    WhenModalOpens<QColorDialog>([](QColorDialog& colours) { colours.reject(); });
    ClickCell(dialog, 0, 6);

    // Compared with the family that Qt itself resolves Arial to, so the check holds on systems
    // with and without that font.
    EXPECT_EQ(presetSeen.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    ASSERT_EQ(dialog.Items().size(), 1u);
    EXPECT_EQ(dialog.Items()[0].font, "Arial");
    EXPECT_EQ(dialog.Items()[0].colour, item.colour) << "the colour dialog was cancelled";
    EXPECT_EQ(dialog.Items()[0].size, 10);
}

TEST_F(TextDisplayDlgTest, CancellingTheFontDialogChangesNothing)
{
    CTextDisplayDlg dialog({Styled()});
    Show(dialog);
    // Only the font dialog gets a handler, as cancelling it is expected to end the click before a
    // colour is asked for.
    WhenModalOpens<QFontDialog>([](QFontDialog& fonts) { fonts.reject(); });
    ClickCell(dialog, 0, 6);
    EXPECT_THAT(dialog.Items(), ElementsAre(Styled()));
}

TEST_F(TextDisplayDlgTest, CancelLeavesTheJobsTextsAsTheyWere)
{
    JobTexts texts("", "/nowhere/", "job");
    texts.m_textItems = {Text("Gate"), Text("Shed")};
    // Set inside the handler, while the dialog still exists. It proves that the edits were made,
    // since otherwise unchanged texts after Cancel would show nothing.
    bool edited = false;
    WhenModalOpens<CTextDisplayDlg>([&](CTextDisplayDlg& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Retype(dialog, 0, 0, "Changed");
        TypeInto(dialog, 2, 0, "Added");
        // Shed is deleted last, when the list is Changed, Shed, Added, which leaves Changed and
        // Added.
        Grid(dialog).setCurrentCell(1, 0);
        Click(dialog, "deleteSelection");
        edited = Words(dialog.Items()) == std::vector<std::string>{"Changed", "Added"};
        ClickButtonText(dialog, "Cancel");
    });
    // Runs the dialog and so the handler above; false means that the job's texts were not
    // replaced.
    EXPECT_FALSE(RunTextDisplay(texts, nullptr));
    EXPECT_TRUE(edited);
    EXPECT_THAT(texts.m_textItems, ElementsAre(Text("Gate"), Text("Shed")));
}

TEST_F(TextDisplayDlgTest, OkGivesTheJobTheEditedTexts)
{
    JobTexts texts("", "/nowhere/", "job");
    texts.m_textItems = {Text("Gate"), Text("Shed")};
    WhenModalOpens<CTextDisplayDlg>([&](CTextDisplayDlg& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Column 1 is Xpos, so Shed moves to 5.5 east and keeps its 0.0 north.
        Retype(dialog, 1, 1, "5.5");
        TypeInto(dialog, 2, 0, "Added");
        ClickButtonText(dialog, "OK");
    });
    EXPECT_TRUE(RunTextDisplay(texts, nullptr));
    CTextItem moved = Text("Shed", 5.5, 0.0);
    // The text typed into the first empty row reaches the job with the defaults for everything but
    // its words, after the two it already had.
    CTextItem added = NewTextItem();
    added.text = "Added";
    EXPECT_THAT(texts.m_textItems, ElementsAre(Text("Gate"), moved, added));
}

}  // namespace
}  // namespace qm::test
