/*
 * Runs SaveContours on small hand-built jobs and checks the files it leaves, many of them byte for
 * byte. A test fills a buffer with cuts, writes it as job.U01 and calls Save, then reads job.C01,
 * which holds the joined lines, and CNEWN.job, which holds the same cuts in line order.
 * Coordinates are whole millimetres from a fixed origin, so an expected vertex is a pair of small
 * integers. A save that stores lines deletes the cuts file, so a test that wants to save again has
 * to write the cuts again.
 */
#include "surface/SaveContours.h"

#include "ContourJobFixture.h"
#include "common/DoubleArray.h"
#include "testing/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double kOriginE = 1000000.0;
constexpr double kOriginN = 2000000.0;

// A vertex of the contour file, from its millimetre offsets.
struct Mm {
    std::int32_t e;
    std::int32_t n;
};

FixtureBytes ContourFileStart()
{
    FixtureBytes bytes;
    bytes.U16(1).F64(5.0).F64(1.0).F64(0.0).F64(20.0).Zeros(222);
    return bytes;
}

// The copy starts with 48 bytes: the origin and the same four surface values, without a leading
// word or padding. The cuts after it stay millimetre offsets, so the origin is needed to place
// them.
FixtureBytes CopyFileStart()
{
    FixtureBytes bytes;
    bytes.F64(kOriginE).F64(kOriginN).F64(5.0).F64(1.0).F64(0.0).F64(20.0);
    return bytes;
}

// Appends one line record. The level arrives as a float and is widened to a double on writing. The
// count has 16 bits, so a list of more than 65,535 vertices would wrap here.
void Line(FixtureBytes& bytes, int closed, float level, int major, const std::vector<Mm>& vertices)
{
    bytes.U16(static_cast<std::uint16_t>(closed)).F64(level).U16(static_cast<std::uint16_t>(major)).U16(0);
    bytes.U16(static_cast<std::uint16_t>(vertices.size()));
    // The origin is added before the scaling; scaling the two terms separately could round the
    // last bit differently, and the files are compared byte for byte.
    for (const Mm& v : vertices)
        bytes.F64((v.e + kOriginE) * 0.001).F64((v.n + kOriginN) * 0.001);
}

// In the copy, a cut record with zero coordinates and a level far out of range stands before each
// line's cuts: 1e10 for a closed line, -1e10 for an open one.
void Marker(FixtureBytes& bytes, bool closed)
{
    Cut(bytes, closed ? 1e10f : -1e10f, 0, 0, 0, 0);
}

class SaveContoursTest : public ContourJobTest {
protected:
    void SetUp() override
    {
        ContourJobTest::SetUp();
        MakeSurface(1.0, 5.0, 0.0, 20.0);
    }
    FixtureBytes Cuts() const { return CutsFileStart(kOriginE, kOriginN, 5.0, 1.0, 0.0, 20.0); }
    void WriteCuts(const FixtureBytes& bytes) { WriteBytes(CutsFile(), bytes.Bytes()); }
    // Returns SaveContours' own result: 0 after a save, -1 when it could not save. A reorder of 1
    // sorts a level's cuts by the easting of their second end before they are joined, while 0
    // starts from file order. Stage texts pile up in stages_ over repeated calls within a test.
    int Save(int reorder = 0)
    {
        return SaveContours([this](const std::string& stage) { stages_.push_back(stage); }, "",
                            folder_.Folder(), "job", *list_, 1, reorder);
    }
    fs::path CutsFile() const { return folder_ / "job.U01"; }
    fs::path ContourFile() const { return folder_ / "job.C01"; }
    fs::path CopyFile() const { return folder_ / "CNEWN.job"; }

    std::vector<std::string> stages_;
};

// Four cuts around a square of 1 m at level 10, in the order of their ring.
FixtureBytes& RingCuts(FixtureBytes& bytes)
{
    Cut(bytes, 10, 0, 0, 1000, 0);
    Cut(bytes, 10, 1000, 0, 1000, 1000);
    Cut(bytes, 10, 1000, 1000, 0, 1000);
    // Cut returns the buffer it appended to, so the result can go straight to WriteCuts while the
    // caller's buffer keeps the cuts for later comparison.
    return Cut(bytes, 10, 0, 1000, 0, 0);
}

