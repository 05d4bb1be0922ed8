/*
 * Tests how CStringFolder reads and writes its strings as a text file of LOT records, and what
 * happens when the file, its name or an ID is unfit. The fixture ties a folder named kerbs to a
 * temporary directory; Read puts text on disk and returns the strings found in it, Written saves
 * the folder and returns the bytes. Describe turns the store into one line of text, so that
 * results compare as plain strings. A failed read must leave the folder's strings alone, and a
 * failed write the old file.
 */
#include "testing/PointStoreTesting.h"

#include "jobdb/StringFolder.h"
#include "testing/FileSizeLimit.h"
#include "testing/UnusualFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps the CRLF line ends visible to the comparisons. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every string as "id P<pen number> L<line type> G<line group>: <points>", arc centres as +n and
// -n, strings separated by " | ".
std::string Describe(CStringFolder& folder)
{
    CStringStore& store = folder.GetStore();
    std::string text;
    for (int s = 0; s < store.GetStringCount(); ++s) {
        if (s > 0)
            text += " | ";
        text += store.GetStringId(s) + " P" + std::to_string(PenNumberFromWord(store.GetPenWord(s))) + " L" +
                std::to_string(store.GetLineType(s)) + " G" + std::to_string(store.GetLineGroup(s)) + ":";
        for (int i = 0; i < store.GetVertexCount(s); ++i) {
            const int direction = store.GetArcDirection(s, i);
            text += i > 0 ? "," : " ";
            text += direction == kArcClockwise ? "+" : direction == kArcAnticlockwise ? "-" : "";
            text += std::to_string(store.GetVertexPoint(s, i));
        }
    }
    return text;
}

// The list "first,first+step,...,last".
std::string Numbers(int first, int last, int step = 1)
{
    std::string text;
    // A negative step counts down. A last value off the step is left out: Numbers(1, 4, 2) gives
    // 1,3.
    for (int n = first; step > 0 ? n <= last : n >= last; n += step)
        text += (n == first ? "" : ",") + std::to_string(n);
    return text;
}

// The folder "kerbs" of the job "job" in a temporary folder.
class FolderTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The job name becomes the file's extension, which gives the kerbs.job that FilePath
        // returns.
        folder_.SetJobPath("", temp_.Folder(), "job");
        ASSERT_TRUE(folder_.SetName("kerbs"));
    }

    fs::path FilePath() const { return temp_ / "kerbs.job"; }

    // Reads text as the folder's text file into an empty folder and describes the result.
    std::string Read(const std::string& bytes)
    {
        WriteText(FilePath(), bytes);
        // ReadTextFile appends to what the folder holds, so strings from an earlier call have to
        // go first.
        folder_.RemoveAllStrings();
        std::string error;
        EXPECT_EQ(folder_.ReadTextFile(&error), 0) << error;
        return Describe(folder_);
    }

    // Writes the folder's text file and gives its bytes.
    std::string Written()
    {
        std::string error;
        EXPECT_TRUE(folder_.WriteTextFile(&error)) << error;
        return ReadText(FilePath());
    }

    // A negative point means a clockwise arc centre, so -12 here appears as +12 in the file and in
    // Describe. The default pen word 0 is described as P0 but written as P1. Returns the index of
    // the new string.
    int AddPoints(const std::string& id, std::initializer_list<int> points, std::uint32_t penWord = 0,
                  int lineType = 1)
    {
        const int s = folder_.AddString(id, penWord, lineType);
        for (int point : points)
            folder_.AppendVertex(point < 0 ? -point : point,
                                 point < 0 ? kVertexArcClockwise : std::uint8_t{0});
        return s;
    }

    // Declared before folder_, so it is set up first and outlives the folder object that writes
    // into it.
    TempFolder temp_;
    CStringFolder folder_;
};

