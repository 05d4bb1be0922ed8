/*
 * Checks how the launcher finds, starts and reports on an external program, by putting small shell
 * scripts where it looks: the file the profile names and the folders on PATH. A script writes what
 * it was given to output.txt, and WaitForRun reads that back, because a started tool runs on its
 * own beside the test. The fixture gives every test its own folders and profile. A test that sets
 * PATH again does so in a ScopedEnvironment, and keeps /usr/bin and /bin on it whenever a script
 * has to run.
 */
#include "shell/QtToolLauncher.h"

#include "document/SiblingTools.h"
#include "platform/Profile.h"
#include "platform/ProgramFolders.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

using Arguments = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kTool = "qmtoolprobe";
constexpr const char* kProbeVariable = "QM_TOOL_PROBE";

void WriteFile(const fs::path& path, const std::string& text, fs::perms permissions)
{
    // The stream is a temporary, so the file is written and closed at the end of this statement;
    // Linux refuses to execute a file that is still open for writing.
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, permissions);
}

// What a started fake tool saw: the label of its copy, its working folder, the value of
// QM_TOOL_PROBE, and its arguments.
struct ToolRun {
    std::string label;
    std::string workingFolder;
    std::string probe;
    Arguments arguments;
};

// Waits up to ten seconds for the file a fake tool writes when it has run, and reads its
// NUL-separated fields.
std::optional<ToolRun> WaitForRun(const fs::path& output)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The file appears by a rename when it is complete, so its being there is enough and no half
    // written one is read.
    while (!fs::exists(output)) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream stream(output, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::vector<std::string> fields;
    std::size_t start = 0;
    // A NUL ends each field, the last included, so empty arguments are kept: a, an empty one and b
    // arrive as a NUL NUL b NUL and give three fields.
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    if (fields.size() < 3)
        return std::nullopt;
    return ToolRun{fields[0], fields[1], fields[2], Arguments(fields.begin() + 3, fields.end())};
}

// Temporary folders for fake tools, a profile of the test's own, PATH narrowed to the shell's
// folders, and a scripted user interface.
class QtToolLauncherTest : public ::testing::Test {
protected:
    void SetUp() override { Profile::SetLocationForTests((temp_ / "profile.ini").string()); }
    void TearDown() override { Profile::SetLocationForTests(""); }

    // A folder of the temporary folder, made when needed, with a trailing '/'.
    std::string Folder(const std::string& name) const
    {
        fs::create_directories(temp_ / name);
        return (temp_ / name).string() + "/";
    }

    // A shell script that writes its label, working folder, QM_TOOL_PROBE and arguments,
    // NUL-separated, to output.txt of the temporary folder (through a rename, so the file appears
    // whole).
    std::string WriteFakeTool(const std::string& folder, const std::string& name, const std::string& label,
                              fs::perms permissions = fs::perms(0755)) const
    {
        // The quoted "$@" keeps arguments whole, the NUL after each cannot occur inside one, and
        // pwd -P prints the folder with links resolved. The label and the output path stand
        // between single quotes in the script, so neither may contain one.
        const std::string output = (temp_ / "output.txt").string();
        const std::string script =
            "#!/bin/sh\n"
            "{ printf '%s\\0' '" +
            label +
            "' \"$(pwd -P)\" \"$QM_TOOL_PROBE\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; "
            "done; } > '" +
            output + ".part' && mv '" + output + ".part' '" + output + "'\n";
        WriteFile(folder + name, script, permissions);
        return folder + name;
    }

    fs::path Output() const { return temp_ / "output.txt"; }

    // Members are destroyed in reverse order: PATH is put back first, and the folder with the
    // tools is removed last.
    test::TempFolder temp_;
    ScriptedUiServices ui_;
    // The folders of the shell's commands stay on PATH so that the fake tools run.
    test::ScopedEnvironment path_{"PATH", std::string("/usr/bin:/bin")};
};

