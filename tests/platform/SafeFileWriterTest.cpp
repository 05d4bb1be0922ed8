/*
 * Checks that replacing a file is all or nothing, using real files in temporary folders. Typically
 * a test puts known bytes in a target, runs a write that succeeds, fails or is abandoned, and then
 * compares the target's bytes, its permissions and the names in its folder. Comparing the names
 * exactly is what exposes a leftover temporary file. Cases that end a process early or depend on a
 * signal's default action run in a forked child, which reports through its exit status and leaves
 * by _exit so that it never continues into the parent's tests.
 */
#include "platform/SafeFileWriter.h"

#include "testing/FileSizeLimit.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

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

// A file that cannot be opened gives an empty result rather than an error, so an empty result
// alone does not prove that the file exists.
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

// A set, because directory iteration has no guaranteed order and the tests compare the whole
// listing for equality.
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
    // Drops the file type and keeps the permission, set-id and sticky bits: a regular file's
    // 0100640 becomes 0640.
    return status.st_mode & 07777;
}

// The mask can be read through umask only by setting it, so it is put back at once. A file made by
// another thread between the two calls would be created without the mask.
mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The zero byte and the bytes above 0x7F would show a write that stops at a terminator or treats
// the content as text. The lengths differ too, 5 against 13, so leftover or cut-off bytes also
// show up in a comparison.
const Bytes kOld = {'o', 'l', 'd', 0x00, 0xFF};
const Bytes kNew = {'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 0x00, 0x80};

TEST(SafeFileWriter, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    WriteAll(target, kOld);
    // With the common umask 022 a new file would get 0644, so 0640 afterwards shows that the mode
    // was carried over from the old file.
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
    // This would hold for a missing file as well; the stat inside PermissionsOf is what proves
    // that empty content still creates the file.
    EXPECT_TRUE(ReadAll(target).empty());
    // Computed from the running mask, so the test does not depend on the environment: 022 gives
    // 0644, 077 gives 0600.
    EXPECT_EQ(PermissionsOf(target), 0644u & ~CurrentUmask());
}

TEST(SafeFileWriter, ATargetThatIsReadOnlyOnDiskIsNotReplaced)
{
    // None of these modes has a write bit. Renaming over a file needs write permission on the
    // folder, not on the file, so the refusal has to come from looking at the target's mode. The
    // trace prints the mode in decimal, 0444 as 292.
    for (const mode_t mode : std::initializer_list<mode_t>{0444, 0400, 0555}) {
        SCOPED_TRACE(mode);
        test::TempFolder folder;
        const fs::path target = folder / "smith.JOB";
        WriteAll(target, kOld);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        std::string error;
        EXPECT_FALSE(WriteFileReplacing(target.string(), kNew, &error));
        EXPECT_EQ(error, "Cannot write the file " + target.string() + ": it is read-only");
        EXPECT_EQ(ReadAll(target), kOld);
        EXPECT_EQ(PermissionsOf(target), mode);
        EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"smith.JOB"});
    }
}

TEST(SafeFileWriter, StreamedPiecesAreJoinedInOrder)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(target.string())) << writer.Error();
    EXPECT_TRUE(writer.IsOpen());
    // Splits the 13 bytes into 4 and 9, so a lost, repeated or swapped piece changes the result.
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
        // The block ends the writer's life without a commit, so its destructor has to remove the
        // temporary file before the checks below.
        SafeFileWriter writer;
        ASSERT_TRUE(writer.Open(target.string()));
        ASSERT_TRUE(writer.Write(kNew.data(), kNew.size()));
        // The old target and the writer's temporary file.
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
    // Both names are temporary files here, as the target does not exist until the first commit.
    EXPECT_EQ(Names(folder.Path()).size(), 2u);
    ASSERT_TRUE(first.Write(kOld.data(), kOld.size()));
    ASSERT_TRUE(second.Write(kNew.data(), kNew.size()));
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(ReadAll(target), kOld);
    // The later commit wins as a whole: it replaces what the first one put in place, without
    // mixing the two contents.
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

    // Two targets have an unusable parent, one missing and one a regular file; the third has a
    // good parent but is itself a folder.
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
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"JOB.PTS", "sub"}));
        // Catches a temporary file placed inside the folder that was given as the target.
        EXPECT_TRUE(Names(aFolder).empty());
    }
}

