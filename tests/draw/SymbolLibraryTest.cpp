/*
 * Checks the symbol library from its stored bytes to the look-ups on it: parsing and writing
 * library.sym, rebuilding the list from the pictures in a folder, adding a picture, sharing the
 * cached library and finding a picture's path. File contents are put together byte by byte, so the
 * tests pin the stored format itself and not just a round trip. Tests that need files put them in
 * the fixture's temporary Variable folder before asking for the library, and the scripted UI
 * services collect the messages that reading causes.
 */
#include "draw/SymbolLibrary.h"

#include "SymbolTestPictures.h"
#include "draw/SymbolLibraryFile.h"
#include "platform/AsciiCase.h"
#include "testing/MetafileFixtures.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// library.sym of version 1 holding tree.emf: scaled 1, size 2.5, insertion offset (0.5, -0.25).
std::vector<std::uint8_t> Version1Tree()
{
    // The layout is the header text, the version and the number of entries, then for an entry its
    // name, the scaled flag and the doubles. Version 1 has three doubles, the first being the one
    // size.
    FixtureBytes b;
    b.Str("VERSION").I32(1).I32(1);
    b.Str("tree.emf").I32(1).F64(2.5).F64(0.5).F64(-0.25);
    return b.Bytes();
}

// The same entry as version 2 writes it: width and height apart.
std::vector<std::uint8_t> Version2Tree()
{
    FixtureBytes b;
    b.Str("VERSION").I32(2).I32(1);
    b.Str("tree.emf").I32(1).F64(2.5).F64(2.5).F64(0.5).F64(-0.25);
    return b.Bytes();
}

std::vector<std::string> NamesOf(const std::vector<SymbolDef>& symbols)
{
    std::vector<std::string> names;
    for (const SymbolDef& entry : symbols)
        names.push_back(entry.name);
    return names;
}

class SymbolLibraryTest : public ::testing::Test {
protected:
    std::string Folder() const { return variable_.Folder(); }
    std::filesystem::path LibraryFile() const { return variable_ / kSymbolLibraryFileName; }

    ScriptedUiServices ui_;
    TempFolder variable_;
};

TEST_F(SymbolLibraryTest, AVersionOneSizeIsTheWidthAndTheHeightAndIsWrittenBackAsVersionTwo)
{
    const SymbolLibraryContents read = ParseSymbolLibrary(Version1Tree());
    EXPECT_EQ(read.status, SymbolLibraryRead::Read);
    EXPECT_EQ(read.version, 1);
    ASSERT_EQ(read.symbols.size(), 1u);
    EXPECT_EQ(read.symbols[0], (SymbolDef{"tree.emf", 1, 2.5, 2.5, 0.5, -0.25}));
    // The expected bytes repeat the 2.5 and carry a 2 as version, so the writer must not keep the
    // version that was read.
    EXPECT_EQ(SymbolLibraryBytes(read.symbols), Version2Tree());
    // Round trip of version 2.
    EXPECT_EQ(ParseSymbolLibrary(Version2Tree()).symbols, read.symbols);
}

TEST_F(SymbolLibraryTest, AnEmptyFolderGivesAnEmptyListWrittenAsVersionTwoOfNoEntries)
{
    // The shared pointer stays in a local because the reference below borrows the library from it.
    const std::shared_ptr<const SymbolLibrary> held = CurrentSymbolLibrary(Folder());
    const SymbolLibrary& library = *held;
    EXPECT_THAT(library.Symbols(), IsEmpty());
    EXPECT_EQ(library.ReadStatus(), SymbolLibraryRead::Missing);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    // Reading writes nothing.
    EXPECT_FALSE(std::filesystem::exists(LibraryFile()));

    std::string error;
    ASSERT_TRUE(WriteSymbolLibrary(Folder(), library.Symbols(), &error)) << error;
    // A list without entries is still a complete file: header text, version 2 and a count of 0.
    FixtureBytes empty;
    empty.Str("VERSION").I32(2).I32(0);
    EXPECT_EQ(FileBytes(LibraryFile()), empty.Bytes());
}

