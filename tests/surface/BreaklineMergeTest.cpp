/*
 * Checks that MergeBreaklines turns the links between neighbouring points of a breakline string
 * into triangle edges without changing the ground the model covers. OpenStrip gives three
 * triangles, few enough to list the exact outcome, while FormedBreaklineMergeTest forms a model
 * from 400 points and checks what must hold whatever the links: the same plan area and no
 * overlaps. In both, Breaklines puts the strings into a job folder that the merge finds by name,
 * so model and folder must be there before the call.
 */
#include "TriangulatorFixture.h"

#include "jobdb/StringFolder.h"
#include "testing/ModelGeometryChecks.h"
#include "testing/StringFolderTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three triangles between point 1 at (0, 5) and point 6 at (25, 5), which the line from 1 to 6
// crosses, with points above (2, 3) and below (4) it; points 8 and 9 lie off the model.
const std::vector<JobPoint> kStrip = {
    {1, 0, 5}, {2, 10, 10}, {3, 20, 10}, {4, 10, 0}, {6, 25, 5}, {8, 20, -5}, {9, 5, 20},
};

class BreaklineMergeTest : public TriangulatorTest {
protected:
    void OpenStrip()
    {
        Open(kStrip);
        triangulator_->BindRun(*doc_, *surface_);
        // Number 1 makes the merge read folder discon1, the default name in Breaklines.
        triangulator_->SetSurfaceNumber(1);
        triangulator_->SetSurfaceType(0);
        triangulator_->ClearArrays();
        triangulator_->AddTriangleByNumbers(1, 4, 2);
        triangulator_->AddTriangleByNumbers(4, 3, 2);
        triangulator_->AddTriangleByNumbers(4, 6, 3);
    }
    // A triangle has three different points, so the two counts add up to 2 only when it holds both
    // a and b. The two must differ: one number given twice would count 2 in any triangle with that
    // point.
    bool HasEdge(std::int32_t a, std::int32_t b) const
    {
        for (const auto& t : Triangles())
            if (std::count(t.begin(), t.end(), a) + std::count(t.begin(), t.end(), b) == 2)
                return true;
        return false;
    }
    CStringFolder& Breaklines(const std::vector<std::vector<int>>& strings,
                              const std::string& name = "discon1")
    {
        CStringFolder* folder = AddJobFolder(*doc_, name);
        for (const auto& numbers : strings)
            AddPlainString(*folder, "b", numbers);
        return *folder;
    }
};

TEST_F(BreaklineMergeTest, ASegmentCrossingThreeTrianglesReusesTheirSlotsAndKeepsTheArea)
{
    OpenStrip();
    Breaklines({{1, 6}});
    // The strip is three triangles of 50, so 150; afterwards they are 62.5, 62.5 and 25, again
    // 150.
    const double area = PlanArea(*triangulator_);
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_TRUE(HasEdge(1, 6));
    // The four points of the pocket above the line take two triangles and the three below take
    // one, so the three slots are enough.
    EXPECT_EQ(triangulator_->GetCount(), 3);
    EXPECT_EQ(LiveCount(*triangulator_), 3);
    // Above the line the pocket 1, 2, 3, 6 takes the Delaunay diagonal from 2 to 6.
    EXPECT_EQ(Triangles(), (std::set<std::array<std::int32_t, 3>>{{1, 2, 6}, {1, 4, 6}, {2, 3, 6}}));
    EXPECT_NEAR(PlanArea(*triangulator_), area, 1e-9);
    EXPECT_EQ(OverlapFault(*triangulator_), "");
    EXPECT_THAT(triangulator_->ReportLines(), IsEmpty());
    EXPECT_EQ(triangulator_->m_breaklineMode, 0);
}

TEST_F(BreaklineMergeTest, SegmentsThatAreEdgesChangeNothingButTheModelFileIsWritten)
{
    OpenStrip();
    CStringFolder& folder = Breaklines({{1, 4, 6}, {2, 3}});
    const auto before = Triangles();
    // With any earlier file gone, finding job.M01 later proves that the merge wrote it although no
    // triangle changed.
    fs::remove(jobFolder_ / "job.M01");
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_EQ(Triangles(), before);
    EXPECT_TRUE(fs::exists(jobFolder_ / "job.M01"));
    // The marks of segments on edges last only while merging.
    EXPECT_FALSE(folder.GetStore().IsSegmentOnEdge(0, 1));
}

TEST_F(BreaklineMergeTest, ASegmentTouchingTheModelOnlyAtItsEndCrossesNothing)
{
    OpenStrip();
    // Point 2 is at the strip's highest northing, 10, and point 9 lies at 20, so the link leaves
    // the model at once. It cannot become an edge, yet the merge returns 1 and reports nothing.
    Breaklines({{2, 9}});
    const auto before = Triangles();
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_EQ(Triangles(), before);
    EXPECT_THAT(triangulator_->ReportLines(), IsEmpty());
}

TEST_F(BreaklineMergeTest, ASegmentThroughAnotherPointIsLeftAndReportedNamingIt)
{
    OpenStrip();
    // The line from 1 at (0, 5) to 8 at (20, -5) runs through point 4 at (10, 0).
    Breaklines({{1, 8}});
    const auto before = Triangles();
    // A link that has to be left out is not a failure: the merge still returns 1, and the report
    // line and flag tell of it.
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_EQ(Triangles(), before);
    EXPECT_THAT(triangulator_->ReportLines(), ElementsAre("link 1 to 8 is ignored. Point 4 lies on it"));
    EXPECT_EQ(triangulator_->GetReportFlag(), 1);
}

