#include "StringGeometryTesting.h"

#include "common/NullValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr double kTight = 1e-6;
// The arc of the straight, arc and straight string: radius 50 through 90 degrees.
constexpr double kArcLength = 25 * kPi;        // 50 · π/2 = 78.5398163
constexpr double kArcEnd = 1100 + kArcLength;  // 1178.5398163
constexpr double kRoadEnd = kArcEnd + 100;     // 1278.5398163
const double kRootHalf = std::sqrt(0.5);       // sin 45° = cos 45°

class StringChainageTest : public StringGeometryTest {
protected:
    void SetUp() override
    {
        StringGeometryTest::SetUp();
        AddStraightArcStraightPoints();
        road_ = AddString("1,2,+3,4,5");
        // A right-angled turn to the right: 11 (0,0) east to 12 (100,0), south to 13 (100,-100),
        // no chainage at the start. 14 (50,0) lies back along the first leg.
        AddPoint(11, 0, 0);
        AddPoint(12, 100, 0);
        AddPoint(13, 100, -100);
        AddPoint(14, 50, 0);
        corner_ = AddString("11,12,13");
    }

    struct Found {
        int result;
        double chainage;
        double offset;
    };
    Found ChainageOffset(int s, double e, double n, double left = 5, double right = 5, double origin = 1000,
                         double shift = 0)
    {
        Found found{};
        found.result =
            strings_.GetChainageOffset(s, e, n, left, right, found.chainage, found.offset, origin, shift);
        return found;
    }

    struct Position {
        int result;
        double easting;
        double northing;
    };
    Position PositionAt(int s, double chainage, double offset, bool mitre = false)
    {
        Position position{};
        position.result =
            strings_.GetPositionAtChainage(s, chainage, offset, position.easting, position.northing, mitre);
        return position;
    }

    int road_ = -1;
    int corner_ = -1;
};

TEST_F(StringChainageTest, VertexChainagesAddStraightsAndArcsFromTheFirstPointsChainage)
{
    EXPECT_DOUBLE_EQ(strings_.GetVertexChainage(road_, 0), 1000);
    EXPECT_NEAR(strings_.GetVertexChainage(road_, 1), 1100, kTight);
    EXPECT_EQ(strings_.GetVertexChainage(road_, 2), 0) << "an arc centre has no chainage";
    EXPECT_NEAR(strings_.GetVertexChainage(road_, 3), kArcEnd, kTight);
    EXPECT_NEAR(strings_.GetVertexChainage(road_, 4), kRoadEnd, kTight);
    EXPECT_NEAR(strings_.GetStringLength(road_), 100 + kArcLength + 100, kTight);
    // A null chainage at the start counts as 0.
    EXPECT_NEAR(strings_.GetVertexChainage(corner_, 2), 200, kTight);
}

TEST_F(StringChainageTest, AFullCircleArcAddsItsCircumference)
{
    // 2 (100,0) about 3 (100,-50) back to 2: ends in one direction count as a full turn.
    const int circle = AddString("1,2,+3,2");
    EXPECT_NEAR(strings_.GetVertexChainage(circle, 3), 1100 + 100 * kPi, kTight);
}

TEST_F(StringChainageTest, MissingPointsAddNothingAndAMissingFirstPointGivesZero)
{
    const int gap = AddString("11,12,99,13");
    EXPECT_NEAR(strings_.GetVertexChainage(gap, 2), 100, kTight);
    EXPECT_NEAR(strings_.GetVertexChainage(gap, 3), 100, kTight);
    const int headless = AddString("99,11,12");
    EXPECT_EQ(strings_.GetVertexChainage(headless, 2), 0);
    EXPECT_EQ(strings_.GetStringLength(headless), 0);
}

