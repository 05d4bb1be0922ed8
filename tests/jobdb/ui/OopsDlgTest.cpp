/*
 * Drives COopsDlg with simulated clicks and checks which deleted points return to the store. SetUp
 * leaves points 3, 8 and 11 deleted, and the dialog lists them in that order, so rows 0, 1 and 2
 * stand for them throughout. A test first changes the store if it needs to, then constructs the
 * dialog, acts on it inside its modal loop, and afterwards reads the store and the messages shown.
 */
#include "jobdb/ui/OopsDlg.h"

#include "jobdb/DeletedPointList.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {

class OopsDlgTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        // Coordinates derive from the number, so point 3 has easting 103, northing 203 and height
        // 53.
        for (int number = 1; number <= 12; ++number)
            Append(number, 100.0 + number, 200.0 + number, 50.0 + number);
        int eight = 8;
        // Point 8 gets a value in each field, so that restoring it can be checked field by field.
        ASSERT_NE(store_.ReplacePoint(FullPoint(), eight, true), kNotFound);
        // Deleted in descending order, which shows that the list doesn't simply follow the order
        // of deletion.
        for (const int number : {11, 8, 3})
            ASSERT_EQ(store_.DeletePoint(number, true), 0);
    }

    // Runs the dialog as the plan view does, acting on it as the user once it shows.
    int RunDialog(COopsDlg& dialog, const std::function<void()>& act)
    {
        // Queued before exec(), which blocks until act closes the dialog.
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            act();
        });
        return dialog.exec();
    }

    void ClickLine(QListWidget& list, int row)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }

    void Click(COopsDlg& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

TEST_F(OopsDlgTest, UnDeleteRestoresTheSelectedPoints)
{
    COopsDlg dialog(store_);
    auto* list = dialog.findChild<QListWidget*>("deletedPoints");
    ASSERT_NE(list, nullptr);
    const int result = RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Oops"));
        ASSERT_EQ(list->count(), 3);
        // The columns have fixed widths: the number is right-aligned and lengths show three
        // decimals, so 2000.5 becomes 2000.500.
        EXPECT_EQ(
            list->item(1)->text(),
            QStringLiteral("Pt      8 E     1000.000 N     2000.500 Ht    10.500 Code FENCE    Road#  3"));
        const QRect screen = dialog.screen()->availableGeometry();
        // The sum of the horizontal and vertical distances may reach two pixels, which leaves room
        // for rounding when a size is odd.
        EXPECT_LE((dialog.frameGeometry().center() - screen.center()).manhattanLength(), 2);

        ClickLine(*list, 1);
        // A second plain click adds to the selection and doesn't replace it, so no modifier key is
        // needed.
        ClickLine(*list, 2);
        EXPECT_EQ(list->selectedItems().size(), 2);
        EXPECT_FALSE(SaveScreenshot(dialog, "oops-dialog-two-selected").empty());
        Click(dialog, "unDelete");
    });
    EXPECT_EQ(result, QDialog::Accepted);

    const std::uint16_t eight = store_.FindByNumber(8);
    ASSERT_NE(eight, kNotFound);
    EXPECT_EQ(store_.GetLayerName(eight), "PITS");
    EXPECT_DOUBLE_EQ(store_.GetEasting(eight), 1000.0);
    EXPECT_DOUBLE_EQ(store_.GetNorthing(eight), 2000.5);
    EXPECT_DOUBLE_EQ(store_.GetHeight(eight), 10.5);
    EXPECT_EQ(store_.GetCode(eight), "FENCE");
    EXPECT_EQ(store_.GetDescription(eight), "post at corner");
    EXPECT_EQ(store_.GetRoadNumber(eight), 3);
    EXPECT_DOUBLE_EQ(store_.GetChainage(eight), 120.25);
    EXPECT_DOUBLE_EQ(store_.GetOffset(eight), -4.5);
    EXPECT_DOUBLE_EQ(store_.GetDesignHeight(eight), 11.25);
    EXPECT_NE(store_.FindByNumber(11), kNotFound);
    EXPECT_EQ(store_.FindByNumber(3), kNotFound) << "not selected";
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(OopsDlgTest, AMissingHeightIsListedAsBlanks)
{
    // Point 20 is deleted last and is listed last, in row 3. Its height column keeps its ten
    // characters as blanks, so the code stays aligned.
    Append(20, 1500.0, 2500.25);  // no height
    ASSERT_EQ(store_.DeletePoint(20, true), 0);
    COopsDlg dialog(store_);
    auto* list = dialog.findChild<QListWidget*>("deletedPoints");
    RunDialog(dialog, [&] {
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(
            list->item(3)->text(),
            QStringLiteral("Pt     20 E     1500.000 N     2500.250 Ht           Code          Road#  0"));
        EXPECT_FALSE(SaveScreenshot(dialog, "oops-dialog-missing-height").empty());
        Click(dialog, "cancel");
    });
}

TEST_F(OopsDlgTest, CancelRestoresNothing)
{
    COopsDlg dialog(store_);
    auto* list = dialog.findChild<QListWidget*>("deletedPoints");
    const int result = RunDialog(dialog, [&] {
        ClickLine(*list, 0);
        Click(dialog, "cancel");
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // A list built afresh from the store still has three lines, so nothing was restored.
    EXPECT_EQ(DeletedPointList(store_).Lines().size(), 3u);
}

TEST_F(OopsDlgTest, PointWhoseNumberIsTakenAgainIsNotRestoredAndTheUserIsTold)
{
    COopsDlg dialog(store_);
    auto* list = dialog.findChild<QListWidget*>("deletedPoints");
    int three = 3;
    // The number is taken after the dialog was constructed, so its list still offers the old point
    // 3.
    ASSERT_NE(store_.AddPoint(PointValues(), three, true, true), kNotFound);
    const int result = RunDialog(dialog, [&] {
        ClickLine(*list, 0);
        Click(dialog, "unDelete");
    });
    // The dialog ends as accepted although the one selected point could not be restored; the
    // message carries that news.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{NotRestoredMessage({3})});
    // The new point has easting 0, whereas the deleted one had 103, so this tells which of them
    // holds the number.
    EXPECT_DOUBLE_EQ(store_.GetEasting(store_.FindByNumber(3)), 0.0) << "the new point 3 stays";
}

TEST_F(OopsDlgTest, NothingToUnDeleteEndsAsCancelled)
{
    for (const int number : {3, 8, 11})
        ASSERT_TRUE(store_.UndeletePoint(number));
    COopsDlg dialog(store_);
    // exec() is called directly with no queued actions, because with an empty list it must return
    // by itself after the message.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"There aren't any points to UnDelete"});
}

}  // namespace qm::test
