/*
 * Checks the search for the string segment nearest a position, and the pixel rectangle that a
 * string covers on the screen. The tests join numbered points into strings, mostly the corners of
 * a square of side 10: 1 (0,0), 2 (0,10), 3 (10,10) and 4 (10,0). The fixture's search helper
 * first fills the outputs with marker values, so a test can tell an output that was replaced from
 * one that was left alone. Several expectations depend on the order in which strings are added,
 * because a string taken earlier is displaced only under certain conditions. Loops that add
 * strings per case remove the previous ones first, so that those do not compete.
 */
#include "StringGeometryTesting.h"

#include "common/NullValue.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::test {
namespace {

// Far finer than the 0.8 mm and 2 mm gaps that decide between strings below, so a distance taken
// from the wrong string cannot pass.
constexpr double kTight = 1e-9;

// What the search reports, with the segment's details.
struct Hit {
    double distance = 0;
    // Meaningful only when the search took a string; otherwise it still holds what the caller put
    // there.
    NearestSegment found;
    bool enclosing = false;
};

class StringFolderHitTestTest : public StringGeometryTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base fixture's, so it has to be called explicitly, and
        // before any points are added.
        StringGeometryTest::SetUp();
        AddSquarePoints();
    }

    // A string through the listed points (see AddString) with that ID.
    int AddNamed(const std::string& id, const std::string& points)
    {
        const int s = AddString(points);
        strings_.GetStore().SetStringId(s, id);
        return s;
    }

    // The search with found and enclosing filled with values the search must replace or keep.
    Hit Find(double easting, double northing, bool visibleOnly = false)
    {
        Hit hit;
        // None of these markers is a point number, index or direction that the tests expect from a
        // successful search. Enclosing starts as true because false is the answer that would
        // otherwise go unnoticed if the search never wrote it.
        hit.found.stringId = "untouched";
        hit.found.stringIndex = 99;
        hit.found.startPoint = 98;
        hit.found.endPoint = 97;
        hit.found.arcCentrePoint = 96;
        hit.found.arcDirection = 95;
        hit.enclosing = true;
        hit.distance = strings_.FindNearestSegment(easting, northing, hit.found, hit.enclosing, visibleOnly);
        return hit;
    }
};

TEST_F(StringFolderHitTestTest, APositionBeyondEverySegmentFindsNothingAndLeavesFoundAlone)
{
    AddNamed("edge", "1,4");
    AddNamed("lot", "1,2,3,4,1");
    // At (20,20) the perpendicular foot on every side falls at 20, past the side's end at 10. The
    // distance to corner 3, about 14.1, does not count: a segment is in reach only where the foot
    // lies on it.
    const Hit hit = Find(20, 20);
    EXPECT_EQ(hit.distance, kNullValue);
    EXPECT_FALSE(hit.enclosing);
    EXPECT_EQ(hit.found.stringId, "untouched");
    EXPECT_EQ(hit.found.stringIndex, 99);
    EXPECT_EQ(hit.found.startPoint, 98);
    EXPECT_EQ(hit.found.endPoint, 97);
    EXPECT_EQ(hit.found.arcCentrePoint, 96);
    EXPECT_EQ(hit.found.arcDirection, 95);

    // The shorter form of the search keeps the same rule: id and index stay as they were, while
    // enclosing is still reset to false.
    std::string id = "untouched";
    int index = 99;
    bool enclosing = true;
    EXPECT_EQ(strings_.HitTestString(20, 20, id, index, enclosing, false), kNullValue);
    EXPECT_EQ(id, "untouched");
    EXPECT_EQ(index, 99);
    EXPECT_FALSE(enclosing);
}