TEST_F(StringChainageTest, ChainageAndOffsetOnEachPieceOfTheString)
{
    struct Case {
        const char* where;
        double e, n;
        double chainage, offset;
    };
    const std::vector<Case> cases = {
        // On the first straight, 2 to the left (north) of chainage 1050.
        {"first straight", 50, 2, 1050, -2},
        // 48 from the centre at bearing 45°: 2 inside the clockwise arc (to the right), at
        // 1100 + 50 · π/4 = 1139.2699082.
        {"arc", 100 + 48 * kRootHalf, -50 + 48 * kRootHalf, 1100 + 12.5 * kPi, 2},
        // 50 along the last straight (heading south), 3 to the west, which is its right.
        {"last straight", 147, -100, kArcEnd + 50, 3},
        // 101.5 along the last straight, within the 2 allowed beyond its end; 1 east is left.
        {"beyond the end", 151, -151.5, kArcEnd + 101.5, -1},
    };
    for (const Case& c : cases) {
        const Found found = ChainageOffset(road_, c.e, c.n);
        EXPECT_EQ(found.result, 1) << c.where;
        EXPECT_NEAR(found.chainage, c.chainage, kTight) << c.where;
        EXPECT_NEAR(found.offset, c.offset, kTight) << c.where;
    }
}

TEST_F(StringChainageTest, ChainageOffsetAndPositionOnAnAnticlockwiseArc)
{
    // Reversed, from 5 (chainage 0) north to 4, then anticlockwise about 3 from bearing 90° to 0°.
    // 48 from the centre at bearing 45° lies 45° round the arc, 2 inside it (to the left):
    // chainage 100 + 50 · π/4 = 139.2699082, offset -2.
    const int reversed = AddString("5,4,-3,2,1");
    const Found found = ChainageOffset(reversed, 100 + 48 * kRootHalf, -50 + 48 * kRootHalf, 5, 5, 0);
    EXPECT_EQ(found.result, 1);
    EXPECT_NEAR(found.chainage, 100 + 12.5 * kPi, kTight);
    EXPECT_NEAR(found.offset, -2, kTight);
    // And back: the radius becomes 50 + (-2).
    const Position position = PositionAt(reversed, 100 + 12.5 * kPi, -2);
    EXPECT_EQ(position.result, 1);
    EXPECT_NEAR(position.easting, 100 + 48 * kRootHalf, kTight);
    EXPECT_NEAR(position.northing, -50 + 48 * kRootHalf, kTight);
}

TEST_F(StringChainageTest, ChainageOriginAndOffsetShiftMoveTheAnswer)
{
    // chainage = origin - start chainage + found chainage: 250 - 1000 + 1050; offset -2 - 0.5.
    const Found found = ChainageOffset(road_, 50, 2, 5, 5, 250, 0.5);
    EXPECT_EQ(found.result, 1);
    EXPECT_NEAR(found.chainage, 300, kTight);
    EXPECT_NEAR(found.offset, -2.5, kTight);
}

TEST_F(StringChainageTest, ChainageAndOffsetAtTheOutsideOfACorner)
{
    // (103, 3) lies between the left normals (north and east) of the turn at 12: the corner's
    // chainage 100 and the distance 3·√2 on the left.
    const Found found = ChainageOffset(corner_, 103, 3, 5, 5, 0);
    EXPECT_EQ(found.result, 1);
    EXPECT_NEAR(found.chainage, 100, kTight);
    EXPECT_NEAR(found.offset, -3 * std::sqrt(2.0), kTight);
}

TEST_F(StringChainageTest, ProjectionLimitsBeforeTheStartAndBeyondTheEnd)
{
    // 8 before the start of the first segment (up to 10 allowed), 1 to the left.
    const Found before = ChainageOffset(corner_, -8, 1, 5, 5, 0);
    EXPECT_EQ(before.result, 1);
    EXPECT_NEAR(before.chainage, -8, kTight);
    EXPECT_NEAR(before.offset, -1, kTight);
    // 11 before the start: not on the first segment, and 111 off the second.
    EXPECT_EQ(ChainageOffset(corner_, -11, 0, 5, 5, 0).result, -1);
    // 2.5 beyond the end of the last segment (2 allowed).
    EXPECT_EQ(ChainageOffset(road_, 150, -152.5).result, -1);
    // Before the start of a segment that an arc follows: not taken, even within 10.
    EXPECT_EQ(ChainageOffset(road_, -8, 1).result, -1);
}

