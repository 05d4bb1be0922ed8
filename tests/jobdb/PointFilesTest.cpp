/*
 * Checks how a point store reads, appends to and rewrites the binary files of a job, by laying
 * down bytes by hand and comparing the bytes found afterwards. A typical test puts its files into
 * the temporary folder, opens the store with OpenJob, changes points, and then looks at the store,
 * the messages caught by ui_ and the files on disk. Points reach the point file in two ways:
 * write-through adds a record as a point is appended, and Save rewrites the file whole. Files have
 * to be in place before OpenJob, because the store takes in their contents when it opens. Save
 * answers -1 when it has written and 0 when it has refused or failed.
 */
#include "testing/PointStoreTesting.h"

#include "common/NullValue.h"
#include "jobdb/PointStoreMessages.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qm {
namespace {

using test::FileBytes;
using test::FixtureBytes;
using test::LayerFileBytes;
using test::MakeRecord;
using test::RecordBytes;
using test::WriteBytes;

// One 77-byte record of a point file, field by field.
struct FixturePoint {
    // In the current layout this is the index of the point's layer in the layer file. In the old
    // layout the same two bytes hold a running count of the records, so the store has to tell the
    // two apart when it loads.
    std::uint16_t layer;
    // Each order is a list spread over the records: slot k of record k names the record in k-th
    // place. With the numbers 3, 1, 2 in kThreePoints the sorted sequence is record 1, record 2,
    // record 0, so the first slots read 1, 2, 0.
    std::uint16_t orders[4];  // number, chainage-offset, easting, northing
    std::int32_t number;
    double easting;
    double northing;
    // In this and the other float fields 1e15f means that the point has no such value; it must
    // load as null and be saved back unchanged.
    float height;
    const char* code;
    const char* description;
    std::uint16_t road;
    float chainage;
    float offset;
    float designHeight;
    std::uint8_t attribute;
};

// Writes the fields one after another without padding, which gives 2 + 8 + 4 + 8 + 8 + 4 + 8 + 20
// + 2 + 4 + 4 + 4 + 1 = 77 bytes a record. The point number therefore starts at byte 10, the
// offset the tests below use to pick it out of a file.
std::vector<std::uint8_t> PointFileBytes(const std::vector<FixturePoint>& points)
{
    FixtureBytes bytes;
    for (const FixturePoint& p : points) {
        bytes.U16(p.layer).U16(p.orders[0]).U16(p.orders[1]).U16(p.orders[2]).U16(p.orders[3]);
        bytes.I32(p.number).F64(p.easting).F64(p.northing).F32(p.height);
        // The texts have fixed widths and need no terminating NUL: "CODE8CHR" fills all 8 bytes
        // and "twenty characters!!!" all 20, so a reader must stop at the width of the field.
        bytes.Text(p.code, 8).Text(p.description, 20).U16(p.road);
        bytes.F32(p.chainage).F32(p.offset).F32(p.designHeight).U8(p.attribute);
    }
    return bytes.Bytes();
}

// Three points whose number and easting orders are not their record order, written with the
// orders a re-index gives, so that loading and saving must give the same bytes back.
const std::vector<FixturePoint> kThreePoints = {
    {1, {1, 0, 1, 0}, 3, 300.5, 1000.25, 10.5f, "FENCE", "north-east corner", 0, 1e15f, 1e15f, 1e15f, 0},
    {0, {2, 1, 2, 1}, 1, 100.125, 1500.0, 1e15f, "TREE", "", 2, 1e15f, 1e15f, 12.0f, kAttributeFixed},
    {2,
     {0, 2, 0, 2},
     2,
     200.0,
     2000.0,
     -3.25f,
     "CODE8CHR",
     "twenty characters!!!",
     0,
     1e15f,
     1e15f,
     1e15f,
     kAttributeNotContourable},
};

class PointFilesTest : public test::PointStoreTest {
protected:
    // Replaces the base fixture's SetUp with nothing, so that a test can lay down its files before
    // the store is opened for the first time.
    void SetUp() override {}

    // Opens the job "job" in the test folder, whose files are db.job and LAYERS.job, or job.tnw in
    // collector mode. The store is released first, which drops unsaved changes, so a test that
    // wants them on disk must save or close before calling this again.
    bool OpenJob(std::uint16_t mask = kAllFields, int mode = kStoreModeDb, int unitCode = 0)
    {
        store_.Release();
        return store_.Open("", folder_.Folder(), "job", mask, mode, unitCode);
    }

