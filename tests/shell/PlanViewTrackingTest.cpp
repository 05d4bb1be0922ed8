/*
 * Drives the plan view with simulated mouse events and checks which cursor positions and section
 * changes the document passes on to the other views. The fake views record what they are told, so
 * each test acts on the plan view or the document and then reads their counters and last values.
 * The reference line in the fake road parameters decides whether a mouse move is passed on at all.
 * The last two tests run the section intersect command with the road doubles in place and without
 * them.
 */
#include "Qm1ViewTesting.h"

#include "common/NullValue.h"
#include "document/Commands.h"
#include "shell/commands/CommandRouting.h"
#include "testing/FakeTrackingView.h"
#include "testing/RoadServiceDoubles.h"
#include "testing/Screenshots.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace qm::test {
namespace {

// The grid job in its plan view with the road doubles: design line 0 from (1000, 2000) east to
// (1200, 2000), so that a position's chainage is its easting less 1000; sections every 50 m; a
// profile view, a section view and a hidden section view registered with the document.
class PlanViewTrackingTest : public Qm1ViewTest {
protected:
    // The doubles exist before the job opens and are released after the base class has torn down,
    // so that the document meets them throughout.
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        roads_ = std::make_unique<ScopedRoadParts>();
        roads_->objects.lines[0] = {{1000.0, 2000.0}, {1200.0, 2000.0}};
        roads_->objects.sections = {{0.0, {}}, {50.0, {}}, {100.0, {}}, {150.0, {}}};
        Open(GridJob());
        ShowWindowFrom(990.0, 1990.0);
        // The scene drawing the window asked for is done, so that it clears no cross drawn later.
        QApplication::processEvents();
        for (FakeTrackingView* view : {&profile_, &section_, &hiddenSection_})
            document_->AddView(view);
    }
    void TearDown() override
    {
        // The fake views are members of the fixture and the document was given plain pointers to
        // them, so they are taken out before the base tears down.
        for (FakeTrackingView* view : {&profile_, &section_, &hiddenSection_})
            document_->RemoveView(view);
        Qm1ViewTest::TearDown();
        roads_.reset();
    }

    FakeRoadParameters& Parameters() { return roads_->parameters; }
    // Converts a whole pixel back to world units. PixelOf yields whole pixels, so the position the
    // view sees can differ slightly from the one asked for, and expected values are taken from
    // here.
    double EastingAt(QPoint pixel) const { return view_->m_transforms.ScreenToWorldX(pixel.x()); }
    double NorthingAt(QPoint pixel) const { return view_->m_transforms.ScreenToWorldY(pixel.y()); }

    std::unique_ptr<ScopedRoadParts> roads_;
    FakeTrackingView profile_{ViewKind::Profile};
    FakeTrackingView section_{ViewKind::Section};
    FakeTrackingView hiddenSection_{ViewKind::Section, false};
};

TEST_F(PlanViewTrackingTest, WithNoReferenceLineOnAMoveDrawsNoCursorInTheOtherViews)
{
    // Easting 1050 and 1120 would give chainages 50 and 120 if a reference line were on, so its
    // absence alone explains the silence.
    QTest::mouseMove(view_, PixelOf(1050.0, 2040.0));
    QTest::mouseMove(view_, PixelOf(1120.0, 2040.0));
    EXPECT_TRUE(profile_.Untouched());
    EXPECT_TRUE(section_.Untouched());
}

TEST_F(PlanViewTrackingTest, TheProfileCursorFollowsTheMouseAndNoViewRepaints)
{
    Parameters().referenceLines[0] = {true, 1};
    for (const QPoint at : {PixelOf(1050.0, 2040.0), PixelOf(1120.0, 2010.0)}) {
        QTest::mouseMove(view_, at);
        EXPECT_NEAR(profile_.lastChainage, EastingAt(at) - 1000.0, 1e-9);
        // A section view gets three values: the chainage just sent to the profile, then the
        // easting and the northing.
        EXPECT_EQ(section_.lastPoint,
                  (std::array<double, 3>{profile_.lastChainage, EastingAt(at), NorthingAt(at)}));
    }
    EXPECT_EQ(profile_.chainageCursorCount, 2);
    EXPECT_EQ(section_.pointCursorCount, 2);
    for (FakeTrackingView* view : {&profile_, &section_}) {
        EXPECT_EQ(view->invalidations, 0);
        EXPECT_TRUE(view->hints.empty());
    }
    EXPECT_TRUE(hiddenSection_.Untouched());
    EXPECT_EQ(view_->m_crossShown, 0) << "the plan view draws no cross of its own mouse";
}

