#include "draw/ColourTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qm {
namespace {

struct ColourCase {
    int number;
    std::uint32_t colorRef;
};

TEST(ColourTableTest, PenColoursByNumber)
{
    const std::vector<ColourCase> cases{{0, 0xFF0000},
                                        {1, 0x000000},
                                        {2, 0x7F7F7F},
                                        {3, 0x00FF00},
                                        {4, 0x0000FF},
                                        {5, 0x00FFFF},
                                        {6, 0xFFFF00},
                                        {7, 0xFF00FF},
                                        // Numbers outside the table are black.
                                        {8, 0x000000},
                                        {-1, 0x000000},
                                        {255, 0x000000}};
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PenColourTable(c.number), c.colorRef);
    }
}

TEST(ColourTableTest, LayerColoursByNumber)
{
    const std::vector<ColourCase> cases{{1, 0x000000},
                                        {2, 0x800000},
                                        {3, 0x008000},
                                        {4, 0x808000},
                                        {5, 0x0000FF},
                                        {6, 0x800080},
                                        {7, 0x00FFFF},
                                        {8, 0x000080},
                                        // Numbers outside the table, 0 among them, are black.
                                        {0, 0x000000},
                                        {9, 0x000000},
                                        {-3, 0x000000}};
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(LayerColourTable(c.number), c.colorRef);
    }
}

}  // namespace
}  // namespace qm
