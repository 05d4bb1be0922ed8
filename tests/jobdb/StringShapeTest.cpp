#include "StringGeometryTesting.h"

#include "common/NullValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr double kTight = 1e-6;
// The area between the chord and a quarter circle of radius √50: (π/2 - sin π/2) · 50 / 2.
constexpr double kQuarterSegment = (kPi / 2 - 1) * 25;  // 14.2699082
// Half a circle of radius 5: π · 25 / 2.
constexpr double kHalfCircle = 12.5 * kPi;  // 39.2699082

class StringShapeTest : public StringGeometryTest {
protected:
    void SetUp() override
    {
        StringGeometryTest::SetUp();
        AddSquarePoints();
        // Arc centres for the side from 3 to 4: 7 (5,5) inside, 8 (15,5) outside, 9 (10,5) on it.
        AddPoint(7, 5, 5);
        AddPoint(8, 15, 5);
        AddPoint(9, 10, 5);
        clockwise_ = AddString("1,2,3,4,1");
        anticlockwise_ = AddString("1,4,3,2,1");
        open_ = AddString("1,2,3");
    }

    double Area(int s, int expectedResult)
    {
        double area = -1;
        EXPECT_EQ(strings_.GetArea(s, area), expectedResult);
        return area;
    }

    int clockwise_ = -1;
    int anticlockwise_ = -1;
    int open_ = -1;
};

TEST_F(StringShapeTest, ClosedFlagsNeedThreeVerticesAndAClosureWithinFiveMillimetres)
{
    AddPoint(5, 0, 0.004);
    AddPoint(6, 0, 0.01);
    const int nearlyClosed = AddString("1,2,3,4,5");
    const int gap = AddString("1,2,3,4,6");
    const int there = AddString("1,2,1");
    const int twoVertices = AddString("1,1");
    const int missingEnd = AddString("1,2,3,99");
    strings_.UpdateClosedFlags();
    const CStringStore& store = strings_.GetStore();
    EXPECT_TRUE(store.IsClosed(clockwise_));
    EXPECT_TRUE(store.IsClosed(nearlyClosed));
    EXPECT_TRUE(store.IsClosed(there));
    EXPECT_FALSE(store.IsClosed(open_));
    EXPECT_FALSE(store.IsClosed(gap));
    EXPECT_FALSE(store.IsClosed(twoVertices));
    EXPECT_FALSE(store.IsClosed(missingEnd));
}

TEST_F(StringShapeTest, ExtentsOfResolvedVertices)
{
    AddStraightArcStraightPoints(31);
    const int road = AddString("31,32,+33,34,35,99");
    const int missing = AddString("98,99");
    strings_.ComputeStringExtents();
    EXPECT_EQ(strings_.GetStringMinEasting(road), 0);
    EXPECT_EQ(strings_.GetStringMaxEasting(road), 150);
    EXPECT_EQ(strings_.GetStringMinNorthing(road), -150);
    EXPECT_EQ(strings_.GetStringMaxNorthing(road), 0);
    EXPECT_EQ(strings_.GetStringMaxEasting(clockwise_), 10);
    EXPECT_EQ(strings_.GetStringMinEasting(missing), kNullValue);
    EXPECT_EQ(strings_.GetStringMaxEasting(missing), -kNullValue);
    EXPECT_EQ(strings_.GetStringMinNorthing(missing), kNullValue);
    EXPECT_EQ(strings_.GetStringMaxNorthing(missing), -kNullValue);
    strings_.ClearStringExtents();
    EXPECT_EQ(strings_.GetStringMinEasting(road), kNullValue);
    EXPECT_EQ(strings_.GetStringMaxNorthing(road), -kNullValue);
}

TEST_F(StringShapeTest, ContainsPointInsideOutsideAndOnTheBoundary)
{
    struct Case {
        double e, n;
        int result;
    };
    const std::vector<Case> cases = {{5, 5, 1}, {15, 5, 0}, {10, 5, -1}, {0, 0, -1}, {5, -0.5, 0}};
    for (const int s : {clockwise_, anticlockwise_}) {
        for (const Case& c : cases)
            EXPECT_EQ(strings_.ContainsPoint(s, c.e, c.n), c.result) << s << ": " << c.e << ", " << c.n;
    }
    EXPECT_EQ(strings_.ContainsPoint(open_, 5, 5), 0);
}

