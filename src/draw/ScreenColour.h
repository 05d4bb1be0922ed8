#pragma once

#include "platform/DrawingTypes.h"

#include <cstdint>

namespace qm {

// The colour a plan item stored in colorRef (a COLORREF) is drawn in. On a screen whose background
// is black, black items (0, and 1, the near-black jobs also store for black) are drawn white, so that
// they show; every other colour, and every colour on paper, in an export or on a screen of another
// background, is drawn as it is stored. The string lines and labels, the texts, the point labels and
// the pen the plan drawing starts with all follow this one rule.
Rgb ShownColour(std::uint32_t colorRef, bool blackScreen);

}  // namespace qm
