#pragma once

#include "document/SymbolsFile.h"

#include <array>
#include <optional>
#include <string>

namespace qm {

// The six cells of a placed symbol in the Symbol Display table: name, east, north, point, scale and
// rotation.
inline constexpr int kSymbolDisplayColumns = 6;
using SymbolDisplayCells = std::array<std::string, kSymbolDisplayColumns>;

// What the cells of a symbol show: the name, then "%8.3f", "%8.3f", "%8d", "%8.3f", "%8.3f".
SymbolDisplayCells SymbolDisplayCellsOf(const SymbolUse& symbol);

// The symbol of a row: none when its name is empty; otherwise the numbers read as far as they are
// numbers (0 for a cell that holds none, an empty Point making the symbol unbound).
std::optional<SymbolUse> SymbolFromDisplayCells(const SymbolDisplayCells& cells);

}  // namespace qm
