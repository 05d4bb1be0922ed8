/*
 * Checks that the commands which start companion tools hand the launcher the right tool name and
 * arguments, and tell the user why when a start fails. A recording launcher takes the launches and
 * returns whatever result a test sets, while scripted user interface services collect messages and
 * answer questions. One table of commands drives the same checks for an ordinary job, for a job
 * whose name looks like an option, and for failed starts. Further tests follow the state around a
 * launch: the pending import mark of the document and the application-wide flag for a running
 * electronic stadia.
 */
#include "document/SiblingTools.h"

#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/ToolLauncher.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingToolLauncher.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::MakeRecord;
using test::RecordBytes;
using test::WriteBytes;
using test::WriteJob;
using Arguments = std::vector<std::string>;

// A folder name that a command line would split or unquote: blanks, quotes, commas, a backslash.
constexpr const char* kAwkwardFolder = "site \"north\", a\\b";

// Path and error text stay empty, because no file was found to run. As the messages below show,
// the search holds the path set in the profile, the folder looked in and whether PATH was looked
// through.
ToolLaunchResult NotFoundIn(ToolSearch searched)
{
    return {ToolLaunchStatus::NotFound, {}, {}, std::move(searched)};
}

// Both results carry the path of qmkimport even where a test launches another tool. The message
// takes the tool's name from the command and the path from the result, hence texts such as
// "qmkrawexp at /opt/tools/qmkimport" below.
const ToolLaunchResult kNotExecutable{ToolLaunchStatus::NotExecutable, "/opt/tools/qmkimport", {}, {}};
const ToolLaunchResult kFailedToStart{
    ToolLaunchStatus::FailedToStart, "/opt/tools/qmkimport", "Exec format error", {}};

// The job "job" (db.job) and the collector job "site1" (site1.tnw) in a folder of an awkward name,
// with a scripted user interface, a recording tool launcher and a profile of their own.
class SiblingToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the write on the next line, which would otherwise land in whichever
        // profile was in use.
        Profile::SetLocationForTests((temp_ / "profile.ini").string());
        Profile::Instance().WriteProfileInt("Options", "Coordinate Order", 0);
        std::filesystem::create_directory(JobFolderPath());
        WriteJob(JobFolderPath(), "job", {MakeRecord(1, 100.0, 200.0)});
        WriteBytes(JobFolderPath() / "site1.tnw", RecordBytes({MakeRecord(7, 1.0, 2.0)}));
        // This flag belongs to the application and outlives a test, so it is reset here and again
        // in TearDown; a leftover 1 would make the next electronic stadia start ask a question.
        ApplicationOptions::Current().stadiaRunning = 0;
    }
    void TearDown() override
    {
        ApplicationOptions::Current().stadiaRunning = 0;
        Profile::SetLocationForTests("");
    }

    std::filesystem::path JobFolderPath() const { return temp_ / kAwkwardFolder; }
    // Ends in a slash, the form in which the tools get the folder, so a test makes the job's path
    // by appending the job name.
    std::string JobFolder() const { return JobFolderPath().string() + "/"; }

    // Opens the job of the point file and gives it the distance input unit; the opening's texts are
    // cleared from the records.
    void Open(CQm1Doc& doc, const std::string& pointFile, int distanceInputUnit)
    {
        // A failed assertion leaves just this helper: the calling test is marked as failed but
        // still runs on.
        ASSERT_TRUE(doc.OnOpenDocument((JobFolderPath() / pointFile).string()));
        doc.m_modes.distanceInputUnit = distanceInputUnit;
        ui_.ClearRecords();
    }

    test::TempFolder temp_;
    ScriptedUiServices ui_;
    // Installs itself as the current launcher for as long as it lives, which is how the commands
    // reach it without being handed it.
    RecordingToolLauncher launcher_;
};

// One row of the table that several tests loop over. The expected arguments are a function, since
// they depend on where the job lies and on its settings; a row ignores the parameters its tool
// does not get.
struct CommandCase {
    const char* name;
    // Gives true when the tool was started and false when it was not.
    std::function<bool(CQm1Doc&)> run;
    const char* tool;
    // The arguments for a job at path (drive + folder + job), folder and job, of that collector
    // flag and distance input unit.
    std::function<Arguments(const std::string& path, const std::string& folder, const std::string& job,
                            const std::string& collector, const std::string& unit)>
        arguments;
    // The first line of the failure message when the tool is not found.
    const char* problem;
};

