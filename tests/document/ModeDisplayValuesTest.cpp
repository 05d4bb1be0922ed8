/*
 * Checks the values behind the display mode page on their way from a view's settings to the page
 * and back. DisplayValuesOf reads a view, a test changes some values as a user would, and
 * ApplyDisplayValues writes them to a view, whose switches are then compared. The view keeps
 * separate switches for each label, but the page holds one button number, so much of the work is
 * in proving that mapping both ways. The last tests fill the page's ranges from the limits of a
 * job in the point store.
 */
#include "document/ModeDisplayValues.h"

#include "document/ViewDisplaySettings.h"
#include "testing/JobLimitsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using Switch = int ViewDisplaySettings::*;

// Pairs a pointer to a view's int member with a name, so one loop can read or set the switches and
// a failure prints words instead of numbers.
struct NamedSwitch {
    Switch member;
    const char* name;
};

// Every label switch and in-range switch of a view, by name.
const std::vector<NamedSwitch>& LabelSwitches()
{
    // Both helpers below walk this table. A label switch left out of it would be neither turned on
    // beforehand nor noticed afterwards.
    static const std::vector<NamedSwitch> switches = {
        {&ViewDisplaySettings::m_showNumbers, "numbers"},
        {&ViewDisplaySettings::m_numbersInRange, "numbersInRange"},
        {&ViewDisplaySettings::m_showHeights, "heights"},
        {&ViewDisplaySettings::m_heightsInRange, "heightsInRange"},
        {&ViewDisplaySettings::m_showCodes, "codes"},
        {&ViewDisplaySettings::m_codesInRange, "codesInRange"},
        {&ViewDisplaySettings::m_showDescriptions, "descriptions"},
        {&ViewDisplaySettings::m_showLayerNames, "layerNames"},
        {&ViewDisplaySettings::m_showRoadNumbers, "roadNumbers"},
        {&ViewDisplaySettings::m_roadNumbersInRange, "roadNumbersInRange"},
        {&ViewDisplaySettings::m_showChainages, "chainages"},
        {&ViewDisplaySettings::m_chainagesInRange, "chainagesInRange"},
        {&ViewDisplaySettings::m_showOffsets, "offsets"},
        {&ViewDisplaySettings::m_showDesignHeights, "designHeights"},
        {&ViewDisplaySettings::m_showCutFill, "cutFill"},
    };
    return switches;
}

// Returns the names of the non-zero switches. Being a set, the result does not depend on table
// order.
std::set<std::string> SwitchesSet(const ViewDisplaySettings& view)
{
    std::set<std::string> set;
    for (const NamedSwitch& labelSwitch : LabelSwitches())
        if (view.*labelSwitch.member != 0)
            set.insert(labelSwitch.name);
    return set;
}

// Starting with all the label switches on exposes any that applying a button fails to clear.
ViewDisplaySettings ViewWithEveryLabelOn()
{
    ViewDisplaySettings view;
    for (const NamedSwitch& labelSwitch : LabelSwitches())
        view.*labelSwitch.member = 1;
    return view;
}

// An empty set means that the button must leave no label switch on.
struct ButtonCase {
    int button;
    std::set<std::string> switches;
};

// Each button of the label group and the switches the view has after OK.
const std::vector<ButtonCase> kButtonCases = {
    {0, {"numbers"}},
    {1, {}},
    {2, {"numbers", "numbersInRange"}},
    {3, {"heights"}},
    {4, {}},
    {5, {"heights", "heightsInRange"}},
    {6, {"codes"}},
    {7, {}},
    {8, {"codes", "codesInRange"}},
    {9, {"descriptions"}},
    {10, {}},
    {11, {}},
    {12, {"layerNames"}},
    {13, {}},
    {14, {}},
    {15, {"roadNumbers"}},
    {16, {}},
    {17, {"roadNumbers", "roadNumbersInRange"}},
    {18, {"chainages"}},
    {19, {}},
    {20, {"chainages", "chainagesInRange"}},
    {21, {"offsets"}},
    {22, {}},
    {23, {"designHeights"}},
    {24, {}},
    {25, {"cutFill"}},
    {26, {}},
};

