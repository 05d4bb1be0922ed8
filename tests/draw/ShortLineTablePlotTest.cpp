/*
 * Checks how the collected short lines and arcs are written as text into a drawing export. The
 * tests plot a table from a given corner into a fresh collector and read back what the collector
 * holds. A shared helper flattens those texts into comparable values and, on the way, checks the
 * height, rotation, colour and style they have in common.
 */
#include "draw/ShortLineTablePlot.h"

#include "exchange/DrawingExport.h"
#include "jobdb/ShortLineTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// The degree sign as one byte, which the export writes as "%%d". Kept apart as a constant, it can
// be followed by digits without their being read as part of the hex escape.
const std::string kDeg = "\xB0";

struct PlacedText {
    double e;
    double n;
    std::string text;
    std::string layer;
    bool operator==(const PlacedText&) const = default;
};

std::vector<PlacedText> Placed(const CDrawingExport& collector)
{
    std::vector<PlacedText> placed;
    for (const ExportText& text : collector.Texts()) {
        EXPECT_EQ(text.height, 3.0);
        EXPECT_EQ(text.rotation, 0.0);
        EXPECT_EQ(text.colour, Rgb{});
        EXPECT_EQ(text.style, "standard");
        placed.push_back({text.e, text.n, text.text, collector.Layers()[text.layer].name});
    }
    return placed;
}

// From a corner at 800 the heading stands 6 lower at 794, the first row another 9 lower at 785 and
// the next row 5 below that. The tag is the entry's number plus one, so the entry added as 2 is
// printed as #3 although it is only the second row.
TEST(ShortLineTablePlot, TheLineTableGoesOnLayerShortlineDownFromItsCorner)
{
    CShortLineTable table;
    table.AddLine(0, "4.12", "12" + kDeg + "30'");
    table.AddLine(2, "0.75", "100.0000g");
    CDrawingExport collector;
    PlotLineTable(table, collector, 500.0, 800.0);
    EXPECT_EQ(Placed(collector), (std::vector<PlacedText>{
                                     {500.0, 800.0, "      Short Line Table", "SHORTLINE"},
                                     {500.0, 794.0, "Tag    Bearing    Distance", "SHORTLINE"},
                                     {500.0, 785.0, "#1      12%%d30'      4.12", "SHORTLINE"},
                                     {500.0, 780.0, "#3     100.0000g      0.75", "SHORTLINE"},
                                 }));
}

TEST(ShortLineTablePlot, AnArcTableWithoutRadiusOrAngleExportsItsTitleTwiceAndNoVisibleRows)
{
    CShortLineTable table;
    table.AddArc(0, "12.0", "4.0");
    CDrawingExport collector;
    PlotArcTable(table, collector, 10.0, 20.0);
    EXPECT_EQ(Placed(collector), (std::vector<PlacedText>{
                                     {10.0, 20.0, "      Short Arc Table", "SHORTARC"},
                                     {10.0, 14.0, "      Short Arc Table", "SHORTARC"},
                                 }));
}

TEST(ShortLineTablePlot, TheArcTableRowsFollowTheFormWithTheirDegreeSignsWritten)
{
    CShortLineTable table;
    table.AddArc(0, "R 5.00", "A 90" + kDeg);
    CDrawingExport collector;
    PlotArcTable(table, collector, 0.0, 0.0);
    const std::vector<PlacedText> placed = Placed(collector);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].text, "       Chord Bear & Distance      Angle & Distance");
    EXPECT_EQ(placed[2].text, "#1                    A 90%%d                   R 5.00");
    // The first row lies 6 + 9 = 15 below the corner, as in the line table.
    EXPECT_EQ(placed[2].n, -15.0);
}

TEST(ShortLineTablePlot, TablesWithoutEntriesAddNothing)
{
    const CShortLineTable table;
    CDrawingExport collector;
    PlotLineTable(table, collector, 0.0, 0.0);
    PlotArcTable(table, collector, 0.0, 0.0);
    EXPECT_TRUE(collector.Texts().empty());
}

}  // namespace
}  // namespace qm
