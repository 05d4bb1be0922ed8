/*
 * Checks that MergeSurfaces builds a third surface from a base and an overlay that replaces part
 * of it. The fixture provides the grid, the overlay square and the three surfaces; the tests then
 * look at the point ranges, the breakline folders and the outcome of wrong surface numbers. Marks
 * in the point store are the working state for choosing the points, and they must all be cleared
 * after a merge. The last test takes the step that unmarks points under the overlay on its own and
 * compares it with a plain search over all triangles.
 */
#include "surface/SurfaceMerge.h"

#include "MergeJobFixture.h"
#include "common/PolygonGeometry.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "surface/Delaunay.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfacePageValues.h"
#include "surface/SurfacePointSelection.h"
#include "surface/TriangleSetEx.h"
#include "surface/Triangulator.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace qm::test {
namespace {

using MergeSurfacesTest = MergeJobTest;

using ::testing::ElementsAre;

// Of the base points 1 to 25, the numbers 8, 9, 13, 14, 18 and 19 drop out because they lie inside
// or on the edge of the overlay. The rest form the runs 1 to 7, 10 to 12 and 15 to 17. The last
// run goes from 20 to 104, since no point has a number between 25 and 101 and a range may span
// such a gap.
TEST_F(MergeSurfacesTest, TheMergedRangesTakeTheBasePointsOutsideAndEveryOverlayVertex)
{
    ASSERT_EQ(MergeSurfaces(doc_, 1, 2, 3), MergeOutcome::Merged);
    const CSurface& merged = *surfaces_->FindByNumber(3);
    EXPECT_THAT(PointRangeRows(merged),
                ElementsAre("1\t7\tinclude", "10\t12\tinclude", "15\t17\tinclude", "20\t104\tinclude"));
    EXPECT_EQ(merged.GetCodeRangeCount(), 0);
    EXPECT_EQ(merged.GetContourIntervalCount(), 2);
    EXPECT_EQ(doc_.GetActiveSurface(), 3);
    EXPECT_EQ(TriangulatorOf(doc_)->GetSurfaceNumber(), 3);
    for (int record = 0; record < doc_.m_pointStore.GetCount(); ++record)
        EXPECT_FALSE(doc_.m_pointStore.IsMarked(record)) << record;
    // The base's model was saved before the overlay's was read.
    CTriangleSetEx base;
    base.SetPointStore(&doc_.m_pointStore);
    base.SetJobPath(doc_.GetJobDrive(), doc_.GetJobFolder(), "job");
    base.SetSurfaceNumber(1);
    ASSERT_EQ(base.Load(false), 0);
    // The base grid has 4 by 4 cells of two triangles each.
    EXPECT_EQ(base.GetCount(), 32);
}

// Breaklines are kept in a folder named discon plus the surface number. The kerb loses 13 and 14,
// which lie under the overlay, and falls into 11, 12 and 15, 20; the second part is added after
// the strings already there. What discon3 held before is replaced, and the base's own folder stays
// as it was.
TEST_F(MergeSurfacesTest, BaseBreaklinesAreCutAtTheOverlayAndTheOverlaysAreAdded)
{
    AddString(Folder("discon1"), "kerb", {11, 12, 13, 14, 15, 20});
    AddString(Folder("discon1"), "edge", {1, 2});
    AddString(Folder("discon2"), "ovl", {101, 102});
    AddString(Folder("discon3"), "stale", {5, 10});
    ASSERT_EQ(MergeSurfaces(doc_, 1, 2, 3), MergeOutcome::Merged);
    EXPECT_THAT(Strings(*doc_.FindStringFolder("discon3")),
                ElementsAre("kerb:11,12", "edge:1,2", "kerb:15,20", "ovl:101,102"));
    EXPECT_THAT(Strings(*doc_.FindStringFolder("discon1")),
                ElementsAre("kerb:11,12,13,14,15,20", "edge:1,2"));
}

// The overlay has no breakline folder here either, and the merge must still succeed.
TEST_F(MergeSurfacesTest, WithoutItsFolderTheMergedBreaklinesGetANewOne)
{
    AddString(Folder("discon1"), "kerb", {1, 2, 3});
    ASSERT_EQ(MergeSurfaces(doc_, 1, 2, 3), MergeOutcome::Merged);
    const CStringFolder* merged = doc_.FindStringFolder("discon3");
    ASSERT_NE(merged, nullptr);
    EXPECT_THAT(Strings(*merged), ElementsAre("kerb:1,2,3"));
    EXPECT_EQ(merged->TextFilePath(), doc_.GetJobFolder() + "discon3.job");
}

// No surface has the number 7, so each row makes one of the three arguments invalid in turn.
TEST_F(MergeSurfacesTest, MissingSurfacesAndAnOverlayWithoutModelChangeNoDefinition)
{
    const struct {
        int base, overlay, merged;
        MergeOutcome outcome;
        const char* message;
    } cases[] = {
        {7, 2, 3, MergeOutcome::BaseInvalid, "Base surface is invalid"},
        {1, 7, 3, MergeOutcome::OverlayInvalid, "Overlay surface is invalid"},
        {1, 2, 7, MergeOutcome::MergedInvalid, "yet to create new surface"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(MergeSurfaces(doc_, c.base, c.overlay, c.merged), c.outcome);
        EXPECT_EQ(ui_.Messages().back(), c.message);
    }
    const std::vector<PointRange> before = surfaces_->FindByNumber(2)->PointRanges();
    // Surface 3 exists but has no saved model, so it fails as an overlay. Surface 2 is the target
    // this time and must keep its point ranges.
    EXPECT_EQ(MergeSurfaces(doc_, 1, 3, 2), MergeOutcome::OverlayModelFailed);
    EXPECT_EQ(surfaces_->FindByNumber(2)->PointRanges(), before);
}

// Random points, some of them on a grid of whole metres so that they fall on triangle edges and
// corners, under an overlay of the Delaunay triangles of 40 of them: the points unmarked are those
// inside or on a triangle, found by testing every point against every triangle.
class UnmarkPointsUnderTest : public PointStoreTest {};

TEST_F(UnmarkPointsUnderTest, TheGridFindsThePointsEveryTriangleCovers)
{
    std::mt19937 random(59);
    std::uniform_real_distribution<double> across(0.0, 100.0);
    std::uniform_int_distribution<int> whole(0, 100);
    for (int number = 1; number <= 600; ++number) {
        if (number % 3 == 0)
            Append(number, whole(random), whole(random));
        else
            Append(number, across(random), across(random));
    }
    std::vector<double> x, y;
    std::vector<std::int32_t> numbers;
    // Tries the numbers 1, 4, 7 and so on until 40 points with an easting from 20 to 70 are found.
    // Points outside that strip cannot be covered, so some marks must remain.
    for (int number = 1; number <= 600 && numbers.size() < 40; number += 3) {
        const std::uint16_t record = store_.FindByNumber(number);
        if (store_.GetEasting(record) < 20.0 || store_.GetEasting(record) > 70.0)
            continue;
        x.push_back(store_.GetEasting(record));
        y.push_back(store_.GetNorthing(record));
        numbers.push_back(number);
    }
    DelaunayTriangulation delaunay;
    delaunay.Triangulate(x, y);
    CTriangleSetEx overlay;
    overlay.SetPointStore(&store_);
    // The triangulation refers to positions in x and y; numbers turns these back into point
    // numbers. The corners are thus points of the store themselves and test the case of a point
    // lying exactly on a corner.
    for (const auto& t : delaunay.Triangles())
        overlay.AddTriangleByNumbers(numbers[static_cast<std::size_t>(t[0])],
                                     numbers[static_cast<std::size_t>(t[1])],
                                     numbers[static_cast<std::size_t>(t[2])]);
    ASSERT_GT(overlay.GetCount(), 30);

    // All points start marked, because the function under test only takes marks away.
    for (int number = 1; number <= 600; ++number)
        store_.MarkPoint(number);
    UnmarkPointsUnder(store_, overlay);
    int covered = 0;
    for (int record = 0; record < store_.GetCount(); ++record) {
        const double e = store_.GetEasting(record);
        const double n = store_.GetNorthing(record);
        bool under = false;
        // One covering triangle is enough, so the search stops at the first.
        for (int slot = 0; slot < overlay.GetCount() && !under; ++slot) {
            double xs[3], ys[3];
            ASSERT_TRUE(overlay.GetTriangleXY(slot, xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]));
            under = PointInPolygon(xs, ys, 3, e, n) != 0;
        }
        covered += under ? 1 : 0;
        EXPECT_EQ(store_.IsMarked(record), !under) << store_.GetNumber(record);
    }
    // Makes sure that the overlay really covers a good share of the points; with hardly any
    // covered, the comparison would say little.
    EXPECT_GT(covered, 100);
}

}  // namespace
}  // namespace qm::test
