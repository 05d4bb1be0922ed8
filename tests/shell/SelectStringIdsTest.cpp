/*
 * Tests the dialog that selects strings by folder and id, together with the tree control inside
 * it. The fixture puts two folders into the document; the command tests work the modal dialog and
 * then read the selected strings, held as pairs of a folder pointer and a zero-based string index.
 * The last two tests fill a tree directly, where the second argument of Fill chooses between
 * writing visibility flags (0) and leaving them alone (1). A folder's child items are made when it
 * is opened, so checks on unopened folders have to work without items.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "edit/ui/SelectStringIdsDlg.h"
#include "edit/ui/StringTreeCtrl.h"
#include "jobdb/StringFolder.h"
#include "testing/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// Folder "lots" with strings 1 (points 1-2-3), 2 (a single point 4) and 10 (points 5 and 999, which
// is not in the job); folder "kerbs" with strings k1 and k2 (points 21-22).
class SelectStringIdsTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        lots_ = AddFolder("lots", {{"1", {1, 2, 3}}, {"2", {4}}, {"10", {5, 999}}});
        kerbs_ = AddFolder("kerbs", {{"k1", {21, 22}}, {"k2", {21, 22}}});
    }

    CStringFolder* AddFolder(const std::string& name,
                             const std::vector<std::pair<std::string, std::vector<int>>>& strings)
    {
        auto folder = std::make_unique<CStringFolder>();
        EXPECT_TRUE(folder->SetName(name));
        // The document takes over the folder here, so the pointer used from now on is looked up
        // again by name.
        document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder* added = document_->FindStringFolder(name);
        for (const auto& [id, points] : strings) {
            // AppendVertex takes no string index: the vertices go to the string just added, so
            // they must follow before the next AddString. Point 999 is accepted although the job
            // has no such point.
            added->AddString(id, 1, 1);
            for (const int number : points)
                added->AppendVertex(number, 0);
        }
        return added;
    }

    static CStringTreeCtrl& TreeOf(QWidget& dialog)
    {
        return *dialog.findChild<CStringTreeCtrl*>(QStringLiteral("tree"));
    }
    static void Click(QWidget& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // Collects the image numbers of a folder's strings in row order, 2 for checked and 0 for
    // unchecked. The result is empty for a folder that has not been opened, because it has no
    // child items yet.
    static std::vector<int> Images(const QTreeWidgetItem& folderItem)
    {
        std::vector<int> images;
        for (int c = 0; c < folderItem.childCount(); ++c)
            images.push_back(CStringTreeCtrl::Image(*folderItem.child(c)));
        return images;
    }

    // The document owns both folders; these pointers serve to name them in the expected
    // selections.
    CStringFolder* lots_ = nullptr;
    CStringFolder* kerbs_ = nullptr;
};

TEST_F(SelectStringIdsTest, ASelectionRangeChecksIdsInNaturalOrderAndOkSelectsThem)
{
    RunCommand(command::kSelectStringRange, [&](QWidget& dialog) {
        // The folder is chosen first, because the range typed next applies to the strings of that
        // folder.
        dialog.findChild<QComboBox*>(QStringLiteral("folder"))->setCurrentText(QStringLiteral("lots"));
        auto* selection = dialog.findChild<QLineEdit*>(QStringLiteral("selection"));
        selection->setFocus();
        QTest::keyClicks(selection, QStringLiteral("1~5"));
        // Return applies the typed range to the tree. It must not act as a press of OK, which
        // would end the dialog before its tree can be examined.
        QTest::keyClick(selection, Qt::Key_Return);
        ASSERT_TRUE(dialog.isVisible()) << "Enter in Selection keeps the dialog open";
        QTreeWidgetItem* lots = TreeOf(dialog).FolderItem("lots");
        // Ids are compared as numbers: 1 and 2 lie within 1 ~ 5 and 10 does not. Compared as text,
        // "10" would fall between "1" and "5" and be checked too.
        EXPECT_EQ(Images(*lots), (std::vector<int>{2, 2, 0}));
        EXPECT_EQ(lots->child(0)->text(0), QStringLiteral("1 { }   1,2,3"));
        // A string is marked with a warning when it has a single point, as here, or when one of
        // its points is not in the job, as 999 below, which also gets an asterisk.
        EXPECT_EQ(lots->child(1)->text(0), QStringLiteral("Warning 2 { }   4"));
        EXPECT_EQ(lots->child(2)->text(0), QStringLiteral("Warning 10 { }   5,*999"));
        EXPECT_EQ(TreeOf(dialog).FolderItem("kerbs")->childCount(), 0) << "an unopened folder has no items";
        lots->setExpanded(true);
        SaveScreenshot(dialog, "select_string_ids");
        Click(dialog, "ok");
    });
    // The indexes are positions in the folder, so strings "1" and "2" appear as 0 and 1.
    EXPECT_EQ(document_->GetSelectedStrings(), (std::vector<SelectedString>{{lots_, 0}, {lots_, 1}}));
}

TEST_F(SelectStringIdsTest, AllThenOkSelectsTheStringsOfUnopenedFoldersToo)
{
    RunCommand(command::kSelectStringRange, [&](QWidget& dialog) {
        Click(dialog, "all");
        Click(dialog, "ok");
    });
    // Three strings in "lots" and two in "kerbs" make five, though neither folder was opened in
    // the dialog.
    EXPECT_EQ(document_->GetSelectedStrings().size(), 5u);
    // The second run starts with those five selected. OK with nothing checked replaces them by an
    // empty selection and does not keep the old one.
    RunCommand(command::kSelectStringRange, [&](QWidget& dialog) {
        Click(dialog, "all");
        Click(dialog, "none");
        Click(dialog, "ok");
    });
    EXPECT_TRUE(document_->GetSelectedStrings().empty());
}

TEST_F(SelectStringIdsTest, ClickingAFolderIconOpensAndChecksItsStrings)
{
    RunCommand(command::kSelectStringRange, [&](QWidget& dialog) {
        CStringTreeCtrl& tree = TreeOf(dialog);
        QTreeWidgetItem* kerbs = tree.FolderItem("kerbs");
        const QRect row = tree.visualItemRect(kerbs);
        // Six pixels from the left of the row lies on the icon; the middle of the row would not
        // do, as the click is meant to miss the label.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(row.left() + 6, row.center().y()));
        // Two images show that the click made the child items as well as checking them.
        EXPECT_EQ(Images(*kerbs), (std::vector<int>{2, 2}));
        Click(dialog, "ok");
    });
    EXPECT_EQ(document_->GetSelectedStrings(), (std::vector<SelectedString>{{kerbs_, 0}, {kerbs_, 1}}));
}

// The open editors of the tree's labels.
std::vector<QLineEdit*> LabelEditors(CStringTreeCtrl& tree)
{
    std::vector<QLineEdit*> editors;
    // Qt hides a closed editor and deletes it later, so it may still be a child of the viewport.
    // Counting the visible ones leaves such editors out.
    for (QLineEdit* editor : tree.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            editors.push_back(editor);
    return editors;
}

TEST_F(SelectStringIdsTest, ALabelOpensForEditingAndKeepsItsTextForTheChecks)
{
    RunCommand(command::kSelectStringRange, [&](QWidget& dialog) {
        CStringTreeCtrl& tree = TreeOf(dialog);
        QTreeWidgetItem* kerbs = tree.FolderItem("kerbs");
        // F2 edits the current item of the tree, so both the focus and the current item are set
        // first.
        tree.setFocus();
        tree.setCurrentItem(kerbs);
        QTest::keyClick(&tree, Qt::Key_F2);
        ASSERT_EQ(LabelEditors(tree).size(), 1u);
        QLineEdit* editor = LabelEditors(tree).front();
        EXPECT_EQ(editor->text(), QStringLiteral("kerbs"));
        editor->selectAll();
        // The typed text is committed with Return, yet the item keeps "kerbs" and is still found
        // under that name.
        QTest::keyClicks(editor, QStringLiteral("../x"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Closing the editor may be queued, so the pending events are run before looking for it.
        QCoreApplication::processEvents();
        EXPECT_TRUE(LabelEditors(tree).empty());
        EXPECT_EQ(kerbs->text(0), QStringLiteral("kerbs"));
        EXPECT_EQ(tree.FolderItem("kerbs"), kerbs);

        // A click on the selected item's icon checks it, and opens no editor.
        const QRect row = tree.visualItemRect(kerbs);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(row.left() + 6, row.center().y()));
        // Qt opens an editor for a click on a selected item only after the double-click interval
        // has passed. Looking sooner would find no editor even if one were about to open.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_TRUE(LabelEditors(tree).empty());
        EXPECT_EQ(Images(*kerbs), (std::vector<int>{2, 2}));
        Click(dialog, "ok");
    });
    EXPECT_EQ(document_->GetSelectedStrings(), (std::vector<SelectedString>{{kerbs_, 0}, {kerbs_, 1}}));
}

TEST_F(SelectStringIdsTest, CancelKeepsTheSelection)
{
    // String k2 is selected beforehand. All would have made it five strings, so finding k2 alone
    // shows that Cancel dropped the checks.
    document_->ToggleStringSelection(kerbs_, 1);
    RunCommand(command::kSelectStringRange, [&](QWidget& dialog) {
        Click(dialog, "all");
        Click(dialog, "cancel");
    });
    EXPECT_EQ(document_->GetSelectedStrings(), (std::vector<SelectedString>{{kerbs_, 1}}));
}

TEST_F(SelectStringIdsTest, VisibilityModeWritesTheFlagsWhenTheTreeLosesTheFocus)
{
    QWidget window;
    // The tree and the line edit are children of the window but live on the stack. Declared after
    // it, they are destroyed first and leave the window nothing to delete.
    CStringTreeCtrl tree(&window);
    QLineEdit other(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Hides string "2" before the tree is filled. With two of three strings visible, "lots" is
    // shown as partly checked, and opening it gives 2, 0, 2.
    lots_->GetStore().SetStringVisible(1, 0);
    tree.Fill(document_->GetStringFolders(), 0);
    QTreeWidgetItem* lots = tree.FolderItem("lots");
    EXPECT_EQ(CStringTreeCtrl::Image(*lots), CStringTreeCtrl::kPartlyChecked);
    EXPECT_EQ(CStringTreeCtrl::Image(*tree.FolderItem("kerbs")), CStringTreeCtrl::kChecked);
    tree.ExpandFolder(lots);
    EXPECT_EQ(Images(*lots), (std::vector<int>{2, 0, 2}));
    // The tree must hold the focus first, or giving it to the other widget would send no focus-out
    // event and nothing would be stored.
    tree.setFocus();
    // The first two checks are swapped in the tree alone; the store follows when the focus moves.
    CStringTreeCtrl::SetImage(*lots->child(0), CStringTreeCtrl::kUnchecked);
    CStringTreeCtrl::SetImage(*lots->child(1), CStringTreeCtrl::kChecked);
    EXPECT_TRUE(lots_->GetStore().IsStringVisible(0)) << "nothing is written before the focus leaves";
    other.setFocus();
    EXPECT_FALSE(lots_->GetStore().IsStringVisible(0));
    EXPECT_TRUE(lots_->GetStore().IsStringVisible(1));
    // Since "kerbs" was never expanded it has no child items to read checks from, and this must
    // not count as unchecked.
    EXPECT_TRUE(kerbs_->GetStore().IsStringVisible(0)) << "an unopened folder keeps its flags";
}

TEST_F(SelectStringIdsTest, SelectionModeWritesNoFlag)
{
    CStringTreeCtrl tree;
    tree.Fill(document_->GetStringFolders(), 1);
    tree.UncheckAll();
    // The checks are stored by a direct call, so the tree needs no window or focus. With
    // everything unchecked, a visible string shows that this mode wrote nothing back.
    tree.StoreChecks();
    EXPECT_TRUE(lots_->GetStore().IsStringVisible(0));
}

}  // namespace
}  // namespace qm::test
