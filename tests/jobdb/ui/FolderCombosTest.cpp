/*
 * Covers two combo boxes fed from the document's list of folders: one lists folder names and moves
 * the mark of the current folder, the other lists the string IDs of a named folder. SetDocument
 * binds a combo to the list by pointer, so the folders must stay alive while it is used. The
 * folder combo rereads them at each drop-down, and SetCurrentFolder carries the selection back to
 * the marks. The string combo is filled by a call to Fill.
 */
#include "jobdb/StringFolderItem.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "testing/Screenshots.h"

#include <QAbstractItemView>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

namespace {

using Folders = std::vector<std::unique_ptr<CStringFolderItem>>;

// Folders as the document holds them; each folder gets strings of the given IDs.
struct FolderSpec {
    std::string name;
    std::vector<std::string> ids;
};

Folders MakeFolders(std::initializer_list<FolderSpec> specs)
{
    Folders folders;
    for (const FolderSpec& spec : specs) {
        auto item = std::make_unique<CStringFolderItem>(spec.name, "", "/nowhere/", "job", nullptr);
        // The folder path is made up, so saving is switched off before the items are destroyed at
        // the end of a test.
        item->SetSaveOnDelete(false);
        for (const std::string& id : spec.ids)
            item->GetFolder()->AddString(id, 0, 0);
        folders.push_back(std::move(item));
    }
    return folders;
}

// Copies the entries in list order, so that one comparison checks count, order and text.
QStringList Entries(const QComboBox& combo)
{
    QStringList entries;
    for (int entry = 0; entry < combo.count(); ++entry)
        entries << combo.itemText(entry);
    return entries;
}

// Gives one mark per folder in document order, so a test can check that the old mark went as well
// as that the new one came.
std::vector<bool> CurrentMarks(const Folders& folders)
{
    std::vector<bool> marks;
    for (const auto& item : folders)
        marks.push_back(item->IsCurrent());
    return marks;
}

// Clicks the combo, as the user opens its list, and closes the list again (an empty list does not
// open).
void DropDown(QComboBox& combo)
{
    QTest::mouseClick(&combo, Qt::LeftButton);
    // The count must be read after the click, because the click itself refills the list.
    EXPECT_EQ(combo.view()->isVisible(), combo.count() > 0);
    combo.hidePopup();
}

// Drops the list down and chooses the entry below the one selected, with the keyboard.
void ChooseNextEntry(QComboBox& combo)
{
    // Opening the list selects the current folder, and the Down key moves on from there. The
    // caller therefore needs a current folder with another one below it.
    QTest::mouseClick(&combo, Qt::LeftButton);
    ASSERT_TRUE(combo.view()->isVisible());
    QTest::keyClick(combo.view(), Qt::Key_Down);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    ASSERT_FALSE(combo.view()->isVisible());
}

class FolderComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        combo_.resize(160, combo_.sizeHint().height());
        combo_.show();
        // Mouse clicks and the popup need a window that is really on screen, so every test waits
        // for it here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo_));
    }

    CFolderCombo combo_;
};

}  // namespace

TEST_F(FolderComboTest, DropDownListsLowerCaseNamesAndSelectsNothingWithoutACurrentFolder)
{
    const Folders folders = MakeFolders({{"Lots", {}}, {"BOUND", {}}, {"road", {}}});
    combo_.SetDocument(&folders);
    DropDown(combo_);
    EXPECT_EQ(Entries(combo_), (QStringList{"lots", "bound", "road"}));
    // With no folder marked as current, the selection stays at -1 and does not fall back to the
    // first entry.
    EXPECT_EQ(combo_.currentIndex(), -1);
    EXPECT_EQ(combo_.SelectedFolderName(), "");
}

TEST_F(FolderComboTest, EachDropDownRefillsTheListAndSelectsTheCurrentFolder)
{
    const Folders folders = MakeFolders({{"lots", {}}, {"Bound", {}}, {"road", {}}});
    folders[2]->SetCurrent(true);
    combo_.SetDocument(&folders);
    DropDown(combo_);
    // The second drop-down shows that the list is cleared before it is filled; otherwise six
    // entries would be found.
    DropDown(combo_);
    EXPECT_EQ(Entries(combo_), (QStringList{"lots", "bound", "road"}));
    EXPECT_EQ(combo_.currentText(), QStringLiteral("road"));

    // The marks are changed directly on the folders, without telling the combo. It picks up the
    // change at the next drop-down.
    folders[2]->SetCurrent(false);
    folders[1]->SetCurrent(true);
    DropDown(combo_);
    EXPECT_EQ(combo_.currentText(), QStringLiteral("bound"));
    EXPECT_EQ(combo_.SelectedFolderName(), "bound");
    SaveScreenshot(combo_, "folder-combo");
}

