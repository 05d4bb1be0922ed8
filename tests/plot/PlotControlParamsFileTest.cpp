/*
 * Tests how plot control parameters are stored: the job's own file, its numbered sets and the file
 * of defaults. HandMadeFile builds the expected bytes field by field without the class under test,
 * and ExpectHandMadeValues checks the same values in the members, so reading and writing are each
 * held against an independent layout. Making a params object reads the job's file, so the tests
 * write a file first and then call MakeParams. Messages are collected by the scripted services.
 * Damaged input has to give the defaults, and a failed save has to leave the old file as it was.
 */
#include "plot/PlotControlParams.h"

#include "PlotParamsTesting.h"
#include "platform/Archive.h"
#include "testing/FileSizeLimit.h"
#include "testing/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Expected when a file ends before its fields do, or holds a count larger than its data. A wrong
// marker or a version below 29 also gives the defaults, but without this message.
constexpr const char* kReadProblem = "Problem reading plot control parameters. Using Default Values";

// Says what Bytes() puts where the drawing heights belong. AllDefault describes the file that a
// save makes after reading one with Missing: the heights then exist and hold 3.5.
enum class DwgHeights {
    Distinct,    // written, each with its own value
    AllDefault,  // written, each 3.5
    Missing,     // not written, as in a version-29 file
};

// A parameter file made by hand from the stored layout, with its own value in every field.
struct HandMadeFile {
    // Bytes() does not tie the version to dwgHeights. A test that wants a well-formed version-29
    // file has to set both this and DwgHeights::Missing, or the heights would be read as the
    // fields that follow them.
    std::int32_t version = 30;
    DwgHeights dwgHeights = DwgHeights::Distinct;
    std::vector<PointRange> pointRanges = {{5, 30, 1}, {100, 200, 0}};
    std::vector<CodeRange> codeRanges = {{"AB", "FE", 1}, {"K1", "K9", 0}};
    std::vector<LayerSelection> layers = {{"PITS", 0}};
    std::vector<std::pair<std::string, std::uint32_t>> stringNames = {{"old", 0xDEADBEEFu}};
    // Counts written in place of the true ones; the entries follow as they are.
    std::optional<std::int16_t> pointRangeCount;
    // The point range count is stored in 16 bits and this one in 32, so the two overrides have
    // different types and different largest values.
    std::optional<std::int32_t> stringNameCount;

    // These two heights are functions so that Bytes() and the checks share one formula. Labels run
    // from 5.0 to 7.5 over six kinds and point texts from 2.0 to 4.25 over ten. No value is 3.5
    // among the labels, so a default left in place there would show.
    static double LabelDwgHeight(int kind) { return 5.0 + 0.5 * kind; }
    static double TextDwgHeight(int kind) { return 2.0 + 0.25 * kind; }
    // Of the ten point text kinds, 1, 3, 4 and 6 to 9 store a number of decimals. The others have
    // no such field in the file, so a wrong answer here shifts everything after it by four bytes.
    static bool HasDecimals(int kind) { return kind == 1 || kind == 3 || kind == 4 || kind >= 6; }

    // Writes eight bytes for a height, or nothing at all for Missing. The caller passes the
    // distinct value in each case, and the mode decides whether it is used.
    void DwgHeight(FixtureBytes& bytes, double distinct) const
    {
        if (dwgHeights == DwgHeights::Distinct)
            bytes.F64(distinct);
        else if (dwgHeights == DwgHeights::AllDefault)
            bytes.F64(3.5);
    }

