/*
 * Pins down what an item does with the string folder it owns: the flags it starts with, how it
 * keeps the name, and when the folder's text file reaches the disk. MakeItem gives each test an
 * item whose folder already holds one string of two vertices, so a save has something to write.
 * Writing takes a SaveOnClose call while the save flag is set; destroying the item writes nothing.
 */
#include "testing/PointStoreTesting.h"

#include "jobdb/StringFolderItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class StringFolderItemTest : public PointStoreTest {
protected:
    std::unique_ptr<CStringFolderItem> MakeItem(const std::string& name)
    {
        auto item = std::make_unique<CStringFolderItem>(name, "", folder_.Folder(), "job", &store_);
        CStringFolder& folder = *item->GetFolder();
        // Pen word 0 and line type 1 come out in the text file as P1,L1.
        folder.AddString("a", 0, 1);
        folder.AppendVertex(1, 0);
        folder.AppendVertex(2, 0);
        return item;
    }
};

TEST_F(StringFolderItemTest, ANewItemSavesOnDeleteWithTheOtherFlagsClear)
{
    const auto item = MakeItem("Kerbs");
    EXPECT_TRUE(item->IsSaveOnDelete());
    EXPECT_FALSE(item->IsDisplayed());
    EXPECT_FALSE(item->IsCurrent());
    EXPECT_FALSE(item->IsSelected());
    EXPECT_STREQ(item->GetName(), "Kerbs");
    const CStringFolder& folder = *item->GetFolder();
    EXPECT_EQ(folder.GetName(), "Kerbs");
    EXPECT_EQ(folder.GetDirectory(), folder_.Folder());
    EXPECT_EQ(folder.GetJobName(), "job");
    EXPECT_EQ(folder.GetPointStore(), &store_);

    item->SetDisplayed(true);
    item->SetSelected(true);
    EXPECT_TRUE(item->IsDisplayed());
    EXPECT_FALSE(item->IsCurrent());
    EXPECT_TRUE(item->IsSelected());
}

TEST_F(StringFolderItemTest, ALongNameIsCutInTheItemButNotInTheFolder)
{
    const std::string name = "a folder name of forty characters long!!";
    ASSERT_EQ(name.size(), 40u);
    const auto item = MakeItem(name);
    EXPECT_EQ(std::string(item->GetName()), name.substr(0, 31));
    EXPECT_EQ(item->GetFolder()->GetName(), name);
}

TEST_F(StringFolderItemTest, SaveOnCloseWritesTheTextFileOnlyWhenWanted)
{
    auto item = MakeItem("Kerbs");
    EXPECT_TRUE(item->SaveOnClose());
    const std::vector<std::uint8_t> bytes = FileBytes(JobFile("Kerbs.job"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "LOT a,P1,L1,1,2,E\r\n");

    // The first save's file has to go, or the check at the end would find it.
    fs::remove(JobFile("Kerbs.job"));
    item->SetSaveOnDelete(false);
    // With the flag off there is nothing to do, and that counts as success.
    EXPECT_TRUE(item->SaveOnClose());
    item.reset();
    EXPECT_FALSE(fs::exists(JobFile("Kerbs.job")));
}

TEST_F(StringFolderItemTest, DestroyingAnItemWritesNothing)
{
    // The flag is still set here, so the destructor does not act on it.
    MakeItem("Kerbs").reset();
    EXPECT_FALSE(fs::exists(JobFile("Kerbs.job")));
}

TEST_F(StringFolderItemTest, AnItemWhoseNameTheFolderRefusesNeverWrites)
{
    // The folder falls back to "lots" while the item keeps the name as asked. The save flag starts
    // clear, which is what stops SaveOnClose from writing lots.job.
    for (const char* name : {"../x", "a/b", "C:x", ""}) {
        const auto item = MakeItem(name);
        EXPECT_FALSE(item->IsSaveOnDelete()) << name;
        EXPECT_EQ(item->GetFolder()->GetName(), "lots") << name;
        EXPECT_STREQ(item->GetName(), name);
        EXPECT_TRUE(item->SaveOnClose()) << name;
    }
    EXPECT_FALSE(fs::exists(JobFile("lots.job")));
    EXPECT_FALSE(fs::exists(folder_.Path().parent_path() / "x.job"));
}

TEST_F(StringFolderItemTest, AFailedSaveIsReported)
{
    const auto item = MakeItem("Kerbs");
    // Only the directory changes, to one that does not exist, so the file cannot be created.
    item->GetFolder()->SetJobPath("", (folder_ / "missing").string() + "/", "job");
    std::string error;
    EXPECT_FALSE(item->SaveOnClose(&error));
    EXPECT_FALSE(error.empty());
}

TEST_F(StringFolderItemTest, SetFolderTakesTheNewFolder)
{
    const auto item = MakeItem("Kerbs");
    auto replacement = std::make_unique<CStringFolder>();
    replacement->SetJobPath("", folder_.Folder(), "job");
    // A new folder is called "lots"; without this the save would not go to Kerbs.job.
    ASSERT_TRUE(replacement->SetName("Kerbs"));
    replacement->AddString("b", 0, 1);
    replacement->AppendVertex(3, 0);
    replacement->AppendVertex(4, 0);
    // Taken before the move, which leaves replacement empty.
    const CStringFolder* expected = replacement.get();
    item->SetFolder(std::move(replacement));
    EXPECT_EQ(item->GetFolder(), expected);
    ASSERT_TRUE(item->SaveOnClose());
    const std::vector<std::uint8_t> bytes = FileBytes(JobFile("Kerbs.job"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "LOT b,P1,L1,3,4,E\r\n");
}

}  // namespace
}  // namespace qm::test
