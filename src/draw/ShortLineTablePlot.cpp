/*
 * Writes the short-line and short-arc tables into a drawing export as one column of texts running
 * downwards from the title. Both entry points check that their table has entries and then share
 * the same layout, differing only in the texts and the layer.
 */
#include "draw/ShortLineTablePlot.h"

#include "exchange/DrawingExport.h"
#include "jobdb/ShortLineTable.h"

#include <string>

namespace qm {

namespace {

constexpr double kTextHeight = 3.0;
constexpr double kHeaderDrop = 6.0;
constexpr double kFirstRowDrop = 15.0;
constexpr double kRowStep = 5.0;
constexpr const char* kStyle = "standard";

void AddTable(CDrawingExport& collector, const ShortTableTexts& table, const char* layer, double east,
              double north)
{
    const auto add = [&](const std::string& text, double n) {
        collector.AddText(Rgb{}, east, n, 0.0, kTextHeight, 0.0, text, layer, kStyle, 0, 0);
    };
    add(table.title, north);
    add(table.header, north - kHeaderDrop);
    // With the title at north 100, the header stands at 94 and the rows at 85, 80, 75 and so on.
    // The rows are measured from the title, not from the header.
    double rowNorth = north - kFirstRowDrop;
    for (const std::string& row : table.rows) {
        add(row, rowNorth);
        rowNorth -= kRowStep;
    }
}

}  // namespace

void PlotLineTable(const CShortLineTable& table, CDrawingExport& collector, double east, double north)
{
    if (table.LineCount() > 0)
        AddTable(collector, table.ExportedLineTable(), "SHORTLINE", east, north);
}

void PlotArcTable(const CShortLineTable& table, CDrawingExport& collector, double east, double north)
{
    if (table.ArcCount() > 0)
        AddTable(collector, table.ExportedArcTable(), "SHORTARC", east, north);
}

}  // namespace qm
