/*
 * Converts a placed symbol to its six table cells and back, both functions keeping the same cell
 * order. Coordinates, scale and rotation keep three decimals in text, so 1.23456 comes back as
 * 1.235.
 */
#include "draw/SymbolDisplayRows.h"

#include "common/NumberText.h"

#include <algorithm>
#include <limits>

namespace qm {

SymbolDisplayCells SymbolDisplayCellsOf(const SymbolUse& symbol)
{
    return {symbol.fileName,
            FormatC("%8.3f", symbol.easting),
            FormatC("%8.3f", symbol.northing),
            FormatC("%8d", symbol.pointNumber),
            FormatC("%8.3f", symbol.scale),
            FormatC("%8.3f", symbol.rotation)};
}

std::optional<SymbolUse> SymbolFromDisplayCells(const SymbolDisplayCells& cells)
{
    if (cells[0].empty())
        return std::nullopt;
    SymbolUse symbol;
    symbol.fileName = cells[0];
    symbol.easting = ReadLeadingDouble(cells[1]);
    symbol.northing = ReadLeadingDouble(cells[2]);
    // A long can be wider than an int, so 3000000000 is held at 2147483647 instead of wrapping in
    // the cast.
    symbol.pointNumber = static_cast<int>(std::clamp<long>(
        ReadLeadingLong(cells[3]), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    symbol.scale = ReadLeadingDouble(cells[4]);
    symbol.rotation = ReadLeadingDouble(cells[5]);
    return symbol;
}

}  // namespace qm