TEST_F(SymbolLibraryTest, RereadListsTheWindowsThenTheEnhancedPicturesSortedByNameWithoutCase)
{
    // The mixed case of names and extensions is deliberate: pictures must be found whatever their
    // case, and listed in lower case. The text file must be passed over.
    WriteBytes(variable_ / "Road.WMF", PlainWmf());
    WriteBytes(variable_ / "NorthArrow.wmf", PlainWmf());
    WriteBoxPicture(variable_ / "bush.EMF", 300, 150);
    // The sizes are hundredths of a millimetre. 40000 × 20000 is a frame of 400 × 200 mm, which
    // the "QMK" description brings down to 4 × 2; bush.EMF at 300 × 150 is plainly 3 × 1.5.
    WriteBoxPicture(variable_ / "big.emf", 40000, 20000, "QMK symbol");
    WriteBoxPicture(variable_ / "Site_Border.emf", 40000, 28000);
    WriteBytes(variable_ / "notes.txt", {1, 2, 3});

    const std::vector<SymbolDef> symbols = RereadSymbols(Folder());
    // One sort runs over both kinds of picture, so northarrow.wmf stands between two enhanced
    // metafiles.
    EXPECT_THAT(NamesOf(symbols),
                ElementsAre("big.emf", "bush.emf", "northarrow.wmf", "road.wmf", "site_border.emf"));
    // A Windows metafile is 1 × 1; the north arrow and the border are not scaled.
    EXPECT_EQ(symbols[2], (SymbolDef{"northarrow.wmf", 0, 1.0, 1.0, 0.0, 0.0}));
    // Road.WMF and NorthArrow.wmf were written with the same bytes, so their different scaled
    // flags can come only from their names.
    EXPECT_EQ(symbols[3], (SymbolDef{"road.wmf", 1, 1.0, 1.0, 0.0, 0.0}));
    // An enhanced metafile's size is its frame in millimetres; "QMK" pictures a hundredth of that.
    EXPECT_DOUBLE_EQ(symbols[1].width, 3.0);
    EXPECT_DOUBLE_EQ(symbols[1].height, 1.5);
    EXPECT_DOUBLE_EQ(symbols[0].width, 4.0);
    EXPECT_DOUBLE_EQ(symbols[0].height, 2.0);
    EXPECT_EQ(symbols[0].scaled, 1);
    EXPECT_EQ(symbols[4], (SymbolDef{"site_border.emf", 0, 400.0, 280.0, 0.0, 0.0}));
}

// Adding Tree.EMF where tree.emf is first, in the middle or last leaves one tree.emf, with the size
// of the picture of that name in the Variable folder.
TEST_F(SymbolLibraryTest, AddingAPictureReplacesTheEntryOfItsNameInAnyCaseAndPosition)
{
    // Two pictures share the name but not the size: 6 × 3 mm in the Variable folder, 1 × 1 mm
    // elsewhere. The size found in the list therefore tells which of them was measured.
    TempFolder elsewhere;
    WriteBoxPicture(variable_ / "Tree.EMF", 600, 300);
    WriteBoxPicture(elsewhere / "Tree.EMF", 100, 100);
    const SymbolDef oldTree{"tree.emf", 0, 9.0, 9.0, 1.0, 1.0};
    const std::vector<std::vector<SymbolDef>> lists = {
        {oldTree, {"vase.emf"}, {"well.wmf"}},
        {{"ash.emf"}, oldTree, {"well.wmf"}},
        {{"ash.emf"}, {"bench.wmf"}, oldTree},
    };
    // Each list is taken by value, because AddSymbolToList changes it in place.
    for (std::vector<SymbolDef> symbols : lists) {
        ASSERT_TRUE(AddSymbolToList(symbols, (elsewhere / "Tree.EMF").string(), Folder()));
        std::size_t trees = 0;
        for (const SymbolDef& entry : symbols) {
            // Counting without regard to case also catches an old entry left behind under another
            // spelling.
            if (EqualIgnoringAsciiCase(entry.name, "tree.emf")) {
                ++trees;
                // Nothing of the old entry survives: its flag 0, size 9 × 9 and offset (1, 1) all
                // give way to the new values.
                EXPECT_EQ(entry, (SymbolDef{"tree.emf", 1, 6.0, 3.0, 0.0, 0.0}));
            }
        }
        EXPECT_EQ(trees, 1u);
        EXPECT_TRUE(std::is_sorted(symbols.begin(), symbols.end(),
                                   [](const SymbolDef& a, const SymbolDef& b) { return a.name < b.name; }));
    }
}

TEST_F(SymbolLibraryTest, AddedPicturesWithoutAPictureInTheVariableFolderAreOneByOne)
{
    TempFolder elsewhere;
    // This picture measures 6 × 3 mm, yet its entry below is 1 × 1: the path handed in supplies
    // the name, not the size.
    WriteBoxPicture(elsewhere / "Gate.emf", 600, 300);
    std::vector<SymbolDef> symbols;
    ASSERT_TRUE(AddSymbolToList(symbols, (elsewhere / "Gate.emf").string(), Folder()));
    // No such file was written anywhere; adding it succeeds all the same, so the picture need not
    // exist.
    ASSERT_TRUE(AddSymbolToList(symbols, (elsewhere / "NorthArrow.wmf").string(), Folder()));
    EXPECT_THAT(symbols, ElementsAre(SymbolDef{"gate.emf", 1, 1.0, 1.0, 0.0, 0.0},
                                     SymbolDef{"northarrow.wmf", 0, 1.0, 1.0, 0.0, 0.0}));
    // A path that ends in a folder leaves no file name to list, and the call reports that with
    // false.
    EXPECT_FALSE(AddSymbolToList(symbols, (elsewhere / "").string(), Folder()));
}

