/*
 * Checks the byte layout of the string folders file and how its reader treats whole, missing,
 * short and damaged files. TwoFolders builds folders through the folder and store calls,
 * TwoFoldersFixture spells out the bytes they must become, and the tests compare the two when
 * writing and after reading. The results told apart are Read, Unusable for a file that is not
 * taken at all, and Damaged for one that fails partway. Reading appends to the caller's list, so
 * tests that count folders start with a list of their own.
 */
#include "document/StringFoldersFile.h"

#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr std::uint32_t kYellowPen = 0x0000C0C0;

class StringFoldersFileTest : public PointStoreTest {
protected:
    std::string Path() const { return JobFile("job.str").string(); }
    void Write(const std::vector<std::uint8_t>& bytes) const { WriteBytes(JobFile("job.str"), bytes); }

    // Uses the same folder, job name and point store as Read below, so folders built by hand and
    // folders read from the file belong to the same job.
    std::unique_ptr<CStringFolderItem> MakeItem(const std::string& name)
    {
        return std::make_unique<CStringFolderItem>(name, "", folder_.Folder(), "job", &store_);
    }

    // Folder "lots" (current, displayed): string "kerb" of three vertices, the middle an arc centre
    // on an edge with every drawing mark set, and an invisible classed string "fence"; folder
    // "discon1" with no strings.
    StringFolderItems TwoFolders(bool withDrawingMarks)
    {
        StringFolderItems folders;
        folders.push_back(MakeItem("lots"));
        folders.back()->SetCurrent(true);
        folders.back()->SetDisplayed(true);
        CStringFolder& lots = *folders.back()->GetFolder();
        // The id goes in as "KERB" but the file holds "kerb": ids are kept in lower case, while
        // the class name "FENCES" keeps its capitals.
        lots.AddStringRecord("KERB", "", 1, 2, 1, 1);
        // AppendVertex adds to the string added last, so these calls have to stay between the two
        // AddStringRecord calls.
        lots.AppendVertex(10, 0);
        lots.AppendVertex(11, kVertexArcClockwise | kVertexOnEdge);
        lots.AppendVertex(12, kVertexArcAnticlockwise);
        if (withDrawingMarks) {
            CStringStore& store = lots.GetStore();
            store.SetVertexKind(0, 1, 3);
            store.SetSegmentLabelled(0, 1, true);
            // Both label settings are the opposite of what an unmarked vertex has. The stored
            // bytes go from 2 and 0 to 0 and 2, so a mark that is ignored or put in the wrong
            // field shows.
            store.SetBearingLabel(0, 1, 0);
            store.SetDistanceLabel(0, 1, kLabelWanted);
            store.SetShortLine(0, 1, 1);
            store.SetShortLineNumber(0, 1, 17);
        }
        lots.AddStringRecord("fence", "FENCES", kYellowPen, 3, 2, 0);
        lots.AppendVertex(20, 0);
        folders.push_back(MakeItem("discon1"));
        return folders;
    }

    // The bytes of TwoFolders, written by hand from the layout.
    static std::vector<std::uint8_t> TwoFoldersFixture(bool withDrawingMarks)
    {
        FixtureBytes bytes;
        bytes.I32(3).I32(2);
        bytes.Str("lots").U8(1).U8(1).I32(2);
        // The name is followed by the visible flag, the pen and the line type. The vertex count
        // comes last, directly before the vertices.
        bytes.Str("kerb").I32(1).I32(1).I32(2).I32(1).Str("").I32(0).I32(3);
        // A vertex takes 25 bytes: a 4-byte point number, five single bytes, two 4-byte integers
        // and two 4-byte floats. The first single byte holds the flags: 0 here, 5 for the
        // clockwise arc on an edge, 2 for the anticlockwise arc.
        bytes.I32(10).U8(0).U8(0).U8(0).U8(2).U8(0).I32(0).I32(0).F32(-1e15f).F32(-1e15f);
        if (withDrawingMarks)
            bytes.I32(11).U8(5).U8(3).U8(1).U8(0).U8(2).I32(1).I32(17).F32(-1e15f).F32(-1e15f);
        else
            bytes.I32(11).U8(5).U8(0).U8(0).U8(2).U8(0).I32(0).I32(0).F32(-1e15f).F32(-1e15f);
        bytes.I32(12).U8(2).U8(0).U8(0).U8(2).U8(0).I32(0).I32(0).F32(-1e15f).F32(-1e15f);
        bytes.Str("fence")
            .I32(0)
            .I32(static_cast<std::int32_t>(kYellowPen))
            .I32(3)
            .I32(2)
            .Str("FENCES")
            .I32(0)
            .I32(1);
        bytes.I32(20).U8(0).U8(0).U8(0).U8(2).U8(0).I32(0).I32(0).F32(-1e15f).F32(-1e15f);
        bytes.Str("discon1").U8(0).U8(0).I32(0);
        return bytes.Bytes();
    }

