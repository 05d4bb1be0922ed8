/*
 * Exercises the logic behind editing a point: the screen order of the coordinates, the attribute
 * bits behind the check boxes, writing edited fields to the store and stepping between live
 * points. The order and check box tests call plain functions on values, while the writing and
 * stepping tests run on a point store. A write test copies the fields read in SetUp, changes some
 * and passes them back with the coordinates first loaded, which the write needs to tell a real
 * move from rounding. A null height or coordinate is given as 1e15 throughout.
 */
#include "edit/PointEditing.h"

#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::test {
namespace {

// --- Coordinate order ---------------------------------------------------------------------------

TEST(PointEditingOrder, TheOrderPutsEastingOrNorthingFirstAndMapsBack)
{
    // Order 0 alone shows the easting first; 1 and values out of range such as -1 and 2 all show
    // the northing first.
    const struct {
        int order;
        const char* first;
        const char* second;
        double shownFirst;
    } cases[] = {{0, "Easting", "Northing", 100.0},
                 {1, "Northing", "Easting", 200.0},
                 {-1, "Northing", "Easting", 200.0},
                 {2, "Northing", "Easting", 200.0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.order);
        EXPECT_STREQ(FirstCoordinateLabel(test.order), test.first);
        EXPECT_STREQ(SecondCoordinateLabel(test.order), test.second);
        const ScreenCoordinates shown = ToScreenOrder(test.order, 100.0, 200.0);
        EXPECT_EQ(shown.first, test.shownFirst);
        // The two inputs add up to 300, so the second value must be whichever of 100 and 200 was
        // not shown first.
        EXPECT_EQ(shown.second, 300.0 - test.shownFirst);
        double easting = 0.0;
        double northing = 0.0;
        FromScreenOrder(test.order, shown, easting, northing);
        EXPECT_EQ(easting, 100.0);
        EXPECT_EQ(northing, 200.0);
    }
}

// The easting is tested first, so when both are missing the message asks for the easting. A large
// negative value such as -1e15 counts as missing too.
TEST(PointEditingOrder, AMissingCoordinateIsNamedEastingFirst)
{
    EXPECT_EQ(FindMissingCoordinate(1.0, 2.0), MissingCoordinate::None);
    EXPECT_EQ(FindMissingCoordinate(1e15, 2.0), MissingCoordinate::Easting);
    EXPECT_EQ(FindMissingCoordinate(1e15, 1e15), MissingCoordinate::Easting);
    EXPECT_EQ(FindMissingCoordinate(-3.0, -1e15), MissingCoordinate::Northing);
    EXPECT_EQ(MissingCoordinateMessage(MissingCoordinate::Easting), "Please enter the easting.");
    EXPECT_EQ(MissingCoordinateMessage(MissingCoordinate::Northing), "Please enter the northing.");
    EXPECT_EQ(MissingCoordinateMessage(MissingCoordinate::None), "");
}

// --- Attribute check boxes ----------------------------------------------------------------------

TEST(PointEditingChecks, TheCheckBoxesReadTheAttributeBits)
{
    // The second check needs 0x02 and 0x04 together, so 0x06 ticks it and neither bit alone does.
    // 0x9F also sets 0x80, which must not disturb the four checks.
    const struct {
        std::uint8_t attribute;
        PointChecks checks;
    } cases[] = {
        {0x00, {false, false, false, false}}, {0x01, {true, false, false, false}},
        {0x02, {false, false, false, false}},  // design height alone is not "in combined"
        {0x04, {false, false, false, false}}, {0x06, {false, true, false, false}},
        {0x08, {false, false, true, false}},  {0x10, {false, false, false, true}},
        {0x9F, {true, true, true, true}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.attribute));
        EXPECT_EQ(ChecksFromAttribute(test.attribute), test.checks);
    }
}

