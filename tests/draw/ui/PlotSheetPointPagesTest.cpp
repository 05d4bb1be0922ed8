/*
 * Checks the two point pages of the plot sheet, the text settings at tab 1 and the selection lists
 * at tab 2, by clicking lines and buttons as a user would. Most cases start from
 * OpenSelectionPage, which fills the record before the sheet is built, then compare the lists as
 * text and, after OK or cancel, the record. The lists work on the sheet's own copy of the entries,
 * so the record changes on OK. A click toggles a line and the first point range starts out
 * selected, so the order and number of clicks decide what a button acts on.
 */
#include "draw/ui/PCPointSelection.h"

#include "PlotSheetTesting.h"
#include "document/ui/PointSelectionDialogs.h"
#include "draw/ui/PCPointParams.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Adds page and list helpers to the sheet fixture. They need an open sheet, so OpenSheet or
// OpenSelectionPage comes first.
class PlotSheetPointPagesTest : public PlotSheetParametersTest {
protected:
    // Takes the tab's position counted from 0. The assertion ends only this helper when it fails,
    // not the test that called it.
    void ShowPage(int index)
    {
        auto* tabs = sheet_->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(index);
    }

    // Clicks line i of the list, as a user picks it (a second click takes it away again).
    void ClickLine(const char* list, int i)
    {
        auto* tree = Find<QTreeWidget>(list);
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the tree. The page must be the one shown, or the line has no place on screen to hit.
        const QRect rect = tree->visualItemRect(tree->topLevelItem(i));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QStringList Lines(const char* list)
    {
        auto* tree = Find<QTreeWidget>(list);
        QStringList lines;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            // Empty columns are kept, which is why a layer entry reads as its name, two tabs and
            // then its mark.
            QStringList fields;
            for (int column = 0; column < tree->columnCount(); ++column)
                fields << tree->topLevelItem(i)->text(column);
            lines << fields.join(QLatin1Char('\t'));
        }
        return lines;
    }

    void Click(const char* button) { Find<QAbstractButton>(button)->click(); }

    // Opens the sheet at the Point Selection page, the record holding three point ranges.
    void OpenSelectionPage()
    {
        // The last number of an entry is its mark: 1 is shown as include and 0 as exclude.
        record_->m_pointRanges = {{1, 1, 1}, {2, 2, 1}, {3, 3, 0}};
        record_->m_codeRanges = {{"AB", "CD", 1}};
        record_->m_layerSelections = {{"PITS", 1}};
        OpenSheet();
        ShowPage(2);
    }
};

TEST_F(PlotSheetPointPagesTest, TheListsShowTheRecordsEntries)
{
    OpenSelectionPage();
    EXPECT_EQ(Lines("pointRanges"), (QStringList{"1\t1\tinclude", "2\t2\tinclude", "3\t3\texclude"}));
    EXPECT_EQ(Lines("codeRanges"), (QStringList{"AB\tCD\tinclude"}));
    EXPECT_EQ(Lines("layerSelections"), (QStringList{"PITS\t\tinclude"}));
}

TEST_F(PlotSheetPointPagesTest, SelectedPointsBecomeRangesOfConsecutiveNumbers)
{
    // Out of order on purpose: sorted they are 5, 6, 7, 10, 12, 13, and a gap starts a new range,
    // giving 5-7, 10-10 and 12-13. The button replaces the entries of the three lists and leaves
    // the document's selection sorted as well.
    doc_.GetSelectedPoints() = {12, 6, 10, 5, 13, 7};
    OpenSelectionPage();
    Click("selectedPoints");
    EXPECT_EQ(Lines("pointRanges"), (QStringList{"5\t7\tinclude", "10\t10\tinclude", "12\t13\tinclude"}));
    EXPECT_TRUE(Lines("codeRanges").isEmpty());
    EXPECT_TRUE(Lines("layerSelections").isEmpty());
    EXPECT_EQ(doc_.GetSelectedPoints(), (std::vector<std::int32_t>{5, 6, 7, 10, 12, 13}));
    ClickOk();
    ASSERT_EQ(record_->m_pointRanges.size(), 3u);
    EXPECT_EQ(record_->m_pointRanges[1].from, 10);
    EXPECT_TRUE(record_->m_codeRanges.empty());
}