TEST_F(StringChainageTest, APointOutsideTheWidthsIsNotFound)
{
    const int line = AddString("11,12");
    // 3 to the left of the line with a left width of 2.
    const Found outside = ChainageOffset(line, 50, 3, 2, 2, 0);
    EXPECT_EQ(outside.result, -1);
    EXPECT_EQ(outside.chainage, -1e10);
    EXPECT_EQ(outside.offset, -1e10);
    // With a left width of 4 it is found.
    const Found inside = ChainageOffset(line, 50, 3, 4, 2, 0);
    EXPECT_EQ(inside.result, 1);
    EXPECT_NEAR(inside.chainage, 50, kTight);
    EXPECT_NEAR(inside.offset, -3, kTight);
}

TEST_F(StringChainageTest, ChainageOffsetPassesOverMissingPoints)
{
    // The first segment is found although the rest of the string cannot be formed.
    const Found found = ChainageOffset(AddString("11,12,99,13"), 50, -2, 5, 5, 0);
    EXPECT_EQ(found.result, 1);
    EXPECT_NEAR(found.chainage, 50, kTight);
    EXPECT_NEAR(found.offset, 2, kTight);
    const Found none = ChainageOffset(AddString("98,99"), 50, -2);
    EXPECT_EQ(none.result, -1);
    EXPECT_EQ(none.chainage, -1e10);
    const Found empty = ChainageOffset(strings_.AddString("empty", 0, 1), 50, -2);
    EXPECT_EQ(empty.result, -1);
    EXPECT_EQ(empty.offset, -1e10);
}

TEST_F(StringChainageTest, PositionOnEachPieceOfTheString)
{
    struct Case {
        const char* where;
        double chainage, offset;
        double e, n;
    };
    const std::vector<Case> cases = {
        // 50 along the first straight, 2 to the right (south).
        {"first straight", 1050, 2, 50, -2},
        // Before the start the first straight goes on backwards: 10 west, 1 to the left (north).
        {"before the start", 990, -1, -10, 1},
        // Half way round the arc (bearing 45° from the centre), radius 50 - 2.
        {"arc", 1100 + 12.5 * kPi, 2, 100 + 48 * kRootHalf, -50 + 48 * kRootHalf},
        // The arc's end (bearing 90°), 2 towards the centre.
        {"arc end", kArcEnd, 2, 148, -50},
        // 50 along the last straight heading south, 3 to the right (west).
        {"last straight", kArcEnd + 50, 3, 147, -100},
        // Beyond the end the last straight goes on: 10 past point 5.
        {"beyond the end", kRoadEnd + 10, 0, 150, -160},
    };
    for (const Case& c : cases) {
        const Position position = PositionAt(road_, c.chainage, c.offset);
        EXPECT_EQ(position.result, 1) << c.where;
        EXPECT_NEAR(position.easting, c.e, kTight) << c.where;
        EXPECT_NEAR(position.northing, c.n, kTight) << c.where;
    }
}

