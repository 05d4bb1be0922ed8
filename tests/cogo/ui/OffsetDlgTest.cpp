/*
 * Tests three dialogs that each calculate one new point from bearings and offsets: a distance
 * dropped onto a line and set off from it, the meeting of two offset lines from two points, and
 * the same from a single corner point. Each fixture lets the shared job be set up first and then
 * opens its dialog, so a test starts with the dialog showing. The tests fill fields by name, press
 * the button and check the stored point, the next number, the messages and the focus. Where a
 * calculation is refused, they also check that the job's point numbers are unchanged.
 */
#include "cogo/ui/DistanceOffsetDlg.h"
#include "cogo/ui/ParallelOffsetDlg.h"
#include "cogo/ui/RadiationOffsetDlg.h"

#include "common/UnitTables.h"
#include "platform/Cp1252.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <algorithm>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

class OffsetDlgTest : public PointCalculationDlgTest {
protected:
    std::string CalculatedText(const char* name) const
    {
        // A missing label fails the test and then gives an empty text, so the null pointer is not
        // used. Padding around the text is trimmed and plays no part in the comparisons.
        const auto* label = dialog_->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->text().trimmed().toStdString() : std::string();
    }
    std::vector<int> With(int number)
    {
        std::vector<int> numbers = JobNumbers();
        numbers.push_back(number);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

// --- Distance and Offset --------------------------------------------------------------------------

class DistanceOffsetDlgTest : public OffsetDlgTest {
protected:
    void SetUp() override
    {
        OffsetDlgTest::SetUp();
        OpenDialog<CDistanceOffsetDlg>();
    }
    // Both origins at point 1 (0, 0), both bearings north, 30 along.
    void FillNorth(const char* offsetBearing, const char* offset)
    {
        // With an offset bearing of "0" the distance ends on the offset line at (0, 30), so an
        // offset of 5 gives (5, 30). With "180" the same end lies behind the line's origin.
        Fill({{"offsetOrigin", "1"},
              {"offsetBearing", offsetBearing},
              {"distanceOrigin", "1"},
              {"distanceBearing", "0"},
              {"distance", "30"},
              {"offset", offset}});
    }
};

TEST_F(DistanceOffsetDlgTest, OpensOnTheOffsetOrigin)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Distance and Offset"));
    EXPECT_EQ(FocusName(), "offsetOrigin");
    EXPECT_EQ(Text("nextPoint"), "101");
    EXPECT_TRUE(Button("ok")->isDefault());
    EXPECT_EQ(Button("ok")->text(), QStringLiteral("OK"));
    // The trailing space in "Origin of Distance " belongs to the label's text; the comparison is
    // exact, so it must stay.
    EXPECT_THAT(Labels(), IsSupersetOf({"Origin of Offset", "Bearing of Offset", "Origin of Distance ",
                                        "Bearing of Distance", "Distance", "Offset", "Next Point"}));
    // Nine steps give ten names, the starting field included. The last name equals the first,
    // which shows that the tab order is a closed ring.
    EXPECT_THAT(TabWalk(9), ElementsAre("offsetOrigin", "offsetBearing", "distanceOrigin", "distanceBearing",
                                        "distance", "offset", "nextPoint", "cancel", "ok", "offsetOrigin"));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "DistanceOffsetDlg").empty());
}

// A pick fills the point field and moves the focus to the bearing after it, and a pick made there
// is dropped. Setting the focus on a point field makes it take one pick again.
TEST_F(DistanceOffsetDlgTest, APointFieldTakesOnePickAFocus)
{
    Pick(1);
    EXPECT_EQ(Text("offsetOrigin"), "1");
    EXPECT_EQ(FocusName(), "offsetBearing");
    Pick(2);
    EXPECT_EQ(Text("offsetOrigin"), "1") << "the next pick waits for a point field's focus";
    Field("distanceOrigin")->setFocus();
    Pick(3);
    EXPECT_EQ(Text("distanceOrigin"), "3");
    EXPECT_EQ(FocusName(), "distanceBearing");
    Pick(4);
    EXPECT_EQ(Text("distanceOrigin"), "3");
    EXPECT_EQ(Text("offsetOrigin"), "1");
}

