/*
 * Tests how a mouse move or a click in one view of a job reaches the other views. The document is
 * the hub: TrackCursorInViews passes on moves, SyncViewsToPick passes on clicks, and the fake
 * views record what they were asked to draw. With the reference line on, a position is turned into
 * a chainage along the design line, which places the profile cursor and picks the nearest section.
 * Views join after the document has opened and leave before it closes.
 */
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/FakeTrackingView.h"
#include "testing/PointStoreTesting.h"
#include "testing/RoadServiceDoubles.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace qm {
namespace {

using test::FakeTrackingView;
using test::MakeRecord;

// A job with one view of each kind and a hidden one of each, design line 0 along the easting axis
// from 0 to 100 (the chainage is the easting) and sections at chainages 0, 25 and 50.
class ViewTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        // The job file has to be on disk before OnOpenDocument below reads it.
        test::WriteBytes(folder_ / "db.job", test::RecordBytes({MakeRecord(1, 0.0, 0.0)}));
        parts_.objects.lines[0] = {{0.0, 0.0}, {100.0, 0.0}};
        parts_.objects.sections = {{0.0, {}}, {25.0, {}}, {50.0, {}}};
        ASSERT_TRUE(doc_.OnOpenDocument((folder_ / "db.job").string()));
        for (FakeTrackingView* view : Views())
            doc_.AddView(view);
    }
    void TearDown() override
    {
        // The views are declared after doc_ and so are destroyed before it. Removing them here
        // keeps the document from holding pointers to dead views.
        for (FakeTrackingView* view : Views())
            doc_.RemoveView(view);
        EXPECT_TRUE(doc_.OnCloseDocument());
        Profile::SetLocationForTests("");
    }

    std::vector<FakeTrackingView*> Views()
    {
        return {&plan_, &profile_, &section_, &threeD_, &hiddenPlan_, &hiddenProfile_, &hiddenSection_};
    }
    FakeTrackingView& ViewOf(ViewKind kind)
    {
        switch (kind) {
        case ViewKind::Plan: return plan_;
        case ViewKind::Profile: return profile_;
        case ViewKind::Section: return section_;
        // The 3D view is returned after the switch, so every path gives a view.
        case ViewKind::ThreeD: break;
        }
        return threeD_;
    }

    test::TempFolder folder_;
    ScriptedUiServices ui_;
    test::ScopedRoadParts parts_;
    CQm1Doc doc_;
    FakeTrackingView plan_{ViewKind::Plan};
    FakeTrackingView profile_{ViewKind::Profile};
    FakeTrackingView section_{ViewKind::Section};
    FakeTrackingView threeD_{ViewKind::ThreeD};
    // Hidden views are registered with the document like the shown ones, so it is the document
    // that has to pass them over.
    FakeTrackingView hiddenPlan_{ViewKind::Plan, false};
    FakeTrackingView hiddenProfile_{ViewKind::Profile, false};
    FakeTrackingView hiddenSection_{ViewKind::Section, false};
};