TEST(ModeDisplayValuesTest, EveryLabelButtonGivesTheViewItsSwitchesAndClearsTheOthers)
{
    // A button added without a row in the table fails here instead of going untested.
    ASSERT_EQ(static_cast<int>(kButtonCases.size()), kLabelButtonCount);
    for (const ButtonCase& testCase : kButtonCases) {
        ViewDisplaySettings view = ViewWithEveryLabelOn();
        // The values are read from the view first, so only the label differs from what the view
        // already holds.
        ModeDisplayValues values = DisplayValuesOf(view, 0);
        values.label = testCase.button;
        ApplyDisplayValues(values, view);
        EXPECT_EQ(SwitchesSet(view), testCase.switches) << "button " << testCase.button;
    }
}

// Descriptions have no in-range switch, so their third button, 11, has nothing to set. The view
// goes from button 9 to no label at all.
TEST(ModeDisplayValuesTest, SelectOfDescriptionsLeavesTheViewWithNoPointLabel)
{
    ViewDisplaySettings view;
    view.m_showDescriptions = 1;
    ModeDisplayValues values = DisplayValuesOf(view, 0);
    ASSERT_EQ(values.label, 9);
    values.label = 11;
    ApplyDisplayValues(values, view);
    EXPECT_THAT(SwitchesSet(view), ::testing::IsEmpty());
}

// Holds the switches turned on in a fresh view and the button the page should then show.
struct OpeningCase {
    std::vector<Switch> set;
    int button;
};

TEST(ModeDisplayValuesTest, TheFirstSwitchThatHoldsDecidesTheLabelButtonShown)
{
    using V = ViewDisplaySettings;
    // Groups are tried in button order, and within a group the in-range switch wins over the plain
    // one. Numbers, numbers in range and heights together give 2, while heights in range with
    // numbers gives 0, because numbers come first. An in-range switch counts even when its show
    // switch is off.
    const std::vector<OpeningCase> cases = {
        {{}, kNoLabelButton},
        {{&V::m_showNumbers}, 0},
        {{&V::m_numbersInRange}, 2},
        {{&V::m_showNumbers, &V::m_numbersInRange, &V::m_showHeights}, 2},
        {{&V::m_showHeights, &V::m_showCodes}, 3},
        {{&V::m_heightsInRange, &V::m_showNumbers}, 0},
        {{&V::m_heightsInRange, &V::m_showCodes}, 5},
        {{&V::m_codesInRange}, 8},
        {{&V::m_showCodes, &V::m_showDescriptions}, 6},
        {{&V::m_showDescriptions, &V::m_showLayerNames}, 9},
        {{&V::m_showLayerNames, &V::m_showRoadNumbers}, 12},
        {{&V::m_roadNumbersInRange, &V::m_showChainages}, 17},
        {{&V::m_showRoadNumbers}, 15},
        {{&V::m_chainagesInRange}, 20},
        {{&V::m_showChainages, &V::m_showOffsets}, 18},
        {{&V::m_showOffsets, &V::m_showCutFill}, 21},
        {{&V::m_showDesignHeights, &V::m_showCutFill}, 23},
        {{&V::m_showCutFill}, 25},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // A new view for each case keeps switches from an earlier case out of the result.
        ViewDisplaySettings view;
        for (const Switch member : cases[c].set)
            view.*member = 1;
        EXPECT_EQ(DisplayValuesOf(view, 0).label, cases[c].button) << "case " << c;
    }
}