TEST_F(StringShapeTest, IntersectLineThroughStraightsAndAnArc)
{
    AddStraightArcStraightPoints(31);
    const int road = AddString("31,32,+33,34,35");
    std::vector<double> eastings;
    std::vector<double> northings;
    // y = -20 meets the circle about (100,-50) of radius 50 at x = 100 ± 40; only (140,-20) lies on
    // the segment and on the arc (bearing 53.1° from the centre, within 0° to 90°).
    EXPECT_EQ(strings_.IntersectLine(road, 100, -20, 200, -20, eastings, northings), 1);
    ASSERT_EQ(eastings.size(), 1u);
    EXPECT_NEAR(eastings[0], 140, kTight);
    EXPECT_NEAR(northings[0], -20, kTight);
    // The line from (50,10) falling 1 in 1 crosses the first straight at (60,0) and the last at
    // (150,-90); it meets the circle at (70,-10) and (140,-80), both off the arc.
    EXPECT_EQ(strings_.IntersectLine(road, 50, 10, 160, -100, eastings, northings), 2);
    ASSERT_EQ(eastings.size(), 2u);
    EXPECT_NEAR(eastings[0], 60, 1e-5);
    EXPECT_NEAR(northings[0], 0, 1e-5);
    EXPECT_NEAR(eastings[1], 150, 1e-5);
    EXPECT_NEAR(northings[1], -90, 1e-5);
    EXPECT_EQ(strings_.IntersectLine(road, -10, 50, 200, 50, eastings, northings), 0);
    EXPECT_TRUE(eastings.empty());
}

