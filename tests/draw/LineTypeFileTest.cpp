/*
 * Checks how the text of an ltype file becomes a LineTypeTable, what the shipped file holds, and
 * when LoadLineTypeTable reads a file again. A table keeps the elements of its line types in one
 * flat list: firstElement gives the index where a slot's pattern starts, and the pattern runs on
 * to the next end element. The parser tests compare that list and the slots in full, through
 * ExpectElements and ExpectSlots. The loading tests tell a shared read from a fresh one by the
 * address of the table, and a missing file by the messages gathered in the scripted UI services.
 */
#include "draw/LineTypeSet.h"

#include "platform/FileNames.h"
#include "platform/ProgramFolders.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/ProcessLocale.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace qm {
namespace {

const std::string kUnnamed = "Continuous";
const std::string kNoFileMessage = "No linetype file defined";

struct ExpectedElement {
    std::uint8_t kind;
    std::array<double, 4> value;
    std::string text;
};

ExpectedElement Dash(double u1, double v1, double u2, double v2)
{
    // u runs along the line and v across it: 0,0,6,0 is a dash over the first six units of the
    // repetition.
    return {kLineTypeDash, {u1, v1, u2, v2}, ""};
}

ExpectedElement Text(double u, double v, double height, std::string text)
{
    // The third value stays 0 because the quoted text took that field of the line; the height is
    // the fourth.
    return {kLineTypeText, {u, v, 0, height}, std::move(text)};
}

ExpectedElement End(double length, double shift = 0)
{
    // The length is where the next repetition starts, and shift moves each repetition sideways
    // from the one before.
    return {kLineTypeEnd, {length, shift, 0, 0}, ""};
}

// An end element made from a line that held more than the length.
ExpectedElement EndOf(const ExpectedElement& element)
{
    ExpectedElement end = element;
    end.kind = kLineTypeEnd;
    return end;
}

void ExpectElements(const LineTypeTable& table, const std::vector<ExpectedElement>& expected)
{
    // Ends this function only, before the loop could index past a shorter list; the calling test
    // goes on.
    ASSERT_EQ(table.elements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_EQ(table.elements[i].kind, expected[i].kind);
        EXPECT_EQ(table.elements[i].value, expected[i].value);
        EXPECT_EQ(table.elements[i].text, expected[i].text);
    }
}

// Every slot not listed is undefined and named "Continuous".
void ExpectSlots(const LineTypeTable& table, const std::map<int, int>& first,
                 const std::map<int, std::string>& names)
{
    for (int slot = 0; slot < kLineTypeSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const auto index = static_cast<std::size_t>(slot);
        const auto foundFirst = first.find(slot);
        // -1 is the mark of an undefined line type; 0 is a real index, the first element of the
        // file.
        EXPECT_EQ(table.firstElement[index], foundFirst == first.end() ? -1 : foundFirst->second);
        const auto foundName = names.find(slot);
        EXPECT_EQ(table.names[index], foundName == names.end() ? kUnnamed : foundName->second);
    }
}

struct ParseCase {
    const char* what;
    std::string text;
    std::vector<ExpectedElement> elements;
    std::map<int, int> first;
    std::map<int, std::string> names;
};

TEST(LineTypeFile, ParsesHeadersElementsAndEndsAsTheFileLayoutSays)
{
    // With "*5)" before it the header fills 79 characters exactly, so the 12,3 that follows it is
    // read as the next line.
    const std::string longName(76, 'N');
    // The line is full before its line feed is reached, and the line feed then reads as an empty
    // line: an extra dash of zeros.
    const std::string line79 = "1" + std::string(78, ' ');
    // An element line is first a dash or a text; the last one of a pattern, before the next header
    // or the end of the file, becomes the end element. With 0,0,6,0 and 0,0,1,2 under *2)A and
    // then 1,1,2,2 under *3)B, the second line closes line type 2, so line type 3 starts at
    // element 2, and 1,1,2,2 closes that one. A header points at the next element to come, which
    // is why two headers in a row share an index.
    const ParseCase cases[] = {
        {"a header and two element lines make a dash and its pattern length",
         "*2)Dashed\n0,0,6,0\n10\n",
         {Dash(0, 0, 6, 0), End(10)},
         {{2, 0}},
         {{2, "Dashed"}}},
        {"a text element: the third value in double quotes",
         "*12)Water\n0,-3,\"W\",2.5\n17\n",
         {Text(0, -3, 2.5, "W"), End(17)},
         {{12, 0}},
         {{12, "Water"}}},
        {"the number in brackets, and the name straight after the bracket with its blanks",
         "*(7)Fence\n1\n*7) Fence\n2\n",
         {End(1), End(2)},
         {{7, 1}},
         {{7, " Fence"}}},
        {"a header with nothing after the bracket names the line type \"Continuous\"",
         "*(7)\n1\n",
         {End(1)},
         {{7, 0}},
         {}},
        {"a header without a bracket leaves the name as it was",
         "*7)Fence\n1\n*7 again\n2\n",
         {End(1), End(2)},
         {{7, 1}},
         {{7, "Fence"}}},
        {"blanks do not separate values: 0 0 6 0 reads as the single value 0",
         "*2)A\n0 0 6 0\n5 6,7\n",
         {Dash(0, 0, 0, 0), End(5, 7)},
         {{2, 0}},
         {{2, "A"}}},
        {"empty fields do not count: 5, ,7 gives 5 and 7",
         "*2)A\n5, ,7\n,,,3\n",
         {Dash(5, 7, 0, 0), End(3)},
         {{2, 0}},
         {{2, "A"}}},
        {"a field that does not begin with a number reads 0; a fifth value is not read",
         "*2)A\nx,2,y3,4,5\n 1.5e1\n",
         {Dash(0, 2, 0, 4), End(15)},
         {{2, 0}},
         {{2, "A"}}},
        {"a quote in another field is no text; an unclosed text runs to the line end",
         "*2)A\n\"1,2,3,4\n1,2,\"open text\n9\n",
         {Dash(0, 2, 3, 4), Text(1, 2, 0, "open text"), End(9)},
         {{2, 0}},
         {{2, "A"}}},
        {"a comma inside the quotes is part of the text",
         "*2)A\n1,2,\"a,b\",3\n9\n",
         {Text(1, 2, 3, "a,b"), End(9)},
         {{2, 0}},
         {{2, "A"}}},
        {"an empty line is an element line",
         "*2)A\n\n10\n",
         {Dash(0, 0, 0, 0), End(10)},
         {{2, 0}},
         {{2, "A"}}},
        {"carriage returns and line feeds are removed",
         "*2)Dashed\r\n0,0,6,0\r\n10\r\n",
         {Dash(0, 0, 6, 0), End(10)},
         {{2, 0}},
         {{2, "Dashed"}}},
        {"the rest of a line longer than 79 characters is a line of its own",
         "*5)" + longName + "12,3\n",
         {End(12, 3)},
         {{5, 0}},
         {{5, longName}}},
        {"a line of exactly 79 characters leaves its line end as an empty line",
         "*2)A\n" + line79 + "\n10\n",
         {Dash(1, 0, 0, 0), Dash(0, 0, 0, 0), End(10)},
         {{2, 0}},
         {{2, "A"}}},
        {"every header after the first closes the pattern before it, whatever its line held",
         "*2)A\n0,0,6,0\n0,0,1,2\n*3)B\n1,1,2,2\n",
         {Dash(0, 0, 6, 0), EndOf(Dash(0, 0, 1, 2)), EndOf(Dash(1, 1, 2, 2))},
         {{2, 0}, {3, 2}},
         {{2, "A"}, {3, "B"}}},
        {"element lines before the first header belong to no line type and are not closed by it",
         "1,1\n*2)A\n10\n",
         {Dash(1, 1, 0, 0), End(10)},
         {{2, 1}},
         {{2, "A"}}},
        {"numbers outside 1 to 249 are ignored but their headers still close a pattern",
         "*0)Zero\n5\n*250)Big\n6\n*-3)Less\n7\n*249)Last\n8\n",
         {End(5), End(6), End(7), End(8)},
         {{249, 3}},
         {{249, "Last"}}},
        {"a later header with the same number replaces the earlier",
         "*4)Old\n1\n*4)New\n2\n",
         {End(1), End(2)},
         {{4, 1}},
         {{4, "New"}}},
        {"a header directly followed by another shares the pattern that follows",
         "*3)A\n*4)B\n0,0,1,0\n2\n",
         {Dash(0, 0, 1, 0), End(2)},
         {{3, 0}, {4, 0}},
         {{3, "A"}, {4, "B"}}},
        {"a header on the last line has no pattern: it stays undefined, but is named",
         "*2)A\n10\n*3)Last",
         {End(10)},
         {{2, 0}},
         {{2, "A"}, {3, "Last"}}},
        {"headers with no element after them up to the end all stay undefined",
         "*2)A\n10\n*3)B\n*4)C\n",
         {End(10)},
         {{2, 0}},
         {{2, "A"}, {3, "B"}, {4, "C"}}},
        {"a file of headers only has no elements", "*2)A\n*3)B\n", {}, {}, {{2, "A"}, {3, "B"}}},
        {"an empty file", "", {}, {}, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LineTypeTable table = ParseLineTypeFile(c.text);
        ExpectElements(table, c.elements);
        ExpectSlots(table, c.first, c.names);
    }
}

TEST(LineTypeFile, NumbersAreReadWithADecimalPointInAnyLocale)
{
    // German writes the decimal sign as a comma, so a reading that followed the locale would stop
    // at the point and make 0.5 a 0.
    test::ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Active()) << "the de_DE.UTF-8 locale is not installed (scripts/install-deps makes it)";
    const LineTypeTable table = ParseLineTypeFile("*2)A\n0.5,-1.25,6.75,0\n10.5\n");
    // These values are exact in binary, so they can be compared without a tolerance.
    ExpectElements(table, {Dash(0.5, -1.25, 6.75, 0), End(10.5)});
}

TEST(LineTypeFile, ANewTableHasEveryLineTypeUndefinedAndContinuous)
{
    const LineTypeTable table;
    EXPECT_TRUE(table.elements.empty());
    ExpectSlots(table, {}, {});
}

// The elements of line type n as the set draws them: from its first element to its end element.
std::vector<LineTypeElement> PatternOf(const LineTypeTable& table, int n)
{
    std::vector<LineTypeElement> pattern;
    const int first = table.firstElement[static_cast<std::size_t>(n)];
    if (first < 0)
        return pattern;
    // The bound on the list size ends the walk even if no end element follows; the end element
    // itself is included.
    for (auto i = static_cast<std::size_t>(first); i < table.elements.size(); ++i) {
        pattern.push_back(table.elements[i]);
        if (table.elements[i].kind == kLineTypeEnd)
            break;
    }
    return pattern;
}

class LineTypeShippedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The build copies data/Variable to the Variable folder the tests name.
        ASSERT_FALSE(FindFileNoCase(VariableFolder(), "ltype").empty())
            << "no ltype file in " << VariableFolder();
        // A fatal failure above keeps the test body from running, so the tests can use table_
        // without asking whether a file was found.
        table_ = LoadLineTypeTable(VariableFolder());
        EXPECT_TRUE(ui_.Messages().empty());
    }

    ScriptedUiServices ui_;
    std::shared_ptr<const LineTypeTable> table_;
};