    // The order of these calls is the file format. Nothing in the file names a field, so a change
    // of order, or of a width such as I16 to I32, misplaces all that follows. Neighbouring fields
    // mostly get different values so that a swap of two of them shows up in the checks.
    std::vector<std::uint8_t> Bytes() const
    {
        FixtureBytes b;
        b.Str("VERSION").I32(version);
        // Sheet.
        b.I32(7).Str("site plan").F64(45.5).F64(1000.25).F64(2000.75).I32(500);
        b.F64(1.5).F64(-2.5).F64(841.0).F64(594.0).I32(1).I32(1).Str("frame").I32(77);
        // Grid.
        b.I32(3).F64(25.0).I32(1).F64(2.5).I32(0x00112233).I32(4).I32(2).Str("GRIDL");
        b.I32(0x00445566).Str("courier").F64(9.0).Str("GRIDT");
        // Contours.
        b.I32(1).I32(1).I32(0).I32(1);
        // Pen n gets n + 1 in each of its three low bytes, so the seventh, index 6, is 0x00070707.
        // That is the value expected for kTrianglePen.
        for (int pen = 0; pen < 7; ++pen)
            b.I32(0x00010101 * (pen + 1));
        // Four pairs of line type and width, in 16 bits each. The tens digit gives the pair and
        // the units digit the field: 11 is the first line type, 42 the fourth width.
        for (const std::int16_t style : std::initializer_list<std::int16_t>{11, 12, 21, 22, 31, 32, 41, 42})
            b.I16(style);
        b.I32(1).F64(0.7).F64(12.5).F64(8.5).I32(2);
        for (int layer = 1; layer <= 7; ++layer)
            b.Str("L" + std::to_string(layer));
        // String labels.
        b.I32(0);
        for (int on : {1, 0, 1, 1, 0, 1})
            b.I32(on);
        // The six string labels are stored column by column: the switches, then the colours, then
        // font and style together, then sizes, heights and layers. The point texts further down
        // are stored one whole kind at a time, so the two loops cannot share a shape.
        for (int kind = 0; kind < 6; ++kind)
            b.I32(0x00100000 + kind);
        for (int kind = 0; kind < 6; ++kind)
            b.Str("font" + std::to_string(kind)).Str("style" + std::to_string(kind));
        for (int kind = 0; kind < 6; ++kind)
            b.F64(10.0 + kind);
        for (int kind = 0; kind < 6; ++kind)
            DwgHeight(b, LabelDwgHeight(kind));
        for (int kind = 0; kind < 6; ++kind)
            b.Str("lab" + std::to_string(kind));
        b.F64(0.01).F64(0.002).F64(0.1).F64(0.02).F64(0.5);
        b.F64(100.0).F64(110.0).F64(120.0).F64(130.0);
        // Points and their selection.
        b.I32(0).I32(2).I32(0x00AABBCC).F64(3.25).Str("POINTS").I32(0);
        // An override changes just the count. The entries below are still written from the vector,
        // which lets a test claim more entries than the file holds, or a negative number.
        b.I16(pointRangeCount.value_or(static_cast<std::int16_t>(pointRanges.size())));
        for (const PointRange& range : pointRanges)
            b.I32(range.from).I32(range.to).I32(range.include);
        b.I16(static_cast<std::int16_t>(codeRanges.size()));
        for (const CodeRange& range : codeRanges)
            b.Str(range.from).Str(range.to).I32(range.include);
        b.I16(static_cast<std::int16_t>(layers.size()));
        for (const LayerSelection& layer : layers)
            b.Str(layer.name).I32(layer.include);
        b.I32(stringNameCount.value_or(static_cast<std::int32_t>(stringNames.size())));
        for (const auto& [name, value] : stringNames)
            b.Str(name).I32(static_cast<std::int32_t>(value));
        b.I32(0);
        for (int kind = 0; kind < 10; ++kind) {
            b.I32(kind % 2).I32(0x00010000 * kind).Str("pf" + std::to_string(kind)).F64(8.0 + kind);
            DwgHeight(b, TextDwgHeight(kind));
            b.F64(1.0 + kind).F64(-1.0 * kind).F64(15.0 * kind).Str("pl" + std::to_string(kind));
            // The field is left out for the other kinds rather than written as zero, so the
            // records of the ten point texts differ in length.
            if (HasDecimals(kind))
                b.I32(kind);
        }
        // Piling.
        b.I32(3);
        // Ten grids of two axes each, with values made from both indices. The second axis of the
        // last grid, for example, gets the bearing 10 * 9 + 1 = 91 and the count 9 + 1 = 10, which
        // the checks look for.
        for (int grid = 0; grid < 10; ++grid) {
            for (int axis = 0; axis < 2; ++axis) {
                b.F64(100.0 * grid + axis).F64(200.0 * grid + axis).F64(10.0 * grid + axis);
                b.Str("5," + std::to_string(grid)).Str(axis == 0 ? "P" : "7").I32(grid + axis);
                b.I32(0x00ABCDEF).I32(0);
            }
        }
        b.I32(1).I32(2).F64(12.0).F64(13.0).F64(1.5).F64(2.5).F64(0.5);
        b.Str("/jobs/design.pts").Str("/jobs/surveyed.pts");
        b.I32(10).I32(20).I32(30).I32(40).I32(500).I16(-3);
        return b.Bytes();
    }
};

