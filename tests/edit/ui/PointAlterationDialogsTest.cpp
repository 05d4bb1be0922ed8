/*
 * Drives the point-alteration and numbering-compression dialogs through their widgets and checks
 * the answer, the focus and the messages that come back. The fixture writes a small job to a
 * temporary folder, opens it and selects ten of its eleven points; the eleventh is there to be
 * collided with. The alteration tests go through AskAlteration, which runs the prompt while a
 * callback types into the open dialog, and the tests of accepted values then read alteration_.
 * Compression is started by CompressPointNumbering itself, so its test looks at the document
 * afterwards. Widgets are found by object name, so renaming one in a dialog breaks these tests.
 */
#include "PointDialogTesting.h"
#include "document/Qm1Doc.h"
#include "edit/AlterSelectedPoints.h"
#include "edit/CompressNumbering.h"
#include "edit/ui/AlterPointsDlg.h"
#include "edit/ui/CompressPointsDlg.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

class PointAlterationDialogsTest : public ::testing::Test {
protected:
    // Points 1 to 10 lie at (101, 200) to (110, 200) with height 10 and are selected. Point 20
    // stays unselected, so an operation that would give a selected point the number 20 has
    // something to clash with.
    void SetUp() override
    {
        std::vector<CPointRecord> records;
        for (int number = 1; number <= 10; ++number)
            records.push_back(MakeRecord(number, 100.0 + number, 200.0, 10.0f));
        records.push_back(MakeRecord(20, 0.0, 0.0));
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(folder_.Path(), "job", records)));
        for (int number = 1; number <= 10; ++number)
            doc_.SelectPoint(number);
        // Messages recorded while the job was opened are dropped, so a test can compare the
        // complete list.
        ui_.ClearRecords();
    }
    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // Asks as Alter or Paste does while the user acts on the dialog; the answer.
    bool AskAlteration(AlterPointsPrompt::Mode mode, int coordinateOrder,
                       const std::function<void(CAlterPointsDlg&)>& act)
    {
        // Stays false unless Ask runs and answers true. Ask works on alteration_, which outlives
        // the dialog, so its values can be read after this returns.
        bool answer = false;
        EXPECT_TRUE(WithModalDialog<CAlterPointsDlg>(
            [&] { answer = prompt_.Ask(doc_, mode, coordinateOrder, alteration_); }, act));
        return answer;
    }

    // Enter goes to the button itself, with the focus on it, because Enter in a field only walks
    // on to the next one.
    static void PressOk(QDialog& dialog)
    {
        auto& ok = Child<QPushButton>(dialog, "ok");
        ok.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&ok, Qt::Key_Return);
    }
    // QWidget::focusWidget gives the child that last took the focus inside this dialog, even when
    // the window is not the active one. The name is empty when there is no such child.
    static QString FocusName(QDialog& dialog)
    {
        return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
    }

    // Members are destroyed in reverse order, so the document goes before the folder its job file
    // lies in, and the scripted UI services go last.
    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    QtAlterPointsPrompt prompt_;
    PointAlteration alteration_;
};