TEST_F(LineTypeShippedFile, NamesTheSurveyLineTypesFromOneUp)
{
    const std::vector<std::string> names = {
        "Continuous",     "Dashed",     "Hidden",      "Dotted",   "Dash-dot",       "Centre",
        "Phantom",        "Fence",      "Boundary",    "Easement", "Kerb",           "Water",
        "Sewer",          "Gas",        "Electric",    "Telecom",  "Top of bank",    "Toe of bank",
        "Overhead power", "Stormwater", "Fibre optic", "Railway",  "Retaining wall", "Long dash",
    };
    // The list starts at line type 1, so entry i is slot i + 1; after 24 names, slot 25 has to be
    // unnamed and undefined.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table_->names[i + 1], names[i]) << "line type " << i + 1;
    EXPECT_EQ(table_->names[names.size() + 1], kUnnamed);
    EXPECT_EQ(table_->firstElement[names.size() + 1], -1);
}

TEST_F(LineTypeShippedFile, EveryPatternIsDashesAndTextsClosedByALengthOfAtLeastOneMillimetre)
{
    // Line type 1 is left out because it is drawn solid, as ContinuousIsDrawnSolid checks.
    for (int n = 2; n <= 24; ++n) {
        SCOPED_TRACE("line type " + std::to_string(n));
        const std::vector<LineTypeElement> pattern = PatternOf(*table_, n);
        ASSERT_GE(pattern.size(), 2u);
        EXPECT_EQ(pattern.back().kind, kLineTypeEnd);
        // The length is the first value of the end element, the shift the second; with shift 0 the
        // repetitions stay on the line.
        EXPECT_GE(pattern.back().value[0], 1.0);
        EXPECT_EQ(pattern.back().value[1], 0.0);
        for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
            EXPECT_NE(pattern[i].kind, kLineTypeEnd);
            // Every element starts within the repetition it belongs to.
            EXPECT_GE(pattern[i].value[0], 0.0);
            EXPECT_LT(pattern[i].value[0], pattern.back().value[0]);
        }
    }
}