// Opening the page and accepting it unchanged must not alter the view, even when no label button
// is selected.
TEST(ModeDisplayValuesTest, AViewWithoutLabelsKeepsEverythingElseThroughTheSheet)
{
    ViewDisplaySettings view;
    view.m_displaySwitch = 3;
    view.m_showAreaPolygons = 1;
    view.m_spareDisplayFlag = 7;
    view.m_surfaceNumber = 4;
    view.m_interpolateFromContours = 1;
    view.m_showPoints = 1;
    view.m_pointsInRange = 1;
    view.m_pointsFrom = 5;
    view.m_pointsTo = 250;
    view.m_heightsFrom = 10.5;
    view.m_codesTo = "TR";
    view.m_displayByLayer = 0;
    view.m_showTriangles = 1;
    view.m_showContours = 0;
    view.m_showSymbols = 0;
    const ModeDisplayValues values = DisplayValuesOf(view, 1);
    EXPECT_EQ(values.label, kNoLabelButton);
    // The show switch and the in-range switch are both 1, which the page joins into the single
    // choice Select.
    EXPECT_EQ(values.points, kShownSelect);
    EXPECT_EQ(values.displayBy, kDisplayByModes);
    // The coordinate order comes from the second argument of DisplayValuesOf, not from the view.
    EXPECT_EQ(values.coordinateOrder, 1);

    ViewDisplaySettings after = view;
    // The values go onto a full copy of the view, so a field holds its value either by passing
    // through the page or by being left alone.
    ApplyDisplayValues(values, after);
    EXPECT_THAT(SwitchesSet(after), ::testing::IsEmpty());
    EXPECT_EQ(after.m_displaySwitch, 3);
    EXPECT_EQ(after.m_showAreaPolygons, 1);
    EXPECT_EQ(after.m_spareDisplayFlag, 7);
    EXPECT_EQ(after.m_surfaceNumber, 4);
    EXPECT_EQ(after.m_interpolateFromContours, 1);
    EXPECT_EQ(after.m_showPoints, 1);
    EXPECT_EQ(after.m_pointsInRange, 1);
    EXPECT_EQ(after.m_pointsFrom, 5);
    EXPECT_EQ(after.m_pointsTo, 250);
    EXPECT_DOUBLE_EQ(after.m_heightsFrom, 10.5);
    EXPECT_EQ(after.m_codesTo, "TR");
    EXPECT_EQ(after.m_displayByLayer, 0);
    EXPECT_EQ(after.m_showTriangles, 1);
    EXPECT_EQ(after.m_showContours, 0);
    EXPECT_EQ(after.m_showSymbols, 0);
}