    // The names are sorted because a directory iterator gives them in no fixed order. The
    // comparison is by character code, so capitals come first: "LAYERS.job" stands before "db.job"
    // in the expected lists.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Ties the file format to fixed bytes instead of to the store's own writer, so a mistake made
// alike in loading and saving still shows. The orders in the file are already those a save
// computes; other values there would be rewritten and the comparison would fail.
TEST_F(PointFilesTest, HandMadePointFileLoadsAndSavesBackByteForByte)
{
    const std::vector<std::uint8_t> file = PointFileBytes(kThreePoints);
    ASSERT_EQ(file.size(), 3 * 77u);
    WriteBytes(JobFile("db.job"), file);
    WriteBytes(JobFile("LAYERS.job"), LayerFileBytes({"0", "ROAD", "TREES"}));
    ASSERT_TRUE(OpenJob());

    ASSERT_EQ(store_.GetCount(), 3);
    EXPECT_EQ(store_.GetNumber(0), 3);
    EXPECT_EQ(store_.GetEasting(0), 300.5);
    EXPECT_EQ(store_.GetNorthing(0), 1000.25);
    EXPECT_EQ(store_.GetHeight(0), 10.5);
    EXPECT_EQ(store_.GetCode(0), "FENCE");
    EXPECT_EQ(store_.GetDescription(0), "north-east corner");
    EXPECT_EQ(store_.GetLayerName(0), "ROAD");
    EXPECT_EQ(store_.GetRoadNumber(1), 2);
    EXPECT_EQ(store_.GetDesignHeight(1), 12.0);
    EXPECT_EQ(store_.GetAttribute(1), kAttributeFixed);
    EXPECT_EQ(store_.GetCode(2), "CODE8CHR");
    EXPECT_EQ(store_.GetDescription(2), "twenty characters!!!");
    // Position 0 of the number order is record 1, which holds the lowest number, 1. Position 2 of
    // the easting order is record 0, which has the largest easting, 300.5.
    EXPECT_EQ(store_.GetNumberOrder(0), 1);
    EXPECT_EQ(store_.GetEastingOrder(2), 0);

    EXPECT_EQ(store_.Save(), -1);
    EXPECT_EQ(FileBytes(JobFile("db.job")), file);
    EXPECT_EQ(FileBytes(JobFile("LAYERS.job")), LayerFileBytes({"0", "ROAD", "TREES"}));
    EXPECT_FALSE(store_.IsDirty());
    // A store with nothing to save answers -1 here, so the result must not be read as a plain
    // truth value.
    EXPECT_EQ(store_.NeedsSave(), -1);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PointFilesTest, NewJobStartsEmptyAndItsFirstSaveLeavesOnlyTheJobFiles)
{
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetCount(), 0);
    EXPECT_EQ(store_.GetJob(), "job");
    EXPECT_EQ(store_.GetFolder(), folder_.Folder());
    // The new job's layer file holds layer "0" with its defaults.
    EXPECT_EQ(FileBytes(JobFile("LAYERS.job")), LayerFileBytes({"0"}));

    // With write-through off the appended points stay in memory, so the point file checked below
    // is the work of Save alone. The folder listing then shows that the save left no other file
    // behind.
    store_.m_writeThrough = false;
    Append(5, 1.0, 2.0);
    Append(7, 3.0, 4.0);
    EXPECT_EQ(store_.Save(), -1);
    EXPECT_EQ(FileBytes(JobFile("db.job")).size(), 2 * 77u);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"LAYERS.job", "db.job"}));
}

TEST_F(PointFilesTest, WriteThroughCreatesThePointFileWithTheFirstPoint)
{
    ASSERT_TRUE(OpenJob());
    Append(1, 10.0, 20.0, 3.0);
    const std::vector<std::uint8_t> bytes = FileBytes(JobFile("db.job"));
    ASSERT_EQ(bytes.size(), 77u);
    EXPECT_EQ(bytes, RecordBytes({MakeRecord(1, 10.0, 20.0, 3.0f)}));
}

TEST_F(PointFilesTest, WriteThroughAppendsAfterTheLastWholeRecord)
{
    // The file has two whole records and 10 stray bytes, 164 in all. The third record must start
    // at byte 154, over the stray bytes, which makes 231 bytes; added at the very end it would
    // make 241 and no longer fall on a record boundary.
    std::vector<std::uint8_t> file = RecordBytes({MakeRecord(1, 1.0, 1.0), MakeRecord(2, 2.0, 2.0)});
    file.insert(file.end(), 10, 0xEE);
    WriteBytes(JobFile("db.job"), file);
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetCount(), 2);
    Append(3, 3.0, 3.0);
    const std::vector<std::uint8_t> bytes = FileBytes(JobFile("db.job"));
    ASSERT_EQ(bytes.size(), 3 * 77u);
    EXPECT_EQ(bytes[2 * 77 + 10], 3);  // the number of the third record
}

