#include "surface/Camera3DFlightPath.h"

#include "jobdb/StringFolder.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

TEST(FlightPathRowsTest, RotationCirclesTheTargetInSixteenViewsAtItsHeight)
{
    const KeyFrame first{{100.0, 0.0, 50.0}, {0.0, 0.0, 5.0}};
    const std::vector<FlightPathRow> rows = RotationRows(first);
    ASSERT_EQ(rows.size(), 16u);
    // The first view stands where the eye stood, at the target's height; the fifth a quarter turn on.
    EXPECT_NEAR(rows[0][0], 100.0, 1e-9);
    EXPECT_NEAR(rows[0][1], 0.0, 1e-9);
    EXPECT_NEAR(rows[4][0], 0.0, 1e-9);
    EXPECT_NEAR(rows[4][1], -100.0, 1e-9);
    for (const FlightPathRow& row : rows) {
        EXPECT_DOUBLE_EQ(row[2], 5.0);
        EXPECT_EQ((std::array<double, 3>{row[3], row[4], row[5]}), (std::array<double, 3>{0.0, 0.0, 5.0}));
    }
}

TEST(FlightPathRowsTest, RotationWithTheEyeAboveTheTargetKeepsTheTargetsPosition)
{
    const KeyFrame first{{10.0, 20.0, 80.0}, {10.0, 20.0, 5.0}};
    for (const FlightPathRow& row : RotationRows(first)) {
        EXPECT_EQ(FlightPathCellText(row[0]), "  10.000");
        EXPECT_EQ(FlightPathCellText(row[1]), "  20.000");
    }
}

// A string of 100 m due north, from 1 (0, 0) at height 10 to 2 (0, 100) at height 30.
class StringRowsTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        ASSERT_NE(Append(1, 0.0, 0.0, 10.0), 0xFFFF);
        ASSERT_NE(Append(2, 0.0, 100.0, 30.0), 0xFFFF);
        folder_.SetPointStore(&store_);
        string_ = folder_.AddString("road", 0, 1);
        folder_.AppendVertex(1, 0);
        folder_.AppendVertex(2, 0);
    }

    CStringFolder folder_;
    int string_ = -1;
};

TEST_F(StringRowsTest, ASmallDistanceIsRaisedToHalfAPercentOfTheString)
{
    const std::vector<FlightPathRow> rows = StringRows(folder_, string_, 0.1);
    ASSERT_EQ(rows.size(), 199u);
    // Row 198 stands at chainage 99 and looks 10 units ahead.
    const FlightPathRow& last = rows[198];
    EXPECT_NEAR(last[1], 99.0, 1e-9);
    EXPECT_NEAR(last[2], 10.0 + 0.2 * 99.0, 1e-9);
    EXPECT_NEAR(last[4], 109.0, 1e-9);
    EXPECT_NEAR(last[5], last[2] + 10.0 * 0.2, 1e-9);
    EXPECT_NEAR(rows[1][1], 0.5, 1e-9);
}

TEST_F(StringRowsTest, ADistanceAboveAFifthOfTheStringGivesFourRows)
{
    const std::vector<FlightPathRow> rows = StringRows(folder_, string_, 60.0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NEAR(rows[3][1], 60.0, 1e-9);
}

TEST(FlightPathListsTest, KeyFramesKeepTheirSixValuesInOrder)
{
    FlightPathLists lists;
    lists.Add({{1, 2, 3}, {4, 5, 6}});
    lists.Add({{7, 8, 9}, {10, 11, 12}});
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists.targetN.GetAt(1), 11.0);
    EXPECT_EQ(lists.At(1).eye, (Position3D{7, 8, 9}));
    lists.RemoveAll();
    EXPECT_EQ(lists.Count(), 0);
    EXPECT_EQ(lists.targetH.GetSize(), 0);
}

}  // namespace
}  // namespace qm::test
