/*
 * Drives five dialogs the way a user does, with typed keys, clicks and Enter, and checks what they
 * hand back: result codes, edited values, report lines, saved settings and moved points. Small
 * helpers find a control by object name and send it input; the tests then read the widgets and the
 * records of the scripted services. The transformation tests share a fixture with an open job in a
 * temporary folder, while the others build a dialog straight from values. Each step depends on the
 * focus left by the one before, so the order of the calls matters.
 */
#include "cogo/MalaysianTransformation.h"
#include "cogo/RsoCassini.h"
#include "cogo/ui/DigitizerControlPointsDlg.h"
#include "cogo/ui/DigitizerToleranceDlg.h"
#include "cogo/ui/GpsOptionsDlg.h"
#include "cogo/ui/MalaysianTransformationDlg.h"
#include "cogo/ui/RsoCassiniPointDlg.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingShellOpen.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

// Searches the dialog's descendants by type and object name. A wrong name or type throws, which
// GoogleTest reports as a failed test, so callers can use the reference without a null check.
template <typename Control>
Control& Child(QWidget& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QLatin1String(name));
    if (control == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

void Show(QWidget& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// Sends key events instead of calling setText, so the field's handling of typed input runs.
// Selecting the old text first makes the keys replace it and not add to it.
void Type(QLineEdit& field, const char* text)
{
    field.setFocus(Qt::MouseFocusReason);
    field.selectAll();
    QTest::keyClicks(&field, QLatin1String(text));
}

// Clicks a radio button or check box on its indicator, as a user does, wherever the layout puts
// its text.
void ClickIndicator(QAbstractButton& button)
{
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

// Return goes to the child that holds the dialog's focus, so the effect depends on the step
// before. Without a focused child the dialog itself gets the key.
void PressEnter(QWidget& dialog)
{
    QWidget* focused = dialog.focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &dialog, Qt::Key_Return);
}

// The text of the label that stands beside a field.
QString LabelOf(QWidget& dialog, QWidget& field)
{
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == &field)
            return label->text();
    return {};
}

// Opens a job with points 5 and 7 for each test. Members are destroyed in reverse order, so the
// document goes before the folder holding its files and before the scripted services.
class MalaysianTransformationDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Redirected before the document and the dialogs run, so the settings they save land in
        // the temporary folder.
        Profile::SetLocationForTests((folder_.Path() / "profile.ini").string());
        ASSERT_TRUE(doc_.OnOpenDocument(
            WriteJob(folder_.Path(), "job", {MakeRecord(5, 1000.0, 2000.0), MakeRecord(7, 10.0, 20.0)})));
        ui_.ClearRecords();
    }
    void TearDown() override
    {
        EXPECT_TRUE(doc_.OnCloseDocument());
        Profile::SetLocationForTests("");
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    RecordingShellOpen shell_;
};

TEST_F(MalaysianTransformationDlgTest, WithoutASelectionOnlyTypedCoordinatesAndTheProfileChoicesShow)
{
    // The numbers are zone, direction, input units and output units, which is why zone9,
    // direction1, inputUnits0 and outputUnits1 are checked below. They must be in the profile
    // before the dialog is built.
    MalaysianTransformationSettings{9, 1, 0, 1}.WriteToProfile();
    CMalaysianTransformationDlg dialog(doc_);
    Show(dialog);
    EXPECT_FALSE(Child<QRadioButton>(dialog, "selectedPoints").isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "enterCoordinates").isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "zone9").isChecked());
    EXPECT_EQ(Child<QRadioButton>(dialog, "zone9").text(), "Kedah");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "direction1").isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "inputUnits0").isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "outputUnits1").isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "inputUnits0").isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "printable").isChecked());
    SaveScreenshot(dialog, "MalaysianTransformationDlg");

    // Takes the place of the dialog for typed coordinates, which would wait for a user. It must
    // receive zone 6, which is clicked only after the runner has been set.
    bool ran = false;
    dialog.SetPointDialogRunner(
        [&](const MalaysianTransformationSettings& settings, CReportLines& lines, QWidget*) {
            ran = true;
            EXPECT_EQ(settings.zone, 6);
            lines.Add("typed");
        });
    ClickIndicator(Child<QRadioButton>(dialog, "zone6"));
    Child<QCheckBox>(dialog, "printable").setChecked(false);
    QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The runner added a line, but with printable unchecked no report is opened. Zone 6 is saved
    // for the next run, and point 5 keeps its northing because typed coordinates leave the job
    // alone.
    EXPECT_TRUE(shell_.OpenedPaths().empty());
    EXPECT_EQ(MalaysianTransformationSettings::FromProfile().zone, 6);
    EXPECT_EQ(doc_.m_pointStore.GetNorthing(doc_.m_pointStore.FindByNumber(5)), 2000.0);
}

