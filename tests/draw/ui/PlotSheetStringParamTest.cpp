/*
 * Checks the String Param page, where a grid of string classes shares one set of label fields with
 * the record. The fields first show the record's labels; choosing a class row loads that class
 * into them, and leaving the row stores them back into it. Edits stay in the sheet until OK, which
 * writes the classes to the document and the labels last shown to the record. Focus matters
 * throughout, since cell editors are reached through the widget that has it and a key press can
 * move the current cell on.
 */
#include "draw/ui/PCStringParams.h"

#include "PlotSheetTesting.h"
#include "document/StringClassDefs.h"
#include "draw/ui/PlotSheetClassGrid.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Opens the sheet on a known class list and works the grid by mouse and keyboard, so that the
// page's own focus handling takes part in the tests.
class PlotSheetStringParamTest : public PlotSheetParametersTest {
protected:
    // A class with label settings of its own: every size its row number plus base.
    static CStringClassDef ClassWithSizes(const std::string& name, double base, int byFolder)
    {
        CStringClassDef def = CPlotSheetClassGrid::NewGridClass();
        def.className = name;
        for (std::size_t kind = 0; kind < kAnnotationKindCount; ++kind) {
            // Makes a size tell both its class and its row: with base 30, row 2 is 32, which no
            // other class here has.
            def.annotationSize[kind] = base + static_cast<double>(kind);
            def.annotationFont[kind] = name + "face";
        }
        def.useFolderLayer = byFolder;
        return def;
    }

    // Opens the sheet at String Param on a job whose class list is "0", Road and Fence.
    void OpenWithClasses(int roadByFolder = 0)
    {
        CStringClassDef zero = ClassWithSizes("0", 20.0, 0);
        doc_.GetStringClassDefs().EditClasses() = {zero, ClassWithSizes("Road", 30.0, roadByFolder),
                                                   ClassWithSizes("Fence", 40.0, 0)};
        // The classes must be in the document by now, because the grid takes them when the sheet
        // is built.
        OpenSheet({kStringParamPage});
        // ClickCell aims at a position, so the cells it is to hit have to lie within the visible
        // part of the grid.
        sheet_->resize(900, 900);
        ASSERT_EQ(sheet_->findChild<QTabWidget*>()->currentIndex(), kStringParamPage);
    }

    CPlotSheetClassGrid& Grid() { return *Find<CPlotSheetClassGrid>("classGrid"); }

