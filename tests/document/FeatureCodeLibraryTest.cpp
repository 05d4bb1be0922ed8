/*
 * Checks the reading, writing and naming of feature code libraries against bytes built by hand.
 * Header and AppendRecord lay out a file as 48 header bytes and 75 for each record; the tests
 * compare this with what the library writes or feed it to the reader. The reader fills a
 * FeatureCodeLibrary owned by the caller, so some tests start from a filled one to show what a
 * failed read leaves alone. The last tests cover the listing of a folder and the rule for plain
 * names.
 */
#include "document/FeatureCodeLibrary.h"

#include "testing/FixtureBytes.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::FileBytes;
using test::FixtureBytes;
using test::WriteBytes;

// The header written by hand from the layout: the banner and its NUL, two zero bytes, 0x1A, then
// the two characters each with its NUL.
FixtureBytes Header(const std::string& tag, const std::string& attribute)
{
    // The banner has 40 characters, so its NUL is byte 40, the zeros are 41 and 42, 0x1A is 43,
    // and the two characters start at 44 and 46: 48 bytes in all.
    FixtureBytes bytes;
    bytes.Ascii("Kestrane Software Code Library version 3").U8(0).Zeros(2).U8(0x1A);
    bytes.Text(tag, 2).Text(attribute, 2);
    return bytes;
}

void AppendRecord(FixtureBytes& bytes, const FeatureCodeRecord& row)
{
    // Each width counts the closing NUL: 9 + 3 + 21 + 33 + 9 = 75 bytes, which leaves 8, 2, 20, 32
    // and 8 characters for the texts.
    bytes.Text(row.code, 9).Text(row.type, 3).Text(row.action, 21).Text(row.layer, 33).Text(row.folder, 9);
}

const FeatureCodeRecord kManhole{"MH?", "P", "S=MHOLE-M2R45", "PITS", ""};
const FeatureCodeRecord kBuilding{"BLD*", "C", "CL-P5L2", "BUILDINGS", "bld"};

TEST(FeatureCodeLibraryTest, WritesTheLayoutByteForByteAndPacksTheFilledRows)
{
    // Rows 1 and 3 have codes, row 2 is empty: two records.
    const std::vector<FeatureCodeRecord> rows{kManhole, {}, kBuilding};
    FixtureBytes expected = Header("+", "-");
    AppendRecord(expected, kManhole);
    AppendRecord(expected, kBuilding);

    const std::vector<std::uint8_t> bytes = FeatureCodeLibraryBytes({}, rows);
    ASSERT_EQ(bytes.size(), 48u + 2u * 75u);
    EXPECT_EQ(bytes, expected.Bytes());
    EXPECT_EQ(bytes[41], 0);
    EXPECT_EQ(bytes[42], 0);
    EXPECT_EQ(bytes[43], 0x1A);

    FeatureCodeLibrary read;
    ReadFeatureCodeLibraryBytes(bytes, read);
    EXPECT_EQ(read.records, (std::vector<FeatureCodeRecord>{kManhole, kBuilding}));
}

TEST(FeatureCodeLibraryTest, AHandMadeFileLoadsAndSavesBackIdentically)
{
    // Neither character is a default, so the save can only match if the header read from the file
    // is carried through to the writer.
    FixtureBytes file = Header("#", "/");
    AppendRecord(file, kBuilding);
    AppendRecord(file, {"TR*", "p", "TREE=TRUNK+SPREAD", "TREES", ""});
    test::TempFolder folder;
    const std::string path = (folder / "roads.cde").string();
    WriteBytes(path, file.Bytes());

    FeatureCodeLibrary library;
    ASSERT_TRUE(ReadFeatureCodeLibraryFile(path, library));
    EXPECT_EQ(library.header.tagCharacter, "#");
    EXPECT_EQ(library.header.attributeCharacter, "/");
    ASSERT_EQ(library.records.size(), 2u);
    EXPECT_EQ(library.records[1].action, "TREE=TRUNK+SPREAD");

    std::string error;
    ASSERT_TRUE(WriteFeatureCodeLibraryFile(path, library.header, library.records, &error)) << error;
    EXPECT_EQ(FileBytes(path), file.Bytes());
}

TEST(FeatureCodeLibraryTest, EmptyCharactersAndFullWidthFieldsRoundTrip)
{
    const FeatureCodeLibraryHeader header{"", ""};
    // Each text is one character short of its field's width, the longest that still leaves room
    // for the NUL.
    const FeatureCodeRecord wide{"ABCDEFGH", "RR", std::string(20, 'a'), std::string(32, 'L'), "FOLDER12"};
    const std::vector<std::uint8_t> bytes = FeatureCodeLibraryBytes(header, {wide});
    EXPECT_EQ(bytes[44], 0);
    EXPECT_EQ(bytes[46], 0);
    FeatureCodeLibrary read;
    ReadFeatureCodeLibraryBytes(bytes, read);
    EXPECT_EQ(read.header.tagCharacter, "");
    EXPECT_EQ(read.header.attributeCharacter, "");
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0], wide);
}

TEST(FeatureCodeLibraryTest, TextsLongerThanTheirFieldsAreCutAndEveryByteAfterTheTextIsZero)
{
    const FeatureCodeRecord tooLong{"ABCDEFGHIJ", "PPP", std::string(30, 'a'), std::string(40, 'L'),
                                    "FOLDER1234"};
    // The header texts are cut as well: "+x" keeps only "+", since its field is two bytes with the
    // NUL.
    const std::vector<std::uint8_t> bytes = FeatureCodeLibraryBytes({"+x", "-y"}, {tooLong});
    FixtureBytes expected = Header("+", "-");
    AppendRecord(expected, {"ABCDEFGH", "PP", std::string(20, 'a'), std::string(32, 'L'), "FOLDER12"});
    EXPECT_EQ(bytes, expected.Bytes());
}