TEST(SafeFileWriter, AWriteThatFailsHalfwayLeavesTheOldFile)
{
    test::TempFolder folder;
    const fs::path target = folder / "JOB.PTS";
    WriteAll(target, kOld);
    // Declared outside the block so that the message outlives the limit, which must be gone before
    // the checks run.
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
    // Writing before any Open must fail and leave a message, not just return false.
    EXPECT_FALSE(writer.Write(kNew.data(), kNew.size()));
    EXPECT_FALSE(writer.Error().empty());

    EXPECT_FALSE(writer.Open((folder / "missing" / "JOB.PTS").string()));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write(kNew.data(), kNew.size()));
    EXPECT_FALSE(writer.Commit());
    EXPECT_TRUE(Names(folder.Path()).empty());
}

TEST(SafeFileWriter, TemporaryFilesAreNamedAfterTheTargetWithARandomSuffix)
{
    test::TempFolder folder;
    const fs::path target = folder / "smith.JOB";
    SafeFileWriter first, second;
    ASSERT_TRUE(first.Open(target.string()));
    ASSERT_TRUE(second.Open(target.string()));
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    for (const SafeFileWriter* writer : {&first, &second}) {
        const std::string name = fs::path(writer->TemporaryPath()).filename().string();
        EXPECT_EQ(fs::path(writer->TemporaryPath()).parent_path(), folder.Path());
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(name.rfind("smith.JOB.qmsave-", 0), 0u) << name;
        // The prefix has 17 characters and the suffix 12, so this name has 29.
        EXPECT_EQ(name.size(), std::string("smith.JOB.qmsave-").size() + 12) << name;
        std::string targetName;
        EXPECT_TRUE(IsSafeWriterTemporary(name, &targetName)) << name;
        EXPECT_EQ(targetName, "smith.JOB");
        EXPECT_TRUE(fs::is_regular_file(writer->TemporaryPath()));
    }
    // Near misses, in order: no marker, an empty suffix, 11 characters, 13 characters, 12 with a
    // dot among them, no target name before the marker, another extension, and another marker. The
    // null pointer is for callers that need just the yes or no.
    for (const char* name :
         {"smith.JOB", "smith.JOB.qmsave-", "smith.JOB.qmsave-abcdefghijk", "smith.JOB.qmsave-abcdefghijklm",
          "smith.JOB.qmsave-abcdefghij.l", ".qmsave-abcdefghijkl", "smith.TMP", "smith.JOB.tmp-abcdefghijkl"})
        EXPECT_FALSE(IsSafeWriterTemporary(name, nullptr)) << name;
}