std::string WithoutTrailingSlash(std::string folder)
{
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

TEST_F(QtToolLauncherTest, AToolOnPathGetsEveryArgumentExactlyAndRunsInTheProgramFolder)
{
    const std::string tools = Folder("tools");
    const std::string tool = WriteFakeTool(tools, kTool, "path");
    test::ScopedEnvironment path("PATH", tools + ":/usr/bin:/bin");
    QtToolLauncher launcher;
    // Constructing a launcher is enough to make it the current one; nothing has to register it.
    ASSERT_EQ(&ToolLauncher::Current(), &launcher);

    // Apart from the plain 2, these hold what a shell command line would split, expand or drop if
    // it were not quoted: quotation marks, spaces, an empty argument, a line break, a variable and
    // a wildcard.
    const Arguments arguments = {
        "/jobs/site \"north\", a b/job", "it's", "", "two\nlines", "$HOME", "*", "2"};
    const ToolLaunchResult result = launcher.Launch(kTool, arguments);
    EXPECT_EQ(result.status, ToolLaunchStatus::Launched) << result.reason;
    EXPECT_EQ(result.path, tool);

    const std::optional<ToolRun> run = WaitForRun(Output());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->label, "path");
    ASSERT_FALSE(ProgramFolder().empty());
    EXPECT_EQ(run->workingFolder, WithoutTrailingSlash(ProgramFolder()));
    EXPECT_EQ(run->arguments, arguments);
}

TEST_F(QtToolLauncherTest, TheProfilesFullPathComesBeforePath)
{
    const std::string onPath = Folder("on path");
    WriteFakeTool(onPath, kTool, "path");
    // The file has another name than the tool, so it can be found through the profile alone. Both
    // scripts write the same output file, and the label tells which one ran.
    const std::string elsewhere = WriteFakeTool(Folder("elsewhere"), "probe tool", "profile");
    ASSERT_TRUE(Profile::Instance().WriteProfileString("Tools", kTool, elsewhere));
    test::ScopedEnvironment path("PATH", onPath + ":/usr/bin:/bin");
    QtToolLauncher launcher;

    const ToolLaunchResult result = launcher.Launch(kTool, {"a,b"});
    EXPECT_EQ(result.status, ToolLaunchStatus::Launched) << result.reason;
    EXPECT_EQ(result.path, elsewhere);
    const std::optional<ToolRun> run = WaitForRun(Output());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->label, "profile");
    EXPECT_EQ(run->arguments, Arguments{"a,b"});
}

TEST_F(QtToolLauncherTest, EnvironmentEntriesReachTheTool)
{
    const std::string tools = Folder("tools");
    WriteFakeTool(tools, kTool, "path");
    test::ScopedEnvironment path("PATH", tools + ":/usr/bin:/bin");
    test::ScopedEnvironment inherited(kProbeVariable, std::string("inherited"));
    QtToolLauncher launcher;
    launcher.SetEnvironmentEntry(kProbeVariable, "first");
    // A second entry of the same name replaces the first and wins over the inherited value too;
    // the space and the semicolon must arrive as they are.
    launcher.SetEnvironmentEntry(kProbeVariable, "/run/user/1000/qm relay; 1");

    ASSERT_EQ(launcher.Launch(kTool, {}).status, ToolLaunchStatus::Launched);
    const std::optional<ToolRun> run = WaitForRun(Output());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->probe, "/run/user/1000/qm relay; 1");
    EXPECT_TRUE(run->arguments.empty());
    // This program's own environment is left alone.
    EXPECT_STREQ(std::getenv(kProbeVariable), "inherited");
}

TEST_F(QtToolLauncherTest, AMissingToolIsReportedWithThePlacesLookedIn)
{
    const std::string first = Folder("first");
    const std::string second = Folder("second");
    // A folder of the tool's name is no tool.
    fs::create_directory(second + kTool);
    // The doubled colon makes an empty entry between the two folders, and the second folder comes
    // without its trailing slash, so both forms pass through the search.
    test::ScopedEnvironment path("PATH", first + "::" + WithoutTrailingSlash(second));
    // Names a file that is not there, so that the result has to report all three places: the
    // profile's file, the program folder and PATH.
    const std::string missing = (temp_ / "gone" / kTool).string();
    ASSERT_TRUE(Profile::Instance().WriteProfileString("Tools", kTool, missing));
    QtToolLauncher launcher;

    ToolLaunchResult result = launcher.Launch(kTool, {"x"});
    EXPECT_EQ(result.status, ToolLaunchStatus::NotFound);
    EXPECT_EQ(result.searched.namedByProfile, missing);
    EXPECT_EQ(result.searched.programFolder, ProgramFolder());
    EXPECT_TRUE(result.searched.path);
    EXPECT_FALSE(fs::exists(Output()));

    // A PATH of no folders is not looked in, and an empty key names no file.
    ASSERT_TRUE(Profile::Instance().WriteProfileString("Tools", kTool, ""));
    // Split at the colons this leaves nothing but empty entries, so searched.path turns false,
    // where the PATH above, with two real folders, gave true.
    test::ScopedEnvironment emptyPath("PATH", std::string("::"));
    result = launcher.Launch(kTool, {"x"});
    EXPECT_EQ(result.status, ToolLaunchStatus::NotFound);
    EXPECT_EQ(result.searched.namedByProfile, "");
    EXPECT_FALSE(result.searched.path);
}