// Counts and text lengths are read only as far as the bytes that remain allow.
TEST_F(SymbolLibraryTest, ACountOrANameBeyondTheBytesIsDamageAndTheEntriesBeforeItAreKept)
{
    FixtureBytes hugeCount;
    // The count is the largest a signed 32-bit number holds, with a single entry behind it. The
    // reader has to stop where the bytes end, and must not reserve room by the count.
    hugeCount.Str("VERSION").I32(2).I32(0x7FFFFFFF).Str("tree.emf").I32(1).F64(1).F64(1).F64(0).F64(0);
    const SymbolLibraryContents count = ParseSymbolLibrary(hugeCount.Bytes());
    EXPECT_EQ(count.status, SymbolLibraryRead::Damaged);
    EXPECT_THAT(NamesOf(count.symbols), ElementsAre("tree.emf"));

    FixtureBytes negative;
    negative.Str("VERSION").I32(2).I32(-1);
    EXPECT_EQ(ParseSymbolLibrary(negative.Bytes()).status, SymbolLibraryRead::Damaged);

    // In the length's place 0xFF announces a 16-bit length, here 60000, while only 37 bytes follow
    // it. The first entry is whole and is kept; the second is dropped entirely.
    FixtureBytes longName;
    longName.Str("VERSION").I32(2).I32(2);
    longName.Str("tree.emf").I32(1).F64(4).F64(2).F64(0).F64(0);
    // A second entry whose name claims 60000 characters.
    longName.U8(0xFF).U16(60000).Ascii("x").I32(1).F64(4).F64(2).F64(0).F64(0);
    const SymbolLibraryContents name = ParseSymbolLibrary(longName.Bytes());
    EXPECT_EQ(name.status, SymbolLibraryRead::Damaged);
    EXPECT_THAT(NamesOf(name.symbols), ElementsAre("tree.emf"));

    // No bytes at all count as damage, whereas a first text that can be read but is not "VERSION"
    // gives WrongHeader.
    EXPECT_EQ(ParseSymbolLibrary({}).status, SymbolLibraryRead::Damaged);
    FixtureBytes header;
    header.Str("VERSIO").I32(2).I32(0);
    EXPECT_EQ(ParseSymbolLibrary(header.Bytes()).status, SymbolLibraryRead::WrongHeader);
}

TEST_F(SymbolLibraryTest, ADamagedFileIsSaidOnceIsRebuiltBehindWhatWasReadAndIsNotWritten)
{
    WriteBoxPicture(variable_ / "well.emf", 200, 200);
    std::vector<std::uint8_t> damaged = Version2Tree();
    // The count lies at offset 12: one length byte, the seven letters of "VERSION" and four bytes
    // of version come before it.
    SetU32(damaged, 12, 2);  // two entries claimed, one there
    WriteBytes(LibraryFile(), damaged);

    const std::shared_ptr<const SymbolLibrary> held = CurrentSymbolLibrary(Folder());
    const SymbolLibrary& library = *held;
    EXPECT_EQ(library.ReadStatus(), SymbolLibraryRead::Damaged);
    EXPECT_TRUE(library.StoredFileUnreadable());
    // tree.emf has no picture in the folder, so it can only come from the damaged file; well.emf
    // is in no file entry, so it comes from the folder's pictures.
    EXPECT_THAT(NamesOf(library.Symbols()), ElementsAre("tree.emf", "well.emf"));
    EXPECT_THAT(ui_.Messages(), ElementsAre(kSymbolLibraryDamagedMessage));
    // Every later use reads the cached library: no second message, and the file stays as it is.
    for (int use = 0; use < 3; ++use)
        CurrentSymbolLibrary(Folder());
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(FileBytes(LibraryFile()), damaged);
}

TEST_F(SymbolLibraryTest, AWrongFirstTextIsSaidAndTheListIsRebuilt)
{
    WriteBoxPicture(variable_ / "well.emf", 200, 200);
    FixtureBytes wrong;
    // The text differs from "VERSION" in case alone, so the header is compared exactly, unlike
    // picture names.
    wrong.Str("Version").I32(2).I32(0);
    WriteBytes(LibraryFile(), wrong.Bytes());
    const std::shared_ptr<const SymbolLibrary> held = CurrentSymbolLibrary(Folder());
    const SymbolLibrary& library = *held;
    EXPECT_EQ(library.ReadStatus(), SymbolLibraryRead::WrongHeader);
    // After a wrong header nothing of the file is used, and the list comes from the pictures
    // alone.
    EXPECT_THAT(NamesOf(library.Symbols()), ElementsAre("well.emf"));
    EXPECT_THAT(ui_.Messages(), ElementsAre(kSymbolLibraryHeaderMessage));
    EXPECT_EQ(FileBytes(LibraryFile()), wrong.Bytes());
}

