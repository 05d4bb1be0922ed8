/*
 * Checks rotations, translations and similarities in the plane, first on single points and then on
 * the points of a store. Directions run clockwise from north in radians, and DmsToDirection makes
 * them from angles written as d.mmss. The functions under test yield a PlaneMotion, and
 * MoveSelectedPoints applies one to the selected records, after which the store's orders and
 * extents must fit the new places. The last test compares a similarity with PROJ's cct program,
 * which the shell must be able to start.
 */
#include "edit/PointTransforms.h"

#include "common/AngleConversions.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "jobdb/PointStoreLayout.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// 180 * 3600 / pi, for the rotation that PROJ takes in arc seconds.
constexpr double kArcSecondsPerRadian = 206264.80624709636;

// The points of the worked cases: the pivot 1 at (1000, 2000) with points about it.
//   1 (1000, 2000)  2 (1000, 2010)  3 (1010, 2000)  4 (990, 1990)  5 (1100, 2100)
class PointTransformsTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        for (const auto& [number, easting, northing] : std::vector<std::tuple<int, double, double>>{
                 {1, 1000, 2000}, {2, 1000, 2010}, {3, 1010, 2000}, {4, 990, 1990}, {5, 1100, 2100}})
            ASSERT_NE(Append(number, easting, northing), kNotFound);
    }

    WorldPoint At(int number)
    {
        const std::uint16_t record = store_.FindByNumber(number);
        EXPECT_NE(record, kNotFound) << number;
        return {store_.GetEasting(record), store_.GetNorthing(record)};
    }

    // The records in easting order ascend by easting, and in northing order by northing.
    void ExpectOrdersSorted()
    {
        // GetEastingOrder gives the record at a position in the order, so neighbours are compared
        // by the value behind it. Equal values pass, which the fixture needs: points 1 and 2 share
        // an easting.
        for (int position = 1; position < store_.GetCount(); ++position) {
            EXPECT_LE(store_.GetEasting(store_.GetEastingOrder(position - 1)),
                      store_.GetEasting(store_.GetEastingOrder(position)))
                << "easting order at " << position;
            EXPECT_LE(store_.GetNorthing(store_.GetNorthingOrder(position - 1)),
                      store_.GetNorthing(store_.GetNorthingOrder(position)))
                << "northing order at " << position;
        }
    }
};

TEST_F(PointTransformsTest, MotionsOfTheWorkedCases)
{
    const WorldPoint pivot{1000, 2000};
    struct Case {
        const char* name;
        PlaneMotion motion;
        WorldPoint from;
        WorldPoint to;
    };
    // 45.3 is read as 45 degrees 30 minutes, so the expected place uses 45.5 degrees. Clockwise
    // from north, the easting takes the sine and the northing the cosine: a point 100 m north of
    // the pivot goes to 100 sin 45.5 east and 100 cos 45.5 north of it.
    const Case cases[] = {
        {"90 degrees about P: 10 m north of P goes 10 m east",
         RotationAbout(pivot, DmsToDirection(90.0)),
         {1000, 2010},
         {1010, 2000}},
        {"90 degrees about P: 10 m east of P goes 10 m south",
         RotationAbout(pivot, DmsToDirection(90.0)),
         {1010, 2000},
         {1000, 1990}},
        {"a negative angle turns anticlockwise",
         RotationAbout(pivot, DmsToDirection(-90.0)),
         {1000, 2010},
         {990, 2000}},
        {"45.3000 about P",
         RotationAbout(pivot, DmsToDirection(45.3)),
         {1000, 2100},
         {1000 + 100 * std::sin(45.5 * kPi / 180), 2000 + 100 * std::cos(45.5 * kPi / 180)}},
        {"the pivot stays", RotationAbout(pivot, 1.0), pivot, pivot},
        {"bearing 45.0000 and 14.142: about 10 m east and north",
         Translation(DmsToDirection(45.0), 14.142),
         {500, 600},
         {500 + 14.142 * std::sqrt(0.5), 600 + 14.142 * std::sqrt(0.5)}},
        {"bearing 180 and 5: south", Translation(DmsToDirection(180.0), 5.0), {500, 600}, {500, 595}},
    };
    for (const Case& c : cases) {
        const WorldPoint moved = c.motion.Apply(c.from);
        EXPECT_NEAR(moved.easting, c.to.easting, 1e-5) << c.name;
        EXPECT_NEAR(moved.northing, c.to.northing, 1e-5) << c.name;
    }
    const WorldPoint shifted = Translation(DmsToDirection(45.0), 14.142).Apply({0, 0});
    EXPECT_NEAR(shifted.easting, 10, 1e-3);
    EXPECT_NEAR(shifted.northing, 10, 1e-3);
}