TEST_F(LineTypeShippedFile, HoldTheDashesAndTextsTheyAreNamedFor)
{
    // An assertion inside leaves only the lambda, so the remaining line types are still checked.
    const auto expectPattern = [&](int n, const std::vector<ExpectedElement>& expected) {
        SCOPED_TRACE("line type " + std::to_string(n));
        const std::vector<LineTypeElement> pattern = PatternOf(*table_, n);
        ASSERT_EQ(pattern.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(pattern[i].kind, expected[i].kind);
            EXPECT_EQ(pattern[i].value, expected[i].value);
            EXPECT_EQ(pattern[i].text, expected[i].text);
        }
    };
    expectPattern(2, {Dash(0, 0, 6, 0), End(10)});
    expectPattern(7, {Dash(0, 0, 12, 0), Dash(15, 0, 17, 0), Dash(20, 0, 22, 0), End(25)});
    // The x stands in the gap from 8 to 11, its start one unit past the dash and 0.9 beside the
    // line.
    expectPattern(8, {Dash(0, 0, 8, 0), Text(9, 0.9, 2, "x"), End(11)});
    expectPattern(12, {Dash(0, 0, 12, 0), Text(13.3, 1.4, 2.5, "W"), End(17)});
    // Same dash and text place as line type 12, but the longer word gets a gap of eight units in
    // place of five.
    expectPattern(19, {Dash(0, 0, 12, 0), Text(13.3, 1.4, 2.5, "OHP"), End(20)});
}

