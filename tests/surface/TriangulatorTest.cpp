/*
 * Runs the whole path from a job's points to a saved model file, and checks what stops it. Each
 * run selects points by range, attribute and height, drops those too close together, triangulates
 * the rest, discards triangles with overlong edges or outside the area polygons, and saves the
 * result. FormModel returns 1 on success and 0 with a message on failure. The last tests call the
 * point selection and the report directly, without forming a model.
 */
#include "surface/Triangulator.h"

#include "TriangulatorFixture.h"
#include "document/Qm1Doc.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/WorkingTriangleModel.h"
#include "testing/RecordingShellOpen.h"
#include "testing/UnrtfText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A square of four points 10 m apart, and its centre.
const std::vector<JobPoint> kSquare = {
    {1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}, {5, 5, 5, 11.0f},
};

TEST_F(TriangulatorTest, FormModelSavesTheTrianglesAndTheReopenedJobShowsTheSameModel)
{
    Open(kSquare);
    WriteBytes(jobFolder_ / "TRIANGLE.job", {1, 2, 3});
    ASSERT_EQ(Form(), 1);
    const std::set<std::array<std::int32_t, 3>> expected = {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {1, 4, 5}};
    EXPECT_EQ(Triangles(), expected);
    EXPECT_EQ(formed_.size(), 4u) << "each triangle goes to the sink";
    EXPECT_TRUE(fs::exists(jobFolder_ / "job.M01"));
    EXPECT_FALSE(fs::exists(jobFolder_ / "TRIANGLE.job")) << "the old exchange file is removed";
    EXPECT_EQ(triangulator_->GetWorkCount(), 0) << "the work arrays are emptied";
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_THAT(ui_.StatusTexts(), ::testing::Contains("Reading in points to triangulate"));
    EXPECT_THAT(ui_.StatusTexts(), ::testing::Contains("point 0 of 5"));

    doc_->OnCloseDocument();
    doc_->RemoveView(&view_);
    doc_ = std::make_unique<CQm1Doc>();
    ASSERT_TRUE(doc_->OnOpenDocument(PointFile()));
    doc_->AddView(&view_);
    // The old pointer came from the document just replaced, so it is fetched anew before the
    // triangles are read.
    triangulator_ = TriangulatorOf(*doc_);
    ASSERT_NE(triangulator_, nullptr);
    EXPECT_EQ(Triangles(), expected);
}