// Four cuts give five vertices, because a closed line repeats its first vertex as well as having
// its flag set to 1. Level 10 is a multiple of the surface's 5.0, so it is stored as major.
TEST_F(SaveContoursTest, ARingBecomesOneClosedLineEndingAtItsFirstVertex)
{
    FixtureBytes cuts = Cuts();
    WriteCuts(RingCuts(cuts));
    ASSERT_EQ(Save(0), 0);

    FixtureBytes contours = ContourFileStart();
    Line(contours, 1, 10, 1, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    EXPECT_EQ(FileBytes(ContourFile()), contours.Bytes());
    FixtureBytes copy = CopyFileStart();
    Marker(copy, true);
    RingCuts(copy);
    EXPECT_EQ(FileBytes(CopyFile()), copy.Bytes());
    // The cuts are gone once the lines are stored.
    EXPECT_FALSE(fs::exists(CutsFile()));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_THAT(stages_, ElementsAre("READING CUTS FILE", "Sorting Cuts File", "Writing and sorting cuts",
                                     "Processing Contour Level    10.000", "Process complete"));
}

TEST_F(SaveContoursTest, TheReorderStartsTheRingWhereTheSortByEastingPutsIt)
{
    FixtureBytes cuts = Cuts();
    WriteCuts(RingCuts(cuts));
    ASSERT_EQ(Save(1), 0);
    // Sorted by the second end's easting the ring starts with the cut from (1000, 1000) to (0, 1000).
    FixtureBytes contours = ContourFileStart();
    Line(contours, 1, 10, 1, {{1000, 1000}, {0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}});
    EXPECT_EQ(FileBytes(ContourFile()), contours.Bytes());
    FixtureBytes copy = CopyFileStart();
    Marker(copy, true);
    // In file order the second eastings are 1000, 1000, 0, 0. Sorting with ties kept in order
    // gives cuts 3, 4, 1, 2, which is also the order round the ring.
    Cut(copy, 10, 1000, 1000, 0, 1000);
    Cut(copy, 10, 0, 1000, 0, 0);
    Cut(copy, 10, 0, 0, 1000, 0);
    Cut(copy, 10, 1000, 0, 1000, 1000);
    EXPECT_EQ(FileBytes(CopyFile()), copy.Bytes());
}

TEST_F(SaveContoursTest, TheReorderPutsALargeLevelInAscendingOrderOfSecondEastingKeepingTheOrderOfEquals)
{
    // 3,000 cuts that meet nothing, each a line of its own, in a scrambled order of second eastings
    // that span most of the offsets' range on both sides of the origin; every tenth shares its
    // second easting with the cut before it. The second eastings are multiples of 4 and each first
    // easting lies 2 past its second, so no end is within 1 mm of another cut's.
    struct Given {
        std::int32_t e2;
        std::int32_t n;
    };
    std::vector<Given> given;
    std::uint32_t scramble = 12345;
    for (int i = 0; i < 3000; ++i) {
        scramble = scramble * 1664525u + 1013904223u;
        // The shift leaves 29 bits, 0 to 536,870,911. Rounding down to a multiple of 4 and
        // subtracting gives -250,000,000 to 286,870,908, inside an int32. The first use of back()
        // is at i = 9, when the list has nine entries.
        const std::int32_t e2 =
            i % 10 == 9 ? given.back().e2 : static_cast<std::int32_t>(scramble >> 3) / 4 * 4 - 250000000;
        // Northings are 10 mm apart, so cuts that share a second easting still neither touch nor
        // count as duplicates.
        given.push_back({e2, 10 * i});
    }
    FixtureBytes cuts = Cuts();
    for (const Given& cut : given)
        Cut(cuts, 12.5f, cut.e2 + 2, cut.n, cut.e2, cut.n);
    WriteCuts(cuts);
    ASSERT_EQ(Save(1), 0);
    std::vector<Given> sorted = given;
    // The sort has to be stable: 300 cuts tie with the one before them, and their file order,
    // visible in the northings, is part of the expected bytes.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Given& a, const Given& b) { return a.e2 < b.e2; });
    FixtureBytes contours = ContourFileStart();
    for (const Given& cut : sorted)
        Line(contours, 0, 12.5f, 0, {{cut.e2 + 2, cut.n}, {cut.e2, cut.n}});
    EXPECT_EQ(FileBytes(ContourFile()), contours.Bytes());
}

// The third cut meets the first at (100, 1) and (100, 0), which are 1 mm apart and count as one
// point. The joined line comes first because it holds the first cut of the file.
TEST_F(SaveContoursTest, TwoOpenLinesOfALevelEachStartAtAFreeEnd)
{
    FixtureBytes cuts = Cuts();
    Cut(cuts, 12.5f, 0, 0, 100, 0);
    Cut(cuts, 12.5f, 500, 500, 600, 500);
    // Given the other way round: the line turns it.
    Cut(cuts, 12.5f, 200, 50, 100, 1);
    WriteCuts(cuts);
    ASSERT_EQ(Save(0), 0);
    FixtureBytes contours = ContourFileStart();
    // At the joint the line takes the start of the following cut, (100, 1), not the end of the
    // previous one.
    Line(contours, 0, 12.5f, 0, {{0, 0}, {100, 1}, {200, 50}});
    Line(contours, 0, 12.5f, 0, {{500, 500}, {600, 500}});
    EXPECT_EQ(FileBytes(ContourFile()), contours.Bytes());
    FixtureBytes copy = CopyFileStart();
    Marker(copy, false);
    // The copy keeps each cut's own ends, so the 1 mm step at the joint remains, but the third cut
    // is written turned to run along the line.
    Cut(copy, 12.5f, 0, 0, 100, 0);
    Cut(copy, 12.5f, 100, 1, 200, 50);
    Marker(copy, false);
    Cut(copy, 12.5f, 500, 500, 600, 500);
    EXPECT_EQ(FileBytes(CopyFile()), copy.Bytes());
}

// A repeated cut that stayed would add a vertex or a second line. Of the five cuts two survive,
// and they join at (100, 0) into three vertices.
TEST_F(SaveContoursTest, DuplicateAndReversedDuplicateCutsAreDropped)
{
    FixtureBytes cuts = Cuts();
    Cut(cuts, 10, 0, 0, 100, 0);
    // The same cut within a millimetre, and the same cut reversed (a shared side on the level).
    Cut(cuts, 10, 0, 0, 100, 1);
    Cut(cuts, 10, 100, 0, 0, 0);
    Cut(cuts, 10, 100, 0, 200, 0);
    // Zero length: dropped as it is read.
    Cut(cuts, 10, 300, 300, 300, 300);
    WriteCuts(cuts);
    ASSERT_EQ(Save(0), 0);
    FixtureBytes contours = ContourFileStart();
    Line(contours, 0, 10, 1, {{0, 0}, {100, 0}, {200, 0}});
    EXPECT_EQ(FileBytes(ContourFile()), contours.Bytes());
}

// The last cut's ends, 101 and 1, lie 1 mm from those of the first cut. Once the other three are
// chained it has nothing left to join, and it must vanish instead of becoming a second line of two
// vertices.
TEST_F(SaveContoursTest, TheLastCutLeftAloneIsDroppedWhenItRepeatsAnother)
{
    FixtureBytes cuts = Cuts();
    Cut(cuts, 10, 0, 0, 100, 0);
    Cut(cuts, 10, -100, 0, 0, 0);
    Cut(cuts, 10, 100, 0, 200, 0);
    // Repeats the first cut reversed, but the first cut's ends are linked before it is reached.
    Cut(cuts, 10, 101, 0, 1, 0);
    WriteCuts(cuts);
    ASSERT_EQ(Save(0), 0);
    FixtureBytes contours = ContourFileStart();
    Line(contours, 0, 10, 1, {{-100, 0}, {0, 0}, {100, 0}, {200, 0}});
    EXPECT_EQ(FileBytes(ContourFile()), contours.Bytes());
}

// Multiples of 5 are major, so 5 and 10 come first and 7.5 and 12.5 follow. The cuts share their
// coordinates, which also shows that cuts of different levels are neither joined nor taken for
// duplicates.
TEST_F(SaveContoursTest, MajorLevelsComeBeforeTheMinorOnesEachInAscendingOrder)
{
    FixtureBytes cuts = Cuts();
    for (float level : {12.5f, 10.0f, 7.5f, 5.0f})
        Cut(cuts, level, 0, 0, 100, 0);
    WriteCuts(cuts);
    ASSERT_EQ(Save(1), 0);
    FixtureBytes contours = ContourFileStart();
    Line(contours, 0, 5, 1, {{0, 0}, {100, 0}});
    Line(contours, 0, 10, 1, {{0, 0}, {100, 0}});
    Line(contours, 0, 7.5f, 0, {{0, 0}, {100, 0}});
    Line(contours, 0, 12.5f, 0, {{0, 0}, {100, 0}});
    EXPECT_EQ(FileBytes(ContourFile()), contours.Bytes());
}

TEST_F(SaveContoursTest, LevelsAreStoredAsTheirSinglePrecisionValueWidened)
{
    FixtureBytes cuts = Cuts();
    Cut(cuts, 12.3f, 0, 0, 100, 0);
    WriteCuts(cuts);
    ASSERT_EQ(Save(0), 0);
    ContourLine line;
    std::size_t position = kContourFileHeaderSize;
    ASSERT_TRUE(ReadContourLineAt(FileBytes(ContourFile()), position, line));
    // The nearest float to 12.3, widened, is exactly this value; a level rounded again to 12.3 as
    // a double would fail the comparison.
    EXPECT_EQ(line.level, 12.300000190734863);
}

TEST_F(SaveContoursTest, NothingToSaveIsAWarningAndChangesNoFile)
{
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> cutsFile;
        const char* message;
    };
    const std::vector<std::uint8_t> header = Cuts().Bytes();
    const Case cases[] = {
        {"no cuts file", std::nullopt,
         "There are no Contours to Save\nEither they have already been saved\nOr you have not Calculated "
         "any"},
        {"an empty cuts file", std::vector<std::uint8_t>{},
         "There are no Contours to Save\nEither they have already been saved\nOr you have not Calculated "
         "any"},
        {"the header alone", header, "Cuts file only contains parameters\nYou need to reform the contours"},
    };
    // Three bytes are far fewer than the 256 of a header, so rewriting or truncating the file
    // would show.
    const std::vector<std::uint8_t> oldContours = {1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and the cuts file of the previous case would otherwise carry over. Removing a
        // file that does not exist is no error.
        ui_.ClearRecords();
        fs::remove(CutsFile());
        if (c.cutsFile)
            WriteBytes(CutsFile(), *c.cutsFile);
        WriteBytes(ContourFile(), oldContours);
        EXPECT_EQ(Save(1), -1);
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message));
        EXPECT_EQ(FileBytes(ContourFile()), oldContours);
        EXPECT_FALSE(fs::exists(CopyFile()));
        EXPECT_EQ(fs::exists(CutsFile()), c.cutsFile.has_value());
    }
}

