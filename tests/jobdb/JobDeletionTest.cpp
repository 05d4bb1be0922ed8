/*
 * Checks which files belong to a job and that deleting the job removes those and nothing else. The
 * fixture fills one folder with the files of several jobs whose names overlap, and the tests
 * compare the folder's listing before and after with lists written out by hand. DeleteJob is
 * followed through its whole path: job name from the source, file list, confirmation question,
 * then deletion with a status text per file. Answers are queued in the scripted UI before the
 * call, since the question is asked while it runs.
 */
#include "jobdb/JobDeletion.h"

#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

// Jobs smith, smithy, str (named like the extension of a job's string folders) and jones share a
// folder whose name holds a dot.
const std::vector<std::string> kSmithFiles = {
    "LAYERS.smith", "Smith.mde", "db.smith",  "lots.smith", "smith AuditTrail.rtf",
    "smith.JOB",    "smith.des", "smith.str", "str.smith"};
// smith.str and str.smith are absent here on purpose: both belong to smith, although "str" appears
// in their names.
const std::vector<std::string> kStrFiles = {"LAYERS.str", "db.str", "roads.str", "str.JOB", "str.des"};
// Near misses for smith: smithy only begins with the name, and smith.jones has smith as its stem
// but belongs to jones through its extension.
const std::vector<std::string> kOtherFiles = {"db.smithy", "smithy.des", "db.jones", "smith.jones", "notes"};

std::set<std::string> Names(const fs::path& folder)
{
    // Subfolders are listed as well as files, which is how the survival of smith.cab gets noticed.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class JobDeletionTest : public ::testing::Test {
protected:
    JobDeletionTest() : jobFolder_(folder_ / "j.smith")
    {
        fs::create_directory(jobFolder_);
        for (const auto* files : {&kSmithFiles, &kStrFiles, &kOtherFiles}) {
            for (const std::string& name : *files)
                std::ofstream(jobFolder_ / name) << name;
        }
        // A folder, not a file, under the job's stem; it has to outlive the deletion of smith.
        fs::create_directory(jobFolder_ / "smith.cab");
    }

    std::string JobFolder() const { return jobFolder_.string() + "/"; }

    // Gives the full paths in the order ListJobFiles is expected to return them. The sort compares
    // bytes, so capitals come first: LAYERS.smith, Smith.mde, db.smith.
    std::vector<std::string> Paths(std::vector<std::string> names) const
    {
        std::sort(names.begin(), names.end());
        for (std::string& name : names)
            name = JobFolder() + name;
        return names;
    }

    // Starts from everything the constructor made and takes out the deleted names, so an empty
    // list means an untouched folder.
    std::set<std::string> NamesWithout(const std::vector<std::string>& deleted) const
    {
        std::set<std::string> names;
        for (const auto* files : {&kSmithFiles, &kStrFiles, &kOtherFiles})
            names.insert(files->begin(), files->end());
        names.insert("smith.cab");
        for (const std::string& name : deleted)
            names.erase(name);
        return names;
    }

    test::TempFolder folder_;
    fs::path jobFolder_;
    ScriptedUiServices ui_;
};

TEST_F(JobDeletionTest, JobFileExtensions)
{
    for (const char* extension : {"des", "DES", "JOB", "job", "str", "tnwtemp", "LandGradingParameters", "o",
                                  "C01", "u99", "m00", "SPL", "spl"}) {
        EXPECT_TRUE(IsJobFileExtension(extension)) << extension;
    }
    // The numbered extensions need one of certain letters and exactly two digits: C01 passes
    // above, while C1, C001 and X01 fail. "smith" and "db" are no job file extensions either,
    // although they occur in the names of point files.
    for (const char* extension : {"smith", "", "C1", "C001", "X01", "Cab1", "db"})
        EXPECT_FALSE(IsJobFileExtension(extension)) << extension;
}

TEST_F(JobDeletionTest, ListsOnlyTheJobsOwnFiles)
{
    EXPECT_EQ(ListJobFiles(JobFolder(), "smith"), Paths(kSmithFiles));
    // The letter case of the job name makes no difference to the files found.
    EXPECT_EQ(ListJobFiles(JobFolder(), "SMITH"), Paths(kSmithFiles));
    EXPECT_EQ(ListJobFiles(JobFolder(), "str"), Paths(kStrFiles)) << "smith.str is smith's";
    EXPECT_EQ(ListJobFiles(JobFolder(), "jones"), Paths({"db.jones", "smith.jones"}));
    EXPECT_EQ(ListJobFiles(JobFolder(), "nobody"), std::vector<std::string>());
}

TEST_F(JobDeletionTest, TheConfirmationListsTheFilesThatWillGo)
{
    // The question shows bare file names, without the folder.
    EXPECT_EQ(DeleteConfirmation(Paths({"db.smith", "smith.des"})),
              "Are you sure - DATA WILL BE LOST FOREVER ?\n\ndb.smith\nsmith.des");

    // 23 files, f100 to f122: the first 20, up to f119, are named and the rest become "and 3
    // more". Counting from 100 keeps the numbers three digits wide, so name order and number order
    // agree.
    std::vector<std::string> many;
    for (int i = 0; i < 23; ++i)
        many.push_back(JobFolder() + "f" + std::to_string(100 + i) + ".smith");
    std::string expected = "Are you sure - DATA WILL BE LOST FOREVER ?\n";
    for (int i = 0; i < 20; ++i)
        expected += "\nf" + std::to_string(100 + i) + ".smith";
    expected += "\nand 3 more";
    EXPECT_EQ(DeleteConfirmation(many), expected);
}

