/*
 * Checks how a triangle model is saved and loaded, byte for byte, against files built by hand from
 * their layout. Saving writes the live triangles to the model file and to an exchange file named
 * after the surface type; loading reads the model file and finds the point records again by
 * number. The failure tests cover files that are missing, too large, cut short or of another
 * version, and points that have gone. They also follow what the model remembers between calls,
 * since an unread file, a change or a user's answer decides whether the next save writes.
 */
#include "TriangleModelFixture.h"

#include "FileIdentity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

// One record as the model file holds it: three point numbers, their record indexes and three
// neighbour words. The neighbours default to 0, which is what a save is expected to write.
struct HandTriangle {
    std::int32_t p1, p2, p3;
    std::int32_t i1, i2, i3;
    std::int32_t n1 = 0, n2 = 0, n3 = 0;
};

// A model file of version 1 written from its layout: the header's count, the type, the records.
Bytes HandModelFile(std::int32_t headerCount, std::int16_t type, const std::vector<HandTriangle>& triangles)
{
    // The header is 2 + 4 + 2 + 248 = 256 bytes and each record 9 * 4 = 36. The header's count is
    // a parameter of its own because it counts deleted slots too, and so may exceed the number of
    // records.
    FixtureBytes bytes;
    bytes.U16(1).I32(headerCount).I16(type);
    for (int k = 0; k < 248; ++k)
        bytes.U8(0);
    for (const HandTriangle& t : triangles)
        bytes.I32(t.p1).I32(t.p2).I32(t.p3).I32(t.i1).I32(t.i2).I32(t.i3).I32(t.n1).I32(t.n2).I32(t.n3);
    return bytes.Bytes();
}

// An exchange file written from its layout: the count of triangles, then each one's points and
// record indexes.
Bytes HandExchangeFile(const std::vector<HandTriangle>& triangles)
{
    // The header and each record take 20 bytes. Record indexes are narrowed to 16 bits here, while
    // the model file keeps 32.
    FixtureBytes bytes;
    bytes.I32(static_cast<std::int32_t>(triangles.size())).I32(0).I32(0).U16(0).U16(0).U16(0).U16(0);
    for (const HandTriangle& t : triangles) {
        bytes.I32(t.p1).I32(t.p2).I32(t.p3);
        bytes.U16(static_cast<std::uint16_t>(t.i1)).U16(static_cast<std::uint16_t>(t.i2));
        bytes.U16(static_cast<std::uint16_t>(t.i3)).U16(0);
    }
    return bytes.Bytes();
}

// Points 10, 20, 30, 40 at records 0 to 3, and the model file of surface 1.
class TriangleSetFileTest : public TriangleModelTest {
protected:
    // The order of the points fixes their records, on which the expected indexes below rest: point
    // 10 is record 0 and point 40 is record 3.
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        AddPoint(10, 0.0, 0.0, 1.0);
        AddPoint(20, 10.0, 0.0, 2.0);
        AddPoint(30, 10.0, 10.0, 3.0);
        AddPoint(40, 0.0, 10.0, 4.0);
    }
    fs::path ModelFile() const { return folder_ / "job.M01"; }
};