// The first save deleted the cuts file, so the second meets the missing-file case. It has to give
// up before the contour file is opened for writing, or the saved lines would be lost.
TEST_F(SaveContoursTest, ASecondSaveFindsNothingToSave)
{
    FixtureBytes cuts = Cuts();
    WriteCuts(RingCuts(cuts));
    ASSERT_EQ(Save(1), 0);
    const auto contours = FileBytes(ContourFile());
    EXPECT_EQ(Save(1), -1);
    EXPECT_THAT(ui_.Messages(), ElementsAre(HasSubstr("There are no Contours to Save")));
    EXPECT_EQ(FileBytes(ContourFile()), contours);
}

// A record follows the header, so this is not the header-alone case, yet reading drops the record.
// The save returns 0 and writes a contour file with a bare header, but as no line was stored the
// cuts file stays.
TEST_F(SaveContoursTest, CutsOfZeroLengthOnlyLeaveTheCutsFile)
{
    FixtureBytes cuts = Cuts();
    Cut(cuts, 10, 5, 5, 5, 5);
    WriteCuts(cuts);
    ASSERT_EQ(Save(1), 0);
    EXPECT_EQ(FileBytes(ContourFile()), ContourFileStart().Bytes());
    EXPECT_EQ(FileBytes(CutsFile()), cuts.Bytes());
}

