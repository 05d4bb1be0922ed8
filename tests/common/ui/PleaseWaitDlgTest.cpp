/*
 * Checks the wait window as a long operation uses it: progress texts sent through ShowProgressText
 * or SetText land in one of two fields by their length in characters, and Cancel or Escape only
 * sets a flag that can be queried. The window stays visible after a cancel.
 */
#include "common/ui/PleaseWaitDlg.h"

#include "common/ProgressText.h"
#include "testing/Screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {

TEST(PleaseWaitDlgTest, RoutesProgressTextsByLengthWhileTheOperationRuns)
{
    CPleaseWaitDlg dialog;
    dialog.Create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Wait"));

    auto* shortText = dialog.findChild<QLineEdit*>("shortText");
    auto* longText = dialog.findChild<QLabel*>("longText");
    ASSERT_NE(shortText, nullptr);
    ASSERT_NE(longText, nullptr);

    // The operation reports through the shared progress text, as long operations do.
    ProgressTextWindows windows(&dialog, &dialog);
    ShowProgressText("Triangulating 1200 of 65001 points");
    // The short text goes to its own field and must leave the long one standing.
    ShowProgressText("7");
    EXPECT_EQ(longText->text(), QStringLiteral("Triangulating 1200 of 65001 points"));
    EXPECT_EQ(shortText->text(), QStringLiteral("7"));

    dialog.SetText("\xC2\xB0");  // one character of two UTF-8 bytes: the degree sign
    EXPECT_EQ(shortText->text(), QStringLiteral("\u00B0"));
    EXPECT_EQ(longText->text(), QStringLiteral("Triangulating 1200 of 65001 points"));
    SaveScreenshot(dialog, "please-wait");
}

TEST(PleaseWaitDlgTest, CancelAndEscapeAskTheOperationToStopAndKeepTheWindow)
{
    // Each way of cancelling gets a new dialog, since the flag set by the first would hide a
    // failure of the second.
    for (const bool byEscape : {false, true}) {
        CPleaseWaitDlg dialog;
        dialog.Create();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_FALSE(dialog.IsCancelRequested());
        if (byEscape) {
            // A plain QDialog hides on Escape; this one has to stay visible.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            auto* cancel = dialog.findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        EXPECT_TRUE(dialog.IsCancelRequested());
        EXPECT_TRUE(dialog.isVisible());
    }
}

}  // namespace qm::test