TEST_F(PointFilesTest, SavingDropsDeletedPoints)
{
    ASSERT_TRUE(OpenJob());
    store_.m_writeThrough = false;
    Append(5, 1.0, 1.0);
    Append(6, 2.0, 2.0);
    Append(7, 3.0, 3.0);
    // A negative number marks a point as deleted. The record stays in memory until a save or a
    // reload drops it.
    store_.SetNumber(1, -6, true);
    ASSERT_EQ(store_.Save(), -1);
    const std::vector<std::uint8_t> bytes = FileBytes(JobFile("db.job"));
    ASSERT_EQ(bytes.size(), 2 * 77u);
    // Byte 10 is the low byte of the little-endian point number, enough to tell these small
    // numbers apart.
    EXPECT_EQ(bytes[10], 5);
    EXPECT_EQ(bytes[77 + 10], 7);
}

// Once the deleted record 0 is gone, points 6 and 7 move down from indexes 1 and 2 to 0 and 1. An
// index kept from before a reload may therefore name another point afterwards.
TEST_F(PointFilesTest, ReloadPurgesDeletedPointsAndRenumbersTheRecords)
{
    ASSERT_TRUE(OpenJob());
    Append(5, 1.0, 1.0);
    Append(6, 2.0, 2.0);
    Append(7, 3.0, 3.0);
    store_.SetNumber(0, -5, true);
    ASSERT_TRUE(store_.Reload());
    ASSERT_EQ(store_.GetCount(), 2);
    EXPECT_EQ(store_.GetNumber(0), 6);
    EXPECT_EQ(store_.GetNumber(1), 7);
}

TEST_F(PointFilesTest, WriteThroughNeverFollowsALinkPlantedAsThePointFile)
{
    const std::vector<std::uint8_t> elsewhere = RecordBytes({MakeRecord(1, 1.0, 1.0)});
    WriteBytes(JobFile("elsewhere"), elsewhere);
    // The link is followed for reading but not for writing: the count of 3 at the end is the one
    // point read through it plus the two appended ones.
    std::filesystem::create_symlink(JobFile("elsewhere"), JobFile("db.job"));
    ASSERT_TRUE(OpenJob());
    Append(2, 2.0, 2.0);
    Append(3, 3.0, 3.0);
    EXPECT_EQ(FileBytes(JobFile("elsewhere")), elsewhere);
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{PointStoreMessages::PointFileIsALink(JobFile("db.job").string())})
        << "reported once, naming the link";
    EXPECT_EQ(store_.GetCount(), 3) << "the points are kept";
}

TEST_F(PointFilesTest, WriteThroughGoesOnlyToTheFileThatWasRead)
{
    WriteBytes(JobFile("db.job"), RecordBytes({MakeRecord(1, 1.0, 1.0)}));
    ASSERT_TRUE(OpenJob());
    // Another file is put in the point file's place while the job is open.
    const std::vector<std::uint8_t> other = RecordBytes({MakeRecord(7, 7.0, 7.0)});
    WriteBytes(JobFile("other"), other);
    // The rename leaves the path as it was but puts a different file behind it, so the store can
    // notice the change only by comparing the file itself, not its name.
    std::filesystem::rename(JobFile("other"), JobFile("db.job"));
    Append(2, 2.0, 2.0);
    EXPECT_EQ(FileBytes(JobFile("db.job")), other);
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{PointStoreMessages::PointFileReplaced(JobFile("db.job").string())});

    // The store's own save makes its file the one the appends go to.
    ASSERT_EQ(store_.Save(), -1);
    // Switched on by hand so that the last append is sure to go to the file, without relying on
    // how the refused append or the save left the flag.
    store_.m_writeThrough = true;
    ui_.ClearRecords();
    Append(3, 3.0, 3.0);
    EXPECT_TRUE(ui_.Messages().empty());
    // The save wrote points 1 and 2 in place of the other file's point 7, and the append added the
    // third record.
    EXPECT_EQ(FileBytes(JobFile("db.job")).size(), 3 * kDiskRecordSize);
}

TEST_F(PointFilesTest, ShortTailOfTheFileIsIgnored)
{
    // These 164 bytes hold two whole records of 77, and the remaining 10 must not be taken for a
    // third point.
    std::vector<std::uint8_t> file = RecordBytes({MakeRecord(1, 1.0, 1.0), MakeRecord(2, 2.0, 2.0)});
    file.insert(file.end(), 10, 0x55);
    WriteBytes(JobFile("db.job"), file);
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetCount(), 2);
    EXPECT_EQ(store_.GetNumber(1), 2);
}

