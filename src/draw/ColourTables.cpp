#include "draw/ColourTables.h"

namespace qm {

namespace {

constexpr std::uint32_t kBlack = 0x000000;

}  // namespace

std::uint32_t PenColourTable(int number)
{
    switch (number) {
    case 0: return 0xFF0000;  // blue
    case 1: return kBlack;
    case 2: return 0x7F7F7F;  // grey
    case 3: return 0x00FF00;  // green
    case 4: return 0x0000FF;  // red
    case 5: return 0x00FFFF;  // yellow
    case 6: return 0xFFFF00;  // cyan
    case 7: return 0xFF00FF;  // magenta
    default: return kBlack;
    }
}

std::uint32_t LayerColourTable(int number)
{
    switch (number) {
    case 1: return kBlack;
    case 2: return 0x800000;  // blue
    case 3: return 0x008000;  // green
    case 4: return 0x808000;  // cyan
    case 5: return 0x0000FF;  // red
    case 6: return 0x800080;  // magenta
    case 7: return 0x00FFFF;  // yellow
    case 8: return 0x000080;  // brown
    default: return kBlack;
    }
}

}  // namespace qm