TEST_F(StringChainageTest, PositionAtACornerLiesOnTheBisector)
{
    struct Case {
        double offset;
        bool mitre;
        double e, n;
    };
    // The right turn at 12 (100,0) from east to south: the right bisector points south-west.
    const std::vector<Case> cases = {
        // Without mitre the offset is measured along the bisector: 2 at 225°.
        {2, false, 100 - std::sqrt(2.0), -std::sqrt(2.0)},
        // With mitre it is divided by cos 45°, so the two offset lines meet: (98, -2).
        {2, true, 98, -2},
        // On the left, outside the turn: (102, 2).
        {-2, true, 102, 2},
    };
    for (const Case& c : cases) {
        const Position position = PositionAt(corner_, 100, c.offset, c.mitre);
        EXPECT_EQ(position.result, 1) << c.offset << " mitre " << c.mitre;
        EXPECT_NEAR(position.easting, c.e, kTight) << c.offset << " mitre " << c.mitre;
        EXPECT_NEAR(position.northing, c.n, kTight) << c.offset << " mitre " << c.mitre;
    }
}

TEST_F(StringChainageTest, AMitreAtACornerThatFoldsBackFails)
{
    // 11 (0,0) to 12 (100,0) and back to 14 (50,0).
    const int folded = AddString("11,12,14");
    EXPECT_EQ(PositionAt(folded, 100, 2, true).result, -1);
    // Without mitre the offset goes along the bisector of the folded corner, which carries on
    // along the first leg (90° + 90° - 180°/2 = 90°): 2 east of the corner.
    const Position plain = PositionAt(folded, 100, 2, false);
    EXPECT_EQ(plain.result, 1);
    EXPECT_NEAR(plain.easting, 102, kTight);
    EXPECT_NEAR(plain.northing, 0, kTight);
}

TEST_F(StringChainageTest, TheEndOfAClosedStringIsItsStart)
{
    // A clockwise square of side 10 starting at chainage 100: its end (140) is its start, where
    // the mitred offset 1 to the right lies inside the first corner at (1, 1).
    AddPoint(21, 0, 0, 1e15, 100);
    AddPoint(22, 0, 10);
    AddPoint(23, 10, 10);
    AddPoint(24, 10, 0);
    const int square = AddString("21,22,23,24,21");
    for (const double chainage : {100.0, 140.0}) {
        const Position position = PositionAt(square, chainage, 1, true);
        EXPECT_EQ(position.result, 1) << chainage;
        EXPECT_NEAR(position.easting, 1, kTight) << chainage;
        EXPECT_NEAR(position.northing, 1, kTight) << chainage;
    }
}

TEST_F(StringChainageTest, PositionBeyondAStringThatEndsWithAnArc)
{
    const int arc = AddString("1,2,+3,4");
    const Position within = PositionAt(arc, kArcEnd + 0.0005, 0);
    EXPECT_EQ(within.result, 1);
    EXPECT_NEAR(within.easting, 150, 1e-3);
    const Position beyond = PositionAt(arc, kArcEnd + 0.01, 0);
    EXPECT_EQ(beyond.result, -1);
    EXPECT_EQ(beyond.easting, 1e20);
    EXPECT_EQ(beyond.northing, 1e20);
}

TEST_F(StringChainageTest, PositionReportsAMissingFirstPoint)
{
    const Position position = PositionAt(AddString("99,11,12"), 50, 0);
    EXPECT_EQ(position.result, 0);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"First point in string is not in database"});
}

TEST_F(StringChainageTest, PositionReportsAnInvalidStartChainageAndStartsAtZero)
{
    store_.SetChainage(store_.FindByNumber(11), std::numeric_limits<double>::quiet_NaN(), false);
    const Position position = PositionAt(AddString("11,12"), 50, 0);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"point 11 has invalid chainage"});
    EXPECT_EQ(position.result, 1);
    EXPECT_NEAR(position.easting, 50, kTight);
    EXPECT_NEAR(position.northing, 0, kTight);
}

