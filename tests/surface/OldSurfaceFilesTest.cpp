/*
 * Checks how a surface list takes over a job's old contour files and how it writes them back.
 * HandOldParameters and HandOldIntervals build the bytes by hand; the reading tests put them in
 * the job folder before they construct the list, since construction is when the files are read.
 * The writing tests turn a CSurface into bytes, directly or through Save, and compare the result
 * with the same hand-built layout. That one layout serves both directions, so a field out of order
 * in either shows up as a difference.
 */
#include "surface/OldSurfaceFiles.h"

#include "platform/ProgramName.h"
#include "surface/SurfaceList.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

// The fields of CONTPRM2 as the file lays them out.
struct HandOldParameters {
    double minEasting = 0.0, maxEasting = 0.0, minNorthing = 0.0, maxNorthing = 0.0;
    float minLevel = 0.0f, maxLevel = 0.0f;
    std::array<std::int32_t, 10> firstNumbers{};
    std::array<std::int32_t, 10> lastNumbers{};
    // $$$ marks an unused code slot, as 0 marks an unused number slot. Reading stops at the first
    // such slot, so used slots have to be packed from the front.
    std::array<std::string, 10> firstCodes{"$$$", "$$$", "$$$", "$$$", "$$$",
                                           "$$$", "$$$", "$$$", "$$$", "$$$"};
    std::array<std::string, 10> lastCodes{"$$$", "$$$", "$$$", "$$$", "$$$",
                                          "$$$", "$$$", "$$$", "$$$", "$$$"};
    std::int16_t type = 0;
    float minPointDistance = 0.0f;
    float maxEdgeLength = 0.0f;
    std::uint16_t polygons = 0;

    // Appends the fields one by one instead of copying the struct, so neither padding nor string
    // objects get into the bytes. They add up to 292: 32 for the bounds, 8 for the levels, 80 for
    // the numbers, 160 for the codes at 8 each and 12 for the last four fields.
    Bytes FileBytes() const
    {
        FixtureBytes bytes;
        bytes.F64(minEasting).F64(maxEasting).F64(minNorthing).F64(maxNorthing).F32(minLevel).F32(maxLevel);
        for (const std::int32_t number : firstNumbers)
            bytes.I32(number);
        for (const std::int32_t number : lastNumbers)
            bytes.I32(number);
        for (const std::string& code : firstCodes)
            bytes.Text(code, 8);
        for (const std::string& code : lastCodes)
            bytes.Text(code, 8);
        bytes.I16(type).F32(minPointDistance).F32(maxEdgeLength).U16(polygons);
        return bytes.Bytes();
    }
};

// The file holds major before minor while the surface lists minor first, so the two cross over on
// reading and on writing.
Bytes HandOldIntervals(double minLevel, double maxLevel, double major, double minor)
{
    return FixtureBytes().F64(minLevel).F64(maxLevel).F64(major).F64(minor).Bytes();
}

// An old job "job": CONTPRM2 and CONTDATA, no surfaces file.
class OldSurfaceFilesTest : public PointStoreTest {
protected:
    static HandOldParameters Parameters()
    {
        HandOldParameters p;
        p.minEasting = 500.0;
        p.maxEasting = 600.0;
        p.minNorthing = 700.0;
        p.maxNorthing = 800.0;
        p.minLevel = 10.5f;
        p.maxLevel = 30.25f;
        // Slot 2 stays 0 with a filled slot 3 behind it: a reader that skipped gaps instead of
        // stopping would give a third range, 40 to 50. WALL in code slot 3 does the same for the
        // codes.
        p.firstNumbers = {1, 20, 0, 40};
        p.lastNumbers = {10, 30, 0, 50};
        p.firstCodes[0] = "A";
        p.lastCodes[0] = "KERB";
        p.firstCodes[1] = "TREE1234";
        p.lastCodes[1] = "TREE9999";
        p.firstCodes[3] = "WALL";
        p.lastCodes[3] = "WALL";
        p.type = 1;
        p.minPointDistance = 0.25f;
        p.maxEdgeLength = 30.0f;
        p.polygons = 0xFFFF;
        return p;
    }
    std::unique_ptr<CSurfaceList> List(int unitCode = 0)
    {
        return std::make_unique<CSurfaceList>("", folder_.Folder(), "job", kProgramTitle, store_, unitCode);
    }
    fs::path ParametersFile() const { return folder_ / "CONTPRM2.job"; }
    fs::path IntervalsFile() const { return folder_ / "CONTDATA.job"; }

