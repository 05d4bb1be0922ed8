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
    p.m_annotationHeight = 9.0;
    p.m_annotationLayer = "GRIDT";
    p.m_sheetReserved = 77;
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
}

TEST_F(PlotSheetPagesTest, EveryMemberAPageShowsComesBackAsItWas)
{
    auto source = MakeParams();
    SetDistinctPageMembers(*source);
    source->m_plotSetNumber = 6;
    auto target = MakeParams();
    ASSERT_NE(StoredBytes(*target), StoredBytes(*source));

    CopyFromPages(CopyToPages(*source), 6, *target);
    EXPECT_EQ(StoredBytes(*target), StoredBytes(*source));
}

TEST_F(PlotSheetPagesTest, MembersNoPageShowsPassThroughUnchanged)
{
    auto record = MakeParams();
    SetDistinctPageMembers(*record);
    record->m_contours = 1;
    record->m_smoothingFactor = 0.75;
    record->m_strings = 0;
    record->m_stringLabels[kAreaLabel].font = "times";
    record->m_pilingGrids[9].axes[1].spacing = "2.5,5";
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
    record->m_annotationHeight = 12.7;

    const PlotSheetPageValues pages = CopyToPages(*record);
    EXPECT_EQ(pages.sheet.scale, 500);
    EXPECT_EQ(pages.sheet.annotationHeight, 12);
    EXPECT_EQ(record->m_scale, 0);

    CopyFromPages(pages, 3, *record);
    EXPECT_EQ(record->m_scale, 500);
    EXPECT_EQ(record->m_annotationHeight, 12.0);
    EXPECT_EQ(record->m_plotSetNumber, 3);
}

}  // namespace
}  // namespace qm::test
