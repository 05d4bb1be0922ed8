/*
 * Checks the order, the limit and the saving of a list of recently used paths. Add, Remove and
 * Entries work in memory; WriteList and ReadList carry the list through the profile, which the
 * fixture points at a file in a temporary folder.
 */
#include "document/RecentFileList.h"
#include "platform/Profile.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Paths = std::vector<std::string>;

class RecentFileListTest : public ::testing::Test {
protected:
    // The profile location is shared by the whole process, so it is set for each test and changed
    // again in TearDown, while folder_ still exists.
    void SetUp() override { Profile::SetLocationForTests((folder_ / "profile.ini").string()); }
    void TearDown() override { Profile::SetLocationForTests(""); }
    test::TempFolder folder_;
};

TEST_F(RecentFileListTest, KeepsTheFourNewestPathsNewestFirstWithoutRepeats)
{
    RecentFileList list(4);
    for (const char* path : {"/jobs/db.a", "/jobs/db.b", "/jobs/db.c", "/jobs/db.d", "/jobs/db.e"})
        list.Add(path);
    EXPECT_EQ(list.Entries(), (Paths{"/jobs/db.e", "/jobs/db.d", "/jobs/db.c", "/jobs/db.b"}));

    // A path already in the list moves to the front, so nothing drops off the end.
    list.Add("/jobs/db.c");
    EXPECT_EQ(list.Entries(), (Paths{"/jobs/db.c", "/jobs/db.e", "/jobs/db.d", "/jobs/db.b"}));
    // Linux file names are case-sensitive: another case is another file.
    list.Add("/jobs/DB.c");
    EXPECT_EQ(list.Entries(), (Paths{"/jobs/DB.c", "/jobs/db.c", "/jobs/db.e", "/jobs/db.d"}));

    // Positions count from 0, so this takes out /jobs/db.c. The 9 below is past the end and
    // changes nothing.
    list.Remove(1);
    EXPECT_EQ(list.Entries(), (Paths{"/jobs/DB.c", "/jobs/db.e", "/jobs/db.d"}));
    list.Remove(9);
    EXPECT_EQ(list.Entries().size(), 3u);
}

TEST_F(RecentFileListTest, SurvivesARestartThroughTheProfile)
{
    RecentFileList list(4);
    list.Add("/jobs/db.a");
    list.Add("/jobs/site one/db.b");
    ASSERT_TRUE(list.WriteList());
    // File1 holds the newest path, and the space in it survives.
    EXPECT_EQ(Profile::Instance().GetProfileString("Recent File List", "File1"), "/jobs/site one/db.b");
    EXPECT_EQ(Profile::Instance().GetProfileString("Recent File List", "File3"), "");

    // Entries that another version left empty or repeated are skipped.
    Profile::Instance().WriteProfileString("Recent File List", "File3", "/jobs/db.a");
    Profile::Instance().WriteProfileString("Recent File List", "File4", "/jobs/db.d");
    Profile::SetLocationForTests((folder_ / "profile.ini").string());
    RecentFileList restarted(4);
    restarted.ReadList();
    // File3 repeats the path of File2 and is skipped, and reading goes on to File4.
    EXPECT_EQ(restarted.Entries(), (Paths{"/jobs/site one/db.b", "/jobs/db.a", "/jobs/db.d"}));
}

}  // namespace
}  // namespace qm
