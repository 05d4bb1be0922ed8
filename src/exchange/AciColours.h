#pragma once

#include "platform/DrawingTypes.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace qm {

// The 256 colours of the Colour Index that DWG and DXF drawings number their colours by: the seven
// named colours, two greys, 24 hues in five shades with a pale form of each, and six greys.
const std::array<Rgb, 256>& AciPalette();

// Finds the Colour Index nearest to a colour: 7 for every colour of channels all below 5, else the
// first palette entry of the smallest sum of channel differences. Remembers its answers, as a
// drawing uses few colours many times.
class AciColourMatcher {
public:
    std::uint16_t Nearest(Rgb colour);

private:
    std::unordered_map<std::uint32_t, std::uint16_t> answers_;
};

}  // namespace qm