// The count follows the records present, 2, and not the header's 5. Stored indexes that do not
// match, even 9000 or -1, are replaced by the record found for the point's number. The neighbour
// words of 0 must not come out as links to slot 0.
TEST_F(TriangleSetFileTest, AModelLoadsWithTheCountOfItsRecordsAndNoNeighboursYet)
{
    // The header counts five slots (two were deleted when it was saved); the stored record indexes
    // are stale, and the neighbour words are 0.
    WriteBytes(ModelFile(), HandModelFile(5, 1, {{10, 20, 30, 3, 1, 2}, {10, 30, 40, 0, 9000, -1}}));
    ASSERT_EQ(model_.Load(false), 0);
    EXPECT_EQ(model_.GetCount(), 2);
    EXPECT_EQ(model_.GetSurfaceType(), 1);
    std::array<std::int32_t, 3> points{};
    ASSERT_TRUE(model_.GetTrianglePoints(1, points));
    EXPECT_THAT(points, ElementsAre(10, 30, 40));
    for (int slot = 0; slot < 2; ++slot)
        for (int edge = 0; edge < 3; ++edge)
            EXPECT_EQ(model_.GetNeighbour(slot, edge), -1) << slot << " " << edge;
    EXPECT_EQ(model_.PointIndex(0, 0), 0);
    EXPECT_EQ(model_.PointIndex(1, 1), 2);
    EXPECT_EQ(model_.PointIndex(1, 2), 3);
    EXPECT_EQ(model_.CheckModel(nullptr), 0);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(TriangleSetFileTest, AModelWithDeletedSlotsSavesItsLiveTrianglesAndTheExchangeFileOfItsType)
{
    const struct {
        int type;
        const char* exchange;
    } cases[] = {{0, "ntri.job"}, {1, "dtri.job"}, {2, "ctri.job"}, {3, "crosstri.job"}, {4, "crosstri.job"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Clears the exchange files of the round before. Types 3 and 4 share a name, so a leftover
        // file could otherwise pass for the one type 4 should write.
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            if (entry.path().filename().string().find("tri.") != std::string::npos)
                fs::remove(entry.path());
        // Starts the slots again from 0, so that the header's count is 4 in each round: three live
        // triangles and one deleted.
        model_.ClearArrays();
        model_.SetSurfaceType(c.type);
        AddTriangle(10, 20, 30);
        AddTriangle(20, 30, 40);
        AddTriangle(10, 30, 40);
        // A cached index that is stale is written as the point's record.
        model_.AddTriangle(40, 20, 10, 0, 1, 2);
        model_.DeleteTriangle(1);
        ASSERT_EQ(model_.Save(), 0);
        const std::vector<HandTriangle> live = {
            {10, 20, 30, 0, 1, 2}, {10, 30, 40, 0, 2, 3}, {40, 20, 10, 3, 1, 0}};
        EXPECT_EQ(FileBytes(ModelFile()), HandModelFile(4, static_cast<std::int16_t>(c.type), live));
        EXPECT_EQ(FileBytes(folder_ / c.exchange), HandExchangeFile(live));
    }
}

TEST_F(TriangleSetFileTest, ASaveAndALoadGiveTheSameModel)
{
    AddTriangle(10, 20, 30);
    AddTriangle(10, 30, 40);
    model_.DeleteTriangle(0);
    AddTriangle(40, 30, 20);
    ASSERT_EQ(model_.Save(), 0);
    const Bytes saved = FileBytes(ModelFile());
    CTriangleSetEx loaded;
    loaded.SetPointStore(&store_);
    loaded.SetJobPath("", folder_.Folder(), "job");
    loaded.SetSurfaceNumber(1);
    ASSERT_EQ(loaded.Load(true), 0);
    EXPECT_EQ(loaded.GetCount(), 2);
    // The two images differ in the header alone. The loaded model has 2 slots, while the saved one
    // counted 3 with the deleted slot.
    EXPECT_EQ(loaded.ModelFileBytes(), HandModelFile(2, 0, {{10, 30, 40, 0, 2, 3}, {40, 30, 20, 3, 2, 1}}));
    EXPECT_EQ(HandModelFile(3, 0, {{10, 30, 40, 0, 2, 3}, {40, 30, 20, 3, 2, 1}}), saved);
}

TEST_F(TriangleSetFileTest, AModelOfManyRecordsLoadsWholeWhateverPiecesTheFileIsReadIn)
{
    // Far more records than one piece of the reading holds, so that records lie across pieces, and
    // enough for the calling thread and helpers to share their check; the stale record indexes of
    // every third record are found again by number, and the bytes of a record cut short at the end
    // are no record. Once a point of the last record is deleted, the model loads empty.
    constexpr std::int32_t kRecords = 40000;
    std::vector<HandTriangle> triangles;
    const std::int32_t numbers[4] = {10, 20, 30, 40};
    for (std::int32_t k = 0; k < kRecords; ++k) {
        // Record k names three points in turn, starting at k % 4. Every third record has its first
        // index one too high: k = 3 starts at point 40, record 3, but stores (3 + 1) % 4 = 0.
        const std::int32_t first = k % 4;
        const std::int32_t stale = k % 3 == 0 ? 1 : 0;
        triangles.push_back({numbers[first], numbers[(first + 1) % 4], numbers[(first + 2) % 4],
                             (first + stale) % 4, (first + 1) % 4, (first + 2) % 4});
    }
    // The last record alone names point 50, the fifth point and so record 4. Deleting that point
    // later makes just the final record bad.
    triangles.back() = {10, 20, 50, 0, 1, 4};
    AddPoint(50, 0.0, 10.0, 4.0);
    Bytes file = HandModelFile(kRecords, 0, triangles);
    // 20 bytes are less than a 36-byte record, so the count must stay at 40000.
    file.resize(file.size() + 20, 9);
    WriteBytes(ModelFile(), file);
    ASSERT_EQ(model_.Load(false), 0);
    ASSERT_EQ(model_.GetCount(), kRecords);
    for (HandTriangle& t : triangles)
        t.i1 = (t.i2 + 3) % 4;
    EXPECT_EQ(model_.ModelFileBytes(), HandModelFile(kRecords, 0, triangles));
    ASSERT_EQ(store_.DeletePoint(50, true), 0);
    EXPECT_EQ(model_.Load(false), -1);
    EXPECT_EQ(model_.GetCount(), 0);
}

TEST_F(TriangleSetFileTest, AModelFileLargerThanAnyModelIsKeptUnread)
{
    // A sparse file one byte over 256 bytes and a million records.
    WriteBytes(ModelFile(), HandModelFile(1, 0, {{10, 20, 30, 0, 1, 2}}));
    // The header and first record are valid, so the size is the one reason to refuse the file: 256
    // + 36 * 1048576 + 1 = 37748993 bytes.
    const std::uintmax_t tooLarge = 256 + 36 * (std::uintmax_t{1} << 20) + 1;
    fs::resize_file(ModelFile(), tooLarge);
    EXPECT_EQ(model_.Load(true), -1);
    EXPECT_EQ(model_.GetCount(), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("can't read tri file '" + ModelFile().string() + "'"));
    // A save of the unchanged model reports success yet leaves the unread file alone, so its
    // contents are not lost to an empty model.
    EXPECT_EQ(model_.Save(), 0);
    EXPECT_EQ(fs::file_size(ModelFile()), tooLarge);
}

// Point 40 is in the second triangle alone, yet the whole model loads empty. The model remembers
// the reason, so the later check speaks of missing points and not of a model never formed; a name
// passed to it goes into the message.
TEST_F(TriangleSetFileTest, AModelNamingADeletedPointLoadsEmptyAndTheCheckSaysToFormItAgain)
{
    WriteBytes(ModelFile(), HandModelFile(2, 0, {{10, 20, 30, 0, 1, 2}, {10, 30, 40, 0, 2, 3}}));
    ASSERT_EQ(store_.DeletePoint(40, true), 0);
    EXPECT_EQ(model_.Load(false), -1);
    EXPECT_EQ(model_.GetCount(), 0);
    EXPECT_THAT(ui_.Messages(), IsEmpty()) << "the load itself says nothing";
    EXPECT_EQ(model_.CheckModel(nullptr), 1);
    EXPECT_EQ(model_.CheckModel("base"), 1);
    EXPECT_THAT(
        ui_.Messages(),
        ElementsAre("Point(s) in Triangles do not exist in Database.\nYou need to re-Form the Model.",
                    "Point(s) in base Triangles do not exist in Database.\nYou need to re-Form the Model."));
}

// Unlike a model whose points are gone, one without a file is reported by the check as having no
// triangles.
TEST_F(TriangleSetFileTest, AMissingFileIsReportedOnlyWhenAskedAndAnEmptyModelSaysToFormIt)
{
    EXPECT_EQ(model_.Load(false), -1);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(model_.Load(true), -1);
    EXPECT_THAT(ui_.Messages(), ElementsAre("can't read tri file '" + ModelFile().string() + "'"));
    EXPECT_EQ(model_.CheckModel("design"), 1);
    EXPECT_EQ(ui_.Messages().back(),
              "There are no design triangles to work with.\nYou need to Form the Model.");
}

// With no points in the store, no number can be found, so the outcome is that of a deleted point:
// an empty model, and a check that reports missing points.
TEST_F(TriangleSetFileTest, AStoreWithoutPointsLeavesTheModelEmptyWithItsPointsMissing)
{
    WriteBytes(ModelFile(), HandModelFile(1, 0, {{10, 20, 30, 0, 1, 2}}));
    CPointStore empty;
    model_.SetPointStore(&empty);
    EXPECT_EQ(model_.Load(false), -1);
    EXPECT_EQ(model_.GetCount(), 0);
    EXPECT_EQ(model_.CheckModel(nullptr), 1);
    EXPECT_THAT(ui_.Messages().back(), HasSubstr("do not exist in Database"));
}

TEST_F(TriangleSetFileTest, AModelFileThatCannotBeReadIsKeptUntilTheModelChangesAndTheUserAgrees)
{
    const Bytes otherVersion = [] {
        Bytes bytes = HandModelFile(1, 0, {{10, 20, 30, 0, 1, 2}});
        // The version is the first word of the file, so this turns version 1 into 2 and leaves the
        // rest valid.
        bytes[0] = 2;
        return bytes;
    }();
    // 100 bytes do not fill the 256-byte header.
    const Bytes shortHeader(100, 7);
    for (const Bytes& unread : {otherVersion, shortHeader}) {
        SCOPED_TRACE(unread.size());
        ui_.ClearRecords();
        WriteBytes(ModelFile(), unread);
        EXPECT_EQ(model_.Load(true), -1);
        EXPECT_EQ(ui_.Messages().size(), 1u);
        // Nothing has changed since the load, so the save writes nothing and asks nothing.
        EXPECT_EQ(model_.Save(), 0);
        EXPECT_EQ(FileBytes(ModelFile()), unread);
        EXPECT_THAT(ui_.Questions(), IsEmpty());

        // The change makes the next save ask before it replaces the unread file. Answering No
        // returns 0 and keeps both the file and the pending change, so the save after it asks
        // again; that makes two questions in each round.
        AddTriangle(10, 20, 30);
        ui_.QueueAnswer(Answer::No);
        EXPECT_EQ(model_.Save(), 0);
        EXPECT_EQ(FileBytes(ModelFile()), unread);
        ui_.QueueAnswer(Answer::Yes);
        EXPECT_EQ(model_.Save(), 0);
        EXPECT_EQ(FileBytes(ModelFile()), HandModelFile(1, 0, {{10, 20, 30, 0, 1, 2}}));
        EXPECT_EQ(ui_.Questions().size(), 2u);
    }
}

TEST_F(TriangleSetFileTest, AnUnchangedModelIsNotWrittenAgainAndAFailedWriteKeepsTheOldFile)
{
    AddTriangle(10, 20, 30);
    ASSERT_EQ(model_.Save(), 0);
    // A file replaced by a new one would normally have another inode, which shows a rewrite even
    // where the bytes are the same.
    const ino_t inode = Inode(ModelFile());
    const ino_t exchange = Inode(folder_ / "ntri.job");
    ASSERT_EQ(model_.Save(), 0);
    EXPECT_EQ(Inode(ModelFile()), inode);
    EXPECT_EQ(Inode(folder_ / "ntri.job"), exchange);

    const Bytes before = FileBytes(ModelFile());
    // The file is made read-only, so that saving the changed model fails. The exchange file must
    // then stay as it was too, or the two files would describe different models.
    fs::permissions(ModelFile(), fs::perms::owner_read);
    AddTriangle(10, 30, 40);
    std::string error;
    EXPECT_EQ(model_.Save(&error), -1);
    EXPECT_THAT(error, HasSubstr(ModelFile().string()));
    EXPECT_EQ(FileBytes(ModelFile()), before);
    EXPECT_EQ(FileBytes(folder_ / "ntri.job"), HandExchangeFile({{10, 20, 30, 0, 1, 2}})) << "not written";
}

TEST_F(TriangleSetFileTest, AFailedExchangeFileIsShownAndTheModelIsSaved)
{
    AddTriangle(10, 20, 30);
    // A directory under the exchange file's name makes opening that file fail, while the model
    // file can still be written.
    fs::create_directory(folder_ / "ntri.job");
    EXPECT_EQ(model_.Save(), 0);
    EXPECT_EQ(FileBytes(ModelFile()), HandModelFile(1, 0, {{10, 20, 30, 0, 1, 2}}));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_THAT(ui_.Messages()[0], HasSubstr("Failed to open " + (folder_ / "ntri.job").string()));
}

TEST_F(TriangleSetFileTest, RenumberedPointsAreSavedAtOnce)
{
    AddTriangle(10, 20, 30);
    AddTriangle(10, 30, 40);
    model_.DeleteTriangle(1);
    // The store is renumbered before the model, so point 25 is found at record 1 when the
    // triangles are written.
    ASSERT_EQ(store_.ChangeNumber(20, 25), 1);
    // Number 20 is listed twice and the first pair counts, giving 25 and not 99. No save is called
    // here: the renumbering itself writes the file, with the deleted slot in the header's count of
    // 2 but not among the records.
    EXPECT_EQ(model_.RenumberPoints({20, 20}, {25, 99}), 0);
    EXPECT_EQ(FileBytes(ModelFile()), HandModelFile(2, 0, {{10, 25, 30, 0, 1, 2}}));

    // A model with no triangles and no store has nothing to renumber and still returns 0.
    CTriangleSetEx none;
    EXPECT_EQ(none.RenumberPoints({1}, {2}), 0);
}

TEST_F(TriangleSetFileTest, AModelWithoutAStoreSavesItsTrianglesWithTheRecordIndexesItHolds)
{
    // Without a store the indexes cannot be looked up by number, so 7, 8 and 9 are written as they
    // were given. The deleted slot is still left out of both files.
    model_.SetPointStore(nullptr);
    model_.AddTriangle(10, 20, 30, 7, 8, 9);
    model_.AddTriangle(20, 30, 40, 1, 2, 3);
    model_.DeleteTriangle(1);
    ASSERT_EQ(model_.Save(), 0);
    EXPECT_EQ(FileBytes(ModelFile()), HandModelFile(2, 0, {{10, 20, 30, 7, 8, 9}}));
    EXPECT_EQ(FileBytes(folder_ / "ntri.job"), HandExchangeFile({{10, 20, 30, 7, 8, 9}}));
}

}  // namespace
}  // namespace qm::test
