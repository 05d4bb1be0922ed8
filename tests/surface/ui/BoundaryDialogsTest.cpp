/*
 * Checks two dialogs that list the strings of a boundary folder: one warns of open boundaries, the
 * other lets the user decide for each string whether it bounds the inside or the outside. The
 * fixture builds a folder of two closed strings and an open one, and Rows turns a dialog's list
 * into text that the tests compare. The dialogs run modally through WithModalDialog, whose first
 * function blocks in exec while the second clicks in the shown dialog; those clicks must end in a
 * button that closes it, or exec would not return.
 */
#include "surface/ui/BoundarySidesDlg.h"
#include "surface/ui/OpenBoundariesDlg.h"

#include "jobdb/StringFolder.h"
#include "testing/ModalDialogs.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"
#include "testing/StringFolderTesting.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// A folder "bound" of three strings: "Outer" closed, "pond" open, "Inner" closed.
class BoundaryDialogsTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        Append(1, 0.0, 0.0);
        Append(2, 100.0, 0.0);
        Append(3, 100.0, 100.0);
        Append(4, 20.0, 20.0);
        Append(5, 40.0, 20.0);
        // The strings refer to their points by number, so the folder needs the store that holds
        // them.
        folder_.SetPointStore(&store_);
        ASSERT_TRUE(folder_.SetName("bound"));
        // A string is closed when it ends on the point it began with: 1, 2, 3, 1 is closed, and 4,
        // 5, 3 is open.
        AddPlainString(folder_, "Outer", {1, 2, 3, 1});
        AddPlainString(folder_, "pond", {4, 5, 3});
        AddPlainString(folder_, "Inner", {4, 5, 3, 4});
        // The closed flags are worked out from the vertices, so this comes after the last string
        // is added.
        folder_.UpdateClosedFlags();
    }
    // Gives one text per row, with " *" added when the row is selected, so a single comparison
    // covers texts, order and selection.
    static std::vector<std::string> Rows(const CBoundaryListDialog& dialog)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < dialog.List()->count(); ++r)
            rows.push_back(dialog.List()->item(r)->text().toStdString() +
                           (dialog.List()->item(r)->isSelected() ? " *" : ""));
        return rows;
    }
    // Finds the button by its object name, not its caption, so the tests don't depend on the
    // wording shown.
    static void Click(QWidget& dialog, const char* name)
    {
        auto* button = dialog.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void ClickRow(const CBoundaryListDialog& dialog, int row)
    {
        QListWidget* list = dialog.List();
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list widget around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // Hides the folder_ of the base class, which is the temporary directory, so code in this
    // fixture that writes folder_ gets the string folder.
    CStringFolder folder_;
};

TEST_F(BoundaryDialogsTest, TheOpenBoundariesAreListedSelectedAndIgnoreThemGoesOn)
{
    COpenBoundariesDlg dialog;
    dialog.SetFolder(folder_);
    EXPECT_EQ(dialog.windowTitle(), "WARNING");
    // The names come back in lower case although they were added as "Outer" and "Inner". The open
    // string is the one selected at the start.
    EXPECT_THAT(Rows(dialog), ElementsAre("outer\tclosed", "pond\topen *", "inner\tclosed"));
    // -1 is neither Accepted (1) nor Rejected (0), so a dialog that never ran can't pass for one
    // that was answered.
    int result = -1;
    EXPECT_TRUE(WithModalDialog<COpenBoundariesDlg>([&] { result = dialog.exec(); },
                                                    [](COpenBoundariesDlg& shown) {
                                                        SaveScreenshot(shown, "open_boundaries_dialog");
                                                        Click(shown, "ok");
                                                    }));
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(BoundaryDialogsTest, CancelInTheOpenBoundariesDialogStops)
{
    COpenBoundariesDlg dialog;
    dialog.SetFolder(folder_);
    int result = -1;
    WithModalDialog<COpenBoundariesDlg>([&] { result = dialog.exec(); },
                                        [](COpenBoundariesDlg& shown) { Click(shown, "cancel"); });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(BoundaryDialogsTest, InsideAndOutsideDecideOnlyTheSelectedUndecidedStrings)
{
    std::vector<int> sides{2, 0, 0};
    CBoundarySidesDlg dialog;
    dialog.SetFolder(folder_);
    dialog.SetSides(&sides);
    // The first undecided string, "pond", starts out selected.
    EXPECT_THAT(Rows(dialog), ElementsAre("outer\toutside", "pond\t??? *", "inner\t???"));
    int result = -1;
    WithModalDialog<CBoundarySidesDlg>(
        [&] { result = dialog.exec(); },
        [&](CBoundarySidesDlg& shown) {
            // "outer" is decided already: INSIDE leaves it.
            ClickRow(shown, 0);
            // Both "outer" and "pond" are selected now, but only "pond" is undecided, so it alone
            // turns from 0 to 1. The selection stays as it was after the button.
            Click(shown, "236");
            EXPECT_THAT(Rows(shown), ElementsAre("outer\toutside *", "pond\tinside *", "inner\t???"));
            // A click toggles a row and leaves the others alone. These three clicks drop "outer"
            // and "pond" and add "inner", so the next button meets "inner" alone.
            ClickRow(shown, 0);
            ClickRow(shown, 1);
            ClickRow(shown, 2);
            Click(shown, "237");
            SaveScreenshot(shown, "boundary_sides_dialog");
            Click(shown, "ok");
        });
    EXPECT_EQ(result, QDialog::Accepted);
    // The entries went from 2, 0, 0 to 2, 1, 0 with the first button and to 2, 1, 2 with the
    // second.
    EXPECT_THAT(sides, ElementsAre(2, 1, 2));
    EXPECT_THAT(Rows(dialog), ElementsAre("outer\toutside", "pond\tinside", "inner\toutside *"));
}

TEST_F(BoundaryDialogsTest, CancelInTheSidesDialogStops)
{
    std::vector<int> sides{0, 0, 0};
    CBoundarySidesDlg dialog;
    dialog.SetFolder(folder_);
    dialog.SetSides(&sides);
    int result = -1;
    WithModalDialog<CBoundarySidesDlg>([&] { result = dialog.exec(); },
                                       [](CBoundarySidesDlg& shown) { Click(shown, "cancel"); });
    EXPECT_EQ(result, QDialog::Rejected);
}

}  // namespace
}  // namespace qm::test
