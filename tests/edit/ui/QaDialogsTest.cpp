/*
 * Works the dialogs of the QA checks with keys and clicks and compares their fields, focus order
 * and settings with the expected ones. The fixture moves the profile into a temporary folder, so
 * values stored at OK can be read back from there. A derived fixture adds a job with two nearly
 * coincident points, which feeds the duplicate-pair dialog, its row texts and a full run of the
 * duplicate filter. Dialogs built directly are shown and activated first, and Enter is then sent
 * to whichever widget holds the focus. In the full run, the callback for a modal dialog must be
 * registered before that dialog opens.
 */
#include "../../document/OpenTestJob.h"
#include "document/ApplicationOptions.h"
#include "edit/ui/FeatureCodeLibraryDlg.h"
#include "edit/ui/QaCheckPrompts.h"
#include "edit/ui/QaCodeLibraryDlg.h"
#include "edit/ui/QaDuplicatePairDlg.h"
#include "edit/ui/QaDuplicatesDlg.h"
#include "edit/ui/QaStepsDlg.h"
#include "edit/ui/QaStringPointsDlg.h"
#include "platform/Profile.h"
#include "testing/FixtureBytes.h"
#include "testing/ModalDialogs.h"
#include "testing/ScopedEnvironment.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// Focus checks need an active window, so this waits for the window system to activate the dialog.
// A timeout is reported as a failure, but the test goes on.
template <class Dialog>
void ShowAndActivate(Dialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Sends Enter where a real key press would go; the dialog itself gets it when no child has the
// focus.
void PressEnter(QWidget& dialog)
{
    QTest::keyClick(dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog, Qt::Key_Return);
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

class QaDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { Profile::SetLocationForTests((profileFolder_ / "profile.ini").string()); }
    // Runs before profileFolder_ is destroyed, so the profile has left the file by the time its
    // folder goes.
    void TearDown() override { Profile::SetLocationForTests(""); }

    ScriptedUiServices ui_;
    TempFolder profileFolder_;
};

// --- Check for Steps ------------------------------------------------------------------------------

TEST_F(QaDialogsTest, StepsTakesItsValuesFromTheProfileAndStoresThemAtOk)
{
    {
        // The inner scope destroys this dialog before the second one is built, so the second can
        // take its values only from the profile.
        CQaStepsDlg dialog;
        ShowAndActivate(dialog);
        EXPECT_EQ(Text(dialog.RadiusEdit()), "0");
        EXPECT_EQ(Text(dialog.HeightDifferenceEdit()), "0");
        QTest::keyClicks(dialog.RadiusEdit(), "2.5");
        PressEnter(dialog);
        EXPECT_TRUE(dialog.isVisible()) << "Enter in an edit moves on";
        EXPECT_EQ(dialog.focusWidget(), dialog.HeightDifferenceEdit());
        // Four decimals tell two results apart: Settings keeps 0.1256, while the profile gets the
        // value rounded to 0.126.
        QTest::keyClicks(dialog.HeightDifferenceEdit(), "0.1256");
        PressEnter(dialog);
        EXPECT_EQ(dialog.focusWidget(), dialog.OkButton());
        // With the focus on OK, Enter accepts; the two before it only moved the focus.
        PressEnter(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(dialog.Settings().radius, 2.5);
        EXPECT_DOUBLE_EQ(dialog.Settings().heightDifference, 0.1256);
    }
    EXPECT_EQ(Profile::Instance().GetProfileString("QA Routines", "Step Radius", ""), "2.500");
    EXPECT_EQ(Profile::Instance().GetProfileString("QA Routines", "Step Height Difference", ""), "0.126");

    CQaStepsDlg dialog;
    ShowAndActivate(dialog);
    // The stored 2.500 is shown without its trailing zeros.
    EXPECT_EQ(Text(dialog.RadiusEdit()), "2.5");
    EXPECT_EQ(Text(dialog.HeightDifferenceEdit()), "0.126");
    // 2000000000 is twice the limit. One message must appear, and the profile must keep the radius
    // of the first dialog.
    dialog.RadiusEdit()->setText(QStringLiteral("2000000000"));
    dialog.OkButton()->click();
    EXPECT_TRUE(dialog.isVisible()) << "a radius beyond 1e9 is refused";
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(Profile::Instance().GetProfileString("QA Routines", "Step Radius", ""), "2.500");
}

// --- Check String Points --------------------------------------------------------------------------

TEST_F(QaDialogsTest, StringPointsStartsWithOnlyTheReport)
{
    // One click on each of the first two switches reverses both, so a setting that merely repeated
    // its default would be noticed.
    CQaStringPointsDlg dialog;
    ShowAndActivate(dialog);
    EXPECT_FALSE(dialog.RemoveCheck()->isChecked());
    EXPECT_TRUE(dialog.ReportCheck()->isChecked());
    EXPECT_FALSE(dialog.ListSinglesCheck()->isChecked());
    dialog.RemoveCheck()->click();
    dialog.ReportCheck()->click();
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Check().removeMissing);
    EXPECT_FALSE(dialog.Check().report);
    EXPECT_FALSE(dialog.Check().listSingles);
}

// --- Codes not in Code Library --------------------------------------------------------------------

TEST_F(QaDialogsTest, TheLibraryListComesFromTheVariableFolderAndTheTextMatchesItsNames)
{
    // The folder, the environment variable and the profile entry have to be in place before the
    // dialog is built, since the list and the opening text are checked right after it is shown.
    TempFolder variable;
    const ScopedEnvironment variableDir("QM_VARIABLE_DIR", variable.Folder());
    // Two libraries, one with its extension in capitals, and a text file that must stay out of the
    // list although it holds the same bytes.
    for (const char* name : {"roads.cde", "Survey.CDE", "notes.txt"})
        WriteBytes(variable / name, FeatureCodeLibraryBytes({"+", "-"}, {{"MH", "P", "", "", ""}}));
    // Surv is not a complete name; the dialog is expected to settle on Survey, the listed name
    // that begins with it.
    Profile::Instance().WriteProfileString("Feature Codes", "Library Name", "Surv");

    CQaCodeLibraryDlg dialog;
    ShowAndActivate(dialog);
    ASSERT_EQ(dialog.LibraryCombo()->count(), 2);
    // The order ignores case: by character code, the capital S of Survey would come before the r
    // of roads.
    EXPECT_EQ(dialog.LibraryCombo()->itemText(0).toStdString(), "roads");
    EXPECT_EQ(dialog.LibraryCombo()->itemText(1).toStdString(), "Survey");
    EXPECT_EQ(dialog.LibraryCombo()->currentText().toStdString(), "Survey") << "the profile's library";

    // Written after the list was first filled, so it can show up only if dropping the list down
    // reads the folder again.
    WriteBytes(variable / "kerbs.cde", FeatureCodeLibraryBytes({"+", "-"}, {}));
    dialog.LibraryCombo()->showPopup();
    dialog.LibraryCombo()->hidePopup();
    EXPECT_EQ(dialog.LibraryCombo()->count(), 3) << "the list is filled again as it drops down";

    // Text that differs from a listed name only in case comes back in the spelling of the list.
    dialog.LibraryCombo()->setEditText(QStringLiteral("ROADS"));
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.LibraryName(), "roads");
    // OK is clicked a second time on the same dialog, and LibraryName must follow the new text.
    // With no entry to match, the text is returned as typed.
    dialog.LibraryCombo()->setEditText(QStringLiteral("../roads"));
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.LibraryName(), "../roads") << "no listed name: the check reads nothing for it";
}