TEST(FeatureCodeLibraryTest, FieldsWithoutTheirNulAreReadWithinTheirWidth)
{
    // Every byte 'X': no field holds a NUL, and the reader takes each field's width less one.
    std::vector<std::uint8_t> bytes(48 + 75, 'X');
    FeatureCodeLibrary read;
    // The banner is all 'X' too, yet the record is read: the reader does not depend on the
    // banner's text.
    ReadFeatureCodeLibraryBytes(bytes, read);
    EXPECT_EQ(read.header.tagCharacter, "X");
    EXPECT_EQ(read.header.attributeCharacter, "X");
    ASSERT_EQ(read.records.size(), 1u);
    const FeatureCodeRecord& row = read.records[0];
    EXPECT_EQ(row.code, std::string(8, 'X'));
    EXPECT_EQ(row.type, std::string(2, 'X'));
    EXPECT_EQ(row.action, std::string(20, 'X'));
    EXPECT_EQ(row.layer, std::string(32, 'X'));
    EXPECT_EQ(row.folder, std::string(8, 'X'));
}

TEST(FeatureCodeLibraryTest, AFileShorterThanItsHeaderGivesNoRowsAndKeepsTheCharacters)
{
    FeatureCodeLibrary library;
    library.header = {"#", "/"};
    library.records = {kManhole};
    std::vector<std::uint8_t> bytes = Header("+", "-").Bytes();
    // One byte short of a header's 48. The old rows go, but the characters already in the library
    // stay.
    bytes.resize(47);
    ReadFeatureCodeLibraryBytes(bytes, library);
    EXPECT_TRUE(library.records.empty());
    EXPECT_EQ(library.header.tagCharacter, "#");
    EXPECT_EQ(library.header.attributeCharacter, "/");
}

TEST(FeatureCodeLibraryTest, ATruncatedLastRecordIsNotReadAndAtMostAThousandAre)
{
    FixtureBytes file = Header("+", "-");
    AppendRecord(file, kManhole);
    std::vector<std::uint8_t> truncated = file.Bytes();
    // 74 bytes are one short of a record, so the tail is dropped and the manhole before it is
    // kept.
    truncated.insert(truncated.end(), 74, 'B');
    FeatureCodeLibrary library;
    ReadFeatureCodeLibraryBytes(truncated, library);
    EXPECT_EQ(library.records, std::vector<FeatureCodeRecord>{kManhole});

    for (int row = 0; row < 1001; ++row)
        AppendRecord(file, kBuilding);
    // The file now holds 1 + 1001 = 1002 whole records, two above the limit, and the read stops at
    // 1000.
    ReadFeatureCodeLibraryBytes(file.Bytes(), library);
    EXPECT_EQ(library.records.size(), 1000u);
}

TEST(FeatureCodeLibraryTest, AMissingFileOrAFolderIsNotReadAndLeavesTheLibrary)
{
    test::TempFolder folder;
    FeatureCodeLibrary library;
    library.records = {kManhole};
    EXPECT_FALSE(ReadFeatureCodeLibraryFile((folder / "none.cde").string(), library));
    std::filesystem::create_directory(folder / "dir.cde");
    EXPECT_FALSE(ReadFeatureCodeLibraryFile((folder / "dir.cde").string(), library));
    EXPECT_EQ(library.records, std::vector<FeatureCodeRecord>{kManhole});
}

TEST(FeatureCodeLibraryTest, ListsTheLibrariesOfTheFolderByTheirNamesUpToTheFirstPoint)
{
    test::TempFolder folder;
    // The extension matches in either case, "old.v2.cde" is listed as "old", and ".cde" has no
    // name left before its point.
    for (const char* name : {"roads.cde", "Survey.CDE", "old.v2.cde", "notes.txt", ".cde"})
        WriteBytes(folder / name, {1});
    std::filesystem::create_directory(folder / "dir.cde");
    // The order is that of the character codes, where capitals come first: "Survey" before "old".
    // The directory is left out in spite of its extension.
    EXPECT_EQ(ListFeatureCodeLibraries(folder.Folder()),
              (std::vector<std::string>{"Survey", "old", "roads"}));
    EXPECT_TRUE(ListFeatureCodeLibraries((folder / "missing").string() + "/").empty());
    // An existing file is found whatever the case of the name asked for and keeps its own
    // spelling; a name without a file gets the folder and ".cde" joined on.
    EXPECT_EQ(FeatureCodeLibraryPath(folder.Folder(), "survey"), (folder / "Survey.CDE").string());
    EXPECT_EQ(FeatureCodeLibraryPath(folder.Folder(), "new"), folder.Folder() + "new.cde");
}

TEST(FeatureCodeLibraryTest, OnlyPlainNamesNameFiles)
{
    for (const char* name : {"roads", "a b", "x.y"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    // Refused are the empty name, a leading point, either slash, a colon and a line break; a point
    // further in, as in "x.y", is allowed.
    for (const char* name : {"", ".", "..", "../x", "/tmp/x", "C:x", ".hidden", "a\\b", "a\nb"})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
}

}  // namespace
}  // namespace qm
