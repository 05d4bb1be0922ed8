/*
 * Writes small Windows and enhanced metafiles, whole or damaged, into a temporary folder and loads
 * them back by path, checking the picture's kind, records and reference size. A load that fails
 * gives null, so the tests tell one failure from another by the messages that the scripted UI
 * services recorded. Those messages pile up through a test, so a later check still counts the
 * earlier ones.
 */
#include "draw/LoadMetafile.h"

#include "platform/RecordingDeviceContext.h"
#include "testing/MetafileFixtures.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LoadMetafileTest : public ::testing::Test {
protected:
    std::unique_ptr<Metafile> Load(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::filesystem::path path = folder_ / name;
        WriteBytes(path, bytes);
        return LoadMetafile(path.string(), &reference_);
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    RecordingDeviceContext reference_;
};

// The first ten bytes of a Windows metafile header claiming 100 words: the type, the header's size
// in words, the version, the size.
std::vector<std::uint8_t> HeaderStart()
{
    FixtureBytes b;
    // The claim of 100 words is 200 bytes, far more than either test file holds.
    b.U16(1).U16(9).U16(0x0300).U32(100);
    return b.Bytes();
}

TEST_F(LoadMetafileTest, ATenByteFileIsRefusedAndAnElevenByteFileIsExamined)
{
    // Ten bytes are turned away without a message, so the header has not been judged yet.
    EXPECT_EQ(Load("ten.wmf", HeaderStart()), nullptr);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    std::vector<std::uint8_t> eleven = HeaderStart();
    // The value of this byte does not matter; it only lifts the length over the limit, and the
    // header's claim is then what fails.
    eleven.push_back(0);
    EXPECT_EQ(Load("eleven.wmf", eleven), nullptr);
    // Its header claims more than the file holds.
    EXPECT_THAT(ui_.Messages(), ElementsAre("Fail in 1st GetMetaFileBitsEx!"));
}

TEST_F(LoadMetafileTest, AnEnhancedMetafileNamedWmfLoadsAsEnhanced)
{
    // The content decides the kind, not the extension. The plain metafile named .emf in the next
    // test is the opposite case.
    const std::unique_ptr<Metafile> picture = Load("symbol.wmf", EmfLines());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Kind(), MetafileKind::Enhanced);
    EXPECT_EQ(picture->Records().size(), 6u);
}

TEST_F(LoadMetafileTest, PlaceableAndPlainWindowsMetafilesLoadWithTheReferenceDevicesSize)
{
    const std::unique_ptr<Metafile> placeable = Load("placeable.wmf", PlaceableWmf());
    const std::unique_ptr<Metafile> plain = Load("plain.emf", PlainWmf());
    ASSERT_NE(placeable, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(placeable->Kind(), MetafileKind::Placeable);
    EXPECT_EQ(plain->Kind(), MetafileKind::Plain);
    // The recording device: 800 x 600 pixels at 96 an inch, 212 x 159 mm.
    EXPECT_EQ(plain->Header().devicePixels, (DcSize{800, 600}));
    EXPECT_EQ(plain->Header().deviceMillimetres, (DcSize{212, 159}));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(LoadMetafileTest, OnlyAPlainWindowsMetafileSaysWhatFailed)
{
    // A record of size 0 in each kind.
    std::vector<std::uint8_t> plain = PlainWmf();
    // A Windows metafile record begins with its size, so the zero goes at the record's own offset.
    SetU32(plain, PlainWmfRecordOffsets()[1], 0);
    EXPECT_EQ(Load("plain.wmf", plain), nullptr);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Fail in 2nd GetMetaFileBitsEx"));

    std::vector<std::uint8_t> placeable = PlaceableWmf();
    // The placeable header takes 22 bytes ahead of the ordinary metafile, which moves every record
    // offset by that much.
    SetU32(placeable, 22 + PlainWmfRecordOffsets()[1], 0);
    EXPECT_EQ(Load("placeable.wmf", placeable), nullptr);
    std::vector<std::uint8_t> enhanced = EmfLines();
    // An enhanced record begins with its type, and its size follows 4 bytes in.
    SetU32(enhanced, EmfLinesRecordOffsets()[1] + 4, 0);
    EXPECT_EQ(Load("enhanced.emf", enhanced), nullptr);
    // A placeable size beyond the file.
    placeable = PlaceableWmf();
    // Offset 28 is the 22-byte placeable header plus 6, where the ordinary header keeps its size
    // in words.
    SetU32(placeable, 28, 1000);
    EXPECT_EQ(Load("placeable.wmf", placeable), nullptr);
    // The one message is still that of the plain file above.
    EXPECT_EQ(ui_.Messages().size(), 1u) << "the other kinds fail without a message";
}

TEST_F(LoadMetafileTest, AMissingFileOrAFolderGivesNone)
{
    EXPECT_EQ(LoadMetafile((folder_ / "none.emf").string(), nullptr), nullptr);
    EXPECT_EQ(LoadMetafile(folder_.Path().string(), nullptr), nullptr);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
