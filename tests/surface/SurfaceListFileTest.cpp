/*
 * Checks reading and saving of the surfaces file against bytes built by the hand-written fixtures.
 * ReadSurfaceListFile turns bytes into a list of surfaces and a fault text, empty on success;
 * SurfaceListFileBytes turns the list back into a version 3 file. The tests compare fields after
 * reading, compare whole files after a read and a save, and damage files at computed offsets to
 * see which surfaces survive. Those offsets depend on the exact sizes in the fixture, so changing
 * TwoHandSurfaces means recalculating them.
 */
#include "surface/SurfaceListFile.h"

#include "SurfaceFileFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

TEST(SurfaceListFileTest, ReadsEveryFieldOfAVersion3File)
{
    const SurfaceListFileContents read = ReadSurfaceListFile(HandSurfaceFile(TwoHandSurfaces(), 3));
    EXPECT_THAT(read.fault, IsEmpty());
    ASSERT_EQ(read.surfaces.size(), 2u);

    const CSurface& ground = *read.surfaces[0];
    EXPECT_EQ(ground.m_number, 1);
    EXPECT_EQ(ground.m_type, kSurfaceNatural);
    EXPECT_EQ(ground.m_name, "Ground");
    EXPECT_EQ(ground.m_minEasting, 1000.0);
    EXPECT_EQ(ground.m_maxEasting, 1100.0);
    EXPECT_EQ(ground.m_minNorthing, 2000.0);
    EXPECT_EQ(ground.m_maxNorthing, 2100.0);
    EXPECT_EQ(ground.m_minLevel, 10.5);
    EXPECT_EQ(ground.m_maxLevel, 20.25);
    // The fixture stores these two as doubles, and the test compares with floats; 0.5 and 50 are
    // exact in both.
    EXPECT_EQ(ground.m_minPointDistance, 0.5f);
    EXPECT_EQ(ground.m_maxEdgeLength, 50.0f);
    EXPECT_NE(ground.m_useAreaPolygons, 0);
    EXPECT_THAT(ground.PointRanges(), ElementsAre(PointRange{1, 100, 1}, PointRange{50, 60, 0}));
    EXPECT_THAT(ground.CodeRanges(),
                ElementsAre(CodeRange{"A", "ZZZZZZZZ", 1}, CodeRange{"TREE", "TREE", 0}));
    EXPECT_THAT(ground.LayerSelections(), ElementsAre(LayerSelection{"TOPO", 1}, LayerSelection{"TEMP", 0}));
    ASSERT_EQ(ground.GetAreaPolygonCount(), 2);
    // The fixture lists vertices as pairs, while CAreaPolygon takes all eastings first and then
    // all northings.
    EXPECT_EQ(ground.AreaPolygons()[0],
              CAreaPolygon({1000.0, 1100.0, 1100.0, 1000.0}, {2000.0, 2000.0, 2100.0, 2000.0}));
    EXPECT_EQ(ground.AreaPolygons()[1], CAreaPolygon({1010.0, 1020.0, 1010.0}, {2010.0, 2010.0, 2010.0}));
    EXPECT_THAT(ground.ContourIntervals(), ElementsAre(ContourInterval{1.0, "minor", 10.5, 20.25},
                                                       ContourInterval{5.0, "major", 10.5, 20.25},
                                                       ContourInterval{0.5, "minor", 11.0, 19.0},
                                                       ContourInterval{2.5, "major", 11.0, 19.0}));
    EXPECT_THAT(ground.ColourBands(), ElementsAre(ColourBand{12.0, 0x0000FF}, ColourBand{18.0, 0x00FF00}));
    EXPECT_TRUE(ground.GetUseColors());
    EXPECT_TRUE(ground.GetShowLegend());
    EXPECT_EQ(ground.GetLegendEasting(), 1050.0);
    EXPECT_EQ(ground.GetLegendNorthing(), 2050.0);
    // Filling a surface from a file must not leave it marked as changed.
    EXPECT_EQ(ground.IsModified(), 0);

    const CSurface& pad = *read.surfaces[1];
    EXPECT_EQ(pad.m_number, 3);
    EXPECT_EQ(pad.m_type, kSurfaceDesign);
    EXPECT_EQ(pad.m_name, "Design pad");
    EXPECT_EQ(pad.m_useAreaPolygons, 0);
    EXPECT_THAT(pad.PointRanges(), ElementsAre(PointRange{200, 210, 1}));
    EXPECT_THAT(pad.CodeRanges(), IsEmpty());
    EXPECT_EQ(pad.GetAreaPolygonCount(), 0);
    EXPECT_FALSE(pad.GetUseColors());
    EXPECT_FALSE(pad.GetShowLegend());
}

// Equality of the whole file also covers fields that are not compared one by one, such as the
// reserved values and the filler.
TEST(SurfaceListFileTest, AVersion3FileSavesBackByteForByte)
{
    const Bytes file = HandSurfaceFile(TwoHandSurfaces(), 3);
    EXPECT_EQ(SurfaceListFileBytes(ReadSurfaceListFile(file).surfaces), file);
}

