/*
 * Checks how contours, triangles and points of a job become vertex arrays for the 3D view. A
 * DrawingMapping3D subtracts an origin and divides by a scale, and the result is stored as x =
 * easting, y = height, z = northing. The contour tests write a contour file and draw from it; the
 * others open a four-point job, give points design heights and build arrays from the document's
 * point store and a triangle set that refers to it. Expected values follow from the mapping, for
 * example (1010 - 1000) / 10 = 1.0.
 */
#include "surface/Scene3DVertices.h"

#include "ContourLinesFixture.h"
#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "surface/SurfaceRecords.h"
#include "surface/TriangleSet.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// The floats are widened to double for the comparison, so an expected value that is not exact in
// binary has to be written as a float: 0.2f matches where 0.2 would not.
std::array<double, 3> VertexOf(const std::vector<float>& vertices, int i)
{
    const auto at = static_cast<std::size_t>(i) * 3;
    return {vertices[at], vertices[at + 1], vertices[at + 2]};
}

using ContourDrawGLTest = ContourLinesTest;

TEST_F(ContourDrawGLTest, EachLineIsAGreenStripAtItsLevel)
{
    FixtureBytes bytes = ContourFileStart();
    ContourLineRecord(bytes, 0, 10.0, true, {}, {{1000.0, 2000.0}, {1010.0, 2000.0}, {1010.0, 2020.0}});
    ContourLineRecord(bytes, 1, 12.0, false, {}, {{1000.0, 2000.0}, {1020.0, 2000.0}});
    WriteContourFile(bytes);
    LineStrips3D strips;
    contours_.DrawGL({1000.0, 10.0, 2000.0, 10.0}, strips);

    EXPECT_EQ(strips.colour, (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    // The strips share one vertex array: the second line starts at vertex 3, after the three of
    // the first.
    EXPECT_EQ(strips.firsts, (std::vector<int>{0, 3}));
    EXPECT_EQ(strips.counts, (std::vector<int>{3, 2}));
    EXPECT_EQ(VertexOf(strips.vertices, 2), (std::array<double, 3>{1.0, 0.0, 2.0}));
    // Vertex 4 is the end of the second line, (1020, 2000) at level 12: 20 / 10, (12 - 10) / 10
    // and 0 / 10.
    EXPECT_EQ(VertexOf(strips.vertices, 4), (std::array<double, 3>{2.0, 0.2f, 0.0}));
}

TEST_F(ContourDrawGLTest, NoContourFileDrawsNothing)
{
    LineStrips3D strips;
    contours_.DrawGL({}, strips);
    EXPECT_EQ(strips.VertexCount(), 0);
    EXPECT_TRUE(ui_.Messages().empty());
}

// In (E, H, N) order the axes are left-handed, so the usual cross product of these two sides is
// (0, -1, 0) and points down. The mirrored one has the opposite sign.
TEST(MirroredNormalTest, ALevelCounterClockwiseTriangleFacesUp)
{
    // (E, H, N): 0,0,0 then east 1 then north 1, counter-clockwise in plan.
    const auto normal = MirroredNormal({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(normal, (std::array<double, 3>{0.0, 1.0, 0.0}));
    // A tiny triangle keeps its unnormalised normal.
    const auto tiny = MirroredNormal({0, 0, 0}, {0.01, 0, 0}, {0, 0, 0.01});
    // The length is the product of the sides, 0.01 * 0.01. That product is rounded, so the
    // comparison allows a few units in the last place.
    EXPECT_DOUBLE_EQ(tiny[1], 0.0001);
}

// The fixture's points 1 (1000, 2000, 10), 2 (1010, 2000, 11), 3 (1010, 2010, 12) and 4 (1000, 2010,
// 13), whose design heights 20 to 23 are taken by points 1 to 3.
class Scene3DVerticesTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        WriteJob(jobFolder_.Path(), "job",
                 {MakeRecord(1, 1000.0, 2000.0, 10.0f), MakeRecord(2, 1010.0, 2000.0, 11.0f),
                  MakeRecord(3, 1010.0, 2010.0, 12.0f), MakeRecord(4, 1000.0, 2010.0, 13.0f)});
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        CPointStore& store = doc_.m_pointStore;
        // Records count from 0, so record 3 is point 4. It gets a design height of 23 but not the
        // 0x02 attribute, and so keeps its height of 13. The heights in effect on a combined
        // surface are 20, 21, 22 and 13.
        for (int record = 0; record < 4; ++record) {
            store.SetDesignHeight(record, 20.0 + record);
            if (record < 3)
                store.SetAttribute(record, 0x02);
        }
        model_.SetPointStore(&store);
        model_.SetJobPath("", jobFolder_.Folder(), "job");
        model_.SetSurfaceNumber(1);
    }
    void TearDown() override
    {
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }

    // The model is given the address of this document's point store. The document is declared
    // first and so is destroyed after the model.
    CQm1Doc doc_;
    CTriangleSet model_;
    // The height origin is 0 and the scale 10, so a design height of 21 is drawn at 2.1.
    const DrawingMapping3D mapping_{1000.0, 0.0, 2000.0, 10.0};
};

TEST_F(Scene3DVerticesTest, ACombinedSurfaceSplitsFullyDesignTrianglesFromTheRest)
{
    model_.SetSurfaceType(kSurfaceCombined);
    // The last three arguments are the records of the three points, each one less than its number.
    model_.AddTriangle(1, 2, 3, 0, 1, 2);
    model_.AddTriangle(1, 3, 4, 0, 2, 3);
    const TriangleArrays3D arrays = BuildTriangleArrays(model_, mapping_);
    ASSERT_EQ(arrays.design.VertexCount(), 3);
    ASSERT_EQ(arrays.other.VertexCount(), 3);
    EXPECT_EQ(VertexOf(arrays.design.vertices, 1), (std::array<double, 3>{1.0, 2.1f, 0.0}));
    // Point 4 puts this triangle among the others, and its corner is drawn at its own height, 13 /
    // 10.
    EXPECT_EQ(VertexOf(arrays.other.vertices, 2), (std::array<double, 3>{0.0, 1.3f, 1.0}));

    model_.SetSurfaceType(kSurfaceNatural);
    const TriangleArrays3D natural = BuildTriangleArrays(model_, mapping_);
    // On a natural surface there is no split: both triangles go into the first set of arrays,
    // whatever attributes their points have.
    EXPECT_EQ(natural.design.VertexCount(), 6);
    EXPECT_EQ(natural.other.VertexCount(), 0);
}

// Slots 0 and 2 yield nothing, one deleted and one with a missing point. If the skipped slots
// shifted the rest, a triangle would get the class or heights of its neighbour, which the two
// height checks would reveal.
TEST_F(Scene3DVerticesTest, DeletedSlotsAndTrianglesOfMissingPointsAreLeftOutWithoutShiftingTheRest)
{
    model_.SetSurfaceType(kSurfaceCombined);
    model_.AddTriangle(1, 2, 4, 0, 1, 3);
    model_.AddTriangle(1, 2, 3, 0, 1, 2);
    model_.AddTriangle(1, 3, 9, 0, 2, 8);
    model_.AddTriangle(1, 3, 4, 0, 2, 3);
    model_.DeleteTriangle(0);
    const TriangleArrays3D arrays = BuildTriangleArrays(model_, mapping_);
    // Slot 1 is the fully design one, slot 3 the other; slot 2's point 9 is not in the job.
    ASSERT_EQ(arrays.design.VertexCount(), 3);
    ASSERT_EQ(arrays.other.VertexCount(), 3);
    EXPECT_EQ(VertexOf(arrays.design.vertices, 2), (std::array<double, 3>{1.0, 2.2f, 1.0}));
    EXPECT_EQ(VertexOf(arrays.other.vertices, 2), (std::array<double, 3>{0.0, 1.3f, 1.0}));
}

TEST_F(Scene3DVerticesTest, AClockwiseTriangleIsDrawnCounterClockwiseWithItsNormalUp)
{
    // In plan this runs (0, 0), (1, 1), (1, 0), which is clockwise; exchanging the last two
    // corners turns it round. Exchanging positions without heights would put 1.2 at point 2.
    model_.AddTriangle(1, 3, 2, 0, 2, 1);
    const TriangleArrays3D arrays = BuildTriangleArrays(model_, mapping_);
    ASSERT_EQ(arrays.design.VertexCount(), 3);
    // Vertices 2 and 3 exchanged, heights (a Natural surface's) with them.
    EXPECT_EQ(VertexOf(arrays.design.vertices, 1), (std::array<double, 3>{1.0, 1.1f, 0.0}));
    EXPECT_EQ(VertexOf(arrays.design.vertices, 2), (std::array<double, 3>{1.0, 1.2f, 1.0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(VertexOf(arrays.design.normals, i)[1], 0.0);
}

TEST_F(Scene3DVerticesTest, PointsAndTheirOneLabelFollowTheViewsSwitches)
{
    CPointStore& store = doc_.m_pointStore;
    store.SetCode(3, "FENCE");
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each case can carry
        // its own change to otherwise default settings.
        void (*set)(ViewDisplaySettings&);
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"no labels", [](ViewDisplaySettings&) {}, {}},
        {"numbers", [](ViewDisplaySettings& d) { d.m_showNumbers = 1; }, {"1", "2", "3", "4"}},
        {"numbers in a range",
         [](ViewDisplaySettings& d) {
             d.m_showNumbers = 1;
             d.m_numbersInRange = 1;
             d.m_numbersFrom = 2;
             d.m_numbersTo = 3;
         },
         {"2", "3"}},
        {"heights of the effective heights in range",
         [](ViewDisplaySettings& d) {
             // The range is tested against the heights in effect, 20, 21, 22 and 13, so point 3
             // drops out. The label text still shows the natural height, which is why 10.00 and
             // 11.00 appear although they lie below 12.5.
             d.m_showHeights = 1;
             d.m_heightsInRange = 1;
             d.m_heightsFrom = 12.5;
             d.m_heightsTo = 21.5;
         },
         {"10.00", "11.00", "13.00"}},
        {"codes in a range",
         [](ViewDisplaySettings& d) {
             d.m_showCodes = 1;
             d.m_codesInRange = 1;
             // Codes compare as text, and FENCE sorts after F and before G.
             d.m_codesFrom = "F";
             d.m_codesTo = "G";
         },
         {"FENCE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewDisplaySettings display;
        c.set(display);
        const PointArrays3D arrays = BuildPointArrays(store, PointLabelRules::Of(display), mapping_);
        // The label switches affect the texts alone; the four points are drawn in each case.
        EXPECT_EQ(arrays.VertexCount(), 4);
        std::vector<std::string> labels;
        for (const PointLabel3D& label : arrays.labels)
            labels.push_back(label.text);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(Scene3DVerticesTest, OnlyPointsOfTheRangeAreDrawnAndDeletedOnesNotAtAll)
{
    CPointStore& store = doc_.m_pointStore;
    ASSERT_EQ(store.DeletePoint(4, true), 0);
    ViewDisplaySettings display;
    display.m_pointsInRange = 1;
    display.m_pointsFrom = 2;
    display.m_pointsTo = 9;
    const PointArrays3D arrays = BuildPointArrays(store, PointLabelRules::Of(display), mapping_);
    // Points 2 and 3 remain: point 1 is below the range and point 4 is deleted, though its number
    // lies within 2 to 9.
    ASSERT_EQ(arrays.VertexCount(), 2);
    // Point 2 at its design height.
    EXPECT_EQ(VertexOf(arrays.vertices, 0), (std::array<double, 3>{1.0, 2.1f, 0.0}));
    const Extents3D extents = PointExtentsWithHeights(store);
    // The extents use natural heights, 12 for point 3 and not its design height of 22. The deleted
    // point 4 would have raised the maximum to 13.
    EXPECT_DOUBLE_EQ(extents.maxH, 12.0);
    EXPECT_DOUBLE_EQ(extents.maxN, 2010.0);
}

}  // namespace
}  // namespace qm::test
