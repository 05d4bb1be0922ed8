/*
 * Exercises the line type dialog through its grid, width field and buttons, then compares its
 * public members with what was chosen. A row click takes effect at once, while the width is taken
 * only by an accepted OK. Messages go to scripted services, where the tests read them back. The
 * drawing tests grab a widget as an image, reduce one pixel row to dark or light, and compare that
 * with the expected dash pattern.
 */
#include "draw/ui/LineTypeDlg.h"

#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

// Compared as a whole, so a change to the dialog's wording has to be repeated here.
const std::string kWidthMessage = "Please enter an integer between 1 and 65535.";

class LineTypeDlgTest : public ::testing::Test {
protected:
    // Shows the dialog, made with the shipped line types.
    void Show(CLineTypeDlg& dialog)
    {
        // Shown without a modal loop, so the test goes on running and can click and type itself.
        // Clicks and grabs need the window exposed first.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_TRUE(ui_.Messages().empty());
    }

    // This and the next helper dereference the result directly, so the dialog must have widgets of
    // these types named grid and width.
    static QTableWidget& Grid(CLineTypeDlg& dialog) { return *dialog.findChild<QTableWidget*>("grid"); }
    static QLineEdit& WidthField(CLineTypeDlg& dialog) { return *dialog.findChild<QLineEdit*>("width"); }