// Checks the record against the values of HandMadeFile; dwgHeights says which text heights.
void ExpectHandMadeValues(const CPlotControlParams& p, const HandMadeFile& file)
{
    // The record holds the version of the file it was read from, so 29 and 31 are expected here as
    // they stand, although saving a record read as 29 writes 30.
    EXPECT_EQ(p.m_version, file.version);
    EXPECT_EQ(p.m_plotSetNumber, 7);
    EXPECT_EQ(p.m_plotFileName, "site plan");
    EXPECT_EQ(p.m_plotBearing, 45.5);
    EXPECT_EQ(p.m_originEast, 1000.25);
    EXPECT_EQ(p.m_originNorth, 2000.75);
    EXPECT_EQ(p.m_scale, 500);
    EXPECT_EQ(p.m_shiftY, -2.5);
    EXPECT_EQ(p.m_sheetX, 841.0);
    EXPECT_EQ(p.m_sheetY, 594.0);
    EXPECT_EQ(p.m_borderSymbol, "frame");
    EXPECT_EQ(p.m_sheetReserved, 77);
    EXPECT_EQ(p.m_gridType, 3);
    EXPECT_EQ(p.m_tickLength, 2.5);
    EXPECT_EQ(p.m_gridPen, 0x00112233u);
    EXPECT_EQ(p.m_gridLineWidth, 2);
    EXPECT_EQ(p.m_annotationColour, 0x00445566u);
    EXPECT_EQ(p.m_annotationFont, "courier");
    EXPECT_EQ(p.m_annotationLayer, "GRIDT");
    EXPECT_EQ(p.m_minorLabels, 1);
    EXPECT_EQ(p.m_contourPens[kTrianglePen], 0x00070707u);
    EXPECT_EQ(p.m_contourLineStyles[0].lineType, 11);
    EXPECT_EQ(p.m_contourLineStyles[3].width, 42);
    EXPECT_EQ(p.m_smoothingFactor, 0.7);
    EXPECT_EQ(p.m_minorLabelSize, 8.5);
    EXPECT_EQ(p.m_contourLabelDecimals, 2);
    EXPECT_EQ(p.m_contourLayers[kTrianglePen], "L7");
    EXPECT_EQ(p.m_strings, 0);
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        const StringLabelStyle& label = p.m_stringLabels[static_cast<std::size_t>(kind)];
        EXPECT_EQ(label.on, kind == 1 || kind == 4 ? 0 : 1);
        EXPECT_EQ(label.colour, 0x00100000u + static_cast<std::uint32_t>(kind));
        EXPECT_EQ(label.font, "font" + std::to_string(kind));
        EXPECT_EQ(label.style, "style" + std::to_string(kind));
        EXPECT_EQ(label.size, 10.0 + kind);
        EXPECT_EQ(label.dwgHeight,
                  file.dwgHeights == DwgHeights::Distinct ? HandMadeFile::LabelDwgHeight(kind) : 3.5);
        EXPECT_EQ(label.layer, "lab" + std::to_string(kind));
    }
    EXPECT_EQ(p.m_labelAccuracy[kAreaAccuracy], 0.01);
    EXPECT_EQ(p.m_labelAccuracy[kChainageAccuracy], 0.5);
    EXPECT_EQ(p.m_shortLineTableX, 100.0);
    EXPECT_EQ(p.m_shortArcTableY, 130.0);
    EXPECT_EQ(p.m_points, 0);
    EXPECT_EQ(p.m_pointSymbol, 2);
    EXPECT_EQ(p.m_pointPen, 0x00AABBCCu);
    EXPECT_EQ(p.m_pointSymbolSize, 3.25);
    EXPECT_EQ(p.m_pointLayer, "POINTS");
    EXPECT_EQ(p.m_selectionMode, 0);
    ASSERT_EQ(p.m_pointRanges.size(), file.pointRanges.size());
    for (std::size_t i = 0; i < file.pointRanges.size(); ++i) {
        EXPECT_EQ(p.GetPointRangeFrom(static_cast<int>(i)), file.pointRanges[i].from);
        EXPECT_EQ(p.GetPointRangeTo(static_cast<int>(i)), file.pointRanges[i].to);
        EXPECT_EQ(p.IsPointRangeIncluded(static_cast<int>(i)), file.pointRanges[i].include);
    }
    ASSERT_EQ(p.m_codeRanges.size(), file.codeRanges.size());
    for (std::size_t i = 0; i < file.codeRanges.size(); ++i) {
        EXPECT_EQ(p.GetCodeRangeFrom(static_cast<int>(i)), file.codeRanges[i].from);
        EXPECT_EQ(p.GetCodeRangeTo(static_cast<int>(i)), file.codeRanges[i].to);
        EXPECT_EQ(p.IsCodeRangeIncluded(static_cast<int>(i)), file.codeRanges[i].include);
    }
    ASSERT_EQ(p.m_layerSelections.size(), file.layers.size());
    for (std::size_t i = 0; i < file.layers.size(); ++i) {
        EXPECT_EQ(p.GetLayerSelectionName(static_cast<int>(i)), file.layers[i].name);
        EXPECT_EQ(p.IsLayerSelectionIncluded(static_cast<int>(i)), file.layers[i].include);
    }
    // Compares names, values and order in one go. The value 0xDEADBEEF has its top bit set and is
    // written through a signed 32-bit field, so this also shows that it comes back unchanged as
    // unsigned.
    EXPECT_EQ(p.m_stringNames, file.stringNames);
    EXPECT_EQ(p.m_usePointLayer, 0);
    for (int kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kind);
        const PointTextStyle& text = p.m_pointTexts[static_cast<std::size_t>(kind)];
        EXPECT_EQ(text.on, kind % 2);
        EXPECT_EQ(text.pen, 0x00010000u * static_cast<std::uint32_t>(kind));
        EXPECT_EQ(text.font, "pf" + std::to_string(kind));
        EXPECT_EQ(text.height, 8.0 + kind);
        EXPECT_EQ(text.dwgHeight,
                  file.dwgHeights == DwgHeights::Distinct ? HandMadeFile::TextDwgHeight(kind) : 3.5);
        EXPECT_EQ(text.xOffset, 1.0 + kind);
        EXPECT_EQ(text.yOffset, -1.0 * kind);
        EXPECT_EQ(text.angle, 15.0 * kind);
        EXPECT_EQ(text.layer, "pl" + std::to_string(kind));
        // For kinds without the field the file says nothing about decimals, so no value is
        // expected of them.
        if (HandMadeFile::HasDecimals(kind)) {
            EXPECT_EQ(text.decimals, kind);
        }
    }
    EXPECT_EQ(p.m_pilingGridNumber, 3);
    const PilingGridTable& lastGrid = p.m_pilingGrids[9];
    EXPECT_EQ(lastGrid.axes[0].originEast, 900.0);
    EXPECT_EQ(lastGrid.axes[1].originNorth, 1801.0);
    EXPECT_EQ(lastGrid.axes[1].bearing, 91.0);
    EXPECT_EQ(lastGrid.axes[0].spacing, "5,9");
    EXPECT_EQ(lastGrid.axes[0].startLabel, "P");
    EXPECT_EQ(lastGrid.axes[1].startLabel, "7");
    EXPECT_EQ(lastGrid.axes[1].count, 10);
    EXPECT_EQ(lastGrid.axes[1].reservedColour, 0x00ABCDEFu);
    EXPECT_EQ(lastGrid.axes[1].reservedFlag, 0);
    EXPECT_EQ(p.m_pileSymbols, 1);
    EXPECT_EQ(p.m_pileStyle, 2);
    EXPECT_EQ(p.m_pileDistX, 12.0);
    EXPECT_EQ(p.m_pileReserved, 2.5);
    EXPECT_EQ(p.m_pileScale, 0.5);
    EXPECT_EQ(p.m_designLocationFile, "/jobs/design.pts");
    EXPECT_EQ(p.m_surveyedLocationFile, "/jobs/surveyed.pts");
    EXPECT_EQ(p.m_designPilesFrom, 10);
    EXPECT_EQ(p.m_surveyedPilesTo, 40);
    EXPECT_EQ(p.m_snapPointsFrom, 500);
    EXPECT_EQ(p.m_pilingReserved, -3);
}

