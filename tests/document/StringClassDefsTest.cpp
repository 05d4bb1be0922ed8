/*
 * Checks that StringClassDefs reads, holds, finds and writes back lists of string classes, by
 * comparing raw file bytes with fixtures built here by hand. Sample classes pass through Fixture
 * and AppendClass to become the expected bytes, a test puts those into job.cls in a temporary
 * folder, and Load and Write must agree with them. As the fixture bytes do not come from Write,
 * the same mistake made in both reading and writing cannot hide. NeedsWriting is followed through
 * the tests: damaged files, versions below 1 and an untouched default list must leave it false.
 */
#include "document/StringClassDefs.h"

#include "testing/FileSizeLimit.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using test::FixtureBytes;

// Compared as a whole string, so a change to the loader's wording has to be made here too.
constexpr const char* kProblemReadingMessage = "Problem reading file. Rereading";

// A class with a distinct value in every field.
CStringClassDef FenceClass()
{
    CStringClassDef def;
    def.className = "Fence";
    def.fillOn = 1;
    def.fillColour = 0x00FF8040;
    def.hatchOn = 1;
    def.hatchName = "BRICK";
    def.hatchSize = 7;
    def.displayOn = 1;
    def.annotationOn = {1, 0, 1, 1, 0, 1};
    // The last colour has all 32 bits set and goes into the record as the signed value -1, so the
    // reader has to turn it back into the same unsigned bits.
    def.annotationColour = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x123456, 0xFFFFFFFF};
    def.annotationFont = {"arial", "Times New Roman", "Courier", "DejaVu Sans", "Liberation Serif", "x"};
    // The empty style is still stored, as a string of length zero. Leaving it out would shift the
    // fields after it.
    def.annotationStyle = {"Bold", "Italic", "Bold Italic", "", "Regular", "Bold"};
    def.annotationSize = {8.0, 9.5, 10.25, 12.0, 14.125, 72.0};
    def.annotationHeight = {1.5, 2.0, 2.5, 3.0, 3.25, 4.75};
    def.useFolderLayer = 0;
    def.annotationLayer = {"F_ID", "F_AREA", "F_BEAR", "F_DIST", "F_ANG", "F_CH"};
    return def;
}

// A second class, with a hatch name long enough for the 16-bit string length.
CStringClassDef KerbClass()
{
    // Starting from the default keeps its layer names, whose lengths the damaged-file cases rely
    // on when they cut this record by byte offset.
    CStringClassDef def = DefaultStringClass();
    def.className = "kerb line";
    def.hatchName = std::string(300, 'h');
    // A negative size shows that the field is signed and is not clamped on the way through.
    def.hatchSize = -2;
    def.annotationOn = {0, 1, 0, 0, 1, 0};
    def.annotationHeight = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75};
    return def;
}

std::vector<CStringClassDef> TwoClasses()
{
    return {FenceClass(), KerbClass()};
}

// One record, field by field from the file layout.
void AppendClass(FixtureBytes& bytes, const CStringClassDef& def, bool withHeights)
{
    bytes.Str(def.className).I32(def.fillOn).I32(static_cast<std::int32_t>(def.fillColour)).I32(def.hatchOn);
    bytes.Str(def.hatchName).I32(def.hatchSize).I32(def.displayOn);
    // The annotation fields are stored array by array, six values at a time, and not as six
    // annotation blocks: all the on flags, then all the colours, and so on to the layers.
    for (int on : def.annotationOn)
        bytes.I32(on);
    for (std::uint32_t colour : def.annotationColour)
        bytes.I32(static_cast<std::int32_t>(colour));
    for (const std::string& font : def.annotationFont)
        bytes.Str(font);
    for (const std::string& style : def.annotationStyle)
        bytes.Str(style);
    for (double size : def.annotationSize)
        bytes.F64(size);
    // A version 1 record goes straight from the sizes to the folder layer flag, which makes it 48
    // bytes shorter (six doubles of 8 bytes).
    if (withHeights) {
        for (double height : def.annotationHeight)
            bytes.F64(height);
    }
    bytes.I32(def.useFolderLayer);
    for (const std::string& layer : def.annotationLayer)
        bytes.Str(layer);
}

// The header is two 32-bit integers, the version and the record count, so the first record starts
// at byte 8. Versions below 2 get records without heights.
std::vector<std::uint8_t> Fixture(const std::vector<CStringClassDef>& classes, std::int32_t version = 2)
{
    FixtureBytes bytes;
    bytes.I32(version).I32(static_cast<std::int32_t>(classes.size()));
    for (const CStringClassDef& def : classes)
        AppendClass(bytes, def, version >= 2);
    return bytes.Bytes();
}

