#pragma once

#include <cstdint>

namespace qm {

// The colours of the indexed pens of the world device context, as COLORREF (0x00BBGGRR): 0 blue,
// 1 black, 2 grey, 3 green, 4 red, 5 yellow, 6 cyan, 7 magenta; any other number black.
std::uint32_t PenColourTable(int number);

// The colours of the layer colour numbers of the Layers page, as COLORREF: 1 black, 2 blue,
// 3 green, 4 cyan, 5 red, 6 magenta, 7 yellow, 8 brown; any other number black.
std::uint32_t LayerColourTable(int number);

}  // namespace qm