TEST_F(PointFilesTest, OldLayoutFilesGoToLayerZeroOrTheLockedFixedLayer)
{
    // The first words 7, 8, 9 rise by one and there is no layer file, so the records are read as
    // old layout. The words are then dropped and the attribute alone decides: a fixed point goes
    // to "$FIXED", the others to "0".
    std::vector<CPointRecord> records = {MakeRecord(1, 1.0, 1.0), MakeRecord(2, 2.0, 2.0),
                                         MakeRecord(3, 3.0, 3.0)};
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].layer = static_cast<std::uint16_t>(7 + i);  // the old running count
    records[1].attribute = kAttributeFixed;
    WriteBytes(JobFile("db.job"), RecordBytes(records));
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetLayerName(0), "0");
    EXPECT_EQ(store_.GetLayerName(1), "$FIXED");
    EXPECT_EQ(store_.GetLayerName(2), "0");
    // The argument is a point number, not a record index: number 2 is the fixed point at index 1.
    EXPECT_EQ(store_.IsOnLockedLayer(2), 1);
    EXPECT_EQ(store_.IsOnLockedLayer(1), 0);
}

// The stored layers 0 and 1 look just like a running count, but the layer file lists two layers,
// so both are valid. Taken for old layout, the fixed point would move from KERB to a new "$FIXED"
// layer.
TEST_F(PointFilesTest, PointsOnLayersInRecordOrderKeepTheirLayersAcrossCloseAndOpen)
{
    ASSERT_TRUE(OpenJob());
    PointValues onZero;
    onZero.easting = 1.0;
    PointValues onKerb = onZero;
    onKerb.layer = "KERB";
    onKerb.attribute = kAttributeFixed;
    int first = 1;
    int second = 2;
    ASSERT_NE(store_.AddPoint(onZero, first, true, true), kNotFound);
    ASSERT_NE(store_.AddPoint(onKerb, second, true, true), kNotFound);
    ASSERT_TRUE(store_.Close());
    const std::vector<std::uint8_t> points = FileBytes(JobFile("db.job"));
    const std::vector<std::uint8_t> layers = FileBytes(JobFile("LAYERS.job"));

    // The second round reads what the first one wrote on closing, so a change that only shows
    // after a rewrite is caught too.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(OpenJob());
        EXPECT_EQ(store_.GetLayerName(0), "0");
        EXPECT_EQ(store_.GetLayerName(1), "KERB");
        EXPECT_EQ(store_.GetLayerCount(), 2) << "no $FIXED layer appears";
        EXPECT_EQ(store_.IsOnLockedLayer(2), 0);
        ASSERT_TRUE(store_.Close());
        EXPECT_EQ(FileBytes(JobFile("db.job")), points);
        EXPECT_EQ(FileBytes(JobFile("LAYERS.job")), layers);
    }
}