// The length must not be greater than the size of bytes, as the end iterator is formed from it
// directly.
std::vector<std::uint8_t> Prefix(const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

// GoogleTest builds a new fixture object for each test, so job.cls does not exist until a test
// calls WriteFile or Write. The messages a load shows are collected in ui_.
class StringClassDefsTest : public ::testing::Test {
protected:
    std::string Path() const { return (folder_ / "job.cls").string(); }
    void WriteFile(const std::vector<std::uint8_t>& bytes) const
    {
        test::WriteBytes(folder_ / "job.cls", bytes);
    }
    std::vector<std::uint8_t> FileBytes() const { return test::FileBytes(folder_ / "job.cls"); }

    ScriptedUiServices ui_;
    test::TempFolder folder_;
};

TEST(StringClassDefTest, TheDefaultClassHasTheDocumentedValues)
{
    const CStringClassDef def = DefaultStringClass();
    EXPECT_EQ(def.className, "0");
    EXPECT_EQ(def.fillOn, 0);
    EXPECT_EQ(def.fillColour, 0u);
    EXPECT_EQ(def.hatchOn, 0);
    EXPECT_EQ(def.hatchName, "");
    EXPECT_EQ(def.hatchSize, 1);
    EXPECT_EQ(def.displayOn, 0);
    EXPECT_EQ(def.useFolderLayer, 1);
    const std::vector<std::string> layers = {"STR_ID", "AREA", "BEAR", "DIST", "ANGLES", "HAO"};
    for (std::size_t kind = 0; kind < kAnnotationKindCount; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(def.annotationOn[kind], 0);
        EXPECT_EQ(def.annotationColour[kind], 0x8080u);
        EXPECT_EQ(def.annotationFont[kind], "arial");
        EXPECT_EQ(def.annotationStyle[kind], "");
        EXPECT_EQ(def.annotationSize[kind], 12.0);
        EXPECT_EQ(def.annotationHeight[kind], 3.5);
        EXPECT_EQ(def.annotationLayer[kind], layers[kind]);
    }
    // The loop fixes the layer order by index. These lines tie the named constants to that order,
    // so renumbering a constant fails here even if the array stays the same.
    EXPECT_EQ(def.annotationLayer[kStringIdAnnotation], "STR_ID");
    EXPECT_EQ(def.annotationLayer[kAreaAnnotation], "AREA");
    EXPECT_EQ(def.annotationLayer[kBearingAnnotation], "BEAR");
    EXPECT_EQ(def.annotationLayer[kDistanceAnnotation], "DIST");
    EXPECT_EQ(def.annotationLayer[kAnglesAnnotation], "ANGLES");
    EXPECT_EQ(def.annotationLayer[kChainageAnnotation], "HAO");
}

TEST_F(StringClassDefsTest, ReadsAVersionTwoFileAndWritesItBackByteForByte)
{
    const std::vector<std::uint8_t> fixture = Fixture(TwoClasses());
    WriteFile(fixture);
    StringClassDefs defs;
    defs.Load(Path());
    EXPECT_TRUE(defs.IsLoaded());
    EXPECT_EQ(defs.Classes(), TwoClasses());
    // A list read whole from a file reports that it needs writing even though nothing was edited.
    EXPECT_TRUE(defs.NeedsWriting());
    EXPECT_TRUE(ui_.Messages().empty());

    // Writing to a second path first proves that the bytes come from Write. Comparing job.cls
    // alone would also pass if it had simply been left as it was.
    const std::string copy = (folder_ / "copy.cls").string();
    std::string error;
    ASSERT_TRUE(defs.Write(copy, &error)) << error;
    EXPECT_EQ(test::FileBytes(copy), fixture);
    ASSERT_TRUE(defs.Write(Path(), &error)) << error;
    EXPECT_EQ(FileBytes(), fixture);
}

TEST_F(StringClassDefsTest, AVersionOneFileHasNoHeightsAndIsWrittenAsVersionTwo)
{
    WriteFile(Fixture(TwoClasses(), 1));
    StringClassDefs defs;
    defs.Load(Path());

    // With no heights in the file, the reader fills in the default 3.5 for all six, in place of
    // the 1.5 to 4.75 that FenceClass has.
    std::vector<CStringClassDef> expected = TwoClasses();
    for (CStringClassDef& def : expected)
        def.annotationHeight = {3.5, 3.5, 3.5, 3.5, 3.5, 3.5};
    EXPECT_EQ(defs.Classes(), expected);
    EXPECT_TRUE(defs.NeedsWriting());
    EXPECT_TRUE(ui_.Messages().empty());

    std::string error;
    ASSERT_TRUE(defs.Write(Path(), &error)) << error;
    EXPECT_EQ(FileBytes(), Fixture(expected));
}

TEST_F(StringClassDefsTest, AVersionBelowOneGivesAnEmptyListThatIsNotWritten)
{
    // The records behind the header are well formed in the version 1 shape, so the empty list
    // comes from the version number and not from damage. That is why no message is expected
    // either.
    for (std::int32_t version : {0, -1, -100000}) {
        SCOPED_TRACE(version);
        const std::vector<std::uint8_t> fixture = Fixture(TwoClasses(), version);
        WriteFile(fixture);
        StringClassDefs defs;
        defs.Load(Path());
        EXPECT_TRUE(defs.IsLoaded());
        EXPECT_TRUE(defs.Classes().empty());
        EXPECT_FALSE(defs.NeedsWriting());
        EXPECT_TRUE(ui_.Messages().empty());
        EXPECT_EQ(FileBytes(), fixture);
    }
}

TEST_F(StringClassDefsTest, AMissingFileGivesTheDefaultClassWrittenOnlyOnceChanged)
{
    // Nothing has been written to the folder, so this load meets a missing file. It gives one
    // default class and no message, unlike an empty file, which counts as damaged.
    StringClassDefs defs;
    defs.Load(Path());
    ASSERT_EQ(defs.Classes(), std::vector<CStringClassDef>{DefaultStringClass()});
    EXPECT_FALSE(defs.NeedsWriting());
    EXPECT_TRUE(ui_.Messages().empty());

    defs.EditClasses().push_back(FenceClass());
    EXPECT_TRUE(defs.NeedsWriting());
    std::string error;
    ASSERT_TRUE(defs.Write(Path(), &error)) << error;
    EXPECT_EQ(FileBytes(), Fixture({DefaultStringClass(), FenceClass()}));
    // Written, the list now stands for the file and is written again at the next close.
    EXPECT_TRUE(defs.NeedsWriting());
}

TEST_F(StringClassDefsTest, AnEmptyListReadFromAnOldVersionIsWrittenOnceChanged)
{
    WriteFile(Fixture(TwoClasses(), 0));
    StringClassDefs defs;
    defs.Load(Path());
    defs.EditClasses().push_back(KerbClass());
    EXPECT_TRUE(defs.NeedsWriting());
    std::string error;
    ASSERT_TRUE(defs.Write(Path(), &error)) << error;
    // The two classes in the version 0 file never reached the list, so the new file holds the
    // added class alone.
    EXPECT_EQ(FileBytes(), Fixture({KerbClass()}));
}

TEST_F(StringClassDefsTest, ADamagedFileKeepsTheClassesBeforeTheDamageAndIsNotWritten)
{
    const std::vector<std::uint8_t> whole = Fixture(TwoClasses());
    FixtureBytes first;
    AppendClass(first, FenceClass(), true);
    // Eight header bytes plus the length of the Fence record. It is computed so that the cuts
    // below still fall in the second record if FenceClass changes.
    const std::size_t secondStart = 8 + first.Bytes().size();
    // Bytes 4 to 7 hold the count, low byte first. Both real records still follow, so the reader
    // has to keep them and report the problem when the data runs out, not trust the count
    // beforehand.
    std::vector<std::uint8_t> hugeCount = whole;
    hugeCount[4] = 0xFF;
    hugeCount[5] = 0xFF;
    hugeCount[6] = 0xFF;
    hugeCount[7] = 0x7F;  // 0x7FFFFFFF records

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<CStringClassDef> kept;
    };
    // Offset 10 is past the header, the first name's length byte and one letter. Offset 100 of the
    // second record is past 10 bytes of name and 12 of integers, so it falls in the 300-letter
    // hatch name. The file ends with the folder layer flag (4 bytes) and six layer names (33),
    // after 48 bytes of heights, so taking off 60 leaves 25 bytes of heights.
    const std::vector<Case> cases = {
        {"empty file", {}, {}},
        {"version only", FixtureBytes().I32(2).Bytes(), {}},
        {"negative count", FixtureBytes().I32(2).I32(-1).Bytes(), {}},
        {"inside the first name", Prefix(whole, 10), {}},
        {"inside the second name", Prefix(whole, secondStart + 5), {FenceClass()}},
        {"inside the second hatch name", Prefix(whole, secondStart + 100), {FenceClass()}},
        {"inside the second heights", Prefix(whole, whole.size() - 60), {FenceClass()}},
        {"one byte short", Prefix(whole, whole.size() - 1), {FenceClass()}},
        {"a count beyond the records", hugeCount, TwoClasses()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share ui_, so without this the second case would see two messages.
        ui_.ClearRecords();
        WriteFile(c.bytes);
        StringClassDefs defs;
        defs.Load(Path());
        EXPECT_TRUE(defs.IsLoaded());
        EXPECT_EQ(defs.Classes(), c.kept);
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kProblemReadingMessage});
        // The list may be shorter than what the file held, so saving it unasked would lose the
        // rest. The file must also stay as it was.
        EXPECT_FALSE(defs.NeedsWriting());
        EXPECT_EQ(FileBytes(), c.bytes);
    }
}

