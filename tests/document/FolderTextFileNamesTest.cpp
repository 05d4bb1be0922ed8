#include "document/Qm1Doc.h"
#include "jobdb/StringFolderItem.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm {
namespace {

// A job whose folders come from their text files alone, one of them named with an accent.
class FolderTextFileNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        UiServices::Install(&ui_);
        path_ =
            test::WriteJob(folder_.Path(), "job", {test::MakeRecord(1, 0, 0), test::MakeRecord(2, 10, 0)});
        // The file system names the file in UTF-8.
        std::ofstream(folder_ / "Caf\xC3\xA9.job", std::ios::binary) << "LOT a,1,2,E\r\n";
    }
    void TearDown() override
    {
        UiServices::Install(nullptr);
        Profile::SetLocationForTests("");
    }

    std::vector<std::string> FilesOfTheJobFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    ScriptedUiServices ui_;
    test::TempFolder folder_;
    std::string path_;
};

TEST_F(FolderTextFileNamesTest, AnAccentedFileNameGivesTheFolderItsWindows1252NameAndIsSavedUnderItsOwnName)
{
    std::string name = "Caf\xC3\xA9.job";
    std::string folderName;
    ASSERT_EQ(CQm1Doc::IsFolderTextFile(name, "", folder_.Folder(), folderName), 1);
    EXPECT_EQ(folderName, "caf\xE9");

    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    ASSERT_NE(doc.FindStringFolder("caf\xE9"), nullptr);
    EXPECT_EQ(doc.FindStringFolder("caf\xE9")->GetStore().GetStringCount(), 1);
    EXPECT_TRUE(doc.OnCloseDocument());

    // The save wrote the folder back to its file, not to a second file of Windows-1252 bytes.
    const std::vector<std::string> files = FilesOfTheJobFolder();
    EXPECT_EQ(std::count(files.begin(), files.end(), "Caf\xC3\xA9.job"), 1);
    EXPECT_EQ(std::count(files.begin(), files.end(), "caf\xE9.job"), 0);
}

}  // namespace
}  // namespace qm