// Reads versions 1 and 2 and expects the saved bytes to equal a version 3 fixture in which the
// parts the old version lacks are empty or zero.
TEST(SurfaceListFileTest, OlderVersionsReadAndSaveAsVersion3)
{
    std::vector<HandSurface> withoutColours = TwoHandSurfaces();
    for (HandSurface& surface : withoutColours) {
        // Only the bands are cleared, not useColours: version 1 does store that flag, and it must
        // survive the save.
        surface.bands.clear();
        surface.showLegend = 0;
        surface.legendEasting = 0.0;
        surface.legendNorthing = 0.0;
    }
    std::vector<HandSurface> withoutLegend = TwoHandSurfaces();
    for (HandSurface& surface : withoutLegend) {
        surface.showLegend = 0;
        surface.legendEasting = 0.0;
        surface.legendNorthing = 0.0;
    }
    // Version 1 has no bands and no legend, version 2 no legend.
    const struct {
        int version;
        std::vector<HandSurface> surfaces;
    } cases[] = {{1, withoutColours}, {2, withoutLegend}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The input is built from the full surfaces; the fixture itself drops what the version has
        // no room for.
        SurfaceListFileContents read = ReadSurfaceListFile(HandSurfaceFile(TwoHandSurfaces(), c.version));
        EXPECT_THAT(read.fault, IsEmpty());
        ASSERT_EQ(read.surfaces.size(), 2u);
        EXPECT_TRUE(read.surfaces[0]->GetUseColors());
        EXPECT_EQ(SurfaceListFileBytes(read.surfaces), HandSurfaceFile(c.surfaces, 3));
    }
}

// Ending exactly there counts as a complete file: no fault is reported, the last surface keeps its
// selections, and its later lists are empty.
TEST(SurfaceListFileTest, AFileEndingAfterTheLastLayerSelectionsGivesThatSurfaceNoPolygons)
{
    const SurfaceListFileContents read =
        ReadSurfaceListFile(HandSurfaceFile(TwoHandSurfaces(), 3, {}, SurfaceEnd::AfterLayerSelections));
    EXPECT_THAT(read.fault, IsEmpty());
    ASSERT_EQ(read.surfaces.size(), 2u);
    EXPECT_EQ(read.surfaces[0]->GetAreaPolygonCount(), 2);
    EXPECT_THAT(read.surfaces[1]->PointRanges(), ElementsAre(PointRange{200, 210, 1}));
    EXPECT_EQ(read.surfaces[1]->GetAreaPolygonCount(), 0);
    EXPECT_EQ(read.surfaces[1]->GetContourIntervalCount(), 0);
}

// Fills each ignored field with an unusual value. The saved file must equal the default fixture,
// so the odd values neither disturb the reading nor come back on saving.
TEST(SurfaceListFileTest, OtherValuesInTheFieldsPassedOverReadTheSame)
{
    ReservedFields other;
    other.headerFiller = 0x5A;
    other.reserved1 = 7;
    other.reserved2 = 8;
    other.reserved3 = 9;
    other.reserved4 = 10;
    other.recordFiller = 0xA5;
    other.otherSecondMinimum = true;
    other.intervalReserved1 = 11;
    other.intervalReserved2 = 12;
    other.intervalReserved3 = 13;
    other.intervalFiller = 0xEE;
    const SurfaceListFileContents read = ReadSurfaceListFile(HandSurfaceFile(TwoHandSurfaces(), 3, other));
    EXPECT_THAT(read.fault, IsEmpty());
    EXPECT_EQ(SurfaceListFileBytes(read.surfaces), HandSurfaceFile(TwoHandSurfaces(), 3));
}

// Each text fills its field with no zero byte at the end. The reader gives the last byte up to the
// terminator, so a 31-byte name yields 30 characters, a 9-byte code 8 and a 33-byte layer 32.
TEST(SurfaceListFileTest, TextsWithoutTerminatorsEndAtTheirFields)
{
    HandSurface surface;
    surface.name = std::string(31, 'N');
    surface.codes = {{std::string(9, 'C'), std::string(9, 'D'), 1}};
    surface.layers = {{std::string(33, 'L'), 0}};
    surface.intervals = {{std::string(31, 'I'), 0.0, 1.0, 0.5}};
    const SurfaceListFileContents read = ReadSurfaceListFile(HandSurfaceFile({surface}, 3));
    EXPECT_THAT(read.fault, IsEmpty());
    ASSERT_EQ(read.surfaces.size(), 1u);
    EXPECT_EQ(read.surfaces[0]->m_name, std::string(30, 'N'));
    EXPECT_THAT(read.surfaces[0]->CodeRanges(),
                ElementsAre(CodeRange{std::string(8, 'C'), std::string(8, 'D'), 1}));
    EXPECT_THAT(read.surfaces[0]->LayerSelections(), ElementsAre(LayerSelection{std::string(32, 'L'), 0}));
    EXPECT_EQ(read.surfaces[0]->ContourIntervals()[0].name, std::string(30, 'I'));
}

