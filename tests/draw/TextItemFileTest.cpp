/*
 * Checks how WriteTextItems and ReadTextItems carry a job's text items to and from job.txt in a
 * temporary folder. The expected bytes come from TwoTextsFile, written by hand, and from
 * AppendItem, which lays out an item field by field; both must agree with the items of
 * MultiLineText and TextOnPoint. Tests of bad input alter a copy of those bytes and then compare
 * the result code, the items kept and the messages recorded in ui_.
 */
#include "draw/TextItem.h"

#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kReadProblem = "Problem reading stored text.";

// TwoTextsFile repeats these values as bytes, so a change here has to be made there too. The words
// hold a line break, which counts as two of the 15 characters.
CTextItem MultiLineText()
{
    CTextItem item;
    item.text = "Boundary\r\nfence";
    item.east = 1234.5;
    item.north = -20.25;
    item.point = -1;
    item.bearing = 45.5;
    item.layer = "NOTES";
    item.colour = 0x0000FF;
    item.font = "Arial";
    item.style = "Bold";
    item.size = 10;
    item.underline = 1;
    item.strikeout = 0;
    return item;
}

// Complements MultiLineText: it lies on point 7 and has the two flags the other way round, so
// underline and strike-out swapped in the file would show.
CTextItem TextOnPoint()
{
    CTextItem item;
    item.text = "Peg";
    item.east = 0.0;
    item.north = 0.0;
    item.point = 7;
    item.bearing = 90.0;
    item.layer = "0";
    item.colour = 0x00FF8000;
    item.font = "Times New Roman";
    item.style = "Italic";
    item.size = 14;
    item.underline = 0;
    item.strikeout = 1;
    return item;
}

// One item in the layout of the file, field by field.
void AppendItem(FixtureBytes& bytes, const CTextItem& item)
{
    bytes.Str(item.text)
        .F64(item.east)
        .F64(item.north)
        .I32(item.point)
        .F64(item.bearing)
        .Str(item.layer)
        .I32(static_cast<std::int32_t>(item.colour))
        .Str(item.font)
        .Str(item.style)
        .I32(item.size)
        .U8(item.underline)
        .U8(item.strikeout);
}

// The two texts as the file holds them, written out by hand.
std::vector<std::uint8_t> TwoTextsFile()
{
    FixtureBytes bytes;
    // Two 32-bit numbers come first, the version 1 and the count 2, so the first item starts at
    // byte 8. WithCount and the version test alter these bytes by position.
    bytes.I32(1).I32(2);
    // "Boundary\r\nfence": 15 characters.
    bytes.U8(15).Text("Boundary\r\nfence", 15);
    bytes.F64(1234.5).F64(-20.25).I32(-1).F64(45.5);
    bytes.U8(5).Text("NOTES", 5);
    // The colour 0x0000FF goes lowest byte first; below, 0x00FF8000 becomes 00 80 FF 00.
    bytes.U8(0xFF).U8(0x00).U8(0x00).U8(0x00);
    bytes.U8(5).Text("Arial", 5);
    bytes.U8(4).Text("Bold", 4);
    bytes.I32(10).U8(1).U8(0);
    bytes.U8(3).Text("Peg", 3);
    bytes.F64(0.0).F64(0.0).I32(7).F64(90.0);
    bytes.U8(1).Text("0", 1);
    bytes.U8(0x00).U8(0x80).U8(0xFF).U8(0x00);
    bytes.U8(15).Text("Times New Roman", 15);
    bytes.U8(6).Text("Italic", 6);
    bytes.I32(14).U8(0).U8(1);
    return bytes.Bytes();
}

class TextItemFileTest : public ::testing::Test {
protected:
    std::filesystem::path TextFile() const { return folder_ / "job.txt"; }

    TextFileRead Read(std::vector<CTextItem>& items)
    {
        return ReadTextItems(items, "", folder_.Folder(), "job");
    }

