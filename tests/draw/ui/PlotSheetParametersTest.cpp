/*
 * Drives the plot parameter sheet through its fields, then checks the record it edits, the files
 * in the job folder and the count of redraws. Values are put on the record before OpenSheet, since
 * the sheet shows what the record holds when it opens. Typed values reach the record on OK, while
 * a cancelled or refused sheet leaves it as it was.
 */
#include "draw/ui/PlotSheetParameters.h"

#include "PlotSheetTesting.h"
#include "common/UnitTables.h"
#include "document/ApplicationOptions.h"
#include "draw/SymbolLibraryFile.h"
#include "draw/ui/LineTypeDlg.h"
#include "draw/ui/LineTypeSample.h"
#include "draw/ui/PCSheetDetailsPge.h"
#include "platform/PrinterPaper.h"
#include "plot/PlotControlParams.h"
#include "testing/CalculationJobTesting.h"
#include "testing/ModalDialogs.h"
#include "testing/ScopedEnvironment.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

TEST_F(PlotSheetParametersTest, APlotNumberWithoutASetWritesTheOldSetAndShowsTheDefaultsUntilOk)
{
    // Set apart from the default of 1000, so that the later 1000 proves the defaults were loaded
    // and the old scale was not carried over.
    record_->m_scale = 2500;
    OpenSheet();
    EXPECT_EQ(sheet_->windowTitle(), QStringLiteral("View-Print-Export Control"));
    EXPECT_EQ(Find("scale")->text(), QStringLiteral("2500"));

    Enter("plotNumber", QStringLiteral("2"));
    // The set being left is written under its own number as soon as the number field is finished.
    // The unnumbered file and that of set 2 come only with OK.
    EXPECT_TRUE(JobFileExists("job.pcp1"));
    EXPECT_EQ(Find("scale")->text(), QStringLiteral("1000"));
    EXPECT_FALSE(JobFileExists("job.pcp"));
    EXPECT_FALSE(JobFileExists("job.pcp2"));

    ClickOk();
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    EXPECT_TRUE(JobFileExists("job.pcp"));
    EXPECT_TRUE(JobFileExists("job.pcp2"));
    EXPECT_EQ(record_->m_plotSetNumber, 2);
    EXPECT_EQ(record_->m_scale, 1000);
    EXPECT_TRUE(doc_.m_plotParamsChanged);
    EXPECT_EQ(redraws_, 1);
}

TEST_F(PlotSheetParametersTest, CancelLeavesTheRecordAsItWas)
{
    OpenSheet();
    Enter("scale", QStringLiteral("750"));
    Enter("gridLayer", QStringLiteral("OTHER"));
    sheet_->reject();
    EXPECT_EQ(record_->m_scale, 1000);
    EXPECT_EQ(record_->m_gridLayer, "grid");
    EXPECT_FALSE(JobFileExists("job.pcp"));
    EXPECT_EQ(redraws_, 0);
}

TEST_F(PlotSheetParametersTest, NullIsRefusedInTheBearingShiftsAndSheetSize)
{
    for (const char* field : {"bearing", "shiftX", "shiftY", "sheetX", "sheetY"}) {
        SCOPED_TRACE(field);
        // Messages would otherwise pile up from pass to pass, and the comparison with a single
        // message would fail from the second field on.
        ui_.ClearRecords();
        OpenSheet();
        Enter(field, QStringLiteral("NULL"));
        ClickOk();
        EXPECT_TRUE(sheet_->isVisible());
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Please enter a number."});
        EXPECT_EQ(record_->m_plotBearing, 90.0);
        EXPECT_EQ(record_->m_sheetX, 800.0);
        EXPECT_FALSE(JobFileExists("job.pcp"));
    }
}