TEST_F(SaveContoursTest, TheCopyIsNamedByTheSurfaceTypeAndADifferenceSurfaceHasNone)
{
    struct Case {
        std::int16_t type;
        const char* copy;
    };
    const Case cases[] = {{kSurfaceNatural, "CNEWN.job"},
                          {kSurfaceDesign, "CNEWD.job"},
                          {kSurfaceCombined, "CNEWC.job"},
                          {kSurfaceContoursOnly, "CNEWI.job"},
                          {kSurfaceDifference, nullptr}};
    FixtureBytes copy = CopyFileStart();
    Marker(copy, true);
    RingCuts(copy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A copy left by the previous case would look like one made by this save.
        for (const char* name : {"CNEWN.job", "CNEWD.job", "CNEWC.job", "CNEWI.job"})
            fs::remove(folder_ / name);
        Surface().m_type = c.type;
        // The cuts are written afresh for each case because the previous save deleted them.
        FixtureBytes cuts = Cuts();
        WriteCuts(RingCuts(cuts));
        ASSERT_EQ(Save(0), 0);
        EXPECT_TRUE(fs::exists(ContourFile()));
        // The null check comes first, as comparing a std::string with a null pointer is undefined.
        for (const char* name : {"CNEWN.job", "CNEWD.job", "CNEWC.job", "CNEWI.job"})
            EXPECT_EQ(fs::exists(folder_ / name), c.copy != nullptr && std::string(name) == c.copy) << name;
        if (c.copy != nullptr) {
            EXPECT_EQ(FileBytes(folder_ / c.copy), copy.Bytes());
        }
    }
}

