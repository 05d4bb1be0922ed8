/*
 * Sets the area of surface 1 in the four ways that its dialog offers, by the job's extents, a
 * polygon, additional polygons or a window, and checks what is kept when the dialog is cancelled.
 * The polygon and window choices do not finish in the dialog: they leave the view waiting for
 * clicks or a drag, and the surface changes when those end. The tests read the result from the
 * surface itself, looked up anew each time.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "testing/Screenshots.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QTest>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The plan view of the grid job at 4 pixels a metre from (900, 1900), on surface 1.
class SurfaceAreaCommandTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        ShowWindowFrom(900.0, 1900.0, 4.0);
        // The view's surface number picks the surface that the command works on.
        view_->m_display.m_surfaceNumber = 1;
    }
    CSurface& Surface() { return *SurfacesOf(*document_)->FindByNumber(1); }
    // Surface Area with the choice clicked in its dialog.
    void Choose(const char* choice, bool display = false)
    {
        // The display box is clicked first, because the choice ends the dialog: no ok is pressed
        // after it.
        RunCommand(command::kSurfaceArea, [choice, display](QWidget& dialog) {
            if (display)
                dialog.findChild<QAbstractButton*>(QStringLiteral("display"))->click();
            auto* radio = dialog.findChild<QAbstractButton*>(QLatin1String(choice));
            ASSERT_NE(radio, nullptr);
            // A radio button reacts to clicks on its circle and label, not on empty space beside
            // them, so the click goes near the left edge and not to the middle.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        });
    }
};

TEST_F(SurfaceAreaCommandTest, ExtentsTakeTheJobsExtentsAndDropThePolygons)
{
    Surface().AddAreaPolygon(CAreaPolygon({0.0, 1.0, 1.0}, {0.0, 0.0, 1.0}), false);
    // A polygon is put in and switched on beforehand, so that its removal can be seen.
    Surface().m_useAreaPolygons = -1;
    Choose("extents");
    EXPECT_EQ(Surface().m_minEasting, 1000.0);
    EXPECT_EQ(Surface().m_maxEasting, 1303.0);
    EXPECT_EQ(Surface().m_minNorthing, 2000.0);
    EXPECT_EQ(Surface().m_maxNorthing, 2300.0);
    EXPECT_EQ(Surface().m_useAreaPolygons, 0);
    EXPECT_EQ(Surface().GetAreaPolygonCount(), 0);
}

TEST_F(SurfaceAreaCommandTest, APolygonIsDrawnWithTheFence)
{
    Choose("polygon", true);
    EXPECT_EQ(view_->m_display.m_showAreaPolygons, 1);
    ASSERT_TRUE(view_->m_fenceTool.IsArmedFor(FenceAction::SurfaceArea));
    // The corners fall on whole pixels at 4 pixels a metre, for example (1050 - 900) * 4 = 600, so
    // the coordinates come back exactly.
    for (const auto& [e, n] : {std::pair{1000.0, 2000.0}, {1050.0, 2000.0}, {1050.0, 2040.0}}) {
        QTest::mouseMove(view_, PixelOf(e, n));
        Click(PixelOf(e, n));
    }
    QTest::keyClick(view_, Qt::Key_Return);
    EXPECT_EQ(Surface().m_useAreaPolygons, -1);
    std::vector<double> eastings, northings;
    ASSERT_TRUE(Surface().GetAreaPolygon(0, eastings, northings));
    // Return closes the ring by repeating the first corner: three clicks are stored as four
    // points.
    EXPECT_THAT(eastings, ElementsAre(1000.0, 1050.0, 1050.0, 1000.0));
    EXPECT_THAT(northings, ElementsAre(2000.0, 2000.0, 2040.0, 2000.0));
    view_->repaint();
    SaveScreenshot(*view_, "surface-area-polygon");

    Choose("additionalPolygons");
    // Additional polygons keeps the one drawn before, while choosing polygon again drops it at
    // once, before anything new is drawn.
    EXPECT_EQ(Surface().GetAreaPolygonCount(), 1);
    Choose("polygon");
    EXPECT_EQ(Surface().GetAreaPolygonCount(), 0);
}

TEST_F(SurfaceAreaCommandTest, AWindowDraggedBecomesTheAreaRectangle)
{
    Choose("window");
    // The drag runs from the north-west to the south-east, so the northing falls on the way and
    // the limits have to be sorted into lowest and highest.
    const QPoint from = PixelOf(1010.0, 2050.0);
    const QPoint to = PixelOf(1060.0, 2020.0);
    QTest::mousePress(view_, Qt::LeftButton, {}, from);
    QTest::mouseMove(view_, to);
    QTest::mouseRelease(view_, Qt::LeftButton, {}, to);
    EXPECT_EQ(Surface().m_minEasting, 1010.0);
    EXPECT_EQ(Surface().m_maxEasting, 1060.0);
    EXPECT_EQ(Surface().m_minNorthing, 2020.0);
    EXPECT_EQ(Surface().m_maxNorthing, 2050.0);
    EXPECT_EQ(Surface().m_useAreaPolygons, 0);
    EXPECT_DOUBLE_EQ(view_->m_transforms.m_scale, 4.0) << "the box does not zoom";
}

TEST_F(SurfaceAreaCommandTest, CancelLeavesTheSurfaceAndTheDisplay)
{
    // Clears whatever the set-up marked, so that a change found below can come only from the
    // cancelled dialog.
    Surface().ClearModified();
    RunCommand(command::kSurfaceArea, [](QWidget& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("display"))->click();
        dialog.findChild<QAbstractButton*>(QStringLiteral("cancel"))->click();
    });
    EXPECT_EQ(view_->m_display.m_showAreaPolygons, 0);
    EXPECT_FALSE(Surface().IsModified());
}

}  // namespace
}  // namespace qm::test