TEST_F(StringClassDefsTest, AClassWithAnEmptyNameIsNotWritten)
{
    WriteFile(Fixture(TwoClasses()));
    StringClassDefs defs;
    defs.Load(Path());
    CStringClassDef unnamed = FenceClass();
    unnamed.className.clear();
    // Index 1 puts the unnamed class between the two named ones, so leaving it out must not
    // disturb the record after it.
    defs.EditClasses().insert(defs.EditClasses().begin() + 1, unnamed);
    ASSERT_EQ(defs.Classes().size(), 3u);

    std::string error;
    ASSERT_TRUE(defs.Write(Path(), &error)) << error;
    // The header count has to be 2, the number of records written, and not 3, the size of the
    // list. The unnamed class stays in memory.
    EXPECT_EQ(FileBytes(), Fixture(TwoClasses()));
    EXPECT_EQ(defs.Classes().size(), 3u);
}

TEST_F(StringClassDefsTest, WhatIsWrittenReadsBackTheSame)
{
    StringClassDefs written;
    written.Load(Path());
    // Replaces the default class that the load of a missing file supplied.
    written.EditClasses() = {KerbClass(), FenceClass(), DefaultStringClass()};
    std::string error;
    ASSERT_TRUE(written.Write(Path(), &error)) << error;

    StringClassDefs read;
    read.Load(Path());
    EXPECT_EQ(read.Classes(), written.Classes());
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(StringClassDefsTest, OnlyTheFirstLoadReads)
{
    StringClassDefs defs;
    defs.Load(Path());
    // The file appears only after the first load, so a second read would show up as two classes in
    // place of the default.
    WriteFile(Fixture(TwoClasses()));
    defs.Load(Path());
    EXPECT_EQ(defs.Classes(), std::vector<CStringClassDef>{DefaultStringClass()});
    EXPECT_FALSE(defs.NeedsWriting());

    StringClassDefs edited;
    edited.Load(Path());
    // Drops the kerb class. Reading again would bring it back and undo the edit.
    edited.EditClasses().pop_back();
    edited.Load(Path());
    EXPECT_EQ(edited.Classes(), std::vector<CStringClassDef>{FenceClass()});
}

TEST_F(StringClassDefsTest, NothingNeedsWritingBeforeTheLoad)
{
    StringClassDefs defs;
    EXPECT_FALSE(defs.IsLoaded());
    EXPECT_TRUE(defs.Classes().empty());
    EXPECT_FALSE(defs.NeedsWriting());
}

TEST_F(StringClassDefsTest, FindsAClassByItsExactName)
{
    WriteFile(Fixture(TwoClasses()));
    StringClassDefs defs;
    defs.Load(Path());
    const CStringClassDef* fence = defs.Find("Fence");
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(*fence, FenceClass());
    ASSERT_NE(defs.Find("kerb line"), nullptr);
    EXPECT_EQ(defs.Find("kerb line")->hatchSize, -2);
    // Case and a trailing space both count. The name "0" is not found because the default class
    // stands in for a missing file and is not added to a list that was read.
    EXPECT_EQ(defs.Find("fence"), nullptr);
    EXPECT_EQ(defs.Find("Fence "), nullptr);
    EXPECT_EQ(defs.Find(""), nullptr);
    EXPECT_EQ(defs.Find("0"), nullptr);
}

TEST_F(StringClassDefsTest, AFailedWriteKeepsTheOldFileAndTheNeedToWrite)
{
    const std::vector<std::uint8_t> old = Fixture({FenceClass()});
    WriteFile(old);
    StringClassDefs defs;
    defs.Load(Path());
    defs.EditClasses().push_back(KerbClass());

    std::string error;
    {
        // The new file needs far more than 64 bytes, the kerb hatch name alone being 300, so the
        // write fails. The limit lasts for this block, and the final write has to run outside it.
        test::FileSizeLimit limit(64);
        EXPECT_FALSE(defs.Write(Path(), &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileBytes(), old);
    EXPECT_TRUE(defs.NeedsWriting());

    // Cleared so that the text from the first failure cannot satisfy the next check, which fails
    // for another reason: the target folder does not exist.
    error.clear();
    EXPECT_FALSE(defs.Write((folder_ / "no such folder" / "job.cls").string(), &error));
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(defs.Write(Path(), &error)) << error;
    EXPECT_EQ(FileBytes(), Fixture({FenceClass(), KerbClass()}));
}

}  // namespace
}  // namespace qm
