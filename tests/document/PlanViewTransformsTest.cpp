/*
 * Checks the plan view's conversions between world, screen and sheet positions, and the operations
 * that move its window. A window is set first, the scale follows from it and the client size, and
 * the conversions use both. World northings grow upward while pixel rows grow downward, so
 * vertical results are mirrored. The expected values are worked out by hand from simple windows,
 * many at one pixel a metre.
 */
#include "document/PlanViewTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

void ExpectWindow(const PlanViewTransforms& view, WorldExtents expected)
{
    EXPECT_NEAR(view.m_minE, expected.minE, 1e-9);
    EXPECT_NEAR(view.m_maxE, expected.maxE, 1e-9);
    EXPECT_NEAR(view.m_minN, expected.minN, 1e-9);
    EXPECT_NEAR(view.m_maxN, expected.maxN, 1e-9);
}

// The window has to be set before the scale, which is computed from it.
PlanViewTransforms ViewOf(WorldExtents window, int clientWidth, int clientHeight)
{
    PlanViewTransforms view;
    view.SetWindow(window);
    view.SetScaleForClient(clientWidth, clientHeight);
    return view;
}

TEST(PlanViewTransforms, ScreenAndWorldMeetAtTheClientEdges)
{
    // 800 pixels over 100 m give 8 and 600 over 50 m would give 12; the smaller is used so that
    // the whole window fits. The bottom edge stays at 2000, so the spare height shows above the
    // window.
    const PlanViewTransforms view = ViewOf({1000, 1100, 2000, 2050}, 800, 600);
    // The width limits: 8 pixels a metre, so 75 m of northing show.
    EXPECT_DOUBLE_EQ(view.m_scale, 8.0);
    EXPECT_DOUBLE_EQ(view.ScreenToWorldX(0), 1000.0);
    EXPECT_DOUBLE_EQ(view.ScreenToWorldY(600), 2000.0);
    EXPECT_DOUBLE_EQ(view.ScreenToWorldY(0), 2075.0);
    EXPECT_DOUBLE_EQ(view.WorldToScreenX(1050.0), 400.0);
    EXPECT_DOUBLE_EQ(view.WorldToScreenY(2000.0), 600.0);
}

TEST(PlanViewTransforms, PixelsAreTruncatedTowardZero)
{
    PlanViewTransforms view = ViewOf({0, 800, 0, 600}, 800, 600);  // one pixel a metre
    // Rounding down would turn -0.5 into -1, but truncation gives 0. Coordinates of 1e15 are held
    // at 2 to the power 30 so that they fit an int.
    const struct {
        double easting;
        int pixel;
    } cases[] = {{-0.5, 0}, {1.9, 1}, {-1.5, -1}, {799.99, 799}, {1e15, 1 << 30}, {-1e15, -(1 << 30)}};
    for (const auto& c : cases)
        EXPECT_EQ(view.WorldToPixelX(c.easting), c.pixel) << c.easting;
    EXPECT_EQ(view.WorldToPixelY(599.5), 0);
}

TEST(PlanViewTransforms, ATinyScaleHasNoWorldPosition)
{
    PlanViewTransforms view;
    // Dividing pixels by a scale this close to zero would give meaningless coordinates, so a
    // marker value is returned.
    view.m_scale = 1e-11;
    EXPECT_EQ(view.ScreenToWorldX(10), PlanViewTransforms::kNoPosition);
    EXPECT_EQ(view.ScreenToWorldY(10), PlanViewTransforms::kNoPosition);
}

TEST(PlanViewTransforms, SymbolExportUsesItsOwnUnits)
{
    // The ordinary window would put northing 205 at pixel 395. The export answers 0, which shows
    // that it uses the m_emf limits, at 100 units a metre: 5 m give 500.
    PlanViewTransforms view = ViewOf({0, 800, 0, 600}, 800, 600);
    view.m_emfExport = 1;
    view.m_emfMinE = 100;
    view.m_emfMaxE = 110;
    view.m_emfMinN = 200;
    view.m_emfMaxN = 205;
    EXPECT_DOUBLE_EQ(view.WorldToScreenY(205.0), 0.0);
    EXPECT_DOUBLE_EQ(view.WorldToScreenY(200.0), 500.0);
    EXPECT_DOUBLE_EQ(view.WorldToScreenX(101.5), 150.0);
    EXPECT_EQ(view.WorldToPixelY(200.0), 500);
    EXPECT_EQ(view.WorldToPixelY(205.0), 0);
}

TEST(PlanViewTransforms, WorldToSheetTurnsAndScalesAboutTheSheetOrigin)
{
    PlanViewTransforms view;
    view.m_plotRotation = 90.0;  // north up the sheet
    const SheetPlacement placement{1000.0, 2000.0, 500, 15.0, 20.0};

    // Both variables are input and output, so they have to be set again before each call.
    double e = 1000.0;
    double n = 2000.0;
    ASSERT_TRUE(view.WorldToSheet(e, n, placement));
    EXPECT_NEAR(e, 15.0, 1e-9);  // the origin maps to the shifts
    EXPECT_NEAR(n, 20.0, 1e-9);

    // 50 m north at 1:500 is 100 mm; with the plot rotation of 90 it stays up the sheet.
    e = 1000.0;
    n = 2050.0;
    ASSERT_TRUE(view.WorldToSheet(e, n, placement));
    EXPECT_NEAR(e, 15.0, 1e-9);
    EXPECT_NEAR(n, 120.0, 1e-9);

    // A plot scale of 0 or less has no sheet position.
    for (int denominator : {0, -500}) {
        // The refused conversion must leave its input as it was.
        e = 1010.0;
        n = 2010.0;
        EXPECT_FALSE(view.WorldToSheet(e, n, {1000.0, 2000.0, denominator, 0.0, 0.0}));
        EXPECT_EQ(e, 1010.0);
    }
}