TEST_F(LineTypeShippedFile, ContinuousIsDrawnSolid)
{
    CLineTypeSet set;
    set.Use(table_);
    RecordingDeviceContext dc;
    set.DrawLine(dc, 1, 0, 0, 300, 0, 10.0);
    const std::vector<DrawRecord> lines = dc.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<DcPoint>{{0, 0}, {300, 0}}));
}

// The cache of ltype files, on a Variable folder of the test's own.
class LineTypeFileCache : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode stores the text unchanged, so its byte count is the file size the cache
        // tests rely on; leaving the function closes the file.
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Moves the file's modification time on, so that a change shows whatever the clock's resolution.
    void Touch(const std::string& name, int seconds)
    {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                   std::chrono::seconds(seconds));
    }
    std::shared_ptr<const LineTypeTable> Load() { return LoadLineTypeTable(folder_.Folder()); }

    ScriptedUiServices ui_;
    test::TempFolder folder_;
};

TEST_F(LineTypeFileCache, ManyLoadsShareOneRead)
{
    Write("ltype", "*2)Dashed\n0,0,6,0\n10\n");
    const auto first = Load();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->names[2], "Dashed");
    // first keeps its table alive, so an equal address can only be the same table.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Load().get(), first.get());
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(LineTypeFileCache, AChangedFileIsReadAgain)
{
    Write("ltype", "*2)Dashed\n0,0,6,0\n10\n");
    const auto first = Load();

    // Another size.
    Write("ltype", "*2)Hidden\n0,0,3,0\n5\n");
    Touch("ltype", 2);
    const auto second = Load();
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->names[2], "Hidden");

    // The same size, another modification time.
    Write("ltype", "*2)Hyphen\n0,0,3,0\n5\n");
    // Both texts are 20 bytes, so only the time can show the change. Four seconds rather than two
    // keep it apart from the time set before, even when both writes fall within one tick of the
    // clock.
    Touch("ltype", 4);
    const auto third = Load();
    EXPECT_NE(third.get(), second.get());
    EXPECT_EQ(third->names[2], "Hyphen");
    EXPECT_EQ(Load().get(), third.get());
}