TEST_F(PlotSheetParametersTest, TheOriginsFollowTheCoordinateOrderAndTheDisplayUnit)
{
    // Order 1 puts north first: 1000 m / 0.3048 gives 3280.840 ft in the first field, and 500 m
    // east gives 1640.420 in the second. TearDown sets the order back to 0 for the tests that
    // follow.
    ApplicationOptions::Current().coordinateOrder = 1;
    doc_.m_modes.distanceOutputUnit = kDecimalFeet;
    record_->m_originEast = 500.0;
    record_->m_originNorth = 1000.0;
    OpenSheet();
    EXPECT_EQ(Find("firstOrigin")->text(), QStringLiteral("3280.840"));
    EXPECT_EQ(Find("secondOrigin")->text(), QStringLiteral("1640.420"));

    Enter("firstOrigin", QStringLiteral("6561.680"));
    Enter("secondOrigin", QStringLiteral("3280.840"));
    ClickOk();
    // The fields hold three decimals of a foot, so the way back is not exact: 6561.680 ft is
    // 2000.000064 m.
    EXPECT_NEAR(record_->m_originNorth, 2000.0, 1e-3);
    EXPECT_NEAR(record_->m_originEast, 1000.0, 1e-3);
}

TEST_F(PlotSheetParametersTest, ThePrinterShowsItsNameAndPageOrErrorWithoutOne)
{
    OpenSheet();
    EXPECT_EQ(LabelText("printerName"), QStringLiteral("Plotter A"));
    EXPECT_EQ(LabelText("printerPageX"), QStringLiteral("210"));
    EXPECT_EQ(LabelText("printerPageY"), QStringLiteral("297"));
    sheet_.reset();

    FixedPrinter none(std::nullopt, "");
    OpenSheet();
    EXPECT_EQ(LabelText("printerName"), QStringLiteral("error"));
    EXPECT_EQ(LabelText("printerPageX"), QStringLiteral("800"));
    EXPECT_EQ(LabelText("printerPageY"), QStringLiteral("500"));
}

TEST_F(PlotSheetParametersTest, TheBorderListOffersTheLibrarysBorderSymbolsOnce)
{
    std::vector<SymbolDef> symbols(3);
    symbols[0].name = "Border1";
    symbols[1].name = "SheetBord";
    symbols[2].name = "north";
    ASSERT_TRUE(WriteSymbolLibrary(variable_.Folder(), symbols, nullptr));
    OpenSheet();
    auto* combo = Find<QComboBox>("borderSymbol");
    // Dropping the list down twice would show the two names doubled if opening it added entries to
    // those already there.
    for (int dropDown = 0; dropDown < 2; ++dropDown) {
        combo->showPopup();
        combo->hidePopup();
    }
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Border1"), QStringLiteral("SheetBord")}));
}

TEST_F(PlotSheetParametersTest, TheGridLineTypeIsTakenBackOnlyOnOk)
{
    record_->m_gridLineType = 3;
    record_->m_gridLineWidth = 2;
    OpenSheet();
    // The handler must be in place before the click, as the modal dialog holds up click() until it
    // closes. Its 5 and 4 are dropped by reject(), so sample and record keep 3 and 2.
    WhenModalOpens<CLineTypeDlg>([](CLineTypeDlg& dialog) {
        dialog.m_lineType = 5;
        dialog.m_width = 4;
        dialog.reject();
    });
    Find<QPushButton>("gridLineType")->click();
    auto* sample = dynamic_cast<LineTypeSample*>(Find<QWidget>("lineTypeSample"));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->LineType(), 3);
    ClickOk();
    EXPECT_EQ(record_->m_gridLineType, 3);
    EXPECT_EQ(record_->m_gridLineWidth, 2);
}

TEST_F(PlotSheetParametersTest, TheSheetDetailsPageForAReviewer)
{
    record_->m_gridType = 2;
    record_->m_gridPen = 0x000000FF;
    record_->m_annotationColour = 0x00FF0000;
    OpenSheet();
    sheet_->resize(sheet_->sizeHint());
    // This asks only that the helper returned a result; the look of the page is left to a person.
    EXPECT_FALSE(SaveScreenshot(*sheet_, "plot-sheet-details").empty());
}

}  // namespace
}  // namespace qm::test
