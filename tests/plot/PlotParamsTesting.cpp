/*
 * Builds the three-point job the plot tests share and checks a parameter record against expected
 * defaults. SetUp fills the point store and MakeParams constructs a record over it.
 * ExpectJobDefaults passes the extremes of those points on to ExpectBuiltInDefaults, so a change
 * to the point table has to be matched there. StoredBytes turns a record into its archive bytes,
 * which lets a test compare two records in one step.
 */
#include "PlotParamsTesting.h"

#include "platform/Archive.h"

namespace qm::test {

void PlotParamsJobTest::SetUp()
{
    // The base set-up goes first, because the loop below adds to the store_ that comes from the
    // base.
    PointStoreTest::SetUp();
    // The extremes are spread over different points: the lowest easting belongs to point 12, the
    // lowest northing to point 30 and the lowest number to point 5. A default taken from any
    // single point would therefore fail.
    const struct {
        int number;
        double easting;
        double northing;
        const char* code;
    } points[] = {{5, 1000.0, 2000.0, "FENCE"}, {12, 900.5, 2500.0, "AB"}, {30, 1500.0, 1800.25, "WALL"}};
    for (const auto& point : points) {
        PointValues values;
        values.easting = point.easting;
        values.northing = point.northing;
        values.code = point.code;
        // 0xFFFF is the return value taken as a refusal. A fatal failure here also keeps the test
        // body from running on a job with points missing.
        ASSERT_NE(store_.addpoints(0, point.number, values, true), 0xFFFF);
    }
}

std::unique_ptr<CPlotControlParams> PlotParamsJobTest::MakeParams()
{
    // Each call makes a separate record over the same store, so a test can hold a changed record
    // and a fresh one side by side.
    return std::make_unique<CPlotControlParams>("", folder_.Folder(), "job", &store_, nullptr);
}

void ExpectJobDefaults(const CPlotControlParams& params, const std::string& folder)
{
    // The file name is appended directly, so folder has to end in its own separator.
    ExpectBuiltInDefaults(params, 900.5, 1800.25, 5, 30, "AB", "WALL", folder + "db.job");
}

std::vector<std::uint8_t> StoredBytes(CPlotControlParams& params)
{
    Archive archive = Archive::ForStoring();
    // Serialize works in the direction the archive was made for. With ForLoading the same call
    // would overwrite the record, so it needs a non-const one.
    params.Serialize(archive);
    // ASSERT macros need a void function, so a failure is only recorded here and the bytes are
    // still returned.
    EXPECT_FALSE(archive.Failed());
    return archive.Bytes();
}

// Nearly all checks are non-fatal, so one run lists each field that differs. Doubles are compared
// exactly: a default has to be the very value written here, not one close to it.
void ExpectBuiltInDefaults(const CPlotControlParams& p, double lowestEasting, double lowestNorthing,
                           int lowestNumber, int highestNumber, const std::string& lowestCode,
                           const std::string& highestCode, const std::string& pointFile)
{
    // Version and sheet.
    EXPECT_EQ(p.m_versionMarker, "VERSION");
    EXPECT_EQ(p.m_version, 30);
    EXPECT_EQ(p.m_plotSetNumber, 1);
    EXPECT_EQ(p.m_plotFileName, "untitled");
    EXPECT_EQ(p.m_plotBearing, 90.0);
    EXPECT_EQ(p.m_originEast, lowestEasting);
    EXPECT_EQ(p.m_originNorth, lowestNorthing);
    EXPECT_EQ(p.m_scale, 1000);
    EXPECT_EQ(p.m_shiftX, 0.0);
    EXPECT_EQ(p.m_shiftY, 0.0);
    EXPECT_EQ(p.m_sheetX, 800.0);
    EXPECT_EQ(p.m_sheetY, 500.0);
    EXPECT_EQ(p.m_export3d, 0);
    EXPECT_EQ(p.m_border, 0);
    EXPECT_EQ(p.m_borderSymbol, "");
    EXPECT_EQ(p.m_sheetReserved, 0);

    // Coordinate grid.
    EXPECT_EQ(p.m_gridType, 0);
    EXPECT_EQ(p.m_gridInterval, 10.0);
    EXPECT_EQ(p.m_gridAnnotation, 0);
    EXPECT_EQ(p.m_tickLength, 5.0);
    EXPECT_EQ(p.m_gridPen, 0u);
    EXPECT_EQ(p.m_gridLineType, 1);
    EXPECT_EQ(p.m_gridLineWidth, 1);
    EXPECT_EQ(p.m_gridLayer, "grid");
    EXPECT_EQ(p.m_annotationColour, 0u);
    EXPECT_EQ(p.m_annotationFont, "arial");
    EXPECT_EQ(p.m_annotationHeight, 12.0);
    EXPECT_EQ(p.m_annotationLayer, "grid");

    // Contours and triangles: pens as COLORREF values, red in the low byte.
    EXPECT_EQ(p.m_contours, 0);
    EXPECT_EQ(p.m_triangles, 0);
    EXPECT_EQ(p.m_majorLabels, 0);
    EXPECT_EQ(p.m_minorLabels, 0);
    // With red in the low byte, 0x0000FF is pure red, 0x800000 is dark blue, and 0x800080 has
    // equal red and blue, a purple.
    const std::array<std::uint32_t, kContourPenCount> pens = {0x800080, 0x0000FF, 0x000000, 0x800000,
                                                              0x008000, 0x000000, 0x008080};
    EXPECT_EQ(p.m_contourPens, pens);
    for (const ContourLineStyle& style : p.m_contourLineStyles) {
        EXPECT_EQ(style.lineType, 1);
        EXPECT_EQ(style.width, 1);
    }
    EXPECT_EQ(p.m_smoothing, 0);
    // 0.4 has no exact binary form, so this equality holds only while the field keeps double
    // precision.
    EXPECT_EQ(p.m_smoothingFactor, 0.4);
    EXPECT_EQ(p.m_majorLabelSize, 12.0);
    EXPECT_EQ(p.m_minorLabelSize, 12.0);
    EXPECT_EQ(p.m_contourLabelDecimals, 1);
    // Has the same length as the pens above. std::array fills missing entries with empty strings,
    // so a larger kContourPenCount would still compile and needs a new entry in both tables.
    const std::array<std::string, kContourPenCount> contourLayers = {"MAJOR", "MAJOR",  "MAJANN", "MINOR",
                                                                     "MINOR", "MINANN", "TRIANG"};
    EXPECT_EQ(p.m_contourLayers, contourLayers);

    // String annotation.
    EXPECT_EQ(p.m_strings, 1);
    // Read by kind, so the order here has to follow the numbering of the label kinds. The layer is
    // the one value that differs between them.
    const char* labelLayers[kStringLabelKindCount] = {"STR_ID", "AREA", "BEAR", "DIST", "ANGLES", "HAO"};
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const StringLabelStyle& label = p.m_stringLabels[kind];
        EXPECT_EQ(label.on, 0);
        EXPECT_EQ(label.colour, 0x008080u);
        EXPECT_EQ(label.font, "arial");
        EXPECT_EQ(label.style, "");
        EXPECT_EQ(label.size, 12.0);
        EXPECT_EQ(label.dwgHeight, 3.5);
        EXPECT_EQ(label.layer, labelLayers[kind]);
    }
    const std::array<double, kLabelAccuracyCount> accuracy = {0.001, 0.0001, 0.001, 0.0001, 0.001};
    EXPECT_EQ(p.m_labelAccuracy, accuracy);
    EXPECT_EQ(p.m_shortLineTableX, 140.0);
    EXPECT_EQ(p.m_shortLineTableY, 140.0);
    EXPECT_EQ(p.m_shortArcTableX, 140.0);
    EXPECT_EQ(p.m_shortArcTableY, 140.0);