// The names in a folder.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Adds raw access to files in the job's folder. Write has to come before MakeParams when the file
// is meant to be read on construction.
class PlotControlParamsFileTest : public PlotParamsJobTest {
protected:
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        WriteBytes(JobFile(name), bytes);
    }
    std::vector<std::uint8_t> Read(const std::string& name) const { return FileBytes(JobFile(name)); }
};

TEST_F(PlotControlParamsFileTest, AHandMadeVersion30FileReadsIntoTheMembersAndWritesBackByteForByte)
{
    const HandMadeFile file;
    Write("job.pcp", file.Bytes());
    const auto params = MakeParams();
    ExpectHandMadeValues(*params, file);
    EXPECT_TRUE(ui_.Messages().empty());

    EXPECT_EQ(StoredBytes(*params), file.Bytes());
    // The input is removed first, so the bytes compared below must come from the save and not from
    // the file written at the start.
    fs::remove(JobFile("job.pcp"));
    ASSERT_TRUE(params->SaveJobFile());
    EXPECT_EQ(Read("job.pcp"), file.Bytes());
}

TEST_F(PlotControlParamsFileTest, AVersion29FileReadsWithoutTheTextHeightsAndWritesBackAsVersion30)
{
    HandMadeFile file;
    file.version = 29;
    file.dwgHeights = DwgHeights::Missing;
    Write("job.pcp", file.Bytes());
    const auto params = MakeParams();
    ExpectHandMadeValues(*params, file);
    EXPECT_TRUE(ui_.Messages().empty());

    // The expected result is built as a version-30 file with 3.5 in each height, since version 29
    // had none to carry over.
    HandMadeFile written;
    written.dwgHeights = DwgHeights::AllDefault;
    ASSERT_TRUE(params->SaveJobFile());
    EXPECT_EQ(Read("job.pcp"), written.Bytes());
    // The difference is the six label heights and ten text heights at eight bytes each: 16 * 8 =
    // 128.
    EXPECT_EQ(written.Bytes().size(), file.Bytes().size() + 128);
}