TEST_F(PlanViewTrackingTest, AClickMovesTheSectionViewsToTheNearestSection)
{
    Parameters().referenceLines[0] = {true, 1};
    // Chainage 1110 - 1000 = 110 lies 10 from the section at 100 and 40 from the one at 150; the
    // result 2 is a zero-based index.
    Click(PixelOf(1110.0, 2030.0));
    EXPECT_EQ(section_.place.currentSection, 2) << "chainage 110 is nearest the section at 100";
    EXPECT_EQ(section_.place.zoomExtents, (std::array<double, 4>{-1e15, -1e15, -1e15, -1e15}));
    EXPECT_EQ(section_.invalidations, 1);
    EXPECT_TRUE(hiddenSection_.Untouched());
    EXPECT_EQ(profile_.invalidations, 0);
}

TEST_F(PlanViewTrackingTest, APressAndDragThatAModeTakesTrackNothing)
{
    Parameters().referenceLines[0] = {true, 1};
    RunCommand(command::kZoomWindow);
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(1110.0, 2030.0));
    QTest::mouseMove(view_, PixelOf(1150.0, 2060.0));
    EXPECT_TRUE(section_.Untouched()) << "the zoom box took the press and the move";
    EXPECT_TRUE(profile_.Untouched());
    // Completes the drag after the checks, so that no button is left pressed in the view.
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(1150.0, 2060.0));
}

TEST_F(PlanViewTrackingTest, AMoveInThe3DViewDrawsThePlanViewsCross)
{
    Parameters().referenceLines[0] = {true, 1};
    FakeTrackingView threeD(ViewKind::ThreeD);
    document_->AddView(&threeD);
    // The 3D view is a fake without a mouse, so its move is reported to the document directly,
    // with a null third coordinate. It is a local object and is taken out again before it goes out
    // of scope.
    document_->TrackCursorInViews(&threeD, 1150.0, 2250.0, kNullValue);
    document_->RemoveView(&threeD);

    EXPECT_EQ(view_->m_crossShown, 1);
    EXPECT_EQ(view_->m_crossX, view_->m_transforms.WorldToPixelX(1150.0));
    EXPECT_EQ(view_->m_crossY, view_->m_transforms.WorldToPixelY(2250.0));
    EXPECT_EQ(view_->Overlay().Figures().size(), 1u);
    EXPECT_DOUBLE_EQ(profile_.lastChainage, 150.0);
    // Chainage 1150 - 1000 = 150 falls exactly on the last section, index 3.
    EXPECT_EQ(section_.place.currentSection, 3);
    EXPECT_EQ(section_.invalidations, 1) << "a 3D view's move redraws the section views it moves";
    const QImage image = view_->grab().toImage();
    // Three pixels to the right of the centre is on the horizontal arm.
    EXPECT_EQ(image.pixelColor(view_->m_crossX + 3, view_->m_crossY), QColor(Qt::black))
        << "the cross inverts the white background";
    EXPECT_FALSE(SaveScreenshot(*view_, "plan-view-tracking-cross").empty());
    EXPECT_EQ(view_->Overlay().Figures().size(), 1u) << "the cross stays over the scene";
}

TEST_F(PlanViewTrackingTest, SectionIntersectPointsRunsOnTheJobsRoadObjects)
{
    std::vector<std::string> log;
    roads_->objects.log = &log;
    const CommandScope scope = Frame().ScopeOf(Frame().ActiveView());
    EXPECT_TRUE(StateOf(command::kSectionIntersectPoints, scope).enabled);
    RunCommand(command::kSectionIntersectPoints);
    EXPECT_EQ(log.size(), 8u) << "four sections, each intersected and the index rebuilt";
}

// Runs on the base fixture, so the doubles that PlanViewTrackingTest sets up are absent.
TEST_F(Qm1ViewTest, SectionIntersectPointsIsDisabledWithoutRoadObjects)
{
    Open(GridJob());
    EXPECT_FALSE(StateOf(command::kSectionIntersectPoints, Frame().ScopeOf(Frame().ActiveView())).enabled);
}

}  // namespace
}  // namespace qm::test
