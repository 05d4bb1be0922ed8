/*
 * Checks how job settings are read from and written to an INI-like file, using real files in a
 * temporary job folder. The tests write exact bytes, call the settings object, then compare the
 * file's bytes, the names left in the folder and the messages shown. A write goes through a
 * temporary file beside the settings file, so the failure tests stop it at different stages and
 * check that the old file stays and no temporary file is left. Later tests put things in the
 * file's place that must not be read, followed or replaced.
 */
#include "jobdb/JobSettingsFile.h"

#include "testing/FileSizeLimit.h"
#include "testing/ScriptedUiServices.h"
#include "testing/SecondUser.h"
#include "testing/TempFolder.h"
#include "testing/UnusualFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    // Binary mode hands back the line ends as they are stored, which the byte-for-byte comparisons
    // depend on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns a set because a directory is listed in no fixed order. Comparing it with one expected
// name also shows that no temporary file was left behind.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Expects text with bare line feeds. A CR LF already present would come out as CR CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string converted;
    for (char c : text)
        converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

// A settings file with the same key in two sections, blanks around a section name, case
// differences and a value that holds '='.
constexpr char kSettings[] = "[General]\n"
                             "Name=first\n"
                             "ActiveID=7\n"
                             "[ surfaces ]\n"
                             "activeid=2\n"
                             "Title=a=b\n"
                             "[Later]\n"
                             "OnlyHere=5\n";

// Gives each test an empty folder "j.smith" inside a temporary folder. Nothing creates the
// settings file beforehand, so a test that needs one writes it itself.
class JobSettingsFileTest : public ::testing::Test {
protected:
    JobSettingsFileTest() : jobFolder_(folder_ / "j.smith") { fs::create_directory(jobFolder_); }

    // Ends in a slash because the job's file name is appended to it directly, as in the expected
    // "Failed to create JOB file" message.
    std::string JobFolder() const { return jobFolder_.string() + "/"; }
    // Builds a new object on each call, so a check made through it does not rest on what an
    // earlier object held.
    CJobSettingsFile Settings() const { return CJobSettingsFile("", JobFolder(), "smith"); }
    // The extension is in upper case because that is how a new file is created. On a file system
    // that tells case apart, another spelling would be another file.
    fs::path JobFile() const { return jobFolder_ / "smith.JOB"; }

    // Must stay declared before jobFolder_, whose initializer uses it. Members are initialized in
    // the order they are declared.
    test::TempFolder folder_;
    fs::path jobFolder_;
    // Collects the messages shown during a test. It is not passed to the settings object, so it
    // has to exist before the calls whose messages are checked.
    ScriptedUiServices ui_;
};

TEST_F(JobSettingsFileTest, ReadsSectionsAndKeysWithoutRegardToCaseWithEitherLineEnd)
{
    // Runs the same checks with LF and CR LF. A carriage return left at the end of a line would
    // show in the string values, for example as "a=b" with a CR behind it.
    for (const std::string& text : {std::string(kSettings), WithCrLf(kSettings)}) {
        WriteAll(JobFile(), text);
        const CJobSettingsFile settings = Settings();
        EXPECT_EQ(settings.ReadInt("Surfaces", "ActiveID", -1), 2);
        EXPECT_EQ(settings.ReadInt("GENERAL", "activeID", -1), 7);
        // The value begins after the first '=', so a later one belongs to the value.
        EXPECT_EQ(settings.ReadString("Surfaces", "Title", "none"), "a=b");
        EXPECT_EQ(settings.ReadString("General", "Name", "none"), "first");
        EXPECT_EQ(settings.ReadInt("Surfaces", "OnlyHere", 9), 9) << "the key stands only in a later section";
        // The key exists, so the default 4 is not used. Text without leading digits counts as 0.
        EXPECT_EQ(settings.ReadInt("General", "Name", 4), 0) << "text that is no number";
        EXPECT_EQ(settings.ReadString("Missing", "Name", "default"), "default");
        // "Only" is the beginning of the stored key "OnlyHere", which must not count as a match.
        EXPECT_EQ(settings.ReadInt("Later", "Only", -3), -3) << "a key is the whole text before '='";
    }
}