TEST_F(PointTransformsTest, SimilarityTakesTheOldPairOntoTheNewPair)
{
    // In doubled, a step of 100 east and 100 north becomes 200 and 200, which is scale 2 without a
    // turn. In turned, 100 north becomes 50 east, a quarter turn clockwise at scale 0.5.
    const ControlPairs identity{{1000, 2000}, {1100, 2100}, {1000, 2000}, {1100, 2100}};
    const ControlPairs doubled{{1000, 2000}, {1100, 2100}, {5000, 7000}, {5200, 7200}};
    const ControlPairs turned{{1000, 2000}, {1000, 2100}, {0, 0}, {50, 0}};
    for (const WorldPoint& p : {WorldPoint{1000, 2000}, WorldPoint{1234.5, 1987.25}, WorldPoint{-3, 4}}) {
        // SimilarityFrom returns either a motion or the text of a refusal; std::get throws on the
        // text, which fails the test.
        const PlaneMotion same = std::get<PlaneMotion>(SimilarityFrom(identity));
        EXPECT_NEAR(same.Apply(p).easting, p.easting, 1e-9);
        EXPECT_NEAR(same.Apply(p).northing, p.northing, 1e-9);
        const PlaneMotion twice = std::get<PlaneMotion>(SimilarityFrom(doubled));
        // Distances from the first control point must double wherever the point lies. They would
        // not show a wrong turn; the loop over the pairs below does.
        EXPECT_NEAR(DistanceBetween(WorldPoint{5000, 7000}, twice.Apply(p)),
                    2 * DistanceBetween(WorldPoint{1000, 2000}, p), 1e-9);
    }
    // The points of the pairs land on their new places; the first exactly.
    for (const ControlPairs& pairs : {identity, doubled, turned}) {
        const PlaneMotion motion = std::get<PlaneMotion>(SimilarityFrom(pairs));
        EXPECT_EQ(motion.Apply(pairs.old1), pairs.new1);
        EXPECT_NEAR(motion.Apply(pairs.old2).easting, pairs.new2.easting, 1e-9);
        EXPECT_NEAR(motion.Apply(pairs.old2).northing, pairs.new2.northing, 1e-9);
    }
    // North becomes east at half the scale.
    const PlaneMotion half = std::get<PlaneMotion>(SimilarityFrom(turned));
    EXPECT_NEAR(half.rotation, kHalfPi, 1e-15);
    EXPECT_DOUBLE_EQ(half.scale, 0.5);
}

TEST_F(PointTransformsTest, ControlPointsCloserThanAMillimetreAreRefused)
{
    const auto refusal = [](const ControlPairs& pairs) {
        const auto result = SimilarityFrom(pairs);
        return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
    };
    // The limit itself is allowed: 0.0009 apart is refused and 0.001 is not.
    EXPECT_EQ(refusal({{0, 0}, {0.0009, 0}, {0, 0}, {10, 0}}), kOldPointsTooClose);
    EXPECT_EQ(refusal({{0, 0}, {10, 0}, {5, 5}, {5, 5.0009}}), kNewPointsTooClose);
    EXPECT_EQ(refusal({{0, 0}, {0, 0}, {5, 5}, {5, 5}}), kOldPointsTooClose) << "the old pair first";
    EXPECT_EQ(refusal({{0, 0}, {0.001, 0}, {0, 0}, {0, 0.001}}), "") << "1 mm apart is enough";
}