TEST_F(MalaysianTransformationDlgTest, SelectedPointsMoveInMetresAndTheReportIsWrittenAndOpened)
{
    // Point 5 is in the selection twice. Converting it once per entry would move it a second time,
    // away from the position computed below.
    doc_.GetSelectedPoints() = {5, 5};
    CMalaysianTransformationDlg dialog(doc_);
    Show(dialog);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "selectedPoints").isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "inputUnits1").isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "outputUnits0").isEnabled());
    ClickIndicator(Child<QRadioButton>(dialog, "enterCoordinates"));
    EXPECT_TRUE(Child<QRadioButton>(dialog, "inputUnits1").isEnabled());
    ClickIndicator(Child<QRadioButton>(dialog, "selectedPoints"));
    ClickIndicator(Child<QRadioButton>(dialog, "zone5"));
    QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);

    // Point 5 moves once, in Selangor, through chains and back to metres.
    double north = 0, east = 0;
    // Northing goes in and comes out before easting. The expected position comes from this direct
    // call, so the test covers the dialog's unit factors and zone, not the projection formula.
    ConvertRsoCassini(0, 2000.0 / kMetresPerChain, 1000.0 / kMetresPerChain, 5, &north, &east);
    const std::uint16_t record = doc_.m_pointStore.FindByNumber(5);
    EXPECT_NEAR(doc_.m_pointStore.GetNorthing(record), north * kMetresPerChain, 1e-6);
    EXPECT_NEAR(doc_.m_pointStore.GetEasting(record), east * kMetresPerChain, 1e-6);
    const std::filesystem::path report = folder_.Path() / "MalaysianTransformation.rtf";
    EXPECT_TRUE(std::filesystem::exists(report));
    EXPECT_EQ(shell_.OpenedPaths(), std::vector<std::string>{report.string()});
}

TEST(RsoCassiniPointDlgTest, LabelsFollowTheDirectionAndEnterInTheSecondInputCalculates)
{
    CReportLines lines;
    MalaysianTransformationSettings settings{5, 0, 1, 1};
    CRsoCassiniPointDlg dialog(settings, lines);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Carsini to RSO");
    EXPECT_EQ(LabelOf(dialog, Child<QLineEdit>(dialog, "input1")), "X");
    EXPECT_EQ(LabelOf(dialog, Child<QLineEdit>(dialog, "output2")), "R.S.O.E.");
    EXPECT_EQ(Child<QLineEdit>(dialog, "zone").text(), "Selangor");
    EXPECT_EQ(lines.size(), 5u) << "the run's lines are added on opening";

    Type(Child<QLineEdit>(dialog, "input1"), "2781.802");
    PressEnter(dialog);
    EXPECT_EQ(dialog.focusWidget(), &Child<QLineEdit>(dialog, "input2"))
        << "Enter in the first input moves on";
    EXPECT_EQ(lines.size(), 5u);
    Type(Child<QLineEdit>(dialog, "input2"), "-1081.656");
    // Enter here calculates, adds one report line and returns the focus to the first input, ready
    // for another point while the dialog stays open.
    PressEnter(dialog);
    EXPECT_EQ(Child<QLineEdit>(dialog, "output1").text(), "20245.215");
    EXPECT_EQ(Child<QLineEdit>(dialog, "output2").text(), "19407.050");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5].text, "X 2781.802 Y -1081.656 R.S.O.N 20245.215 R.S.O.E 19407.050");
    EXPECT_EQ(dialog.focusWidget(), &Child<QLineEdit>(dialog, "input1"));
    EXPECT_TRUE(dialog.isVisible());
    SaveScreenshot(dialog, "RsoCassiniPointDlg");

    CReportLines inverseLines;
    // This dialog is not shown, so the zone line read below must come from its constructor. With
    // direction 1 the labels change sides: R.S.O. becomes the input and X an output.
    CRsoCassiniPointDlg inverse({6, 1, 0, 0}, inverseLines);
    EXPECT_EQ(inverse.windowTitle(), "RSO to Carsini");
    EXPECT_EQ(LabelOf(inverse, Child<QLineEdit>(inverse, "input2")), "R.S.O.E.");
    EXPECT_EQ(LabelOf(inverse, Child<QLineEdit>(inverse, "output1")), "X");
    EXPECT_EQ(Child<QLineEdit>(inverse, "zone").text(), "Negeri Sembilan & Malacca");
    EXPECT_EQ(inverseLines[1].text, "Zone: Negeri Sembilan && Malacca");
}

