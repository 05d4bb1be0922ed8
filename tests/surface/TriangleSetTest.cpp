/*
 * Checks how a triangle model keeps slots of three point numbers and reads their positions and
 * heights from the point store. The fixture tests add points to store_, add triangles to model_ by
 * point number, then ask about slots, which count from 0. Record indices given with a triangle are
 * only hints, and the point number decides which record is used. The model's surface type selects
 * which of a point's two heights comes back.
 */
#include "TriangleModelFixture.h"

#include "common/NullValue.h"
#include "surface/StoreRecords.h"
#include "surface/SurfaceRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

TEST(PlaneHeightTest, HeightsOnThePlaneThroughThreePoints)
{
    // On z = x + 2y the point (3, 4) gives 3 + 8 = 11 and (20, -5) gives 20 - 10 = 10, so the
    // plane runs on past its corners. Collinear corners fix no plane, so the result is (3 + 6 + 9)
    // / 3 = 6.
    const struct {
        const char* name;
        double x, y, x1, y1, z1, x2, y2, z2, x3, y3, z3;
        double height;
    } cases[] = {
        {"a corner", 0, 0, 0, 0, 5, 10, 0, 6, 0, 10, 7, 5},
        {"the plane z = x + 2y", 3, 4, 0, 0, 0, 10, 0, 10, 0, 10, 20, 11},
        {"the same corners in the other turn", 3, 4, 0, 0, 0, 0, 10, 20, 10, 0, 10, 11},
        {"outside the triangle", 20, -5, 0, 0, 0, 10, 0, 10, 0, 10, 20, 10},
        {"collinear corners give the mean", 5, 5, 0, 0, 3, 1, 1, 6, 2, 2, 9, 6},
        {"a null corner height", 1, 1, 0, 0, 3, 10, 0, 1e15, 0, 10, 4, 1e15},
        {"a corner height of -2e10", 1, 1, 0, 0, 3, 10, 0, 4, 0, 10, -2e10, 1e15},
    };
    // Doubles near 1e15 lie 0.125 apart, so with this tolerance the null cases pass only on
    // exactly 1e15.
    for (const auto& c : cases)
        EXPECT_NEAR(PlaneHeightAt(c.x, c.y, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2, c.x3, c.y3, c.z3), c.height,
                    1e-9)
            << c.name;
}

TEST(TriangleSetTypeTest, TypesOutsideTheKnownOnesAreNatural)
{
    CTriangleSet model;
    EXPECT_EQ(model.GetSurfaceType(), -1);
    EXPECT_EQ(model.GetSurfaceNumber(), -1);
    for (const auto& [type, kept] : {std::pair{0, 0}, {3, 3}, {4, 4}, {7, 0}, {-2, 0}}) {
        model.SetSurfaceType(type);
        EXPECT_EQ(model.GetSurfaceType(), kept) << type;
    }
}