// Fixes the mode, so that RunDataEntryTool fits the one-parameter shape of the table. The mode is
// captured by value because the returned function outlives this call.
std::function<bool(CQm1Doc&)> DataEntry(DataEntryMode mode)
{
    return [mode](CQm1Doc& doc) { return RunDataEntryTool(doc, mode); };
}

// The five data entry rows share one layout of six arguments: mode word, an empty argument,
// folder, job path, collector flag and unit. The empty one has to be passed on too, since dropping
// it would shift the four behind it. The word is held as a bare pointer, so it must outlive the
// table; the rows pass literals.
std::function<Arguments(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&)>
DataEntryArguments(const char* word)
{
    return [word](const std::string& path, const std::string& folder, const std::string&,
                  const std::string& collector,
                  const std::string& unit) { return Arguments{word, "", folder, path, collector, unit}; };
}

// The table is a local static, built on the first call and shared by the tests that loop over it,
// which hold references into it.
const std::vector<CommandCase>& Commands()
{
    static const std::vector<CommandCase> commands = {
        {"import", RunImportTool, "qmkimport",
         [](auto& path, auto&, auto&, auto&, auto& unit) {
             // With the job path "F/job" and unit "2" this gives {"F/job", "2"}; neither the
             // folder nor the collector flag is passed.
             return Arguments{path, unit};
         },
         "Problem running QmkImport.exe"},
        {"traverse", DataEntry(DataEntryMode::Traverse), "qmkdataentry", DataEntryArguments("traverse"),
         "Problem running QmkDataEntry.exe"},
        {"electronic stadia", DataEntry(DataEntryMode::ElectronicStadia), "qmkdataentry",
         DataEntryArguments("stadia"), "Problem running QmkDataEntry.exe"},
        {"field levels", DataEntry(DataEntryMode::FieldLevels), "qmkdataentry",
         DataEntryArguments("levelbook"), "Problem running QmkDataEntry.exe"},
        {"reduced levels", DataEntry(DataEntryMode::ReducedLevels), "qmkdataentry",
         DataEntryArguments("levelsheet"), "Problem running QmkDataEntry.exe"},
        {"traditional stadia", DataEntry(DataEntryMode::TraditionalStadia), "qmkdataentry",
         DataEntryArguments("traditional"), "Problem running QmkDataEntry.exe"},
        {"raw import", RunRawImportTool, "qmrawimp",
         [](auto& path, auto&, auto&, auto& collector, auto& unit) {
             // Differs from the import row by the collector flag between path and unit. The
             // failure line of this row holds a number instead of a program name, and 2 fits just
             // the not-found status, so a test using this row's text must set that result.
             return Arguments{path, collector, unit};
         },
         "error no 2"},
        {"raw export", RunRawExportTool, "qmkrawexp",
         [](auto& path, auto&, auto&, auto&, auto&) { return Arguments{path}; },
         "Problem running QmkRawExp.exe"},
        {"communication", [](CQm1Doc&) { return RunCommunicationTool(); }, "qmcomm32",
         [](auto&, auto&, auto&, auto&, auto&) { return Arguments{}; }, "Problem running qmcomm32.exe"},
    };
    return commands;
}

// The blanks, quotes, commas and backslash of the folder name must arrive unchanged, which works
// because each value is its own list element and is never joined into a command line that would
// need quoting.
TEST_F(SiblingToolsTest, EveryCommandStartsItsToolWithEachValueAsOneArgument)
{
    CQm1Doc doc;
    Open(doc, "db.job", 2);
    for (const CommandCase& command : Commands()) {
        SCOPED_TRACE(command.name);
        // The launcher keeps the launches of earlier rows, so the check is for one more than
        // before, not for one.
        const std::size_t before = launcher_.Launches().size();
        EXPECT_TRUE(command.run(doc));
        ASSERT_EQ(launcher_.Launches().size(), before + 1);
        const RecordingToolLauncher::RecordedLaunch& launch = launcher_.Launches().back();
        EXPECT_EQ(launch.tool, command.tool);
        // db.job is not a collector job, hence "0"; "2" is the unit given to Open, written as
        // decimal text.
        EXPECT_EQ(launch.arguments, command.arguments(JobFolder() + "job", JobFolder(), "job", "0", "2"));
    }
    EXPECT_TRUE(ui_.Messages().empty());
    // Electronic stadia starts once in this loop, with the running flag still 0, so not even that
    // row asks.
    EXPECT_TRUE(ui_.Questions().empty());
    EXPECT_TRUE(doc.OnCloseDocument());
}