TEST(DigitizerControlPointsDlgTest, FinishWaitsForAHeldPointAndNextStoresTheEdits)
{
    ScriptedUiServices ui;
    // The second argument decides whether Finish is enabled: with 0 it is disabled here, with 1 it
    // is enabled in the second dialog.
    CDigitizerControlPointsDlg first(2.0, 0, 0);
    Show(first);
    EXPECT_FALSE(Child<QPushButton>(first, "finish").isEnabled());
    EXPECT_EQ(Child<QLineEdit>(first, "tolerance").text().trimmed(), "2.000");
    Type(Child<QLineEdit>(first, "easting"), "1000.5");
    PressEnter(first);
    EXPECT_EQ(first.focusWidget(), &Child<QLineEdit>(first, "northing")) << "Enter moves on";
    EXPECT_TRUE(first.isVisible());
    QTest::mouseClick(&Child<QPushButton>(first, "next"), Qt::LeftButton);
    EXPECT_TRUE(first.isVisible()) << "a control point needs both coordinates";
    EXPECT_EQ(ui.Messages().size(), 1u);
    Type(Child<QLineEdit>(first, "northing"), "2000.25");
    Type(Child<QLineEdit>(first, "tolerance"), "3.5");
    SaveScreenshot(first, "DigitizerControlPointsDlg");
    QTest::mouseClick(&Child<QPushButton>(first, "next"), Qt::LeftButton);
    // Next and Finish close with different result codes, so the caller can tell them apart. The
    // edited tolerance comes back together with the coordinates.
    EXPECT_EQ(first.result(), CDigitizerControlPointsDlg::kNext);
    EXPECT_EQ(first.Easting(), 1000.5);
    EXPECT_EQ(first.Northing(), 2000.25);
    EXPECT_EQ(first.Tolerance(), 3.5);

    CDigitizerControlPointsDlg second(3.5, 1, 0);
    Show(second);
    EXPECT_TRUE(Child<QPushButton>(second, "finish").isEnabled());
    Type(Child<QLineEdit>(second, "easting"), "1100");
    Type(Child<QLineEdit>(second, "northing"), "2000");
    QTest::mouseClick(&Child<QPushButton>(second, "finish"), Qt::LeftButton);
    EXPECT_EQ(second.result(), CDigitizerControlPointsDlg::kFinish);
}

TEST(DigitizerToleranceDlgTest, TheDistanceIsCheckedAgainstItsRange)
{
    ScriptedUiServices ui;
    CDigitizerToleranceDlg dialog(2.0);
    Show(dialog);
    // 100001 is above the upper limit, so OK gives one message and stays open. The same dialog
    // then accepts 0.75.
    Type(Child<QLineEdit>(dialog, "minimumDistance"), "100001");
    QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.Messages().size(), 1u);
    Type(Child<QLineEdit>(dialog, "minimumDistance"), "0.75");
    QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Tolerance(), 0.75);
}

TEST(GpsOptionsDlgTest, EditsFollowTheirChecksAndOnlyTheMarkedValuesGoBack)
{
    ScriptedUiServices ui;
    GpsStoreOptions options;
    GpsThresholds thresholds;
    CGpsOptionsDlg dialog(GpsOptionsForDialog(options, thresholds, 57));
    Show(dialog);
    EXPECT_EQ(Child<QLineEdit>(dialog, "startPoint").text(), "57");
    EXPECT_EQ(Child<QLineEdit>(dialog, "localNorth").text().trimmed(), "1000.000");
    EXPECT_EQ(Child<QLineEdit>(dialog, "localHeight").text().trimmed(), "10.000");
    EXPECT_TRUE(Child<QLineEdit>(dialog, "interval").isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "distance").isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "none").isChecked());
    SaveScreenshot(dialog, "GpsOptionsDlg");

    // Each check box governs its own field. byDistance has to be ticked before the distance is
    // typed, because a disabled field takes no focus.
    ClickIndicator(Child<QCheckBox>(dialog, "byTime"));
    EXPECT_FALSE(Child<QLineEdit>(dialog, "interval").isEnabled());
    ClickIndicator(Child<QCheckBox>(dialog, "byDistance"));
    EXPECT_TRUE(Child<QLineEdit>(dialog, "distance").isEnabled());
    Type(Child<QLineEdit>(dialog, "distance"), "2.5");
    Type(Child<QLineEdit>(dialog, "startPoint"), "900");
    Type(Child<QLineEdit>(dialog, "localEast"), "5");
    ClickIndicator(Child<QRadioButton>(dialog, "autoPan"));
    Type(Child<QLineEdit>(dialog, "alarmSatellites"), "3.5");
    PressEnter(dialog);
    EXPECT_TRUE(dialog.isVisible()) << "Enter away from OK only moves on";
    // Enter confirms from the OK button, hence the explicit focus before both attempts. The first
    // is refused because 3.5 satellites is not an integer.
    Child<QPushButton>(dialog, "ok").setFocus();
    PressEnter(dialog);
    EXPECT_TRUE(dialog.isVisible()) << "a non-integer is refused";
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Please enter an integer."});
    Type(Child<QLineEdit>(dialog, "alarmSatellites"), "3");
    Child<QPushButton>(dialog, "ok").setFocus();
    PressEnter(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // Time is switched off, yet its interval stays 20; distance is on at 2.5. The alarm limit
    // takes the typed 3 and the warning limit stays 6. The parentheses below keep the macro from
    // splitting the braced list at its commas.
    TakeGpsOptions(dialog.Values(), options, thresholds);
    EXPECT_EQ(options, (GpsStoreOptions{false, 20, true, 2.5, 2})) << "the interval goes back unchanged";
    EXPECT_EQ(thresholds.alarmSatellites, 3.0);
    EXPECT_EQ(thresholds.warningSatellites, 6.0);
}

}  // namespace
}  // namespace qm::test