TEST(PointEditingChecks, TheAttributeFollowsTheChecksAndTheHeightsPresent)
{
    const PointChecks none;
    const PointChecks designInCombined{false, true, false, false};
    const PointChecks all{true, true, true, true};
    // 0x04 comes from the presence of both heights, not from a check. 0x02 is set when the design
    // height stands alone, or when both heights are there and the second check is ticked. With
    // everything present and ticked the sum is 0x01 + 0x02 + 0x04 + 0x08 + 0x10 = 0x1F; without
    // heights 0x02 and 0x04 fall away, leaving 0x19. The heights -5.0 and 0.0 count as present.
    const struct {
        const char* name;
        PointChecks checks;
        double height;
        double designHeight;
        std::uint8_t expected;
    } cases[] = {
        {"no heights", none, 1e15, 1e15, 0x00},
        {"height only", none, 10.0, 1e15, 0x00},
        {"both heights", none, 10.0, 11.0, 0x04},
        {"both heights, design in combined", designInCombined, 10.0, 11.0, 0x06},
        {"design height only", none, 1e15, 11.0, 0x02},
        {"design in combined without a design height", designInCombined, 10.0, 1e15, 0x00},
        {"every check, both heights", all, -5.0, 0.0, 0x1F},
        {"every check, no heights", all, 1e15, 1e15, 0x19},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(AttributeFromChecks(test.checks, test.height, test.designHeight), test.expected);
    }
}

// --- Writing a point's edits --------------------------------------------------------------------

class PointEditingStoreTest : public PointStoreTest {
protected:
    // Point 7 with every field set (both heights, "Design ht in combined" and the temporary mark),
    // between points 5 and 9 to the west and east.
    void SetUp() override
    {
        PointStoreTest::SetUp();
        Append(5, 900.0, 2000.0);
        Append(9, 1100.0, 2000.0);
        int number = 7;
        PointValues values = FullPoint();
        values.attribute = kAttributeNotContourable | kAttributeBothHeights |
                           kAttributeDesignHeightForModels | kAttributeMark;
        record_ = store_.AddPoint(values, number, true, false);
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to use an
        // invalid record.
        ASSERT_NE(record_, kNotFound);
        loaded_ = ReadPointFields(store_, record_);
    }

    // Writes to point 7 with the loaded coordinates as the baseline for the move test. A test that
    // changes the stored coordinates itself must refresh loaded_ first.
    bool Write(const PointFields& edited)
    {
        return WritePointEdits(store_, 7, edited, loaded_.easting, loaded_.northing);
    }

    // Stays usable for reading after the point is deleted, which the test of points that are not
    // live relies on.
    std::uint16_t record_ = kNotFound;
    // The state before the edit: tests copy it and change the copy, so that fields they leave
    // alone are written back as they were.
    PointFields loaded_;
};

TEST_F(PointEditingStoreTest, ReadingGivesEveryField)
{
    EXPECT_EQ(loaded_.layer, "PITS");
    EXPECT_EQ(loaded_.code, "FENCE");
    EXPECT_EQ(loaded_.description, "post at corner");
    EXPECT_EQ(loaded_.road, 3);
    EXPECT_EQ(loaded_.easting, 1000.0);
    EXPECT_EQ(loaded_.northing, 2000.5);
    EXPECT_EQ(loaded_.height, 10.5);
    EXPECT_EQ(loaded_.designHeight, 11.25);
    EXPECT_EQ(loaded_.chainage, 120.25);
    EXPECT_EQ(loaded_.offset, -4.5);
    // The both-heights and design-height bits together tick the second check and the
    // not-contourable bit ticks the fourth; the mark shows in no check.
    EXPECT_EQ(loaded_.checks, (PointChecks{false, true, false, true}));
}

