/*
 * Checks how the program finds its folders: the base folder from the program's own path, the help
 * file from the base folder, and the Variable folder from the environment, the profile or the base
 * folder. The tests of the Variable folder work on process-wide state, the QM_VARIABLE_DIR
 * variable and the profile's location, and they reset the location at their end.
 */
#include "platform/ProgramFolders.h"

#include "platform/Profile.h"

#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace qm {
namespace {

TEST(ProgramFolders, TheBaseFolderIsTheParentOfTheProgramsFolder)
{
    struct Case {
        const char* programPath;
        const char* expected;
    };
    // A doubled slash counts as one separator. The root is its own parent, so /quillmark gives /
    // just as /bin/quillmark does, and a bare name has no folder to give.
    const Case cases[] = {
        {"/opt/quillmark/bin/quillmark", "/opt/quillmark/"},
        {"/opt/quillmark/bin//quillmark", "/opt/quillmark/"},
        {"/bin/quillmark", "/"},
        {"/quillmark", "/"},
        {"quillmark", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseFolderOf(c.programPath), c.expected) << c.programPath;
}

TEST(ProgramFolders, TheProgramFolderHoldsTheRunningExecutable)
{
    const std::string program = ProgramFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), '/');
    // equivalent compares the files themselves, not the spelling of their paths; /proc/self/exe is
    // Linux's link to the running executable.
    EXPECT_TRUE(std::filesystem::equivalent(program + "platform_tests", "/proc/self/exe"));

    // The build puts the programs in <build>/bin/: the base folder is <build>/.
    const std::string base = BaseFolder();
    EXPECT_EQ(program, base + "bin/");
    EXPECT_EQ(HelpFilePath(), base + "Help/qm.hlp");
}

TEST(ProgramFolders, TheVariableFolderComesFromTheEnvironmentThenTheProfileThenTheBaseFolder)
{
    test::TempFolder folder;
    const auto profilePath = folder / "Quillmark.ini";
    Profile::SetLocationForTests(profilePath.string());

    {
        test::ScopedEnvironment forTests("QM_VARIABLE_DIR", std::nullopt);
        EXPECT_EQ(VariableFolder(), BaseFolder() + "Variable/");

        ASSERT_TRUE(
            Profile::Instance().WriteProfileString("Options", "VariableFolder", "/srv/quillmark/Var"));
        EXPECT_EQ(VariableFolder(), "/srv/quillmark/Var/");
        // A value that already ends in a slash must not gain a second one.
        ASSERT_TRUE(
            Profile::Instance().WriteProfileString("options", "variablefolder", "/srv/quillmark/Var/"));
        EXPECT_EQ(VariableFolder(), "/srv/quillmark/Var/");
    }
    {
        // The test runs' own folder wins over the profile.
        test::ScopedEnvironment forTests("QM_VARIABLE_DIR", "/tmp/qm-variable");
        EXPECT_EQ(VariableFolder(), "/tmp/qm-variable/");
    }
    {
        // An empty variable counts as unset, so the profile's value, written in the first block,
        // decides.
        test::ScopedEnvironment forTests("QM_VARIABLE_DIR", "");
        EXPECT_EQ(VariableFolder(), "/srv/quillmark/Var/");
    }
    Profile::SetLocationForTests("");
}

TEST(ProgramFolders, TheDefaultRuleFindsTheVariableFolderTheBuildMakes)
{
    // The test runs name the build's Variable folder, <build>/Variable, in QM_VARIABLE_DIR; the
    // program's own rule must find the same folder.
    const char* forTests = std::getenv("QM_VARIABLE_DIR");
    if (!forTests || !std::filesystem::is_directory(forTests))
        GTEST_SKIP() << "QM_VARIABLE_DIR does not name the build's Variable folder";
    // Copied now, because the pointer from getenv may not survive the change to the environment
    // below.
    const std::string expected = forTests;

    test::TempFolder folder;
    Profile::SetLocationForTests((folder / "Quillmark.ini").string());
    test::ScopedEnvironment unset("QM_VARIABLE_DIR", std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(VariableFolder(), expected));
    Profile::SetLocationForTests("");
}

}  // namespace
}  // namespace qm