TEST_F(FolderTextFileTest, ReadingRecords)
{
    struct Case {
        const char* text;
        std::string expected;
    };
    // The L value holds two settings: 131073 is 2 * 65536 + 1, which reads as line type 1 and line
    // group 2 + 1 = 3. A run expands in either direction, so 5.9 gives 5,6,7,8,9 and 9.5 gives
    // 9,8,7,6,5.
    const Case cases[] = {
        {"LOT a,P1,L0,5.9,+12,13,E\r\n", "a P0 L0 G1: 5,6,7,8,9,+12,13"},
        {"LOT a,P1,L0,5.9,+12,13,E\n", "a P0 L0 G1: 5,6,7,8,9,+12,13"},
        // The head on one line, the vertices on the next.
        {"LOT a,P1,L0\r\n5,6,E\r\n", "a P0 L0 G1: 5,6"},
        {"LOT b,P3,L131073,1,2,E\r\n", "b P3 L1 G3: 1,2"},
        {"LOT b,L65538,P65,1,2,E\r\n", "b P1 L2 G2: 1,2"},
        // A negative line value gives a line group of 0 or less, read as 1.
        {"LOT b,L-1,P0,1,2,E\r\n", "b P0 L-1 G1: 1,2"},
        {"LOT c,P2,L1,9.5,E\r\n", "c P2 L1 G1: 9,8,7,6,5"},
        {"LOT d,P2,L1,1,-4,7,E\r\n", "d P2 L1 G1: 1,-4,7"},
        // A signed run is the arc centre at its first number.
        {"LOT d,+5.9,6,E\r\n", "d P0 L1 G1: +5,6"},
        // Settings start as pen 0, line type 1, line group 1 and no ID, and carry over.
        {"1,2,E\r\nLOT a,P3,L2,3,4,E\r\n5,6,E\r\n", " P0 L1 G1: 1,2 | a P3 L2 G1: 3,4 | a P3 L2 G1: 5,6"},
        // A record goes on over line ends after a comma, passing over empty lines.
        {"LOT a,P2,L1,1,2,\r\n\r\n3,4,\r\n\r\n\r\n5,E\r\n", "a P2 L1 G1: 1,2,3,4,5"},
        {"LOT a,P2,L1,1,2,\n\n6,E\n", "a P2 L1 G1: 1,2,6"},
        {"LOT a,1,2,\r\nE\r\n3,E\r\n", "a P0 L1 G1: 1,2 | a P0 L1 G1: 3"},
        // A line end right after a number goes on in the next line as a comma would.
        {"LOT a,1,2\r\n3,4,E\r\n", "a P0 L1 G1: 1,2,3,4"},
        {"LOT a,1.3\r\n+5,6,E\r\n", "a P0 L1 G1: 1,2,3,+5,6"},
        {"lot Kerb A,p3,l2,1.3,e\r\n", "kerb a P3 L2 G1: 1,2,3"},
        {"LOT *  x,  1,\t2,E", "x P0 L1 G1: 1,2"},
        // An ID cannot begin with '*' (the writer could not write it back): every star before it
        // is the marker.
        {"LOT **A,1,2,E\r\n", "a P0 L1 G1: 1,2"},
        {"LOT * *b,1,2,E\r\n", "b P0 L1 G1: 1,2"},
        {"LOT abcdefghijklmnopqrstuvwxyz,1,2,E\r\n", "abcdefghijklmnopqrst P0 L1 G1: 1,2"},
        // Blanks at the ends of an ID, also where the ID is cut, are not kept.
        {"LOT a \t,1,2,E\r\n", "a P0 L1 G1: 1,2"},
        {"LOT \tb,1,2,E\r\n", "b P0 L1 G1: 1,2"},
        {"LOT abcdefghijklmnopqrs tuv,1,2,E\r\n", "abcdefghijklmnopqrs P0 L1 G1: 1,2"},
        // A head without a comma takes the rest of its line as the ID.
        {"LOT Abc\r\n1,2,E\r\n", "abc P0 L1 G1: 1,2"},
        {"LOT a,D=5,1,2,E\r\n", "a P0 L1 G1: 1,2"},
        // E ends the record and the rest of its line.
        {"LOT a,1,2,E,3,4\r\n5,E\r\n", "a P0 L1 G1: 1,2 | a P0 L1 G1: 5"},
        {"LOT a,1,2,E\r\nLOT b,3,4,E\r\n", "a P0 L1 G1: 1,2 | b P0 L1 G1: 3,4"},
        {"", ""},
        {"\r\n\r\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.text), c.expected) << c.text;
}

TEST_F(FolderTextFileTest, ALineLongerThan254CharactersIsReadInPiecesThatStartAnew)
{
    std::string line = "LOT a,";
    std::string first;
    // The head takes 6 characters and each "1," two more: 6 + 124 * 2 = 254. What follows starts a
    // second string, even though a comma came before it, and takes over the ID, pen and line type.
    for (int k = 0; k < 124; ++k) {
        line += "1,";
        first += k == 0 ? "1" : ",1";
    }
    ASSERT_EQ(line.size(), 254u);
    EXPECT_EQ(Read(line + "2,3,E\r\n"), "a P0 L1 G1: " + first + " | a P0 L1 G1: 2,3");
}

TEST_F(FolderTextFileTest, AnticlockwiseCentresReadWithEveryFlagBitSet)
{
    Read("LOT a,1,-2,+3,4,E\r\n");
    const CStringStore& store = folder_.GetStore();
    EXPECT_EQ(store.GetVertexFlags(0, 0), 0x00);
    // An anticlockwise centre is read as 0xFF. The writer gives a minus sign for this value and
    // for kVertexArcAnticlockwise alike.
    EXPECT_EQ(store.GetVertexFlags(0, 1), 0xFF);
    EXPECT_EQ(store.GetVertexFlags(0, 2), kVertexArcClockwise);
    // A LOT record here carries neither class nor visibility, so a string that was read has an
    // empty class and is visible.
    EXPECT_EQ(store.GetStringClass(0), "");
    EXPECT_TRUE(store.IsStringVisible(0));
}

TEST_F(FolderTextFileTest, ReadingAppendsToTheStringsThere)
{
    AddPoints("old", {1, 2});
    // Read would empty the folder first, so the file is written and read directly here.
    WriteText(FilePath(), "LOT new,P2,L1,3,4,E\r\n");
    EXPECT_EQ(folder_.ReadTextFile(), 0);
    EXPECT_EQ(Describe(folder_), "old P0 L1 G1: 1,2 | new P2 L1 G1: 3,4");
}

TEST_F(FolderTextFileTest, AFileInAnotherCaseIsReadAndWrittenOver)
{
    WriteText(temp_ / "KERBS.JOB", "LOT a,P2,L1,1,2,E\r\n");
    ASSERT_EQ(folder_.ReadTextFile(), 0);
    EXPECT_EQ(Describe(folder_), "a P2 L1 G1: 1,2");
    AddPoints("b", {3, 4});
    ASSERT_TRUE(folder_.WriteTextFile());
    EXPECT_EQ(ReadText(temp_ / "KERBS.JOB"), "LOT a,P2,L1,1,2,E\r\nLOT b,P1,L1,3,4,E\r\n");
    // The write has to reuse the name it found in the directory instead of adding a second file.
    // This check needs a file system that tells upper and lower case apart.
    EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(FolderTextFileTest, AMissingFileLeavesTheFolderAsItWas)
{
    AddPoints("old", {1, 2});
    std::string error;
    // Failure is -1, not a count or 0, and the message must name the file that was looked for.
    EXPECT_EQ(folder_.ReadTextFile(&error), -1);
    EXPECT_NE(error.find(FilePath().string()), std::string::npos) << error;
    EXPECT_EQ(Describe(folder_), "old P0 L1 G1: 1,2");
}

TEST_F(FolderTextFileTest, ANumberOrRunTooLargeToReadLeavesTheFolderAsItWas)
{
    // The limits broken here are 2147483647 for a number and 65001 for either end of a run.
    const char* unreadable[] = {
        "LOT b,3,2147483648,E\r\n",      "LOT b,3,99999999999999999999,E\r\n",
        "LOT b,3,+2147483648,E\r\n",     "LOT b,1.70000,E\r\n",
        "LOT b,70000.1,E\r\n",           "LOT b,1.65002,E\r\n",
        "LOT b,1.2147483648,E\r\n",      "LOT b,L4294967296,1,2,E\r\n",
        "LOT b,P2147483648,1,2,E\r\n",   "LOT b,D 2147483648,1,2,E\r\n",
        "LOT b,1,\r\n\r\n5.70004,E\r\n",
    };
    for (const char* text : unreadable) {
        folder_.RemoveAllStrings();
        AddPoints("old", {1, 2});
        // The first record is readable on its own. Its string must not stay behind when the second
        // record fails, so a read adds everything or nothing.
        WriteText(FilePath(), std::string("LOT a,1,2,E\r\n") + text);
        std::string error;
        EXPECT_EQ(folder_.ReadTextFile(&error), -1) << text;
        EXPECT_EQ(Describe(folder_), "old P0 L1 G1: 1,2") << text;
        EXPECT_NE(error.find(FilePath().string()), std::string::npos) << error;
        const std::string line =
            std::string(text).find("\r\n\r\n") == std::string::npos ? "line 2" : "line 4";
        EXPECT_NE(error.find(line), std::string::npos) << error;
    }
}

TEST_F(FolderTextFileTest, TheLargestNumbersAndRunsAreRead)
{
    EXPECT_EQ(Read("LOT b,2147483647,+2147483647,E\r\n"), "b P0 L1 G1: 2147483647,+2147483647");
    Read("LOT b,1.65001,65001.1,E\r\n");
    ASSERT_EQ(folder_.GetStore().GetVertexCount(0), 2 * 65001);
    // The two runs meet at 65001: index 65000 ends the first and index 65001 starts the second,
    // which counts down to 1 at index 130001.
    EXPECT_EQ(folder_.GetStore().GetVertexPoint(0, 65000), 65001);
    EXPECT_EQ(folder_.GetStore().GetVertexPoint(0, 65001), 65001);
    EXPECT_EQ(folder_.GetStore().GetVertexPoint(0, 2 * 65001 - 1), 1);
}

TEST_F(FolderTextFileTest, WritingRecords)
{
    AddPoints("a", {5, 6, 7, 8, 9, -12, 13}, 0, 0);
    EXPECT_EQ(Written(), "LOT a,P1,L0,5.9,+12,13,E\r\n");

    // A dot needs at least three points, so 1,2 stays as it is and 1,2,3 becomes 1.3. In 3,5,6,7,7
    // only 5 to 7 rise by one each, which gives 3,5.7,7.
    struct Case {
        std::initializer_list<int> points;
        const char* expected;
    };
    // Only ascending runs of plain vertices are joined; an arc centre closes a run.
    const Case cases[] = {
        {{1, 2}, ",1,2"},
        {{1, 2, 3}, ",1.3"},
        {{9, 8, 7, 6, 5}, ",9,8,7,6,5"},
        {{1, 2, -3, 4, 5, 6}, ",1,2,+3,4.6"},
        {{-3, 4}, ",+3,4"},
        {{3, 5, 6, 7, 7}, ",3,5.7,7"},
        {{1, 2, 3, 1}, ",1.3,1"},
        {{4, 4}, ",4,4"},
    };
    for (const Case& c : cases) {
        folder_.RemoveAllStrings();
        AddPoints("r", c.points);
        EXPECT_EQ(Written(), std::string("LOT r,P1,L1") + c.expected + ",E\r\n") << c.expected;
    }
}

TEST_F(FolderTextFileTest, WritingHeads)
{
    // The class is not written and the ID comes out in lower case. Line group 3 with line type 1
    // gives (3 - 1) * 65536 + 1 = 131073, while group 0 adds nothing to the 7 of the next string.
    folder_.AddStringRecord("Kerb A", "Class", PenWordFromNumber(0), 1, 3, 1);
    folder_.AppendVertex(1, 0);
    folder_.AppendVertex(2, 0);
    folder_.AddStringRecord("b", "", PenWordFromNumber(1), 7, 0, 1);
    folder_.AppendVertex(3, 0);
    folder_.AppendVertex(4, 0);
    folder_.AddStringRecord("c", "", PenWordFromNumber(63), -1, 1, 1);
    folder_.AppendVertex(5, 0);
    folder_.AppendVertex(6, kVertexArcAnticlockwise);
    folder_.AppendVertex(7, 0xFF);
    // A flag that marks no arc centre leaves no trace in the file: this vertex is written as a
    // plain 8.
    folder_.AppendVertex(8, kVertexOnEdge);
    EXPECT_EQ(Written(), "LOT kerb a,P1,L131073,1,2,E\r\n"
                         "LOT b,P1,L7,3,4,E\r\n"
                         "LOT c,P63,L-1,5,-6,-7,8,E\r\n");
}

TEST_F(FolderTextFileTest, StringsOfOneVertexAreNotWritten)
{
    AddPoints("one", {1});
    // The write succeeds although there is no record to write, and the file is empty.
    EXPECT_EQ(Written(), "");
    AddPoints("two", {1, 2});
    AddPoints("one", {3});
    EXPECT_EQ(Written(), "LOT two,P1,L1,1,2,E\r\n");
}

TEST_F(FolderTextFileTest, RecordsOf80CharactersOrMoreAreBrokenAfterACommaInTheFirst75)
{
    // The points are two apart so that no run shortens the record. The head of "t" takes 12
    // characters, the points 13 * 5 = 65 and the E one, 78 in all. With "tt" the last comma within
    // 75 characters is the one after 1022, at 73.
    const auto record = [this](const std::string& id) {
        folder_.RemoveAllStrings();
        AddPoints(id, {1000, 1002, 1004, 1006, 1008, 1010, 1012, 1014, 1016, 1018, 1020, 1022, 1024});
        return Written();
    };
    // 78 characters and the line end: one line.
    EXPECT_EQ(record("t"),
              "LOT t,P1,L1,1000,1002,1004,1006,1008,1010,1012,1014,1016,1018,1020,1022,1024,E\r\n");
    // 79 characters and the line end: broken.
    EXPECT_EQ(record("tt"), "LOT tt,P1,L1,1000,1002,1004,1006,1008,1010,1012,1014,1016,1018,1020,1022,\r\n"
                            "1024,E\r\n");
    // No comma among the first 75 characters: written unbroken.
    const std::string longId(80, 'x');
    // The writer does not shorten the ID, whereas the reader keeps 20 characters of one. With 80
    // letters after "LOT " the first comma comes too late for a break.
    folder_.RemoveAllStrings();
    AddPoints(longId, {1, 2});
    EXPECT_EQ(Written(), "LOT " + longId + ",P1,L1,1,2,E\r\n");
}

// A folder text file made by hand: CRLF line ends and a record broken over three lines.
const char kHandMadeFile[] = "LOT a,P1,L0,5.9,+12,13,E\r\n"
                             "LOT boundary,P2,L5,100,102,104,106,108,110,112,114,116,118,120,122,124,126,\r\n"
                             "128,130,132,134,136,138,140,142,144,146,148,150,152,154,156,158,+161,\r\n"
                             "162.170,175,E\r\n"
                             "LOT kerb 2,P63,L131073,1,2,-3,4.6,E\r\n";

TEST_F(FolderTextFileTest, AHandMadeFileIsReadAndWrittenBackByteForByte)
{
    // The text already has the writer's own form: lower-case IDs, dots for rising runs only, no P0
    // and line breaks where the writer puts them. Other spellings would read the same but come
    // back changed.
    EXPECT_EQ(Read(kHandMadeFile),
              "a P0 L0 G1: 5,6,7,8,9,+12,13 | boundary P2 L5 G1: " + Numbers(100, 158, 2) + ",+161," +
                  Numbers(162, 170) + ",175 | kerb 2 P63 L1 G3: 1,2,-3,4,5,6");
    EXPECT_EQ(Written(), kHandMadeFile);
}

TEST_F(FolderTextFileTest, WhatTheFileDoesNotKeep)
{
    // Pen 1 is written as pen 0 is, descending runs as single vertices, single-vertex strings not at
    // all, and the reader's defaults are written out.
    Read("LOT A,P0,L1,9.5,E\nLOT b,1,E\nlot c,p2,l1,1,2,3,e\nLOT d,P4,L1,1,2,E\n");
    // Index 3 is string d: the single-vertex string b still counts in the store and is dropped
    // only when the file is written.
    folder_.GetStore().SetPenWord(3, PenWordFromNumber(1));
    EXPECT_EQ(Written(), "LOT a,P1,L1,9,8,7,6,5,E\r\n"
                         "LOT c,P2,L1,1.3,E\r\n"
                         "LOT d,P1,L1,1,2,E\r\n");
    // Written finishes before Read replaces the file with the same bytes. The P1 of string d now
    // comes back as pen 0, so the difference between pens 0 and 1 is lost.
    EXPECT_EQ(Read(Written()), "a P0 L1 G1: 9,8,7,6,5 | c P2 L1 G1: 1,2,3 | d P0 L1 G1: 1,2");
}

TEST_F(FolderTextFileTest, AFolderWithoutANameWritesUntitled)
{
    CStringFolder unnamed(temp_.Folder() + ".job");
    ASSERT_EQ(unnamed.GetName(), "");
    unnamed.AddString("a", 0, 1);
    unnamed.AppendVertex(1, 0);
    unnamed.AppendVertex(2, 0);
    ASSERT_TRUE(unnamed.WriteTextFile());
    EXPECT_EQ(ReadText(temp_ / "Untitled.job"), "LOT a,P1,L1,1,2,E\r\n");
    // Reading falls back on the same file name as writing. The string in the file joins the one
    // already there, which makes two.
    EXPECT_EQ(unnamed.ReadTextFile(), 0);
    EXPECT_EQ(unnamed.GetStore().GetStringCount(), 2);
}

TEST_F(FolderTextFileTest, AJobThatIsNoFileNameComponentWritesAndReadsNothing)
{
    AddPoints("a", {1, 2});
    for (const char* job : {"", "x/y", "..", "C:"}) {
        folder_.SetJobPath("", temp_.Folder(), job);
        std::string error;
        EXPECT_FALSE(folder_.WriteTextFile(&error)) << job;
        EXPECT_FALSE(error.empty()) << job;
        // Cleared so that the message checked next can come only from the read.
        error.clear();
        EXPECT_EQ(folder_.ReadTextFile(&error), -1) << job;
        EXPECT_FALSE(error.empty()) << job;
    }
    // A refused name must not leave a file or a directory behind, not even from the path in "x/y".
    EXPECT_TRUE(fs::is_empty(temp_.Path()));
    CStringFolder dots(temp_.Folder() + "...");
    EXPECT_FALSE(dots.WriteTextFile());
    EXPECT_TRUE(fs::is_empty(temp_.Path()));
}

TEST_F(FolderTextFileTest, AFailedWriteLeavesTheOldFile)
{
    WriteText(FilePath(), "LOT old,P2,L1,1,2,E\r\n");
    AddPoints("new", {3, 4});
    std::string error;
    bool written = true;
    {
        // The limit object lives for the write alone, so the checks after the block run without
        // it.
        FileSizeLimit limit(4);
        written = folder_.WriteTextFile(&error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(FilePath()), std::string::npos) << error;
    EXPECT_EQ(ReadText(FilePath()), "LOT old,P2,L1,1,2,E\r\n");
    // A single directory entry means that the failed write left no partial file beside the old
    // one.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp_.Path()), fs::directory_iterator()), 1);
}

TEST_F(FolderTextFileTest, WhatIsNoFolderTextFileIsNotRead)
{
    // Both files have the right name and fail for what they are, so the message must give the
    // reason as well as the path.
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> make;
        const char* why;
    } cases[] = {
        {"a sparse file of 100 GB",
         [](const fs::path& path) { return test::MakeSparseFile(path, 100LL << 30); }, "larger than"},
        {"a FIFO", test::MakeFifo, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the previous case has the same path and must make way for the next one.
        fs::remove(FilePath());
        ASSERT_TRUE(c.make(FilePath()));
        folder_.RemoveAllStrings();
        AddPoints("old", {1, 2});
        std::string error;
        int read = 0;
        // Opening a FIFO to read normally blocks until something opens it to write, so the call is
        // also checked to return by itself. Since read starts at 0, the -1 must come from
        // ReadTextFile.
        EXPECT_TRUE(test::ReturnsWithoutAWriter(FilePath(), [&] { read = folder_.ReadTextFile(&error); }));
        EXPECT_EQ(read, -1);
        EXPECT_NE(error.find(FilePath().string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(Describe(folder_), "old P0 L1 G1: 1,2");
    }
}

TEST_F(FolderTextFileTest, AFolderOfMoreVerticesThanItCanHoldIsNotRead)
{
    // Seventeen records of 13 characters, each a run through every point a job can hold.
    std::string runs;
    // Runs let a tiny file ask for a huge folder: these 17 lines stand for 17 * 65001 = 1105017
    // vertices. The limit therefore has to count vertices, not bytes.
    for (int k = 0; k < 17; ++k)
        runs += "LOT a,1.65001,E\r\n";
    const std::pair<std::string, bool> cases[] = {
        {runs, false},
        {"LOT a,1.65001,E\r\n" + std::string("LOT b,1,2,E\r\n"), true},
    };
    for (const auto& [text, readable] : cases) {
        WriteText(FilePath(), text);
        folder_.RemoveAllStrings();
        AddPoints("old", {1, 2});
        std::string error;
        EXPECT_EQ(folder_.ReadTextFile(&error), readable ? 0 : -1) << error;
        if (readable)
            continue;
        // Asserted first, so that a read that wrongly kept the runs does not make Describe spell
        // out a million vertices.
        ASSERT_EQ(folder_.GetStore().GetStringCount(), 1);
        EXPECT_EQ(Describe(folder_), "old P0 L1 G1: 1,2");
        EXPECT_NE(error.find(FilePath().string()), std::string::npos) << error;
        EXPECT_NE(error.find(std::to_string(kMaxFolderVertices)), std::string::npos) << error;
    }
}

TEST_F(FolderTextFileTest, AFolderOfTheMostVerticesIsRead)
{
    std::string text;
    for (int vertices = 0; vertices < kMaxFolderVertices;) {
        // Full runs of 65001 points are used up to the last record, which takes just what is left,
        // so the total lands exactly on kMaxFolderVertices.
        const int run = std::min(65001, kMaxFolderVertices - vertices);
        text += "LOT a,1." + std::to_string(run) + ",E\r\n";
        vertices += run;
    }
    WriteText(FilePath(), text);
    std::string error;
    ASSERT_EQ(folder_.ReadTextFile(&error), 0) << error;
    int read = 0;
    for (int s = 0; s < folder_.GetStore().GetStringCount(); ++s)
        read += folder_.GetStore().GetVertexCount(s);
    EXPECT_EQ(read, kMaxFolderVertices);
    // One more vertex in the folder, and the file is not read.
    WriteText(FilePath(), text + "LOT c,1,E\r\n");
    // With the folder emptied, the vertices of the file alone go over the limit by one.
    folder_.RemoveAllStrings();
    EXPECT_EQ(folder_.ReadTextFile(&error), -1);
}

TEST(FolderTextFileIds, IsStorableStringIdRefusesWhatTheFileCannotHold)
{
    using namespace std::string_literals;
    // A star counts only at the start, so "kerb*a" passes, and an empty ID is allowed. The s
    // suffix keeps the characters after the NUL, which a plain literal would lose on conversion to
    // a string.
    const struct {
        std::string id;
        const char* message;
    } cases[] = {
        {"lot 10", ""},
        {"kerb*a", ""},
        {"", ""},
        {"a,5", "A string ID cannot hold a comma."},
        {",", "A string ID cannot hold a comma."},
        {"*star", "A string ID cannot begin with \"*\"."},
        {" blank", "A string ID cannot begin or end with a blank."},
        {"blank ", "A string ID cannot begin or end with a blank."},
        {"\tx", "A string ID cannot begin or end with a blank."},
        {"line\r\nend", "A string ID cannot hold a line break or a NUL character."},
        {"line\nend", "A string ID cannot hold a line break or a NUL character."},
        {"nul\0x"s, "A string ID cannot hold a line break or a NUL character."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The marker text shows that an accepted ID leaves the message as it was. A null message
        // pointer is allowed too and must give the same answer.
        std::string message = "untouched";
        EXPECT_EQ(IsStorableStringId(c.id, &message), *c.message == '\0');
        EXPECT_EQ(message, *c.message == '\0' ? "untouched" : c.message);
        EXPECT_EQ(IsStorableStringId(c.id, nullptr), *c.message == '\0');
    }
}

TEST_F(FolderTextFileTest, IdsThatTheFileCannotHoldAreNotWritten)
{
    using namespace std::string_literals;
    for (const std::string& id :
         {"a,5"s, "*star"s, " blank"s, "blank "s, "\tx"s, "line\r\nend"s, "line\nend"s, "nul\0x"s}) {
        SCOPED_TRACE(id);
        WriteText(FilePath(), "LOT old,P2,L1,1,2,E\r\n");
        folder_.RemoveAllStrings();
        AddPoints("good", {1, 2});
        // One bad ID stops the whole write: the good string before it is not saved either, and the
        // old file keeps its bytes.
        AddPoints(id, {3, 4});
        std::string error;
        EXPECT_FALSE(folder_.WriteTextFile(&error));
        EXPECT_NE(error.find(FilePath().string()), std::string::npos) << error;
        EXPECT_NE(error.find("A string ID cannot"), std::string::npos) << error;
        EXPECT_EQ(ReadText(FilePath()), "LOT old,P2,L1,1,2,E\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(temp_.Path()), fs::directory_iterator()), 1);
    }
}

TEST_F(FolderTextFileTest, LineTypesAndGroupsComeBackAsTheyWereWritten)
{
    // Types are held to -32768 to 32767 and groups to 1 to 32768. Above group 1 the value is
    // (group - 1) * 65536 plus the type's low 16 bits: type -1 in group 3 gives 2 * 65536 + 65535
    // = 196607. Group 1 writes the type with its sign, as in L-1.
    const struct {
        int lineType;
        int lineGroup;
        int keptType;
        int keptGroup;
        const char* written;
    } cases[] = {
        {1, 1, 1, 1, "L1"},
        {0, 3, 0, 3, "L131072"},
        {32767, 1, 32767, 1, "L32767"},
        {40000, 1, 32767, 1, "L32767"},
        {-1, 1, -1, 1, "L-1"},
        {-1, 3, -1, 3, "L196607"},
        {-32768, 2, -32768, 2, "L98304"},
        {-40000, 1, -32768, 1, "L-32768"},
        {5, 0, 5, 1, "L5"},
        {5, -4, 5, 1, "L5"},
        {5, 32768, 5, 32768, "L2147418117"},
        {5, 40000, 5, 32768, "L2147418117"},
        {-1, 32768, -1, 32768, "L2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lineType) + " " + std::to_string(c.lineGroup));
        folder_.RemoveAllStrings();
        folder_.AddStringRecord("r", "", 0, c.lineType, c.lineGroup, 1);
        folder_.AppendVertex(1, 0);
        folder_.AppendVertex(2, 0);
        const std::string first = Written();
        EXPECT_EQ(first, std::string("LOT r,P1,") + c.written + ",1,2,E\r\n");
        const std::string expected =
            "r P0 L" + std::to_string(c.keptType) + " G" + std::to_string(c.keptGroup) + ": 1,2";
        EXPECT_EQ(Read(first), expected);
        // Values outside the range change on the first write only; what was read back gives the
        // same bytes again.
        EXPECT_EQ(Written(), first);
    }
}

// Adds nothing to PointStoreTest but a suite name of its own; the point store and the temporary
// folder come from there.
class FolderTextFileStoreTest : public PointStoreTest {};

TEST_F(FolderTextFileStoreTest, ReadVerticesAreResolvedInTheBoundStore)
{
    // Only point 2 is put in the store. Vertex 1 of the string then finds its record, while vertex
    // 0, at point 1, has none and gives -1.
    const std::uint16_t record = Append(2, 10, 20);
    CStringFolder folder;
    folder.SetJobPath("", folder_.Folder(), "job");
    ASSERT_TRUE(folder.SetName("bound"));
    // The store is bound before the file is read, so the vertices are looked up in it as they
    // arrive from the file.
    folder.SetPointStore(&store_);
    WriteText(JobFile("bound.job"), "LOT a,1,2,E\r\n");
    ASSERT_EQ(folder.ReadTextFile(), 0);
    EXPECT_EQ(folder.GetStore().GetVertexRecord(0, 0), -1);
    EXPECT_EQ(folder.GetStore().GetVertexRecord(0, 1), record);
}

}  // namespace
}  // namespace qm::test