TEST_F(PointTransformsTest, MovesTheSelectedPointsAndKeepsTheOrders)
{
    // d.mmss 90.0000 is a hair short of a right angle: 1e-4" (the conversion's round-up).
    const std::vector<int> selection{1, 2, 3};
    // The count of 3 includes the pivot, which is selected but ends where it was.
    EXPECT_EQ(MoveSelectedPoints(store_, selection, RotationAbout({1000, 2000}, DmsToDirection(90.0))), 3);
    EXPECT_NEAR(At(2).easting, 1010, 1e-6);
    EXPECT_NEAR(At(2).northing, 2000, 1e-6);
    EXPECT_NEAR(At(3).easting, 1000, 1e-6);
    EXPECT_NEAR(At(3).northing, 1990, 1e-6);
    EXPECT_EQ(At(1), (WorldPoint{1000, 2000})) << "the pivot stays";
    EXPECT_EQ(At(4), (WorldPoint{990, 1990})) << "not selected";
    ExpectOrdersSorted();
    // The nearest point is found where the point went.
    const int nearest = store_.FindNearest(1009, 2001);
    // FindNearest returns a position in the easting order, not a record, so GetEastingOrder has to
    // translate it. Before the turn point 3 stood at (1010, 2000), so an order that was not
    // updated could name 3 instead of 2.
    ASSERT_GE(nearest, 0);
    EXPECT_EQ(store_.GetNumber(store_.GetEastingOrder(nearest)), 2);
}

TEST_F(PointTransformsTest, ExtentsFollowPointsThatMovedIn)
{
    EXPECT_EQ(store_.GetMaxEasting(), 1100);
    const std::vector<int> selection{5};
    // Point 5 goes 100 m west, from 1100 to 1000, which leaves point 3 at 1010 as the easternmost.
    // Extents that could only grow would stay at 1100. The greatest northing is still 2100 because
    // 5 keeps it.
    MoveSelectedPoints(store_, selection, Translation(DmsToDirection(270.0), 100.0));
    EXPECT_NEAR(store_.GetMaxEasting(), 1010, 1e-6) << "the extents shrink with the point";
    EXPECT_NEAR(store_.GetMaxNorthing(), 2100, 1e-6);
}

TEST_F(PointTransformsTest, PointsOnLockedLayersStay)
{
    const std::uint16_t record = store_.FindByNumber(3);
    const int layer = store_.SetLayerByName(record, "FENCE");
    ASSERT_GE(layer, 0);
    store_.LockLayer(layer);
    const std::vector<int> selection{2, 3, 4};
    // Direction 0 is north. The locked point is skipped without stopping the move, and the count
    // reports 2 of the 3 selected.
    EXPECT_EQ(MoveSelectedPoints(store_, selection, Translation(0.0, 10.0)), 2);
    EXPECT_EQ(At(3), (WorldPoint{1010, 2000})) << "locked";
    EXPECT_NEAR(At(2).northing, 2020, 1e-9);
    EXPECT_NEAR(At(4).northing, 2000, 1e-9);
}

TEST_F(PointTransformsTest, NumbersWithoutAPointArePassedOver)
{
    ASSERT_EQ(store_.DeletePoint(4, true), 0);
    const int count = store_.GetCount();
    const std::vector<int> selection{2, 4, 999, 5};
    EXPECT_EQ(MoveSelectedPoints(store_, selection, Translation(kHalfPi, 1.0)), 2);
    EXPECT_EQ(store_.GetCount(), count) << "nothing written beyond the records";
    EXPECT_EQ(store_.FindByNumber(4), kNotFound);
    EXPECT_EQ(store_.GetEasting(store_.FindByNumber(4, true)), 990) << "the deleted point stays";
    EXPECT_NEAR(At(2).easting, 1001, 1e-9);
    EXPECT_NEAR(At(5).easting, 1101, 1e-9);
    // Looks at every record, the deleted one included, for coordinates spoilt by a write meant for
    // a number without a point.
    for (int record = 0; record < count; ++record) {
        EXPECT_TRUE(std::isfinite(store_.GetEasting(record)));
        EXPECT_TRUE(std::isfinite(store_.GetNorthing(record)));
    }
}

