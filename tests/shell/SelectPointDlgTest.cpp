/*
 * Checks a dialog that lists the candidates of a pick and reorders the caller's vector when it is
 * accepted. The fixture appends three points to the store, hands their record indexes to the
 * dialog in candidates_ and keeps a copy in original_ for comparison. Accepting brings the chosen
 * entry to the front and keeps the others in order, while cancelling, or accepting with nothing
 * selected, leaves the vector as it was. The dialog has to be shown before a line is clicked,
 * since the click position comes from the laid-out list.
 */
#include "shell/SelectPointDlg.h"

#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qm::test {
namespace {

// Points 7, 123 and 45 as the candidates of a pick, nearest first, and the dialog over them.
class SelectPointDlgTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        for (const int number : {7, 123, 45}) {
            // The candidates are record indexes as Append returns them, not point numbers. A
            // result of 0xFFFF counts as a failed append.
            const std::uint16_t record = Append(number, number, 0);
            ASSERT_NE(record, 0xFFFF) << number;
            candidates_.push_back(record);
        }
        original_ = candidates_;
    }

    // Shows the dialog and returns its list.
    QListWidget& Show(CSelectPointDlg& dialog)
    {
        // show() returns at once, unlike exec(), so the test itself can drive the dialog and then
        // read its result.
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QListWidget*>("points");
        // EXPECT is used because the ASSERT macros need a function that returns void.
        EXPECT_NE(list, nullptr);
        return *list;
    }

    static void Click(CSelectPointDlg& dialog, const char* button)
    {
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    static void ClickLine(QListWidget& list, int row)
    {
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list widget around it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }

    // A double click as the window system delivers it: a click, then the second press as a double
    // click and its release.
    static void DoubleClickLine(QListWidget& list, int row)
    {
        // The dialog is a local of the test, so the list still exists for the final release after
        // the double click has closed the dialog.
        const QPoint centre = list.visualItemRect(list.item(row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centre);
    }

    // The dialog writes its new order into this vector, so it must outlive the dialog.
    std::vector<int> candidates_;
    std::vector<int> original_;
};

TEST_F(SelectPointDlgTest, ShowsOneLinePerCandidateWithTheFirstSelected)
{
    CSelectPointDlg dialog(store_, candidates_);
    QListWidget& list = Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select the appropriate point"));
    ASSERT_EQ(list.count(), 3);
    // Numbers are right-aligned in three columns: 7 gets two blanks of padding, 45 one and 123
    // none.
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Pt   7"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Pt 123"));
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("Pt  45"));
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().front(), list.item(0));
    EXPECT_FALSE(SaveScreenshot(dialog, "select-point-dialog").empty());
}

TEST_F(SelectPointDlgTest, OkMovesTheSelectedCandidateToTheFront)
{
    struct Case {
        int row;
        // Row 2 gives {2, 0, 1}: the third candidate moves to the front and the other two shift
        // down in order. Swapping it with the first would give {2, 1, 0} instead.
        std::vector<std::size_t> order;  // positions in the original candidates
    };
    for (const Case& c : {Case{0, {0, 1, 2}}, Case{1, {1, 0, 2}}, Case{2, {2, 0, 1}}}) {
        SCOPED_TRACE(c.row);
        // The previous case has reordered the vector, so it is restored before the next dialog is
        // built over it.
        candidates_ = original_;
        CSelectPointDlg dialog(store_, candidates_);
        QListWidget& list = Show(dialog);
        ClickLine(list, c.row);
        EXPECT_TRUE(list.item(c.row)->isSelected());
        Click(dialog, "ok");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        const std::vector<int> expected = {original_[c.order[0]], original_[c.order[1]],
                                           original_[c.order[2]]};
        EXPECT_EQ(candidates_, expected);
    }
}

TEST_F(SelectPointDlgTest, ADoubleClickTakesThatLine)
{
    CSelectPointDlg dialog(store_, candidates_);
    QListWidget& list = Show(dialog);
    // The double click accepts the dialog by itself, with no press of OK.
    DoubleClickLine(list, 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(candidates_, (std::vector<int>{original_[2], original_[0], original_[1]}));
}

TEST_F(SelectPointDlgTest, CancelAndEscapeLeaveTheOrder)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        CSelectPointDlg dialog(store_, candidates_);
        QListWidget& list = Show(dialog);
        // A line other than the first is selected, so accepting by mistake would show up as a
        // changed order.
        ClickLine(list, 2);
        // Escape is sent to the list, where the focus would be while choosing, and must still
        // reject the dialog.
        if (escape)
            QTest::keyClick(&list, Qt::Key_Escape);
        else
            Click(dialog, "cancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(candidates_, original_);
    }
}

TEST_F(SelectPointDlgTest, OkWithNoLineSelectedLeavesTheOrder)
{
    CSelectPointDlg dialog(store_, candidates_);
    QListWidget& list = Show(dialog);
    // The first line is selected when the dialog opens; a click with Ctrl held toggles it off. The
    // ASSERT below makes sure that OK really meets an empty selection.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualItemRect(list.item(0)).center());
    ASSERT_TRUE(list.selectedItems().isEmpty());
    Click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(candidates_, original_);
}

}  // namespace
}  // namespace qm::test
