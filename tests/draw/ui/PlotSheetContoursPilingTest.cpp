/*
 * Works the contours and piling pages of the plot sheet as a user would, by typing in fields and
 * clicking buttons found by name. A test puts its values in record_ before OpenSheet shows them,
 * and reads record_ again after ClickOk to see what was taken. Grids are numbered from 1 in the
 * sheet but indexed from 0 in m_pilingGrids, and the fields named axis1 and axis2 likewise show
 * axes[0] and axes[1]. Handlers for modal dialogs are registered before the click that opens them.
 */
#include "draw/ui/PCContoursPge.h"
#include "draw/ui/PCPilingParams.h"

#include "PlotSheetTesting.h"
#include "draw/ui/LineTypeDlg.h"
#include "draw/ui/LineTypeSample.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

class PlotSheetContoursPilingTest : public PlotSheetParametersTest {
protected:
    // Gives grid n (1 to 10) of the record origins that tell it.
    void NumberTheGrids()
    {
        // Index 0 gets origin 1000 and count 1, index 9 gets 10000 and 10. Marking a value in both
        // axes lets a test notice if only one of them follows a change of grid.
        for (std::size_t grid = 0; grid < kPilingGridCount; ++grid) {
            record_->m_pilingGrids[grid].axes[0].originEast = 1000.0 * static_cast<double>(grid + 1);
            record_->m_pilingGrids[grid].axes[1].count = static_cast<int>(grid + 1);
        }
    }

    // The field's text without the blanks the null-taking fields pad it with.
    QString Shown(const char* field) { return Find(field)->text().trimmed(); }

    // Replaces the grid number's text at once, as a paste does: typing 10 would show grid 1 on the
    // way.
    void PasteGridNumber(const QString& text)
    {
        QLineEdit* edit = Find("gridNumber");
        edit->setFocus(Qt::MouseFocusReason);
        // With everything selected, insert() replaces the old number in a single change. Unlike
        // setText(), it also respects a validator, if the field has one.
        edit->selectAll();
        edit->insert(text);
    }
};

