#include "draw/ColourTables.h"

#include "platform/DrawingTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// A colour number and the colour its name promises, as drawn (red, green, blue).
struct NamedColour {
    int number;
    const char* name;
    Rgb drawn;
};

// The pen numbers that strings, texts and labels are stored with draw in the colours their names
// say; a number the table does not know draws black rather than something arbitrary.
TEST(ColourTableTest, EveryPenNumberDrawsTheColourItIsNamedFor)
{
    const std::vector<NamedColour> cases{{0, "blue", {0, 0, 255}},     {1, "black", {0, 0, 0}},
                                         {2, "grey", {127, 127, 127}}, {3, "green", {0, 255, 0}},
                                         {4, "red", {255, 0, 0}},      {5, "yellow", {255, 255, 0}},
                                         {6, "cyan", {0, 255, 255}},   {7, "magenta", {255, 0, 255}},
                                         {8, "unknown", {0, 0, 0}},    {-1, "unknown", {0, 0, 0}}};
    for (const NamedColour& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rgb::FromColorRef(PenColourTable(c.number)), c.drawn) << c.number;
    }
}

// The layer colours of the Layers page, numbered from 1, in the darker shades of its list.
TEST(ColourTableTest, EveryLayerColourNumberDrawsTheColourItIsNamedFor)
{
    const std::vector<NamedColour> cases{{1, "black", {0, 0, 0}},      {2, "blue", {0, 0, 128}},
                                         {3, "green", {0, 128, 0}},    {4, "cyan", {0, 128, 128}},
                                         {5, "red", {255, 0, 0}},      {6, "magenta", {128, 0, 128}},
                                         {7, "yellow", {255, 255, 0}}, {8, "brown", {128, 0, 0}},
                                         {0, "unknown", {0, 0, 0}},    {9, "unknown", {0, 0, 0}}};
    for (const NamedColour& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rgb::FromColorRef(LayerColourTable(c.number)), c.drawn) << c.number;
    }
}

}  // namespace
}  // namespace qm