    // Clicks the row's name as the user does.
    static void ClickRow(CLineTypeDlg& dialog, int row)
    {
        QTableWidget& grid = Grid(dialog);
        // A row scrolled out of view has its rectangle outside the viewport, where the click would
        // miss it. The rectangle is in viewport coordinates, which is why the viewport gets the
        // click and not the grid.
        grid.scrollToItem(grid.item(row, 0));
        const QRect cell = grid.visualItemRect(grid.item(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void Click(CLineTypeDlg& dialog, const char* button)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    static void TypeWidth(CLineTypeDlg& dialog, const QString& text)
    {
        QLineEdit& field = WidthField(dialog);
        // With the old text selected, the first key typed replaces it instead of adding to it.
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // Which pixels are dark along the middle row of rect in image.
    static std::vector<bool> InkAlong(const QImage& image, const QRect& rect)
    {
        // Equals top + height / 2: a cell at 60 with height 30 is read along row 75.
        const int middle = (rect.top() + rect.top() + rect.height()) / 2;
        std::vector<bool> ink;
        for (int x = rect.left(); x < rect.left() + rect.width(); ++x)
            ink.push_back(qGray(image.pixel(x, middle)) < 128);
        return ink;
    }

    // Expects ink from inset units inside the left edge to inset inside the right, drawn in
    // dashUnits of every patternUnits (a solid line when they are equal).
    static void ExpectSample(const std::vector<bool>& ink, int inset, int dashUnits, int patternUnits)
    {
        const int width = static_cast<int>(ink.size());
        // Leaves more than one full pattern between the insets, so that at least one gap and the
        // dash after it are checked.
        ASSERT_GT(width, 2 * inset + patternUnits);
        for (int x = 0; x < width; ++x) {
            // With inset 3 and 6 in 10, x 3 to 8 is dark, 9 to 12 is light and 13 is dark again.
            // With 1 in 1 the remainder is 0 for every x, so the whole span is dark.
            const bool drawn = x >= inset && x < width - inset && (x - inset) % patternUnits < dashUnits;
            EXPECT_EQ(ink[static_cast<std::size_t>(x)], drawn) << "x " << x;
        }
    }

    // Reads the whole button, edge to edge. Positions are image pixels, so they match the dialog's
    // units where the grab has a device pixel ratio of 1.
    std::vector<bool> SampleInk(CLineTypeDlg& dialog)
    {
        auto* sample = dialog.findChild<QPushButton*>("sample");
        const QImage image = sample->grab().toImage();
        return InkAlong(image, QRect(0, 0, image.width(), image.height()));
    }

    // Built before the test body runs and destroyed after it, so it outlives the dialogs made
    // there.
    ScriptedUiServices ui_;
};

TEST_F(LineTypeDlgTest, ShowsEverySlotWithItsNameUnderTheHeadings)
{
    // The width comes first and the line type second.
    CLineTypeDlg dialog(2, 12);
    Show(dialog);
    QTableWidget& grid = Grid(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Line Type"));
    ASSERT_EQ(grid.rowCount(), 250);
    ASSERT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QStringLiteral("Ltype Name"));
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Visual Description"));
    EXPECT_EQ(grid.columnWidth(0), 150);
    // As wide as its heading where the font needs more than 100.
    EXPECT_GE(grid.columnWidth(1), 100);
    EXPECT_GE(grid.columnWidth(1), grid.horizontalHeader()->sectionSizeHint(1));
    EXPECT_EQ(grid.verticalHeaderItem(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(grid.verticalHeaderItem(249)->text(), QStringLiteral("249"));
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("Continuous"));
    EXPECT_EQ(grid.item(2, 0)->text(), QStringLiteral("Dashed"));
    EXPECT_EQ(grid.item(12, 0)->text(), QStringLiteral("Water"));
    EXPECT_EQ(grid.item(200, 0)->text(), QStringLiteral("Continuous"));

    // The comparison is exact, so an additional label or another order of the labels fails too.
    std::vector<QString> labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels.push_back(label->text());
    EXPECT_EQ(labels,
              (std::vector<QString>{QStringLiteral("Current Selection"), QStringLiteral("Line Width")}));

    // The presets: the width in its field, the line type as the current row.
    EXPECT_EQ(WidthField(dialog).text(), QStringLiteral("2"));
    EXPECT_EQ(grid.currentRow(), 12);
    EXPECT_EQ(dialog.m_selected, 12);
    EXPECT_FALSE(SaveScreenshot(dialog, "line-type-dialog").empty());
}

TEST_F(LineTypeDlgTest, CancelKeepsTheChosenRowsLineTypeAndThePresetWidth)
{
    CLineTypeDlg dialog(3, 2);
    Show(dialog);
    // The click alone stores line type 8, so it survives Cancel; the typed 7 is dropped because
    // only OK reads the field.
    ClickRow(dialog, 8);
    EXPECT_EQ(Grid(dialog).currentRow(), 8);
    EXPECT_EQ(dialog.m_selected, 8);
    TypeWidth(dialog, QStringLiteral("7"));
    Click(dialog, "cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_lineType, 8);
    EXPECT_EQ(dialog.m_width, 3);
}

TEST_F(LineTypeDlgTest, OkRefusesAWidthOutsideOneTo65535AndStaysOpen)
{
    CLineTypeDlg dialog(4, 5);
    Show(dialog);
    // 0 and 65536 lie just outside the range, while 2.5 and 1e3 are numbers but not written as
    // integers.
    for (const char* text : {"0", "65536", "-1", "", "abc", "2.5", "1e3"}) {
        SCOPED_TRACE(text);
        // Cleared on each round, so the check below proves exactly one message for this click.
        ui_.ClearRecords();
        TypeWidth(dialog, QString::fromLatin1(text));
        Click(dialog, "ok");
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kWidthMessage});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.m_width, 4);
        // The refused text is left fully selected, so the user can type straight over it.
        EXPECT_EQ(WidthField(dialog).selectedText(), WidthField(dialog).text());
    }
    // The upper limit itself is valid, and the dialog still accepts after the earlier refusals.
    TypeWidth(dialog, QStringLiteral("65535"));
    Click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_width, 65535);
    EXPECT_EQ(dialog.m_lineType, 5);
}

TEST_F(LineTypeDlgTest, OkTakesTheWidthAndTheChosenLineType)
{
    CLineTypeDlg dialog(1, 1);
    Show(dialog);
    ClickRow(dialog, 19);
    // Blanks around the number are ignored, giving 12.
    TypeWidth(dialog, QStringLiteral(" 12 "));
    Click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_width, 12);
    EXPECT_EQ(dialog.m_lineType, 19);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(LineTypeDlgTest, WithoutPresetsLineTypeOneIsShownAndTheWidthMustBeGiven)
{
    CLineTypeDlg dialog;
    EXPECT_EQ(dialog.m_lineType, 1);
    EXPECT_EQ(dialog.m_width, 0);
    // No row is selected until the dialog is shown; showing it turns -1 into the line type's row.
    EXPECT_EQ(dialog.m_selected, -1);
    Show(dialog);
    EXPECT_EQ(dialog.m_selected, 1);
    EXPECT_EQ(Grid(dialog).currentRow(), 1);
    EXPECT_EQ(WidthField(dialog).text(), QStringLiteral("0"));
    // The default width of 0 is below the range, so an untouched field is refused like a wrong
    // entry.
    Click(dialog, "ok");
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kWidthMessage});
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(LineTypeDlgTest, MembersSetBeforeShowingAreShown)
{
    CLineTypeDlg dialog;
    // Works because the widgets take their values from the members on showing, not in the
    // constructor.
    dialog.m_lineType = 6;
    dialog.m_width = 9;
    Show(dialog);
    EXPECT_EQ(Grid(dialog).currentRow(), 6);
    EXPECT_EQ(WidthField(dialog).text(), QStringLiteral("9"));
}

TEST_F(LineTypeDlgTest, TheSampleDrawsTheChosenLineType)
{
    CLineTypeDlg dialog(1, 1);
    Show(dialog);
    // Continuous: one unbroken line from 3 units inside the left edge to 3 inside the right.
    ExpectSample(SampleInk(dialog), 3, 1, 1);

    // Dashed: 6 units drawn in every 10, however the grid's samples drew before it.
    ClickRow(dialog, 2);
    // Grabbed anew after the click, so this also shows that the sample follows the selection.
    ExpectSample(SampleInk(dialog), 3, 6, 10);
    EXPECT_EQ(dialog.m_lineType, 2);
    EXPECT_FALSE(SaveScreenshot(dialog, "line-type-dialog-dashed").empty());
}

TEST_F(LineTypeDlgTest, TheGridDrawsASampleInEveryRow)
{
    CLineTypeDlg dialog(1, 1);
    Show(dialog);
    QTableWidget& grid = Grid(dialog);
    // Rows 0 and 2 must be in view, since the grab holds only what the viewport shows.
    grid.scrollToTop();
    // Grabbing the viewport leaves out the headers, so the item rectangles fit the image without
    // an offset.
    const QImage image = grid.viewport()->grab().toImage();
    // An undefined line type is one solid line, 5 units inside the cell's edges; Dashed 6 in 10.
    ExpectSample(InkAlong(image, grid.visualItemRect(grid.item(0, 1))), 5, 1, 1);
    // The dashes start at the inset: 5 to 10 is dark, 11 to 14 light, counted from the cell's left
    // edge.
    ExpectSample(InkAlong(image, grid.visualItemRect(grid.item(2, 1))), 5, 6, 10);
}

}  // namespace
}  // namespace qm::test
