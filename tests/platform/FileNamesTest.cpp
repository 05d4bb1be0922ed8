/*
 * Checks the file-name helpers: the lookups against real files in a temporary folder, the others
 * against tables of strings. The folder tests create their files with Touch and then ask for them
 * with the folder written with and without its closing slash, which must make no difference. Names
 * are handled as raw bytes, so the folder has to lie on a file system that keeps case apart and
 * takes bytes that are not UTF-8. A helper that finds nothing answers with an empty result.
 */
#include "platform/FileNames.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is written and closed when the statement ends, before a
// lookup runs.
void Touch(const fs::path& path)
{
    std::ofstream(path) << "x";
}

TEST(FileNames, FindFileNoCaseFindsAFileWrittenInAnyCase)
{
    test::TempFolder folder;
    Touch(folder / "JOB.PTS");
    Touch(folder / "Job.Str");
    // Needed beside Job.Str: where the file system folds case the two would be one file, and the
    // rows about the exact match would fail.
    Touch(folder / "job.str");
    Touch(folder / "b\xC9.txt");  // Windows-1252 capital E acute
    fs::create_directory(folder / "SURVEY.DIR");

    const std::string withSlash = folder.Folder();
    const std::string withoutSlash = folder.Path().string();
    // JOB.STR equals neither stored spelling, so byte order decides: 'J' is 0x4A and 'j' is 0x6A,
    // which puts Job.Str first.
    const struct {
        std::string name;
        std::string expected;  // a name in the folder, or empty for none
    } cases[] = {
        {"JOB.PTS", "JOB.PTS"},
        {"job.pts", "JOB.PTS"},
        {"jOb.PtS", "JOB.PTS"},
        {"job.str", "job.str"},  // exact match preferred
        {"Job.Str", "Job.Str"},  // exact match preferred
        {"JOB.STR", "Job.Str"},  // the first in byte order of the others
        {"b\xE9.txt", ""},       // only ASCII letters fold
        {"b\xC9.TXT", "b\xC9.txt"},
        {"survey.dir", ""},  // a folder is not a file
        {"job.pt", ""},
        {"JOB.PTS.BAK", ""},
        {"../JOB.PTS", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing found is an empty string; joining an empty name would give the folder's own path
        // instead.
        const std::string expected = c.expected.empty() ? std::string() : (folder / c.expected).string();
        EXPECT_EQ(FindFileNoCase(withSlash, c.name), expected);
        EXPECT_EQ(FindFileNoCase(withoutSlash, c.name), expected);
    }
}

TEST(FileNames, FindFileNoCaseInAMissingFolderFindsNothing)
{
    test::TempFolder folder;
    EXPECT_EQ(FindFileNoCase((folder / "missing").string(), "JOB.PTS"), "");
}

// The regular files of a folder with an extension in any case, in byte order: not the extension
// alone, not a folder or a name that only holds it, nothing of a folder that cannot be read.
TEST(FileNames, FileNamesWithExtensionListsTheFolderFilesEndingWithItInAnyCase)
{
    test::TempFolder folder;
    for (const char* name : {"tree.emf", "Bush.EMF", "a.b.Emf", ".emf", "tree.emf.bak", "tree.wmf", "emf"})
        Touch(folder / name);
    fs::create_directory(folder / "trees.emf");

    // In byte order capitals come before small letters, 'B' (0x42) before 'a' (0x61); an order
    // blind to case would put a.b.Emf first.
    const std::vector<std::string> expected = {"Bush.EMF", "a.b.Emf", "tree.emf"};
    EXPECT_EQ(FileNamesWithExtension(folder.Folder(), ".emf"), expected);
    EXPECT_EQ(FileNamesWithExtension(folder.Path().string(), ".EMF"), expected);
    EXPECT_TRUE(FileNamesWithExtension((folder / "missing").string(), ".emf").empty());
    EXPECT_TRUE(FileNamesWithExtension("", ".emf").empty());
}

// Only the exact names "." and ".." are refused for their dots, so "..." passes. A colon is
// refused after a single leading letter, as in a drive, but not in "12:30". Bytes from 0x80 up are
// names although a signed char holds them as negative numbers. The row with the zero byte gives
// its length, as the string would otherwise end at "a", which is accepted.
TEST(FileNames, IsSafeNameComponent)
{
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"JOB", true},        {"My Job 2", true}, {"Caf\xE9", true},  // Windows-1252 bytes are names too
        {"\x80uro", true},    {"a.b.c", true},    {"...", true},     {"..x", true},
        {"12:30", true},      {"", false},        {".", false},      {"..", false},
        {"a/b", false},       {"/etc", false},    {"a\\b", false},   {"..\\x", false},
        {"C:", false},        {"c:job", false},   {"x:y", false},    {std::string("a\0b", 3), false},
        {"tab\there", false}, {"line\n", false},  {"\x1F", false},   {"del\x7F", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeNameComponent(c.name), c.safe);
    }
}

