/*
 * Sends a parameter record through the sheet's page values and back. CopyToPages reads the record,
 * and CopyFromPages writes the values together with a plot set number into a record.
 * SetDistinctPageMembers first moves the members off their defaults, so comparing stored bytes
 * reveals one that either copy drops or swaps. A scale of 0 and a fractional annotation height do
 * not survive the trip and have a test of their own.
 */
#include "plot/PlotSheetPages.h"

#include "PlotParamsTesting.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

class PlotSheetPagesTest : public PlotParamsJobTest {};

// Gives every member the sheet's pages show a value of its own, unlike its default.
void SetDistinctPageMembers(CPlotControlParams& p)
{
    p.m_plotFileName = "/plots/site.fpf";
    // Not 0, which the pages would turn into 500.
    p.m_scale = 250;
    p.m_originEast = 1234.567;
    p.m_originNorth = 7654.321;
    p.m_plotBearing = 45.3015;
    p.m_shiftX = 1.5;
    p.m_shiftY = -2.5;
    p.m_sheetX = 841.0;
    p.m_sheetY = 594.0;
    p.m_export3d = 1;
    p.m_border = 1;
    p.m_borderSymbol = "SheetBord";
    p.m_gridType = 3;
    p.m_gridInterval = 25.0;
    p.m_gridAnnotation = 1;
    p.m_tickLength = 2.5;
    p.m_gridPen = 0x00112233;
    p.m_gridLineType = 4;
    p.m_gridLineWidth = 2;
    p.m_gridLayer = "GRIDL";
    p.m_annotationColour = 0x00445566;
    p.m_annotationFont = "courier";
    // A whole number, because the page holds this height without its fraction: 12.7 would come
    // back as 12.0 and spoil the byte comparison.
    p.m_annotationHeight = 9.0;
    p.m_annotationLayer = "GRIDT";
    p.m_sheetReserved = 77;
    // The record's own on/off members are flipped from their defaults: those that start at 1, like
    // this one, become 0, and the others become 1.
    p.m_points = 0;
    p.m_pointSymbol = kSymbolDoubleCircle;
    p.m_pointPen = 0x00778899;
    p.m_pointSymbolSize = 4.25;
    p.m_pointLayer = "POINTS";
    p.m_usePointLayer = 0;
    p.m_selectionMode = 0;
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind) {
        PointTextStyle& text = p.m_pointTexts[kind];
        const double k = static_cast<double>(kind);
        text.on = static_cast<int>(kind % 2);
        // Adding 1 keeps the first pen off the default of 0: kind 0 gives 0x010000 and kind 2
        // gives 0x030000.
        text.pen = 0x00010000u * static_cast<std::uint32_t>(kind + 1);
        text.font = "font" + std::to_string(kind);
        text.height = 7.0 + k;
        text.dwgHeight = 1.25 + k;
        text.xOffset = -3.5 - k;
        text.yOffset = 4.5 + k;
        text.angle = 10.0 * k;
        text.layer = "L" + std::to_string(kind);
        text.decimals = static_cast<int>(kind) + 1;
    }

    p.m_strings = 0;
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind) {
        StringLabelStyle& label = p.m_stringLabels[kind];
        const double k = static_cast<double>(kind);
        label.on = static_cast<int>((kind + 1) % 2);
        // Multiplying fills both low bytes alike: kind 0 gives 0x000101 and kind 5 gives 0x000606.
        label.colour = 0x00000101u * static_cast<std::uint32_t>(kind + 1);
        label.font = "face" + std::to_string(kind);
        label.style = kind % 2 == 0 ? "Bold" : "Italic";
        label.size = 8.5 + k;
        label.dwgHeight = 2.25 + k;
        label.layer = "SL" + std::to_string(kind);
    }
    p.m_labelAccuracy = {0.005, 0.0001, 0.002, 0.0005, 0.25};
    p.m_shortLineTableX = 12.5;
    p.m_shortLineTableY = 22.5;
    p.m_shortArcTableX = 32.5;
    p.m_shortArcTableY = 42.5;

    p.m_contours = 1;
    p.m_triangles = 1;
    p.m_majorLabels = 1;
    p.m_minorLabels = 1;
    for (std::size_t pen = 0; pen < kContourPenCount; ++pen) {
        p.m_contourPens[pen] = 0x00030303u * static_cast<std::uint32_t>(pen + 1);
        p.m_contourLayers[pen] = "CL" + std::to_string(pen);
    }
    // Type and width differ within an entry, so exchanging the two would show: style 0 gets 2 and
    // 3, where the default is 1 and 1.
    for (std::size_t style = 0; style < kContourLineStyleCount; ++style)
        p.m_contourLineStyles[style] = {static_cast<std::int16_t>(style + 2),
                                        static_cast<std::int16_t>(style + 3)};
    p.m_smoothing = 1;
    p.m_smoothingFactor = 0.75;
    p.m_majorLabelSize = 14.5;
    p.m_minorLabelSize = 9.5;
    p.m_contourLabelDecimals = 3;

    p.m_pilingGridNumber = 4;
    for (std::size_t grid = 0; grid < kPilingGridCount; ++grid) {
        for (std::size_t a = 0; a < 2; ++a) {
            PilingAxis& axis = p.m_pilingGrids[grid].axes[a];
            // Numbers the axes through all grids, so no two share an origin. Grid 1, axis 0 gives
            // 2, hence origin (102, 202) and bearing 12.5.
            const double g = static_cast<double>(grid * 2 + a);
            axis.originEast = 100.0 + g;
            axis.originNorth = 200.0 + g;
            axis.bearing = 10.5 + g;
            axis.spacing = "5," + std::to_string(grid);
            axis.startLabel = a == 0 ? "A" : "1";
            axis.count = static_cast<int>(grid + a + 2);
            axis.reservedColour = 0x00050505u * static_cast<std::uint32_t>(grid + 1);
            axis.reservedFlag = 0;
        }
    }
    p.m_pileSymbols = 1;
    p.m_pileStyle = 2;
    p.m_pileDistX = 3.5;
    p.m_pileDistY = 4.5;
    p.m_pileOffset = 0.25;
    p.m_pileScale = 2.5;
    p.m_designLocationFile = "design.txt";
    p.m_surveyedLocationFile = "surveyed.txt";
    p.m_designPilesFrom = 5;
    p.m_designPilesTo = 50;
    p.m_surveyedPilesFrom = 6;
    p.m_surveyedPilesTo = 60;
    p.m_snapPointsFrom = 7;
}