TEST_F(QtToolLauncherTest, AFileThatMayNotBeExecutedIsPassedOverAndReportedWhenNothingElseIsFound)
{
    const std::string plain = Folder("plain");
    const std::string tools = Folder("tools");
    const std::string notExecutable = WriteFakeTool(plain, kTool, "plain", fs::perms(0644));
    // PATH holds just the folder with the 0644 file, so that file is the best the search can
    // offer, and the result names it.
    test::ScopedEnvironment onlyPlain("PATH", plain);
    QtToolLauncher launcher;

    ToolLaunchResult result = launcher.Launch(kTool, {});
    EXPECT_EQ(result.status, ToolLaunchStatus::NotExecutable);
    EXPECT_EQ(result.path, notExecutable);
    EXPECT_FALSE(fs::exists(Output()));

    const std::string executable = WriteFakeTool(tools, kTool, "tools");
    {
        // The file that may not be executed comes first on PATH and the executable one second, so
        // the search has to go on past the first match.
        test::ScopedEnvironment both("PATH", plain + ":" + tools + ":/usr/bin:/bin");
        result = launcher.Launch(kTool, {});
        EXPECT_EQ(result.status, ToolLaunchStatus::Launched);
        EXPECT_EQ(result.path, executable);
        const std::optional<ToolRun> run = WaitForRun(Output());
        ASSERT_TRUE(run);
        EXPECT_EQ(run->label, "tools");
    }

    // A file the profile names is the tool, executable or not.
    ASSERT_TRUE(Profile::Instance().WriteProfileString("Tools", kTool, notExecutable));
    // An executable tool of the right name is on PATH again and still is not used: a path in the
    // profile settles the matter without a further search.
    test::ScopedEnvironment both("PATH", tools + ":/usr/bin:/bin");
    result = launcher.Launch(kTool, {});
    EXPECT_EQ(result.status, ToolLaunchStatus::NotExecutable);
    EXPECT_EQ(result.path, notExecutable);
}

TEST_F(QtToolLauncherTest, AnExecutableThatCannotBeStartedGivesTheReason)
{
    const std::string tools = Folder("tools");
    // No "#!" line and no machine code: the system refuses to execute it.
    WriteFile(tools + kTool, "plain words\n", fs::perms(0755));
    test::ScopedEnvironment path("PATH", tools);
    QtToolLauncher launcher;

    const ToolLaunchResult result = launcher.Launch(kTool, {});
    EXPECT_EQ(result.status, ToolLaunchStatus::FailedToStart);
    EXPECT_EQ(result.path, tools + kTool);
    // The wording is the system's own for the error ENOEXEC. The status alone would not show that
    // the cause reaches the caller.
    EXPECT_NE(result.reason.find("Exec format error"), std::string::npos) << result.reason;
}

TEST_F(QtToolLauncherTest, TheCommandsStartTheInstalledToolsAndReportAMissingOne)
{
    const std::string tools = Folder("tools");
    WriteFakeTool(tools, "qmcomm32", "comm");
    // Not mentioned again, but it must live through the test, as the command below is given no
    // launcher and depends on the current one.
    QtToolLauncher launcher;
    {
        test::ScopedEnvironment path("PATH", tools + ":/usr/bin:/bin");
        EXPECT_TRUE(RunCommunicationTool());
        const std::optional<ToolRun> run = WaitForRun(Output());
        ASSERT_TRUE(run);
        EXPECT_EQ(run->label, "comm");
        EXPECT_TRUE(run->arguments.empty());
        EXPECT_TRUE(ui_.Messages().empty());
    }
    // However many folders PATH holds, the line names none of them.
    std::string folders;
    for (int i = 0; i < 40; ++i)
        folders += (folders.empty() ? "" : ":") + Folder("empty" + std::to_string(i));
    test::ScopedEnvironment path("PATH", folders);
    EXPECT_FALSE(RunCommunicationTool());
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{"Problem running qmcomm32.exe\nThe tool qmcomm32 is not "
                                       "installed: looked for through the key \"qmcomm32\" of the "
                                       "profile section \"Tools\", in " +
                                       ProgramFolder() + " and on PATH."});
}

}  // namespace
}  // namespace qm
