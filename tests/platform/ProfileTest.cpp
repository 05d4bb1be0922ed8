/*
 * Exercises the settings store through real files: most tests write an INI text into a temporary
 * folder, build a Profile on its path, then compare both what the getters return and the exact
 * bytes left on disk. Reads go through GetProfileString and GetProfileInt with a fallback for
 * missing entries. Writes report success as a bool, leave a message in LastError on failure and
 * reach the file before they return, so a test can look at it at once. The last two tests cover
 * how the standard path follows the environment and how the process-wide instance is moved to
 * another file and back.
 */
#include "platform/Profile.h"

#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace qm {
namespace {

// Binary mode hands back line ends as stored, so the comparisons can tell "\r\n" from "\n".
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before a Profile opens it. The parent folder has to exist already.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Written by hand as a user or an older version may leave it: Windows line ends, a comment, a line
// that is no setting, a key outside any section, a section that appears twice in another case.
const char* const kFixture = "; Quillmark settings\r\n"
                             "stray=before any section\r\n"
                             "[Options]\r\n"
                             "Coordinate Order=1\r\n"
                             "Bearing Input= 2 \r\n"
                             "VERSION=1.07 beta \r\n"
                             "\r\n"
                             "[ScreenText]\r\n"
                             "ScreenTextFont=Courier New\r\n"
                             "ScreenTextHeight=12abc\r\n"
                             "not a setting line\r\n"
                             "\r\n"
                             "[options]\r\n"
                             "Distance Input=3\r\n"
                             "Bearing Input=9\r\n";

TEST(Profile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    test::TempFolder folder;
    WriteText(folder / "Quillmark.ini", kFixture);
    const Profile profile((folder / "Quillmark.ini").string());

    struct StringCase {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Each expected value other than "none" differs from the fallback, so a lookup that misses
    // cannot pass as a hit. The two sections named Options are searched as one: "Distance Input"
    // is found only in the second, while "bearing input" stands in both and gives " 2 ", not "9".
    const StringCase strings[] = {
        {"Options", "VERSION", "1.07 beta "},  // the value as stored, its trailing blank included
        {"options", "bearing input", " 2 "},   // the first of two entries wins
        {"SCREENTEXT", "screentextfont", "Courier New"},
        {"Options", "Distance Input", "3"},  // from the second "options" section
        {"Options", "stray", "none"},        // outside any section
        {"ScreenText", "not a setting line", "none"},
        {"Backup", "Path", "none"},
    };
    for (const StringCase& c : strings)
        EXPECT_EQ(profile.GetProfileString(c.section, c.key, "none"), c.expected)
            << c.section << "/" << c.key;

    EXPECT_EQ(profile.GetProfileInt("OPTIONS", "coordinate order", -1), 1);
    // The stored text is " 2 ": the string getter keeps the blanks, the number getter skips them.
    EXPECT_EQ(profile.GetProfileInt("Options", "Bearing Input", -1), 2);
    // "12abc" is no whole number, so this 12 is the fallback passed in, not the leading digits of
    // the stored text.
    EXPECT_EQ(profile.GetProfileInt("Screentext", "ScreenTextHeight", 12), 12);
    EXPECT_EQ(profile.GetProfileString("Options", "Distance Output"), "");
    EXPECT_TRUE(profile.LastError().empty());
}

TEST(Profile, WritesKeepTheFileAndTheSpellingOfExistingEntries)
{
    test::TempFolder folder;
    const auto path = folder / "Quillmark.ini";
    WriteText(path, kFixture);
    Profile profile(path.string());

    // The file spells this key "Coordinate Order" under "[Options]". The write must find it in
    // spite of the case, change the value only and keep that spelling.
    EXPECT_TRUE(profile.WriteProfileInt("options", "COORDINATE ORDER", 0));
    // A new key joins the first section that matches, after its last setting and before the blank
    // line that closes it, not the later "[options]".
    EXPECT_TRUE(profile.WriteProfileString("Options", "Distance Output", "2"));
    EXPECT_TRUE(profile.WriteProfileString("screentext", "ScreenTextHeight", "14"));
    // No section has this name, so it is added at the end of the file with a blank line before it.
    EXPECT_TRUE(profile.WriteProfileString("Recent File List", "File1", "/home/ann/jobs/db.road"));

    // A write puts out the whole file again with "\n" line ends, while the comment, the stray
    // lines and the doubled section keep their places.
    EXPECT_EQ(ReadText(path), "; Quillmark settings\n"
                              "stray=before any section\n"
                              "[Options]\n"
                              "Coordinate Order=0\n"
                              "Bearing Input= 2 \n"
                              "VERSION=1.07 beta \n"
                              "Distance Output=2\n"
                              "\n"
                              "[ScreenText]\n"
                              "ScreenTextFont=Courier New\n"
                              "ScreenTextHeight=14\n"
                              "not a setting line\n"
                              "\n"
                              "[options]\n"
                              "Distance Input=3\n"
                              "Bearing Input=9\n"
                              "\n"
                              "[Recent File List]\n"
                              "File1=/home/ann/jobs/db.road\n");
}

TEST(Profile, AFirstWriteCreatesTheFolderAndTheFile)
{
    test::TempFolder folder;
    const auto path = folder / "config" / "Quillmark Software" / "Quillmark.ini";
    Profile profile(path.string());
    // A missing file is no error for reading: the fallback comes back.
    EXPECT_EQ(profile.GetProfileInt("Options", "Background", 16777215), 16777215);

    // Two levels of folder are missing here and one write has to create both. The first section of
    // a new file gets no blank line above it.
    ASSERT_TRUE(profile.WriteProfileInt("Options", "Background", 12632256)) << profile.LastError();
    EXPECT_EQ(ReadText(path), "[Options]\nBackground=12632256\n");
}

TEST(Profile, AValueWrittenAgainAsItStandsLeavesTheFileAlone)
{
    test::TempFolder folder;
    const auto path = folder / "Quillmark.ini";
    WriteText(path, kFixture);
    Profile profile(path.string());

    ASSERT_TRUE(profile.WriteProfileInt("options", "coordinate order", 1)) << profile.LastError();
    // The fixture has "\r\n" line ends and a save writes "\n", so even a rewrite with equal values
    // would show up here.
    EXPECT_EQ(ReadText(path), kFixture);
    ASSERT_TRUE(profile.WriteProfileInt("Options", "Coordinate Order", 0)) << profile.LastError();
    EXPECT_NE(ReadText(path).find("Coordinate Order=0\n"), std::string::npos);
}

TEST(Profile, ValuesSurviveARoundTripThroughTheFile)
{
    test::TempFolder folder;
    const std::string path = (folder / "Quillmark.ini").string();
    const int numbers[] = {0, -1, 255, 16777215, INT_MAX, INT_MIN};
    // Several of these look like INI syntax. "a=b=c" comes back whole only if the line is split at
    // its first "=", and the last one holds bytes that are not valid UTF-8, so values must pass
    // through unconverted.
    const std::string texts[] = {"",
                                 "modern",
                                 "  padded  ",
                                 "a=b=c",
                                 "[not a section]",
                                 "; not a comment",
                                 "caf\xE9 \x96 Windows-1252"};
    {
        // The writing Profile lives only in this block. The values are then read by a second
        // object, which can know them only from the file.
        Profile profile(path);
        for (std::size_t i = 0; i < std::size(numbers); ++i)
            ASSERT_TRUE(profile.WriteProfileInt("Numbers", "N" + std::to_string(i), numbers[i]));
        for (std::size_t i = 0; i < std::size(texts); ++i)
            ASSERT_TRUE(profile.WriteProfileString("Texts", "T" + std::to_string(i), texts[i]));
    }
    const Profile reread(path);
    // The fallback 7 is not among the numbers, so a lost entry cannot pass. The lower-case names
    // check the case rule once more.
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(reread.GetProfileInt("numbers", "n" + std::to_string(i), 7), numbers[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(reread.GetProfileString("texts", "t" + std::to_string(i), "none"), texts[i]);
}

TEST(Profile, OnlyAWholeDecimalNumberInRangeIsReadAsAnInt)
{
    test::TempFolder folder;
    Profile profile((folder / "Quillmark.ini").string());
    struct Case {
        const char* stored;
        int expected;
    };
    // -7 stands for "not accepted" and is no stored value. 2147483648 is one above INT_MAX and
    // must be refused, not wrapped to INT_MIN, which the case before it accepts as a true value.
    const Case cases[] = {
        {"42", 42},         {" 255\t", 255}, {"-1", -1},  {"-2147483648", INT_MIN},
        {"2147483648", -7}, {"12abc", -7},   {"1.5", -7}, {"1,5", -7},
        {"0x10", -7},       {"", -7},        {"  ", -7},  {"- 1", -7},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(profile.WriteProfileString("Options", "Value", c.stored));
        EXPECT_EQ(profile.GetProfileInt("Options", "Value", -7), c.expected)
            << "stored \"" << c.stored << "\"";
    }
}

TEST(Profile, RefusesWhatTheFileCannotHold)
{
    test::TempFolder folder;
    const auto path = folder / "Quillmark.ini";
    const std::string original = "[Options]\nVERSION=1.07\n";
    WriteText(path, original);
    Profile profile(path.string());

    struct Case {
        std::string section;
        std::string key;
        std::string value;
    };
    // Each of these would read back as something else. Key "a=b" with value "1" would make the
    // line "a=b=1", which is key "a" with value "b=1"; a line break would start a new line; a
    // leading "[", ";" or "#" would turn the setting into a section or a comment.
    const Case cases[] = {
        {"Options", "a=b", "1"},       {"Options", "a\nb", "1"}, {"Options", "VERSION", "1\n2"},
        {"Options", "VERSION", "1\r"}, {"Options", "[x", "1"},   {"Options", ";x", "1"},
        {"Options", "#x", "1"},        {"Options", "", "1"},     {"", "Key", "1"},
        {"Op\ntions", "Key", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(profile.WriteProfileString(c.section, c.key, c.value)) << c.key;
        EXPECT_FALSE(profile.LastError().empty());
    }
    // A refusal must come before anything is saved or kept in memory, so the file and the getters
    // are both checked.
    EXPECT_EQ(ReadText(path), original);
    EXPECT_EQ(profile.GetProfileString("Options", "VERSION"), "1.07");
    EXPECT_EQ(profile.GetProfileString("Options", "a", "none"), "none");
}

TEST(Profile, AFailedSaveIsReportedAndChangesNothingInMemory)
{
    test::TempFolder folder;
    const auto settings = folder / "settings";
    std::filesystem::create_directory(settings);
    Profile profile((settings / "Quillmark.ini").string());
    ASSERT_TRUE(profile.WriteProfileString("Options", "VERSION", "1.07"));

    // The folder is gone and a plain file stands in its way: nothing can be written there.
    std::filesystem::remove_all(settings);
    // A plain file in the folder's place makes the save fail for any user, root included, which
    // removing write permission would not.
    WriteText(settings, "in the way");
    EXPECT_FALSE(profile.WriteProfileString("Options", "VERSION", "2.00"));
    EXPECT_FALSE(profile.WriteProfileInt("Options", "Background", 0));
    EXPECT_FALSE(profile.LastError().empty());
    // The value last saved stays: 1.07, not the refused 2.00. The next line checks that a new key
    // is not kept either, since it gives the fallback 5 and not 0.
    EXPECT_EQ(profile.GetProfileString("Options", "VERSION"), "1.07");
    EXPECT_EQ(profile.GetProfileInt("Options", "Background", 5), 5);
    EXPECT_EQ(ReadText(settings), "in the way");
}

TEST(Profile, ASettingsFileThatCannotBeReadIsNeverOverwritten)
{
    test::TempFolder folder;
    // A folder where the file should be: it exists but cannot be read as settings.
    const auto path = folder / "Quillmark.ini";
    std::filesystem::create_directory(path);
    WriteText(path / "inside", "kept");

    Profile profile(path.string());
    // The constructor does not throw on an unreadable path. It leaves the reason in LastError,
    // reads then give their fallbacks, and writes are refused so that what stands there is kept.
    EXPECT_FALSE(profile.LastError().empty());
    EXPECT_EQ(profile.GetProfileInt("Options", "Coordinate Order", -1), -1);
    EXPECT_FALSE(profile.WriteProfileInt("Options", "Coordinate Order", 1));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadText(path / "inside"), "kept");
}

TEST(Profile, TheStandardLocationFollowsTheXdgConfigHome)
{
    struct Case {
        std::optional<std::string> configHome;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/cfg", "/data/cfg/Quillmark Software/Quillmark.ini"},
        {std::nullopt, "/home/ann/.config/Quillmark Software/Quillmark.ini"},
        {"", "/home/ann/.config/Quillmark Software/Quillmark.ini"},
        // A relative XDG_CONFIG_HOME is not valid and is ignored.
        {"cfg", "/home/ann/.config/Quillmark Software/Quillmark.ini"},
    };
    // Declared outside the loop, so HOME holds for every case while XDG_CONFIG_HOME changes with
    // each one. StandardPath must therefore look at the environment on each call.
    test::ScopedEnvironment home("HOME", "/home/ann");
    for (const Case& c : cases) {
        test::ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(Profile::StandardPath(), c.expected) << c.configHome.value_or("(unset)");
    }
}

TEST(Profile, TheSharedProfileCanBePointedAtATestFile)
{
    test::TempFolder folder;
    const auto first = folder / "first.ini";
    const auto second = folder / "second.ini";
    WriteText(first, "[Options]\nVERSION=2.00\n");

    Profile& shared = Profile::Instance();
    Profile::SetLocationForTests(first.string());
    // A new location reloads the same object in place, so references taken earlier stay valid and
    // see the new file.
    EXPECT_EQ(&Profile::Instance(), &shared);
    EXPECT_EQ(Profile::Instance().GetProfileString("Options", "VERSION"), "2.00");
    ASSERT_TRUE(Profile::Instance().WriteProfileInt("Options", "Coordinate Order", 1));
    EXPECT_EQ(ReadText(first), "[Options]\nVERSION=2.00\nCoordinate Order=1\n");

    Profile::SetLocationForTests(second.string());
    EXPECT_EQ(Profile::Instance().GetProfileString("Options", "VERSION", "none"), "none");
    // Pointing at a file and reading from it must not create it; only a write does.
    EXPECT_FALSE(std::filesystem::exists(second));

    // The instance outlives this test, so it is put back on the standard path last; otherwise
    // later code in the process would go on using second.ini.
    Profile::SetLocationForTests("");
    EXPECT_EQ(Profile::Instance().Path(), Profile::StandardPath());
}

}  // namespace
}  // namespace qm