TEST_F(TriangleModelTest, VertexHeightsFollowTheSurfaceType)
{
    AddPoint(1, 0.0, 0.0, 10.0, 12.5);
    AddPoint(2, 10.0, 0.0, 11.0, 1e15);
    AddPoint(3, 0.0, 10.0, 1e15, 14.0);
    AddPoint(4, 5.0, 5.0, 20.0, 26.0);
    store_.SetAttribute(AddPoint(5, 6.0, 6.0, 20.0, 21.0), 0x02);
    AddTriangle(1, 2, 3);
    AddTriangle(4, 5, 1);
    // A combined surface reads the height, but takes the design height where attribute 0x02 is set
    // (point 5: 21) or the height is null (point 3: 14). Difference is design height minus height,
    // 12.5 - 10 = 2.5 for point 1, and null when either one is null.
    const struct {
        int type;
        std::array<double, 3> first;
        std::array<double, 3> second;
    } cases[] = {
        {kSurfaceNatural, {10.0, 11.0, 1e15}, {20.0, 20.0, 10.0}},
        {kSurfaceContoursOnly, {10.0, 11.0, 1e15}, {20.0, 20.0, 10.0}},
        {kSurfaceDesign, {12.5, 1e15, 14.0}, {26.0, 21.0, 12.5}},
        {kSurfaceCombined, {10.0, 11.0, 14.0}, {20.0, 21.0, 10.0}},
        {kSurfaceDifference, {2.5, 1e15, 1e15}, {6.0, 1.0, 2.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        model_.SetSurfaceType(c.type);
        // A missing height reads as 1e15 here.
        const auto heightsOf = [this](int slot) {
            std::array<double, 3> heights{};
            EXPECT_TRUE(model_.GetTriangleHeights(slot, heights[0], heights[1], heights[2]));
            for (double& height : heights)
                height = IsNullValue(height) ? 1e15 : height;
            return heights;
        };
        EXPECT_EQ(heightsOf(0), c.first);
        EXPECT_EQ(heightsOf(1), c.second);
        EXPECT_EQ(model_.VertexHeight(1, 1), c.second[1]);
    }
}

TEST_F(TriangleModelTest, CachedRecordsAreTrustedOnlyWhileTheyBearTheVertexNumber)
{
    AddPoint(1, 0.0, 0.0, 1.0);
    AddPoint(2, 10.0, 0.0, 2.0);
    AddPoint(3, 0.0, 10.0, 3.0);
    // None of the hints fits its vertex: record 2 belongs to point 3, and 5000 and 0xFFFFFFFF lie
    // past the three records. PointIndex still gives 0, 1 and 2, because a hint that does not
    // match gives way to the point number.
    model_.AddTriangle(1, 2, 3, 2, 5000, 0xFFFFFFFF);
    EXPECT_EQ(model_.PointIndex(0, 0), 0);
    EXPECT_EQ(model_.PointIndex(0, 1), 1);
    EXPECT_EQ(model_.PointIndex(0, 2), 2);
    EXPECT_EQ(model_.IsValid(0), 1);
    double e1, n1, e2, n2, e3, n3;
    ASSERT_TRUE(model_.GetTriangleXY(0, e1, n1, e2, n2, e3, n3));
    EXPECT_EQ(e2, 10.0);

    // A deleted vertex point makes the slot invalid but leaves it live.
    ASSERT_EQ(store_.DeletePoint(3, true), 0);
    // Validity follows the store at the time of the call, so undeleting point 3 is enough to
    // restore it. IsDeleted alone does not show that a slot's points can be read.
    EXPECT_EQ(model_.IsValid(0), 0);
    EXPECT_EQ(model_.IsDeleted(0), 0);
    EXPECT_EQ(model_.PointIndex(0, 2), kNotFound);
    EXPECT_FALSE(model_.GetTriangleXY(0, e1, n1, e2, n2, e3, n3));
    ASSERT_TRUE(store_.UndeletePoint(3));
    EXPECT_EQ(model_.IsValid(0), 1);

    model_.DeleteTriangle(0);
    // -1 means a deleted slot and also one past the end, such as slot 1 below, so a live slot is
    // recognised by 0.
    EXPECT_EQ(model_.IsDeleted(0), -1);
    EXPECT_EQ(model_.IsValid(0), 0);
    EXPECT_EQ(model_.IsDeleted(1), -1);
    EXPECT_EQ(model_.IsValid(-1), 0);
}

TEST_F(TriangleModelTest, ARecordReadingKnowsOnlyThePointsTheStoreHeldWhenItWasMade)
{
    AddPoint(1, 0.0, 0.0, 1.0);
    AddPoint(2, 10.0, 0.0, 2.0);
    // Both readings are made while the store holds two points. Point 3 then becomes record 2,
    // which only the reading made after it finds, so make a reading after adding the points it
    // must know.
    const StoreRecords once(store_, StoreRecords::Reading::Once);
    const StoreRecords direct(store_, StoreRecords::Reading::Direct);
    AddPoint(3, 0.0, 10.0, 3.0);
    for (const StoreRecords* records : {&once, &direct}) {
        EXPECT_EQ(records->Count(), 2);
        EXPECT_EQ(records->Find(2), 1);
        EXPECT_EQ(records->Find(3), kNotFound);
    }
    EXPECT_EQ(StoreRecords(store_, StoreRecords::Reading::Once).Find(3), 2);
}

TEST_F(TriangleModelTest, CornerRunsReadTheValidSlotsThroughCheckedRecords)
{
    AddPoint(1, 0.0, 0.0, 1.0);
    AddPoint(2, 10.0, 0.0, 2.0);
    AddPoint(3, 0.0, 10.0, 3.0);
    // Stale cached records, a deleted slot, a point not in the job, and a valid slot.
    model_.AddTriangle(3, 1, 2, 2, 5000, 0xFFFFFFFF);
    // This slot is deleted below and the next one names point 99, so only slots 0 and 3 yield
    // corners, though Slots() still counts four.
    model_.AddTriangle(1, 2, 3, 0, 1, 2);
    model_.AddTriangle(1, 2, 99, 0, 1, 2);
    model_.AddTriangle(2, 3, 1, 1, 2, 0);
    model_.DeleteTriangle(1);
    const CTriangleSet::CornerRuns runs(model_);
    ASSERT_EQ(runs.Slots(), 4);
    std::vector<CTriangleSet::CornerValues> whole;
    runs.Read(0, 4, whole);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].eastings, (std::array<double, 3>{0.0, 0.0, 10.0}));
    EXPECT_EQ(whole[0].northings, (std::array<double, 3>{10.0, 0.0, 0.0}));
    EXPECT_EQ(whole[0].heights, (std::array<double, 3>{3.0, 1.0, 2.0}));
    EXPECT_EQ(whole[1].heights, (std::array<double, 3>{2.0, 3.0, 1.0}));
    // Runs of slots give the same corners in the same order.
    std::vector<CTriangleSet::CornerValues> pieces;
    // The bounds -1 and 9 lie outside the four slots and are cut to them. Read appends to the
    // vector, so the first call adds slot 0 and the second adds slot 3.
    runs.Read(-1, 2, pieces);
    runs.Read(2, 9, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].heights, whole[0].heights);
    EXPECT_EQ(pieces[1].eastings, whole[1].eastings);
    EXPECT_EQ(model_.ReadAllCorners().size(), 2u);
}