TEST(ModeDisplayValuesTest, DisplayByPointsAndTheThreeSwitchesGoToTheView)
{
    // The first three members are put on the page; the rest are the switches expected in the view,
    // with onOff standing for contours, triangles and symbols alike.
    struct Case {
        int displayBy;
        int points;
        int shown;
        int byLayer, showPoints, inRange, onOff;
    };
    // On and Select both show the points, and only Select also sets the in-range switch. The last
    // row therefore expects 1 and 1 for the points, the first 1 and 0.
    const Case cases[] = {
        {kDisplayByLayer, kShownOn, kShownOn, 1, 1, 0, 1},
        {kDisplayByModes, kShownOff, kShownOff, 0, 0, 0, 0},
        {kDisplayByModes, kShownSelect, kShownOn, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        ViewDisplaySettings view;
        ModeDisplayValues values = DisplayValuesOf(view, 0);
        values.displayBy = c.displayBy;
        values.points = c.points;
        values.contours = values.triangles = values.symbols = c.shown;
        ApplyDisplayValues(values, view);
        EXPECT_EQ(view.m_displayByLayer, c.byLayer);
        EXPECT_EQ(view.m_showPoints, c.showPoints);
        EXPECT_EQ(view.m_pointsInRange, c.inRange);
        EXPECT_EQ(view.m_showContours, c.onOff);
        EXPECT_EQ(view.m_showTriangles, c.onOff);
        EXPECT_EQ(view.m_showSymbols, c.onOff);
        // Read back, the page shows what it gave.
        const ModeDisplayValues again = DisplayValuesOf(view, 0);
        // Reading the view again must give the same choices, so two different choices cannot end
        // up as the same switches.
        EXPECT_EQ(again.displayBy, c.displayBy);
        EXPECT_EQ(again.points, c.points);
    }
}

TEST(ModeDisplayValuesTest, LabelButtonsMapToTheirRowsAndColumns)
{
    // Going from button to row and column and back must return the same number, which also proves
    // that no two buttons share a cell.
    for (int button = 0; button < kLabelButtonCount; ++button)
        EXPECT_EQ(LabelButtonAt(LabelRowOf(button), LabelColumnOf(button)), button) << button;
    // Rows 0 to 6 have three buttons each, so 20 is 6 times 3 plus 2: row 6, column 2.
    EXPECT_EQ(LabelRowOf(20), 6);
    EXPECT_EQ(LabelColumnOf(20), 2);
    // From button 21 on, a row has two buttons. Button 26 is five past 21, which is two full rows
    // further and one over: row 9, column 1.
    EXPECT_EQ(LabelRowOf(21), 7);
    EXPECT_EQ(LabelColumnOf(22), 1);
    EXPECT_EQ(LabelRowOf(26), 9);
    // Row 7 has no third column, so that cell gives no button.
    EXPECT_EQ(LabelButtonAt(7, 2), kNoLabelButton);
    // Numbers outside the range of buttons give row -1, both below it and at the count itself.
    EXPECT_EQ(LabelRowOf(kNoLabelButton), -1);
    EXPECT_EQ(LabelRowOf(kLabelButtonCount), -1);
}

using JobLimitsTest = JobLimitsFixture;

TEST_F(JobLimitsTest, JobLimitsFillsEveryRangeFromThePointStore)
{
    ModeDisplayValues values;
    // One call fills both ends of all the ranges. Points and numbers are separate ranges on the
    // page but take the same limits, 5 and 250.
    TakeJobLimits(values, store_);
    EXPECT_EQ(values.pointsFrom, 5);
    EXPECT_EQ(values.pointsTo, 250);
    EXPECT_EQ(values.numbersFrom, 5);
    EXPECT_EQ(values.numbersTo, 250);
    EXPECT_DOUBLE_EQ(values.heightsFrom, 8.5);
    EXPECT_DOUBLE_EQ(values.heightsTo, 31.75);
    EXPECT_EQ(values.codesFrom, "FH");
    EXPECT_EQ(values.codesTo, "TR");
    EXPECT_EQ(values.roadNumbersFrom, 2);
    EXPECT_EQ(values.roadNumbersTo, 11);
    EXPECT_DOUBLE_EQ(values.chainagesFrom, 20.0);
    EXPECT_DOUBLE_EQ(values.chainagesTo, 300.5);
}

TEST_F(JobLimitsTest, AMinOrMaxButtonFillsOnlyItsEnd)
{
    ModeDisplayValues values;
    // These marks differ from the job's real limits of 8.5 and 31.75, so an end that was wrongly
    // written would show.
    values.heightsFrom = -1.0;
    values.heightsTo = -2.0;
    // Only the upper end changes; the lower one keeps its mark of -1.
    TakeJobLimit(values, DisplayRange::Heights, RangeEnd::Max, store_);
    EXPECT_DOUBLE_EQ(values.heightsFrom, -1.0);
    EXPECT_DOUBLE_EQ(values.heightsTo, 31.75);
    TakeJobLimit(values, DisplayRange::Codes, RangeEnd::Min, store_);
    EXPECT_EQ(values.codesFrom, "FH");
    EXPECT_EQ(values.codesTo, "");
    // The Points button leaves the numbers range alone, although filling all the limits at once
    // gives both ranges the same values.
    TakeJobLimit(values, DisplayRange::Points, RangeEnd::Min, store_);
    EXPECT_EQ(values.pointsFrom, 5);
    EXPECT_EQ(values.numbersFrom, 0);
}

}  // namespace
}  // namespace qm::test