TEST_F(PlotSheetPointPagesTest, ByLayerDisablesTheListsAndTheirButtons)
{
    OpenSelectionPage();
    const char* controls[] = {"pointRanges", "codeRanges",     "layerSelections", "add",  "edit",
                              "remove",      "includeEntries", "excludeEntries",  "reset"};
    Click("byLayer");
    for (const char* name : controls)
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    // Going back the other way shows that the controls were only disabled and not lost for the
    // rest of the sheet's life.
    Click("bySelection");
    for (const char* name : controls)
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
}

TEST_F(PlotSheetPointPagesTest, RemoveTakesTheSelectedLinesAndTheirEntries)
{
    OpenSelectionPage();
    ASSERT_TRUE(Find<QTreeWidget>("pointRanges")->topLevelItem(0)->isSelected());
    ClickLine("pointRanges", 2);
    Click("remove");
    EXPECT_EQ(Lines("pointRanges"), (QStringList{"2\t2\tinclude"}));
    ClickOk();
    ASSERT_EQ(record_->m_pointRanges.size(), 1u);
    EXPECT_EQ(record_->m_pointRanges[0].from, 2);
}

TEST_F(PlotSheetPointPagesTest, CancelAfterRemovingRangesLeavesTheRecordsRanges)
{
    OpenSelectionPage();
    // No line is clicked first: Remove takes the line selected on opening, so three lines become
    // two while the record must still hold three.
    Click("remove");
    ASSERT_EQ(Lines("pointRanges").size(), 2);
    sheet_->reject();
    EXPECT_EQ(record_->m_pointRanges.size(), 3u);
}

TEST_F(PlotSheetPointPagesTest, IncludeAndExcludeMarkTheSelectedLinesOfTheListLastPicked)
{
    OpenSelectionPage();
    ClickLine("layerSelections", 0);
    ClickLine("pointRanges", 2);
    ClickLine("pointRanges", 1);
    Click("excludeEntries");
    EXPECT_EQ(Lines("pointRanges"), (QStringList{"1\t1\tinclude", "2\t2\texclude", "3\t3\texclude"}));
    EXPECT_EQ(Lines("layerSelections"), (QStringList{"PITS\t\tinclude"}));
    Click("includeEntries");
    EXPECT_EQ(Lines("pointRanges"), (QStringList{"1\t1\tinclude", "2\t2\tinclude", "3\t3\tinclude"}));
}

TEST_F(PlotSheetPointPagesTest, EditWithTwoLinesSelectedIsRefused)
{
    OpenSelectionPage();
    ClickLine("pointRanges", 1);
    Click("edit");
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Can only have 1 line selected when editing"});
    EXPECT_EQ(Lines("pointRanges").size(), 3);
}