TEST_F(TriangleModelTest, DesignFlagsAskTheDesignSwitchOfTheOtherTypesPoints)
{
    // The switch is bit 0x02, set on points 1 and 2 and, within 0x03, on point 4. Point 3 lacks
    // it, so combined and difference surfaces give 0 for a and d in the first triangle while b
    // stays 1. Natural and design surfaces give 1 regardless.
    store_.SetAttribute(AddPoint(1, 0.0, 0.0, 1.0), 0x02);
    store_.SetAttribute(AddPoint(2, 10.0, 0.0, 1.0), 0x02);
    AddPoint(3, 0.0, 10.0, 1.0);
    store_.SetAttribute(AddPoint(4, 10.0, 10.0, 1.0), 0x03);
    AddTriangle(1, 2, 3);
    AddTriangle(1, 2, 4);
    const struct {
        int type;
        int first;
        int second;
    } cases[] = {{kSurfaceNatural, 1, 1},
                 {kSurfaceDesign, 1, 1},
                 {kSurfaceCombined, 0, 1},
                 {kSurfaceDifference, 0, 1}};
    for (const auto& c : cases) {
        model_.SetSurfaceType(c.type);
        // -1 is neither answer, so a flag the first call left unwritten would fail the checks.
        int a = -1, b = -1, d = -1;
        model_.GetDesignFlags(0, a, b, d);
        EXPECT_EQ(b, 1);
        EXPECT_EQ(a, c.first) << c.type;
        EXPECT_EQ(d, c.first) << c.type;
        model_.GetDesignFlags(1, a, b, d);
        EXPECT_EQ(a, c.second) << c.type;
    }
}

TEST_F(TriangleModelTest, VerticesAreOrderedByEasting)
{
    AddPoint(1, 5.0, 0.0);
    AddPoint(2, 5.0, 10.0);
    AddPoint(3, 5.0, 20.0);
    AddPoint(4, 0.0, 0.0);
    AddPoint(5, 10.0, 5.0);
    AddPoint(6, 3.0, 9.0);
    AddTriangle(1, 2, 3);
    AddTriangle(5, 6, 4);
    AddTriangle(6, 4, 5);
    AddTriangle(4, 5, 6);
    ASSERT_EQ(model_.OrderVertices(), 0);
    std::array<std::int32_t, 3> points{};
    // Three equal eastings: vertices 2 and 3 change places, vertex 1 stays.
    model_.GetTrianglePoints(0, points);
    EXPECT_THAT(points, ElementsAre(1, 3, 2));
    for (int slot = 1; slot < 4; ++slot) {
        model_.GetTrianglePoints(slot, points);
        EXPECT_THAT(points, ElementsAre(4, 6, 5)) << slot;
        // Records count from 0 in the order the points were added, so point 4 is record 3 and
        // point 5 is record 4.
        EXPECT_EQ(model_.PointIndex(slot, 0), 3);
        EXPECT_EQ(model_.PointIndex(slot, 2), 4);
    }
    // Equal eastings are swapped on each pass, so a second pass turns 1, 3, 2 back into 1, 2, 3.
    // Ordering is not repeatable for such a triangle.
    model_.OrderVertices();
    model_.GetTrianglePoints(0, points);
    EXPECT_THAT(points, ElementsAre(1, 2, 3));
}