TEST_F(JobSettingsFileTest, AMissingFileReadsDefaults)
{
    EXPECT_EQ(Settings().ReadInt("Surfaces", "ActiveID", 42), 42);
    EXPECT_EQ(Settings().ReadString("Surfaces", "Name", "x"), "x");
    EXPECT_TRUE(fs::is_empty(jobFolder_));
}

TEST_F(JobSettingsFileTest, ReadIntClampsToTheRangeOfInt)
{
    // The first two values lie beyond the 32-bit range and are held at its ends. "12abc" is read
    // up to the first character that is no digit and gives 12.
    WriteAll(JobFile(), "[S]\nBig=99999999999\nSmall=-99999999999\nLead=12abc\n");
    EXPECT_EQ(Settings().ReadInt("S", "Big", 0), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    EXPECT_EQ(Settings().ReadInt("S", "Small", 0), -2147483647 - 1);
    EXPECT_EQ(Settings().ReadInt("S", "Lead", 0), 12);
}

// Holds the complete file before and after writing ActiveID=3 to the section Surfaces.
struct RewriteCase {
    const char* name;
    const char* before;
    const char* after;
};

TEST_F(JobSettingsFileTest, WriteIntRewritesTheFileByteForByte)
{
    // A rewrite turns each line end into CR LF, also on lines it does not otherwise change, and
    // ends a last line that had no line end. The key takes the caller's spelling, while an
    // existing section header keeps the one in the file: "[surfaces]" stays and "activeid" becomes
    // "ActiveID". A key of the same name in another section does not count, so "a new section"
    // leaves ActiveID=1 under [Later] alone.
    const RewriteCase cases[] = {
        {"in place", "[General]\nName=first\n[Surfaces]\nActiveID=1\nOther=x\n[Later]\nK=v\n",
         "[General]\r\nName=first\r\n[Surfaces]\r\nActiveID=3\r\nOther=x\r\n[Later]\r\nK=v\r\n"},
        {"in place, any case, CR LF", "[surfaces]\r\nactiveid=1\r\n", "[surfaces]\r\nActiveID=3\r\n"},
        {"at the section's end", "[Surfaces]\nOther=x\n[Later]\nK=v\n",
         "[Surfaces]\r\nOther=x\r\nActiveID=3\r\n[Later]\r\nK=v\r\n"},
        {"at the end of the last section", "[General]\nName=first\n[Surfaces]\nOther=x",
         "[General]\r\nName=first\r\n[Surfaces]\r\nOther=x\r\nActiveID=3\r\n"},
        {"a new section", "[General]\nName=first\n[Later]\nActiveID=1\n",
         "[General]\r\nName=first\r\n[Later]\r\nActiveID=1\r\n[Surfaces]\r\nActiveID=3\r\n"},
        {"only the first one", "[Surfaces]\nActiveID=1\n[Surfaces]\nActiveID=2\n",
         "[Surfaces]\r\nActiveID=3\r\n[Surfaces]\r\nActiveID=2\r\n"},
        {"an empty file", "", "[Surfaces]\r\nActiveID=3\r\n"},
    };
    for (const RewriteCase& c : cases) {
        WriteAll(JobFile(), c.before);
        CJobSettingsFile settings = Settings();
        ASSERT_TRUE(settings.WriteInt("Surfaces", "ActiveID", 3)) << c.name;
        EXPECT_EQ(ReadAll(JobFile()), c.after) << c.name;
        // Reads through the object that wrote, so the new value must be visible without making
        // another one.
        EXPECT_EQ(settings.ReadInt("Surfaces", "ActiveID", -1), 3) << c.name;
        EXPECT_EQ(Names(jobFolder_), std::set<std::string>{"smith.JOB"}) << c.name;
    }
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(JobSettingsFileTest, AMissingFileIsCreatedInItsDocumentedCase)
{
    CJobSettingsFile settings = Settings();
    // The first write creates the file and the section, the second appends to that section, and
    // the third adds a section at the end. The expected bytes therefore follow the order of the
    // calls.
    ASSERT_TRUE(settings.WriteString("Surfaces", "Name", "Top soil"));
    ASSERT_TRUE(settings.WriteInt("Surfaces", "ActiveID", -12));
    ASSERT_TRUE(settings.WriteString("Views", "Plan", ""));
    EXPECT_EQ(ReadAll(JobFile()), "[Surfaces]\r\nName=Top soil\r\nActiveID=-12\r\n[Views]\r\nPlan=\r\n");
    EXPECT_EQ(settings.ReadString("Surfaces", "Name", ""), "Top soil");
    EXPECT_EQ(settings.ReadInt("Surfaces", "ActiveID", 0), -12);
    // A key with an empty value is present, so the result is the empty text and not the default.
    EXPECT_EQ(settings.ReadString("Views", "Plan", "default"), "");
}

TEST_F(JobSettingsFileTest, AFileCopiedFromWindowsIsRewrittenInItsCase)
{
    // The name differs from "smith.JOB" in both parts. Writing to the default spelling would leave
    // two settings files side by side.
    WriteAll(jobFolder_ / "SMITH.job", "[Surfaces]\r\nActiveID=1\r\n");
    CJobSettingsFile settings = Settings();
    EXPECT_EQ(settings.FilePath(), (jobFolder_ / "SMITH.job").string());
    ASSERT_TRUE(settings.WriteInt("Surfaces", "ActiveID", 5));
    EXPECT_EQ(Names(jobFolder_), std::set<std::string>{"SMITH.job"});
    EXPECT_EQ(ReadAll(jobFolder_ / "SMITH.job"), "[Surfaces]\r\nActiveID=5\r\n");
}

TEST_F(JobSettingsFileTest, TextsThatWouldBreakTheLinesAreRefused)
{
    WriteAll(JobFile(), "[Surfaces]\nActiveID=1\n");
    CJobSettingsFile settings = Settings();
    // Written as it stands, this value would end its line early and start a section [Other].
    EXPECT_FALSE(settings.WriteString("Surfaces", "ActiveID", "1\n[Other]"));
    EXPECT_FALSE(settings.WriteString("Surfaces", "Active\rID", "1"));
    EXPECT_FALSE(settings.WriteString("Surf\naces", "ActiveID", "1"));
    // With '=' in the key, the line "Active=ID=1" would be read back as the key "Active" with the
    // value "ID=1".
    EXPECT_FALSE(settings.WriteString("Surfaces", "Active=ID", "1"));
    // The bare line feeds show that the file was not rewritten at all, since a rewrite would have
    // made them CR LF.
    EXPECT_EQ(ReadAll(JobFile()), "[Surfaces]\nActiveID=1\n");
}

// The one message shown, which starts with the text and holds the reason after a line break.
void ExpectMessage(const ScriptedUiServices& ui, const std::string& start, const std::string& reason)
{
    // A failed ASSERT leaves only this function, not the calling test. It is still needed, because
    // reading the first message of an empty list would be undefined.
    ASSERT_EQ(ui.Messages().size(), 1u);
    const std::string& message = ui.Messages()[0];
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with the text.
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_NE(message.find("\n"), std::string::npos) << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
}

// A job name whose settings file fits a file name but no temporary file of it does.
const std::string kLongJob(240, 'j');

TEST_F(JobSettingsFileTest, ATmpFileThatCannotBeMadeIsShownAndTheFileStays)
{
    // 240 letters and ".JOB" make 244 characters, within the usual limit of 255 for a file name.
    // ".qmsave-" brings that to 252, and the rest of the temporary name goes past the limit.
    const fs::path jobFile = jobFolder_ / (kLongJob + ".JOB");
    WriteAll(jobFile, "[Surfaces]\nActiveID=1\n");
    EXPECT_FALSE(CJobSettingsFile("", JobFolder(), kLongJob).WriteInt("Surfaces", "ActiveID", 3));
    ExpectMessage(ui_, "Failed to open TMP file " + jobFile.string() + ".qmsave-",
                  std::strerror(ENAMETOOLONG));
    EXPECT_EQ(ReadAll(jobFile), "[Surfaces]\nActiveID=1\n");
    EXPECT_EQ(Names(jobFolder_), std::set<std::string>{jobFile.filename().string()});
}

TEST_F(JobSettingsFileTest, AJobFileThatCannotBeCreatedIsShown)
{
    // The same long name, but with no file there beforehand. The failure is then reported as one
    // of creating the JOB file, not of opening a TMP file.
    EXPECT_FALSE(CJobSettingsFile("", JobFolder(), kLongJob).WriteInt("Surfaces", "ActiveID", 3));
    ExpectMessage(ui_, "Failed to create JOB file " + JobFolder() + kLongJob + ".JOB\n",
                  std::strerror(ENAMETOOLONG));
    EXPECT_TRUE(fs::is_empty(jobFolder_));
}

TEST_F(JobSettingsFileTest, AFailedWriteIsShownAndTheFileStays)
{
    WriteAll(JobFile(), "[Surfaces]\nActiveID=1\n");
    {
        // The 100-character value cannot fit in 16 bytes, so the write fails part of the way. The
        // inner block ends the limit before the files are examined.
        const test::FileSizeLimit limit(16);
        EXPECT_FALSE(Settings().WriteString("Surfaces", "Name", std::string(100, 'n')));
    }
    ExpectMessage(ui_, "Failed to write TMP file " + JobFile().string() + ".qmsave-", std::strerror(EFBIG));
    EXPECT_EQ(ReadAll(JobFile()), "[Surfaces]\nActiveID=1\n");
    EXPECT_EQ(Names(jobFolder_), std::set<std::string>{"smith.JOB"});
}

TEST_F(JobSettingsFileTest, AFolderInTheFilesPlaceIsNotReplaced)
{
    // A folder can be found under the name like a file, so the check has to be for a regular file
    // and not just for existence.
    fs::create_directory(JobFile());
    EXPECT_FALSE(Settings().WriteInt("Surfaces", "ActiveID", 3));
    ExpectMessage(ui_, "Failed to read JOB file " + JobFile().string() + "\n", "not a regular file");
    EXPECT_TRUE(fs::is_directory(JobFile()));
}

TEST_F(JobSettingsFileTest, ALinkThatAnotherUserPutsInASharedJobFolderIsNotWrittenThrough)
{
    // The test needs a process running as somebody else, because a user's own links would not show
    // the case. Where there is no such user, it is skipped.
    const std::optional<test::SecondUser> intruder = test::SecondUser::Get();
    if (!intruder)
        GTEST_SKIP() << test::kNoSecondUser;
    // The user's own file, in a folder only the user can enter.
    const fs::path privateFolder = folder_ / "home";
    fs::create_directory(privateFolder);
    ASSERT_EQ(::chmod(privateFolder.c_str(), 0700), 0);
    const fs::path ownFile = privateFolder / ".profile";
    WriteAll(ownFile, "mine\n");
    ASSERT_EQ(::chmod(ownFile.c_str(), 0600), 0);
    // A job folder that every user may write to, where the other user leaves a settings file open to
    // all and links at the names of temporary files.
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0711), 0);
    // The folder above was set to 0711, which lets the other user pass through it but not list it.
    // This one is open for creating files as well.
    ASSERT_EQ(::chmod(jobFolder_.c_str(), 0777), 0);
    // The second "sh" fills $0, so the folder arrives as $1. Passing it as an argument keeps its
    // characters from being read as shell text.
    ASSERT_TRUE(intruder->Run(
        {"sh", "-c", "cd \"$1\" && printf '[Surfaces]\\nActiveID=1\\n' > smith.JOB && chmod 0777 smith.JOB",
         "sh", JobFolder()}));
    // Each link has a name that could easily be chosen for a temporary file and points at the
    // user's own file.
    for (const char* link : {"smith.TMP", "smith.tmp", "smith.JOB.tmp"})
        ASSERT_TRUE(intruder->Run({"ln", "-s", ownFile.string(), (jobFolder_ / link).string()})) << link;

    // This runs as the owner of the linked file, so the system would not refuse a write through a
    // link. Only the way the temporary file is made protects that file.
    ASSERT_TRUE(Settings().WriteInt("Surfaces", "ActiveID", 3));

    EXPECT_EQ(ReadAll(ownFile), "mine\n");
    struct stat own {};
    ASSERT_EQ(::stat(ownFile.c_str(), &own), 0);
    // The mask drops the file type bits and leaves the permission bits, so a changed mode would
    // show even with unchanged contents.
    EXPECT_EQ(own.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadAll(JobFile()), "[Surfaces]\r\nActiveID=3\r\n");
    for (const char* link : {"smith.TMP", "smith.tmp", "smith.JOB.tmp"})
        EXPECT_TRUE(fs::is_symlink(jobFolder_ / link)) << link;
}