TEST_F(PlotSheetContoursPilingTest, AGridNumberOutsideOneToNineChangesNothing)
{
    NumberTheGrids();
    record_->m_pilingGridNumber = 3;
    OpenSheet({kPilingPage});
    EXPECT_EQ(Shown("axis1OriginEast"), QStringLiteral("3000.000"));
    // The record holds ten grids, yet the field takes only 1 to 9, so 10 must be ignored although
    // m_pilingGrids[9] exists. The sheet stays open between the cases, so grid 3 has to survive
    // all three texts in turn.
    for (const char* typed : {"0", "10", "x"}) {
        SCOPED_TRACE(typed);
        PasteGridNumber(QLatin1String(typed));
        auto* page = dynamic_cast<CPCPilingParams*>(Find<QWidget>("pilingPage"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ShownGrid(), 3);
        EXPECT_EQ(Shown("axis1OriginEast"), QStringLiteral("3000.000"));
        EXPECT_EQ(Shown("axis2Count"), QStringLiteral("3"));
    }
}

TEST_F(PlotSheetContoursPilingTest, SwitchingGridsKeepsWhatWasTypedInEach)
{
    NumberTheGrids();
    record_->m_pilingGridNumber = 2;
    OpenSheet({kPilingPage});
    // Grid 2 is edited, left for grid 5 and shown again before OK, so the page must store its
    // fields on each switch, not just at the end.
    Type(Find("axis1OriginNorth"), QStringLiteral("222.5"));
    Type(Find("gridNumber"), QStringLiteral("5"));
    EXPECT_EQ(Shown("axis1OriginEast"), QStringLiteral("5000.000"));
    Type(Find("axis2Spacing"), QStringLiteral("5,5,10"));
    Type(Find("gridNumber"), QStringLiteral("2"));
    EXPECT_EQ(Shown("axis1OriginEast"), QStringLiteral("2000.000"));
    // The typed 222.5 comes back as 222.500: the field was filled again from the kept number, not
    // left with the old text.
    EXPECT_EQ(Shown("axis1OriginNorth"), QStringLiteral("222.500"));
    ClickOk();
    EXPECT_EQ(record_->m_pilingGridNumber, 2);
    EXPECT_EQ(record_->m_pilingGrids[1].axes[0].originNorth, 222.5);
    EXPECT_EQ(record_->m_pilingGrids[4].axes[1].spacing, "5,5,10");
    // Grid 10 was not shown, so it must still hold the 1000 * 10 it was given.
    EXPECT_EQ(record_->m_pilingGrids[9].axes[0].originEast, 10000.0);
}

TEST_F(PlotSheetContoursPilingTest, ThePilingOriginsTakeNull)
{
    record_->m_pilingGridNumber = 1;
    OpenSheet({kPilingPage});
    // The word NULL is a valid entry in this field and is stored as kNullValue. The minor label
    // size, tested further down, refuses the same word.
    Type(Find("axis1OriginEast"), QStringLiteral("NULL"));
    ClickOk();
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    EXPECT_EQ(record_->m_pilingGrids[0].axes[0].originEast, kNullValue);
}

TEST_F(PlotSheetContoursPilingTest, ThePilingCommandsPutTheFocusWhereTheirModeSays)
{
    const struct {
        int focus;
        const char* control;
    } cases[] = {{kPilingFocusGridNumber, "gridNumber"},
                 {kPilingFocusPileSymbols, "pileSymbols"},
                 {kPilingFocusOffset, "pileOffset"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        OpenSheet({kPilingPage, c.focus});
        sheet_->activateWindow();
        // Activation can itself move the focus, so the test waits for it to finish before looking
        // at the focus widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet_.get()));
        EXPECT_EQ(sheet_->focusWidget(), Find<QWidget>(c.control));
        // And again each time the page is shown.
        auto* tabs = sheet_->findChild<QTabWidget*>();
        // The page constants serve as tab indices too. Going to the other tab and back hides and
        // shows the piling page, which must set the focus anew.
        tabs->setCurrentIndex(kContoursPage);
        tabs->setCurrentIndex(kPilingPage);
        EXPECT_EQ(sheet_->focusWidget(), Find<QWidget>(c.control));
    }
}

TEST_F(PlotSheetContoursPilingTest, CancellingAColourDialogKeepsTheColour)
{
    record_->m_contourPens[kMinorLabelPen] = 0x00123456;
    OpenSheet({kContoursPage});
    WhenModalOpens<QColorDialog>([](QColorDialog& colours) {
        // A colour is picked before the dialog is rejected, so code that read the current colour
        // without looking at the dialog's result would store green and fail.
        colours.setCurrentColor(Qt::green);
        colours.reject();
    });
    Find<QPushButton>("contourPen5")->click();
    WhenModalOpens<QColorDialog>([](QColorDialog& colours) {
        colours.setCurrentColor(QColor(0x11, 0x22, 0x33));
        colours.accept();
    });
    Find<QPushButton>("contourPen6")->click();
    ClickOk();
    EXPECT_EQ(record_->m_contourPens[kMinorLabelPen], 0x00123456u);
    // Record colours keep red in the lowest byte: red 0x11, green 0x22 and blue 0x33 become
    // 0x00332211.
    EXPECT_EQ(record_->m_contourPens[kTrianglePen], 0x00332211u);
}

TEST_F(PlotSheetContoursPilingTest, TheLineTypeOfAContourKindIsTakenOnlyOnOk)
{
    record_->m_contourLineStyles[2] = {3, 2};
    OpenSheet({kContoursPage});
    WhenModalOpens<CLineTypeDlg>([](CLineTypeDlg& dialog) {
        // The values are changed before reject(), so kind 2 keeps its type 3 and width 2 only if
        // the sheet heeds the dialog's result.
        dialog.m_lineType = 7;
        dialog.m_width = 4;
        dialog.reject();
    });
    Find<QPushButton>("contourLineType2")->click();
    WhenModalOpens<CLineTypeDlg>([](CLineTypeDlg& dialog) {
        dialog.m_lineType = 6;
        dialog.m_width = 5;
        dialog.accept();
    });
    Find<QPushButton>("contourLineType1")->click();
    // The sample shows the accepted type at once, while the record is checked only after the
    // sheet's own OK.
    EXPECT_EQ(dynamic_cast<LineTypeSample&>(*Find<QWidget>("contourSample1")).LineType(), 6);
    EXPECT_EQ(dynamic_cast<LineTypeSample&>(*Find<QWidget>("contourSample2")).LineType(), 3);
    ClickOk();
    EXPECT_EQ(record_->m_contourLineStyles[1].lineType, 6);
    EXPECT_EQ(record_->m_contourLineStyles[1].width, 5);
    EXPECT_EQ(record_->m_contourLineStyles[2].lineType, 3);
    EXPECT_EQ(record_->m_contourLineStyles[2].width, 2);
}

TEST_F(PlotSheetContoursPilingTest, TheSmoothingFactorAndTheLabelSizesAreRefusedOutsideTheirRanges)
{
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {{"smoothingFactor", "1.5", "Please enter a number between 0 and 1."},
                 {"smoothingFactor", "-0.1", "Please enter a number between 0 and 1."},
                 {"majorLabelSize", "20000", "Please enter a number between 0 and 10000."},
                 {"minorLabelSize", "NULL", "Please enter a number."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Messages of the previous case are cleared so that exactly one message can be expected
        // from each refusal.
        ui_.ClearRecords();
        OpenSheet({kContoursPage});
        Type(Find(c.field), QLatin1String(c.typed));
        ClickOk();
        // A refused OK leaves the sheet open for correction and writes no job.pcp.
        EXPECT_TRUE(sheet_->isVisible());
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{c.message});
        EXPECT_FALSE(JobFileExists("job.pcp"));
    }
    // The limits themselves are allowed: 1 and 10000 pass, where 1.5 and 20000 were refused.
    OpenSheet({kContoursPage});
    Type(Find("smoothingFactor"), QStringLiteral("1"));
    Type(Find("majorLabelSize"), QStringLiteral("10000"));
    ClickOk();
    EXPECT_EQ(record_->m_smoothingFactor, 1.0);
    EXPECT_EQ(record_->m_majorLabelSize, 10000.0);
}

TEST_F(PlotSheetContoursPilingTest, TheContoursAndPilingPagesForAReviewer)
{
    // Every pen gets a different colour and every contour kind a different line type, so a mix-up
    // is visible in the screenshots.
    record_->m_contourPens = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x808080};
    record_->m_contourLineStyles = {{{1, 1}, {2, 1}, {3, 1}, {4, 1}}};
    OpenSheet({kContoursPage});
    sheet_->resize(sheet_->sizeHint());
    EXPECT_FALSE(SaveScreenshot(*sheet_, "plot-sheet-contours").empty());
    sheet_->findChild<QTabWidget*>()->setCurrentIndex(kPilingPage);
    EXPECT_FALSE(SaveScreenshot(*sheet_, "plot-sheet-piling").empty());
}

}  // namespace
}  // namespace qm::test