TEST(PlanViewTransforms, ExtentsWidenNarrowSpansAndAnEmptyJobGetsAKilometre)
{
    PlanViewTransforms view;
    // A span of zero becomes 1000 about its centre, here 500 either way.
    EXPECT_TRUE(view.SetWindowToExtents({500, 500, 500, 500}));
    ExpectWindow(view, {0, 1000, 0, 1000});

    // Each axis is treated alone: the 10 m of easting stay, and the northing becomes 5 plus and
    // minus 500.
    EXPECT_TRUE(view.SetWindowToExtents({10, 20, 5, 5}));
    ExpectWindow(view, {10, 20, -495, 505});

    // A minimum above the maximum stands for extents without points, and the false result reports
    // it.
    EXPECT_FALSE(view.SetWindowToExtents({1e15, -1e15, 1e15, -1e15}));
    ExpectWindow(view, {0, 1000, 0, 1000});
}

TEST(PlanViewTransforms, FittingTakesTheClientShapeWithFivePercentAdded)
{
    PlanViewTransforms view;
    view.SetWindow({0, 100, 0, 100});
    // 100 m with five percent added are 105. The client is twice as wide as high, so the width
    // grows to 210.
    view.FitWindowTo(800, 400);
    ExpectWindow(view, {-55, 155, -2.5, 102.5});  // 210 by 105 about the centre

    // Now the width limits: 105 wide needs 52.5 of height, which is 26.25 either side of northing
    // 5.
    view.SetWindow({0, 100, 0, 10});
    view.FitWindowTo(800, 400);
    ExpectWindow(view, {-2.5, 102.5, -21.25, 31.25});

    // A client under 2 pixels leaves the window alone.
    view.SetWindow({0, 100, 0, 100});
    view.FitWindowTo(1, 400);
    ExpectWindow(view, {0, 100, 0, 100});
}

TEST(PlanViewTransforms, ZoomsKeepThePreviousWindow)
{
    PlanViewTransforms view;
    view.SetWindow({0, 100, 0, 100});
    view.ZoomInAboutCentre();
    ExpectWindow(view, {25, 75, 25, 75});
    view.ZoomOutAboutCentre();
    ExpectWindow(view, {0, 100, 0, 100});
    // The previous window is the one just before the last zoom, not the first one.
    EXPECT_NEAR(view.PreviousWindow().minE, 25, 1e-9);

    view.SwapWithPreviousWindow();
    ExpectWindow(view, {25, 75, 25, 75});
    view.SwapWithPreviousWindow();
    ExpectWindow(view, {0, 100, 0, 100});
}

TEST(PlanViewTransforms, MagnifyingSetsTheNorthingsFromTheEastings)
{
    PlanViewTransforms view;
    view.SetWindow({0, 100, 0, 100});
    view.Magnify(2.0);
    // The width halves to 50 and the height becomes 0.625 of it, 31.25, measured up from the new
    // lower edge at 25.
    ExpectWindow(view, {25, 75, 25, 56.25});

    // NaN compares false with everything, so a check such as factor <= 0 alone would let it
    // through.
    for (double ignored : {1.0, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        view.SetWindow({0, 100, 0, 100});
        view.Magnify(ignored);
        ExpectWindow(view, {0, 100, 0, 100});
    }
}

TEST(PlanViewTransforms, ABoxWithoutWidthOrHeightChangesNothing)
{
    PlanViewTransforms view = ViewOf({0, 800, 0, 600}, 800, 600);
    view.SetWindowToBox(100, 100, 100, 300);
    ExpectWindow(view, {0, 800, 0, 600});
    // The corners may come in either order. Rows 100 and 200 lie below the top at 600, which gives
    // northings 500 and 400.
    view.SetWindowToBox(300, 100, 100, 200);
    ExpectWindow(view, {100, 300, 400, 500});
}

TEST(PlanViewTransforms, PrintExtentIsSquareForOneEastingAndStaysInRange)
{
    PlanViewTransforms view;
    // Sizes are 100 units a metre, so 10 m by 5 m give 1000 by 500. Empty spans and huge ones are
    // held between 100 and kMaxPrintExtent.
    const struct {
        WorldExtents extents;
        DcRect expected;
    } cases[] = {
        {{10, 20, 0, 5}, {0, 0, 1000, 500}},
        {{10, 10, 0, 5}, {0, 0, 500, 500}},            // one easting: square
        {{10, 10, 5, 5}, {0, 0, 100, 100}},            // one point
        {{1e15, 1e15, 1e15, 1e15}, {0, 0, 100, 100}},  // no points
        {{-1e15, 1e15, -1e15, 1e15},
         {0, 0, PlanViewTransforms::kMaxPrintExtent, PlanViewTransforms::kMaxPrintExtent}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view.PrintExtentOf(c.extents), c.expected) << c.extents.minE << " " << c.extents.maxE;
        // The call also stores the extents in the m_emf fields, which the export conversions read.
        EXPECT_EQ(view.m_emfMaxN, c.extents.maxN);
    }
}

}  // namespace
}  // namespace qm