// The cases are converted when the first words rise by one and at least one of them lies outside
// the layer table. Without a layer file the table holds just layer "0": the words 0, 1 are
// converted because 1 is outside it, while a single 0 fits and is left alone.
TEST_F(PointFilesTest, RunningCountIsConvertedOnlyWhenItCannotBeTheJobsLayers)
{
    struct Case {
        const char* what;
        std::vector<std::uint16_t> firstWords;
        std::vector<std::string> layerFile;  // empty: no layer file
        bool converted;
    };
    const Case cases[] = {
        {"layers 0, 1, 2 of a table of three", {0, 1, 2}, {"0", "KERB", "FENCE"}, false},
        {"layers 1, 2 of a table of four", {1, 2}, {"0", "A", "KERB", "FENCE"}, false},
        {"a running count past a table of one", {0, 1, 2}, {"0"}, true},
        {"a running count past a table of two", {4, 5}, {"0", "KERB"}, true},
        {"a running count in a job without a layer file", {0, 1}, {}, true},
        {"one record past the table", {3}, {"0"}, true},
        {"one record on layer 0", {0}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store_.Release();
        // Opening a job without a layer file creates one, so the file of the previous case has to
        // go or the cases without a layer file would find it. Removing a file that is not there is
        // no error.
        std::filesystem::remove(JobFile("LAYERS.job"));
        std::vector<CPointRecord> records;
        for (std::size_t i = 0; i < c.firstWords.size(); ++i) {
            records.push_back(MakeRecord(static_cast<int>(i) + 1, 1.0, 1.0));
            records.back().layer = c.firstWords[i];
        }
        WriteBytes(JobFile("db.job"), RecordBytes(records));
        if (!c.layerFile.empty())
            WriteBytes(JobFile("LAYERS.job"), LayerFileBytes(c.layerFile));
        ASSERT_TRUE(OpenJob());
        for (int index = 0; index < store_.GetCount(); ++index) {
            const std::uint16_t word = c.firstWords[static_cast<std::size_t>(index)];
            EXPECT_EQ(store_.GetLayer(index), c.converted ? 0 : word) << index;
        }
        // Asking for the layer adds an unlocked one if conversion has not already made the locked
        // one, so the lock tells whether conversion ran. For the single record on layer 0 this is
        // the only sign, as its layer is 0 either way.
        const int fixed = store_.FindOrAddLayer("$FIXED");
        EXPECT_EQ(store_.IsLayerLocked(fixed), c.converted);
    }
}

TEST_F(PointFilesTest, APointOnALayerTheTableLacksIsSavedOnLayerZero)
{
    // Two records are no running count, so the point on layer 7 is read in the current layout;
    // the save drops the deleted point and leaves one record, which must not read as old layout.
    std::vector<CPointRecord> records = {MakeRecord(1, 1.0, 1.0), MakeRecord(-2, 2.0, 2.0)};
    records[0].layer = 7;
    WriteBytes(JobFile("db.job"), RecordBytes(records));
    WriteBytes(JobFile("LAYERS.job"), LayerFileBytes({"0"}));
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetLayerName(0), "0");
    // Had the surviving record kept its 7, the next open would see one word past a table of one
    // layer and convert it, as in the case of a single 3 above, and a "$FIXED" layer would appear.
    ASSERT_EQ(store_.Save(), -1);
    ASSERT_TRUE(store_.Close());
    const std::vector<std::uint8_t> saved = FileBytes(JobFile("db.job"));
    ASSERT_EQ(saved.size(), kDiskRecordSize);
    EXPECT_EQ(saved[0] | saved[1] << 8, 0) << "the point is saved on the layer it is shown on";

    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetLayerCount(), 1) << "no $FIXED layer appears";
    EXPECT_EQ(store_.GetLayerName(0), "0");
    ASSERT_EQ(store_.Save(), -1);
    ASSERT_TRUE(store_.Close());
    EXPECT_EQ(FileBytes(JobFile("db.job")), saved);
    EXPECT_EQ(FileBytes(JobFile("LAYERS.job")), LayerFileBytes({"0"}));
}

TEST_F(PointFilesTest, RunningCountIsKeptWhenTheLayerFileCannotBeRead)
{
    std::vector<CPointRecord> records = {MakeRecord(1, 1.0, 1.0), MakeRecord(2, 2.0, 2.0)};
    records[1].layer = 1;
    WriteBytes(JobFile("db.job"), RecordBytes(records));
    // A directory in the layer file's place exists but cannot be read as a file. The store then
    // knows only layer "0", yet it cannot conclude that the job has no layer 1, so the words 0 and
    // 1 are not treated as a running count.
    std::filesystem::create_directory(JobFile("LAYERS.job"));
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(ui_.Messages().size(), 1u) << "the unreadable layer file is reported";
    EXPECT_EQ(store_.GetLayerCount(), 1);
    EXPECT_EQ(store_.GetLayer(1), 0) << "a layer the table lacks reads as layer 0";
    ASSERT_EQ(store_.Save(), -1);
    const std::vector<std::uint8_t> saved = FileBytes(JobFile("db.job"));
    ASSERT_EQ(saved.size(), 2 * kDiskRecordSize);
    EXPECT_EQ(saved[0] | saved[1] << 8, 0);
    // Unlike in the test before, the unknown layer is not saved as 0: the unreadable layer file
    // may still define it, and writing 0 would lose the point's layer for good.
    EXPECT_EQ(saved[kDiskRecordSize] | saved[kDiskRecordSize + 1] << 8, 1) << "the layer stays as stored";
}

// The same point file is opened twice. The stored 2 names KERB in a table of three layers, but
// without a layer file it lies past the only layer "0" and is read as an old count.
TEST_F(PointFilesTest, SingleRecordIsOldLayoutOnlyInAJobWithoutLayerFile)
{
    CPointRecord record = MakeRecord(1, 1.0, 1.0);
    record.layer = 2;
    WriteBytes(JobFile("db.job"), RecordBytes({record}));
    WriteBytes(JobFile("LAYERS.job"), LayerFileBytes({"0", "A", "KERB"}));
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetLayerName(0), "KERB");

    store_.Release();
    std::filesystem::remove(JobFile("LAYERS.job"));
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetLayerName(0), "0");
}

