/*
 * Checks the steps from drawing coordinates to device units: scaling about an origin, turning
 * about it, and clipping a line to the device rectangle. Clipping works in place on four integers
 * and reports whether anything is left to draw.
 */
#include "common/DeviceMapping.h"

#include "platform/RecordingDeviceContext.h"

#include <numbers>

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(MapToDevice, ScalesTheOffsetFromTheOrigin)
{
    EXPECT_DOUBLE_EQ(MapToDeviceX(105, 100, 2), 10);
    EXPECT_DOUBLE_EQ(MapToDeviceY(95, 100, 2), -10);
    // The offset is 4 and the negative scale flips its direction: 4 * -0.25 = -1.
    EXPECT_DOUBLE_EQ(MapToDeviceY(312460.5, 312456.5, -0.25), -1);
}

TEST(RotateScale, TurnsTheScaledOffset)
{
    // A rotation of π/2 leaves the bearing as it is.
    EXPECT_NEAR(RotateScaleX(13, 24, 10, 20, 2, kPi / 2), 6, 1e-9);
    EXPECT_NEAR(RotateScaleY(13, 24, 10, 20, 2, kPi / 2), 8, 1e-9);
    // A rotation of 0 turns it a quarter clockwise: north becomes east, east becomes south.
    EXPECT_NEAR(RotateScaleX(0, 10, 0, 0, 2, 0), 20, 1e-9);
    EXPECT_NEAR(RotateScaleY(0, 10, 0, 0, 2, 0), 0, 1e-9);
    EXPECT_NEAR(RotateScaleX(10, 0, 0, 0, 2, 0), 0, 1e-9);
    EXPECT_NEAR(RotateScaleY(10, 0, 0, 0, 2, 0), -20, 1e-9);
    // A point on the origin has no bearing, so the result must be exactly 0 whatever the rotation.
    EXPECT_EQ(RotateScaleX(5, 5, 5, 5, 2, 1), 0);
    EXPECT_EQ(RotateScaleY(5, 5, 5, 5, 2, 1), 0);
}

struct ClipCase {
    int in[4];
    bool visible;
    int out[4];
    const char* what;
};

TEST(ClipLineToDevice, ClipsToTheDeviceRectangle)
{
    const RecordingDeviceContext dc;  // 800 by 600
    // Edges belong to the rectangle, so 600 is kept while 601 is outside. From (-100, -100) to
    // (900, 700) the slope is 0.8, which meets y = 0 at x = 25 and y = 600 at x = 775. The far
    // ends differ by 4000000000, more than a 32-bit int holds. The last line has its ends beyond
    // different edges, yet it meets x = 0 at y = -50 and misses.
    const ClipCase cases[] = {
        {{10, 10, 100, 200}, true, {10, 10, 100, 200}, "inside"},
        {{-100, 100, 100, 100}, true, {0, 100, 100, 100}, "across the left edge"},
        {{-100, -100, 900, 700}, true, {25, 0, 775, 600}, "across two corners' edges"},
        {{-10, 0, 20, 7}, true, {0, 2, 20, 7}, "moved end truncated"},
        {{700, 650, 700, 100}, true, {700, 600, 700, 100}, "vertical across the bottom"},
        {{-2000000000, -2000000000, 2000000000, 2000000000}, true, {0, 0, 600, 600}, "far ends"},
        {{-5, 10, -1, 300}, false, {}, "both left"},
        {{10, -5, 300, -1}, false, {}, "both above"},
        {{801, 10, 900, 300}, false, {}, "both right"},
        {{10, 601, 300, 900}, false, {}, "both below"},
        {{-100, 50, 50, -100}, false, {}, "passes outside the corner"},
    };
    for (const ClipCase& c : cases) {
        int x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
        ASSERT_EQ(ClipLineToDevice(dc, x1, y1, x2, y2), c.visible) << c.what;
        // The end points are compared for visible lines alone; the tests set no rule for them
        // otherwise.
        if (c.visible) {
            EXPECT_EQ(x1, c.out[0]) << c.what;
            EXPECT_EQ(y1, c.out[1]) << c.what;
            EXPECT_EQ(x2, c.out[2]) << c.what;
            EXPECT_EQ(y2, c.out[3]) << c.what;
        }
    }
}

TEST(ClipLineToDevice, ADeviceWithoutExtentShowsNothing)
{
    RecordingDeviceSetup setup;
    setup.horzRes = 0;
    setup.vertRes = 0;
    const RecordingDeviceContext dc(setup);
    // The line starts at (0, 0), which would count as an edge point of an empty rectangle, so a
    // device without extent needs a rule of its own.
    int x1 = 0, y1 = 0, x2 = 10, y2 = 10;
    EXPECT_FALSE(ClipLineToDevice(dc, x1, y1, x2, y2));
}

}  // namespace
}  // namespace qm
