/*
 * Pins the 256-entry palette and the search that maps an RGB colour to an entry, both through a
 * drawing and through the matcher itself. Where several entries hold the same colour the lowest
 * index wins, and a colour with all three channels below 5 gives 7 instead of black.
 */
#include "exchange/AciColours.h"
#include "exchange/DrawingExport.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(AciPalette, HoldsTheNamedColoursHuesShadesAndGreys)
{
    const struct {
        int entry;
        Rgb colour;
    } cases[] = {
        {0, {0, 0, 0}},         {1, {255, 0, 0}},       {2, {255, 255, 0}},     {3, {0, 255, 0}},
        {4, {0, 255, 255}},     {5, {0, 0, 255}},       {6, {255, 0, 255}},     {7, {255, 255, 255}},
        {8, {152, 152, 152}},   {9, {192, 192, 192}},   {10, {255, 0, 0}},      {11, {255, 128, 128}},
        {12, {166, 0, 0}},      {13, {166, 83, 83}},    {16, {76, 0, 0}},       {18, {38, 0, 0}},
        {20, {255, 64, 0}},     {21, {255, 159, 128}},  {40, {255, 191, 0}},    {90, {0, 255, 0}},
        {130, {0, 255, 255}},   {170, {0, 0, 255}},     {210, {255, 0, 255}},   {247, {76, 38, 48}},
        {249, {38, 19, 24}},    {250, {84, 84, 84}},    {251, {118, 118, 118}}, {252, {152, 152, 152}},
        {253, {187, 187, 187}}, {254, {221, 221, 221}}, {255, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const Rgb& colour = AciPalette()[static_cast<std::size_t>(c.entry)];
        EXPECT_EQ(colour.red, c.colour.red);
        EXPECT_EQ(colour.green, c.colour.green);
        EXPECT_EQ(colour.blue, c.colour.blue);
    }
}

TEST(NearestAciColour, TakesTheFirstNearestEntryAndWhiteForBlack)
{
    // The edge of the black rule is 5: (4, 4, 4) gives 7, while (5, 0, 0) is matched normally and
    // lands on entry 0. Red stands at 1 and 10, and (152, 152, 152) at 8 and 252, so those rows
    // prove that the lower index is taken.
    const struct {
        Rgb colour;
        std::uint16_t index;
    } cases[] = {
        {{3, 4, 2}, 7},      {{0, 0, 0}, 7},      {{4, 4, 4}, 7},       {{5, 0, 0}, 0},
        {{6, 0, 0}, 0},      {{255, 0, 0}, 1},    {{255, 255, 255}, 7}, {{166, 83, 83}, 13},
        {{165, 84, 83}, 13}, {{76, 38, 48}, 247}, {{150, 150, 150}, 8}, {{152, 152, 152}, 8},
        {{255, 64, 0}, 20},  {{0, 0, 250}, 5},
    };
    // One drawing serves all rows, so its remembered answers pile up and must not mix.
    CDrawingExport drawing;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue));
        EXPECT_EQ(drawing.NearestAciColour(c.colour), c.index);
        // A remembered answer is the same answer.
        EXPECT_EQ(drawing.NearestAciColour(c.colour), c.index);
    }
}

TEST(NearestAciColour, EveryEntryOfThePaletteFindsAnEntryOfItsOwnColour)
{
    AciColourMatcher matcher;
    for (std::size_t entry = 0; entry < 256; ++entry) {
        const Rgb colour = AciPalette()[entry];
        const std::uint16_t found = matcher.Nearest(colour);
        if (colour.red < 5 && colour.green < 5 && colour.blue < 5) {
            EXPECT_EQ(found, 7);
            continue;
        }
        // An entry may find a lower twin but not a later one: entry 10 finds 1, entry 255 finds 7.
        EXPECT_LE(found, entry);
        EXPECT_EQ(AciPalette()[found], colour) << entry;
    }
}

}  // namespace
}  // namespace qm
