/*
 * Checks the ordered list of profile points, the graph lines drawn from it and the storing of
 * points from its text form. InsertProfilePoint keeps the list sorted, and the section functions
 * rely on that order to collect chainages and line points. Storing does not start from the list
 * but from lines in the format ProfileListLine writes, so a stored point has the rounded values
 * shown and not the full ones.
 */
#include "surface/ProfilePoints.h"
#include "jobdb/PointStore.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm::test {
namespace {

// Puts the point on a straight profile running east from (1000, 2000), so chainage 10 with offset
// -5 lies at (1010, 1995).
std::unique_ptr<ProfilePoint> Point(double chainage, double offset, double height = 0.0)
{
    auto point = std::make_unique<ProfilePoint>();
    point->easting = 1000.0 + chainage;
    point->northing = 2000.0 + offset;
    point->height = height;
    point->chainage = chainage;
    point->offset = offset;
    return point;
}

// Copies the exact values, so a comparison also tells which of two nearly equal points stayed in
// the list.
std::vector<std::pair<double, double>> Places(const ProfilePointList& list)
{
    std::vector<std::pair<double, double>> places;
    for (const auto& point : list)
        places.emplace_back(point->chainage, point->offset);
    return places;
}

TEST(ProfilePointsTest, PointsGoInOrderOfChainageThenOffsetAndDuplicatesAreDropped)
{
    using PlaceList = std::vector<std::pair<double, double>>;
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> inserted;
        PlaceList listed;
        int dropped;
    };
    // Two points are duplicates only if both values agree within 0.001: 10.0004 and 5.0009 against
    // 10 and 5 do, and the earlier point stays. 10.0005 counts as chainage 10 too, but its offset
    // of -2 is new, so it goes in before offset 0 despite its larger chainage, which it keeps.
    const Case cases[] = {
        {"offsets of one chainage", {{10, 5}, {10, -5}, {10, 0}}, {{10, -5}, {10, 0}, {10, 5}}, 0},
        {"chainages", {{20, 0}, {10, 0}, {30, 0}, {15, 0}}, {{10, 0}, {15, 0}, {20, 0}, {30, 0}}, 0},
        {"a duplicate within 0.001", {{10, 5}, {10, -5}, {10.0004, 5.0009}}, {{10, -5}, {10, 5}}, 1},
        {"a chainage within 0.001 joins the section",
         {{10, 0}, {20, 0}, {10.0005, -2}},
         {{10.0005, -2}, {10, 0}, {20, 0}},
         0},
        {"after the last offset, before the next chainage",
         {{10, 0}, {20, 0}, {10, 3}},
         {{10, 0}, {10, 3}, {20, 0}},
         0},
    };
    for (const Case& c : cases) {
        ProfilePointList list;
        int dropped = 0;
        for (const auto& [chainage, offset] : c.inserted)
            dropped += InsertProfilePoint(list, Point(chainage, offset)) ? 0 : 1;
        EXPECT_EQ(Places(list), c.listed) << c.name;
        EXPECT_EQ(dropped, c.dropped) << c.name;
        FreeProfilePointList(list);
        EXPECT_TRUE(list.empty());
    }
}

TEST(ProfilePointsTest, ListLinesReadBackAsShown)
{
    ProfilePoint point;
    point.chainage = 12.34567;
    point.offset = -2.5;
    point.easting = 1000.1234;
    point.northing = 2000.5;
    point.height = 15.0;
    const std::string line = ProfileListLine(point, 0);
    EXPECT_EQ(line, "CH     12.346 Off   -2.500 E 1000.123 N 2000.500 Ht   15.000");
    ProfilePoint read;
    ASSERT_TRUE(ReadProfileListLine(line, read));
    // The line shows three decimals, so 12.34567 comes back as 12.346; the digits beyond them are
    // lost.
    EXPECT_DOUBLE_EQ(read.chainage, 12.346);
    EXPECT_DOUBLE_EQ(read.easting, 1000.123);
    EXPECT_FALSE(ReadProfileListLine("something else", read));
}

TEST(ProfilePointsTest, EqualChainagesOrHeightsDrawOnOneLine)
{
    ProfilePointList list;
    for (const double chainage : {0.0, 10.0, 20.0})
        InsertProfilePoint(list, Point(chainage, 0.0, 5.0));
    // All heights are 5, so the height range is 0 and cannot serve as a divisor; the points still
    // have to come out on one level, at 90 of 100.
    const auto flat = LongSectionLine(list, 210, 100);
    ASSERT_EQ(flat.size(), 3u);
    for (const GraphPoint& p : flat)
        EXPECT_DOUBLE_EQ(p.y, 90.0);
    EXPECT_DOUBLE_EQ(flat[0].x, 10.0);
    // The scale is the chainage range plus 1 over the width: 21 / 210 = 0.1 a unit. Chainage 20 is
    // thus 200 units along, and the left margin of 10 makes it 210.
    EXPECT_DOUBLE_EQ(flat[2].x, 20.0 / (21.0 / 210.0) + 10.0);

    ProfilePointList section;
    InsertProfilePoint(section, Point(50.0, -3.0, 7.0));
    InsertProfilePoint(section, Point(50.0, 4.0, 7.0));
    EXPECT_EQ(CrossSectionChainages(section), std::vector<double>{50.0});
    const auto level = CrossSectionLine(section, 50.0, 100, 100);
    ASSERT_EQ(level.size(), 2u);
    EXPECT_DOUBLE_EQ(level[0].y, 90.0);
    EXPECT_DOUBLE_EQ(level[0].x, 5.0);

    ProfilePointList single;
    // With one point the chainage range is 0 as well, and the point lands on the left margin.
    InsertProfilePoint(single, Point(5.0, 0.0, 1.0));
    const auto one = LongSectionLine(single, 100, 100);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].x, 10.0);
}