// The job has to stand whole: a longer word such as "smithy" or "smith2" does not count, nor does
// an underscore end it, while a dot or a space does. The bare name "smith" is refused, yet
// ".smith" has it as its extension.
TEST(FileNames, IsJobFileNameTakesTheJobAsExtensionOrAsTheStartOfTheName)
{
    const struct {
        const char* name;
        bool ofTheJob;
    } cases[] = {
        {"db.smith", true},
        {"LAYERS.smith", true},
        {"kerbs.SMITH", true},
        {"smith.JOB", true},
        {"Smith.str", true},
        {"smith.str.bak", true},
        {"smith AuditTrail.rtf", true},
        {"smith", false},
        {".smith", true},
        {"smithy.JOB", false},
        {"db.smithy", false},
        {"db.smith2", false},
        {"xsmith.JOB", false},
        {"smith_x.JOB", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsJobFileName(c.name, "smith"), c.ofTheJob) << c.name;
    // An empty job owns no file; a plain comparison would find it equal to the empty extension of
    // "db.".
    EXPECT_FALSE(IsJobFileName("db.", ""));
}

// The parts are joined as they stand, so the folder must bring its own closing slash of either
// kind. Only the dot is added, and it is there even before an empty extension: ROAD becomes
// "ROAD.".
TEST(FileNames, JobFilePathJoinsItsParts)
{
    const struct {
        std::string drive, folder, name, extension, expected;
    } cases[] = {
        {"", "/home/ann/jobs/", "ROAD", "PTS", "/home/ann/jobs/ROAD.PTS"},
        {"", "jobs/", "a.b", "str", "jobs/a.b.str"},
        {"C:", "\\JOBS\\", "ROAD", "PTS", "C:\\JOBS\\ROAD.PTS"},
        {"", "", "ROAD", "", "ROAD."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JobFilePath(c.drive, c.folder, c.name, c.extension), c.expected);
    }
}

// A path that ends in a slash gives the folder above it, but the root stays the root. Without any
// slash the result is empty.
TEST(FileNames, FolderOfPathKeepsTheFolderWithItsSlash)
{
    const struct {
        std::string path, expected;
    } cases[] = {
        {"/home/ann/jobs/db.ROAD", "/home/ann/jobs/"},
        {"/home/ann/jobs/", "/home/ann/"},
        {"/db.ROAD", "/"},
        {"/", "/"},
        {"db.ROAD", ""},
        {"jobs//db.ROAD", "jobs//"},  // a doubled slash stays as it stands
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderOfPath(c.path), c.expected) << c.path;
}

// Folder and name put together give the path again. A closing slash leaves the name empty and the
// whole path as the folder, where FolderOfPath would go up one level.
TEST(FileNames, SplitFolderAndNameSplitsAfterTheLastSlash)
{
    const struct {
        std::string path, folder, name;
    } cases[] = {
        {"/home/j.smith/jobs/db.ROAD", "/home/j.smith/jobs/", "db.ROAD"},
        {"/home/ann/jobs/", "/home/ann/jobs/", ""},
        {"db.ROAD", "", "db.ROAD"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const FolderAndName split = SplitFolderAndName(c.path);
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
    }
}

}  // namespace
}  // namespace qm