    JobWriteFailures failures_;
};

TEST_F(OldSurfaceFilesTest, TheOldFilesGiveSurface1WithItsRangesUpToTheFirstUnusedEntry)
{
    WriteBytes(ParametersFile(), Parameters().FileBytes());
    WriteBytes(IntervalsFile(), HandOldIntervals(11.0, 29.0, 2.5, 0.5));
    auto list = List();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    ASSERT_EQ(list->GetCount(), 1);
    const CSurface& surface = *list->GetSurfaces()[0];
    EXPECT_EQ(surface.m_number, 1);
    EXPECT_EQ(surface.m_name, "Surface1");
    EXPECT_EQ(surface.m_type, kSurfaceDesign);
    EXPECT_EQ(surface.m_minEasting, 500.0);
    EXPECT_EQ(surface.m_maxEasting, 600.0);
    EXPECT_EQ(surface.m_minNorthing, 700.0);
    EXPECT_EQ(surface.m_maxNorthing, 800.0);
    EXPECT_EQ(surface.m_minLevel, 10.5);
    EXPECT_EQ(surface.m_maxLevel, 30.25);
    EXPECT_EQ(surface.m_minPointDistance, 0.25f);
    EXPECT_EQ(surface.m_maxEdgeLength, 30.0f);
    EXPECT_NE(surface.m_useAreaPolygons, 0);
    EXPECT_THAT(surface.PointRanges(), ElementsAre(PointRange{1, 10, 1}, PointRange{20, 30, 1}));
    EXPECT_THAT(surface.CodeRanges(),
                ElementsAre(CodeRange{"A", "KERB", 1}, CodeRange{"TREE1234", "TREE9999", 1}));
    EXPECT_THAT(surface.ContourIntervals(), ElementsAre(ContourInterval{0.5, "minor", 11.0, 29.0},
                                                        ContourInterval{2.5, "major", 11.0, 29.0}));
    EXPECT_EQ(list->IsModified(), 1) << "the next save writes a surfaces file";

    EXPECT_TRUE(list->Save(failures_));
    EXPECT_TRUE(fs::exists(folder_ / "job.SPL"));
}

TEST_F(OldSurfaceFilesTest, AShortParametersFileIsReportedAndTheFieldsItLacksKeepTheirPresets)
{
    Bytes bytes = Parameters().FileBytes();
    // Cuts right behind the first codes: 40 bytes of bounds and levels, 80 of numbers and 80 of
    // first codes. The number ranges are complete, but the code ranges have lost their upper ends.
    bytes.resize(200);
    WriteBytes(ParametersFile(), bytes);
    auto list = List();
    EXPECT_THAT(ui_.Messages(), ElementsAre("error reading contprm2"));
    ASSERT_EQ(list->GetCount(), 1);
    const CSurface& surface = *list->GetSurfaces()[0];
    EXPECT_EQ(surface.m_minEasting, 500.0);
    EXPECT_EQ(surface.m_maxLevel, 30.25);
    EXPECT_THAT(surface.PointRanges(), ElementsAre(PointRange{1, 10, 1}, PointRange{20, 30, 1}));
    EXPECT_THAT(surface.CodeRanges(), IsEmpty()) << "no last codes were read";
    // Parameters() has type 1, 0.25, 30 and the polygon flag set, so the values from here on
    // cannot have come from the file.
    EXPECT_EQ(surface.m_type, kSurfaceNatural);
    EXPECT_EQ(surface.m_minPointDistance, 0.001f);
    EXPECT_EQ(surface.m_maxEdgeLength, 0.0f);
    EXPECT_EQ(surface.m_useAreaPolygons, 0);

    // Saved unchanged, the short file stays as it was; the surfaces file is written.
    list->FindByNumber(1);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(FileBytes(ParametersFile()), bytes);
    EXPECT_TRUE(fs::exists(folder_ / "job.SPL"));
    EXPECT_THAT(ui_.Questions(), IsEmpty());
}

TEST_F(OldSurfaceFilesTest, WithoutIntervalsFileTheIntervalsAreOneAndFiveDisplayUnitsOverTheLevels)
{
    // Unit code 1 gives steps of one and five feet in metres: 0.3048 and 5 * 0.3048 = 1.524. The
    // loop saves no list, so the second case still finds no intervals file.
    const struct {
        int unitCode;
        double minor, major;
    } cases[] = {{0, 1.0, 5.0}, {1, 0.3048, 1.524}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitCode);
        WriteBytes(ParametersFile(), Parameters().FileBytes());
        auto list = List(c.unitCode);
        const CSurface& surface = *list->GetSurfaces()[0];
        ASSERT_EQ(surface.GetContourIntervalCount(), 2);
        EXPECT_NEAR(surface.GetContourInterval(0), c.minor, 1e-12);
        EXPECT_NEAR(surface.GetContourInterval(1), c.major, 1e-12);
        EXPECT_EQ(surface.GetContourMin(0), 10.5);
        EXPECT_EQ(surface.GetContourMax(1), 30.25);
    }
}