// Damaged files: where the bytes are changed, and how many surfaces are read before the fault.
struct DamagedCase {
    const char* name;
    // A function rather than finished bytes, so each damaged file is built only when its case
    // runs.
    std::function<Bytes()> bytes;
    // Counts whole surfaces only; the one in which the fault lies is not among them.
    std::size_t surfacesRead;
};

// The offset of a surface's part in the fixture of TwoHandSurfaces.
std::size_t SecondSurfaceOffset()
{
    FixtureBytes header;
    header.U16(3).U16(2);
    for (int k = 0; k < 252; ++k)
        header.U8(0);
    // With one complete first surface behind the header, the length so far is where the second
    // begins.
    AppendHandSurface(header, TwoHandSurfaces()[0], 3);
    return header.Bytes().size();
}

// Overwrites two bytes, low byte first, in a copy: 60000 is 0xEA60 and goes in as 60 EA. Both
// bytes must lie within the file.
Bytes WithU16At(Bytes bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    return bytes;
}

Bytes WithI32At(Bytes bytes, std::size_t offset, std::int32_t value)
{
    // The value is made unsigned before shifting, so negative counts split cleanly: -4 becomes FC
    // FF FF FF.
    for (std::size_t k = 0; k < 4; ++k)
        bytes[offset + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
    return bytes;
}

// Used with sizes below the current one; a larger size would append zeros instead of cutting.
Bytes Cut(Bytes bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

const std::vector<DamagedCase>& DamagedCases()
{
    static const std::vector<DamagedCase> cases = {
        {"a header cut short", [] { return Cut(HandSurfaceFile(TwoHandSurfaces(), 3), 100); }, 0},
        {"the second record cut short",
         [] { return Cut(HandSurfaceFile(TwoHandSurfaces(), 3), SecondSurfaceOffset() + 100); }, 1},
        {"the last legend cut short",
         [] {
             const Bytes whole = HandSurfaceFile(TwoHandSurfaces(), 3);
             // The file ends with an eight-byte northing, of which five bytes remain, so the
             // second surface is incomplete and is not returned.
             return Cut(whole, whole.size() - 3);
         },
         1},
        {"a third surface counted that is not there",
         [] { return WithU16At(HandSurfaceFile(TwoHandSurfaces(), 3), 2, 3); }, 2},
        {"a point range count beyond the bytes",
         [] { return WithU16At(HandSurfaceFile(TwoHandSurfaces(), 3), SecondSurfaceOffset() + 256, 60000); },
         1},
        {"a polygon vertex count beyond the bytes",
         // The first polygon's vertex count of the first surface follows its layer selections.
         [] {
             // The sum runs over the header, the record, then each count of 2 with its entries:
             // two point ranges of 12 bytes, two code ranges of 22, two layers of 37, and last the
             // polygon count. That gives offset 662.
             return WithI32At(HandSurfaceFile(TwoHandSurfaces(), 3), 256 + 256 + 2 + 24 + 2 + 44 + 2 + 74 + 2,
                              0x7FFFFFFF);
         },
         0},
        {"a negative polygon vertex count",
         [] {
             // The same offset as above. A negative count must be refused as a fault, not taken as
             // an empty polygon.
             return WithI32At(HandSurfaceFile(TwoHandSurfaces(), 3), 256 + 256 + 2 + 24 + 2 + 44 + 2 + 74 + 2,
                              -4);
         },
         0},
        {"a version this program does not read",
         [] { return WithU16At(HandSurfaceFile(TwoHandSurfaces(), 3), 0, 4); }, 0},
    };
    return cases;
}

// A fault does not discard what came before it: the surfaces already complete are returned along
// with the fault text.
TEST(SurfaceListFileTest, ADamagedFileGivesTheSurfacesBeforeTheFaultAndSaysWhy)
{
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        const SurfaceListFileContents read = ReadSurfaceListFile(c.bytes());
        EXPECT_FALSE(read.fault.empty());
        EXPECT_EQ(read.surfaces.size(), c.surfacesRead);
        // Several cases read no surface at all, and indexing the empty list would be invalid.
        if (!read.surfaces.empty()) {
            EXPECT_EQ(read.surfaces[0]->m_name, "Ground");
        }
    }
}

TEST(SurfaceListFileTest, AListLongerThanACountCanSayIsWrittenAsFarAsTheCountGoes)
{
    Surfaces surfaces;
    surfaces.push_back(std::make_unique<CSurface>());
    // 65536 is one more than a 16-bit count can hold; cut to 16 bits it would become 0.
    for (int k = 0; k < 65536; ++k)
        surfaces[0]->AddPointRange(k + 1, k + 1, 1, true);
    const SurfaceListFileContents read = ReadSurfaceListFile(SurfaceListFileBytes(surfaces));
    // Without a fault, the entries written match the count. A surplus entry would be taken for the
    // code ranges that follow.
    EXPECT_THAT(read.fault, IsEmpty());
    ASSERT_EQ(read.surfaces.size(), 1u);
    EXPECT_EQ(read.surfaces[0]->GetPointRangeCount(), 65535);
}

}  // namespace
}  // namespace qm::test