// Makes a folder the current folder for its lifetime.
class ScopedCurrentFolder {
public:
    // The old folder is read in the initializer, before the body changes it. The current folder is
    // shared by the whole process, so it has to be put back for later tests, and the old one must
    // still exist when the destructor returns to it.
    explicit ScopedCurrentFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(previous_); }
    // A copy would go back to the old folder a second time, at the end of its own life.
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// A job named like an option, "-x", in a folder named like one, "-jobs", opened through a path
// relative to the temporary folder, which is the current folder meanwhile.
class OptionLikeJobTest : public SiblingToolsTest {
protected:
    void SetUp() override
    {
        // The base comes first: it sets the profile location and resets the stadia flag before a
        // job is opened.
        SiblingToolsTest::SetUp();
        std::filesystem::create_directory(temp_ / "-jobs");
        WriteJob(temp_ / "-jobs", "-x", {MakeRecord(1, 100.0, 200.0)});
        // The job's name is the part after "db.", so this file belongs to the job "-x", just as
        // db.job belongs to "job".
        ASSERT_TRUE(doc_.OnOpenDocument("-jobs/db.-x"));
        // Confirms what the tests build on: the document keeps the folder relative, so an absolute
        // path among the arguments must have been made by the command.
        ASSERT_EQ(doc_.GetJobFolder(), "-jobs/");
        doc_.m_modes.distanceInputUnit = 2;
        ui_.ClearRecords();
    }
    void TearDown() override
    {
        // The document closes before the base class resets the profile location.
        EXPECT_TRUE(doc_.OnCloseDocument());
        SiblingToolsTest::TearDown();
    }

    // Built after the base class's temp_ and destroyed before it, so the process has left the
    // temporary folder by the time that goes. doc_ comes after it, so its relative path resolves
    // for as long as it lives.
    ScopedCurrentFolder current_{temp_.Path()};
    CQm1Doc doc_;
};