TEST_F(PlotSheetPointPagesTest, EditChangesTheOnlySelectedRange)
{
    OpenSelectionPage();
    ClickLine("pointRanges", 0);
    ClickLine("pointRanges", 2);
    QString title;
    // The title is copied out because the dialog is gone by the time Click returns.
    WhenModalOpens<CAddRangeDlg>([&title](CAddRangeDlg& dialog) {
        title = dialog.windowTitle();
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("min"))->text(), QStringLiteral("3"));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("exclude"))->isChecked());
        dialog.findChild<QLineEdit*>(QStringLiteral("min"))->setText(QStringLiteral("30"));
        dialog.findChild<QLineEdit*>(QStringLiteral("max"))->setText(QStringLiteral("40"));
        dialog.findChild<QRadioButton*>(QStringLiteral("include"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    Click("edit");
    EXPECT_EQ(title, QStringLiteral("Edit a Point Range"));
    EXPECT_EQ(Lines("pointRanges").at(2), QStringLiteral("30\t40\tinclude"));
    EXPECT_TRUE(Find<QTreeWidget>("pointRanges")->topLevelItem(2)->isSelected());
}

TEST_F(PlotSheetPointPagesTest, EditOnTheLayerListDoesNothing)
{
    OpenSelectionPage();
    ClickLine("layerSelections", 0);
    // A dialog that Edit opened would be the modal widget when the next events are handled.
    bool opened = false;
    // The timer fires inside the dialog's own event loop if one opens, and reject() then lets
    // Click return instead of hanging the test.
    QTimer::singleShot(0, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    Click("edit");
    // With no dialog open, this is what runs the timer. It must run before the test ends, because
    // the handler refers to the local flag.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(Lines("layerSelections"), (QStringList{"PITS\t\tinclude"}));
}

TEST_F(PlotSheetPointPagesTest, AddOnTheCurrentListAppendsAnEntry)
{
    OpenSelectionPage();
    // Makes the code list the current one; Add picks the kind of range, and so the dialog's title,
    // from it.
    ClickLine("codeRanges", 0);
    WhenModalOpens<CAddRangeDlg>([](CAddRangeDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add a Code Range"));
        dialog.findChild<QLineEdit*>(QStringLiteral("min"))->setText(QStringLiteral("K1"));
        dialog.findChild<QLineEdit*>(QStringLiteral("max"))->setText(QStringLiteral("K9"));
        dialog.findChild<QRadioButton*>(QStringLiteral("exclude"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    Click("add");
    EXPECT_EQ(Lines("codeRanges"), (QStringList{"AB\tCD\tinclude", "K1\tK9\texclude"}));
}

TEST_F(PlotSheetPointPagesTest, ResetPointRangesTakesTheJobsLowestToHighestNumber)
{
    OpenSelectionPage();
    WhenModalOpens<CResetSelectionDlg>([](CResetSelectionDlg& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("pointRanges"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    Click("reset");
    // The job's points run from 10 to 100, so one range replaces the three. The other two lists
    // keep their single entry, as only the point ranges were chosen in the dialog.
    EXPECT_EQ(Lines("pointRanges"), (QStringList{"10\t100\tinclude"}));
    EXPECT_EQ(Lines("codeRanges").size(), 1);
    EXPECT_EQ(Lines("layerSelections").size(), 1);
}

TEST_F(PlotSheetPointPagesTest, SaveDefsWithThePointSelectionPageShownWritesItsMode)
{
    OpenSelectionPage();
    Click("byLayer");
    Click("saveDefs");
    // A second record reads the defaults file back, so the check does not depend on the sheet or
    // its record. OK is never pressed: the button itself has to take the mode from the page shown.
    auto defaults =
        std::make_unique<CPlotControlParams>("", folder_.Folder(), "job", &doc_.m_pointStore, &doc_);
    defaults->LoadDefaultsFile();
    EXPECT_EQ(defaults->m_selectionMode, 0);
}

TEST_F(PlotSheetPointPagesTest, NullIsRefusedInThePointTextOffsetsAndAngles)
{
    for (const char* field : {"xOffset0", "yOffset4", "angle9"}) {
        SCOPED_TRACE(field);
        ui_.ClearRecords();
        OpenSheet();
        ShowPage(1);
        // Lower case here, where the other pages are tried with capitals: both spellings count as
        // null and are refused.
        Enter(field, QStringLiteral("null"));
        ClickOk();
        EXPECT_TRUE(sheet_->isVisible());
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Please enter a number."});
        EXPECT_FALSE(JobFileExists("job.pcp"));
    }
}

TEST_F(PlotSheetPointPagesTest, UseLayerWithPointDisablesTheRowLayersAndSwatches)
{
    OpenSheet();
    ShowPage(1);
    auto* use = Find<QCheckBox>("usePointLayer");
    use->setChecked(true);
    EXPECT_FALSE(Find("layer3")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("textSwatch3")->isEnabled());
    use->setChecked(false);
    EXPECT_TRUE(Find("layer3")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("textSwatch3")->isEnabled());
    // The row's angle stays disabled although its layer and swatch came back, so the tick box does
    // not govern it.
    EXPECT_FALSE(Find("angle3")->isEnabled());
}

TEST_F(PlotSheetPointPagesTest, TheTwoPointPagesForAReviewer)
{
    record_->m_usePointLayer = 0;
    // Gives one row a pen of its own, so that the picture has a swatch that differs.
    record_->m_pointTexts[kHeightText].pen = 0x0000FF;
    OpenSelectionPage();
    sheet_->resize(sheet_->sizeHint());
    EXPECT_FALSE(SaveScreenshot(*sheet_, "plot-sheet-point-selection").empty());
    ShowPage(1);
    EXPECT_FALSE(SaveScreenshot(*sheet_, "plot-sheet-point-param").empty());
}

}  // namespace
}  // namespace qm::test