TEST_F(SaveContoursTest, AContourFileThatCannotBeWrittenIsReportedAndEveryFileStays)
{
    FixtureBytes cuts = Cuts();
    WriteCuts(RingCuts(cuts));
    const std::vector<std::uint8_t> oldContours = {4, 5, 6};
    WriteBytes(ContourFile(), oldContours);
    folder_.LetOthersOnlyRead();
    const std::string folder = folder_.Folder();
    // The child reports through its return value: 2 for a wrong result, 3 for a wrong number or
    // text of messages, 0 when both are right. It records messages in its own object, and the
    // parent checks the files afterwards.
    ChildProcess child(
        [&](ChildProcess&) {
            ScriptedUiServices ui;
            const int result = SaveContours({}, "", folder, "job", *list_, 1, 1);
            if (result != -1)
                return 2;
            if (ui.Messages().size() != 1 || ui.Messages()[0].find("Unable to create contour file " + folder +
                                                                   "job.C01") == std::string::npos)
                return 3;
            return 0;
        },
        true);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(FileBytes(ContourFile()), oldContours);
    EXPECT_EQ(FileBytes(CutsFile()), cuts.Bytes());
    EXPECT_FALSE(fs::exists(CopyFile()));
}

// A ring of 70,000 cuts of 10 mm around a square of 175 m.
FixtureBytes& LongRingCuts(FixtureBytes& bytes, int cutsPerSide)
{
    const std::int32_t step = 10;
    const std::int32_t side = cutsPerSide * step;
    // The quotient picks the side and the remainder the place along it, anticlockwise from (0, 0).
    // With 17,500 cuts a side, i = 17,500 gives side 1 and along 0, the corner (175000, 0).
    const auto cornerAt = [&](int i) -> Mm {
        const int s = i / cutsPerSide;
        const std::int32_t along = (i % cutsPerSide) * step;
        switch (s % 4) {
        case 0: return {along, 0};
        case 1: return {side, along};
        case 2: return {side - along, side};
        default: return {0, side - along};
        }
    };
    for (int i = 0; i < 4 * cutsPerSide; ++i) {
        const Mm a = cornerAt(i);
        // The modulo takes the last cut back to index 0, so the ring closes exactly.
        const Mm b = cornerAt((i + 1) % (4 * cutsPerSide));
        Cut(bytes, 10, a.e, a.n, b.e, b.n);
    }
    return bytes;
}