TEST_F(OptionLikeJobTest, EveryToolGetsTheJobsPathsAbsolute)
{
    // The path is made absolute from the current folder, which POSIX systems report with symbolic
    // links resolved, while temp_ may be reached through one. The canonical form makes both sides
    // agree.
    const std::string folder = std::filesystem::canonical(temp_ / "-jobs").string() + "/";
    for (const CommandCase& command : Commands()) {
        SCOPED_TRACE(command.name);
        const std::size_t before = launcher_.Launches().size();
        EXPECT_TRUE(command.run(doc_));
        ASSERT_EQ(launcher_.Launches().size(), before + 1);
        const Arguments& arguments = launcher_.Launches().back().arguments;
        EXPECT_EQ(arguments, command.arguments(folder + "-x", folder, "-x", "0", "2"));
        // A leading dash would let a tool take a path for an option. The empty argument of the
        // data entry rows passes this check as well.
        for (const std::string& argument : arguments)
            EXPECT_FALSE(argument.starts_with('-')) << argument;
    }
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(OptionLikeJobTest, WithoutACurrentFolderARelativePathGetsDotSlashInFront)
{
    {
        std::filesystem::create_directory(temp_ / "gone");
        // The folder is entered first and deleted afterwards, which POSIX systems allow; from then
        // on the current folder cannot be determined, so no absolute path can be formed. The inner
        // scope ends before the expectations, returning to temp_, so TearDown closes the job from
        // a folder that exists.
        const ScopedCurrentFolder gone(temp_ / "gone");
        std::filesystem::remove(temp_ / "gone");
        EXPECT_TRUE(RunRawExportTool(doc_));
        EXPECT_TRUE(RunDataEntryTool(doc_, DataEntryMode::Traverse));
    }
    // "-jobs/" and "-x" become "./-jobs/-x": still relative, yet no longer starting with a dash.
    // The folder argument gets the same prefix.
    EXPECT_EQ(launcher_.Launches(),
              (std::vector<RecordingToolLauncher::RecordedLaunch>{
                  {"qmkrawexp", {"./-jobs/-x"}},
                  {"qmkdataentry", {"traverse", "", "./-jobs/", "./-jobs/-x", "0", "2"}}}));
}

TEST_F(SiblingToolsTest, ACollectorJobPassesCollectorFlagOne)
{
    CQm1Doc doc;
    // Opening a .tnw file makes this a collector job, with the file's stem as its name. The unit
    // 14 has two digits, which shows that the number is written out whole.
    Open(doc, "site1.tnw", 14);
    ASSERT_TRUE(doc.IsCollectorJob());
    ASSERT_TRUE(RunDataEntryTool(doc, DataEntryMode::FieldLevels));
    ASSERT_TRUE(RunRawImportTool(doc));
    ASSERT_EQ(launcher_.Launches().size(), 2u);
    // The same job gives "1" in the fifth place for data entry, but in the second place for raw
    // import, whose list has no word or folder.
    EXPECT_EQ(launcher_.Launches()[0].arguments,
              (Arguments{"levelbook", "", JobFolder(), JobFolder() + "site1", "1", "14"}));
    EXPECT_EQ(launcher_.Launches()[1].arguments, (Arguments{JobFolder() + "site1", "1", "14"}));
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(SiblingToolsTest, EveryFailedStartShowsItsProblemAndWhyTheToolDidNotStart)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    // Three places to look in and no path set in the profile, so the message lists the key, the
    // folder and PATH. NotFound is also what makes the raw import row's "error no 2" come true.
    launcher_.SetResult(NotFoundIn({"", "/opt/qm/bin/", true}));
    for (const CommandCase& command : Commands()) {
        SCOPED_TRACE(command.name);
        // Each row is compared with a list of exactly one message, so the texts of the row before
        // have to go.
        ui_.ClearRecords();
        EXPECT_FALSE(command.run(doc));
        const std::string tool = command.tool;
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{
                                      std::string(command.problem) + "\nThe tool " + tool +
                                      " is not installed: looked for through the key \"" + tool +
                                      "\" of the profile section \"Tools\", in /opt/qm/bin/ and on PATH."});
    }
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(SiblingToolsTest, TheSecondLineSaysWhyAFoundToolDidNotStart)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    // The rows show how the search sentence is put together: one place ends it, two are joined by
    // "and", three by a comma and then "and". A path set in the profile appears in brackets behind
    // the key and is not a place of its own. In the last row there is no error text, so the
    // sentence stops after "started" without a colon.
    const struct {
        ToolLaunchResult result;
        const char* message;
    } cases[] = {
        {NotFoundIn({}),
         "Problem running QmkRawExp.exe\nThe tool qmkrawexp is not installed: looked for through "
         "the key \"qmkrawexp\" of the profile section \"Tools\"."},
        {NotFoundIn({"/opt/missing/qmkrawexp", "/opt/qm/bin/", true}),
         "Problem running QmkRawExp.exe\nThe tool qmkrawexp is not installed: looked for through the key "
         "\"qmkrawexp\" of the profile section \"Tools\" (set to /opt/missing/qmkrawexp), in /opt/qm/bin/ "
         "and on PATH."},
        {NotFoundIn({"", "/opt/qm/bin/", false}),
         "Problem running QmkRawExp.exe\nThe tool qmkrawexp is not installed: looked for through the key "
         "\"qmkrawexp\" of the profile section \"Tools\" and in /opt/qm/bin/."},
        {NotFoundIn({"", "", true}),
         "Problem running QmkRawExp.exe\nThe tool qmkrawexp is not installed: looked for through the key "
         "\"qmkrawexp\" of the profile section \"Tools\" and on PATH."},
        {kNotExecutable, "Problem running QmkRawExp.exe\nThe tool qmkrawexp at /opt/tools/qmkimport is not "
                         "executable."},
        {kFailedToStart,
         "Problem running QmkRawExp.exe\nThe tool qmkrawexp at /opt/tools/qmkimport could not be "
         "started: Exec format error."},
        {{ToolLaunchStatus::FailedToStart, "/opt/tools/qmkrawexp", {}, {}},
         "Problem running QmkRawExp.exe\nThe tool qmkrawexp at /opt/tools/qmkrawexp could not be started."},
    };
    for (const auto& [result, message] : cases) {
        SCOPED_TRACE(message);
        ui_.ClearRecords();
        launcher_.SetResult(result);
        EXPECT_FALSE(RunRawExportTool(doc));
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{message});
    }
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(SiblingToolsTest, RawImportReportsTheErrnoStyleNumberOfTheFailure)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    // The numbers are those of the errno values ENOENT (2), EACCES (13) and ENOEXEC (8) on POSIX
    // systems. They follow from the status alone, which is all that ToolErrorNumber takes.
    const struct {
        ToolLaunchResult result;
        const char* firstLine;
    } cases[] = {{NotFoundIn({}), "error no 2\n"},
                 {kNotExecutable, "error no 13\n"},
                 {kFailedToStart, "error no 8\n"}};
    for (const auto& [result, firstLine] : cases) {
        ui_.ClearRecords();
        launcher_.SetResult(result);
        EXPECT_FALSE(RunRawImportTool(doc));
        ASSERT_EQ(ui_.Messages().size(), 1u);
        // The line break is part of the comparison, so "error no 2" cannot match the start of a
        // longer number such as 25. What follows it is covered by the tests above.
        EXPECT_EQ(ui_.Messages()[0].substr(0, std::string(firstLine).size()), firstLine);
    }
    EXPECT_EQ(ToolErrorNumber(ToolLaunchStatus::Launched), 0);
    EXPECT_TRUE(doc.OnCloseDocument());
}