TEST_F(PointTransformsTest, ALargeSelectionFindsItsPointsAsASmallOneDoes)
{
    // 200 more points, every third deleted; the selection names them all and numbers never used.
    for (int number = 1001; number <= 1200; ++number)
        ASSERT_NE(Append(number, number, -number), kNotFound);
    for (int number = 1001; number <= 1200; number += 3)
        ASSERT_EQ(store_.DeletePoint(number, true), 0);
    std::vector<int> selection{2};
    for (int number = 990; number <= 1210; ++number)
        selection.push_back(number);
    const int count = store_.GetCount();
    // One for point 2, and 200 less the 67 deleted (1001, 1004 and so on to 1199), so 134. Numbers
    // 990 to 1000 and 1201 to 1210 have no point and add nothing.
    EXPECT_EQ(MoveSelectedPoints(store_, selection, Translation(0.0, 1.0)), 1 + 200 - 67);
    EXPECT_EQ(store_.GetCount(), count);
    EXPECT_NEAR(At(2).northing, 2011, 1e-9);
    EXPECT_NEAR(At(1002).northing, -1001, 1e-9);
    EXPECT_EQ(store_.GetNorthing(store_.FindByNumber(1001, true)), -1001) << "deleted";
    EXPECT_EQ(At(1), (WorldPoint{1000, 2000})) << "not selected";
    ExpectOrdersSorted();
}

// PROJ's cct, given the same points and the shift, rotation and scale of the computed motion as a
// two-dimensional Helmert transformation (which turns clockwise by theta, in arc seconds).
std::vector<WorldPoint> CctHelmert(const TempFolder& folder, const std::vector<WorldPoint>& points,
                                   const PlaneMotion& motion)
{
    // PlaneMotion takes its from point onto its to point, whereas the Helmert form turns about the
    // origin and then shifts. x and y are therefore what remains of to after from has been turned
    // and scaled. With from (1000, 2000), to (0, 0), a quarter turn and scale 0.5, c is 0 and s is
    // 0.5, giving x = -1000 and y = 500.
    const double c = std::cos(motion.rotation) * motion.scale;
    const double s = std::sin(motion.rotation) * motion.scale;
    const double x = motion.to.easting - (motion.from.easting * c + motion.from.northing * s);
    const double y = motion.to.northing - (motion.from.northing * c - motion.from.easting * s);
    const std::string input = (folder.Path() / "points.txt").string();
    const std::string output = (folder.Path() / "moved.txt").string();
    {
        // The inner block closes the file, so all of it is written before cct reads it. Seventeen
        // significant digits carry a double without loss, and the two zeros fill the height and
        // time columns.
        std::ofstream file(input);
        for (const WorldPoint& point : points)
            file << FormatC("%.17g %.17g 0 0\n", point.easting, point.northing);
    }
    const std::string command =
        FormatC("cct -d 10 +proj=helmert +x=%.17g +y=%.17g +theta=%.17g +s=%.17g < '%s' > '%s'", x, y,
                motion.rotation * kArcSecondsPerRadian, motion.scale, input.c_str(), output.c_str());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<WorldPoint> moved;
    std::ifstream file(output);
    double easting = 0;
    double northing = 0;
    double height = 0;
    double time = 0;
    // Reading stops at the first line that is not four numbers; the caller compares the sizes to
    // catch a short result.
    while (file >> easting >> northing >> height >> time)
        moved.push_back({easting, northing});
    return moved;
}

TEST_F(PointTransformsTest, SimilarityAgreesWithProjHelmertOnRandomPoints)
{
    std::mt19937_64 random(20261219);
    std::uniform_real_distribution<double> easting(300000, 700000);
    std::uniform_real_distribution<double> northing(6000000, 6100000);
    std::vector<WorldPoint> points(2000);
    for (WorldPoint& point : points)
        point = {easting(random), northing(random)};
    // The old pair is the first two points and the new pair is random, so turn and scale are
    // arbitrary. Braced lists are evaluated from left to right, which keeps the sequence of draws
    // fixed.
    const ControlPairs pairs{
        points[0], points[1], {easting(random), northing(random)}, {easting(random), northing(random)}};
    const PlaneMotion motion = std::get<PlaneMotion>(SimilarityFrom(pairs));
    const std::vector<WorldPoint> expected = CctHelmert(folder_, points, motion);
    ASSERT_EQ(expected.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const WorldPoint moved = motion.Apply(points[i]);
        // A double near 6,000,000 has steps of about 1e-9, so 1e-6 leaves room for rounding in
        // both programs but not for a different formula.
        ASSERT_NEAR(moved.easting, expected[i].easting, 1e-6) << i;
        ASSERT_NEAR(moved.northing, expected[i].northing, 1e-6) << i;
    }
}

}  // namespace
}  // namespace qm::test
