/*
 * Runs CreateNewJob on real files in a temporary folder and checks the returned flag, the messages
 * the scripted UI recorded and what the folder holds afterwards. The fixture makes the job folder
 * anew for each test, so no test relies on files left by another. An empty point file counts as
 * free to use, while one with content blocks the job and has to survive untouched.
 */
#include "jobdb/JobCreation.h"

#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr char kReserved[] =
    "The job name you wish to use is a reserved word.\nYou will have to use another name";

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class JobCreationTest : public ::testing::Test {
protected:
    // jobFolder_ is built from folder_, so folder_ has to stay declared first: members are
    // initialised in declaration order.
    JobCreationTest() : jobFolder_(folder_ / "j.smith") { fs::create_directory(jobFolder_); }

    std::string JobFolder() const { return jobFolder_.string() + "/"; }

    test::TempFolder folder_;
    fs::path jobFolder_;
    ScriptedUiServices ui_;
};

TEST_F(JobCreationTest, ANewJobGetsAnEmptyPointFile)
{
    for (const char* name : {"db.smith", "survey.tnw"}) {
        EXPECT_TRUE(CreateNewJob(JobFolder() + name)) << name;
        // Ends the test when the file is missing, because file_size would throw on the next line.
        ASSERT_TRUE(fs::is_regular_file(jobFolder_ / name)) << name;
        EXPECT_EQ(fs::file_size(jobFolder_ / name), 0u) << name;
    }
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(JobCreationTest, AnExistingEmptyPointFileProceeds)
{
    // The temporary stream closes at the end of its statement and leaves a zero-byte file.
    for (const char* name : {"db.smith", "DB.JONES"})
        std::ofstream(jobFolder_ / name);
    EXPECT_TRUE(CreateNewJob(JobFolder() + "db.smith"));
    EXPECT_TRUE(CreateNewJob(JobFolder() + "db.jones"));
    EXPECT_EQ(Names(jobFolder_), (std::set<std::string>{"DB.JONES", "db.smith"}))
        << "an empty file in another case is taken, not doubled";
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(JobCreationTest, AJobWithPointsIsRefused)
{
    std::ofstream(jobFolder_ / "db.smith") << "points";
    std::ofstream(jobFolder_ / "DB.Jones") << "points";
    EXPECT_FALSE(CreateNewJob(JobFolder() + "db.smith"));
    EXPECT_FALSE(CreateNewJob(JobFolder() + "db.jones"));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>(2, "Job already exists. use File Open"));
    // Still the 6 bytes of "points", so the refusal did not truncate the file.
    EXPECT_EQ(fs::file_size(jobFolder_ / "db.smith"), 6u);
    EXPECT_EQ(Names(jobFolder_), (std::set<std::string>{"DB.Jones", "db.smith"}));
}

TEST_F(JobCreationTest, ReservedNamesAreRefused)
{
    // The reserved word counts as an extension (db.CON) and as a stem (prn.tnw), in upper, lower
    // or mixed case.
    for (const char* name : {"db.CON", "db.con", "db.Nul", "prn.tnw", "db.aux"}) {
        ui_.ClearRecords();
        EXPECT_FALSE(CreateNewJob(JobFolder() + name)) << name;
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kReserved}) << name;
    }
    EXPECT_TRUE(fs::is_empty(jobFolder_));
}

TEST_F(JobCreationTest, NamesThatCannotNameAJobAreRefused)
{
    EXPECT_FALSE(CreateNewJob(JobFolder() + "db.sm*th"));
    EXPECT_FALSE(CreateNewJob(JobFolder() + "backup.cab"));
    // Guards the two index accesses below.
    ASSERT_EQ(ui_.Messages().size(), 2u);
    EXPECT_NE(ui_.Messages()[0].find("wildcard"), std::string::npos) << ui_.Messages()[0];
    EXPECT_NE(ui_.Messages()[1].find("is not a job"), std::string::npos) << ui_.Messages()[1];
    EXPECT_TRUE(fs::is_empty(jobFolder_));
}

TEST_F(JobCreationTest, AFileThatCannotBeCreatedIsShown)
{
    // The folder "missing" is never made, so opening the file fails whatever the job name.
    const std::string path = JobFolder() + "missing/db.smith";
    EXPECT_FALSE(CreateNewJob(path));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Failed to create file " + path});
}

}  // namespace
}  // namespace qm