// A launcher that notes the document's state when the tool would start.
class ObservingLauncher final : public ToolLauncher {
public:
    // Takes the place of the fixture's recording launcher, so launches made meanwhile do not show
    // up in launcher_.
    explicit ObservingLauncher(std::function<void()> observe) : observe_(std::move(observe))
    {
        ToolLauncher::Install(this);
    }
    // Installs no launcher instead of putting back the one before, so after this object is gone a
    // test should not expect further launches to reach launcher_.
    ~ObservingLauncher() override { ToolLauncher::Install(nullptr); }
    ObservingLauncher(const ObservingLauncher&) = delete;
    ObservingLauncher& operator=(const ObservingLauncher&) = delete;

    ToolLaunchResult Launch(const std::string&, const Arguments&) override
    {
        // Runs before the result is returned, so the observer sees what the command had done by
        // the moment of the start and nothing it does afterwards.
        observe_();
        return {ToolLaunchStatus::Launched, {}, {}, {}};
    }

private:
    std::function<void()> observe_;
};

TEST_F(SiblingToolsTest, ImportWritesTheFoldersAndMarksThePendingImportBeforeTheToolStarts)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    const std::filesystem::path folders = JobFolderPath() / "job.str";
    // The file is absent at first, so finding it during the launch shows that the import command
    // wrote it.
    ASSERT_FALSE(std::filesystem::exists(folders));
    // Starting values that a correct run must replace: if the launcher were never called, -1 and
    // false would fail the checks below.
    int pendingAtStart = -1;
    bool foldersAtStart = false;
    {
        ObservingLauncher observer([&] {
            pendingAtStart = doc.m_importPending;
            foldersAtStart = std::filesystem::exists(folders);
        });
        EXPECT_TRUE(RunImportTool(doc));
    }
    EXPECT_EQ(pendingAtStart, 1);
    EXPECT_TRUE(foldersAtStart);
    // The import stays pending until the tool reports back.
    EXPECT_EQ(doc.m_importPending, 1);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(SiblingToolsTest, AFailedImportLeavesNothingPending)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    launcher_.SetResult(kFailedToStart);
    EXPECT_FALSE(RunImportTool(doc));
    // The mark is set before the launch, as the test above shows, so a failed start has to take it
    // back; otherwise the document would go on waiting for an import that never began.
    EXPECT_EQ(doc.m_importPending, 0);
    ASSERT_EQ(launcher_.Launches().size(), 1u);
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{"Problem running QmkImport.exe\nThe tool qmkimport at "
                                       "/opt/tools/qmkimport could not be started: Exec format "
                                       "error."});
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(SiblingToolsTest, ImportIsNotStartedWhenTheFoldersCannotBeWritten)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    // A folder in the place of <job>.str cannot be replaced by the file.
    std::filesystem::create_directory(JobFolderPath() / "job.str");
    EXPECT_FALSE(RunImportTool(doc));
    // The order matters here: the folders are written first, and a failure there ends the command
    // before the launcher is called or the import marked.
    EXPECT_TRUE(launcher_.Launches().empty());
    EXPECT_EQ(doc.m_importPending, 0);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    const std::string& message = ui_.Messages()[0];
    const std::string heading =
        "The string folders of the job job could not be written, so the import tool was "
        "not started:\n";
    // The heading is compared exactly; of the rest, just the file name is looked for, so the
    // wording of the reason may vary.
    EXPECT_EQ(message.substr(0, heading.size()), heading);
    EXPECT_NE(message.find("job.str"), std::string::npos) << message;
    std::filesystem::remove(JobFolderPath() / "job.str");
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(SiblingToolsTest, ElectronicStadiaAsksBeforeASecondInstanceAndNoStartsNothing)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    // A reference to the very flag the commands change, so each check below reads its current
    // value.
    int& stadiaRunning = ApplicationOptions::Current().stadiaRunning;

    EXPECT_TRUE(RunDataEntryTool(doc, DataEntryMode::ElectronicStadia));
    EXPECT_TRUE(ui_.Questions().empty());
    EXPECT_EQ(stadiaRunning, 1);

    // The flag is 1 now, so the next start asks. Answers are queued before the call because the
    // question is answered while the command runs.
    ui_.QueueAnswer(Answer::No);
    EXPECT_FALSE(RunDataEntryTool(doc, DataEntryMode::ElectronicStadia));
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(
        ui_.Questions()[0].text,
        "An Instance of Electronic Stadia is already runningDo you really wish to run another instance ?");
    EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::YesNo);
    // Still the one launch from the first start: the answer No returns false without reaching the
    // launcher and leaves the flag at 1.
    EXPECT_EQ(launcher_.Launches().size(), 1u);
    EXPECT_EQ(stadiaRunning, 1);

    ui_.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(RunDataEntryTool(doc, DataEntryMode::ElectronicStadia));
    EXPECT_EQ(ui_.Questions().size(), 2u);
    EXPECT_EQ(launcher_.Launches().size(), 2u);
    EXPECT_EQ(stadiaRunning, 1);

    // The other modes neither ask nor touch the flag when they start.
    EXPECT_TRUE(RunDataEntryTool(doc, DataEntryMode::TraditionalStadia));
    EXPECT_EQ(ui_.Questions().size(), 2u);
    EXPECT_EQ(stadiaRunning, 1);
    // Confirms that the two queued answers covered the questions asked.
    EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(doc.OnCloseDocument());
}