TEST_F(LineTypeFileCache, TheFileIsFoundInAnyCase)
{
    Write("LType", "*3)Shouted\n1\n");
    EXPECT_EQ(Load()->names[3], "Shouted");
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(LineTypeFileCache, AMissingFileIsReportedOnceUntilItHasBeenSeenAgain)
{
    const auto missing = Load();
    // Even without a file the result is a table that can be used, not a null pointer.
    ExpectSlots(*missing, {}, {});
    EXPECT_TRUE(missing->elements.empty());
    Load();
    Load();
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kNoFileMessage});

    Write("ltype", "*2)Dashed\n0,0,6,0\n10\n");
    // Finding the file loads it without a message and arms the report again for the next time it
    // goes missing.
    EXPECT_EQ(Load()->names[2], "Dashed");
    EXPECT_EQ(ui_.Messages().size(), 1u);

    std::filesystem::remove(folder_ / "ltype");
    // The table read before is not served once its file is gone, and the second absence brings a
    // second message.
    EXPECT_EQ(Load()->names[2], kUnnamed);
    Load();
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{kNoFileMessage, kNoFileMessage}));
}

TEST_F(LineTypeFileCache, WithoutTheFileEveryLineTypeIsDrawnSolid)
{
    CLineTypeSet set;
    set.Use(Load());
    RecordingDeviceContext dc;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(set.GetName(n), kUnnamed);
        EXPECT_FALSE(set.IsDefined(n));
        set.DrawLine(dc, n, 0, 10 * n, 200, 10 * n, 10.0);
    }
    const std::vector<DrawRecord> lines = dc.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].points,
                  (std::vector<DcPoint>{{0, 10 * (i + 1)}, {200, 10 * (i + 1)}}));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kNoFileMessage});
}

TEST(LineTypeFileLoad, LoadTakesTheVariableFolderFile)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(folder / "ltype") << "*9)From the folder\n0,0,1,0\n2\n";
    CLineTypeSet set;
    {
        // The variable is set only within these braces. The checks after them show that the set
        // keeps its table once the folder is no longer named.
        const test::ScopedEnvironment variable("QM_VARIABLE_DIR", folder.Folder());
        set.Load();
    }
    EXPECT_EQ(set.GetName(9), "From the folder");
    EXPECT_TRUE(set.IsDefined(9));
    EXPECT_TRUE(ui.Messages().empty());
}

}  // namespace
}  // namespace qm