    // Takes the column first, as GetCellText does, whereas item() and setCurrentCell() take the
    // row first.
    void ClickCell(int column, int row)
    {
        CPlotSheetClassGrid& grid = Grid();
        const QRect cell = grid.visualItemRect(grid.item(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    const std::vector<CStringClassDef>& JobClasses() { return doc_.GetStringClassDefs().Classes(); }
};

TEST_F(PlotSheetStringParamTest, AChosenClassRowShowsItsLabelsAndLeavingItStoresThem)
{
    OpenWithClasses();
    EXPECT_EQ(Find("labelSize2")->text(), QStringLiteral("12"));  // the record's bearings size

    ClickCell(CPlotSheetClassGrid::kFillColumn, 0);
    EXPECT_EQ(Grid().CurrentClassRow(), 0);
    EXPECT_EQ(Find("labelSize2")->text(), QStringLiteral("22"));
    EXPECT_EQ(Find("labelFont2")->text(), QStringLiteral("0face"));

    // Type does not signal that editing is finished, unlike Enter. The click on the next row moves
    // the focus, and that has to store 17.5 in class "0" before Road's 32 replaces it in the
    // field.
    Type(Find("labelSize2"), QStringLiteral("17.5"));
    ClickCell(CPlotSheetClassGrid::kFillColumn, 1);
    EXPECT_EQ(Find("labelSize2")->text(), QStringLiteral("32"));
    ClickOk();
    ASSERT_EQ(JobClasses().size(), 3u);
    EXPECT_EQ(JobClasses()[0].annotationSize[kBearingAnnotation], 17.5);
    EXPECT_EQ(JobClasses()[1].annotationSize[kBearingAnnotation], 32.0);
    // The record takes the settings last shown: those of the class chosen.
    EXPECT_EQ(record_->m_stringLabels[kBearingLabel].size, 32.0);
}

TEST_F(PlotSheetStringParamTest, ANameTypedInTheRowAfterTheLastClassAddsAClassWithTheDefaults)
{
    OpenWithClasses();
    // The three classes fill rows 0 to 2, so row 3 is the empty one that takes a new name. The
    // click opens an editor there, which then has the focus.
    ClickCell(CPlotSheetClassGrid::kNameColumn, 3);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QTest::keyClicks(editor, QStringLiteral("Kerb"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Grid().GetCellText(CPlotSheetClassGrid::kNameColumn, 3), QStringLiteral("Kerb"));
    EXPECT_EQ(Grid().currentColumn(), CPlotSheetClassGrid::kFillColumn);
    ClickOk();

    ASSERT_EQ(JobClasses().size(), 4u);
    // The new class is compared whole, so a field that departs from the defaults fails the test,
    // apart from the name and the display flag set here.
    CStringClassDef expected = DefaultStringClass();
    expected.className = "Kerb";
    expected.displayOn = 1;
    EXPECT_EQ(JobClasses()[3], expected);
}

TEST_F(PlotSheetStringParamTest, CancelLeavesTheClassesAsTheyWere)
{
    OpenWithClasses();
    // This click turns the fill of Road on in the grid, and the typed name adds a fourth class.
    // Cancel has to drop both.
    ClickCell(CPlotSheetClassGrid::kFillColumn, 1);
    ClickCell(CPlotSheetClassGrid::kNameColumn, 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kerb"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    sheet_->reject();
    ASSERT_EQ(JobClasses().size(), 3u);
    EXPECT_EQ(JobClasses()[1].fillOn, 0);
}

TEST_F(PlotSheetStringParamTest, ByFolderDisablesTheLayersWhenTickedAndWhenAClassHasItOn)
{
    OpenWithClasses(1);
    // Reads the state afresh at each call. The temporary name made for a row lives until the Find
    // call returns, so the pointer into it stays valid.
    auto layersEnabled = [this] {
        std::vector<bool> enabled;
        for (int kind = 0; kind < 6; ++kind)
            enabled.push_back(
                Find(QStringLiteral("labelLayer%1").arg(kind).toLatin1().constData())->isEnabled());
        return enabled;
    };
    EXPECT_EQ(layersEnabled(), std::vector<bool>(6, true));
    Find<QCheckBox>("byFolder")->click();
    EXPECT_EQ(layersEnabled(), std::vector<bool>(6, false));
    Find<QCheckBox>("byFolder")->click();
    EXPECT_EQ(layersEnabled(), std::vector<bool>(6, true));

    ClickCell(CPlotSheetClassGrid::kFillColumn, 1);  // Road has "By Folder" on
    EXPECT_TRUE(Find<QCheckBox>("byFolder")->isChecked());
    EXPECT_EQ(layersEnabled(), std::vector<bool>(6, false));
    // Fence has the setting off, so leaving Road must enable the layers again and not carry its
    // tick over.
    ClickCell(CPlotSheetClassGrid::kFillColumn, 2);
    EXPECT_EQ(layersEnabled(), std::vector<bool>(6, true));
}

TEST_F(PlotSheetStringParamTest, EachChangeButtonOpensTheFontDialogAtItsOwnRowsSize)
{
    record_->m_stringLabels[kStringIdLabel].size = 8.0;
    // The size opens as 14 and not 15: the fraction is dropped, not rounded. Row 0 gets a
    // different size to show that the button reads and changes only its own row.
    record_->m_stringLabels[kDistanceLabel].size = 14.6;
    record_->m_stringLabels[kDistanceLabel].font = "Sans Serif";
    OpenSheet({kStringParamPage});
    int shownSize = 0;
    WhenModalOpens<QFontDialog>([&](QFontDialog& fonts) {
        shownSize = fonts.currentFont().pointSize();
        QFont chosen = fonts.currentFont();
        chosen.setPointSize(20);
        fonts.setCurrentFont(chosen);
        fonts.accept();
    });
    // Cancels the colour dialog should it open; the size picked in the font dialog is kept all the
    // same.
    WhenModalOpens<QColorDialog>([](QColorDialog& colours) { colours.reject(); });
    Find<QPushButton>("labelChange3")->click();
    EXPECT_EQ(shownSize, 14);
    EXPECT_EQ(Find("labelSize3")->text(), QStringLiteral("20"));
    EXPECT_EQ(Find("labelSize0")->text(), QStringLiteral("8"));
}

TEST_F(PlotSheetStringParamTest, FillAndHatchToggleAndAHatchSizeOfLettersBecomesZero)
{
    OpenWithClasses();
    // One click both turns the fill on and moves the current cell to the colour beside it.
    ClickCell(CPlotSheetClassGrid::kFillColumn, 1);
    EXPECT_EQ(Grid().currentColumn(), CPlotSheetClassGrid::kFillColourColumn);
    Grid().setFocus();
    Grid().setCurrentCell(2, CPlotSheetClassGrid::kHatchColumn);
    // Space turns the hatch on and moves to its name with an editor open. Return then goes on to
    // the size, and Return again to the name cell of the next row.
    QTest::keyClick(&Grid(), Qt::Key_Space);
    EXPECT_EQ(Grid().currentColumn(), CPlotSheetClassGrid::kHatchNameColumn);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QTest::keyClick(editor, Qt::Key_Return);  // the hatch name as it was
    // Fetched again because the size cell has an editor of its own; the earlier pointer belongs to
    // the name cell.
    editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Grid().currentRow(), 3);
    EXPECT_EQ(Grid().currentColumn(), CPlotSheetClassGrid::kNameColumn);
    ClickOk();

    ASSERT_EQ(JobClasses().size(), 4u) << "the row after the last class adds one";
    EXPECT_EQ(JobClasses()[1].fillOn, 1);
    EXPECT_EQ(JobClasses()[2].hatchOn, 1);
    // Letters hold no number, so the size is stored as 0 without a message and OK is not held up.
    EXPECT_EQ(JobClasses()[2].hatchSize, 0);
}

TEST_F(PlotSheetStringParamTest, NullIsRefusedInTheSizesAndAccuracies)
{
    // One field from several rows stands for its column. The sheet has to stay open with one
    // message and write no file.
    for (const char* field : {"labelSize1", "labelDwgHeight4", "labelAccuracy2", "labelAccuracy5"}) {
        SCOPED_TRACE(field);
        ui_.ClearRecords();
        OpenSheet({kStringParamPage});
        Type(Find(field), QStringLiteral("NULL"));
        ClickOk();
        EXPECT_TRUE(sheet_->isVisible());
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Please enter a number."});
        EXPECT_FALSE(JobFileExists("job.pcp"));
    }
}

TEST_F(PlotSheetStringParamTest, TheAccuraciesShowThreeOrFourDecimals)
{
    // Row 0 has no accuracy, so the first value belongs to row 1. Three decimals are the least
    // shown, as 0.25 gives 0.250, and a fourth appears when the value needs it, as in 0.0005.
    record_->m_labelAccuracy = {0.005, 0.0001, 0.002, 0.0005, 0.25};
    OpenSheet({kStringParamPage});
    QStringList shown;
    for (int kind = 1; kind < 6; ++kind)
        shown << Find(QStringLiteral("labelAccuracy%1").arg(kind).toLatin1().constData())->text();
    EXPECT_EQ(shown, (QStringList{"0.005", "0.0001", "0.002", "0.0005", "0.250"}));
}

TEST_F(PlotSheetStringParamTest, TheStringParamPageForAReviewer)
{
    OpenWithClasses();
    sheet_->resize(sheet_->sizeHint());
    EXPECT_FALSE(SaveScreenshot(*sheet_, "plot-sheet-string-param").empty());
}

}  // namespace
}  // namespace qm::test