// After a failed start the flag goes to 0 for both stadia modes, even for the traditional one,
// which does not set it when it starts. The other three modes leave it as it was.
TEST_F(SiblingToolsTest, AFailedStadiaStartClearsTheRunningFlag)
{
    CQm1Doc doc;
    Open(doc, "db.job", 1);
    int& stadiaRunning = ApplicationOptions::Current().stadiaRunning;
    // The flag after each mode failed to start with the flag set.
    const struct {
        DataEntryMode mode;
        int flagAfter;
    } cases[] = {
        {DataEntryMode::ElectronicStadia, 0}, {DataEntryMode::TraditionalStadia, 0},
        {DataEntryMode::Traverse, 1},         {DataEntryMode::FieldLevels, 1},
        {DataEntryMode::ReducedLevels, 1},
    };
    launcher_.SetResult(kNotExecutable);
    for (const auto& [mode, flagAfter] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Set again for each row, since the stadia rows clear it.
        stadiaRunning = 1;
        ui_.ClearRecords();
        // With the flag at 1 electronic stadia is the one mode that asks. An answer queued for
        // another mode would stay unused and could be taken by a later question.
        if (mode == DataEntryMode::ElectronicStadia)
            ui_.QueueAnswer(Answer::Yes);
        EXPECT_FALSE(RunDataEntryTool(doc, mode));
        EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
        EXPECT_EQ(stadiaRunning, flagAfter);
        EXPECT_EQ(ui_.Messages(),
                  std::vector<std::string>{"Problem running QmkDataEntry.exe\nThe tool qmkdataentry "
                                           "at /opt/tools/qmkimport is not executable."});
    }
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST(ToolLauncher, TheRecordingLauncherIsInstalledForItsLifetimeAndTheDefaultStartsNothing)
{
    ScriptedUiServices ui;
    {
        // The inner block limits the recorder's life, so the second half of the test runs with no
        // launcher installed.
        RecordingToolLauncher recorder;
        ASSERT_EQ(&ToolLauncher::Current(), &recorder);
        EXPECT_TRUE(RunCommunicationTool());
        EXPECT_EQ(recorder.Launches(),
                  (std::vector<RecordingToolLauncher::RecordedLaunch>{{"qmcomm32", {}}}));
    }
    EXPECT_TRUE(ui.Messages().empty());
    // Without a launcher installed no tool is found.
    const ToolLaunchResult result = ToolLauncher::Current().Launch("qmcomm32", {"a"});
    EXPECT_EQ(result.status, ToolLaunchStatus::NotFound);
    EXPECT_FALSE(RunCommunicationTool());
    // Just the profile key is named, because this search reports neither a folder nor PATH.
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{"Problem running qmcomm32.exe\nThe tool qmcomm32 is not "
                                       "installed: looked for through the key \"qmcomm32\" of the "
                                       "profile section \"Tools\"."});
}

}  // namespace
}  // namespace qm