TEST_F(PlotControlParamsFileTest, VersionsAboveThirtyReadAsThirty)
{
    HandMadeFile file;
    file.version = 31;
    Write("job.pcp", file.Bytes());
    const auto params = MakeParams();
    ExpectHandMadeValues(*params, file);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PlotControlParamsFileTest, AForeignOrDamagedFileGivesTheDefaultsAndIsNotWrittenOver)
{
    // The intact file is the base for the truncated case, which drops its last byte and so cuts
    // the final 16-bit field in half.
    const std::vector<std::uint8_t> whole = HandMadeFile().Bytes();
    HandMadeFile old;
    old.version = 28;
    HandMadeFile hugeNameCount;
    // The largest 32-bit count, with a single entry behind it. The reader has to run out of data
    // and report it; the case would also show a reader that reserves memory on the strength of the
    // count.
    hugeNameCount.stringNameCount = 0x7FFFFFFF;
    HandMadeFile hugeRangeCount;
    hugeRangeCount.pointRangeCount = 32767;
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool message;
    } cases[] = {
        {"only the marker and the version", FixtureBytes().Str("VERSION").I32(30).Bytes(), true},
        {"a wrong marker", FixtureBytes().Str("VERSIOn").I32(30).I32(7).Bytes(), false},
        {"a marker of another file", FixtureBytes().Str("Quill").Bytes(), false},
        {"a version below 29", old.Bytes(), false},
        {"an empty file", {}, true},
        {"the marker cut short", FixtureBytes().U8(7).Text("VER", 3).Bytes(), true},
        {"the last field cut short", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1), true},
        {"a huge count of string names", hugeNameCount.Bytes(), true},
        {"a huge count of point ranges", hugeRangeCount.Bytes(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.ClearRecords();
        Write("job.pcp", c.bytes);
        {
            // The object ends with this block, before the file is read again. The byte comparison
            // therefore also covers its destruction: neither loading nor destroying it may replace
            // a file it could not read.
            const auto params = MakeParams();
            ExpectJobDefaults(*params, folder_.Folder());
            if (c.message)
                EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kReadProblem});
            else
                EXPECT_TRUE(ui_.Messages().empty());
        }
        EXPECT_EQ(Read("job.pcp"), c.bytes);
    }
}