TEST_F(StringFolderHitTestTest, TheNearestOfTwoStringsIsTaken)
{
    const int bottom = AddNamed("Bottom", "1,4");
    const int top = AddNamed("TOP", "2,3");
    struct Case {
        double northing;
        double distance;
        int index;
        const char* id;
        int start;
        int end;
    };
    // At northing 3 the bottom line is 3 away and the top one 7; at 8 they are 8 and 2. Below the
    // line, at -1, the distance is still positive. The IDs were set as "Bottom" and "TOP" but come
    // back in lower case.
    const Case cases[] = {
        {3, 3, bottom, "bottom", 1, 4},
        {8, 2, top, "top", 2, 3},
        {-1, 1, bottom, "bottom", 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.northing);
        const Hit hit = Find(5, c.northing);
        EXPECT_NEAR(hit.distance, c.distance, kTight);
        EXPECT_EQ(hit.found.stringIndex, c.index);
        EXPECT_EQ(hit.found.stringId, c.id);
        EXPECT_EQ(hit.found.startPoint, c.start);
        EXPECT_EQ(hit.found.endPoint, c.end);
        EXPECT_EQ(hit.found.arcCentrePoint, 0);
        EXPECT_EQ(hit.found.arcDirection, 0);
        EXPECT_FALSE(hit.enclosing);

        std::string id;
        int index = -1;
        bool enclosing = true;
        EXPECT_NEAR(strings_.HitTestString(5, c.northing, id, index, enclosing, false), c.distance, kTight);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(index, c.index);
        EXPECT_FALSE(enclosing);
    }
}

TEST_F(StringFolderHitTestTest, AnEnclosingStringWithinAMillimetreOfTheNearestWins)
{
    // Open strings on the square's bottom side and 0.8 mm and 2 mm above it; the position lies 1 m
    // above that side inside the square.
    AddPoint(11, 0, 0.0008);
    AddPoint(12, 10, 0.0008);
    AddPoint(13, 0, 0.002);
    AddPoint(14, 10, 0.002);
    struct Case {
        const char* roadPoints;
        const char* taken;
        double distance;
        bool enclosing;
    };
    // The lot's bottom side is 1 from the position. A road 0.8 mm above it is nearer at 0.9992,
    // yet the lot wins because it is within a millimetre, and its own distance of 1 is reported.
    // At 2 mm the road's 0.998 is out of that margin, so the road stays and enclosing is false.
    const Case cases[] = {
        {"1,4", "lot", 1, true},
        {"11,12", "lot", 1, true},
        {"13,14", "road", 0.998, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roadPoints);
        strings_.RemoveAllStrings();
        // The road goes in first so that the lot has to displace a string already taken; the next
        // test covers the opposite order.
        AddNamed("road", c.roadPoints);
        AddNamed("lot", "1,2,3,4,1");
        const Hit hit = Find(5, 1);
        EXPECT_EQ(hit.found.stringId, c.taken);
        EXPECT_NEAR(hit.distance, c.distance, kTight);
        EXPECT_EQ(hit.enclosing, c.enclosing);
    }
}

TEST_F(StringFolderHitTestTest, ATieDoesNotDisplaceAnEnclosingStringTakenFirst)
{
    const int lot = AddNamed("lot", "1,2,3,4,1");
    // Both later strings are also exactly 1 away. Neither the open road nor the copy, which
    // encloses the position too, replaces the lot, so among equals the first enclosing string
    // stays.
    AddNamed("road", "1,4");
    AddNamed("copy", "1,2,3,4,1");
    const Hit hit = Find(5, 1);
    EXPECT_EQ(hit.found.stringIndex, lot);
    EXPECT_EQ(hit.found.stringId, "lot");
    EXPECT_NEAR(hit.distance, 1, kTight);
    EXPECT_TRUE(hit.enclosing);
}

TEST_F(StringFolderHitTestTest, AStrictlyNearerStringAfterAnEnclosingOneClearsEnclosing)
{
    AddPoint(21, 2, 0.5);
    AddPoint(22, 8, 0.5);
    AddNamed("lot", "1,2,3,4,1");
    // The inner line passes 0.5 below the position against 1 for the lot's side. Enclosing
    // describes the string finally taken, so the true set for the lot must not survive.
    const int inner = AddNamed("inner", "21,22");
    const Hit hit = Find(5, 1);
    EXPECT_EQ(hit.found.stringIndex, inner);
    EXPECT_NEAR(hit.distance, 0.5, kTight);
    EXPECT_FALSE(hit.enclosing);
}

TEST_F(StringFolderHitTestTest, AHiddenStringIsPassedOverOnlyForVisibleStrings)
{
    const int near = AddNamed("near", "1,4");
    const int far = AddNamed("far", "2,3");
    strings_.GetStore().SetStringVisible(near, 0);
    struct Case {
        bool visibleOnly;
        int index;
        double distance;
    };
    // The hidden line is 3 away and the visible one 7, so the flag alone changes the answer.
    for (const Case& c : {Case{true, far, 7}, Case{false, near, 3}}) {
        SCOPED_TRACE(c.visibleOnly);
        const Hit hit = Find(5, 3, c.visibleOnly);
        EXPECT_EQ(hit.found.stringIndex, c.index);
        EXPECT_NEAR(hit.distance, c.distance, kTight);
    }
}