TEST_F(StringChainageTest, PositionFailsQuietlyOnShortStringsAndMissingPointsOnTheWay)
{
    const Position single = PositionAt(AddString("11"), 0, 0);
    EXPECT_EQ(single.result, -1);
    EXPECT_EQ(single.easting, 1e20);
    EXPECT_EQ(single.northing, 1e20);
    const int gap = AddString("11,12,99,13");
    EXPECT_EQ(PositionAt(gap, 50, 0).result, 1);
    EXPECT_EQ(PositionAt(gap, 150, 0).result, -1);
    EXPECT_EQ(PositionAt(road_, std::numeric_limits<double>::quiet_NaN(), 0).result, -1);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(StringChainageTest, FindArcAtChainage)
{
    struct Case {
        double chainage;
        int result;
        int centre;
    };
    const std::vector<Case> cases = {
        {1050, -1, 0},             // on the first straight
        {1100, -1, 0},             // the straight ends there, before the arc's start + 0.001
        {1150, 1, 3},              // on the clockwise arc about 3
        {kArcEnd + 0.0005, 1, 3},  // within 0.001 of the arc's end
        {1200, -1, 0},             // on the last straight
        {1300, 0, 0},              // beyond the string
    };
    for (const Case& c : cases) {
        int centre = -5;
        EXPECT_EQ(strings_.FindArcAtChainage(road_, c.chainage, centre), c.result) << c.chainage;
        EXPECT_EQ(centre, c.centre) << c.chainage;
    }
    // An arc at the string's start (2 has no chainage) holds chainages only from 0.001 on; before
    // that the straight after it, which ends later, comes first.
    const int arcFirst = AddString("2,+3,4,5");
    int start = -5;
    EXPECT_EQ(strings_.FindArcAtChainage(arcFirst, 0.0005, start), -1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(strings_.FindArcAtChainage(arcFirst, 0.002, start), 1);
    EXPECT_EQ(start, 3);
    // Reversed (5 to 1, starting at chainage 0), the arc about 3 turns anticlockwise from 100 on.
    int centre = 0;
    EXPECT_EQ(strings_.FindArcAtChainage(AddString("5,4,-3,2,1"), 120, centre), -1);
    EXPECT_EQ(centre, 3);
}

TEST_F(StringChainageTest, HeightAtDistanceAlongStraightsAndArcs)
{
    struct Case {
        double distance;
        double height;
    };
    const std::vector<Case> cases = {
        {0, 10},
        {50, 15},                                             // half way from 10 to 20
        {100 + kArcLength / 2, 25},                           // half way round the arc, from 20 to 30
        {100 + kArcLength + 25, 32.5},                        // a quarter of the way from 30 to 40
        {278.5, 30 + 10 * (278.5 - 100 - kArcLength) / 100},  // 39.9960184, just short of the end
    };
    for (const Case& c : cases)
        EXPECT_NEAR(strings_.GetHeightAtDistance(road_, c.distance), c.height, kTight) << c.distance;
    EXPECT_EQ(strings_.GetHeightAtDistance(road_, 279), kNullValue) << "beyond the end";
    EXPECT_EQ(strings_.GetHeightAtDistance(road_, -1), kNullValue) << "before the start";
}

TEST_F(StringChainageTest, HeightAtDistancePassesOverShortSegments)
{
    // 7 stands on 1 with another height: the segment from 7 to 1 has no length and no height.
    AddPoint(7, 0, 0, 99);
    EXPECT_NEAR(strings_.GetHeightAtDistance(AddString("7,1,2"), 0), 10, kTight);
}

TEST_F(StringChainageTest, HeightAtDistanceIsNullWhenAPointOrHeightIsMissing)
{
    EXPECT_EQ(strings_.GetHeightAtDistance(AddString("1,99,2"), 10), kNullValue);
    const int gap = AddString("1,2,99");
    EXPECT_NEAR(strings_.GetHeightAtDistance(gap, 50), 15, kTight);
    EXPECT_EQ(strings_.GetHeightAtDistance(gap, 150), kNullValue);
    // 8 has no height: the height between 2 and 8 is unknown.
    AddPoint(8, 200, 0);
    EXPECT_EQ(strings_.GetHeightAtDistance(AddString("2,8"), 50), kNullValue);
}

}  // namespace
}  // namespace qm::test