    StringFoldersFileRead Read(StringFolderItems& folders)
    {
        return ReadStringFoldersFile(Path(), "", folder_.Folder(), "job", &store_, folders);
    }
};

TEST_F(StringFoldersFileTest, WritesTheDocumentedLayout)
{
    EXPECT_EQ(StringFoldersFileBytes(TwoFolders(true)), TwoFoldersFixture(true));
    // An empty list still gives the eight-byte header, with a count of zero.
    EXPECT_EQ(StringFoldersFileBytes({}), FixtureBytes().I32(3).I32(0).Bytes());
}

TEST_F(StringFoldersFileTest, ReadsFoldersStringsAndVerticesOverTheJob)
{
    // Of the points the strings use, 11 alone is put in the job. The others must still be read as
    // vertices, with no record found for them.
    Append(11, 100.0, 200.0);
    Write(TwoFoldersFixture(true));
    StringFolderItems folders;
    ASSERT_EQ(Read(folders), StringFoldersFileRead::Read);

    ASSERT_EQ(folders.size(), 2u);
    EXPECT_STREQ(folders[0]->GetName(), "lots");
    EXPECT_TRUE(folders[0]->IsCurrent());
    EXPECT_TRUE(folders[0]->IsDisplayed());
    EXPECT_STREQ(folders[1]->GetName(), "discon1");
    EXPECT_FALSE(folders[1]->IsCurrent());
    EXPECT_FALSE(folders[1]->IsDisplayed());
    // A folder without strings still gets its folder object, with an empty store.
    EXPECT_EQ(folders[1]->GetFolder()->GetStore().GetStringCount(), 0);

    CStringFolder& lots = *folders[0]->GetFolder();
    EXPECT_EQ(lots.GetDirectory(), folder_.Folder());
    EXPECT_EQ(lots.GetJobName(), "job");
    EXPECT_EQ(lots.GetPointStore(), &store_);
    const CStringStore& strings = lots.GetStore();
    ASSERT_EQ(strings.GetStringCount(), 2);
    EXPECT_EQ(strings.GetStringId(0), "kerb");
    EXPECT_EQ(strings.GetPenWord(0), 1u);
    EXPECT_EQ(strings.GetLineType(0), 2);
    EXPECT_TRUE(strings.IsStringVisible(0));
    ASSERT_EQ(strings.GetVertexCount(0), 3);
    EXPECT_EQ(strings.GetVertexPoint(0, 0), 10);
    EXPECT_EQ(strings.GetVertexPoint(0, 1), 11);
    EXPECT_EQ(strings.GetVertexPoint(0, 2), 12);
    EXPECT_EQ(strings.GetVertexFlags(0, 1), kVertexArcClockwise | kVertexOnEdge);
    EXPECT_EQ(strings.GetArcDirection(0, 2), kArcAnticlockwise);
    EXPECT_EQ(strings.GetVertexRecord(0, 0), -1) << "point 10 is not in the job";
    EXPECT_GE(strings.GetVertexRecord(0, 1), 0) << "point 11 is found in the job";

    EXPECT_EQ(strings.GetStringId(1), "fence");
    EXPECT_EQ(strings.GetStringClass(1), "FENCES");
    EXPECT_EQ(strings.GetPenWord(1), kYellowPen);
    EXPECT_EQ(strings.GetLineType(1), 3);
    EXPECT_FALSE(strings.IsStringVisible(1));
    ASSERT_EQ(strings.GetVertexCount(1), 1);
    EXPECT_EQ(strings.GetVertexPoint(1, 0), 20);
}

TEST_F(StringFoldersFileTest, AWrittenFileReadsBackToTheSameBytes)
{
    Write(StringFoldersFileBytes(TwoFolders(false)));
    StringFolderItems folders;
    ASSERT_EQ(Read(folders), StringFoldersFileRead::Read);
    // Compared with the bytes written by hand and not with the first output, so an error repeated
    // by both writes would still be caught.
    EXPECT_EQ(StringFoldersFileBytes(folders), TwoFoldersFixture(false));
}

TEST_F(StringFoldersFileTest, ReadingAppendsToTheFoldersHeld)
{
    Write(TwoFoldersFixture(false));
    StringFolderItems folders;
    folders.push_back(MakeItem("held"));
    ASSERT_EQ(Read(folders), StringFoldersFileRead::Read);
    ASSERT_EQ(folders.size(), 3u);
    // The folder already held keeps index 0, and the two from the file follow it in file order.
    EXPECT_STREQ(folders[0]->GetName(), "held");
    EXPECT_STREQ(folders[2]->GetName(), "discon1");
}