TEST_F(TriangulatorTest, EdgeCases)
{
    // With a minimum distance of 0.1, point 4 at (0.05, 0.05) lies 0.071 from point 1 and is
    // dropped. With a maximum edge of 15, triangle 2, 3, 4 goes because its side from 2 to 4 is
    // 190 long, while the longest side of 1, 2, 3 is 10. Points in a row still return 1: a model
    // without triangles is not a failure.
    const struct {
        const char* name;
        std::vector<JobPoint> points;
        float minDistance;
        float maxEdge;
        int result;
        std::set<std::array<std::int32_t, 3>> triangles;
    } cases[] = {
        {"three points in a row give no triangle", {{1, 0, 0}, {2, 5, 5}, {3, 10, 10}}, 0.0f, 0.0f, 1, {}},
        {"a point closer than the minimum distance is left out, the first in easting order kept",
         {{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0.05, 0.05}},
         0.1f,
         0.0f,
         1,
         {{1, 2, 3}}},
        {"a point within a micrometre of another is left out with a minimum distance of 0",
         {{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 10.0000005, 10.0000005}, {5, 0, 10}},
         0.0f,
         0.0f,
         1,
         {{1, 2, 3}, {1, 3, 5}}},
        {"a maximum edge of 0 is no limit",
         {{1, 0, 0}, {2, 10, 0}, {3, 5, 4}, {4, 200, 0}},
         0.0f,
         0.0f,
         1,
         {{1, 2, 3}, {2, 3, 4}}},
        {"a longer edge than the maximum drops its triangle",
         {{1, 0, 0}, {2, 10, 0}, {3, 5, 4}, {4, 200, 0}},
         0.0f,
         15.0f,
         1,
         {{1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.points);
        // The limits are set after Open, because each Open makes a new document with a surface of
        // its own.
        surface_->m_minPointDistance = c.minDistance;
        surface_->m_maxEdgeLength = c.maxEdge;
        EXPECT_EQ(Form(), c.result);
        EXPECT_EQ(Triangles(), c.triangles);
        EXPECT_THAT(ui_.Messages(), IsEmpty());
        doc_->OnCloseDocument();
        doc_->RemoveView(&view_);
        doc_.reset();
    }
}

TEST_F(TriangulatorTest, TooFewPointsListOnlyTheReasonsThatOccurredAndLeaveTheFile)
{
    Open({{1, 0, 0}, {2, 10, 0}, {3, 10, 10, 10.0f, 1e15f, 0x10}, {4, 0, 10}, {5, 5, 5}});
    surface_->RemoveAllPointRanges();
    // The third argument 1 takes the range in. It leaves out points 4 and 5, and point 3 is marked
    // by attribute 0x10, so two points remain where a triangle needs three.
    surface_->AddPointRange(1, 3, 1, false);
    // These bytes stand for an earlier model, and finding them unchanged afterwards shows that a
    // run with too few points does not write the file.
    WriteBytes(jobFolder_ / "job.M01", {7, 7, 7});
    EXPECT_EQ(Form(), 0);
    EXPECT_THAT(ui_.Messages(),
                ElementsAre("2 points selected for triangulation\nThis is not enough to form triangles\n\n"
                            "Points were rejected because:-\n* they were marked as non-contourable"
                            "\n* their heights are not in range specified OR are null OR wrong surface"
                            "\n* they were not in the point ranges selected"));
    EXPECT_EQ(triangulator_->GetCount(), 0);
    EXPECT_EQ(FileBytes(jobFolder_ / "job.M01"), (std::vector<std::uint8_t>{7, 7, 7}));
}

TEST_F(TriangulatorTest, ACombinedPointWithDesignHeightZeroIsTakenAtItsHeight)
{
    Open({{1, 0, 0, 10.0f, 0.0f}, {2, 10, 0, 11.0f, 0.0f}, {3, 5, 8, 12.0f, 0.0f}});
    surface_->m_type = kSurfaceCombined;
    // The levels admit heights from 10 to 12 with both ends included, as points 1 and 3 lie
    // exactly on them. If the design height of 0 were used, all three points would fall below the
    // minimum and no triangle could form.
    surface_->m_minLevel = 10.0;
    surface_->m_maxLevel = 12.0;
    EXPECT_EQ(Form(), 1);
    EXPECT_EQ(Triangles(), (std::set<std::array<std::int32_t, 3>>{{1, 2, 3}}));
    double z1 = 0, z2 = 0, z3 = 0;
    ASSERT_TRUE(triangulator_->GetTriangleHeights(0, z1, z2, z3));
    EXPECT_EQ(std::set<double>({z1, z2, z3}), std::set<double>({10.0, 11.0, 12.0}));
}

TEST_F(TriangulatorTest, TwoAreaPolygonsGiveTwoClippedTriangulationsInOneFile)
{
    // Two squares with their centres, 100 m apart; each polygon holds one.
    std::vector<JobPoint> points = kSquare;
    // The loop reads kSquare and not points, because push_back may move the elements of the vector
    // it grows.
    for (const JobPoint& point : kSquare)
        points.push_back({point.number + 10, point.easting + 100, point.northing});
    Open(points);
    surface_->m_useAreaPolygons = 1;
    surface_->AddAreaPolygonFromPoints({1, 2, 3, 4, 1}, doc_->m_pointStore);
    surface_->AddAreaPolygonFromPoints({11, 12, 13, 14, 11}, doc_->m_pointStore);
    EXPECT_EQ(Form(), 1);
    const std::set<std::array<std::int32_t, 3>> expected = {
        {1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {1, 4, 5}, {11, 12, 15}, {12, 13, 15}, {13, 14, 15}, {11, 14, 15}};
    EXPECT_EQ(Triangles(), expected);
    EXPECT_EQ(surface_->m_maxEasting, 110.0) << "the surface's extents are those of both passes";

    // An empty polygon stops the run.
    surface_->AddAreaPolygonFromPoints({}, doc_->m_pointStore);
    // The two filled polygons are still in the list, so a single empty one is enough to make the
    // result 0.
    EXPECT_EQ(Form(), 0);
    EXPECT_THAT(ui_.Messages(),
                ElementsAre("No surface area defined\nGo to contour - surface area and define"));
}

TEST_F(TriangulatorTest, ASurfaceNumberWithoutASurfaceFormsNothing)
{
    Open(kSquare);
    EXPECT_EQ(triangulator_->FormModel(*doc_, 7), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Surface 7 is not defined"));
    EXPECT_FALSE(fs::exists(jobFolder_ / "job.M07"));
}

TEST_F(TriangulatorTest, ABrokenEastingOrderStopsTheRun)
{
    Open(kSquare);
    const std::uint16_t record = doc_->m_pointStore.FindByNumber(1);
    // Point 1 moves from easting 0 to 7, but with false the easting order is not brought up to
    // date. It still stands ahead of point 5 at easting 5, which the run detects before forming
    // anything.
    doc_->m_pointStore.SetEasting(record, 7.0, false);
    EXPECT_EQ(Form(), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Easting indexes are corrupted. \nPlease reindex database"));
}

TEST_F(TriangulatorTest, AFailedSaveIsReportedWithTheFilesNameAndFails)
{
    Open(kSquare);
    // A directory that already has the model file's name makes the save fail after the triangles
    // have been formed.
    fs::create_directory(jobFolder_ / "job.M01");
    EXPECT_EQ(Form(), 0);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_THAT(ui_.Messages()[0], HasSubstr("job.M01"));
    EXPECT_EQ(Triangles().size(), 4u) << "the formed triangles stay in memory";
}

TEST_F(TriangulatorTest, ThePointSelectionsSayWhichFailed)
{
    Open(kSquare);
    surface_->RemoveAllPointRanges();
    surface_->AddPointRange(1, 4, 1, false);
    surface_->AddPointRange(2, 2, 0, false);
    // PointSelected needs the document and surface of a run, which FormModel is not called here to
    // supply.
    triangulator_->BindRun(*doc_, *surface_);
    // Range 1 to 4 is taken in and range 2 to 2, with 0 as its third argument, is taken out again,
    // so 2 fails like 5, which is in no range. Number 99 has no point: it is not selected, yet no
    // flag says why.
    const struct {
        int number;
        bool selected, point;
    } cases[] = {{1, true, false}, {2, false, true}, {5, false, true}, {99, false, false}};
    for (const auto& c : cases) {
        // The flags start as true, so the false values below must have been written by the call.
        bool point = true, code = true, layer = true;
        EXPECT_EQ(triangulator_->PointSelected(c.number, point, code, layer), c.selected) << c.number;
        EXPECT_EQ(point, c.point) << c.number;
        EXPECT_FALSE(code);
        EXPECT_FALSE(layer);
    }
}

TEST_F(TriangulatorTest, TheReportIsWrittenInTheJobFolderAndOpened)
{
    Open(kSquare);
    RecordingShellOpen shell;
    EXPECT_FALSE(triangulator_->ShowReport()) << "an empty report writes nothing";
    // Braces mark groups in RTF, so they have to be escaped in the file for the line to read back
    // as it was added.
    triangulator_->AddReportLine("Breakline 12-13 crosses {a} $tab$ point");
    EXPECT_EQ(triangulator_->GetReportFlag(), 1);
    ASSERT_TRUE(triangulator_->ShowReport());
    EXPECT_THAT(shell.OpenedPaths(), ElementsAre((jobFolder_ / "formtri.rtf").string()));
    EXPECT_THAT(UnrtfText(jobFolder_ / "formtri.rtf"), HasSubstr("Breakline 12-13 crosses {a} $tab$ point"));
    triangulator_->ClearReport();
    EXPECT_EQ(triangulator_->GetReportFlag(), 0);
    EXPECT_THAT(triangulator_->ReportLines(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
