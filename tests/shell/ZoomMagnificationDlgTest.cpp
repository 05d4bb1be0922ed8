/*
 * Drives the magnification dialog with simulated keys and clicks and checks the factor it gives
 * back. The fixture shows the dialog, types over the field's text and clicks buttons by name; the
 * outcome is read from the dialog's result, visibility and factor and from the messages ui_
 * records. OK takes a number within the range, or reports the range and leaves the dialog open,
 * while Cancel keeps the old factor.
 */
#include "shell/ZoomMagnificationDlg.h"

#include "testing/ProcessLocale.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

// Compared as a whole, so the lower limit must be written with its three-digit exponent.
const std::string kRangeMessage = "Enter a number between 1e-007 and 99999999999.";

class ZoomMagnificationDlgTest : public ::testing::Test {
protected:
    // Shows the dialog and returns its field.
    QLineEdit& Show()
    {
        dialog_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
        auto* field = dialog_.findChild<QLineEdit*>("magnification");
        // ASSERT_NE needs a function returning void, so a function returning a reference can only
        // use EXPECT_NE.
        EXPECT_NE(field, nullptr);
        return *field;
    }

    void Click(const char* button)
    {
        auto* found = dialog_.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // Types the text into the field as the user does, over whatever is selected, and presses OK.
    void TypeAndOk(QLineEdit& field, const QString& text)
    {
        field.selectAll();
        QTest::keyClicks(&field, text);
        Click("ok");
    }

    // Declared before dialog_, so it is constructed first and destroyed last: the dialog never
    // exists without it.
    ScriptedUiServices ui_;
    CZoomMagnificationDlg dialog_;
};

TEST_F(ZoomMagnificationDlgTest, OpensWithOneSelectedInTheFocusedField)
{
    QLineEdit& field = Show();
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Zoom Magnification"));
    auto* label = dialog_.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Magnification"));
    EXPECT_EQ(field.text(), QStringLiteral("1"));
    EXPECT_EQ(dialog_.Factor(), 1.0);
    EXPECT_EQ(QApplication::focusWidget(), &field);
    EXPECT_EQ(field.selectedText(), field.text());
    EXPECT_FALSE(SaveScreenshot(dialog_, "zoom-magnification-dialog").empty());
}

TEST_F(ZoomMagnificationDlgTest, TypingReplacesTheTextAndOkGivesTheFactor)
{
    QLineEdit& field = Show();
    // A single key gives "2" only because the opening "1" is selected; without the selection both
    // digits would be in the field.
    QTest::keyClick(&field, Qt::Key_2);
    EXPECT_EQ(field.text(), QStringLiteral("2"));
    Click("ok");
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.Factor(), 2.0);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(ZoomMagnificationDlgTest, NumbersWithinTheRangeAreTaken)
{
    struct Case {
        const char* text;
        double factor;
    };
    // The first two are the limits themselves, which count as inside. The others show the accepted
    // forms: surrounding spaces, a plus sign, a bare trailing point, and a capital exponent, .5E1
    // being 0.5 x 10 = 5.
    const Case cases[] = {
        {"1e-7", 1e-7}, {"99999999999", 99999999999.0}, {" 0.25 ", 0.25}, {"+3.", 3.0}, {".5E1", 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit& field = Show();
        TypeAndOk(field, QString::fromLatin1(c.text));
        EXPECT_EQ(dialog_.result(), QDialog::Accepted);
        // The same dialog is shown again for every case, so an Accepted result may be left from
        // the case before; the hidden window and the new factor belong to this one.
        EXPECT_FALSE(dialog_.isVisible());
        EXPECT_EQ(dialog_.Factor(), c.factor);
    }
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(ZoomMagnificationDlgTest, OutOfRangeOrGarbageIsRefusedAndTheDialogStaysOpen)
{
    // 9e-8 and 100000000000 lie just outside the limits. "2x" starts with a number but does not
    // end with it, and nan, inf and 0x10 are forms that C's strtod would read.
    const char* const refused[] = {"0",  "9e-8", "100000000000", "-2",  "",    "abc",
                                   "2x", "1,5",  "nan",          "inf", "0x10"};
    QLineEdit& field = Show();
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // Cleared for each text, so the comparison below demands exactly one message from this
        // press of OK.
        ui_.ClearRecords();
        TypeAndOk(field, QString::fromLatin1(text));
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kRangeMessage});
        EXPECT_TRUE(dialog_.isVisible());
        EXPECT_EQ(dialog_.Factor(), 1.0);
        EXPECT_EQ(QApplication::focusWidget(), &field);
        EXPECT_EQ(field.selectedText(), field.text());
    }
    // The user corrects the number and OK takes it.
    TypeAndOk(field, QStringLiteral("4.5"));
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(dialog_.Factor(), 4.5);
}

TEST_F(ZoomMagnificationDlgTest, TheFactorIsShownAndReadWithADecimalPointInAnyLocale)
{
    ProcessLocale german("de_DE.UTF-8");
    // German writes a decimal comma, so the test means something only with that locale in force;
    // where it is not available the test fails here.
    ASSERT_TRUE(german.Active());
    dialog_.SetFactor(2.5);
    QLineEdit& field = Show();
    EXPECT_EQ(field.text(), QStringLiteral("2.5"));
    TypeAndOk(field, QStringLiteral("0.125"));
    EXPECT_EQ(dialog_.Factor(), 0.125);
}

TEST_F(ZoomMagnificationDlgTest, TheLargestFactorShownReadsBackTheSame)
{
    dialog_.SetFactor(99999999999.0);
    QLineEdit& field = Show();
    // Eleven digits must survive. With six significant digits the field would show 1e+11, which is
    // 100000000000 and over the limit, and OK would refuse the dialog's own text.
    EXPECT_EQ(field.text(), QStringLiteral("99999999999"));
    Click("ok");
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(dialog_.Factor(), 99999999999.0);
}

TEST_F(ZoomMagnificationDlgTest, CancelKeepsTheFactor)
{
    QLineEdit& field = Show();
    // The 8 replaces the selected 1 in the field only; Factor still gives 1 after Cancel.
    QTest::keyClicks(&field, QStringLiteral("8"));
    Click("cancel");
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    EXPECT_EQ(dialog_.Factor(), 1.0);
    EXPECT_TRUE(ui_.Messages().empty());
}

}  // namespace
}  // namespace qm::test