// The vertex count of a record has 16 bits. The ring needs 70,001 vertices with the first
// repeated; the first piece takes 65,535 and the second repeats the shared one, so it has 70,001 -
// 65,534 = 4,467.
TEST_F(SaveContoursTest, ALineOfMoreThan65535VerticesIsStoredAsOpenPiecesSharingTheirEnds)
{
    FixtureBytes cuts = Cuts();
    WriteCuts(LongRingCuts(cuts, 17500));
    ASSERT_EQ(Save(0), 0);
    CContourSet reader;
    reader.SetJobPath("", folder_.Folder(), "job", list_.get());
    ContourFileReader file;
    long position = 0;
    ASSERT_EQ(reader.OpenContourFile(1, file, position), 1);
    CDoubleArray eastings, northings;
    int major = 0, vertexCount = 0;
    double level = 0.0;
    std::vector<int> counts;
    std::vector<int> starts;
    while (ReadContourLine(file, position, major, level, vertexCount, eastings, northings) == 1) {
        // ReadContourLine appends to the arrays, so a piece begins at the new size less its own
        // count: 0, then 65,535.
        starts.push_back(eastings.GetSize() - vertexCount);
        counts.push_back(vertexCount);
    }
    ASSERT_THAT(counts, ElementsAre(65535, 70001 - 65534));
    // The second piece starts where the first ends, and ends where the first starts.
    EXPECT_EQ(eastings[65534], eastings[65535]);
    EXPECT_EQ(northings[65534], northings[65535]);
    EXPECT_EQ(eastings[0], eastings[eastings.GetSize() - 1]);
    EXPECT_EQ(northings[0], northings[northings.GetSize() - 1]);
    // Both pieces are open lines.
    const auto bytes = FileBytes(ContourFile());
    EXPECT_EQ(bytes[kContourFileHeaderSize], 0);
}

// Input in reverse order is the worst case for a simple quicksort, whose recursion could go 20,000
// calls deep here.
TEST_F(SaveContoursTest, CutsInDescendingOrderOfLevelAreSortedWithoutDeepRecursion)
{
    FixtureBytes cuts = Cuts();
    constexpr int kLevels = 20000;
    // The levels run from 0.375 to 5000.125 in steps of 0.25, exact in a float. None is a whole
    // number, so none is major, and one ascending run covers the whole file.
    for (int i = kLevels; i > 0; --i)
        Cut(cuts, static_cast<float>(i) * 0.25f + 0.125f, 0, 0, 100, 0);
    WriteCuts(cuts);
    ASSERT_EQ(Save(1), 0);
    const auto bytes = FileBytes(ContourFile());
    std::size_t position = kContourFileHeaderSize;
    ContourLine line;
    double previous = -1.0;
    int lines = 0;
    while (ReadContourLineAt(bytes, position, line)) {
        EXPECT_GT(line.level, previous);
        previous = line.level;
        ++lines;
    }
    // The ascending check alone would also pass with levels missing.
    EXPECT_EQ(lines, kLevels);
}

TEST_F(SaveContoursTest, CutsOfLevelsInterleavedThroughALargeFileJoinIntoOneLineALevel)
{
    // 200,000 cuts: cut j of every level in turn, so that each level's cuts are spread through the
    // whole file; zero-length cuts between them, one level only ever in zero-length cuts.
    FixtureBytes cuts = Cuts();
    constexpr int kLevels = 100;
    constexpr int kCutsALevel = 2000;
    for (int j = 0; j < kCutsALevel; ++j) {
        // Level k + 0.5 lies at northing k mm, so a cut joined into the wrong level shows in its
        // northing.
        for (int k = 0; k < kLevels; ++k)
            Cut(cuts, static_cast<float>(k) + 0.5f, j * 10, k, (j + 1) * 10, k);
        if (j % 7 == 0) {
            Cut(cuts, 3.5f, j, j, j, j);
            Cut(cuts, 150.5f, j, j, j, j);
        }
    }
    WriteCuts(cuts);
    ASSERT_EQ(Save(0), 0);
    const auto bytes = FileBytes(ContourFile());
    std::size_t position = kContourFileHeaderSize;
    ContourLine line;
    std::vector<double> levels;
    while (ReadContourLineAt(bytes, position, line)) {
        levels.push_back(line.level);
        ASSERT_EQ(line.eastings.size(), static_cast<std::size_t>(kCutsALevel) + 1) << line.level;
        const double northing = (kOriginN + (line.level - 0.5)) * 0.001;
        for (std::size_t v = 0; v < line.eastings.size(); ++v) {
            ASSERT_NEAR(line.northings[v], northing, 1e-9) << line.level;
            // The distance is taken without its sign, so a line may run either way; each step is
            // 10 mm, or 0.01 m.
            ASSERT_NEAR(std::fabs(line.eastings[v] - line.eastings.front()), 0.01 * static_cast<double>(v),
                        1e-9)
                << line.level;
        }
    }
    std::vector<double> expected;
    for (int k = 0; k < kLevels; ++k)
        expected.push_back(k + 0.5);
    // One line a level, and none for 150.5, which had nothing but zero-length cuts.
    EXPECT_EQ(levels, expected);
}

}  // namespace
}  // namespace qm::test