TEST_F(PointEditingStoreTest, EveryEditedFieldIsWritten)
{
    PointFields edited = loaded_;
    edited.layer = "KERBS";
    edited.code = "KERBBACK1";
    edited.description = "a description of more than twenty";
    // The road number keeps its low 16 bits, so 65548 is stored as 12.
    edited.road = 65536 + 12;
    edited.height = 12.3456789;
    edited.designHeight = 13.75;
    edited.chainage = 130.5;
    edited.offset = 2.25;
    edited.checks = PointChecks{true, false, true, false};
    ASSERT_TRUE(Write(edited));

    EXPECT_EQ(store_.GetLayerName(record_), "KERBS");
    // Text is cut to its field: 8 characters for the code and 20 for the description.
    EXPECT_EQ(store_.GetCode(record_), "KERBBACK");
    EXPECT_EQ(store_.GetDescription(record_), "a description of mor");
    EXPECT_EQ(store_.GetRoadNumber(record_), 12);
    // Heights are held in single precision, so the expected value goes through float first; the
    // other numbers written here are exact in a float.
    EXPECT_EQ(store_.GetHeight(record_), static_cast<double>(12.3456789f));
    EXPECT_EQ(store_.GetDesignHeight(record_), 13.75);
    EXPECT_EQ(store_.GetChainage(record_), 130.5);
    EXPECT_EQ(store_.GetOffset(record_), 2.25);
    // Fixed and not-in-combined ticked, both heights present; the old bits and the mark are gone.
    EXPECT_EQ(store_.GetAttribute(record_),
              kAttributeFixed | kAttributeBothHeights | kAttributeNotInCombined);
    EXPECT_EQ(store_.GetEasting(record_), 1000.0);
    EXPECT_EQ(store_.GetNorthing(record_), 2000.5);
}

TEST_F(PointEditingStoreTest, ANullHeightDropsTheBothHeightsBits)
{
    PointFields edited = loaded_;
    edited.height = 1e15;
    ASSERT_TRUE(Write(edited));
    // 1e15 has no exact float, so the null is recognised by its size and not by equality.
    EXPECT_GE(store_.GetHeight(record_), 1e10);
    // With the design height left alone its bit is set from the heights present, whatever the
    // check says.
    EXPECT_EQ(store_.GetAttribute(record_), kAttributeDesignHeightForModels | kAttributeNotContourable);

    // The height in this copy is still null, so now both are missing and just the ticked fourth
    // check is left.
    edited.designHeight = 1e15;
    ASSERT_TRUE(Write(edited));
    EXPECT_EQ(store_.GetAttribute(record_), kAttributeNotContourable);
}

TEST_F(PointEditingStoreTest, ACoordinateMovedByLessThanAMillimetreIsKept)
{
    // Each axis is judged by itself against the loaded value: a shift of 0.0009 keeps the stored
    // number, 0.0011 replaces it. In the last case the northing moves by 250 while the easting,
    // off by 0.0004, stays.
    const struct {
        double eastingShift;
        double northingShift;
        bool eastingChanges;
        bool northingChanges;
    } cases[] = {
        {-0.0004, -0.0004, false, false},  // the shown 3 decimals read back
        {0.0009, -0.0009, false, false},  {0.0011, 0.0, true, false},
        {0.0, -0.002, false, true},       {0.0004, 250.0, false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.eastingShift << ", " << test.northingShift);
        // An earlier case may have moved the point, so each one starts again from coordinates with
        // a fourth decimal that a 3-decimal display would lose.
        store_.SetEasting(record_, 1000.0004, true);
        store_.SetNorthing(record_, 2000.5004, true);
        loaded_ = ReadPointFields(store_, record_);
        PointFields edited = loaded_;
        edited.easting = loaded_.easting + test.eastingShift;
        edited.northing = loaded_.northing + test.northingShift;
        ASSERT_TRUE(Write(edited));
        EXPECT_EQ(store_.GetEasting(record_), test.eastingChanges ? edited.easting : 1000.0004);
        EXPECT_EQ(store_.GetNorthing(record_), test.northingChanges ? edited.northing : 2000.5004);
    }
}