TEST_F(FolderComboTest, FoldersDifferingOnlyInCaseAreBothListedAndChoosingMarksExactlyOne)
{
    // Whichever of the two is current, the drop-down selects the first entry of that name, and
    // confirming the choice marks that first folder alone.
    for (const int current : {0, 1}) {
        SCOPED_TRACE(current);
        const Folders folders = MakeFolders({{"Lots", {}}, {"lots", {}}, {"road", {}}});
        folders[static_cast<std::size_t>(current)]->SetCurrent(true);
        combo_.SetDocument(&folders);
        DropDown(combo_);
        EXPECT_EQ(Entries(combo_), (QStringList{"lots", "lots", "road"}));
        EXPECT_EQ(combo_.currentIndex(), 0);
        // The selection is matched by name, and both names read "lots" in lower case. When folder
        // 1 was current, the mark therefore moves to folder 0.
        combo_.SetCurrentFolder();
        EXPECT_EQ(CurrentMarks(folders), (std::vector<bool>{true, false, false}));
    }
}

TEST_F(FolderComboTest, ChoosingAnotherFolderMovesTheCurrentMark)
{
    const Folders folders = MakeFolders({{"lots", {}}, {"Bound", {}}, {"road", {}}});
    folders[0]->SetCurrent(true);
    combo_.SetDocument(&folders);
    ChooseNextEntry(combo_);
    EXPECT_EQ(combo_.currentText(), QStringLiteral("bound"));
    // The entry reads "bound" while the folder is called "Bound", so the match must ignore case.
    // The mark on "lots" is removed in the same call.
    combo_.SetCurrentFolder();
    EXPECT_EQ(CurrentMarks(folders), (std::vector<bool>{false, true, false}));
}

TEST_F(FolderComboTest, ANameThatIsNoFolderLeavesNoFolderCurrent)
{
    const Folders folders = MakeFolders({{"lots", {}}, {"road", {}}});
    folders[1]->SetCurrent(true);
    combo_.SetDocument(&folders);
    const std::string name = "kerbs";
    ASSERT_EQ(combo_.OnCoordMsg(coord_msg::kFolderName, &name), 1);
    // The message appended "kerbs" as the last entry, though no folder has that name.
    combo_.setCurrentIndex(combo_.count() - 1);
    combo_.SetCurrentFolder();
    // The old mark on "road" is cleared even though no folder matches to receive a new one.
    EXPECT_EQ(CurrentMarks(folders), (std::vector<bool>{false, false}));
}

TEST_F(FolderComboTest, CoordMsgElevenAddsTheNameAsItStands)
{
    const std::string plain = "Kerbs";
    const std::string accented = "caf\xE9";  // Windows-1252 e acute
    EXPECT_EQ(combo_.OnCoordMsg(coord_msg::kFolderName, &plain), 1);
    EXPECT_EQ(combo_.OnCoordMsg(coord_msg::kFolderName, &accented), 1);
    // Unlike names listed by a drop-down, a name from a message keeps its capitals. The
    // Windows-1252 byte 0xE9 is shown as U+00E9.
    EXPECT_EQ(Entries(combo_), (QStringList{"Kerbs", QStringLiteral("caf\u00E9")}));
    combo_.setCurrentIndex(1);
    // The selected name is converted back to the same single byte, so it can be compared with
    // stored names.
    EXPECT_EQ(combo_.SelectedFolderName(), accented);

    // Other codes and payloads are not folder names.
    EXPECT_EQ(combo_.OnCoordMsg(coord_msg::kPointNumber, 5), 0);
    EXPECT_EQ(combo_.OnCoordMsg(coord_msg::kPickedString, &plain), 0);
    // The cast gives the null the type of a name payload; it is refused with 0 and adds no entry.
    EXPECT_EQ(combo_.OnCoordMsg(coord_msg::kFolderName, static_cast<const std::string*>(nullptr)), 0);
    EXPECT_EQ(combo_.count(), 2);
}

