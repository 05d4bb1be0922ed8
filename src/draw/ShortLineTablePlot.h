#pragma once

namespace qm {

class CDrawingExport;
class CShortLineTable;

// Writes the short-line (layer SHORTLINE) and short-arc (layer SHORTARC) tables into a drawing
// export with their title at (east, north): texts 3 high in style "standard", the header 6 lower
// and the rows from 15 lower in steps of 5. Nothing for a table without entries.
void PlotLineTable(const CShortLineTable& table, CDrawingExport& collector, double east, double north);
void PlotArcTable(const CShortLineTable& table, CDrawingExport& collector, double east, double north);

}  // namespace qm