// The number cases follow from the job: 10 + 10 gives 20, which the unselected point holds, and 1
// - 1 gives 0.
TEST_F(PointAlterationDialogsTest, AltersRefusalsStayOpenWithTheFocusOnTheField)
{
    const struct {
        const char* name;
        std::function<void(CAlterPointsDlg&)> type;
        const char* message;
        const char* focus;
    } cases[] = {
        {"a number constant onto an unselected point",
         [](CAlterPointsDlg& d) { Retype(Child<QLineEdit>(d, "numberConstant"), "10"); },
         kNumberConstantInvalidMessage, "numberConstant"},
        {"a number constant onto 0",
         [](CAlterPointsDlg& d) { Retype(Child<QLineEdit>(d, "numberConstant"), "-1"); },
         kNumberConstantInvalidMessage, "numberConstant"},
        {"a height constant with a replacement height",
         [](CAlterPointsDlg& d) {
             // The conflict lies between two fields, and the focus is expected on the replacement,
             // not on the constant.
             Retype(Child<QLineEdit>(d, "heightConstant"), "1.5");
             Retype(Child<QLineEdit>(d, "replacementHeight"), "20");
         },
         kHeightsConflictMessage, "replacementHeight"},
        {"a design-height constant with a replacement",
         [](CAlterPointsDlg& d) {
             // The word NULL counts as a replacement too, so it conflicts with a constant just as
             // a number does.
             Retype(Child<QLineEdit>(d, "designHeightConstant"), "1");
             Retype(Child<QLineEdit>(d, "replacementDesignHeight"), "NULL");
         },
         kDesignHeightsConflictMessage, "replacementDesignHeight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one message, so those of the case before have to go first.
        ui_.ClearRecords();
        const bool answer = AskAlteration(AlterPointsPrompt::Mode::Alter, 0, [&](CAlterPointsDlg& dialog) {
            c.type(dialog);
            PressOk(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(FocusName(dialog), QLatin1String(c.focus));
            EXPECT_THAT(ui_.Messages(), ElementsAre(c.message));
        });
        // No OK was accepted, so the prompt must answer false however the dialog ended.
        EXPECT_FALSE(answer);
    }
}

// Order 1 puts the northing first, so the 10 typed as the first constant must arrive in
// northingConstant. It is typed in feet and handed over in metres: 10 * 0.3048 = 3.048.
TEST_F(PointAlterationDialogsTest, OkGivesTheValuesInMetresAndTheCoordinatesByTheirOrder)
{
    doc_.m_modes.distanceInputUnit = 1;  // decimal feet
    const bool answer = AskAlteration(AlterPointsPrompt::Mode::Alter, 1, [](CAlterPointsDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alter Selected Points"));
        EXPECT_EQ(FocusName(dialog), QStringLiteral("numberConstant"));
        EXPECT_EQ(Child<QLabel>(dialog, "firstCoordinateConstantLabel").text(), QStringLiteral("Northing"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "replacementHeight").text(), QString());
        Retype(Child<QLineEdit>(dialog, "numberConstant"), "5");
        Retype(Child<QLineEdit>(dialog, "firstCoordinateConstant"), "10");
        Retype(Child<QLineEdit>(dialog, "replacementHeight"), "NULL");
        // Nine letters go in and eight come out: KERBSTON.
        Retype(Child<QLineEdit>(dialog, "code"), "KERBSTONE");
        Retype(Child<QLineEdit>(dialog, "roadNumber"), " 7 ");
        Child<QCheckBox>(dialog, "fixed").setChecked(true);
        Child<QCheckBox>(dialog, "resetBesideNotInCombined").setChecked(true);
        // This switch is separate from the NULL typed into the height field; both results are
        // checked below.
        Child<QCheckBox>(dialog, "replacementHeightNull").setChecked(true);
        EXPECT_FALSE(SaveScreenshot(dialog, "alter-selected-points").empty());
        // Enter walks on from a field; OK takes it only when focused.
        auto& code = Child<QLineEdit>(dialog, "code");
        code.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&code, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(FocusName(dialog), QStringLiteral("description"));
        PressOk(dialog);
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(alteration_.numberConstant, 5);
    EXPECT_DOUBLE_EQ(alteration_.northingConstant, 3.048);
    EXPECT_DOUBLE_EQ(alteration_.eastingConstant, 0.0);
    // 1e15 is the number that stands for a null height, so NULL asks for a null height and is not
    // the same as leaving the field empty.
    EXPECT_EQ(alteration_.replacementHeight, 1e15);
    EXPECT_TRUE(alteration_.replacementHeightNull);
    EXPECT_EQ(alteration_.code, "KERBSTON");
    EXPECT_EQ(alteration_.roadNumber, 7);
    // This field was left empty, which gives kNoReplacement.
    EXPECT_EQ(alteration_.replacementDesignHeight, PointAlteration::kNoReplacement);
    EXPECT_TRUE(alteration_.fixedPoint);
    EXPECT_TRUE(alteration_.resetBesideNotInCombined);
    EXPECT_FALSE(alteration_.heightNull);
}

// Alter mode refuses a number constant of 10 because 10 + 10 hits point 20. Paste mode must accept
// the same constant, so the dialog may not apply that check here.
TEST_F(PointAlterationDialogsTest, PasteModeLeavesTheNumbersToThePaste)
{
    const bool answer = AskAlteration(AlterPointsPrompt::Mode::Paste, 0, [](CAlterPointsDlg& dialog) {
        EXPECT_EQ(Child<QLabel>(dialog, "firstCoordinateConstantLabel").text(), QStringLiteral("Easting"));
        Retype(Child<QLineEdit>(dialog, "numberConstant"), "10");
        PressOk(dialog);
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(alteration_.numberConstant, 10);
    EXPECT_EQ(alteration_.roadNumber, -1);
}

TEST_F(PointAlterationDialogsTest, CompressStaysOpenOnAClashAndSetsTheNextNumberWhateverTheAnswer)
{
    // 500 is far from the numbers in the job, so the 21 checked below must have been set by the
    // command. It is the highest number, 20, plus one, although the compression itself was
    // refused.
    doc_.SetNextPointNumber(500);
    EXPECT_TRUE(WithModalDialog<CCompressPointsDlg>(
        [&] { CompressPointNumbering(doc_); },
        [&](CCompressPointsDlg& dialog) {
            EXPECT_EQ(Child<QLineEdit>(dialog, "start").text(), "1");
            // Ten points numbered from 15 would take 15 to 24 and run into the unselected point
            // 20.
            Retype(Child<QLineEdit>(dialog, "start"), "15");
            PressOk(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(FocusName(dialog), QStringLiteral("start"));
            EXPECT_THAT(ui_.Messages(), ElementsAre(kStartPointInvalidMessage));
        }));
    EXPECT_EQ(doc_.GetNextPointNumber(), 21);
    EXPECT_EQ(doc_.GetSelectedPoints().size(), 10u);

    EXPECT_TRUE(WithModalDialog<CCompressPointsDlg>([&] { CompressPointNumbering(doc_); },
                                                    [&](CCompressPointsDlg& dialog) {
                                                        // The numbers 101 to 110 are free, so OK closes the
                                                        // dialog. Number 1 is gone afterwards, and the next
                                                        // number follows the new highest as 111.
                                                        Retype(Child<QLineEdit>(dialog, "start"), "101");
                                                        PressOk(dialog);
                                                        EXPECT_FALSE(dialog.isVisible());
                                                    }));
    EXPECT_NE(doc_.m_pointStore.FindByNumber(110), kNotFound);
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(1), kNotFound);
    EXPECT_EQ(doc_.GetNextPointNumber(), 111);
}

}  // namespace
}  // namespace qm::test