// The unit code sets how many metres one stored unit is: 0.3048 for 1, 0.201168 for 3, about
// 0.3048006 for 4 and 0.8382 for 5. The store keeps metres in memory and converts while loading
// and saving.
TEST_F(PointFilesTest, CollectorFileIsReadAndWrittenInItsUnit)
{
    struct Case {
        int unitCode;
        double stored;
        double metres;
    };
    const Case cases[] = {
        {1, 1000.0, 304.8},
        {3, 100.0, 20.1168},
        {4, 1000.0, 304.8006096012192},
        {5, 100.0, 83.82},
    };
    for (const Case& c : cases) {
        CPointRecord record = MakeRecord(1, c.stored, 2 * c.stored, 10.0f);
        record.chainage = 50.0f;
        WriteBytes(JobFile("job.tnw"), RecordBytes({record}));
        WriteBytes(JobFile("LAYERS.job"), LayerFileBytes({"0"}));
        ASSERT_TRUE(OpenJob(kAllFields, kStoreModeCollector, c.unitCode));
        EXPECT_NEAR(store_.GetEasting(0), c.metres, 1e-9) << c.unitCode;
        EXPECT_NEAR(store_.GetNorthing(0), 2 * c.metres, 1e-9) << c.unitCode;
        // The factor is taken from the case itself: for code 1 a height of 10 becomes 10 × 304.8 /
        // 1000 = 3.048. Height and chainage are floats in the file, hence the wider tolerances
        // than for the double coordinates.
        EXPECT_NEAR(store_.GetHeight(0), 10.0 * c.metres / c.stored, 1e-5) << c.unitCode;
        EXPECT_NEAR(store_.GetChainage(0), 50.0 * c.metres / c.stored, 1e-4) << c.unitCode;
        // A null must be passed over by the conversion; multiplied by the factor it would turn
        // into an ordinary, very large number.
        EXPECT_TRUE(IsNullValue(store_.GetOffset(0))) << c.unitCode;
        ASSERT_EQ(store_.Save(), -1);
        const std::vector<std::uint8_t> bytes = FileBytes(JobFile("job.tnw"));
        ASSERT_EQ(bytes.size(), 77u);
        CPointRecord saved;
        // The copy relies on CPointRecord having the same layout in memory as a record in the
        // file.
        std::memcpy(&saved, bytes.data(), sizeof saved);
        EXPECT_NEAR(saved.easting, c.stored, 1e-9) << c.unitCode;
        EXPECT_NEAR(saved.height, 10.0, 1e-5) << c.unitCode;
        // In collector mode the points belong to job.tnw alone, and a save must not create the
        // job's own point file beside it.
        EXPECT_FALSE(std::filesystem::exists(JobFile("db.job")));
        store_.Release();
    }
}

TEST_F(PointFilesTest, HandMadeCollectorFileInFeetLoadsInMetresAndSavesBackByteForByte)
{
    const std::vector<FixturePoint> points = {
        {0, {0, 0, 0, 0}, 1, 1000.0, 1234.5, 100.25f, "STN", "", 0, 50.5f, -3.75f, 1e15f, 0},
        {0, {1, 1, 1, 1}, 2, 2500.5, 5000.25, 1e15f, "IP", "set out", 1, 1e15f, 1e15f, 98.5f, 0},
    };
    const std::vector<std::uint8_t> file = PointFileBytes(points);
    WriteBytes(JobFile("job.tnw"), file);
    WriteBytes(JobFile("LAYERS.job"), LayerFileBytes({"0"}));
    ASSERT_TRUE(OpenJob(kAllFields, kStoreModeCollector, 1));
    EXPECT_DOUBLE_EQ(store_.GetEasting(0), 304.8);
    EXPECT_DOUBLE_EQ(store_.GetNorthing(1), 5000.25 * 0.3048);
    EXPECT_NEAR(store_.GetHeight(0), 30.5562, 1e-4);
    EXPECT_NEAR(store_.GetOffset(0), -1.143, 1e-6);
    EXPECT_TRUE(IsNullValue(store_.GetHeight(1)));
    ASSERT_EQ(store_.Save(), -1);
    // The values have to survive the way to metres and back without a changed bit, the nulls
    // included.
    EXPECT_EQ(FileBytes(JobFile("job.tnw")), file);
    EXPECT_FALSE(std::filesystem::exists(JobFile("db.job")));
}

