/*
 * Checks that RemoveFileFreeingLater takes a name out of its folder before it returns, for plain
 * files, links and pipes, and answers false when there is nothing to remove. Each test looks at
 * the folder afterwards through std::filesystem.
 */
#include "platform/FileRemoval.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace qm {
namespace {

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileRemoval, RemovesTheNameAtOnceLeavingNothingInTheFolder)
{
    test::TempFolder folder;
    const std::filesystem::path cuts = folder / "job.U01";
    WriteText(cuts, std::string(1 << 20, 'c'));
    EXPECT_TRUE(RemoveFileFreeingLater(cuts.string()));
    EXPECT_FALSE(std::filesystem::exists(cuts));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(FileRemoval, AMissingFileIsReported)
{
    test::TempFolder folder;
    EXPECT_FALSE(RemoveFileFreeingLater((folder / "missing.U01").string()));
}

TEST(FileRemoval, ALinkGoesAndItsTargetStays)
{
    test::TempFolder folder;
    WriteText(folder / "target", "kept");
    std::filesystem::create_symlink(folder / "target", folder / "link");
    EXPECT_TRUE(RemoveFileFreeingLater((folder / "link").string()));
    // is_symlink looks at the link itself; exists would follow it and also answer false for a link
    // left dangling.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "link"));
    EXPECT_EQ(std::filesystem::file_size(folder / "target"), 4u);
}

TEST(FileRemoval, APipeWithoutWriterIsRemovedWithoutWaiting)
{
    test::TempFolder folder;
    const std::filesystem::path pipe = folder / "pipe";
    // Opening such a pipe for reading or for writing alone can wait for the other end, so a
    // removal that opens the file first could hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(RemoveFileFreeingLater(pipe.string()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pipe)));
}

}  // namespace
}  // namespace qm