TEST_F(StringShapeTest, RotationSense)
{
    struct Case {
        const char* points;
        int sense;
    };
    const std::vector<Case> cases = {
        {"1,2,3,4,1", 1},
        {"1,4,3,2,1", -1},
        {"1,2,99,3,4,1", 1},  // the missing point is passed over
        {"1,2,3", 0},         // open
        // A full circle about 7 from 3 back to 3: the arc decides.
        {"3,+7,3", 1},
        {"3,-7,3", -1},
        // Half a circle about 9 closed by its diameter: two corners make no polygon, the arc decides.
        {"3,+9,4,3", 1},
        {"3,-9,4,3", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strings_.GetRotationSense(AddString(c.points)), c.sense) << c.points;
}

TEST_F(StringShapeTest, AreaOfClosedSquares)
{
    EXPECT_NEAR(Area(clockwise_, 1), 100, kTight);
    EXPECT_NEAR(Area(anticlockwise_, 1), 100, kTight);
}

TEST_F(StringShapeTest, AreaWithAClosureGap)
{
    // Closed 0.01 short of the first point: inexact. The trapezoid of the last side adds
    // (0 - 10) · (0 + 0.01) = -0.1 to the sum 200, so the area is 199.9 / 2.
    AddPoint(5, 0, 0.01);
    EXPECT_NEAR(Area(AddString("1,2,3,4,5"), 0), 99.95, kTight);
    // A gap of 0.1 gives no area.
    AddPoint(6, 0, 0.1);
    EXPECT_EQ(Area(AddString("1,2,3,4,6"), 0), 0);
}

TEST_F(StringShapeTest, AreaWithAnArcSide)
{
    struct Case {
        const char* points;
        double area;
    };
    const std::vector<Case> cases = {
        // Clockwise square, side 3-4 bulging out about 7 (clockwise) or in about 8 (anticlockwise).
        {"1,2,3,+7,4,1", 100 + kQuarterSegment},
        {"1,2,3,-8,4,1", 100 - kQuarterSegment},
        // Anticlockwise square, side 4-3 bulging out about 7 (anticlockwise) or in about 8.
        {"1,4,-7,3,2,1", 100 + kQuarterSegment},
        {"1,4,+8,3,2,1", 100 - kQuarterSegment},
        // A half circle about 9 bulging out.
        {"1,2,3,+9,4,1", 100 + kHalfCircle},
        {"1,4,-9,3,2,1", 100 + kHalfCircle},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Area(AddString(c.points), 1), c.area, kTight) << c.points;
}

TEST_F(StringShapeTest, AreaOfArcsWhoseRadiiDiffer)
{
    // About (5, 5.03) the radii to 3 and 4 are 7.0499 and 7.0923: inexact, the area still given.
    AddPoint(10, 5, 5.03);
    EXPECT_NEAR(Area(AddString("1,2,3,+10,4,1"), 0), 100 + kQuarterSegment, 0.01);
    // About (5, 5.1) they are 7.0007 and 7.1421: no area.
    AddPoint(11, 5, 5.1);
    EXPECT_EQ(Area(AddString("1,2,3,+11,4,1"), 0), 0);
}

TEST_F(StringShapeTest, NoAreaForOpenShortOrIncompleteStrings)
{
    EXPECT_EQ(Area(open_, 0), 0);
    EXPECT_EQ(Area(AddString("1,1"), 0), 0);
    EXPECT_EQ(Area(AddString("1,2,99,3,4,1"), 0), 0);
    EXPECT_EQ(Area(AddString("99,2,3,99"), 0), 0);
}

TEST_F(StringShapeTest, NormalBearings)
{
    struct Case {
        int s;
        int vertex;
        double bearing;
    };
    const std::vector<Case> cases = {
        // Clockwise: the bearing to the next vertex less 1.570795; at the end the last side's
        // bearing (west) less π/2.
        {clockwise_, 0, 0 - 1.570795},
        {clockwise_, 1, kPi / 2 - 1.570795},
        {clockwise_, 4, 3 * kPi / 2 - kPi / 2},
        // Anticlockwise: plus π/2 (from 1 east to 4); at the end the last side (south) less π/2.
        {anticlockwise_, 0, kPi / 2 + kPi / 2},
        {anticlockwise_, 4, kPi - kPi / 2},
        // Open: plus 1.570795; at the end the last side's bearing (east) plus π/2.
        {open_, 0, 0 + 1.570795},
        {open_, 2, kPi / 2 + kPi / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(strings_.GetNormalBearing(c.s, c.vertex), c.bearing, 1e-12) << c.s << " at " << c.vertex;
    EXPECT_EQ(strings_.GetNormalBearing(AddString("1,99"), 0), 0);
}

TEST_F(StringShapeTest, VertexAngles)
{
    struct Case {
        int s;
        int vertex;
        double angle;
    };
    const std::vector<Case> cases = {
        // Clockwise and open strings turn the incoming bearing by 3.14159, not π.
        {clockwise_, 1, 3.14159 - kPi / 2},  // in 0 (north), out π/2
        {clockwise_, 0, 3.14159 - kPi / 2},  // from 4: in 3π/2, out 0
        {clockwise_, 4, 3.14159 - kPi / 2},  // as vertex 0
        {anticlockwise_, 1, kPi / 2},        // out 0 less (in π/2 + π), plus 2π
        {open_, 1, 3.14159 - kPi / 2},      {open_, 0, 0}, {open_, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(strings_.GetVertexAngle(c.s, c.vertex), c.angle, 1e-12) << c.s << " at " << c.vertex;
    // Next to an arc centre, or with a missing point: 0.
    EXPECT_EQ(strings_.GetVertexAngle(AddString("1,2,3,+7,4,1"), 2), 0);
    EXPECT_EQ(strings_.GetVertexAngle(AddString("1,99,3"), 1), 0);
}

TEST_F(StringShapeTest, BisectorBearings)
{
    AddStraightArcStraightPoints(31);
    const int road = AddString("31,32,+33,34,35");
    struct Case {
        int s;
        int vertex;
        double bearing;
    };
    const std::vector<Case> cases = {
        // Clockwise: (ahead + back) / 2 into the square.
        {clockwise_, 1, (kPi / 2 + kPi) / 2},  // ahead east, back south: south-east
        {clockwise_, 0, (0 + kPi / 2) / 2},    // ahead north, back (to 4) east: north-east
        // Anticlockwise: back west (3π/2), ahead north raised to 2π: north-west.
        {anticlockwise_, 1, (3 * kPi / 2 + 2 * kPi) / 2},
        // Next to a clockwise arc centre the bearing to it turns by -π/2 (ahead) or +π/2 (back).
        {road, 1, (3 * kPi / 2 + (kPi - kPi / 2 + 2 * kPi)) / 2},    // back west, ahead east raised
        {road, 3, ((3 * kPi / 2 + kPi / 2) + (kPi + 2 * kPi)) / 2},  // back 2π, ahead south raised
    };
    for (const Case& c : cases)
        EXPECT_NEAR(strings_.GetBisectorBearing(c.s, c.vertex), c.bearing, 1e-12)
            << c.s << " at " << c.vertex;
    // Two vertices from 1 north to 2: the reverse bearing less π/4, the bearing plus π/4.
    const int line = AddString("1,2");
    EXPECT_NEAR(strings_.GetBisectorBearing(line, 0), kPi - kPi / 4, 1e-12);
    EXPECT_NEAR(strings_.GetBisectorBearing(line, 1), kPi / 4, 1e-12);
    EXPECT_EQ(strings_.GetBisectorBearing(AddString("1"), 0), 0);
}

TEST_F(StringShapeTest, EachVertexFunctionRefreshesTheClosedFlagsOnceOnly)
{
    CStringStore& store = strings_.GetStore();
    ASSERT_FALSE(store.IsClosed(clockwise_));
    // The first call of GetVertexAngle finds the square closed.
    EXPECT_NEAR(strings_.GetVertexAngle(clockwise_, 0), 3.14159 - kPi / 2, 1e-12);
    EXPECT_TRUE(store.IsClosed(clockwise_));
    // Later calls use the stored flag: flagged open, vertex 0 has no angle.
    store.SetClosed(clockwise_, false);
    EXPECT_EQ(strings_.GetVertexAngle(clockwise_, 0), 0);
    EXPECT_FALSE(store.IsClosed(clockwise_));
    // GetBisectorBearing and GetNormalBearing refresh on their own first calls.
    strings_.GetBisectorBearing(clockwise_, 1);
    EXPECT_TRUE(store.IsClosed(clockwise_));
    store.SetClosed(clockwise_, false);
    EXPECT_NEAR(strings_.GetBisectorBearing(clockwise_, 1), (kPi + (kPi / 2 + 2 * kPi)) / 2, 1e-12);
    EXPECT_FALSE(store.IsClosed(clockwise_));
    EXPECT_NEAR(strings_.GetNormalBearing(clockwise_, 0), -1.570795, 1e-12);
    EXPECT_TRUE(store.IsClosed(clockwise_));
    // A string flagged closed keeps its flag through later calls, which take its rotation sense
    // without refreshing: 1 2 3 4 is open, but flagged closed its corners 1 2 3 turn clockwise.
    const int unclosed = AddString("1,2,3,4");
    store.SetClosed(unclosed, true);
    EXPECT_NEAR(strings_.GetVertexAngle(unclosed, 1), 3.14159 - kPi / 2, 1e-12);
    EXPECT_NEAR(strings_.GetBisectorBearing(unclosed, 1), (kPi / 2 + kPi) / 2, 1e-12);
    EXPECT_NEAR(strings_.GetNormalBearing(unclosed, 1), kPi / 2 - 1.570795, 1e-12);
    EXPECT_TRUE(store.IsClosed(unclosed));
}

TEST_F(StringShapeTest, LabelPointLiesInsideTheString)
{
    // An L: the square of side 20 without its upper right quarter.
    AddPoint(41, 0, 20);
    AddPoint(42, 10, 20);
    AddPoint(43, 10, 10);
    AddPoint(44, 20, 10);
    AddPoint(45, 20, 0);
    const int shape = AddString("1,41,42,43,44,45,1");
    double e = 0;
    double n = 0;
    ASSERT_EQ(strings_.FindLabelPoint(shape, e, n), 1);
    EXPECT_EQ(strings_.ContainsPoint(shape, e, n), 1) << e << ", " << n;
    // In the square the deepest cells lie at the middle: cells are 10/13 wide, the middle within one.
    ASSERT_EQ(strings_.FindLabelPoint(clockwise_, e, n), 1);
    EXPECT_NEAR(e, 5, 10.0 / 13);
    EXPECT_NEAR(n, 5, 10.0 / 13);
}

TEST_F(StringShapeTest, NoLabelPointWithoutThreeResolvedCorners)
{
    double e = -1;
    double n = -1;
    EXPECT_EQ(strings_.FindLabelPoint(AddString("1,2"), e, n), 0);
    EXPECT_EQ(strings_.FindLabelPoint(AddString("1,99,+7,98"), e, n), 0);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(n, -1);
}

}  // namespace
}  // namespace qm::test