TEST_F(BreaklineMergeTest, ABreaklinePointMissingFromTheJobStopsTheMergeWithNoChange)
{
    OpenStrip();
    Breaklines({{1, 99, 6}});
    const auto before = Triangles();
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 0);
    EXPECT_EQ(Triangles(), before);
    EXPECT_THAT(triangulator_->ReportLines(), ElementsAre("Points in discons but not database"));
}

TEST_F(BreaklineMergeTest, TheFolderIsNamedByTheSurfaceNumberElseByTheSurfaceType)
{
    OpenStrip();
    // The job has no folder discon5.
    triangulator_->SetSurfaceNumber(5);
    Breaklines({{1, 6}}, "ndis");
    // The type that must fail goes first, while edge 1 to 6 does not exist yet; after a merge that
    // made it, HasEdge could not tell the types apart.
    triangulator_->SetSurfaceType(1);
    // A Design surface does not read the Natural surface's older folder.
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 0);
    EXPECT_FALSE(HasEdge(1, 6));
    triangulator_->SetSurfaceType(0);
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_TRUE(HasEdge(1, 6));
}

TEST_F(BreaklineMergeTest, Surface12ReadsDiscon12)
{
    OpenStrip();
    Breaklines({{1, 6}}, "discon1");
    // Edge 4 to 3 is in the strip from the start, and the line from 1 to 6 would cut it at (15,
    // 5). Finding it whole and 1 to 6 absent shows that discon1 was not read for surface 12.
    Breaklines({{4, 3}}, "discon12");
    triangulator_->SetSurfaceNumber(12);
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_FALSE(HasEdge(1, 6));
    EXPECT_TRUE(HasEdge(4, 3));
}

// 400 points scattered over 200 m square, formed into a model.
class FormedBreaklineMergeTest : public BreaklineMergeTest {
protected:
    void SetUp() override
    {
        BreaklineMergeTest::SetUp();
        std::mt19937 random(17);
        std::uniform_real_distribution<double> place(0.0, 200.0);
        // Numbers rise from 1 without gaps, so point n is points_[n - 1]; the test of the bands
        // relies on this to look up eastings.
        for (int n = 1; n <= 400; ++n)
            points_.push_back({n, place(random), place(random)});
        Open(points_);
        ASSERT_EQ(Form(), 1);
        area_ = PlanArea(*triangulator_);
        // Lines left from forming would otherwise be mistaken for reports of the merge.
        triangulator_->ClearReport();
    }
    std::vector<JobPoint> points_;
    double area_ = 0.0;
};

TEST_F(FormedBreaklineMergeTest, BreaklinesApartBecomeEdgesOrAreReportedAndTheModelStaysWhole)
{
    // In each band 10 m high, every point from west to east: the bands' strings never cross.
    std::vector<std::vector<int>> strings;
    // Five bands start at 5, 45, 85, 125 and 165, with 30 m between them. Sorting by easting keeps
    // a string from turning back over itself.
    for (double south = 5.0; south < 200.0; south += 40.0) {
        std::vector<JobPoint> band;
        for (const JobPoint& p : points_)
            if (p.northing >= south && p.northing < south + 10.0)
                band.push_back(p);
        std::sort(band.begin(), band.end(),
                  [](const JobPoint& a, const JobPoint& b) { return a.easting < b.easting; });
        std::vector<int> numbers;
        for (const JobPoint& p : band)
            numbers.push_back(p.number);
        strings.push_back(numbers);
    }
    Breaklines(strings);
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_EQ(OverlapFault(*triangulator_), "");
    EXPECT_NEAR(PlanArea(*triangulator_), area_, 1e-6 * area_);
    int edges = 0;
    for (const auto& numbers : strings)
        for (std::size_t k = 1; k < numbers.size(); ++k) {
            const std::int32_t a = numbers[k - 1], b = numbers[k];
            if (HasEdge(a, b)) {
                ++edges;
                continue;
            }
            // The report names the link, its western point first.
            const bool aWest = points_[static_cast<std::size_t>(a - 1)].easting <=
                               points_[static_cast<std::size_t>(b - 1)].easting;
            const std::string link =
                "link " + std::to_string(aWest ? a : b) + " to " + std::to_string(aWest ? b : a);
            EXPECT_TRUE(
                std::any_of(triangulator_->ReportLines().begin(), triangulator_->ReportLines().end(),
                            [&](const std::string& line) { return line.find(link) != std::string::npos; }))
                << link;
        }
    // About 400 * 10 / 200 = 20 points fall in each band, which makes some 95 links in all. The
    // bound keeps the test from passing on reports alone.
    EXPECT_GT(edges, 20);
}

TEST_F(FormedBreaklineMergeTest, CrossingBreaklinesLeaveTheModelWhole)
{
    std::mt19937 random(23);
    std::vector<std::vector<int>> strings;
    std::uniform_int_distribution<int> pick(1, 400);
    // Random strings can cross one another, and a later link may cut an edge that an earlier one
    // made. So the test cannot ask for each link, only for a whole model and the last link.
    for (int s = 0; s < 20; ++s)
        strings.push_back({pick(random), pick(random), pick(random)});
    Breaklines(strings);
    EXPECT_EQ(triangulator_->MergeBreaklines(nullptr, nullptr), 1);
    EXPECT_EQ(OverlapFault(*triangulator_), "");
    EXPECT_NEAR(PlanArea(*triangulator_), area_, 1e-6 * area_);
    // The last segment merged is an edge unless it was reported.
    EXPECT_TRUE(HasEdge(strings.back()[1], strings.back()[2]) || triangulator_->GetReportFlag() == 1);
}

}  // namespace
}  // namespace qm::test
