#include "platform/SafeFileWriter.h"

#include "testing/FileSizeLimit.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t PermissionsOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

const Bytes kOld = {'o', 'l', 'd', 0x00, 0xFF};
const Bytes kNew = {'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 0x00, 0x80};

TEST(SafeFileWriter, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    WriteAll(target, kOld);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    std::string error;
    ASSERT_TRUE(WriteFileReplacing(target.string(), kNew, &error)) << error;
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(PermissionsOf(target), 0640u);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"JOB.PTS"});
}

TEST(SafeFileWriter, ANewFileGetsTheUsualPermissions)
{
    test::TempFolder folder;
    const fs::path target = folder / "new.str";
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(target.string(), {}, &error)) << error;
    EXPECT_TRUE(ReadAll(target).empty());
    EXPECT_EQ(PermissionsOf(target), 0644u & ~CurrentUmask());
}

TEST(SafeFileWriter, StreamedPiecesAreJoinedInOrder)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(target.string())) << writer.Error();
    EXPECT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.Write(kNew.data(), 4));
    EXPECT_TRUE(writer.Write(kNew.data() + 4, kNew.size() - 4));
    // Nothing reaches the target before the commit.
    EXPECT_FALSE(fs::exists(target));
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"JOB.PTS"});
}

TEST(SafeFileWriter, AnAbandonedWriterLeavesTheOldFileAndNoTemporaryFile)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    WriteAll(target, kOld);
    {
        SafeFileWriter writer;
        ASSERT_TRUE(writer.Open(target.string()));
        ASSERT_TRUE(writer.Write(kNew.data(), kNew.size()));
        EXPECT_EQ(Names(folder.Path()).size(), 2u);
    }
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"JOB.PTS"});
}

TEST(SafeFileWriter, TwoWritersOfOneTargetUseTheirOwnTemporaryFiles)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    SafeFileWriter first, second;
    ASSERT_TRUE(first.Open(target.string()));
    ASSERT_TRUE(second.Open(target.string()));
    EXPECT_EQ(Names(folder.Path()).size(), 2u);
    ASSERT_TRUE(first.Write(kOld.data(), kOld.size()));
    ASSERT_TRUE(second.Write(kNew.data(), kNew.size()));
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(ReadAll(target), kOld);
    ASSERT_TRUE(second.Commit());
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"JOB.PTS"});
}

TEST(SafeFileWriter, AFailureReportsTheFileAndLeavesEverythingAsItWas)
{
    test::TempFolder folder;
    const fs::path existing = folder / "JOB.PTS";
    WriteAll(existing, kOld);
    const fs::path aFolder = folder / "sub";
    fs::create_directory(aFolder);

    const struct {
        const char* what;
        fs::path target;
    } cases[] = {
        {"folder does not exist", folder / "missing" / "JOB.PTS"},
        {"folder is a file", existing / "JOB.PTS"},
        {"target is a folder", aFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(WriteFileReplacing(c.target.string(), kNew, &error));
        EXPECT_NE(error.find(c.target.string()), std::string::npos) << error;
        EXPECT_EQ(ReadAll(existing), kOld);
        EXPECT_TRUE(fs::is_directory(aFolder));
        EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"JOB.PTS", "sub"}));
        EXPECT_TRUE(Names(aFolder).empty());
    }
}

TEST(SafeFileWriter, AWriteThatFailsHalfwayLeavesTheOldFile)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    WriteAll(target, kOld);
    std::string error;
    {
        test::FileSizeLimit limit(4);
        EXPECT_FALSE(WriteFileReplacing(target.string(), kNew, &error));
    }
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"JOB.PTS"});
}

TEST(SafeFileWriter, AfterAFailureNothingMoreIsWrittenOrCommitted)
{
    test::TempFolder folder;
    SafeFileWriter writer;
    EXPECT_FALSE(writer.Write(kNew.data(), kNew.size()));
    EXPECT_FALSE(writer.Error().empty());

    EXPECT_FALSE(writer.Open((folder / "missing" / "JOB.PTS").string()));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write(kNew.data(), kNew.size()));
    EXPECT_FALSE(writer.Commit());
    EXPECT_TRUE(Names(folder.Path()).empty());
}

TEST(SafeFileWriter, ANamedTemporaryFileReplacesAStaleOneAndGoesAfterTheRename)
{
    test::TempFolder folder;
    const fs::path target = folder / "smith.JOB";
    const fs::path temporary = folder / "smith.TMP";
    WriteAll(target, kOld);
    WriteAll(temporary, Bytes(100, 0x55));  // left by a crash, longer than the new contents

    SafeFileWriter writer;
    ASSERT_TRUE(writer.OpenThrough(target.string(), temporary.string()));
    ASSERT_TRUE(writer.Write(kNew.data(), kNew.size()));
    ASSERT_TRUE(writer.Commit());

    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"smith.JOB"}));
    EXPECT_FALSE(writer.OpenThrough(target.string(), target.string()));
}

}  // namespace
}  // namespace qm