    // Points.
    EXPECT_EQ(p.m_points, 1);
    EXPECT_EQ(p.m_pointSymbol, 1);
    EXPECT_EQ(p.m_pointPen, 0x0000FFu);
    EXPECT_EQ(p.m_pointSymbolSize, 2.5);
    EXPECT_EQ(p.m_pointLayer, "PTS");
    EXPECT_EQ(p.m_usePointLayer, 1);
    // Only layer and decimals vary with the kind here. The table is indexed by kind, so its order
    // is part of the expectation.
    const struct {
        const char* layer;
        int decimals;
    } texts[kPointTextKindCount] = {{"pt", 0},   {"height", 2}, {"code", 0},  {"chainage", 3}, {"offset", 3},
                                    {"desc", 0}, {"dsnht", 2},  {"dsnht", 2}, {"dsnht", 2},    {"dsnht", 2}};
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const PointTextStyle& text = p.m_pointTexts[kind];
        // The point number is the one text that starts switched on.
        EXPECT_EQ(text.on, kind == kPointNumberText ? 1 : 0);
        EXPECT_EQ(text.pen, 0u);
        EXPECT_EQ(text.font, "arial");
        EXPECT_EQ(text.height, 12.0);
        EXPECT_EQ(text.dwgHeight, 3.5);
        EXPECT_EQ(text.xOffset, 2.0);
        EXPECT_EQ(text.yOffset, 0.0);
        EXPECT_EQ(text.angle, 0.0);
        EXPECT_EQ(text.layer, texts[kind].layer);
        EXPECT_EQ(text.decimals, texts[kind].decimals);
    }

    // Point selection: one range of numbers and one of codes spanning the job.
    EXPECT_EQ(p.m_selectionMode, 1);
    // Fatal, because the getters that follow read entry 0.
    ASSERT_EQ(p.m_pointRanges.size(), 1u);
    EXPECT_EQ(p.GetPointRangeFrom(0), lowestNumber);
    EXPECT_EQ(p.GetPointRangeTo(0), highestNumber);
    EXPECT_EQ(p.IsPointRangeIncluded(0), 1);
    ASSERT_EQ(p.m_codeRanges.size(), 1u);
    EXPECT_EQ(p.GetCodeRangeFrom(0), lowestCode);
    EXPECT_EQ(p.GetCodeRangeTo(0), highestCode);
    EXPECT_EQ(p.IsCodeRangeIncluded(0), 1);
    EXPECT_TRUE(p.m_layerSelections.empty());
    EXPECT_TRUE(p.m_stringNames.empty());

    // Piling.
    EXPECT_EQ(p.m_pilingGridNumber, 1);
    // Each grid has the same defaults, but its two axes differ in origin, bearing and start label,
    // so only the last three fields can be checked in a loop over both axes.
    for (std::size_t g = 0; g < kPilingGridCount; ++g) {
        SCOPED_TRACE(g);
        const PilingAxis& first = p.m_pilingGrids[g].axes[0];
        const PilingAxis& second = p.m_pilingGrids[g].axes[1];
        EXPECT_EQ(first.originEast, -1e15);
        EXPECT_EQ(first.originNorth, -1e15);
        EXPECT_EQ(first.bearing, 90.0);
        // Spacing is text, so "10.0" has to match character for character; "10" would fail. The
        // page tests put values such as "5,0" in it.
        EXPECT_EQ(first.spacing, "10.0");
        EXPECT_EQ(first.startLabel, "A");
        EXPECT_EQ(second.originEast, 0.0);
        EXPECT_EQ(second.originNorth, 0.0);
        EXPECT_EQ(second.bearing, 0.0);
        EXPECT_EQ(second.spacing, "10.0");
        EXPECT_EQ(second.startLabel, "1");
        for (const PilingAxis& axis : p.m_pilingGrids[g].axes) {
            EXPECT_EQ(axis.count, 0);
            EXPECT_EQ(axis.reservedColour, 0u);
            EXPECT_EQ(axis.reservedFlag, 1);
        }
    }
    EXPECT_EQ(p.m_pileSymbols, 0);
    EXPECT_EQ(p.m_pileStyle, 0);
    EXPECT_EQ(p.m_pileDistX, 10.0);
    EXPECT_EQ(p.m_pileDistY, 10.0);
    EXPECT_EQ(p.m_pileOffset, 1.0);
    EXPECT_EQ(p.m_pileReserved, 1.0);
    EXPECT_EQ(p.m_pileScale, 1.0);
    EXPECT_EQ(p.m_designLocationFile, pointFile);
    EXPECT_EQ(p.m_surveyedLocationFile, pointFile);
    EXPECT_EQ(p.m_designPilesFrom, 1);
    EXPECT_EQ(p.m_designPilesTo, 1000);
    EXPECT_EQ(p.m_surveyedPilesFrom, 1);
    EXPECT_EQ(p.m_surveyedPilesTo, 1000);
    EXPECT_EQ(p.m_snapPointsFrom, 1);
    EXPECT_EQ(p.m_pilingReserved, 0);
}

}  // namespace qm::test
