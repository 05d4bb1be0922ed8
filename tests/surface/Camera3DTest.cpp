#include "surface/Camera3D.h"

#include "common/PolarGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qm::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Points spanning E 1000..1100, N 2000..2050, H 10..30.
Extents3D SmallJob()
{
    Extents3D extents;
    extents.Add(1000.0, 2000.0, 10.0);
    extents.Add(1100.0, 2050.0, 30.0);
    extents.Add(1040.0, 2020.0, 20.0);
    return extents;
}

double PlanBearing(const Camera3D& camera)
{
    return BearingBetween(camera.Target().e, camera.Target().n, camera.Eye().e, camera.Eye().n);
}

TEST(Camera3DTest, FramingPutsTheTargetAtTheCentreAndTheEyeOneNorthingRangeSouth)
{
    Camera3D camera;
    camera.Frame(SmallJob(), 800, 600);
    EXPECT_EQ(camera.Target(), (Position3D{1050.0, 2025.0, 20.0}));
    EXPECT_EQ(camera.Origin(), camera.Target());
    EXPECT_DOUBLE_EQ(camera.Eye().e, 1050.0);
    EXPECT_DOUBLE_EQ(camera.Eye().n, 2025.0 - 50.0);
    EXPECT_DOUBLE_EQ(camera.Eye().h, 10.0 + std::tan(15.0 * kDegree) * 50.0);
    EXPECT_DOUBLE_EQ(camera.Scale(), 100.0);
    EXPECT_EQ(camera.Viewport(), (Viewport3D{0, 0, 800, 600}));
    EXPECT_FALSE(camera.IsSet());
}

TEST(Camera3DTest, DrawingSpaceIsRelativeToTheOriginInScaleUnitsWithHeightUp)
{
    Camera3D camera;
    camera.Frame(SmallJob(), 800, 600);
    const auto drawn = camera.Mapping().Map(1100.0, 2050.0, 30.0);
    EXPECT_DOUBLE_EQ(drawn[0], 0.5);
    EXPECT_DOUBLE_EQ(drawn[1], 0.1);
    EXPECT_DOUBLE_EQ(drawn[2], 0.25);
}

TEST(Camera3DTest, ADragOfThirtyPixelsToTheRightTurnsTheBearingByTenDegrees)
{
    Camera3D camera;
    camera.Frame(SmallJob(), 800, 600);
    const double distance = 50.0;
    camera.TurnByMouse(30, 0);
    EXPECT_NEAR(PlanBearing(camera), std::numbers::pi + 10.0 * kDegree, 1e-12);
    EXPECT_NEAR(DistanceBetween(camera.Target().e, camera.Target().n, camera.Eye().e, camera.Eye().n),
                distance, 1e-9);
    EXPECT_TRUE(camera.IsSet());
}

// The eye's elevation over (or under) the target, measured against the northing difference as the
// drag does.
double Elevation(const Camera3D& camera)
{
    return std::atan2(camera.Eye().h - camera.Target().h, std::fabs(camera.Target().n - camera.Eye().n));
}

TEST(Camera3DTest, DraggingUpRaisesTheEyeByATwentiethOfADegreeAPixel)
{
    Camera3D camera;
    camera.SetEyeAndTarget({0.0, -100.0, 0.0}, {0.0, 0.0, 0.0});
    camera.TurnByMouse(0, -200);
    EXPECT_NEAR(Elevation(camera), 10.0 * kDegree, 1e-12);
    EXPECT_NEAR(camera.Eye().h, std::tan(10.0 * kDegree) * 100.0, 1e-9);
}