TEST(ProfilePointsTest, CrossSectionsAreTheChainagesOffTheCentreLineInListOrder)
{
    ProfilePointList list;
    for (const auto& [chainage, offset] : std::vector<std::pair<double, double>>{
             {0, 0}, {10, -5}, {10, 0}, {10, 5}, {20, 0}, {30, -4}, {30, 4}})
        InsertProfilePoint(list, Point(chainage, offset, chainage / 10.0 + offset));
    // Chainages 0 and 20 have only a point at offset 0 and so are no cross sections. 30 counts
    // although it has no centre point.
    EXPECT_EQ(CrossSectionChainages(list), (std::vector<double>{10.0, 30.0}));
    EXPECT_EQ(CrossSectionLine(list, 30.0, 100, 100).size(), 2u);
    EXPECT_EQ(CrossSectionLine(list, 10.0, 100, 100).size(), 3u);
    // The long section takes the points at offset 0, those at 0, 10 and 20; chainage 30 has none
    // and drops out.
    EXPECT_EQ(LongSectionLine(list, 100, 100).size(), 3u);
}

class ProfileStoreTest : public PointStoreTest {
protected:
    ScriptedUiServices ui_;
};

TEST_F(ProfileStoreTest, PointsAreStoredNumberedUpWithTheValuesShown)
{
    ProfileStoreSettings settings;
    settings.firstNumber = 500;
    settings.road = 2;
    settings.code = "$profile";
    settings.layer = "PROF";
    const std::vector<std::string> lines = {"CH     10.000 Off    0.000 E 1010.000 N 2000.000 Ht    5.125",
                                            "CH     20.000 Off    0.000 E 1020.000 N 2000.000 Ht    6.250",
                                            "CH     30.000 Off    0.000 E 1030.000 N 2000.000 Ht    7.375"};
    EXPECT_EQ(StoreProfilePoints(store_, lines, settings), 3);
    for (int k = 0; k < 3; ++k) {
        // The numbers count up from firstNumber in the order of the lines: 500, 501, 502.
        const auto record = store_.FindByNumber(500 + k);
        ASSERT_NE(record, kNotFound) << k;
        EXPECT_DOUBLE_EQ(store_.GetEasting(record), 1010.0 + 10.0 * k);
        EXPECT_DOUBLE_EQ(store_.GetChainage(record), 10.0 + 10.0 * k);
        EXPECT_EQ(store_.GetCode(record), "$profile");
        EXPECT_EQ(store_.GetRoadNumber(record), 2);
        EXPECT_EQ(store_.GetLayerName(record), "PROF");
        // The lines carry no design height, so the field has to hold the huge value that stands
        // for none.
        EXPECT_GT(store_.GetDesignHeight(record), 1e14);
    }
    EXPECT_DOUBLE_EQ(store_.GetHeight(store_.FindByNumber(501)), 6.25);
}

TEST_F(ProfileStoreTest, AsACrossSectionEveryPointTakesTheChainAndAnOffsetFromTheFirst)
{
    ProfileStoreSettings settings;
    settings.firstNumber = 10;
    settings.asCrossSection = true;
    settings.chain = 100.0;
    settings.startOffset = 2.0;
    const std::vector<std::string> lines = {"CH     10.000 Off    0.000 E 1010.000 N 2000.000 Ht    5.000",
                                            "CH     15.500 Off    0.000 E 1015.500 N 2000.000 Ht    5.000",
                                            "CH     30.000 Off    0.000 E 1030.000 N 2000.000 Ht    5.000"};
    ASSERT_EQ(StoreProfilePoints(store_, lines, settings), 3);
    // Each offset is the line's chainage less the first line's chainage less startOffset: 10 - 10
    // - 2 = -2, 15.5 - 10 - 2 = 3.5 and 30 - 10 - 2 = 18. The Off value in the line plays no part.
    const double offsets[] = {-2.0, 3.5, 18.0};
    for (int k = 0; k < 3; ++k) {
        const auto record = store_.FindByNumber(10 + k);
        EXPECT_DOUBLE_EQ(store_.GetChainage(record), 100.0) << k;
        EXPECT_DOUBLE_EQ(store_.GetOffset(record), offsets[k]) << k;
    }
}

TEST_F(ProfileStoreTest, AdditionStopsAtTheFirstPointRefused)
{
    ProfileStoreSettings settings;
    // The store refuses number 0, so the very first point ends the run: the count returned is 0
    // and the store stays empty.
    settings.firstNumber = 0;
    const std::vector<std::string> lines = {"CH     10.000 Off    0.000 E 1010.000 N 2000.000 Ht    5.000"};
    EXPECT_EQ(StoreProfilePoints(store_, lines, settings), 0);
    EXPECT_EQ(store_.GetCount(), 0);
}

}  // namespace
}  // namespace qm::test