TEST_F(PlotSheetPagesTest, EveryMemberAPageShowsComesBackAsItWas)
{
    auto source = MakeParams();
    SetDistinctPageMembers(*source);
    // The set number reaches the target as an argument of CopyFromPages and not through the pages.
    // The source gets the same 6 so that the stored bytes can match.
    source->m_plotSetNumber = 6;
    auto target = MakeParams();
    // If a fresh record already equalled the source, the final comparison would prove nothing.
    ASSERT_NE(StoredBytes(*target), StoredBytes(*source));

    CopyFromPages(CopyToPages(*source), 6, *target);
    EXPECT_EQ(StoredBytes(*target), StoredBytes(*source));
}

TEST_F(PlotSheetPagesTest, MembersNoPageShowsPassThroughUnchanged)
{
    auto record = MakeParams();
    SetDistinctPageMembers(*record);
    // These members and the range below are unlike their defaults, so a copy that reset them, say
    // m_pileReserved from 3.0 to 1.0, would change the bytes.
    record->m_pileReserved = 3.0;
    record->m_pilingReserved = 9;
    record->m_pointRanges = {{5, 30, 1}};
    const auto before = StoredBytes(*record);

    CopyFromPages(CopyToPages(*record), record->m_plotSetNumber, *record);
    EXPECT_EQ(StoredBytes(*record), before);
}

TEST_F(PlotSheetPagesTest, TheSheetShowsAScaleOfNoneAs500AndTheAnnotationHeightInWholePoints)
{
    auto record = MakeParams();
    record->m_scale = 0;
    // Tells cutting from rounding: 12.7 has to show as 12, where rounding would give 13.
    record->m_annotationHeight = 12.7;

    const PlotSheetPageValues pages = CopyToPages(*record);
    EXPECT_EQ(pages.sheet.scale, 500);
    EXPECT_EQ(pages.sheet.annotationHeight, 12);
    // Filling the pages leaves the record alone. The 500 reaches it only through CopyFromPages, so
    // even pages nobody edited turn a scale of 0 into 500.
    EXPECT_EQ(record->m_scale, 0);

    CopyFromPages(pages, 3, *record);
    EXPECT_EQ(record->m_scale, 500);
    EXPECT_EQ(record->m_annotationHeight, 12.0);
    EXPECT_EQ(record->m_plotSetNumber, 3);
}

}  // namespace
}  // namespace qm::test
