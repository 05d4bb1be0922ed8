/*
 * Checks the search that turns ticked text criteria into point numbers, and the opposite function
 * that describes a job's values as range texts. The fixture stores ten points and deletes one, so
 * the results also show that a deleted point is passed over. The filter tests fill a
 * PointRangeCriteria, call FindPointsInRanges and compare the numbers in ascending order. The last
 * test joins both directions by feeding each full range text back as a criterion, which must
 * select every live point.
 */
#include "edit/PointRangeFilter.h"

#include "common/UnitTables.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAreArray;

// The stored value that stands for no value: a field holding it matches null in a criterion and
// shows as Null in a range text.
constexpr double kNull = 1e15;

struct FixturePoint {
    int number;
    double height;
    const char* code;
    const char* layer;
    const char* description;
    int road;
    double chainage;
    double offset;
    double designHeight;
};

// Small job: eastings 100 + number, northings 200 + 2 * number. Point 4 is deleted and would meet
// every criterion.
constexpr FixturePoint kPoints[] = {
    {1, 10.0, "TR1", "0", "kerb", 1, 0.0, -5.0, kNull},
    {2, kNull, "tr2", "0", "", 1, 10.0, 5.0, 12.0},
    {3, 15.5, "A1", "ROAD", "fence", 2, 20.0, kNull, 13.0},
    {4, 15.0, "TR4", "ROAD", "Tree", 2, 20.0, 0.0, 13.0},
    {10, 20.0, "AB", "ROAD", "Tree", 2, kNull, 0.0, kNull},
    {11, 20.0008, "ABC", "0", "tree2", 3, 30.0, 1.0, 14.0},
    {20, 9.9992, "", "0", "", 0, 40.0, 2.0, 15.0},
    {30, kNull, "TR10", "PITS", "gate", 0, 50.0, 3.0, 16.0},
    {35, 25.0, "B", "0", "post", 65535, 60.0, 4.0, 17.0},
    {36, 20.002, "A", "0", "post", 0, 70.0, 5.0, 18.0},
};

// The fixture's numbers without the deleted 4, ascending, since the matcher compares order as well
// as content.
const std::vector<std::int32_t> kLive = {1, 2, 3, 10, 11, 20, 30, 35, 36};

class PointRangeFilterTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        for (const FixturePoint& point : kPoints) {
            PointValues values;
            values.easting = 100.0 + point.number;
            values.northing = 200.0 + 2.0 * point.number;
            values.height = point.height;
            values.code = point.code;
            values.description = point.description;
            values.road = point.road;
            values.chainage = point.chainage;
            values.offset = point.offset;
            values.designHeight = point.designHeight;
            const int layer = store_.FindOrAddLayer(point.layer);
            ASSERT_NE(store_.addpoints(layer, point.number, values, true), kNotFound);
        }
        ASSERT_EQ(store_.DeletePoint(4, true), 0);
    }
};

struct FilterCase {
    const char* name;
    std::vector<std::pair<RangeField, std::string>> ticked;
    std::vector<std::int32_t> selected;
};

TEST_F(PointRangeFilterTest, LivePointsMeetingEveryTickedCriterion)
{
    // The height range 10 ~ 20 takes point 20 at 9.9992 and point 11 at 20.0008 but not point 36
    // at 20.002, so a bound reaches a millimetre further. In natural order digits compare as
    // numbers, so tr1 ~ TR9 takes TR1 and tr2 but not TR10. A? needs exactly two characters and
    // leaves out A and ABC.
    const FilterCase cases[] = {
        {"point number ticked and empty", {{RangeField::PointNumber, ""}}, kLive},
        {"nothing ticked", {}, kLive},
        {"inclusive number ranges",
         {{RangeField::PointNumber, "1~10, 20, 30~35"}},
         {1, 2, 3, 10, 20, 30, 35}},
        {"number range with blanks", {{RangeField::PointNumber, " 11 ~ 30 "}}, {11, 20, 30}},
        {"height null", {{RangeField::Height, "null"}}, {2, 30}},
        {"height NULL in capitals", {{RangeField::Height, " NULL "}}, {2, 30}},
        {"height null or a range within a millimetre",
         {{RangeField::Height, "null, 10 ~ 20"}},
         {1, 2, 3, 10, 11, 20, 30}},
        {"codes beginning TR in any case", {{RangeField::Code, "TR*"}}, {1, 2, 30}},
        {"two-character codes beginning A", {{RangeField::Code, "A?"}}, {3, 10}},
        {"a reversed code range", {{RangeField::Code, "ZZZ~AAA"}}, {}},
        {"codes in natural order", {{RangeField::Code, "tr1 ~ TR9"}}, {1, 2}},
        {"empty codes", {{RangeField::Code, "null"}}, {20}},
        {"a layer", {{RangeField::Layer, "road"}}, {3, 10}},
        {"layers by wildcard", {{RangeField::Layer, "P*, R*"}}, {3, 10, 30}},
        {"descriptions in natural order", {{RangeField::Description, "tree ~ tree9"}}, {10, 11}},
        {"descriptions take no wildcard", {{RangeField::Description, "t*"}}, {}},
        {"empty descriptions", {{RangeField::Description, "Null"}}, {2, 20}},
        {"road numbers unsigned", {{RangeField::RoadNumber, "2, 65535"}}, {3, 10, 35}},
        {"eastings", {{RangeField::Easting, "102.9995 ~ 111"}}, {3, 10, 11}},
        {"northings", {{RangeField::Northing, "260 ~ 1e6"}}, {30, 35, 36}},
        {"chainages and their nulls", {{RangeField::Chainage, "null, 55~70"}}, {10, 35, 36}},
        {"offsets", {{RangeField::Offset, "-5 ~ 0"}}, {1, 10}},
        {"design heights", {{RangeField::DesignHeight, "13~14, null"}}, {1, 3, 10, 11}},
        {"text that is not a number reads as 0", {{RangeField::Offset, "abc"}}, {10}},
        {"criteria together",
         {{RangeField::Code, "TR*"}, {RangeField::Height, "null"}, {RangeField::Layer, "0"}},
         {2}},
    };
    for (const FilterCase& test : cases) {
        SCOPED_TRACE(test.name);
        PointRangeCriteria criteria;
        // Fields not named stay unticked. Ticked fields must all be met, whereas commas within one
        // text offer alternatives. In the last case TR* gives 1, 2 and 30, null heights leave 2
        // and 30, and layer 0 leaves 2.
        for (const auto& [field, text] : test.ticked)
            criteria[field] = {true, text};
        EXPECT_THAT(FindPointsInRanges(store_, criteria, kMetres), ElementsAreArray(test.selected));
    }
}

