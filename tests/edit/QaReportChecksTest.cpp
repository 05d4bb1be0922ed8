/*
 * Checks three quality reports on the points of a job: steps in height between near points, points
 * that no string uses, and points whose code a code library does not cover. Each report is tested
 * first as the lines its builder returns for a fixed date, then as the file its command writes
 * into the job folder, read back through unrtf and compared with those same lines. Scripted
 * prompts stand in for the dialogs and a recorder notes which file the shell was asked to open.
 * The step search is also held against a plain scan of all pairs, and the library reader against a
 * file built byte by byte.
 */
#include "edit/QaReportChecks.h"

#include "../document/OpenTestJob.h"
#include "common/PolarGeometry.h"
#include "document/FeatureCodeMatching.h"
#include "edit/CodeLibraryCodes.h"
#include "edit/StepPairs.h"
#include "testing/FixtureBytes.h"
#include "testing/RecordingShellOpen.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/UnrtfText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The line builders take the date as an argument, so a test can expect an exact first line. The
// commands take none, which is why their first line is treated apart below.
constexpr const char* kDate = "19/12/2026";

std::vector<std::string> Texts(const CReportLines& lines)
{
    std::vector<std::string> texts;
    for (const ReportLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

// The lines of a report between its heading rule and its empty line before "End of Report".
std::vector<std::string> Body(const CReportLines& lines)
{
    std::vector<std::string> texts = Texts(lines);
    // The rule is the first line that starts with a dash, so everything up to the column headings
    // falls away with it.
    const auto rule = std::find_if(texts.begin(), texts.end(),
                                   [](const std::string& text) { return !text.empty() && text[0] == '-'; });
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_NE(rule, texts.end());
    EXPECT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.back(), "End of Report");
    // The end moves back by two, over the empty line and "End of Report", so a report that lists
    // nothing gives an empty body.
    return std::vector<std::string>(rule + 1, texts.end() - 2);
}

// Sets the height and the code alone; the other values keep their defaults.
PointValues Height(double height, const std::string& code = "")
{
    PointValues values;
    values.height = height;
    values.code = code;
    return values;
}

// The lines unrtf reads from a report, each without the blanks it ends in (unrtf shows runs of
// blanks as one).
std::vector<std::string> ReportLinesRead(const fs::path& path)
{
    std::istringstream text(UnrtfText(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        // Builder lines are stripped the same way in SingleBlanks, so both sides of a comparison
        // lose their trailing blanks.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
    }
    // Empty lines after the last text are dropped, so the count of lines can match the builder's.
    // Empty lines inside the report stay and are compared.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// A plain text's runs of blanks as one, as unrtf shows them.
std::string SingleBlanks(const std::string& text)
{
    std::string single;
    // A blank is kept only when the character before it was none, or when it is the first of all.
    // "       7          8       1.250" becomes " 7 8 1.250": the leading run shrinks to one blank
    // and does not vanish.
    for (const char c : text)
        if (c != ' ' || single.empty() || single.back() != ' ')
            single.push_back(c);
    while (!single.empty() && single.back() == ' ')
        single.pop_back();
    return single;
}

// The expected side of every comparison with a written report. Column widths are lost here, so
// they are checked only on the builder's own lines.
std::vector<std::string> AsUnrtfReads(const CReportLines& lines)
{
    std::vector<std::string> texts;
    for (const ReportLine& line : lines)
        texts.push_back(SingleBlanks(line.text));
    return texts;
}

// Answers the step dialog with whatever settings holds at that moment; empty stands for Cancel.
// The prompt is installed for as long as the object lives. Being declared last, install_ is
// destroyed first, while settings still exists.
class ScriptedStepsPrompt final : public QaStepsPrompt {
public:
    std::optional<StepCheckSettings> Ask() override { return settings; }
    std::optional<StepCheckSettings> settings;

private:
    ScopedInstall<QaStepsPrompt> install_{*this};
};

// Works as ScriptedStepsPrompt does: an empty name is Cancel, whereas an empty string would be an
// answer.
class ScriptedCodeLibraryPrompt final : public QaCodeLibraryPrompt {
public:
    std::optional<std::string> Ask() override { return name; }
    std::optional<std::string> name;

private:
    ScopedInstall<QaCodeLibraryPrompt> install_{*this};
};

// --- Check for Steps ------------------------------------------------------------------------------

// The plain scan of every position of the number order against every later one.
std::vector<StepPair> AllPairsSteps(CPointStore& store, double radius, double heightDifference)
{
    std::vector<StepPair> pairs;
    const int count = store.GetCount();
    for (int i = 0; i < count; ++i) {
        // The loop runs over positions in the number order, not over records, so first is the
        // lower number of a pair and the pairs come out sorted by first, then second.
        const int a = store.GetNumberOrder(i);
        for (int j = i + 1; j < count; ++j) {
            const int b = store.GetNumberOrder(j);
            // A number of 0 or less marks a deleted point, and a height above 1e14 marks a point
            // without one. Neither can form a step.
            if (store.GetNumber(a) <= 0 || store.GetNumber(b) <= 0 || store.GetHeight(a) > 1e14 ||
                store.GetHeight(b) > 1e14)
                continue;
            const double d = DistanceBetween(store.GetEasting(a), store.GetNorthing(a), store.GetEasting(b),
                                             store.GetNorthing(b));
            const double difference = std::abs(store.GetHeight(a) - store.GetHeight(b));
            // Both comparisons are strict. Points exactly the radius apart are outside it, a
            // difference equal to the limit is no step, and a radius of 0 finds nothing because no
            // distance is below 0.
            if (d < radius && difference > heightDifference)
                pairs.push_back({store.GetNumber(a), store.GetNumber(b), difference});
        }
    }
    return pairs;
}

class CheckStepsTest : public ::testing::Test {
protected:
    ScriptedUiServices ui_;
};

// The distances behind the table: 10-30 is 0.5, 10-40 is 0.7, 20-30 is 0.9, 10-20 is about 1.03,
// 30-40 is 1.2 and 20-40 is 1.5. At radius 1 this leaves the first three. At radius 1.3 the pairs
// 10-20 and 30-40 come in, but with a limit of 1.0 the difference of 0.8 between 10 and 20 is too
// small.
TEST_F(CheckStepsTest, ThePairsWithinTheRadiusOutsideTheHeightDifference)
{
    OpenTestJob job;
    // Added out of number order: the report follows the numbers.
    job.Add(30, 100.0, 100.0, Height(10.0));
    job.Add(10, 100.5, 100.0, Height(10.2));
    job.Add(20, 100.0, 100.9, Height(11.0));
    job.Add(40, 101.2, 100.0, Height(12.0));  // 1.2 from 30, 0.7 from 10
    job.Add(50, 100.2, 100.2);                // no height
    job.Add(60, 100.1, 100.0, Height(99.0));  // deleted below
    // Point 60 lies 0.1 from 30 and 89 above it, so it would show up in every row with a radius
    // above 0 if deleted points were still searched.
    ASSERT_EQ(job.Store().DeletePoint(60, true), 0);
    const struct {
        const char* name;
        double radius;
        double heightDifference;
        std::vector<StepPair> pairs;
    } cases[] = {
        {"a radius of 0 finds nothing", 0.0, 0.0, {}},
        {"radius 1, any difference", 1.0, 0.0, {{10, 30, 0.2}, {10, 40, 1.8}, {20, 30, 1.0}}},
        {"radius 1, more than 0.5", 1.0, 0.5, {{10, 40, 1.8}, {20, 30, 1.0}}},
        {"a difference equal to the step is no step", 1.0, 1.0, {{10, 40, 1.8}}},
        {"a distance equal to the radius is outside it", 0.5, 0.0, {}},
        {"radius 1.3", 1.3, 1.0, {{10, 40, 1.8}, {30, 40, 2.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<StepPair> pairs = FindStepPairs(job.Store(), c.radius, c.heightDifference);
        // Stops here on a wrong count, since the loop below indexes both lists with the same k.
        ASSERT_EQ(pairs.size(), c.pairs.size());
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            EXPECT_EQ(pairs[k].first, c.pairs[k].first);
            EXPECT_EQ(pairs[k].second, c.pairs[k].second);
            // Heights such as 10.2 have no exact binary form, so the difference is compared within
            // a tolerance.
            EXPECT_NEAR(pairs[k].difference, c.pairs[k].difference, 1e-5);
        }
    }
}

// Seeded random jobs whose points crowd onto a few places, far from the origin and on steps of a
// fraction of the radius, so that many pairs lie at the radius and across cell borders: the grid
// finds the pairs of the plain scan in its order.
TEST_F(CheckStepsTest, TheGridFindsThePairsOfThePlainScanInItsOrder)
{
    // In the first three rows the radius is a whole number of steps (4, 5 and 3), which puts many
    // pairs at the radius itself. The fourth has radius 0 and must give an empty list from both
    // searches.
    const struct {
        unsigned seed;
        double step;
        double radius;
        double heightDifference;
    } cases[] = {{1, 0.25, 1.0, 0.05}, {2, 0.1, 0.5, 0.0}, {3, 1.0, 3.0, 0.1}, {4, 0.3, 0.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        OpenTestJob job;
        std::mt19937 random(c.seed);
        // 31 by 31 places make 961 for up to 1200 points, so some points share a place and have a
        // distance of 0.
        std::uniform_int_distribution<int> place(0, 30);
        std::uniform_int_distribution<int> level(0, 20);
        std::uniform_int_distribution<int> number(1, 60000);
        for (int k = 0; k < 1200; ++k) {
            const int n = number(random);
            // A number drawn twice is passed over, so the job holds somewhat fewer than 1200
            // points.
            if (job.IsLive(n))
                continue;
            PointValues values = Height(50.0 + 0.01 * level(random));
            // About one point in 21 gets a height above the 1e14 limit and so counts as having
            // none.
            if (level(random) == 0)
                values.height = 1e15;
            job.Add(n, 512000.0 + place(random) * c.step, -6200000.0 + place(random) * c.step, values);
        }
        const std::vector<StepPair> plain = AllPairsSteps(job.Store(), c.radius, c.heightDifference);
        if (c.radius > 0.0) {
            // Two empty lists would be equal too; this makes sure the comparison below has
            // something to compare.
            ASSERT_GT(plain.size(), 200u) << "the job has many steps";
        }
        // Compares whole pairs in sequence, differences included and without a tolerance, so the
        // grid must keep the order and the arithmetic of the scan.
        EXPECT_EQ(FindStepPairs(job.Store(), c.radius, c.heightDifference), plain);
    }
}

TEST_F(CheckStepsTest, TheReportGoesIntoTheJobFolderAndReadsAsItsLines)
{
    if (!fs::exists("/usr/bin/unrtf"))
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps installs it)";
    RecordingShellOpen shell;
    OpenTestJob job;
    job.Add(7, 10.0, 10.0, Height(1.0));
    job.Add(8, 10.0, 10.5, Height(2.25));
    // The report names the job by its full path: drive, folder and name joined.
    const std::string jobName = job.Doc().GetJobDrive() + job.Doc().GetJobFolder() + job.Doc().GetJobName();
    const CReportLines lines = StepReportLines(job.Doc(), {1.0, 0.5}, kDate);
    EXPECT_THAT(Texts(lines),
                ElementsAre("Date: 19/12/2026", "",
                            "These are the results from running the quality assurance program",
                            "on job " + jobName + " that reports on",
                            "points within the radius 1.000 outside the height difference 0.500", "",
                            "Point      Point       Difference", "---------------------------------",
                            "       7          8       1.250", "", "End of Report"));

    ScriptedStepsPrompt prompt;
    // The prompt has no settings yet, so this run is a Cancel.
    QaCheckSteps(job.Doc());
    EXPECT_THAT(shell.OpenedPaths(), IsEmpty()) << "Cancel writes nothing";
    prompt.settings = StepCheckSettings{1.0, 0.5};
    // The folder is noted so that the test can tell a report written into the job folder from one
    // written into the current directory.
    const fs::path before = fs::current_path();
    QaCheckSteps(job.Doc());
    const fs::path report = job.Folder().Path() / "ChkSteps.rtf";
    EXPECT_THAT(shell.OpenedPaths(), ElementsAre(report.string()));
    EXPECT_FALSE(fs::exists(before / "ChkSteps.rtf"));
    std::vector<std::string> expected = AsUnrtfReads(lines);
    // The command prints the day it runs, so this line is taken from the file itself and goes
    // unchecked; the remaining lines must match.
    expected.front() = ReportLinesRead(report).front();  // today's date
    EXPECT_THAT(ReportLinesRead(report), ElementsAreArray(expected));
    // The wait cursor must be given back as often as it was taken.
    EXPECT_EQ(ui_.WaitCursorDepth(), 0);
}

// --- Points not in Strings -----------------------------------------------------------------------

TEST(PointsNotInStringsTest, ListsTheLivePointsNoStringUsesInNumberOrder)
{
    if (!fs::exists("/usr/bin/unrtf"))
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps installs it)";
    ScriptedUiServices ui;
    RecordingShellOpen shell;
    OpenTestJob job;
    job.Add(5, 0.0, 0.0, Height(1.0, "MH"));
    job.Add(3, 1.0, 0.0, Height(1.0, "KERB"));
    job.Add(9, 2.0, 0.0);
    // Braces and the backslash are control characters in RTF; unescaped, this code would vanish
    // from the text or upset the file.
    job.Add(1, 3.0, 0.0, Height(1.0, "{x}\\"));
    job.Add(4, 4.0, 0.0);
    // Point 4 is in no string either, but it is deleted and so must not be listed.
    ASSERT_EQ(job.Store().DeletePoint(4, true), 0);
    // No point 77 was added: a string may name a number the job lacks, and the report must not
    // list it.
    job.AddFolder("lots", {{5, 77}});
    job.AddFolder("kerbs", {{9}});

    const CReportLines lines = PointsNotInStringsReportLines(job.Doc(), kDate);
    // Points 5 and 9 are in strings and 4 is deleted, which leaves 3 and 1, listed by number
    // although 3 was added first.
    EXPECT_THAT(Body(lines), ElementsAre("       1           {x}\\", "       3           KERB"));
    EXPECT_EQ(Texts(lines)[4], "points that do not belong to any string.");
    EXPECT_EQ(Texts(lines)[6], "Point Number      Code");

    QaPointsNotInStrings(job.Doc());
    const fs::path report = job.Folder().Path() / "NotInStr.rtf";
    EXPECT_THAT(shell.OpenedPaths(), ElementsAre(report.string()));
    std::vector<std::string> expected = AsUnrtfReads(lines);
    expected.front() = ReportLinesRead(report).front();
    EXPECT_THAT(ReportLinesRead(report), ElementsAreArray(expected)) << "braces and backslashes are escaped";
}

// --- Codes not in Code Library --------------------------------------------------------------------

TEST(MatchCodePatternTest, StarQuestionMarkAndLength)
{
    // A star takes any rest, even an empty one, and a question mark exactly one character. Without
    // a star the lengths must agree, and case counts at this level.
    const struct {
        const char* pattern;
        const char* code;
        bool matches;
    } cases[] = {
        {"TR*", "TR", true},   {"TR*", "TR12", true}, {"TR*", "T", false}, {"A?", "AB", true},
        {"A?", "A", false},    {"A?", "ABC", false},  {"MH", "MH", true},  {"MH", "MH1", false},
        {"MH", "mh", false},   {"*", "", true},       {"", "", true},      {"", "A", false},
        {"?B*", "XBZZ", true}, {"?B*", "XC", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchCodePattern(c.pattern, c.code), c.matches) << c.pattern << " " << c.code;
}

TEST(CodeLibraryPatternsTest, EachLibraryCodeIsSplitAtTheTagIntoAlternatives)
{
    // Unlike MatchCodePattern, the patterns ignore case, so "sv" is cleared by SV. A tagged code
    // matches by its parts only: with the tag "+", MH+SV clears MH and SV but not the text "MH+SV"
    // itself.
    const struct {
        const char* name;
        CodeLibraryCodes library;
        std::vector<std::string> cleared;
        std::vector<std::string> notCleared;
    } cases[] = {
        {"MH+SV with the tag +", {"+", {"MH+SV"}}, {"MH", "sv", "Mh"}, {"MH+SV", "MHSV", "M", "SV1"}},
        {"TR*", {"+", {"TR*"}}, {"TR", "TR151208", "tr1"}, {"T", "XTR"}},
        {"A?", {"+", {"A?"}}, {"AB", "a1"}, {"A", "ABC", "BA"}},
        // With no tag a library code is one alternative, the tag character and all.
        {"an empty tag", {"", {"MH+SV", "FE*"}}, {"MH+SV", "FENCE"}, {"MH", "SV"}},
        {"several codes", {"/", {"KERB", "LP/SIGN*"}}, {"KERB", "LP", "SIGN2"}, {"LP2", "KER"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CodeLibraryPatterns patterns(c.library);
        for (const std::string& code : c.cleared)
            EXPECT_TRUE(patterns.Matches(code)) << code;
        for (const std::string& code : c.notCleared)
            EXPECT_FALSE(patterns.Matches(code)) << code;
    }
}

// A library file written by hand from its layout: the 48-byte header with the Tag Character "/"
// at byte 44, three 75-byte records and a tail of 74 bytes that is no record.
std::vector<std::uint8_t> HandWrittenLibrary()
{
    std::vector<std::uint8_t> bytes;
    const std::string banner = "Kestrane Software Code Library version 3";
    bytes.insert(bytes.end(), banner.begin(), banner.end());
    // The banner is 40 characters long, so this adds one zero byte and the next push lands on byte
    // 41.
    bytes.resize(41, 0);
    bytes.push_back(0xEE);  // bytes 41 and 42 carry nothing
    bytes.push_back(0xEE);
    bytes.push_back(0x1A);
    bytes.insert(bytes.end(), {'/', 0, '-', 0});
    EXPECT_EQ(bytes.size(), 48u);
    // The code starts at byte 0 of the record and the rest at byte 9; unused bytes stay zero. A
    // code may take up to nine bytes here, or it would be overwritten by the rest.
    const auto record = [&](const std::string& code, const std::string& rest) {
        std::vector<std::uint8_t> field(75, 0);
        std::copy(code.begin(), code.end(), field.begin());
        std::copy(rest.begin(), rest.end(), field.begin() + 9);
        bytes.insert(bytes.end(), field.begin(), field.end());
    };
    record("MH/SV", "P");
    record("TR*", "P");
    // A CODE that fills its field: the ninth byte ends it whatever it holds.
    record("ABCDEFGHX", "C");
    // One byte short of a record, so a reader that rounds up would find a fourth code made of Z's.
    std::vector<std::uint8_t> tail(74, 'Z');
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Every test starts with the same library in two places and five points whose codes each try a
// different rule. The members are built in the order written: variable_ must exist before
// variableDir_ can point the environment variable at its folder.
class CodesNotInLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(variable_ / "roads.cde", HandWrittenLibrary());
        // A well-formed library outside the Variable folder, so the path rows below cannot pass
        // merely because the file is unreadable.
        WriteBytes(job_.Folder().Path() / "secret.cde", HandWrittenLibrary());
        // Against MH/SV, TR* and ABCDEFGH: "mh" fits MH whatever its case, " tr12 " fits TR* once
        // its blanks are trimmed, and ABCDEFGH fits exactly. FENCE fits nothing, and "MH/SV" fits
        // neither MH nor SV.
        job_.Add(4, 0.0, 0.0, Height(1.0, "mh"));
        job_.Add(2, 0.0, 0.0, Height(1.0, "FENCE"));
        job_.Add(3, 0.0, 0.0, Height(1.0, " tr12 "));
        job_.Add(1, 0.0, 0.0, Height(1.0, "ABCDEFGH"));
        job_.Add(5, 0.0, 0.0, Height(1.0, "MH/SV"));
        // Leaves the tests with only the messages of the command they run.
        ui_.ClearRecords();
    }

    ScriptedUiServices ui_;
    RecordingShellOpen shell_;
    TempFolder variable_;
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
    OpenTestJob job_;
    ScriptedCodeLibraryPrompt prompt_;
};

TEST_F(CodesNotInLibraryTest, AHandWrittenLibraryGivesItsTagAndCodes)
{
    const CodeLibraryCodes library = LoadCodeLibraryCodes(variable_.Folder(), "roads");
    EXPECT_EQ(library.tagCharacter, "/");
    // The third code comes back with eight characters: the X in the ninth byte is not part of it.
    EXPECT_THAT(library.codes, ElementsAre("MH/SV", "TR*", "ABCDEFGH"));

    const struct {
        const char* name;
        std::string library;
    } unread[] = {
        {"no such library", "streets"},
        {"a path out of the Variable folder", "../" + job_.Folder().Path().filename().string() + "/secret"},
        {"an absolute path", (job_.Folder().Path() / "secret").string()},
        {"an empty name", ""},
    };
    for (const auto& c : unread) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(LoadCodeLibraryCodes(variable_.Folder(), c.library).codes, IsEmpty());
    }
}

TEST_F(CodesNotInLibraryTest, ReportsThePointsWhoseCodeFitsNoAlternative)
{
    if (!fs::exists("/usr/bin/unrtf"))
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps installs it)";
    const CReportLines lines =
        CodesNotInLibraryReportLines(job_.Doc(), LoadCodeLibraryCodes(variable_.Folder(), "roads"), kDate);
    EXPECT_THAT(Body(lines), ElementsAre("       2           FENCE", "       5           MH/SV"));
    EXPECT_EQ(Texts(lines)[4], "points with a code that is not in the Feature Code Library.");

    // The name is given without its extension; the file is roads.cde.
    prompt_.name = "roads";
    QaCodesNotInLibrary(job_.Doc());
    const fs::path report = job_.Folder().Path() / "NotInCod.rtf";
    EXPECT_THAT(shell_.OpenedPaths(), ElementsAre(report.string()));
    std::vector<std::string> expected = AsUnrtfReads(lines);
    expected.front() = ReportLinesRead(report).front();
    EXPECT_THAT(ReportLinesRead(report), ElementsAreArray(expected));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(CodesNotInLibraryTest, ALibraryWithoutCodesIsSaidAndNoReportWritten)
{
    std::vector<std::uint8_t> headerAndTail = HandWrittenLibrary();
    // Keeps the first 122 bytes: the header and 74 bytes of the MH/SV record. The code's text is
    // there, but the record is one byte short of whole and so does not count.
    headerAndTail.resize(48 + 74);
    WriteBytes(variable_ / "empty.cde", headerAndTail);
    // A library without codes, a missing one and a name that leaves the folder all end in the same
    // message.
    for (const char* name : {"empty", "missing", "../x"}) {
        SCOPED_TRACE(name);
        ui_.ClearRecords();
        prompt_.name = name;
        QaCodesNotInLibrary(job_.Doc());
        EXPECT_THAT(ui_.Messages(), ElementsAre("No Codes found in Code Library specified"));
    }
    // No name is Cancel, which must end silently, unlike a name that yields no codes.
    prompt_.name.reset();
    ui_.ClearRecords();
    QaCodesNotInLibrary(job_.Doc());
    EXPECT_THAT(ui_.Messages(), IsEmpty()) << "Cancel";
    // Covers all four runs above, since the recorder is not cleared between them.
    EXPECT_THAT(shell_.OpenedPaths(), IsEmpty());
    EXPECT_FALSE(fs::exists(job_.Folder().Path() / "NotInCod.rtf"));
}

}  // namespace
}  // namespace qm::test
