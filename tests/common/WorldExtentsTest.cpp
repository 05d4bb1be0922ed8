/*
 * Checks how a box of easting and northing bounds tells empty from real, widens as positions are
 * included, and decides whether a position lies inside. The other two depend on emptiness: Include
 * has to replace empty bounds rather than widen them, and Contains has to find nothing in them.
 */
#include "common/WorldExtents.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(WorldExtents, NoExtentsAreEmptyInEitherConvention)
{
    EXPECT_TRUE(WorldExtents{}.IsEmpty());
    EXPECT_EQ(WorldExtents{}.maxE, kNullValue);
    // What a search for the smallest and largest values leaves when it found none.
    EXPECT_TRUE((WorldExtents{kNullValue, -kNullValue, kNullValue, -kNullValue}.IsEmpty()));
    // Zero width and height do not make extents empty: this is a single position at the origin.
    EXPECT_FALSE((WorldExtents{0, 0, 0, 0}.IsEmpty()));
    EXPECT_FALSE((WorldExtents{-5e13, 5e13, -5e13, 5e13}.IsEmpty()));
}

TEST(WorldExtents, IncludeStartsFromTheFirstPositionAndWidens)
{
    WorldExtents extents;
    extents.Include({100, 200});
    // The bounds run smallest easting, largest easting, smallest northing, largest northing, so
    // (100, 200) fills each pair with one coordinate.
    EXPECT_EQ(extents, (WorldExtents{100, 100, 200, 200}));
    extents.Include({90, 250});
    extents.Include({120, 210});
    EXPECT_EQ(extents, (WorldExtents{90, 120, 200, 250}));

    WorldExtents searched{kNullValue, -kNullValue, kNullValue, -kNullValue};
    searched.Include({-3, 4});
    EXPECT_EQ(searched, (WorldExtents{-3, -3, 4, 4}));
}

TEST(WorldExtents, ContainsItsInsideAndEdgesOnly)
{
    const WorldExtents extents{90, 120, 200, 250};
    struct Case {
        WorldPoint point;
        bool contained;
    };
    const Case cases[] = {
        {{100, 220}, true},      {{90, 200}, true},   {{120, 250}, true},  {{89.999, 220}, false},
        {{100, 250.001}, false}, {{130, 220}, false}, {{100, 199}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extents.Contains(c.point), c.contained) << c.point.easting << ", " << c.point.northing;
    // No extents contain nothing, not even the null position their bounds are made of.
    EXPECT_FALSE(WorldExtents{}.Contains({kNullValue, kNullValue}));
    EXPECT_FALSE(WorldExtents{}.Contains({0, 0}));
}

}  // namespace
}  // namespace qm