TEST_F(JobSettingsFileTest, WhatIsNoSettingsFileIsNeitherReadNorReplaced)
{
    // std::function lets a row hold either a lambda or a plain function. The size 100LL << 30 is
    // 107374182400 bytes, so the shift has to be done in 64 bits.
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> make;
    } cases[] = {
        {"a sparse file of 100 GB",
         [](const fs::path& path) { return test::MakeSparseFile(path, 100LL << 30); }},
        {"a FIFO", test::MakeFifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away what the previous case made. In the first round there is nothing to remove,
        // which is not an error for this function.
        fs::remove(JobFile());
        ASSERT_TRUE(c.make(JobFile()));
        // Asks about the name without opening it, since opening a FIFO for reading can wait for a
        // writer.
        const fs::file_status before = fs::symlink_status(JobFile());
        ui_.ClearRecords();
        // Opening a FIFO without a writer could hang the test, so both calls run inside this
        // helper and its result is checked.
        EXPECT_TRUE(test::ReturnsWithoutAWriter(JobFile(), [&] {
            EXPECT_EQ(Settings().ReadInt("Surfaces", "ActiveID", 42), 42);
            EXPECT_FALSE(Settings().WriteInt("Surfaces", "ActiveID", 3));
        }));
        // One message comes from the read and one from the write. The read reports the failure and
        // still returns its default of 42.
        ASSERT_EQ(ui_.Messages().size(), 2u);
        for (const std::string& message : ui_.Messages())
            EXPECT_EQ(message.rfind("Failed to read JOB file " + JobFile().string(), 0), 0u) << message;
        EXPECT_EQ(fs::symlink_status(JobFile()).type(), before.type());
        EXPECT_EQ(Names(jobFolder_), std::set<std::string>{"smith.JOB"});
    }
}

TEST_F(JobSettingsFileTest, AReadOnlyFileIsNotReplaced)
{
    WriteAll(JobFile(), "[Surfaces]\nActiveID=1\n");
    // The folder stays writable, and on POSIX systems that is enough to rename another file over
    // this one. The refusal must therefore come from looking at the file's own mode.
    ASSERT_EQ(::chmod(JobFile().c_str(), 0444), 0);
    EXPECT_FALSE(Settings().WriteInt("Surfaces", "ActiveID", 3));
    // The failure comes at the replacing step, when the temporary file already exists. The check
    // of the names below shows that it is removed again.
    ExpectMessage(
        ui_, "Failed to replace JOB file " + JobFile().string() + " with " + JobFile().string() + ".qmsave-",
        "Cannot write the file " + JobFile().string() + ": it is read-only");
    EXPECT_EQ(ReadAll(JobFile()), "[Surfaces]\nActiveID=1\n");
    EXPECT_EQ(Names(jobFolder_), std::set<std::string>{"smith.JOB"});
}

}  // namespace
}  // namespace qm
