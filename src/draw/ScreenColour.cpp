#include "draw/ScreenColour.h"

namespace qm {

namespace {

// Stored colours up to this are black.
constexpr std::uint32_t kNearBlack = 1;
constexpr Rgb kWhite{255, 255, 255};

}  // namespace

Rgb ShownColour(std::uint32_t colorRef, bool blackScreen)
{
    if (blackScreen && colorRef <= kNearBlack)
        return kWhite;
    return Rgb::FromColorRef(colorRef);
}

}  // namespace qm