TEST_F(PointEditingStoreTest, AMovedPointTakesItsPlaceInTheEastingOrder)
{
    // Positions count from 0 in order of easting: 900, 1000, 1100 puts point 7 at 1. Moved to 1200
    // it passes point 9, so 7 goes to 2 and 9 drops to 1.
    ASSERT_EQ(store_.FindEastingPosition(7), 1);
    PointFields edited = loaded_;
    edited.easting = 1200.0;
    ASSERT_TRUE(Write(edited));
    EXPECT_EQ(store_.GetEasting(record_), 1200.0);
    EXPECT_EQ(store_.FindEastingPosition(7), 2);
    EXPECT_EQ(store_.FindEastingPosition(9), 1);
}

TEST_F(PointEditingStoreTest, AnEmptyLayerIsLayerZeroAndANewLayerIsMade)
{
    PointFields edited = loaded_;
    edited.layer = "";
    ASSERT_TRUE(Write(edited));
    EXPECT_EQ(store_.GetLayerName(record_), "0");
    // Counted after the write to layer "0", so the difference below comes from the new name alone.
    // That name is stored in capitals.
    const int layers = store_.GetLayerCount();
    edited.layer = "new layer";
    ASSERT_TRUE(Write(edited));
    EXPECT_EQ(store_.GetLayerName(record_), "NEW LAYER");
    EXPECT_EQ(store_.GetLayerCount(), layers + 1);
}

TEST_F(PointEditingStoreTest, APointThatIsNotLiveIsNotWritten)
{
    PointFields edited = loaded_;
    edited.height = 99.0;
    edited.code = "CHANGED";
    // Number 8 was never added; point 7 below is refused because it has been deleted.
    EXPECT_FALSE(WritePointEdits(store_, 8, edited, loaded_.easting, loaded_.northing));
    ASSERT_EQ(store_.DeletePoint(7, true), 0);
    EXPECT_FALSE(Write(edited));
    // The deleted record can still be read, which shows that the refused write changed nothing.
    EXPECT_EQ(store_.GetHeight(record_), 10.5);
    EXPECT_EQ(store_.GetCode(record_), "FENCE");
}

// --- Stepping -----------------------------------------------------------------------------------

using PointSteppingTest = PointStoreTest;

TEST_F(PointSteppingTest, SteppingPassesOverDeletedPoints)
{
    // After the deletions 3, 6 and 10 are live, with gaps left both by deleted numbers and by
    // numbers never used.
    for (const int number : {3, 4, 6, 8, 10, 12})
        Append(number, number, number);
    ASSERT_EQ(store_.DeletePoint(4, true), 0);
    ASSERT_EQ(store_.DeletePoint(8, true), 0);
    ASSERT_EQ(store_.DeletePoint(12, true), 0);
    // Running off either end gives PastEnd, and from 10 that holds although the deleted 12 lies
    // beyond. A start that is deleted (4, 12) or was never added (5) gives NotInJob, even with
    // live neighbours to step to. The number is 0 unless a point is found.
    const struct {
        int from;
        int direction;
        PointStep::Outcome outcome;
        int number;
    } cases[] = {
        {3, 1, PointStep::Found, 6},    {6, 1, PointStep::Found, 10},    {10, 1, PointStep::PastEnd, 0},
        {10, -1, PointStep::Found, 6},  {6, -1, PointStep::Found, 3},    {3, -1, PointStep::PastEnd, 0},
        {4, 1, PointStep::NotInJob, 0}, {5, -1, PointStep::NotInJob, 0}, {12, -1, PointStep::NotInJob, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.from << " by " << test.direction);
        const PointStep step = StepLivePoint(store_, test.from, test.direction);
        EXPECT_EQ(step.outcome, test.outcome);
        EXPECT_EQ(step.number, test.number);
    }
}

}  // namespace
}  // namespace qm::test