TEST_F(StringFoldersFileTest, AMissingShortOrOtherVersionFileIsUnusable)
{
    // One file of nine bytes with the right version, then two of ten bytes with versions 2 and 4,
    // so each is refused for a single reason.
    const std::vector<std::vector<std::uint8_t>> unusable = {
        FixtureBytes().I32(3).I32(0).U8(0).Bytes(),
        FixtureBytes().I32(2).I32(0).U16(0).Bytes(),
        FixtureBytes().I32(4).I32(0).U16(0).Bytes(),
    };
    StringFolderItems folders;
    // Nothing has been written yet, so this is the missing file.
    EXPECT_EQ(Read(folders), StringFoldersFileRead::Unusable);
    for (const std::vector<std::uint8_t>& bytes : unusable) {
        Write(bytes);
        EXPECT_EQ(Read(folders), StringFoldersFileRead::Unusable);
    }
    EXPECT_TRUE(folders.empty());

    // The count is zero, so the two bytes after the header belong to no folder and are ignored.
    Write(FixtureBytes().I32(3).I32(0).U16(0).Bytes());
    EXPECT_EQ(Read(folders), StringFoldersFileRead::Read) << "ten bytes are enough";
    EXPECT_TRUE(folders.empty());
}

TEST_F(StringFoldersFileTest, ATruncatedFileKeepsTheWholeFoldersBeforeTheDamage)
{
    // The whole file is 200 bytes. The first vertex starts at byte 49, so a cut at 60 is inside
    // it. The second string's vertex count is bytes 157 to 160, cut at 160 one byte short. The
    // second folder starts at 186 with its 8-byte name, cut at 192, and its string count is the
    // last four bytes, cut at 199.
    const std::vector<std::uint8_t> whole = TwoFoldersFixture(false);
    struct Cut {
        std::size_t length;
        std::size_t foldersKept;
    };
    // Inside the first folder's first vertex, inside its second string's vertex count, inside the
    // second folder's name and inside its string count.
    for (const Cut cut :
         {Cut{60, 0}, Cut{whole.size() - 40, 0}, Cut{whole.size() - 8, 1}, Cut{whole.size() - 1, 1}}) {
        SCOPED_TRACE(cut.length);
        Write(std::vector<std::uint8_t>(whole.begin(),
                                        whole.begin() + static_cast<std::ptrdiff_t>(cut.length)));
        StringFolderItems folders;
        EXPECT_EQ(Read(folders), StringFoldersFileRead::Damaged);
        // A folder is kept whole or not at all. The cut at 160 leaves "kerb" complete, yet "lots"
        // is dropped because its second string is not.
        ASSERT_EQ(folders.size(), cut.foldersKept);
        if (cut.foldersKept == 1) {
            EXPECT_EQ(folders[0]->GetFolder()->GetStore().GetStringCount(), 2);
        }
    }
}

TEST_F(StringFoldersFileTest, CountsAndLengthsBeyondTheBytesAreDamage)
{
    // This file and the next hold one complete folder behind a bad count. No folder is kept from
    // them, so the count has to be refused before the first folder is added.
    FixtureBytes tooManyFolders;
    tooManyFolders.I32(3).I32(0x7FFFFFFF).Str("lots").U8(1).U8(1).I32(0);
    FixtureBytes negativeFolders;
    negativeFolders.I32(3).I32(-1).Str("lots").U8(1).U8(1).I32(0);
    FixtureBytes tooManyStrings;
    tooManyStrings.I32(3).I32(1).Str("lots").U8(1).U8(1).I32(100000).Str("a").I32(1).I32(1).I32(1).I32(1);
    // One vertex of 25 bytes follows a count of 0x40000000. That count times 25 does not fit in 32
    // bits, so a size check has to allow for it.
    FixtureBytes tooManyVertices;
    tooManyVertices.I32(3).I32(1).Str("lots").U8(1).U8(1).I32(1);
    tooManyVertices.Str("a").I32(1).I32(1).I32(1).I32(1).Str("").I32(0).I32(0x40000000);
    tooManyVertices.I32(10).U8(0).U8(0).U8(0).U8(2).U8(0).I32(0).I32(0).F32(-1e15f).F32(-1e15f);
    // The byte 0xFF says that a 16-bit length follows. It claims 60000 characters, far more than
    // the text after it.
    FixtureBytes longName;
    longName.I32(3).I32(1).U8(0xFF).U16(60000).Text("lots", 20);

    for (const FixtureBytes* bytes :
         {&tooManyFolders, &negativeFolders, &tooManyStrings, &tooManyVertices, &longName}) {
        Write(bytes->Bytes());
        StringFolderItems folders;
        EXPECT_EQ(Read(folders), StringFoldersFileRead::Damaged);
        EXPECT_TRUE(folders.empty());
    }
}

}  // namespace
}  // namespace qm::test