TEST_F(JobDeletionTest, DeleteJobRemovesExactlyTheConfirmedFiles)
{
    ui_.QueueAnswer(Answer::Ok);
    EXPECT_TRUE(DeleteJob(JobFolder() + "db.smith"));

    ASSERT_EQ(ui_.Questions().size(), 1u);
    // The user must have been shown the same list that is then deleted.
    EXPECT_EQ(ui_.Questions()[0].text, DeleteConfirmation(Paths(kSmithFiles)));
    EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::OkCancel);
    EXPECT_EQ(Names(jobFolder_), NamesWithout(kSmithFiles));
    // One status text per file in sorted order, then an empty one that clears the line: ten texts
    // for smith's nine files.
    std::vector<std::string> statuses;
    for (const std::string& path : Paths(kSmithFiles))
        statuses.push_back("file " + path);
    statuses.push_back("");
    EXPECT_EQ(ui_.StatusTexts(), statuses);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(JobDeletionTest, DeletingAJobNamedLikeAnExtensionLeavesTheOtherJobs)
{
    ui_.QueueAnswer(Answer::Ok);
    EXPECT_TRUE(DeleteJob(JobFolder() + "db.str"));
    EXPECT_EQ(Names(jobFolder_), NamesWithout(kStrFiles));
}

TEST_F(JobDeletionTest, TheJobComesFromTheSourcesFileName)
{
    // The source need not exist: neither "smith" nor "smith.tnw" is in the folder. The job is the
    // extension in LAYERS.smith, but the stem in smith.tnw.
    for (const char* source : {"smith", "smith.tnw", "LAYERS.smith"}) {
        ui_.ClearRecords();
        // No answer is queued here, and the unanswered question counts as a cancel.
        EXPECT_FALSE(DeleteJob(JobFolder() + source)) << "cancelled";
        ASSERT_EQ(ui_.Questions().size(), 1u) << source;
        EXPECT_EQ(ui_.Questions()[0].text, DeleteConfirmation(Paths(kSmithFiles))) << source;
    }
    EXPECT_EQ(Names(jobFolder_), NamesWithout({}));
}

TEST_F(JobDeletionTest, CancelDeletesNothing)
{
    ui_.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(DeleteJob(JobFolder() + "db.smith"));
    EXPECT_EQ(Names(jobFolder_), NamesWithout({}));
    EXPECT_TRUE(ui_.StatusTexts().empty());
}

TEST_F(JobDeletionTest, NothingToDeleteUnusableNamesAndNoFilesAreShown)
{
    struct Case {
        std::string source;
        std::string message;
    };
    // These sources fail before the question is asked: no file name at all, a job name with a
    // wildcard, or a usable name that matches no file. The wildcard cases matter most, as a "*"
    // taken literally as a pattern would match other jobs' files.
    const Case cases[] = {
        {"", "Nothing to delete"},
        {JobFolder(), "Nothing to delete"},
        {JobFolder() + "db.*",
         "The job name \"*\" cannot be used: it holds a wildcard (* ? [ ]), a separator or a "
         "control character"},
        {JobFolder() + "db.sm?th", "The job name \"sm?th\" cannot be used: it holds a wildcard (* ? [ ]), a "
                                   "separator or a control character"},
        {JobFolder() + "db.[a-z]*",
         "The job name \"[a-z]*\" cannot be used: it holds a wildcard (* ? [ ]), a "
         "separator or a control character"},
        {JobFolder() + "db.nobody", "No files " + JobFolder() + "*.nobody found"},
    };
    for (const Case& c : cases) {
        ui_.ClearRecords();
        EXPECT_FALSE(DeleteJob(c.source)) << c.source;
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{c.message}) << c.source;
        EXPECT_TRUE(ui_.Questions().empty()) << c.source;
    }
    EXPECT_EQ(Names(jobFolder_), NamesWithout({}));
}

TEST_F(JobDeletionTest, AFailedDeletionIsShownAndTheOthersAreStillDeleted)
{
    // The missing file stands in the middle, so the removal of smith.des proves that the loop
    // carries on after a failure.
    const std::vector<std::string> paths = {JobFolder() + "db.smith", JobFolder() + "gone.smith",
                                            JobFolder() + "smith.des"};
    EXPECT_FALSE(DeleteJobFiles(paths));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"The delete file function failed error# 2 source " +
                                                       JobFolder() + "gone.smith"});
    EXPECT_FALSE(fs::exists(jobFolder_ / "db.smith"));
    EXPECT_FALSE(fs::exists(jobFolder_ / "smith.des"));
    // The status text is set for the file that fails too, and the line is still cleared at the
    // end.
    EXPECT_EQ(ui_.StatusTexts(),
              (std::vector<std::string>{"file " + paths[0], "file " + paths[1], "file " + paths[2], ""}));
}

}  // namespace
}  // namespace qm
