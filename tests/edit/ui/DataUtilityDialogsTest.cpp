/*
 * Runs three data utilities on a small job, each through the dialog it opens: converting height
 * units, turning soundings into levels and thinning points. The tests first press OK with unusable
 * input, where the dialog has to refuse and stay open, and then correct it and check the points.
 * Messages are collected by the scripted services and compared in order at the end, so a refusal
 * that is missing or repeated shows up there.
 */
#include "PointDialogTesting.h"
#include "document/Qm1Doc.h"
#include "edit/DataUtilities.h"
#include "edit/ui/DataThinningDlg.h"
#include "edit/ui/HeightUnitsDlg.h"
#include "edit/ui/SoundingsDlg.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The four records cover the special cases: ordinary heights at 12.5 and -2, a record with the
// negative number -3 that the utilities leave out, and point 4, which has no height.
class DataUtilityDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is moved into the temporary folder before a dialog can read or write it, so
        // remembered choices start empty and do not reach the user's settings. TearDown sets the
        // location back.
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        ASSERT_TRUE(
            doc_.OnOpenDocument(WriteJob(folder_.Path(), "job",
                                         {MakeRecord(1, 0.0, 0.0, 12.5f), MakeRecord(2, 1.0, 0.0, -2.0f),
                                          MakeRecord(-3, 2.0, 0.0, 40.0f), MakeRecord(4, 3.0, 0.0)})));
        ui_.ClearRecords();
    }
    void TearDown() override
    {
        EXPECT_TRUE(doc_.OnCloseDocument());
        Profile::SetLocationForTests("");
    }

    double HeightOf(int number)
    {
        // The number must be one the job holds, because the index found is passed straight on.
        return doc_.m_pointStore.GetHeight(doc_.m_pointStore.FindByNumber(number));
    }

    static void Press(QDialog& dialog, const char* button)
    {
        auto& pressed = Child<QPushButton>(dialog, button);
        // Giving the button the focus first makes an edited field lose it before the click, as it
        // would for a user.
        pressed.setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(&pressed, Qt::LeftButton);
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
};

TEST_F(DataUtilityDialogsTest, HeightUnitsRefusesEqualUnitsAndNoHeightsThenConvertsAndKeepsTheChoice)
{
    EXPECT_TRUE(WithModalDialog<CHeightUnitsDlg>(
        [&] { ConvertJobHeightUnits(doc_); },
        [&](CHeightUnitsDlg& dialog) {
            auto& existing = Child<QComboBox>(dialog, "existingUnits");
            auto& target = Child<QComboBox>(dialog, "newUnits");
            EXPECT_EQ(existing.count(), 6);
            EXPECT_EQ(existing.currentText(), "Metres");
            EXPECT_EQ(target.itemText(5), "Spanish Vara");
            // The first OK meets metres on both sides. The second has different units but no kind
            // of height ticked. Only the third has both and converts.
            Press(dialog, "ok");
            EXPECT_TRUE(dialog.isVisible());
            target.setCurrentIndex(1);
            Press(dialog, "ok");
            EXPECT_TRUE(dialog.isVisible());
            Child<QCheckBox>(dialog, "heights").setChecked(true);
            EXPECT_FALSE(SaveScreenshot(dialog, "convert-height-units").empty());
            Press(dialog, "ok");
            EXPECT_FALSE(dialog.isVisible());
        }));
    EXPECT_THAT(ui_.Messages(), ElementsAre(kSameUnitsMessage, kNoHeightsChosenMessage));
    // 12.5 m becomes about 41.01 feet. Point 4 has no height and keeps its 1e15 marker;
    // multiplying the marker would turn it into another number.
    EXPECT_FLOAT_EQ(static_cast<float>(HeightOf(1)), static_cast<float>(12.5 * 3.280839895013123));
    EXPECT_EQ(HeightOf(4), 1e15f);
    // The choice is read back from the profile, and then a second run shows that the dialog opens
    // with it.
    const HeightUnitsChoice kept = HeightUnitsChoice::FromProfile();
    EXPECT_EQ(kept.newUnit, 1);
    EXPECT_TRUE(kept.heights);

    EXPECT_TRUE(WithModalDialog<CHeightUnitsDlg>(
        [&] { ConvertJobHeightUnits(doc_); },
        [](CHeightUnitsDlg& dialog) {
            EXPECT_EQ(Child<QComboBox>(dialog, "newUnits").currentText(), "Feet (decimal)");
            EXPECT_TRUE(Child<QCheckBox>(dialog, "heights").isChecked());
        }));
}

TEST_F(DataUtilityDialogsTest, SoundingsShowTheHeightRangeAndBecomeLevelsOnOk)
{
    EXPECT_TRUE(WithModalDialog<CSoundingsDlg>(
        [&] { ConvertSoundings(doc_); },
        [](CSoundingsDlg& dialog) {
            // The range runs from -2 to 12.5. The 40 of record -3 and the missing height of point
            // 4 are both left out; either would have raised the maximum.
            EXPECT_EQ(Child<QLineEdit>(dialog, "minimumHeight").text(), "-2.000");
            EXPECT_EQ(Child<QLineEdit>(dialog, "maximumHeight").text(), "12.500");
            EXPECT_TRUE(Child<QLineEdit>(dialog, "maximumHeight").isReadOnly());
            auto& datum = Child<QLineEdit>(dialog, "datum");
            EXPECT_EQ(dialog.focusWidget(), &datum);
            Retype(datum, "100");
            // Enter in the datum walks on to OK; the next Enter converts.
            QTest::keyClick(&datum, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        }));
    // A level is the datum minus the sounding: 100 - 12.5 = 87.5 and 100 - (-2) = 102.
    EXPECT_EQ(HeightOf(1), 87.5);
    EXPECT_EQ(HeightOf(2), 102.0);
    EXPECT_EQ(HeightOf(4), 1e15f);
}

TEST_F(DataUtilityDialogsTest, ThinningRefusesNoNumberAndTheRandomOrderThenSelects)
{
    EXPECT_TRUE(
        WithModalDialog<CDataThinningDlg>([&] { ThinJobPoints(doc_); },
                                          [&](CDataThinningDlg& dialog) {
                                              // Three of the four records count, as number -3 is
                                              // skipped. The first OK fails for want of a number
                                              // and the second because of the random order, so the
                                              // dialog must still be open after both.
                                              EXPECT_EQ(Child<QLabel>(dialog, "jobCount").text(), "3");
                                              Press(dialog, "ok");
                                              Retype(Child<QLineEdit>(dialog, "wanted"), "2");
                                              Child<QRadioButton>(dialog, "randomOrder").setChecked(true);
                                              Press(dialog, "ok");
                                              EXPECT_TRUE(dialog.isVisible());
                                              Child<QRadioButton>(dialog, "pointOrder").setChecked(true);
                                              Press(dialog, "ok");
                                              EXPECT_FALSE(dialog.isVisible());
                                          }));
    EXPECT_THAT(ui_.Messages(),
                ElementsAre(kThinningCountMessage, kRandomThinningMessage, kThinningDoneMessage));
    // Two of the points 1, 2 and 4 were wanted, and the thinning picks the first and the last.
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(1, 4));
}

}  // namespace
}  // namespace qm::test