TEST_F(TriangleModelTest, ATriangleTurningRightIsClockwise)
{
    AddPoint(1, 0.0, 0.0);
    AddPoint(2, 0.0, 10.0);
    AddPoint(3, 10.0, 0.0);
    AddTriangle(1, 2, 3);
    AddTriangle(1, 3, 2);
    AddTriangle(2, 3, 1);
    AddTriangle(3, 2, 1);
    // Going from (0, 0) to (0, 10) and on to (10, 0) turns right. Starting at another vertex, as
    // slot 2 does, keeps the turn, while exchanging two vertices, as in slots 1 and 3, reverses
    // it.
    EXPECT_EQ(model_.IsClockwise(0), 1);
    EXPECT_EQ(model_.IsClockwise(1), 0);
    EXPECT_EQ(model_.IsClockwise(2), 1);
    EXPECT_EQ(model_.IsClockwise(3), 0);
}

TEST_F(TriangleModelTest, ReplacedAndAddedTrianglesFindTheirRecordsByNumber)
{
    AddPoint(1, 0.0, 0.0);
    AddPoint(2, 0.0, 10.0);
    AddPoint(3, 10.0, 0.0);
    AddPoint(4, 10.0, 10.0);
    model_.AddTriangle(1, 2, 3, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(model_.ReplaceTriangle(0, 4, 2, 3), 0);
    EXPECT_EQ(model_.AddTriangleByNumbers(1, 4, 3), 0);
    // 0 comes back for a replaced slot, an added one and a missing one alike, so the result does
    // not tell whether the slot existed.
    EXPECT_EQ(model_.ReplaceTriangle(5, 1, 2, 3), 0) << "a slot that does not exist is left";
    EXPECT_EQ(model_.GetCount(), 2);
    std::array<std::int32_t, 3> points{};
    model_.GetTrianglePoints(0, points);
    EXPECT_THAT(points, ElementsAre(4, 2, 3));
    EXPECT_EQ(model_.PointIndex(0, 0), 3);
    EXPECT_EQ(model_.PointIndex(1, 1), 3);
    const std::uint64_t changes = model_.ChangeCount();
    model_.RefreshAllPointIndices();
    EXPECT_EQ(model_.ChangeCount(), changes);
}

TEST_F(TriangleModelTest, ClearedArraysLeaveNoSlots)
{
    AddPoint(1, 0.0, 0.0);
    AddPoint(2, 0.0, 10.0);
    AddPoint(3, 10.0, 0.0);
    AddTriangle(1, 2, 3);
    model_.ClearArrays();
    EXPECT_EQ(model_.GetCount(), 0);
    EXPECT_EQ(model_.IsDeleted(0), -1);
    EXPECT_EQ(model_.DeleteTriangle(0), 0);
}

TEST_F(TriangleModelTest, ACopyLoadsTheOtherModelsFile)
{
    AddPoint(1, 0.0, 0.0, 1.0);
    AddPoint(2, 0.0, 10.0, 1.0);
    AddPoint(3, 10.0, 0.0, 1.0);
    AddTriangle(1, 2, 3);
    model_.SetSurfaceNumber(7);
    model_.SetSurfaceType(kSurfaceDesign);
    // The surface number is part of the model file's name, so it is set before Save. Saving comes
    // before CopyFrom so that the file already holds the triangle.
    ASSERT_EQ(model_.Save(), 0);
    CTriangleSetEx copy;
    copy.CopyFrom(model_);
    EXPECT_EQ(copy.GetSurfaceNumber(), 7);
    EXPECT_EQ(copy.GetSurfaceType(), kSurfaceDesign);
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.m_breaklineMode, 0);
    copy.SetBreaklineMode();
    EXPECT_EQ(copy.m_breaklineMode, 1);
    copy.ClearBreaklineMode();
    EXPECT_EQ(copy.m_breaklineMode, 0);
}

TEST(TriangleSetPathTest, AJobPathIsTakenFromAJobFile)
{
    CTriangleSet model;
    // The job's name is what follows the dot, so db.north gives north. The model file's extension
    // is M and the number in two digits, so 3 gives M03.
    model.SetJobPathFromFile("/jobs/site/db.north");
    model.SetSurfaceNumber(3);
    EXPECT_EQ(model.GetFolder(), "/jobs/site/");
    EXPECT_EQ(model.GetJob(), "north");
    EXPECT_EQ(model.ModelFilePath(), "/jobs/site/north.M03");
    model.SetSurfaceType(kSurfaceCombined);
    EXPECT_EQ(model.ExchangeFilePath(), "/jobs/site/ctri.north");
}

}  // namespace
}  // namespace qm::test