TEST_F(PointRangeFilterTest, AnUntickedCriterionIsIgnored)
{
    PointRangeCriteria criteria;
    criteria[RangeField::PointNumber] = {false, "1"};
    EXPECT_THAT(FindPointsInRanges(store_, criteria, kMetres), ElementsAreArray(kLive));
}

TEST_F(PointRangeFilterTest, BoundsAreInTheDistanceOutputUnit)
{
    PointRangeCriteria criteria;
    // 49.212598 ft to 65.616798 ft is 15 m to 20 m.
    criteria[RangeField::Height] = {true, "49.2126 ~ 65.6168"};
    // Heights 15.5 and 20.0 lie inside, and 20.0008 is taken by the millimetre allowed at a bound.
    // Read as metres, the same text would select nothing, as the greatest height is 25.
    EXPECT_THAT(FindPointsInRanges(store_, criteria, kDecimalFeet), ElementsAreArray({3, 10, 11}));
}

TEST_F(PointRangeFilterTest, TheFullRangesInTheirFormats)
{
    const RangeTexts texts = FullRangeTexts(store_, kMetres);
    auto text = [&texts](RangeField field) { return texts[RangeIndex(field)]; };
    EXPECT_EQ(text(RangeField::PointNumber), "1 ~ 36");
    EXPECT_EQ(text(RangeField::Easting), "101.000 ~ 136.000");
    EXPECT_EQ(text(RangeField::Northing), "202.000 ~ 272.000");
    EXPECT_EQ(text(RangeField::Height), "9.999 ~ 25.000, Null");
    EXPECT_EQ(text(RangeField::RoadNumber), "0 ~ 65535");
    // Chainages and design heights are padded to eight characters on both sides of the tilde; the
    // other distances are not.
    EXPECT_EQ(text(RangeField::Chainage), "   0.000 ~   70.000, Null");
    EXPECT_EQ(text(RangeField::Offset), "-5.000 ~ 5.000, Null");
    EXPECT_EQ(text(RangeField::DesignHeight), "  12.000 ~   18.000, Null");
    // Natural order puts TR10 after tr2, where a plain character comparison would end the range at
    // tr2. The empty code of point 20 counts as Null, not as the lowest code.
    EXPECT_EQ(text(RangeField::Code), "A ~ TR10, Null");
    EXPECT_EQ(text(RangeField::Layer), "0 ~ ROAD");
    EXPECT_EQ(text(RangeField::Description), "fence ~ tree2, Null");
}

TEST_F(PointRangeFilterTest, TheFullRangeOfOneValueAndOfNone)
{
    // Records with a negative number are deleted points and are left as they were, so their old
    // values must not reach the texts below. One shared value prints without a tilde, and no value
    // at all prints as Null alone.
    for (int k = 0; k < store_.GetCount(); ++k)
        if (store_.GetNumber(k) >= 0) {
            store_.SetRoadNumber(k, 7);
            store_.SetHeight(k, kNull);
            store_.SetLayer(k, static_cast<std::uint16_t>(store_.FindOrAddLayer("ROAD")));
        }
    const RangeTexts texts = FullRangeTexts(store_, kMetres);
    EXPECT_EQ(texts[RangeIndex(RangeField::RoadNumber)], "7");
    EXPECT_EQ(texts[RangeIndex(RangeField::Height)], "Null");
    EXPECT_EQ(texts[RangeIndex(RangeField::Layer)], "ROAD");
}

TEST_F(PointRangeFilterTest, EveryFullRangeTakesEveryLivePointInEveryUnit)
{
    for (const int unit : {kMetres, kDecimalFeet, kLinks, kUsSurveyFeet, kSpanishVaras}) {
        const RangeTexts texts = FullRangeTexts(store_, unit);
        // One field is ticked per search, so a failure names its field. A printed end can round to
        // just inside the value it came from: to three decimals, 9.9992 m is 32.80577 ft and
        // becomes 32.806. The allowance at the bounds has to cover that. Null must be in the text
        // too, or points 2 and 30 would drop out of the height range.
        for (std::size_t field = 0; field < kRangeFieldCount; ++field) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << " field " << field << ": " << texts[field]);
            PointRangeCriteria criteria;
            criteria.fields[field] = {true, texts[field]};
            EXPECT_THAT(FindPointsInRanges(store_, criteria, unit), ElementsAreArray(kLive));
        }
    }
}

}  // namespace
}  // namespace qm::test