TEST_F(StringFolderHitTestTest, AClickFarInsideAClosedStringReportsEnclosing)
{
    AddPoint(31, 0, 0);
    AddPoint(32, 0, 100);
    AddPoint(33, 100, 100);
    AddPoint(34, 100, 0);
    AddPoint(35, 200, 0);
    AddPoint(36, 200, 100);
    const int lot = AddNamed("lot", "31,32,33,34,31");
    AddNamed("far", "35,36");
    // The lot's left side is 40 away and its others are 50 or more, while the open line is 160
    // away. Being deep inside does not change the distance, which is still measured to the nearest
    // side.
    const Hit hit = Find(40, 50);
    EXPECT_EQ(hit.found.stringIndex, lot);
    EXPECT_NEAR(hit.distance, 40, kTight);
    EXPECT_TRUE(hit.enclosing);

    // Outside the lot the nearer open string is taken.
    const Hit outside = Find(170, 50);
    EXPECT_EQ(outside.found.stringId, "far");
    EXPECT_FALSE(outside.enclosing);
}

TEST_F(StringFolderHitTestTest, AnEnclosingStringIsFoundEvenWhenEveryFootMissesItsSides)
{
    // A four-pointed star about the origin: from the origin the perpendicular foot on each side lies
    // beyond the inner corner, so no side is in reach, but the star holds the position.
    AddPoint(41, 0, 100);
    AddPoint(42, 10, 10);
    AddPoint(43, 100, 0);
    AddPoint(44, 10, -10);
    AddPoint(45, 0, -100);
    AddPoint(46, -10, -10);
    AddPoint(47, -100, 0);
    AddPoint(48, -10, 10);
    // For the side from 41 (0,100) to 42 (10,10), the foot from the origin falls at 9000/8200,
    // about 1.1 times its length, just past 42. The other sides mirror this.
    const int star = AddNamed("star", "41,42,43,44,45,46,47,48,41");
    const Hit hit = Find(0, 0);
    // Here a null distance does not mean that nothing was found: the index and enclosing are
    // filled in. A caller that tests only the distance would miss this string.
    EXPECT_EQ(hit.distance, kNullValue);
    EXPECT_EQ(hit.found.stringIndex, star);
    EXPECT_TRUE(hit.enclosing);
}

TEST_F(StringFolderHitTestTest, SegmentsNextToAnArcCentreReportTheArc)
{
    AddStraightArcStraightPoints(
        51);  // 51 (0,0), 52 (100,0), centre 53 (100,-50), 54 (150,-50), 55 (150,-150)
    struct Case {
        const char* points;
        double easting;
        double northing;
        int start;
        int end;
        int centre;
        int direction;
    };
    const Case cases[] = {
        {"51,52,+53,54,55", 50, 1, 51, 52, 0, 0},                      // the straight before
        {"51,52,+53,54,55", 101, -20, 52, 54, 53, kArcClockwise},      // tangent point to centre
        {"51,52,+53,54,55", 120, -49, 52, 54, 53, kArcClockwise},      // centre to tangent point
        {"51,52,+53,54,55", 149, -100, 54, 55, 0, 0},                  // the straight after
        {"51,52,-53,54,55", 101, -20, 52, 54, 53, kArcAnticlockwise},  // the other direction
        {"+53,54", 120, -49, 53, 54, 53, kArcClockwise},               // a centre first
        {"52,+53", 101, -20, 52, 53, 53, kArcClockwise},               // a centre last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.points) + " at " + std::to_string(c.easting));
        strings_.RemoveAllStrings();
        AddNamed("road", c.points);
        const Hit hit = Find(c.easting, c.northing);
        EXPECT_NEAR(hit.distance, 1, kTight);
        // Indices start again at 0 once all strings are removed.
        EXPECT_EQ(hit.found.stringIndex, 0);
        EXPECT_EQ(hit.found.startPoint, c.start);
        EXPECT_EQ(hit.found.endPoint, c.end);
        EXPECT_EQ(hit.found.arcCentrePoint, c.centre);
        EXPECT_EQ(hit.found.arcDirection, c.direction);
    }
}

