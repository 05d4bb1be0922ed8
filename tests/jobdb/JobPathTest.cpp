/*
 * Checks the functions that take a job's file names apart and put them together again. Most tests
 * walk a table of inputs and print the offending input on failure, so one wrong row does not hide
 * the others. The results are mostly plain text worked out from the path, but the description path
 * also depends on which files exist, so that test puts a real file in a temporary folder.
 */
#include "jobdb/JobPath.h"

#include "platform/ProgramFolders.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace qm {
namespace {

struct PathCase {
    const char* given;
    const char* expected;
};

TEST(JobPath, GetJobPathNamesThePointFileFromTheFileNameOnly)
{
    // The folder must not influence the choice: in "/home/a.tnw/smith" the ending belongs to a
    // folder, so the name still becomes "db.smith". With an extension, the extension is kept as
    // the job, so "smith.job" gives "db.job".
    const PathCase cases[] = {
        {"/tmp/x/j.smith/smith", "/tmp/x/j.smith/db.smith"},
        {"/tmp/x/j.smith/smith.job", "/tmp/x/j.smith/db.job"},
        {"/jobs/db.smith", "/jobs/db.smith"},
        {"/jobs/DB.Smith", "/jobs/DB.Smith"},
        {"/jobs/backup.cab", "/jobs/backup.cab"},
        {"/jobs/survey.tnw", "/jobs/survey.tnw"},
        {"/jobs/SURVEY.TNW", "/jobs/SURVEY.TNW"},
        {"/home/a.tnw/smith", "/home/a.tnw/db.smith"},
        {"/home/old.cab.d/smith", "/home/old.cab.d/db.smith"},
        {"smith", "db.smith"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(GetJobPath(c.given), c.expected) << c.given;
}

TEST(JobPath, SplitJobPathTakesTheJobFromTheFileName)
{
    struct SplitCase {
        const char* path;
        const char* folder;
        const char* job;
        bool collector;
    };
    // The "db." prefix matches in either case, while the job keeps its own case. The split is at
    // the first dot, so "db.a.b" gives the job "a.b".
    const SplitCase jobs[] = {
        {"/tmp/x/j.smith/db.smith", "/tmp/x/j.smith/", "smith", false},
        {"/home/j.smith/DB.jones", "/home/j.smith/", "jones", false},
        {"/jobs/survey.tnw", "/jobs/", "survey", true},
        {"/jobs/Survey.TNW", "/jobs/", "Survey", true},
        {"db.a.b", "", "a.b", false},
    };
    for (const SplitCase& c : jobs) {
        const std::optional<JobPathParts> parts = SplitJobPath(c.path);
        ASSERT_TRUE(parts) << c.path;
        EXPECT_EQ(parts->drive, "") << c.path;
        EXPECT_EQ(parts->folder, c.folder) << c.path;
        EXPECT_EQ(parts->job, c.job) << c.path;
        EXPECT_EQ(parts->collector, c.collector) << c.path;
    }
    // Here "db." stands only in a folder name, or the job part beside "db." or ".tnw" is empty.
    for (const char* notAJob : {"/home/j.smith/LAYERS.smith", "/home/db.smith/", "/home/db.smith/x",
                                "/jobs/db.", "/jobs/.tnw", "/jobs/backup.cab", ""}) {
        EXPECT_FALSE(SplitJobPath(notAJob)) << notAJob;
    }
}

TEST(JobPath, DescriptionPathBesideThePointFile)
{
    EXPECT_EQ(DescriptionPath("/tmp/x/j.smith/db.smith"), "/tmp/x/j.smith/smith.des");
    EXPECT_EQ(DescriptionPath("/tmp/x/j.smith/survey.tnw"), "/tmp/x/j.smith/survey.des");
    EXPECT_EQ(DescriptionPath("/tmp/x/j.smith/backup.cab"), "");

    test::TempFolder folder;
    // Only the upper-case file exists, so joining the folder, job and extension would wrongly give
    // "smith.des".
    std::ofstream(folder / "SMITH.DES") << "x";
    EXPECT_EQ(DescriptionPath(folder.Folder() + "db.smith"), folder.Folder() + "SMITH.DES")
        << "a file copied from Windows is found in its case";
}

TEST(JobPath, OpenInitialFileNameFromTheMostRecentFile)
{
    const PathCase cases[] = {
        {"/home/j.smith/db.smith", "/home/j.smith/db.*"},
        {"/Jobs/DB.SMITH", "/Jobs/db.*"},
        {"/jobs/Survey.tnw", "/jobs/survey.*"},
        {"/jobs/smith", "/jobs/db.*"},
        {"smith", "db.*"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(OpenInitialFileName(c.given), c.expected) << c.given;

    // With an empty base folder the next check would compare against a bare relative path, so the
    // test stops first.
    ASSERT_FALSE(BaseFolder().empty());
    EXPECT_EQ(OpenInitialFileName(""), BaseFolder() + "Tutor/db.*");
}

TEST(JobPath, ReservedJobNames)
{
    for (const char* reserved : {"con", "CON", "Nul", "prn", "aux"})
        EXPECT_TRUE(IsReservedJobName(reserved)) << reserved;
    // The whole name is compared: "cons" and "con1" begin with a reserved name and are still free.
    for (const char* free : {"smith", "cons", "co", "", "con1"})
        EXPECT_FALSE(IsReservedJobName(free)) << free;
}

TEST(JobPath, UsableJobNames)
{
    for (const char* usable : {"smith", "a.b", "job 2", "caf\xE9"})
        EXPECT_TRUE(IsUsableJobName(usable)) << usable;
    for (const char* unusable : {"", "*", "sm?th", "[ab]", "a]", "a/b", "a\\b", "..", ".", "C:", "x\ty"})
        EXPECT_FALSE(IsUsableJobName(unusable)) << unusable;
    EXPECT_NE(UnusableJobNameMessage("s*").find("\"s*\""), std::string::npos);
}

}  // namespace
}  // namespace qm