TEST_F(DistanceOffsetDlgTest, StoresThePointAndStaysOpen)
{
    FillNorth("0", "5");
    // Enter walks from Offset through Next Point and Cancel to OK, which then stores.
    Field("offset")->setFocus();
    Press(dialog_, Qt::Key_Return);
    EXPECT_EQ(FocusName(), "nextPoint");
    // This Enter lands on Cancel, the next stop in the tab order, and the Tab then steps on to OK.
    // The focus is asserted before the last Enter, since that one has to act on OK.
    Press(dialog_, Qt::Key_Return);
    Press(dialog_, Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "ok");
    // Walking through the fields must store nothing; only Enter on OK does.
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    Press(dialog_, Qt::Key_Return);

    // The distance ends at (0, 30), and a positive offset goes to the right of the bearing, which
    // is east when looking north: (5, 30).
    ExpectPointAt(101, 5, 30);
    EXPECT_THAT(view_.StoredPointLists(), ElementsAre(ElementsAre(101, -1)));
    EXPECT_EQ(Text("nextPoint"), "102");
    EXPECT_TRUE(dialog_->isVisible());

    // The other fields keep their entries after a store, so only the offset is typed again. A
    // negative offset goes to the left, to (-5, 30), under the number the dialog moved on to.
    Fill({{"offset", "-5"}});
    Click("ok");
    ExpectPointAt(102, -5, 30);
    EXPECT_EQ(Text("nextPoint"), "103");
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(DistanceOffsetDlgTest, TheFootIsDroppedOntoAnotherLine)
{
    // From point 2 (100, 0) 30 m west to (70, 0), dropped onto the line north from point 1, which it
    // meets at its origin (0, 0): 4 m to the right of that line is (4, 0).
    Fill({{"offsetOrigin", "1"},
          {"offsetBearing", "0"},
          {"distanceOrigin", "2"},
          {"distanceBearing", "270"},
          {"distance", "30"},
          {"offset", "4"}});
    Click("ok");
    // The foot is at distance 0 along the offset line, so a foot exactly on the origin still
    // counts as a solution.
    ExpectPointAt(101, 4, 0);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

// The offset line runs south from (0, 0), while the distance ends at (0, 30). Its foot would be at
// -30 along the line, so nothing is stored and the next number stays.
TEST_F(DistanceOffsetDlgTest, AFootBehindTheOriginHasNoSolution)
{
    FillNorth("180", "5");
    Click("ok");
    EXPECT_THAT(ui_.Messages(), ElementsAre("No solution"));
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_EQ(Text("nextPoint"), "101");
}

// Both origins are missing at first, but only the distance origin is reported, because it is
// checked first and ends the attempt. Once it is mended, the offset origin, still 56, gets its
// turn. Each message puts the focus on the field it is about.
TEST_F(DistanceOffsetDlgTest, MissingOriginsAreReported)
{
    FillNorth("0", "5");
    Fill({{"distanceOrigin", "55"}, {"offsetOrigin", "56"}});
    Click("ok");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Distance Origin point is not in the database"));
    EXPECT_EQ(FocusName(), "distanceOrigin");

    ui_.ClearRecords();
    Fill({{"distanceOrigin", "1"}});
    Click("ok");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Offset origin is not in the database"));
    EXPECT_EQ(FocusName(), "offsetOrigin");
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    // The view is told nothing about a refused calculation.
    EXPECT_THAT(view_.Opcodes(), IsEmpty());
}

TEST_F(DistanceOffsetDlgTest, AnEmptyOffsetIsRefused)
{
    // The word NULL and a text that is no number are refused just as an empty field is. All three
    // run in the same open dialog, so the messages are cleared and the fields filled again each
    // time.
    for (const char* text : {"", "NULL", "x"}) {
        ui_.ClearRecords();
        FillNorth("0", "5");
        Field("offset")->setText(QString::fromLatin1(text));
        Click("ok");
        EXPECT_THAT(ui_.Messages(), ElementsAre("Please enter a distance.")) << "'" << text << "'";
        EXPECT_EQ(FocusName(), "offset");
        EXPECT_EQ(SortedNumbers(), JobNumbers());
    }
}

TEST_F(DistanceOffsetDlgTest, ACancelledStoreStillMovesNextPointOn)
{
    // Has to stay in scope during the click, since the number asked for is taken and the dialog
    // then prompts.
    const ScriptedDuplicateNumberPrompt duplicate;
    FillNorth("0", "5");
    Fill({{"nextPoint", "6"}});
    Click("ok");
    EXPECT_EQ(duplicate.Prompts().size(), 1u);
    // Point 6 keeps its place at (100, 100); an overwrite would have moved it to (5, 30).
    ExpectPointAt(6, 100, 100);
    EXPECT_THAT(view_.StoredPointLists(), IsEmpty());
    // The next number moves from 6 to 7 although nothing was stored.
    EXPECT_EQ(Text("nextPoint"), "7");
}

// --- Parallel Offset ------------------------------------------------------------------------------

class ParallelOffsetDlgTest : public OffsetDlgTest {
protected:
    void SetUp() override
    {
        OffsetDlgTest::SetUp();
        OpenDialog<CParallelOffsetDlg>();
    }
};

TEST_F(ParallelOffsetDlgTest, OpensOnTheFirstPoint)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Parallel Offset"));
    EXPECT_EQ(FocusName(), "firstPoint");
    EXPECT_EQ(Button("apply")->text(), QStringLiteral("Apply"));
    EXPECT_TRUE(Button("apply")->isDefault());
    EXPECT_THAT(Labels(), IsSupersetOf({"First Point", "First Bearing", "First Offset", "Second Point",
                                        "Second Bearing", "Second Offset", "Next Point"}));
    // The walk starts from the focused widget, so the focus is put on Apply first. In this dialog
    // Apply comes before Cancel, straight after Next Point.
    Button("apply")->setFocus();
    EXPECT_THAT(TabWalk(9),
                ElementsAre("apply", "cancel", "firstPoint", "firstBearing", "firstOffset", "secondPoint",
                            "secondBearing", "secondOffset", "nextPoint", "apply"));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "ParallelOffsetDlg").empty());
}