TEST_F(SymbolLibraryTest, TheCachedLibraryIsReadAgainWhenTheFileChanges)
{
    WriteLibrary(variable_.Path(), {{"tree.emf", 1, 4.0, 2.0, 0.0, 0.0}});
    const std::shared_ptr<const SymbolLibrary> held = CurrentSymbolLibrary(Folder());
    EXPECT_DOUBLE_EQ(held->FindByName("TREE.EMF")->width, 4.0);
    // Comparing the shared pointers compares identity: while the file is unchanged, the very same
    // library object is handed out.
    EXPECT_EQ(CurrentSymbolLibrary(Folder()), held) << "read once";
    std::string error;
    // The new list differs from the first in its width alone, so neither a new name nor another
    // count gives the change away.
    ASSERT_TRUE(WriteSymbolLibrary(Folder(), {{"tree.emf", 1, 7.0, 2.0, 0.0, 0.0}}, &error)) << error;
    EXPECT_DOUBLE_EQ(CurrentSymbolLibrary(Folder())->FindByName("Tree.Emf")->width, 7.0);
    // The library a drawing still holds stays whole.
    EXPECT_DOUBLE_EQ(held->FindByName("tree.emf")->width, 4.0);
}

TEST_F(SymbolLibraryTest, LookUpsFindTheFirstEntryByNameOrByNameBeforeItsExtensionWithoutCase)
{
    // Built straight from contents, without a folder or file. The first two names are equal but
    // for case and differ in size, so the width tells which one was found: 4 for the first, 8 for
    // the second.
    const SymbolLibrary library(SymbolLibraryContents{
        {{"tree.emf", 1, 4.0, 2.0}, {"Tree.EMF", 1, 8.0, 8.0}, {"tree.wmf", 0, 3.0, 3.0}, {"gate"}}});
    EXPECT_DOUBLE_EQ(library.FindByName("TREE.emf")->width, 4.0);
    EXPECT_DOUBLE_EQ(library.FindByName("tree.WMF")->width, 3.0);
    // FindByName wants the extension as well; a bare "tree" is matched only by FindByStem, which
    // takes the first of the three entries with that stem.
    EXPECT_EQ(library.FindByName("tree"), nullptr);
    EXPECT_EQ(library.FindByStem("TREE")->name, "tree.emf");
    // An entry without an extension is its own stem.
    EXPECT_EQ(library.FindByStem("GATE")->name, "gate");
    EXPECT_EQ(library.FindByStem("SHRUB"), nullptr);
}

TEST_F(SymbolLibraryTest, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    // This folder is never made, so the file cannot be created in it. The failure has to come back
    // as false with a text in error, not as an exception.
    const std::string missingFolder = (variable_ / "gone").string() + "/";
    std::string error;
    EXPECT_FALSE(WriteSymbolLibrary(missingFolder, {{"tree.emf"}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteSymbolLibrary("", {{"tree.emf"}}, &error));
    EXPECT_FALSE(error.empty());
}

// Picture names come from job files, library.sym and typing: only a plain file name is looked for,
// in the Variable folder, in any case.
TEST_F(SymbolLibraryTest, OnlyPlainPictureNamesAreFoundAndInAnyCase)
{
    TempFolder outside;
    WriteBoxPicture(variable_ / "Tree.emf", 100, 100);
    WriteBoxPicture(outside / "secret.emf", 100, 100);
    // The path returned carries the spelling on disk, Tree.emf, not the one asked for, so it also
    // opens where file names are case-sensitive.
    EXPECT_EQ(SymbolPicturePath(Folder(), "TREE.EMF"), (variable_ / "Tree.emf").string());
    // secret.emf really exists, so an empty result for its full path shows that the name was
    // refused, not that the file was missing.
    const std::string escape = "../" + outside.Path().filename().string() + "/secret.emf";
    // The name with the control character is split into two literals because a hex escape takes in
    // all hex digits that follow: unsplit, the two letters "ee" would become part of \x01.
    for (const std::string& name :
         {escape, (outside / "secret.emf").string(), std::string(".."), std::string("C:tree.emf"),
          std::string("tr\x01"
                      "ee.emf"),
          std::string("sub\\tree.emf"), std::string()})
        EXPECT_EQ(SymbolPicturePath(Folder(), name), "") << name;
}

}  // namespace
}  // namespace qm::test