// The job name becomes part of file names such as db.job and job.tnw, so it has to be a single,
// printable name of bounded length. Each of the five refusals reports one message, and nothing is
// created in the folder.
TEST_F(PointFilesTest, JobNamesThatAreNotAFileNameAreRefused)
{
    const std::vector<std::string> jobs = {"", "..", "a/b", "x\ny", std::string(400, 'j')};
    for (const std::string& job : jobs) {
        EXPECT_FALSE(store_.Open("", folder_.Folder(), job, kAllFields, kStoreModeDb, 0)) << job;
        EXPECT_FALSE(store_.IsOpen());
    }
    EXPECT_EQ(ui_.Messages().size(), 5u);
    EXPECT_FALSE(
        store_.Open("", folder_.Folder() + std::string(300, 'f') + "/", "job", kAllFields, kStoreModeDb, 0));
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(PointFilesTest, PointFileThatCannotBeReadFailsTheOpenAndIsKept)
{
    // A directory under the point file's name stands for a file that exists but cannot be read.
    // Opening must fail here and not start an empty job, whose first save would take the place of
    // what is there.
    std::filesystem::create_directory(JobFile("db.job"));
    EXPECT_FALSE(OpenJob());
    EXPECT_FALSE(store_.IsOpen());
    ASSERT_FALSE(ui_.Messages().empty());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the given text.
    EXPECT_EQ(ui_.Messages().back().rfind(PointStoreMessages::kErrorOpeningPointFile, 0), 0u);
    EXPECT_EQ(store_.Save(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(JobFile("db.job")));
}

// Only the first kMaxRecords points are loaded, so a save would cut the last record off the file.
// The store is therefore read-only, and closing it succeeds without writing.
TEST_F(PointFilesTest, FileOfMoreThanTheLimitOpensReadOnlyAndIsNeverRewritten)
{
    std::vector<CPointRecord> records;
    for (int number = 1; number <= kMaxRecords + 1; ++number)
        records.push_back(MakeRecord(number, number, number));
    const std::vector<std::uint8_t> file = RecordBytes(records);
    WriteBytes(JobFile("db.job"), file);
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetCount(), kMaxRecords);
    EXPECT_TRUE(store_.IsReadOnly());
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("65002"), std::string::npos);

    EXPECT_EQ(store_.Save(), 0);
    // A second store of the job attaches to the read-only points and is refused too.
    CPointStore second;
    ASSERT_TRUE(second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
    ASSERT_TRUE(second.IsAttached());
    EXPECT_EQ(second.Save(), 0);
    second.Release();
    EXPECT_TRUE(store_.Close());
    EXPECT_EQ(FileBytes(JobFile("db.job")), file);
}

TEST_F(PointFilesTest, FailedSaveKeepsTheOldFileAndTheChanges)
{
    WriteBytes(JobFile("db.job"), RecordBytes({MakeRecord(1, 1.0, 1.0)}));
    const std::vector<std::uint8_t> before = FileBytes(JobFile("db.job"));
    ASSERT_TRUE(OpenJob());

    // The save runs in a child process whose file size limit its new file exceeds.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going past the file size limit raises SIGXFSZ, which ends a process by default. Ignored,
        // it makes the write fail with an error that Save can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        store_.m_writeThrough = false;
        for (int number = 2; number <= 20; ++number)
            Append(number, number, number);
        // Twenty records need 20 × 77 = 1540 bytes, so the write fails partway at 500. The limit
        // is set only in the child, and after the appends, which write-through being off keeps in
        // memory.
        const rlimit limit{500, 500};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool refused = store_.Save() == 0;
        const bool dirty = store_.IsDirty();
        const bool reported = ui_.Messages().size() == 1;
        const bool closeRefused = !store_.Close() && store_.IsOpen();
        // The outcome travels in the exit status, since failed expectations in the child would not
        // reach the parent. _exit skips destructors and the test framework's own ending, which
        // would otherwise run a second time in the child, on the folder the parent still needs.
        _exit(refused && dirty && reported && closeRefused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(FileBytes(JobFile("db.job")), before);
    // A partly written new file must not be left behind either; LAYERS.job is there because
    // opening the job created it.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"LAYERS.job", "db.job"}));
}

TEST_F(PointFilesTest, ReopeningAfterCloseReadsTheFilesAgain)
{
    ASSERT_TRUE(OpenJob());
    Append(1, 1.0, 1.0);
    ASSERT_TRUE(store_.Close());
    EXPECT_FALSE(store_.IsOpen());

    // The job was deleted and made anew under the same name: nothing of the old points is left.
    std::filesystem::remove(JobFile("db.job"));
    ASSERT_TRUE(OpenJob());
    EXPECT_FALSE(store_.IsAttached());
    EXPECT_EQ(store_.GetCount(), 0);

    // A job released without saving is read from its file at the next open.
    Append(2, 2.0, 2.0);
    // Point 2 has already been written through, while point 3 stays in memory and is lost with
    // Release, which leaves one point for the next open.
    store_.m_writeThrough = false;
    Append(3, 3.0, 3.0);
    store_.Release();
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetCount(), 1);
    EXPECT_EQ(store_.GetNumber(0), 2);
}

TEST_F(PointFilesTest, StoreWithFewerFieldsNeverWritesTheJobsFiles)
{
    WriteBytes(JobFile("db.job"), PointFileBytes(kThreePoints));
    WriteBytes(JobFile("LAYERS.job"), LayerFileBytes({"0", "ROAD", "TREES"}));
    const std::uint16_t mask = FieldBit(kFieldNumber) | FieldBit(kFieldEasting) | FieldBit(kFieldNorthing);
    // OpenPath takes the job from the extension of the path, so db.job gives "job". Three fields
    // cannot make up a whole record, and writing them back would wipe codes, heights and the rest,
    // so the store is read-only.
    ASSERT_TRUE(store_.OpenPath(JobFile("db.job").string(), mask));
    EXPECT_TRUE(store_.IsReadOnly());
    EXPECT_EQ(store_.GetJob(), "job");
    EXPECT_EQ(store_.GetCount(), 3);
    EXPECT_EQ(store_.GetEasting(1), 100.125);
    EXPECT_EQ(store_.GetHeight(0), kNullValue);

    store_.SetEasting(0, 1.0, false);
    EXPECT_EQ(store_.Save(), 0);
    EXPECT_EQ(store_.WriteCollectorFile(), 0);
    // Adding points must not reach the file by write-through either, which is the way to disk that
    // does not pass through Save.
    store_.addpoints(0, 9, PointValues{}, false);
    EXPECT_TRUE(store_.Close());
    EXPECT_EQ(FileBytes(JobFile("db.job")), PointFileBytes(kThreePoints));
    EXPECT_FALSE(std::filesystem::exists(JobFile("job.tnw")));
}

TEST_F(PointFilesTest, LayerFileIsReadBoundedAndWrittenBack)
{
    // Two whole records and a short third: two layers. The second has no terminating NUL and a
    // colour the painters do not know.
    std::vector<std::uint8_t> file = LayerFileBytes({"0", "SEWER"});
    // A layer record takes 67 bytes with the name in bytes 2 to 34. All 33 are filled here, so no
    // NUL is left; the loaded name keeps 32 characters to make room for one.
    std::fill(file.begin() + 67 + 2, file.begin() + 67 + 35, 'X');
    file[67 + 37] = 42;
    // Two records take 134 bytes, and the 66 that follow are one short of a third.
    file.resize(200);
    WriteBytes(JobFile("LAYERS.job"), file);
    ASSERT_TRUE(OpenJob());
    ASSERT_EQ(store_.GetLayerCount(), 2);
    const CLayerRecord* layer = store_.GetLayerRecord(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(std::string(layer->name), std::string(32, 'X'));
    EXPECT_EQ(int(layer->colour), 8);

    EXPECT_TRUE(store_.Close());
    std::vector<std::uint8_t> expected = LayerFileBytes({"0", std::string(32, 'X')});
    // What is written back is the corrected table: the shortened name, colour 8 in place of the
    // unknown 42, and no trace of the incomplete record.
    expected[67 + 37] = 8;
    EXPECT_EQ(FileBytes(JobFile("LAYERS.job")), expected);
}

TEST_F(PointFilesTest, LayerFileThatCannotBeReadIsNeverReplaced)
{
    std::filesystem::create_directory(JobFile("LAYERS.job"));
    ASSERT_TRUE(OpenJob());
    EXPECT_EQ(store_.GetLayerCount(), 1);
    EXPECT_EQ(ui_.Messages().size(), 1u);
    // Only layer "0" is in memory, so writing the table would replace layers that could not be
    // read; the store refuses even when asked directly.
    EXPECT_FALSE(store_.WriteLayerFile());
    EXPECT_TRUE(std::filesystem::is_directory(JobFile("LAYERS.job")));
    store_.Release();
}

// For the job "JOB" the usual names would be db.JOB and LAYERS.JOB. The store has to find the
// files despite the other case and write to the names it found, or a second pair would appear
// beside them on a case-sensitive file system.
TEST_F(PointFilesTest, FilesCopiedWithOtherCaseAreFoundAndKept)
{
    WriteBytes(JobFile("DB.JOB"), PointFileBytes(kThreePoints));
    WriteBytes(JobFile("layers.JOB"), LayerFileBytes({"0", "ROAD", "TREES"}));
    store_.Release();
    ASSERT_TRUE(store_.Open("", folder_.Folder(), "JOB", kAllFields, kStoreModeDb, 0));
    EXPECT_EQ(store_.GetCount(), 3);
    EXPECT_EQ(store_.GetLayerName(0), "ROAD");
    EXPECT_TRUE(store_.Close());
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"DB.JOB", "layers.JOB"}));
    EXPECT_EQ(FileBytes(JobFile("DB.JOB")), PointFileBytes(kThreePoints));
}

}  // namespace
}  // namespace qm