TEST_F(StringFolderHitTestTest, SegmentsWithAMissingPointArePassedOver)
{
    // Neither 1-99 nor 99-4 can be formed, and 1 is not joined to 4 across the gap: that line
    // would be only 1 away, whereas the expected answer is the top edge at 9.
    AddNamed("broken", "1,99,4");
    const int edge = AddNamed("edge", "2,3");
    const Hit hit = Find(5, 1);
    EXPECT_EQ(hit.found.stringIndex, edge);
    EXPECT_NEAR(hit.distance, 9, kTight);
}

TEST_F(StringFolderHitTestTest, SegmentDetailsOfAStringWithAnArcInside)
{
    // 1 (0,0), 2 (0,10), centre 3 (10,10), 4 (10,0): the arc from 2 about 3 to 4.
    AddNamed("lot", "1,2,+3,4");
    struct Case {
        double easting;
        double northing;
        int start;
        int end;
        int centre;
    };
    const Case cases[] = {
        {-1, 5, 1, 2, 0},  // the straight 1-2
        {5, 11, 2, 4, 3},  // tangent point 2 to the centre
        {9, 5, 2, 4, 3},   // the centre to tangent point 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.easting);
        const Hit hit = Find(c.easting, c.northing);
        EXPECT_NEAR(hit.distance, 1, kTight);
        EXPECT_EQ(hit.found.startPoint, c.start);
        EXPECT_EQ(hit.found.endPoint, c.end);
        EXPECT_EQ(hit.found.arcCentrePoint, c.centre);
        // The direction is 0 exactly where no arc centre is reported, so a straight in a string
        // that contains an arc carries no trace of it.
        EXPECT_EQ(hit.found.arcDirection, c.centre == 0 ? 0 : kArcClockwise);
    }
}

TEST_F(StringFolderHitTestTest, TheScreenRectangleHoldsTheVerticesButNotTheArcCentres)
{
    // 2 pixels a metre, the origin at (-5, -5) and a device 100 pixels high: x = (e + 5) * 2 and
    // y = 100 - (n + 5) * 2.
    strings_.SetScreenMapping({-5.0, -5.0, 2.0, 100});
    AddPoint(61, 20, 0.3);
    AddPoint(62, 15.75, 40);
    struct Case {
        const char* points;
        DcRect rect;
    };
    // The rectangles read left, top, right, bottom, with y growing downwards: point 1 maps to (10,
    // 90) and point 3 to (30, 70). Point 62 maps to x 41.5, cut to 41. Centre 61 maps to x 50,
    // which shows as the right edge only when it comes first. "99,1,98" gives a rectangle of no
    // size, but "1" gives an empty one, since the listed vertices are counted before they are
    // resolved.
    const Case cases[] = {
        {"1,2,3,4", {10, 70, 30, 90}},
        {"1,3", {10, 70, 30, 90}},
        {"1,+61,4", {10, 90, 30, 90}},  // the centre far to the east is left out
        {"+61,4,3", {30, 70, 50, 90}},  // a centre first still starts the rectangle
        {"1,99,62", {10, 10, 41, 90}},  // a missing point is passed over; pixels truncated
        {"99,1,98", {10, 90, 10, 90}},  // one resolved vertex
        {"98,99", {}},                  // no resolved vertex
        {"1", {}},                      // fewer than two vertices
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        strings_.RemoveAllStrings();
        const int s = AddNamed("lot", c.points);
        EXPECT_EQ(strings_.GetStringScreenRect(s), c.rect);
    }
}

TEST_F(StringFolderHitTestTest, AHiddenStringOrAnUnknownIndexHasAnEmptyScreenRectangle)
{
    strings_.SetScreenMapping({0.0, 0.0, 1.0, 50});
    const int lot = AddNamed("lot", "1,2,3");
    // One pixel a metre on a device 50 high: x runs from 0 to 10 and y from 50 - 10 = 40 to 50.
    // This shows the rectangle is there before hiding the string empties it.
    EXPECT_EQ(strings_.GetStringScreenRect(lot), (DcRect{0, 40, 10, 50}));
    strings_.GetStore().SetStringVisible(lot, 0);
    EXPECT_EQ(strings_.GetStringScreenRect(lot), DcRect{});
    // Indices below and above the single string give the empty rectangle instead of failing.
    EXPECT_EQ(strings_.GetStringScreenRect(-1), DcRect{});
    EXPECT_EQ(strings_.GetStringScreenRect(7), DcRect{});
}

}  // namespace
}  // namespace qm::test
