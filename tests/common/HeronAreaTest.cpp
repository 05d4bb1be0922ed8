/*
 * Checks the area worked out from three side lengths alone, including sides that form no triangle.
 * Each case runs twice with the sides in a different order, since the result must not depend on
 * it.
 */
#include "common/HeronArea.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qm {
namespace {

struct HeronCase {
    const char* what;
    double a;
    double b;
    double c;
    double area;
};

class HeronAreaCases : public testing::TestWithParam<HeronCase> {};

TEST_P(HeronAreaCases, GivesTheAreaOfTheSides)
{
    const HeronCase& item = GetParam();
    // The tolerance must stay far below the sliver's true area of 5e-6, or a missing cut would go
    // unnoticed.
    EXPECT_NEAR(HeronArea(item.a, item.b, item.c), item.area, 1e-12) << item.what;
    EXPECT_NEAR(HeronArea(item.c, item.a, item.b), item.area, 1e-12) << item.what << ", sides turned";
}

// For 1, 1, 3 the half sum is 2.5 and the product 2.5 * 1.5 * 1.5 * -0.5 is negative, so a bare
// root would give NaN.
INSTANTIATE_TEST_SUITE_P(Triangles, HeronAreaCases,
                         testing::Values(HeronCase{"3-4-5 right triangle", 3, 4, 5, 6},
                                         HeronCase{"equilateral of side 2", 2, 2, 2, std::sqrt(3.0)},
                                         HeronCase{"flat: the sides close up in a line", 1, 1, 2, 0},
                                         HeronCase{"sides that cannot close", 1, 1, 3, 0},
                                         // Legs 4e-5 and 1: the squared area 4e-10 is kept.
                                         HeronCase{"thin but kept", 4e-5, 1, std::sqrt(1 + 16e-10), 2e-5},
                                         // Legs 1e-5 and 1: the squared area 2.5e-11 is below the cut.
                                         HeronCase{"sliver counted as none", 1e-5, 1, std::sqrt(1 + 1e-10),
                                                   0}));

}  // namespace
}  // namespace qm