TEST_F(FolderComboTest, AnUnboundComboListsNothingAndMarksNothing)
{
    const std::string name = "lots";
    // Puts one entry in the list first, so the zero count below shows that dropping down an
    // unbound combo empties it.
    combo_.OnCoordMsg(coord_msg::kFolderName, &name);
    DropDown(combo_);
    EXPECT_EQ(combo_.count(), 0);
    combo_.SetCurrentFolder();  // nothing to mark; must not fail

    const Folders folders = MakeFolders({{"lots", {}}});
    combo_.SetDocument(&folders);
    // Null undoes the binding, after which the folder above is no longer listed.
    combo_.SetDocument(nullptr);
    DropDown(combo_);
    EXPECT_EQ(combo_.count(), 0);
}

TEST(StringIdComboTest, FillFindsTheFirstFolderOfTheNameWithoutCase)
{
    const Folders folders =
        MakeFolders({{"road", {"cl"}}, {"Lots", {"Lot 1", "LOT 2"}}, {"lots", {"other"}}});
    CStringIdCombo combo;
    combo.SetDocument(&folders);
    // All three spellings must reach the second folder, "Lots". The later "lots" is an exact match
    // for one of them, yet its string "other" must not appear.
    for (const std::string name : {"LOTS", "lots", "Lots"}) {
        SCOPED_TRACE(name);
        combo.Fill(name, false);
        EXPECT_EQ(Entries(combo), (QStringList{"lot 1", "lot 2"}));
    }
    // The list still holds two entries from the last Fill, so a count of zero shows it is cleared
    // even when no folder matches.
    combo.Fill("kerbs", false);
    EXPECT_EQ(combo.count(), 0);
    // The start of a folder name is not enough: "lot" must not find "Lots".
    combo.Fill("lot", false);
    EXPECT_EQ(combo.count(), 0);
}

TEST(StringIdComboTest, SharedIdsAreListedOnceEachAndTheIndexFormTellsThemApart)
{
    const Folders folders = MakeFolders({{"lots", {"Fence", "road", "fence"}}});
    CStringIdCombo combo;
    combo.SetDocument(&folders);
    combo.Fill("lots", false);
    // IDs are stored in lower case, so "Fence" and "fence" give two entries with the same text.
    // Duplicates are kept, one entry for each string.
    EXPECT_EQ(Entries(combo), (QStringList{"fence", "road", "fence"}));

    // The second argument asks for the index form: each ID is followed by 32 spaces, "#@#@" and
    // the index of its string in the folder.
    combo.Fill("lots", true);
    const QString gap(32, QLatin1Char(' '));
    EXPECT_EQ(Entries(combo),
              (QStringList{"fence" + gap + "#@#@0", "road" + gap + "#@#@1", "fence" + gap + "#@#@2"}));

    // Sorted, as a dialog's list may be, every entry still names its own string.
    combo.model()->sort(0);
    ASSERT_EQ(combo.count(), 3);
    std::vector<int> indexes;
    for (int entry = 0; entry < combo.count(); ++entry) {
        // The index is read back from the entry's text and not from its row, so it survives
        // sorting.
        const std::optional<int> index = CStringIdCombo::StringIndexOfEntry(combo.itemText(entry));
        ASSERT_TRUE(index.has_value());
        EXPECT_TRUE(combo.itemText(entry).startsWith(
            QString::fromStdString(folders[0]->GetFolder()->GetStringId(*index))));
        indexes.push_back(*index);
    }
    // Sorting puts the two fences first, with indexes 0 and 2, and then the road, with index 1.
    EXPECT_EQ(indexes, (std::vector<int>{0, 2, 1}));
    // Text without the marker, as the plain form lists it, yields no index.
    EXPECT_EQ(CStringIdCombo::StringIndexOfEntry(QStringLiteral("fence")), std::nullopt);
}

TEST(StringIdComboTest, IdsComeThroughInTheUserInterfaceEncoding)
{
    const Folders folders = MakeFolders({{"lots", {"Caf\xC9"}}});  // Windows-1252 E acute
    CStringIdCombo combo;
    combo.SetDocument(&folders);
    combo.Fill("lots", false);
    EXPECT_EQ(Entries(combo), (QStringList{QStringLiteral("caf\u00C9")}));  // only ASCII letters lower
}

TEST(StringIdComboTest, AnUnboundComboListsNothing)
{
    CStringIdCombo combo;
    // Without a document Fill has nothing to list, but it must still remove what was there before.
    combo.addItem("stale");
    combo.Fill("lots", true);
    EXPECT_EQ(combo.count(), 0);
}

}  // namespace qm::test