// What a move or a click in a view of each kind has the other views draw.
TEST_F(ViewTrackingTest, EachKindOfViewCouplesTheOthers)
{
    enum class Call { Track, Sync };
    // An empty optional or a false flag means that the view must be left alone.
    struct Case {
        const char* what;
        Call call;
        ViewKind sender;
        bool referenceLineOn;
        // The plan cases pass 1e15 as the chainage and still expect 30 in the profile, so that
        // value comes from the easting. A section move hands on its own 77 instead.
        double easting, northing, chainage;
        bool planCross;                         // at (easting, northing)
        std::optional<double> profileChainage;  // the profile cursor
        bool sectionPoint;                      // the section cursor at (profileChainage, E, N)
        // An index into the sections at 0, 25 and 50, the nearest one winning. Position 30 is 5
        // from section 1. Position 40 is 15 from section 1 and 10 from section 2, so 2 is chosen.
        // Chainage 20 is 5 from section 1.
        std::optional<int> sectionMovedTo;
    } const cases[] = {
        {"plan move", Call::Track, ViewKind::Plan, true, 30.0, 5.0, 1e15, false, 30.0, true, {}},
        {"plan move without a reference line",
         Call::Track,
         ViewKind::Plan,
         false,
         30.0,
         5.0,
         1e15,
         false,
         {},
         false,
         {}},
        {"plan move far out", Call::Track, ViewKind::Plan, true, 2e10, 5.0, 1e15, false, {}, false, {}},
        {"profile move", Call::Track, ViewKind::Profile, true, 30.0, 5.0, 77.0, true, {}, false, {}},
        {"profile move beyond the line's positions",
         Call::Track,
         ViewKind::Profile,
         true,
         -1e15,
         -1e15,
         77.0,
         false,
         {},
         false,
         {}},
        {"section move", Call::Track, ViewKind::Section, true, 30.0, 5.0, 77.0, true, 77.0, false, {}},
        {"3D move", Call::Track, ViewKind::ThreeD, true, 30.0, 5.0, 1e15, true, 30.0, false, 1},
        {"3D move without a reference line",
         Call::Track,
         ViewKind::ThreeD,
         false,
         30.0,
         5.0,
         1e15,
         true,
         {},
         false,
         {}},
        {"3D move far north", Call::Track, ViewKind::ThreeD, true, 30.0, -2e10, 1e15, false, {}, false, {}},
        {"plan click", Call::Sync, ViewKind::Plan, true, 40.0, 5.0, 1e15, false, {}, false, 2},
        {"plan click without a reference line",
         Call::Sync,
         ViewKind::Plan,
         false,
         40.0,
         5.0,
         1e15,
         false,
         {},
         false,
         {}},
        {"profile click", Call::Sync, ViewKind::Profile, false, 1e20, 1e20, 20.0, false, {}, false, 1},
        {"section click", Call::Sync, ViewKind::Section, true, 40.0, 5.0, 20.0, false, {}, false, {}},
        {"3D click", Call::Sync, ViewKind::ThreeD, true, 40.0, 5.0, 20.0, false, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning a fresh fake clears the counters but keeps the object at the address that the
        // document holds.
        for (FakeTrackingView* view : Views())
            *view = FakeTrackingView(view->GetViewKind().value(), view->IsViewVisible());
        // Without the line no chainage can be had from a position: a plan move then reaches no
        // view and a 3D move only the plan. A profile click brings its own chainage and moves the
        // section view all the same.
        parts_.parameters.referenceLines[0].on = c.referenceLineOn;
        JobView* sender = &ViewOf(c.sender);
        if (c.call == Call::Track)
            doc_.TrackCursorInViews(sender, c.easting, c.northing, c.chainage);
        else
            doc_.SyncViewsToPick(sender, c.easting, c.northing, c.chainage);

        // The sender gets nothing back, so a move in the plan expects no cross there.
        EXPECT_EQ(plan_.crossCount, c.planCross ? 1 : 0);
        if (c.planCross) {
            EXPECT_EQ(plan_.lastCross, (std::array<double, 2>{c.easting, c.northing}));
        }
        EXPECT_EQ(profile_.chainageCursorCount, c.profileChainage ? 1 : 0);
        if (c.profileChainage) {
            EXPECT_DOUBLE_EQ(profile_.lastChainage, *c.profileChainage);
        }
        EXPECT_EQ(section_.pointCursorCount, c.sectionPoint ? 1 : 0);
        if (c.sectionPoint) {
            EXPECT_EQ(section_.lastPoint, (std::array<double, 3>{*c.profileChainage, c.easting, c.northing}));
        }
        EXPECT_EQ(section_.invalidations, c.sectionMovedTo ? 1 : 0) << "only a moved section view redraws";
        if (c.sectionMovedTo) {
            EXPECT_EQ(section_.place.currentSection, *c.sectionMovedTo);
            // Moving to a section also sets all four zoom extents to -1e15, dropping those of the
            // section shown before.
            EXPECT_EQ(section_.place.zoomExtents, (std::array<double, 4>{-1e15, -1e15, -1e15, -1e15}));
            // The job's current section is not reset between cases. The moving cases expect 1, 2
            // and 1 in turn, so each of them has to change it.
            EXPECT_EQ(parts_.objects.currentSection, *c.sectionMovedTo) << "the nearest section is current";
        } else {
            // A fresh fake starts on section 7, which is no index of the three sections, so an
            // unwanted move stands out.
            EXPECT_EQ(section_.place.currentSection, 7);
        }
        for (FakeTrackingView* view : {&plan_, &profile_, &threeD_})
            EXPECT_EQ(view->invalidations, 0);
        EXPECT_EQ(threeD_.crossCount + threeD_.chainageCursorCount + threeD_.pointCursorCount, 0);
        for (FakeTrackingView* view : {&hiddenPlan_, &hiddenProfile_, &hiddenSection_})
            EXPECT_TRUE(view->Untouched()) << "hidden views track nothing";
        for (FakeTrackingView* view : Views())
            EXPECT_TRUE(view->hints.empty()) << "tracking updates no view";
    }
}

TEST_F(ViewTrackingTest, ASectionViewOfAJobWithoutSectionsShowsSectionZero)
{
    // Leaves the search for the nearest section without a candidate. The view still has to go from
    // 7 to 0 and redraw once.
    parts_.objects.sections.clear();
    parts_.parameters.referenceLines[0].on = true;
    doc_.SyncViewsToPick(&profile_, 1e20, 1e20, 30.0);
    EXPECT_EQ(section_.place.currentSection, 0);
    EXPECT_EQ(section_.invalidations, 1);
}

}  // namespace
}  // namespace qm