// --- Filter Duplicate Coordinates -----------------------------------------------------------------

TEST_F(QaDialogsTest, DuplicatesOpensOnItsDefaultsAndEnablesEachToleranceWithItsSwitch)
{
    // The coordinate tolerance has no switch and is enabled from the start; the other three
    // tolerances depend on theirs.
    CQaDuplicatesDlg dialog;
    ShowAndActivate(dialog);
    for (QLineEdit* edit : {dialog.CoordinateToleranceEdit(), dialog.HeightToleranceEdit(),
                            dialog.DesignHeightToleranceEdit(), dialog.ChainageToleranceEdit()})
        EXPECT_EQ(Text(edit), "0.001");
    EXPECT_TRUE(dialog.CoordinateToleranceEdit()->isEnabled());
    const std::pair<QCheckBox*, QLineEdit*> switches[] = {
        {dialog.HeightsCheck(), dialog.HeightToleranceEdit()},
        {dialog.DesignHeightsCheck(), dialog.DesignHeightToleranceEdit()},
        {dialog.ChainagesCheck(), dialog.ChainageToleranceEdit()},
    };
    // The loop leaves all three switches on, which is why the settings at the end consider
    // heights, design heights and chainages.
    for (const auto& [check, edit] : switches) {
        EXPECT_FALSE(check->isChecked());
        EXPECT_FALSE(edit->isEnabled());
        check->click();
        EXPECT_TRUE(edit->isEnabled());
    }
    EXPECT_TRUE(dialog.KeepStringPointsCheck()->isChecked());
    EXPECT_TRUE(dialog.MethodRadio(DuplicateMethod::UserSelection)->isChecked());

    dialog.CoordinateToleranceEdit()->setFocus();
    PressEnter(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.HeightsCheck()) << "Enter moves to the next control";
    // From here one setting of each kind is changed: a tolerance, a switch turned on, a switch
    // turned off and the method. All are then read back from Settings.
    dialog.HeightToleranceEdit()->setText(QStringLiteral("0.02"));
    dialog.CodesCheck()->click();
    dialog.KeepStringPointsCheck()->click();
    dialog.MethodRadio(DuplicateMethod::DeleteLower)->click();
    dialog.OkButton()->setFocus();
    PressEnter(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const DuplicateFilterSettings& settings = dialog.Settings();
    EXPECT_DOUBLE_EQ(settings.heightTolerance, 0.02);
    EXPECT_TRUE(settings.considerHeights);
    EXPECT_TRUE(settings.considerDesignHeights);
    EXPECT_TRUE(settings.considerCodes);
    EXPECT_TRUE(settings.considerChainages);
    EXPECT_FALSE(settings.keepStringPoints);
    EXPECT_EQ(settings.method, DuplicateMethod::DeleteLower);
}

// The two points are duplicates within 0.001: their eastings differ by 0.0004 and their northings
// by 0.0007. Point 17 is added first and has index 0 in the store, point 4 has index 1, so Point A
// is the one stored first and not the one with the lower number. The first has most values filled
// in and the second few, so one dialog shows real texts as well as blanks and nulls.
class DuplicatePairDlgTest : public QaDialogsTest {
protected:
    void SetUp() override
    {
        // This override hides the base version, which moves the profile, so it has to be called
        // explicitly.
        QaDialogsTest::SetUp();
        PointValues a;
        a.layer = "KERBS";
        a.height = 12.3456;
        a.code = "KB";
        a.description = "top of kerb";
        a.road = 3;
        a.chainage = 120.5;
        a.offset = -2.25;
        a.attribute = 0x01;
        job_.Add(17, 1000.1234, 2000.5678, a);
        PointValues b;
        b.designHeight = 11.0;
        b.attribute = 0x06;
        job_.Add(4, 1000.1238, 2000.5671, b);
    }

    OpenTestJob job_;
};

TEST_F(DuplicatePairDlgTest, TheRowsFollowTheCoordinateOrderAndTheWarningShowsForStringPointsOnly)
{
    const struct {
        int coordinateOrder;
        bool bothInStrings;
        const char* first;
        const char* second;
        // One text for each row, in row order. The loop below runs up to kDuplicatePairRowCount,
        // so a row added to the dialog needs a text for both points in each case.
        std::vector<std::string> a;
        std::vector<std::string> b;
    } cases[] = {
        {0,
         false,
         "Easting",
         "Northing",
         {"17", "KERBS", "1000.123", "2000.568", "12.346", "KB", "top of kerb", "3", "120.500", "-2.250",
          "null", "Fixed", "Natural"},
         {"4", "0", "1000.124", "2000.567", "null", "", "", "0", "null", "null", "11.000", "Normal",
          "Nat (&Design)"}},
        {1,
         true,
         "Northing",
         "Easting",
         {"17", "KERBS", "2000.568", "1000.123", "12.346", "KB", "top of kerb", "3", "120.500", "-2.250",
          "null", "Fixed", "Natural"},
         {"4", "0", "2000.567", "1000.124", "null", "", "", "0", "null", "null", "11.000", "Normal",
          "Nat (&Design)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coordinateOrder);
        CQaDuplicatePairDlg dialog(job_.Store(), 0, 1, c.bothInStrings, c.coordinateOrder);
        ShowAndActivate(dialog);
        EXPECT_EQ(dialog.RowHead(2)->text().toStdString(), c.first);
        EXPECT_EQ(dialog.RowHead(3)->text().toStdString(), c.second);
        EXPECT_EQ(dialog.RowHead(11)->text().toStdString(), "Attributes");
        for (int row = 0; row < kDuplicatePairRowCount; ++row) {
            EXPECT_EQ(Text(dialog.Row(0, row)), c.a[static_cast<std::size_t>(row)]) << row;
            EXPECT_EQ(Text(dialog.Row(1, row)), c.b[static_cast<std::size_t>(row)]) << row;
            EXPECT_TRUE(dialog.Row(0, row)->isReadOnly());
        }
        // A child counts as visible only while its dialog is shown, so this check depends on
        // ShowAndActivate above.
        EXPECT_EQ(dialog.Warning()->isVisible(), c.bothInStrings);
        EXPECT_TRUE(dialog.ChoiceRadio(DuplicatePairChoice::Neither)->isChecked());
        if (c.bothInStrings)
            SaveScreenshot(dialog, "QaDuplicatePairDlg");
        PressEnter(dialog);
        EXPECT_TRUE(dialog.isVisible()) << "Enter on a choice moves on";
        dialog.ChoiceRadio(DuplicatePairChoice::PointB)->click();
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.Choice(), DuplicatePairChoice::PointB);
    }
}

// Bit 0x01 decides between Fixed and Normal, and the other bits decide the use. 0x02 alone gives
// Design, 0x04 alone gives no text, and both together give Nat (&Design). So 0x07 is 0x01 + 0x06
// and reads Fixed in row 11 and Nat (&Design) in row 12.
TEST_F(DuplicatePairDlgTest, TheHeightUseRowNamesTheAttributeBits)
{
    const struct {
        std::uint8_t attribute;
        const char* fixed;
        const char* use;
    } cases[] = {
        {0x00, "Normal", "Natural"},
        {0x01, "Fixed", "Natural"},
        {0x07, "Fixed", "Nat (&Design)"},
        {0x02, "Normal", "Design"},
        {0x08, "Normal", "Do not use in Combined"},
        {0x11, "Fixed", "Non Contourable"},
        {0x04, "Normal", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        // Overwrites the attribute of the same point in each round, so no case inherits bits from
        // the one before.
        job_.Store().SetAttribute(0, c.attribute);
        const DuplicatePairRows rows = DuplicatePairRowTexts(job_.Store(), 0, 0);
        EXPECT_EQ(rows[11], c.fixed);
        EXPECT_EQ(rows[12], c.use);
    }
}

// The filter with the program's own dialogs: the user chooses User Selection, deletes Point A of the
// first pair and cancels at the second, which keeps the first deletion.
TEST_F(DuplicatePairDlgTest, CancelInThePairDialogStopsTheFilterKeepingItsDeletions)
{
    // A second pair, 0.0004 apart, gives the filter something to reach after 17 and 4. The string
    // in folder lots runs through 17 and 30, one point of each pair.
    job_.Add(30, 50.0, 50.0);
    job_.Add(31, 50.0004, 50.0);
    job_.AddFolder("lots", {{17, 30}});
    // Each prompt is declared before the object that installs it and so outlives it.
    QtQaDuplicatesPrompt settingsPrompt;
    const ScopedInstall<QaDuplicatesPrompt> settingsInstall(settingsPrompt);
    QtQaDuplicatePairPrompt pairPrompt;
    const ScopedInstall<QaDuplicatePairPrompt> pairInstall(pairPrompt);
    std::vector<std::string> shown;
    // The callbacks are nested because each dialog opens only after the one before has closed. The
    // click on OK returns here before the filter can go on, so the callback for the next dialog is
    // registered in time.
    WhenModalOpens<CQaDuplicatesDlg>([&](CQaDuplicatesDlg& dialog) {
        // Turns off the switch that is on by default, since point 17 is to be deleted although a
        // string uses it.
        dialog.KeepStringPointsCheck()->click();
        dialog.OkButton()->click();
        WhenModalOpens<CQaDuplicatePairDlg>([&](CQaDuplicatePairDlg& pair) {
            shown.push_back(Text(pair.Row(0, 0)) + "/" + Text(pair.Row(1, 0)));
            pair.ChoiceRadio(DuplicatePairChoice::PointA)->click();
            pair.OkButton()->click();
            WhenModalOpens<CQaDuplicatePairDlg>([&](CQaDuplicatePairDlg& second) {
                shown.push_back(Text(second.Row(0, 0)) + "/" + Text(second.Row(1, 0)));
                second.CancelButton()->click();
            });
        });
    });

    job_.Doc().FilterDuplicateCoordinates();

    EXPECT_EQ(shown, (std::vector<std::string>{"17/4", "30/31"}));
    EXPECT_FALSE(job_.IsLive(17));
    EXPECT_TRUE(job_.IsLive(4));
    EXPECT_TRUE(job_.IsLive(30));
    EXPECT_TRUE(job_.IsLive(31));
    // The vertex on the deleted 17 now names its surviving partner 4. The vertex on 30 is
    // unchanged because the second pair was cancelled.
    EXPECT_EQ(OpenTestJob::Vertices(*job_.Doc().FindStringFolder("lots"), 0),
              (std::vector<std::pair<int, int>>{{4, 0}, {30, 0}}));
}

}  // namespace
}  // namespace qm::test