    bool Write(const std::vector<CTextItem>& items, std::string* error = nullptr)
    {
        return WriteTextItems(items, "", folder_.Folder(), "job", error);
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
};

TEST_F(TextItemFileTest, WritesTheTextsInTheStoredLayout)
{
    ASSERT_TRUE(Write({MultiLineText(), TextOnPoint()}));
    EXPECT_EQ(FileBytes(TextFile()), TwoTextsFile());
}

TEST_F(TextItemFileTest, ReadsTheStoredLayout)
{
    WriteBytes(TextFile(), TwoTextsFile());
    std::vector<CTextItem> items;
    EXPECT_EQ(Read(items), TextFileRead::Read);
    EXPECT_THAT(items, ElementsAre(MultiLineText(), TextOnPoint()));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(TextItemFileTest, ReadingAppendsToTheTextsThereAre)
{
    WriteBytes(TextFile(), TwoTextsFile());
    std::vector<CTextItem> items{NewTextItem()};
    EXPECT_EQ(Read(items), TextFileRead::Read);
    EXPECT_THAT(items, ElementsAre(NewTextItem(), MultiLineText(), TextOnPoint()));
}

// Of the five items given, the three cleared ones are skipped and the count says 2. If none is
// left, a file of eight bytes is still written, with version 1 and count 0.
TEST_F(TextItemFileTest, TextsWithoutWordsAreNeitherWrittenNorCounted)
{
    CTextItem cleared = MultiLineText();
    cleared.text.clear();
    ASSERT_TRUE(Write({cleared, MultiLineText(), cleared, TextOnPoint(), cleared}));
    EXPECT_EQ(FileBytes(TextFile()), TwoTextsFile());

    ASSERT_TRUE(Write({cleared}));
    EXPECT_EQ(FileBytes(TextFile()), FixtureBytes().I32(1).I32(0).Bytes());
}

// The new item at the end has no words and is dropped on writing, so two come back. The long text
// has 300 + 2 + 3 = 305 bytes, more than a single length byte can give.
TEST_F(TextItemFileTest, RoundTripKeepsEveryField)
{
    CTextItem longText = TextOnPoint();
    longText.text = std::string(300, 'x') + "\r\n\xE9t\xE9";  // Windows-1252 bytes
    longText.colour = 0x00FFFFFF;
    longText.size = 16383;
    ASSERT_TRUE(Write({MultiLineText(), longText, NewTextItem()}));

    std::vector<CTextItem> read;
    EXPECT_EQ(Read(read), TextFileRead::Read);
    EXPECT_THAT(read, ElementsAre(MultiLineText(), longText));

    // The 305-character text takes the form of 0xFF and a 16-bit length.
    FixtureBytes expected;
    expected.I32(1).I32(2);
    AppendItem(expected, MultiLineText());
    expected.U8(0xFF).U16(305).Text(longText.text, 305);
    expected.F64(0.0).F64(0.0).I32(7).F64(90.0).Str("0").I32(0x00FFFFFF).Str("Times New Roman").Str("Italic");
    expected.I32(16383).U8(0).U8(1);
    EXPECT_EQ(FileBytes(TextFile()), expected.Bytes());
}

// The last checks need a file system that tells upper and lower case apart: the write has to reuse
// JOB.TXT and not put a job.txt beside it.
TEST_F(TextItemFileTest, FindsTheFileInAnyCaseAndWritesOverThatOne)
{
    WriteBytes(folder_ / "JOB.TXT", TwoTextsFile());
    std::vector<CTextItem> items;
    EXPECT_EQ(Read(items), TextFileRead::Read);
    EXPECT_EQ(items.size(), 2u);

    ASSERT_TRUE(Write({TextOnPoint()}));
    EXPECT_FALSE(std::filesystem::exists(TextFile()));
    FixtureBytes expected;
    expected.I32(1).I32(1);
    AppendItem(expected, TextOnPoint());
    EXPECT_EQ(FileBytes(folder_ / "JOB.TXT"), expected.Bytes());
}

TEST_F(TextItemFileTest, NoFileMeansNoTexts)
{
    std::vector<CTextItem> items;
    EXPECT_EQ(Read(items), TextFileRead::Missing);
    EXPECT_THAT(items, IsEmpty());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

// A folder with the file's name exists but cannot be read as a file, so the result is Unreadable
// and not Missing.
TEST_F(TextItemFileTest, SomethingThatCannotBeOpenedIsNotTakenForAMissingFile)
{
    std::filesystem::create_directory(TextFile());
    std::vector<CTextItem> items;
    EXPECT_EQ(Read(items), TextFileRead::Unreadable);
    EXPECT_THAT(items, IsEmpty());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(TextItemFileTest, AnotherVersionReadsAsNoTextsWithoutAMessage)
{
    std::vector<std::uint8_t> bytes = TwoTextsFile();
    // This is the lowest byte of the version, which becomes 2; all the rest stays valid, so
    // nothing else can cause the refusal.
    bytes[0] = 2;
    WriteBytes(TextFile(), bytes);
    std::vector<CTextItem> items;
    EXPECT_EQ(Read(items), TextFileRead::Unreadable);
    EXPECT_THAT(items, IsEmpty());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t itemsKept;
};

// The copy is cut to size bytes. A size above the length would pad it with zeros instead, so the
// callers stay below it.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> WithCount(std::int32_t count)
{
    std::vector<std::uint8_t> bytes = TwoTextsFile();
    const std::vector<std::uint8_t> countBytes = FixtureBytes().I32(count).Bytes();
    std::copy(countBytes.begin(), countBytes.end(), bytes.begin() + 4);
    return bytes;
}

TEST_F(TextItemFileTest, ADamagedFileSaysSoAndKeepsTheTextsBeforeTheDamage)
{
    FixtureBytes first;
    AppendItem(first, MultiLineText());
    // The header has 8 bytes and the first item 71, so the second starts at 79. Cutting 20 bytes
    // later ends the file after the second text's words (4 bytes) and its two coordinates (16),
    // before its point number.
    const std::size_t firstEnd = 8 + first.Bytes().size();
    const DamageCase cases[] = {
        {"empty file", {}, 0},
        {"no count", Truncated(TwoTextsFile(), 4), 0},
        {"negative count", WithCount(-1), 0},
        {"ends inside the first text", Truncated(TwoTextsFile(), 12), 0},
        {"ends inside the second text", Truncated(TwoTextsFile(), firstEnd + 20), 1},
        {"ends before its last strike-out byte", Truncated(TwoTextsFile(), TwoTextsFile().size() - 1), 1},
        {"counts more texts than it holds", WithCount(3), 2},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same recorder serves all cases, and each one has to give exactly one message.
        ui_.ClearRecords();
        WriteBytes(TextFile(), c.bytes);
        std::vector<CTextItem> items;
        EXPECT_EQ(Read(items), TextFileRead::Unreadable);
        EXPECT_THAT(ui_.Messages(), ElementsAre(kReadProblem));
        const std::vector<CTextItem> both{MultiLineText(), TextOnPoint()};
        // The items kept are the first ones of the file, so itemsKept may be at most 2. The span
        // refers to both and does not copy it.
        const std::span<const CTextItem> kept = std::span(both).first(c.itemsKept);
        EXPECT_EQ(items, std::vector<CTextItem>(kept.begin(), kept.end()));
    }
}

TEST_F(TextItemFileTest, AFileThatCannotBeWrittenIsReportedByName)
{
    // A folder where the file belongs cannot be replaced by a file.
    std::filesystem::create_directory(TextFile());
    std::string error;
    EXPECT_FALSE(Write({TextOnPoint()}, &error));
    EXPECT_NE(error.find(TextFile().string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(TextFile()));
}

// The bearing of 90 makes a new text read eastwards, and point -1 leaves it at its own
// coordinates.
TEST_F(TextItemFileTest, NewTextsHaveTheDefaultsOfTheTable)
{
    const CTextItem item = NewTextItem();
    EXPECT_EQ(item.text, "");
    EXPECT_EQ(item.east, 0.0);
    EXPECT_EQ(item.north, 0.0);
    EXPECT_EQ(item.point, -1);
    EXPECT_EQ(item.bearing, 90.0);
    EXPECT_EQ(item.layer, "0");
    EXPECT_EQ(item.colour, 0u);
    EXPECT_EQ(item.font, "Arial");
    EXPECT_EQ(item.style, "");
    EXPECT_EQ(item.size, 12);
    EXPECT_EQ(item.underline, 0);
    EXPECT_EQ(item.strikeout, 0);
}

TEST_F(TextItemFileTest, ClearingDeletesEveryText)
{
    std::vector<CTextItem> items{MultiLineText(), TextOnPoint()};
    ClearTextItems(items);
    EXPECT_THAT(items, IsEmpty());
}

}  // namespace
}  // namespace qm::test