// The second pick comes while a bearing has the focus and is dropped, so point 2 reaches the
// second field only after that field is focused.
TEST_F(ParallelOffsetDlgTest, PicksFillEachPointOnceAFocus)
{
    Pick(1);
    EXPECT_EQ(Text("firstPoint"), "1");
    EXPECT_EQ(FocusName(), "firstBearing");
    Pick(2);
    EXPECT_EQ(Text("firstPoint"), "1");
    Field("secondPoint")->setFocus();
    Pick(2);
    EXPECT_EQ(Text("secondPoint"), "2");
    EXPECT_EQ(FocusName(), "secondBearing");
}

// The first line runs north and is moved 2 to its right, to easting 2. The second runs east, where
// right is south, so -3 moves it north to northing 3. They meet at (2, 3). Both lines may start
// from the same point.
TEST_F(ParallelOffsetDlgTest, TheOffsetLinesMeet)
{
    Fill({{"firstPoint", "1"},
          {"firstBearing", "0"},
          {"firstOffset", "2"},
          {"secondPoint", "1"},
          {"secondBearing", "90"},
          {"secondOffset", "-3"}});
    Click("apply");
    ExpectPointAt(101, 2, 3);
    EXPECT_EQ(Text("nextPoint"), "102");
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(ParallelOffsetDlgTest, EnterWalksThroughNextPointToApplyWhichThenStores)
{
    Fill({{"firstPoint", "1"},
          {"firstBearing", "0"},
          {"firstOffset", "2"},
          {"secondPoint", "1"},
          {"secondBearing", "90"},
          {"secondOffset", "-3"}});
    Field("firstPoint")->setFocus();
    // The focus is asserted before each Enter, so a wrong step fails at its own field. Enter on
    // Next Point goes straight to Apply, with no Cancel between them.
    for (const char* name : {"firstPoint", "firstBearing", "firstOffset", "secondPoint", "secondBearing",
                             "secondOffset", "nextPoint"}) {
        ASSERT_EQ(FocusName(), name);
        Press(dialog_, Qt::Key_Return);
    }
    ASSERT_EQ(FocusName(), "apply");
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    Press(dialog_, Qt::Key_Return);
    ExpectPointAt(101, 2, 3);
}

// Both lines keep bearing 45 whatever their offsets, so they never meet. The message has a capital
// S here, unlike the one from Distance and Offset, and is compared exactly.
TEST_F(ParallelOffsetDlgTest, ParallelBearingsHaveNoSolution)
{
    Fill({{"firstPoint", "1"},
          {"firstBearing", "45"},
          {"firstOffset", "2"},
          {"secondPoint", "2"},
          {"secondBearing", "45"},
          {"secondOffset", "-3"}});
    Click("apply");
    EXPECT_THAT(ui_.Messages(), ElementsAre("No Solution"));
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

// With both points missing only the first is reported. The second is looked at once the first is
// found.
TEST_F(ParallelOffsetDlgTest, MissingPointsAreReported)
{
    Fill({{"firstPoint", "55"},
          {"firstBearing", "0"},
          {"firstOffset", "2"},
          {"secondPoint", "56"},
          {"secondBearing", "90"},
          {"secondOffset", "0"}});
    Click("apply");
    EXPECT_THAT(ui_.Messages(), ElementsAre("First Point is not in the database"));
    ui_.ClearRecords();
    Fill({{"firstPoint", "1"}});
    Click("apply");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Second Point is not in the database"));
    EXPECT_EQ(FocusName(), "secondPoint");
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

// --- Radiation from Offset ------------------------------------------------------------------------

class RadiationOffsetDlgTest : public OffsetDlgTest {
protected:
    void SetUp() override
    {
        OffsetDlgTest::SetUp();
        OpenDialog<CRadiationOffsetDlg>();
    }
    void FillCorner()
    {
        // Point 6 is at (100, 100), so the offset lines are easting 102 and northing 103.
        Fill({{"cornerPoint", "6"},
              {"firstBearing", "0"},
              {"firstOffset", "2"},
              {"secondBearing", "90"},
              {"secondOffset", "-3"}});
    }
};

TEST_F(RadiationOffsetDlgTest, OpensOnTheCornerPoint)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Radiation from Offset"));
    EXPECT_EQ(FocusName(), "cornerPoint");
    EXPECT_TRUE(Button("ok")->isDefault());
    EXPECT_THAT(Labels(),
                IsSupersetOf({"Corner Point", "First Bearing", "First Offset", "Second Bearing",
                              "Second Offset", "Next Point", "Calculated Bearing", "Calculated Distance"}));
    Button("ok")->setFocus();
    EXPECT_THAT(TabWalk(8), ElementsAre("ok", "cancel", "cornerPoint", "firstBearing", "firstOffset",
                                        "secondBearing", "secondOffset", "nextPoint", "ok"));
}

TEST_F(RadiationOffsetDlgTest, StoresTheCornerAndShowsItsBearingAndDistance)
{
    FillCorner();
    Click("ok");

    ExpectPointAt(101, 102, 103);
    // From the corner to the new point is 2 east and 3 north: atan(2/3) is 33.690 degrees, or
    // 33°41'24", and the distance is the root of 13, 3.606. Both texts are converted to the same
    // code page before they are compared.
    EXPECT_EQ(Utf8ToCp1252(CalculatedText("calculatedBearing")), Utf8ToCp1252("33°41'24\""));
    EXPECT_EQ(CalculatedText("calculatedDistance"), "3.606");
    EXPECT_EQ(Text("nextPoint"), "102");
    EXPECT_FALSE(SaveScreenshot(*dialog_, "RadiationOffsetDlg").empty());
}

TEST_F(RadiationOffsetDlgTest, EnterWalksThroughNextPointToOkWhichThenStores)
{
    FillCorner();
    Field("cornerPoint")->setFocus();
    for (const char* name :
         {"cornerPoint", "firstBearing", "firstOffset", "secondBearing", "secondOffset", "nextPoint"}) {
        ASSERT_EQ(FocusName(), name);
        Press(dialog_, Qt::Key_Return);
    }
    ASSERT_EQ(FocusName(), "ok");
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    Press(dialog_, Qt::Key_Return);
    ExpectPointAt(101, 102, 103);
}

// The units are set after the dialog has opened, so they must be read when the result is shown.
// The same line gives 33.690 / 0.9 = 37.4334 grads and 3.6056 / 0.3048 = 11.829 feet.
TEST_F(RadiationOffsetDlgTest, TheCalculatedTextsAreInTheOutputUnits)
{
    doc_.m_modes.bearingOutputUnit = kGrads;
    doc_.m_modes.distanceOutputUnit = kDecimalFeet;
    FillCorner();
    Click("ok");
    EXPECT_EQ(CalculatedText("calculatedBearing"), "37.4334g");
    EXPECT_EQ(CalculatedText("calculatedDistance"), "11.829");
}

TEST_F(RadiationOffsetDlgTest, OnlyTheCornerPointTakesAPick)
{
    Pick(6);
    EXPECT_EQ(Text("cornerPoint"), "6");
    EXPECT_EQ(FocusName(), "firstBearing");
    Pick(5);
    EXPECT_EQ(Text("cornerPoint"), "6") << "once a focus";
    // Focusing the corner again readies it for a pick, but moving on to an offset before the pick
    // withdraws that.
    Field("cornerPoint")->setFocus();
    Field("firstOffset")->setFocus();
    Pick(5);
    EXPECT_EQ(Text("cornerPoint"), "6") << "an offset's focus takes the picks away";
    Field("cornerPoint")->setFocus();
    Pick(4);
    EXPECT_EQ(Text("cornerPoint"), "4");
}

TEST_F(RadiationOffsetDlgTest, AMissingCornerAndParallelBearingsAreReported)
{
    FillCorner();
    Fill({{"cornerPoint", "55"}});
    Click("ok");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Corner point is not in the database"));
    ui_.ClearRecords();
    // Bearings 0 and 180 point opposite ways along parallel lines, so they have no meeting point,
    // just like equal bearings.
    Fill({{"cornerPoint", "6"}, {"secondBearing", "180"}});
    Click("ok");
    EXPECT_THAT(ui_.Messages(), ElementsAre("No Solution"));
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    // No calculation has succeeded in this dialog, so the result text is still empty.
    EXPECT_EQ(CalculatedText("calculatedBearing"), "");
}

TEST_F(RadiationOffsetDlgTest, CancelTellsTheViewAndHidesThePrompt)
{
    // The focus on this field puts the prompt on the host's line, so there is something for Cancel
    // to clear.
    Field("nextPoint")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Enter point number of the point to be calculated");
    Click("cancel");
    DeleteClosedDialogs();
    EXPECT_EQ(host_.PromptLine(), "");
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kDialogClosing));
}

}  // namespace
}  // namespace qm::test