TEST_F(OldSurfaceFilesTest, TheCurrentSurfaceIsWrittenWithItsFirstTenIncludeRanges)
{
    CSurface surface;
    surface.m_number = 2;
    surface.m_type = kSurfaceCombined;
    surface.m_minEasting = 1.5;
    surface.m_maxEasting = 2.5;
    surface.m_minNorthing = 3.5;
    surface.m_maxNorthing = 4.5;
    surface.m_minLevel = 5.25;
    surface.m_maxLevel = 6.75;
    surface.m_minPointDistance = 0.125f;
    surface.m_maxEdgeLength = 12.0f;
    surface.m_useAreaPolygons = 1;
    // Twelve ranges with the third switched off leave eleven to include, one more than the ten
    // slots. 30 to 35 is skipped without leaving a gap and 120 to 125 no longer fits, so the first
    // numbers run from 10 to 110.
    for (int k = 1; k <= 12; ++k)
        surface.AddPointRange(k * 10, k * 10 + 5, k == 3 ? 0 : 1, false);
    surface.AddCodeRange("ABCDEFGH", "ABCDEFGZ", 1, false);
    surface.AddCodeRange("X", "Y", 0, false);
    // Lands in slot 1, directly behind the first range, because the excluded X to Y takes no slot.
    // An empty slot there would end the ranges for a reader.
    surface.AddCodeRange("K", "M", 1, false);
    surface.AddContourInterval(0.2, "minor", 5.5, 6.5, false);
    // The file has room for one pair of levels; the expected bytes hold 5.5 and 6.5 from the minor
    // interval, not 5 and 7 from this one.
    surface.AddContourInterval(1.0, "major", 5.0, 7.0, false);

    HandOldParameters expected;
    expected.minEasting = 1.5;
    expected.maxEasting = 2.5;
    expected.minNorthing = 3.5;
    expected.maxNorthing = 4.5;
    expected.minLevel = 5.25f;
    expected.maxLevel = 6.75f;
    expected.firstNumbers = {10, 20, 40, 50, 60, 70, 80, 90, 100, 110};
    expected.lastNumbers = {15, 25, 45, 55, 65, 75, 85, 95, 105, 115};
    expected.firstCodes[0] = "ABCDEFGH";
    expected.lastCodes[0] = "ABCDEFGZ";
    expected.firstCodes[1] = "K";
    expected.lastCodes[1] = "M";
    expected.type = 2;
    expected.minPointDistance = 0.125f;
    expected.maxEdgeLength = 12.0f;
    expected.polygons = 0xFFFF;
    const Bytes parameters = expected.FileBytes();
    ASSERT_EQ(parameters.size(), 292u);
    EXPECT_EQ(OldParametersFileBytes(surface), parameters);
    EXPECT_EQ(OldIntervalsFileBytes(surface), HandOldIntervals(5.5, 6.5, 1.0, 0.2));

    auto list = List();
    list->AddSurface(std::make_unique<CSurface>(surface), false);
    // More than a check that the surface was added: the surface found here is the current one,
    // whose values Save then writes to the old files.
    ASSERT_NE(list->FindByNumber(2), nullptr);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(FileBytes(ParametersFile()), parameters);
    EXPECT_EQ(FileBytes(IntervalsFile()), HandOldIntervals(5.5, 6.5, 1.0, 0.2));
}

TEST(OldSurfaceFilesBytesTest, ASurfaceWithoutRangesWritesTheFillers)
{
    CSurface surface;
    surface.m_useAreaPolygons = 0;
    // Left at its defaults, this is the image of an empty surface: zeros for the numbers, $$$ for
    // the codes, type 0 and no polygons.
    HandOldParameters expected;
    EXPECT_EQ(OldParametersFileBytes(surface), expected.FileBytes());
    EXPECT_EQ(OldIntervalsFileBytes(surface), HandOldIntervals(0.0, 0.0, 0.0, 0.0));
}

}  // namespace
}  // namespace qm::test