TEST_F(PlotControlParamsFileTest, ACountOfZeroOrLessReadsNoEntries)
{
    HandMadeFile file;
    file.pointRanges.clear();
    // Zero or less means no entries. The vectors are emptied as well, because entries written
    // after a negative count would be taken for the next fields.
    file.pointRangeCount = -2;
    file.stringNames.clear();
    file.stringNameCount = -1;
    Write("job.pcp", file.Bytes());
    const auto params = MakeParams();
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(params->m_pointRanges.empty());
    EXPECT_TRUE(params->m_stringNames.empty());
    EXPECT_EQ(params->m_snapPointsFrom, 500) << "the fields after the lists are read";
}

TEST_F(PlotControlParamsFileTest, ReadingASetReplacesTheListsHeld)
{
    HandMadeFile set;
    set.pointRanges = {{7, 8, 1}};
    set.codeRanges = {};
    Write("job.pcp4", set.Bytes());
    const auto params = MakeParams();
    params->AddPointRange(1, 2, 1);
    params->AddPointRange(3, 4, 0);
    // Two ranges were added and three are held, so a new record starts with one of its own.
    // Loading has to replace that one too and not append to it.
    ASSERT_EQ(params->m_pointRanges.size(), 3u);
    params->AddLayerSelection("KERBS", 1);

    params->LoadNumberedSet("", folder_.Folder(), "job", 4);
    ExpectHandMadeValues(*params, set);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PlotControlParamsFileTest, NumberedSetsAreNamedWithThePlotNumberWhateverItsSign)
{
    const auto params = MakeParams();
    const struct {
        int n;
        const char* name;
    } cases[] = {{0, "job.pcp0"}, {2, "job.pcp2"}, {12, "job.pcp12"}, {-3, "job.pcp-3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(params->NumberedSetPath("", folder_.Folder(), "job", c.n), JobPath(c.name));
        // Each set stores its own name as the plot file name, so the loads below can tell which
        // file was read. All four are saved before the first is loaded; two numbers that led to
        // one path would show as a wrong name.
        params->m_plotFileName = c.name;
        ASSERT_TRUE(params->SaveNumberedSet(c.n));
        EXPECT_TRUE(fs::exists(JobFile(c.name)));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwritten before each load, so a load that did nothing cannot pass with the name left
        // from before.
        params->m_plotFileName = "changed";
        params->LoadNumberedSet("", folder_.Folder(), "job", c.n);
        EXPECT_EQ(params->m_plotFileName, c.name);
    }
    EXPECT_FALSE(fs::exists(JobFile("job.pcp"))) << "a set does not touch the job's parameters";
}

TEST_F(PlotControlParamsFileTest, AMissingSetGivesTheDefaultsWithoutAMessage)
{
    const auto params = MakeParams();
    // Moved off its default so that the check below proves a reset and not just an untouched
    // record.
    params->m_scale = 250;
    params->LoadNumberedSet("", folder_.Folder(), "job", 5);
    ExpectJobDefaults(*params, folder_.Folder());
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PlotControlParamsFileTest, ASetOfAnotherJobIsReadIntoThisJobsContext)
{
    const HandMadeFile set;
    Write("other.pcp1", set.Bytes());
    const auto params = MakeParams();
    params->LoadNumberedSet("", folder_.Folder(), "other", 1);
    ExpectHandMadeValues(*params, set);
    // Loading another job's set brings in its values but not its identity: a later save still goes
    // to this job's own file.
    EXPECT_EQ(params->m_job, "job");
    EXPECT_EQ(params->JobFilePath(), JobPath("job.pcp"));
}

TEST_F(PlotControlParamsFileTest, ExistingFilesAreFoundWithoutRegardToCase)
{
    const HandMadeFile file;
    // The names differ from job.pcp just in case, so the folder must be on a case-sensitive file
    // system for the check on a second file further down to mean anything.
    Write("JOB.PCP", file.Bytes());
    Write("Job.Pcp3", file.Bytes());
    const auto params = MakeParams();
    ExpectHandMadeValues(*params, file);
    EXPECT_EQ(params->JobFilePath(), JobPath("JOB.PCP"));
    EXPECT_EQ(params->NumberedSetPath("", folder_.Folder(), "job", 3), JobPath("Job.Pcp3"));

    // The changed scale tells the new content from the old when the file is read back through a
    // fresh record.
    params->m_scale = 2500;
    ASSERT_TRUE(params->SaveJobFile());
    EXPECT_FALSE(fs::exists(JobFile("job.pcp"))) << "the existing file is written, not a second one";
    EXPECT_EQ(MakeParams()->m_scale, 2500);
}

TEST_F(PlotControlParamsFileTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    const HandMadeFile file;
    Write("job.pcp", file.Bytes());
    Write("job.pcp1", file.Bytes());
    const auto params = MakeParams();
    params->m_scale = 2500;
    const std::set<std::string> before = Names(folder_.Path());
    {
        // With the limit in force neither file can be written in full. The block lifts it before
        // the folder is examined.
        FileSizeLimit limit(16);
        EXPECT_FALSE(params->SaveJobFile());
        EXPECT_FALSE(params->SaveNumberedSet(1));
    }
    EXPECT_EQ(Read("job.pcp"), file.Bytes());
    EXPECT_EQ(Read("job.pcp1"), file.Bytes());
    EXPECT_EQ(Names(folder_.Path()), before) << "no temporary file is left";
    ASSERT_EQ(ui_.Messages().size(), 2u);
    // Only the start of the message is compared, since the text after the line break may vary. The
    // second message is searched for its path with the full stop, which rules out a match on a
    // longer name.
    const std::string expected = "The plot parameters could not be saved to " + JobPath("job.pcp") + ".\n";
    EXPECT_EQ(ui_.Messages()[0].substr(0, expected.size()), expected) << ui_.Messages()[0];
    EXPECT_NE(ui_.Messages()[1].find(JobPath("job.pcp1") + "."), std::string::npos) << ui_.Messages()[1];
}

TEST_F(PlotControlParamsFileTest, ASaveIntoAMissingFolderIsReported)
{
    const std::string missing = folder_.Folder() + "missing/";
    // Built directly because MakeParams uses the fixture's existing folder. Construction in a
    // missing folder has to pass without a message, as the single one counted below comes from the
    // save.
    CPlotControlParams params("", missing, "job", &store_, nullptr);
    EXPECT_FALSE(params.SaveJobFile());
    ASSERT_EQ(ui_.Messages().size(), 1u);
    const std::string expected = "The plot parameters could not be saved to " + missing + "job.pcp.\n";
    EXPECT_EQ(ui_.Messages()[0].substr(0, expected.size()), expected) << ui_.Messages()[0];
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PlotControlParamsFileTest, AWrittenRecordReadsBackToTheSameBytes)
{
    const auto params = MakeParams();
    params->m_plotFileName = std::string(300, 'n');  // a text with a three-byte length
    // The changes touch a label height, a decimals field and two lists, so the round trip covers
    // more than a fresh record would.
    params->m_stringLabels[kAngleLabel].dwgHeight = 1.25;
    params->m_pointTexts[kEastingText].decimals = 4;
    params->AddLayerSelection("TREES", 0);
    params->m_stringNames.emplace_back("kept", 42u);
    ASSERT_TRUE(params->SaveJobFile());

    const auto read = MakeParams();
    EXPECT_EQ(read->m_plotFileName, params->m_plotFileName);
    EXPECT_EQ(read->m_pointTexts[kEastingText].decimals, 4);
    EXPECT_EQ(StoredBytes(*read), Read("job.pcp"));
}

TEST_F(PlotControlParamsFileTest, AListLongerThanItsCountCanSayIsWrittenAsFarAsTheCountGoes)
{
    const auto params = MakeParams();
    // A new record already holds a range. Clearing it keeps index and value equal, which the check
    // on entry 32766 relies on.
    params->ClearPointRanges();
    for (int i = 0; i < 32767 + 3; ++i)
        params->AddPointRange(i, i, 1);
    ASSERT_TRUE(params->SaveJobFile());

    const auto read = MakeParams();
    EXPECT_TRUE(ui_.Messages().empty());
    // The count is a signed 16-bit number, at most 32767. Of the 32770 ranges the first 32767 are
    // written and the last three dropped, the last one kept being number 32766.
    ASSERT_EQ(read->m_pointRanges.size(), 32767u);
    EXPECT_EQ(read->GetPointRangeFrom(32766), 32766);
    // A field stored after the lists. It matches only if the entries written agree with the count;
    // three surplus ranges would have shifted it.
    EXPECT_EQ(read->m_snapPointsFrom, params->m_snapPointsFrom);
}

class PlotControlParamsDefaultsFileTest : public PlotControlParamsFileTest {
protected:
    std::string DefaultsPath() const { return (variable_ / "plotparameterdefaults").string(); }

    TempFolder variable_;
    // Members are initialised in the order they are declared, so the folder has to stand above
    // this line, which takes its path. They end in reverse, so the variable is put back before the
    // folder goes.
    ScopedEnvironment variableFolder_{"QM_VARIABLE_DIR", variable_.Folder()};
};

TEST_F(PlotControlParamsDefaultsFileTest, TheDefaultsFileIsWrittenAndReadInTheVariableFolder)
{
    EXPECT_EQ(CPlotControlParams::DefaultsFilePath(), DefaultsPath());
    const auto params = MakeParams();
    params->m_scale = 200;
    params->m_gridLayer = "MYGRID";
    ASSERT_TRUE(params->SaveDefaultsFile());
    // The defaults file has the same layout as a job's file; just its name and place differ.
    EXPECT_EQ(FileBytes(DefaultsPath()), StoredBytes(*params));

    const auto other = MakeParams();
    other->LoadDefaultsFile();
    EXPECT_EQ(other->m_scale, 200);
    EXPECT_EQ(other->m_gridLayer, "MYGRID");
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PlotControlParamsDefaultsFileTest, ADefaultsFileOfAnyCaseIsRead)
{
    WriteBytes(variable_ / "PlotParameterDefaults", HandMadeFile().Bytes());
    // An existing file is found in whatever case its name is written. The lower-case name is used
    // when there is none, as the missing-file test expects.
    EXPECT_EQ(CPlotControlParams::DefaultsFilePath(), (variable_ / "PlotParameterDefaults").string());
    const auto params = MakeParams();
    params->LoadDefaultsFile();
    ExpectHandMadeValues(*params, HandMadeFile());
}

TEST_F(PlotControlParamsDefaultsFileTest, AMissingDefaultsFileIsReportedAndGivesTheBuiltInDefaults)
{
    const auto params = MakeParams();
    params->m_scale = 200;
    params->LoadDefaultsFile();
    // Unlike a missing numbered set, which gives the defaults silently, a missing defaults file is
    // reported with the path that was tried.
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"no default file found " + DefaultsPath()});
    ExpectJobDefaults(*params, folder_.Folder());
}

TEST(PlotControlParamsDefaultsFile, AFailedWriteOfTheDefaultsIsReported)
{
    TempFolder folder;
    // The folder is named but not created, so opening the file for writing has to fail. The job's
    // own folder exists, which keeps the failure to the defaults.
    const std::string missing = folder.Folder() + "Variable/";
    ScopedEnvironment variableFolder("QM_VARIABLE_DIR", missing);
    ScriptedUiServices ui;
    CPlotControlParams params("", folder.Folder(), "job", nullptr, nullptr);
    EXPECT_FALSE(params.SaveDefaultsFile());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"error writing defaults to disk " + missing +
                                                      "plotparameterdefaults"});
}

}  // namespace
}  // namespace qm::test