TEST(Camera3DTest, ALongDragStopsTheElevationAtEightyNineDegrees)
{
    struct Case {
        const char* name;
        double eyeH;
        int dy;
        double elevation;
    };
    const Case cases[] = {
        {"up from above", 20.0, -100000, 89.0},
        {"down from below", -20.0, 100000, -89.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera3D camera;
        camera.SetEyeAndTarget({0.0, -100.0, c.eyeH}, {0.0, 0.0, 0.0});
        camera.TurnByMouse(0, c.dy);
        EXPECT_TRUE(std::isfinite(camera.Eye().h));
        EXPECT_NEAR(Elevation(camera), c.elevation * kDegree, 1e-12);
    }
}

TEST(Camera3DTest, AnEyeUnderItsTargetStaysUnderItWhenTurned)
{
    Camera3D camera;
    camera.SetEyeAndTarget({0.0, -100.0, -30.0}, {0.0, 0.0, 0.0});
    camera.TurnByMouse(0, -1);
    EXPECT_LT(camera.Eye().h, 0.0);
    EXPECT_NEAR(Elevation(camera), std::atan2(-30.0, 100.0) + 0.05 * kDegree, 1e-12);
}

TEST(Camera3DTest, AnEyeWithinOneOfTheTargetsNorthingKeepsItsHeight)
{
    Camera3D camera;
    // Due east of the target: the drag turns the bearing by nothing and the northing stays level.
    camera.SetEyeAndTarget({100.0, 0.5, 40.0}, {0.0, 0.0, 0.0});
    camera.TurnByMouse(0, -300);
    EXPECT_DOUBLE_EQ(camera.Eye().h, 40.0);
}

TEST(Camera3DTest, ARotateTickTurnsTheEyeFiveDegreesAboutTheTargetAtItsHeight)
{
    Camera3D camera;
    camera.SetEyeAndTarget({10.0, -90.0, 25.0}, {10.0, 10.0, 5.0});
    camera.RotateTick();
    EXPECT_NEAR(PlanBearing(camera), std::numbers::pi + 5.0 * kDegree, 1e-12);
    EXPECT_NEAR(DistanceBetween(10.0, 10.0, camera.Eye().e, camera.Eye().n), 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(camera.Eye().h, 25.0);
    for (int tick = 1; tick < 72; ++tick)
        camera.RotateTick();
    EXPECT_NEAR(camera.Eye().e, 10.0, 1e-9);
    EXPECT_NEAR(camera.Eye().n, -90.0, 1e-9);
}

TEST(Camera3DTest, AnOrbitTurnsTheEyeClockwiseInPlanKeepingItsDistanceAndHeight)
{
    const Position3D target{1000.0, 2000.0, 5.0};
    const Position3D south{1000.0, 1990.0, 25.0};
    struct Case {
        double turn;
        Position3D eye;
    };
    // The eye starts due south of the target, 10 away.
    for (const Case& c :
         {Case{0.0, {1000.0, 1990.0, 25.0}}, Case{90.0 * kDegree, {990.0, 2000.0, 25.0}},
          Case{-90.0 * kDegree, {1010.0, 2000.0, 25.0}}, Case{180.0 * kDegree, {1000.0, 2010.0, 25.0}}}) {
        const Position3D eye = OrbitInPlan(south, target, c.turn);
        EXPECT_NEAR(eye.e, c.eye.e, 1e-9) << c.turn;
        EXPECT_NEAR(eye.n, c.eye.n, 1e-9) << c.turn;
        EXPECT_EQ(eye.h, c.eye.h);
    }
}

TEST(Camera3DTest, FlightFramesWrapForwardToTheFirstAndBackwardToTheLast)
{
    const int n = 4;
    int index = 0;
    std::vector<int> shown;
    for (int tick = 0; tick < n; ++tick)
        shown.push_back(index = StepFrameIndex(index, n, 1));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(StepFrameIndex(0, n, -1), n - 1);
    EXPECT_EQ(StepFrameIndex(2, n, -1), 1);
    EXPECT_EQ(StepFrameIndex(2, n, 0), 2);
    EXPECT_EQ(StepFrameIndex(0, 1, 1), 0);
}

TEST(Camera3DTest, FramesAreShownWithTheEyeAndTargetRaised)
{
    const KeyFrame frame{{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}};
    Camera3D flight;
    flight.ShowFrame(frame, 10.0, 4.0);
    EXPECT_EQ(flight.Eye(), (Position3D{1.0, 2.0, 13.0}));
    EXPECT_EQ(flight.Target(), (Position3D{4.0, 5.0, 10.0}));
    Camera3D singleStep;
    singleStep.ShowFrame(frame, 1.6, 0.0);
    EXPECT_DOUBLE_EQ(singleStep.Eye().h, 4.6);
    EXPECT_EQ(singleStep.Target(), frame.target);
    EXPECT_TRUE(singleStep.IsSet());
}

TEST(Camera3DTest, ZoomKeepsTheViewportCentre)
{
    Camera3D camera;
    camera.Frame(SmallJob(), 800, 600);
    camera.ZoomBy(1.5, 800, 600);
    EXPECT_EQ(camera.Viewport(), (Viewport3D{-200, -150, 1200, 900}));
    camera.ZoomBy(0.5, 800, 600);
    EXPECT_EQ(camera.Viewport(), (Viewport3D{100, 75, 600, 450}));
    EXPECT_FALSE(camera.IsSet());
}

TEST(Camera3DTest, ResizingKeepsTheViewportCentre)
{
    Camera3D camera;
    camera.Frame(SmallJob(), 800, 600);
    camera.Resize(400, 200);
    EXPECT_EQ(camera.Viewport(), (Viewport3D{200, 200, 400, 200}));
}

TEST(Camera3DTest, PanMovesTheViewportAlongTheLineWithYUp)
{
    Camera3D camera;
    camera.Frame(SmallJob(), 800, 600);
    camera.PanAlong(100, 100, 130, 80);
    EXPECT_EQ(camera.Viewport(), (Viewport3D{30, 20, 800, 600}));
    EXPECT_TRUE(camera.IsSet());
}

TEST(Camera3DTest, AZoomBoxComesToTheCentreAndFillsTheClient)
{
    Camera3D camera;
    camera.Frame(SmallJob(), 800, 600);
    // A box 200 × 100 whose centre (500, 250) is 100 right of and 50 above the client's centre.
    camera.ZoomToBox(400, 200, 600, 300, 800, 600);
    EXPECT_DOUBLE_EQ(camera.Zoom(), 4.0);
    EXPECT_EQ(camera.Viewport(), (Viewport3D{-100 + 400 - 1600, -50 + 300 - 1200, 3200, 2400}));
    EXPECT_TRUE(camera.IsSet());

    Camera3D flat;
    flat.Frame(SmallJob(), 800, 600);
    flat.ZoomToBox(400, 200, 600, 200, 800, 600);
    EXPECT_EQ(flat.Viewport(), (Viewport3D{0, 0, 800, 600}));
    EXPECT_FALSE(flat.IsSet());
}

TEST(Camera3DTest, PrintRasterDividesThePageByTheFactor)
{
    EXPECT_EQ(PrintRasterFor(4800, 6600), (PrintRaster{6, 800, 1100}));
    EXPECT_EQ(PrintRasterFor(700, 500), (PrintRaster{1, 700, 500}));
    EXPECT_EQ(PrintRasterFor(0, 6600), PrintRaster{});
}

}  // namespace
}  // namespace qm::test
