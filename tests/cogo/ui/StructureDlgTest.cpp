/*
 * Tests two small dialogs and a grid directly, without a job or a plan view. The dialogs are shown
 * without blocking, so a test can press Ok repeatedly: refused input leaves the dialog open with a
 * message, accepted input ends up in a public member. The grid test covers which rows count as
 * filled and how long an entry may be.
 */
#include "cogo/ui/PilingSnapGrid.h"
#include "cogo/ui/PilingToleranceDlg.h"
#include "cogo/ui/StructureNameDlg.h"

#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The ASSERT ends just this helper; the calling test carries on after the failure.
template <typename Dialog>
void Type(Dialog& dialog, const char* edit, const char* text)
{
    auto* field = dialog.template findChild<QLineEdit*>(QString::fromLatin1(edit));
    ASSERT_NE(field, nullptr) << edit;
    field->setText(QString::fromLatin1(text));
}

template <typename Dialog>
void Press(Dialog& dialog, const char* button)
{
    auto* found = dialog.template findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

TEST(StructureNameDlgTest, AnEmptyOrUnsafeNameKeepsTheDialogOpen)
{
    // Declared before the dialog, so it is still there when the dialog is destroyed.
    ScriptedUiServices ui;
    CStructureNameDlg dialog("Store a Structure");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Store a Structure"));
    Press(dialog, "ok");
    Type(dialog, "structureName", "../up");
    Press(dialog, "ok");
    EXPECT_TRUE(dialog.isVisible());
    // A QDialog that has not finished also reports Rejected, which is why visibility is checked as
    // well.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    Type(dialog, "structureName", "pile cap 1");
    Press(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_name, "pile cap 1");
    EXPECT_THAT(ui.Messages(), ElementsAre("You must enter a name",
                                           "The structure name must be a plain name (no separators, "
                                           "\"..\", \":\", leading \".\" or control characters)"));
}

TEST(PilingToleranceDlgTest, ShowsTheToleranceAndRefusesAText)
{
    ScriptedUiServices ui;
    CPilingToleranceDlg dialog;
    // Set before show(), since the field is filled from it.
    dialog.m_tolerance = 50.0;
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("tolerance"))->text().toDouble(), 50.0);
    Type(dialog, "tolerance", "wide");
    Press(dialog, "ok");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    Type(dialog, "tolerance", "25");
    Press(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_tolerance, 25.0);
}

TEST(PilingSnapGridTest, CellsHoldFiftyCharactersAndTheRowsEndAtTheFirstIncompleteOne)
{
    CPilingSnapGrid grid;
    grid.resize(600, 300);
    grid.show();
    EXPECT_EQ(grid.Rows(), 1000);
    EXPECT_EQ(grid.horizontalHeaderItem(4)->text(), QStringLiteral("Points/Grid"));
    grid.SetCell(0, 0, "cap");
    grid.SetCell(4, 0, "A1~C3");
    grid.SetCell(0, 1, "cap");
    grid.SetCell(0, 2, "cap");
    grid.SetCell(4, 2, "12");
    // SetCell takes the column first. Row 1 has no entry in column 4, so the filled rows end there
    // and the complete row 2 is not reached.
    ASSERT_EQ(grid.FilledRows().size(), 1u);
    EXPECT_EQ(grid.FilledRows()[0].locations, "A1~C3");
    // An entry from the cell's editor ends at 50 characters.
    grid.OpenTextEditor(4, 0, QString(60, QLatin1Char('2')));
    grid.EndEditing();
    EXPECT_EQ(grid.Cell(4, 0).size(), 50u);
}

}  // namespace
}  // namespace qm::test