// A write of 5 MB to target in a child process that ends before its commit, as a killed program
// does; false when the child could not get that far.
bool KilledWrite(const fs::path& target)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Still open when _exit ends the child. As _exit runs no destructors, the temporary file
        // stays behind, while the system closes the child's descriptors.
        SafeFileWriter writer;
        const Bytes bytes(5u << 20, 0x55);
        ::_exit(writer.Open(target.string()) && writer.Write(bytes.data(), bytes.size()) ? 0 : 1);
    }
    int status = 0;
    // The check for a positive id comes first because a failed fork gives -1, and waitpid would
    // take that as a wait for whichever child ends.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(SafeFileWriter, TheStaleTemporariesOfAJobAreRemovedAndLiveOnesKept)
{
    test::TempFolder folder;
    const fs::path target = folder / "smith.JOB";
    WriteAll(target, kOld);
    // Four names belong to the job "smith", as stem, as extension, in capitals and before a space;
    // "db.other" belongs to another job.
    for (const char* name : {"smith.JOB", "db.smith", "lots.SMITH", "smith AuditTrail.rtf", "db.other"})
        ASSERT_TRUE(KilledWrite(folder / name)) << name;
    // Five abandoned temporaries and the target itself, which the killed write to "smith.JOB" did
    // not touch.
    ASSERT_EQ(Names(folder.Path()).size(), 6u);
    // A write that is still going on, a file that merely looks like a temporary file, and a link at
    // a temporary's name.
    SafeFileWriter live;
    // Shares its target with one of the stale temporaries, so the name alone cannot tell which of
    // the two is in use.
    ASSERT_TRUE(live.Open(target.string()));
    ASSERT_TRUE(live.Write(kNew.data(), kNew.size()));
    WriteAll(folder / "smith.JOB.qmsave-notmine", kOld);
    // The name has the full 12-character suffix and would pass as a temporary's; what sets it
    // apart is being a link.
    fs::create_symlink(target, folder / "smith.str.qmsave-abcdefghijkl");

    // The temporaries of "smith.JOB", "db.smith", "lots.SMITH" and "smith AuditTrail.rtf".
    EXPECT_EQ(RemoveStaleTemporaries(folder.Folder(), "smith"), 4);

    std::set<std::string> expected = {"smith.JOB", "smith.JOB.qmsave-notmine",
                                      "smith.str.qmsave-abcdefghijkl",
                                      fs::path(live.TemporaryPath()).filename().string()};
    std::set<std::string> others;
    // The suffix of the remaining temporary is random, so it is found by taking away the known
    // names and is then identified by its target.
    for (const std::string& name : Names(folder.Path()))
        if (!expected.contains(name))
            others.insert(name);
    ASSERT_EQ(others.size(), 1u);
    std::string targetName;
    EXPECT_TRUE(IsSafeWriterTemporary(*others.begin(), &targetName));
    EXPECT_EQ(targetName, "db.other");
    // Committing after the sweep shows that the live temporary file was still usable, not merely
    // still listed.
    ASSERT_TRUE(live.Commit()) << live.Error();
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(RemoveStaleTemporaries(folder.Folder(), "other"), 1);
}

TEST(SafeFileWriter, TheStaleTemporariesOfAnotherUserAreLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a file to another user";
    test::TempFolder folder;
    ASSERT_TRUE(KilledWrite(folder / "smith.JOB"));
    // The folder was empty before, and the killed write never made its target, so the first name
    // is the temporary file.
    const std::string name = *Names(folder.Path()).begin();
    ASSERT_EQ(::chown((folder / name).c_str(), 4242, 4242), 0);
    // Root could delete this file, so a count of 0 comes from respecting its owner and not from a
    // denied removal.
    EXPECT_EQ(RemoveStaleTemporaries(folder.Folder(), "smith"), 0);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{name});
}

TEST(SafeFileWriter, AWriteBeyondTheFileSizeLimitFailsAndIsReported)
{
    test::TempFolder folder;
    const fs::path target = folder / "smith.str";
    WriteAll(target, kOld);
    // In a child process, with the signal as a program starts with, before IgnoreFileSizeSignal.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An ignored signal stays ignored across fork. Restoring the default, which ends the
        // process, makes the outcome depend on IgnoreFileSizeSignal.
        std::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeSignal();
        // Four bytes is less than the 13 of kNew. Both the soft and the hard limit are lowered,
        // which affects just the child.
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // The child turns its findings into an exit status: 0 needs a failed write whose message
        // holds both the target's path and the system's text for EFBIG.
        const bool written = WriteFileReplacing(target.string(), kNew, &error);
        ::_exit(!written && error.find(target.string()) != std::string::npos &&
                        error.find(std::strerror(EFBIG)) != std::string::npos
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the signal ended the child, there would be no exit status to read, so the message gives
    // the signal's number instead.
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"smith.str"});
}

}  // namespace
}  // namespace qm
