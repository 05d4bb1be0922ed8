/*
 * Tests three dialogs that compute a new point from two known points and two values, each a
 * bearing or a distance. Tests common to them run once per entry of a table that holds field
 * names, inputs and the expected point; the rest open one dialog and check what is particular to
 * it. Input arrives through filled fields, picks and clicks in the plan, and results are read from
 * the job's points, the messages, the prompt line and the requests sent to the view. Apply on two
 * bearings stores at once, while the other two dialogs draw their figures and wait for a click to
 * choose a crossing. Sending the same figure again removes it from the view.
 */
#include "cogo/ui/BearingDistanceIntersectionDlg.h"
#include "cogo/ui/BearingIntersectionDlg.h"
#include "cogo/ui/DistanceIntersectionDlg.h"

#include "common/UnitTables.h"
#include "common/ui/DataExchange.h"
#include "testing/CaseName.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <algorithm>
#include <functional>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// Works on its own copy and sorts it, so the result can be compared with SortedNumbers() wherever
// the added number falls.
std::vector<int> With(std::vector<int> numbers, int added)
{
    numbers.push_back(added);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// What differs between the three dialogs for the tests they share: how to open one, the names of
// its two value fields and values that make a calculation whose point lies at a known place (for
// the two with solutions to choose from, the click that chooses it).
struct IntersectionDialog {
    // The first and second members are object names of the value fields, used for lookup and for
    // focus checks. The clicked position is read only when chooses is true, so the bearing entry
    // leaves it empty.
    const char* name;
    std::function<QDialog*(PointCalculationDlgTest&)> open;
    const char* title;
    const char* first;
    const char* second;
    const char* firstValue;
    const char* secondValue;
    int point1;
    int point2;
    bool chooses;
    WorldPoint clicked;
    WorldPoint expected;
};

class IntersectionDlgTest : public PointCalculationDlgTest {
protected:
    // Values for Point 1 (0, 0) and Point 2 (100, 0).
    void FillPoints(const IntersectionDialog& d)
    {
        // The point numbers come from the table entry, for example 1 and 3 for two distances. The
        // temporary strings behind c_str() live until the end of the whole statement, so the
        // pointers are valid during the call. New Point is left as the dialog set it.
        Fill({{"point1", std::to_string(d.point1).c_str()}, {d.first, d.firstValue}});
        Fill({{"point2", std::to_string(d.point2).c_str()}, {d.second, d.secondValue}});
    }
};

class EveryIntersectionDlg : public IntersectionDlgTest,
                             public ::testing::WithParamInterface<IntersectionDialog> {
protected:
    void SetUp() override
    {
        // The shared set-up has to come first, since opening a dialog uses the fixture it
        // prepares.
        IntersectionDlgTest::SetUp();
        GetParam().open(*this);
    }
};

template <typename Dialog>
std::function<QDialog*(PointCalculationDlgTest&)> Opener()
{
    // The declared return type turns the concrete dialog pointer into QDialog*, so openers for
    // different dialogs fit one function type. The fixture is a parameter because the table is
    // built before any test object exists.
    return [](PointCalculationDlgTest& test) -> QDialog* { return test.template OpenDialog<Dialog>(); };
}

// The clicks lie clearly nearer to one crossing. In the last entry (61, 2) is about 2.2 from (60,
// 0) but 21.1 from (40, 0), so (60, 0) is expected.
const IntersectionDialog kDialogs[] = {
    // (0, 0) at 45° and (100, 0) at 315° meet at (50, 50).
    {"BearInt",
     Opener<CBearingIntersectionDlg>(),
     "Bear Int",
     "bearing1",
     "bearing2",
     "45",
     "315",
     1,
     2,
     false,
     {},
     {50, 50}},
    // 50 m from (0, 0) and from (60, 0): (30, 40) or (30, -40); the click near (35, 35) takes (30, 40).
    {"DistInt",
     Opener<CDistanceIntersectionDlg>(),
     "Dist  Int",
     "distance1",
     "distance2",
     "50",
     "50",
     1,
     3,
     true,
     {35, 35},
     {30, 40}},
    // East from (0, 0) through the circle of 10 about (50, 0): (40, 0) or (60, 0).
    {"BearDistInt",
     Opener<CBearingDistanceIntersectionDlg>(),
     "Bear & Dist",
     "bearing",
     "distance",
     "90",
     "10",
     1,
     5,
     true,
     {61, 2},
     {60, 0}},
};

TEST_P(EveryIntersectionDlg, OpensOnPointOneWithTheJobsNextNumber)
{
    EXPECT_EQ(dialog_->windowTitle(), QString::fromLatin1(GetParam().title));
    EXPECT_FALSE(dialog_->isModal());
    EXPECT_EQ(FocusName(), "point1");
    EXPECT_EQ(Text("newPoint"), "101");
    EXPECT_TRUE(Button("apply")->isDefault());
    EXPECT_THAT(Labels(), IsSupersetOf({"Point 1", "Point 2", "New Point"}));
    EXPECT_FALSE(SaveScreenshot(*dialog_, std::string(GetParam().name) + "Dlg").empty());
}

TEST_P(EveryIntersectionDlg, NewPointStartsAtTheNextNumberOfTheJob)
{
    // The dialog from SetUp is already open with 101 in the field, so a new one is opened to see
    // the changed number.
    doc_.SetNextPointNumber(500);
    GetParam().open(*this);
    EXPECT_EQ(Text("newPoint"), "500");
}

TEST_P(EveryIntersectionDlg, APickFillsThePointFieldThatLastHadTheFocus)
{
    const IntersectionDialog& d = GetParam();
    // A pick writes the number and moves the focus on to the value beside it, with that text
    // selected so that typing replaces it. The target of the next pick changes only when another
    // point field gets the focus, not when a value field or New Point does.
    Pick(4);
    EXPECT_EQ(Text("point1"), "4") << "Point 1 has the focus at the start";
    EXPECT_EQ(FocusName(), d.first);
    EXPECT_EQ(Field(d.first)->selectedText(), Field(d.first)->text());

    // The value field's focus leaves the picks with Point 1.
    Pick(6);
    EXPECT_EQ(Text("point1"), "6");
    EXPECT_EQ(FocusName(), d.first);

    Field("point2")->setFocus();
    Pick(2);
    EXPECT_EQ(Text("point2"), "2");
    EXPECT_EQ(Text("point1"), "6");
    EXPECT_EQ(FocusName(), d.second);
    Field("newPoint")->setFocus();
    Pick(3);
    EXPECT_EQ(Text("point2"), "3") << "New Point takes no picks";
}

TEST_P(EveryIntersectionDlg, EnterWalksTheFieldsAndOnlyTheFocusedApplyCalculates)
{
    const IntersectionDialog& d = GetParam();
    const std::vector<std::pair<const char*, std::string>> walk{{"point1", std::to_string(d.point1)},
                                                                {d.first, d.firstValue},
                                                                {"point2", std::to_string(d.point2)},
                                                                {d.second, d.secondValue},
                                                                {"newPoint", "101"}};
    for (const auto& [name, text] : walk) {
        ASSERT_EQ(FocusName(), name);
        // New Point already holds a number, so the old text is selected first; otherwise the typed
        // 101 would be added to it.
        Field(name)->selectAll();
        QTest::keyClicks(Field(name), QString::fromStdString(text));
        Press(dialog_, Qt::Key_Return);
    }
    if (dialog_->findChild<QPushButton*>(QStringLiteral("show")) != nullptr) {
        // Enter on Show draws the rays; the next Enter moves on.
        EXPECT_EQ(FocusName(), "show");
        Press(dialog_, Qt::Key_Tab);
    }
    EXPECT_EQ(FocusName(), "apply");
    EXPECT_EQ(SortedNumbers(), JobNumbers()) << "nothing is calculated before Apply";
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    Press(dialog_, Qt::Key_Return);
    if (d.chooses)
        ClickAt(d.clicked.easting, d.clicked.northing);
    DeleteClosedDialogs();

    EXPECT_EQ(SortedNumbers(), With(JobNumbers(), 101));
    ExpectPointAt(101, d.expected.easting, d.expected.northing);
    // One list was sent to the view, holding the new number and a closing -1. The job's next
    // number then moves from 101 to 102.
    EXPECT_THAT(view_.StoredPointLists(), ElementsAre(ElementsAre(101, -1)));
    EXPECT_EQ(doc_.GetNextPointNumber(), 102);
    ASSERT_FALSE(view_.requests.empty());
    EXPECT_EQ(view_.requests.back().opcode, calc_msg::kDialogClosing) << "the dialog closes after storing";
}

TEST_P(EveryIntersectionDlg, AMissingPointIsReportedAndNothingIsStored)
{
    const IntersectionDialog& d = GetParam();
    for (const char* missing : {"point1", "point2"}) {
        // Each pass starts afresh: the message records are cleared and the valid values restored,
        // so the 55 left in point1 by the first pass does not disturb the second. The job has no
        // point 55.
        ui_.ClearRecords();
        FillPoints(d);
        Fill({{missing, "55"}});
        Click("apply");

        EXPECT_THAT(ui_.Messages(), ElementsAre("Error point  55 is not in the database")) << missing;
        // The focus goes to the field at fault with its text selected, so the user can type the
        // right number over it.
        EXPECT_EQ(FocusName(), missing);
        EXPECT_EQ(Field(missing)->selectedText(), QStringLiteral("55"));
        EXPECT_EQ(SortedNumbers(), JobNumbers());
        EXPECT_THAT(view_.Opcodes(), IsEmpty()) << "nothing drawn, marked or closed";
        EXPECT_TRUE(dialog_->isVisible());
    }
}

struct RefusedValue {
    const char* name;
    bool first;
    const char* text;
};

TEST_P(EveryIntersectionDlg, AValueTheCalculationCannotTakeStopsApply)
{
    const IntersectionDialog& d = GetParam();
    // Both values are tried empty and as NULL, in upper and lower case, and the second also as
    // plain text. The names serve only to tell the cases apart in failure messages.
    const RefusedValue refusals[] = {{"empty first", true, ""},
                                     {"NULL first", true, "NULL"},
                                     {"empty second", false, ""},
                                     {"NULL second", false, "null"},
                                     {"text second", false, "abc"}};
    for (const RefusedValue& refused : refusals) {
        ui_.ClearRecords();
        FillPoints(d);
        const char* field = refused.first ? d.first : d.second;
        Field(field)->setText(QString::fromLatin1(refused.text));
        // Moves the focus away from the value fields, so finding it on the refused field
        // afterwards shows that Apply put it there.
        Field("newPoint")->setFocus();
        Click("apply");

        ASSERT_EQ(ui_.Messages().size(), 1u) << refused.name;
        // The expected wording follows from the object name: in the dialog with one of each, the
        // first value asks for a bearing and the second for a distance.
        const bool bearing = std::string(field).find("bearing") != std::string::npos;
        EXPECT_EQ(ui_.Messages()[0], bearing ? "Please enter a bearing." : "Please enter a distance.")
            << refused.name;
        EXPECT_EQ(FocusName(), field) << refused.name;
        EXPECT_EQ(SortedNumbers(), JobNumbers()) << refused.name;
        EXPECT_THAT(view_.Opcodes(), IsEmpty()) << refused.name;
    }
}

TEST_P(EveryIntersectionDlg, ThePointFieldsShowTheirPrompts)
{
    Field("newPoint")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Enter point number of the point to be calculated");
    // The line holds the last prompt shown, and hiding adds an empty one. So leaving New Point
    // must not hide the line after Point 2 has set its text.
    Field("point2")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Snap existing point or enter point number");
}

TEST_P(EveryIntersectionDlg, ACancelledStoreClosesWithoutMarking)
{
    const IntersectionDialog& d = GetParam();
    // The number is taken: the duplicate-number question is answered with Cancel.
    const ScriptedDuplicateNumberPrompt duplicate;
    FillPoints(d);
    // Point 6 already exists at (100, 100) and must still be there afterwards. Cancel stores and
    // marks nothing, yet the dialog closes as it does after a successful store.
    Fill({{"newPoint", "6"}});
    Click("apply");
    if (d.chooses)
        ClickAt(d.clicked.easting, d.clicked.northing);
    DeleteClosedDialogs();

    EXPECT_EQ(duplicate.Prompts().size(), 1u);
    ExpectPointAt(6, 100, 100);
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_THAT(view_.StoredPointLists(), IsEmpty());
    ASSERT_FALSE(view_.requests.empty());
    EXPECT_EQ(view_.requests.back().opcode, calc_msg::kDialogClosing);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryIntersectionDlg, ::testing::ValuesIn(kDialogs), CaseName());

// --- Bear Int -------------------------------------------------------------------------------------

TEST_F(IntersectionDlgTest, BearIntTabOrder)
{
    OpenDialog<CBearingIntersectionDlg>();
    // Eight Tab presses give nine names, because the walk includes the starting field; the last
    // one shows that the order wraps round to point1.
    EXPECT_THAT(TabWalk(8), ElementsAre("point1", "bearing1", "point2", "bearing2", "newPoint", "show",
                                        "apply", "cancel", "point1"));
}

struct BearingsCase {
    const char* name;
    const char* bearing1;
    const char* bearing2;
};

// Does not open a dialog in SetUp, unlike the shared fixture, so the test opens the bearing dialog
// itself.
class BearIntWithoutIntersection : public IntersectionDlgTest,
                                   public ::testing::WithParamInterface<BearingsCase> {};

TEST_P(BearIntWithoutIntersection, SaysSoAndStaysOpen)
{
    OpenDialog<CBearingIntersectionDlg>();
    Fill({{"point1", "1"},
          {"bearing1", GetParam().bearing1},
          {"point2", "2"},
          {"bearing2", GetParam().bearing2}});
    Click("apply");

    // A failed calculation changes nothing: the entries and the proposed number 101 stay in the
    // fields for another attempt.
    EXPECT_THAT(ui_.Messages(), ElementsAre("No intersection"));
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(Text("point1"), "1");
    EXPECT_EQ(Text("newPoint"), "101");
}

// The points are (0, 0) and (100, 0). At 225° and 135° the full lines would cross at (50, 50), but
// that lies behind both points, so a bearing counts as a ray with one direction. Two bearings of
// 30° run parallel. At 90° and 270° the rays lie on one line and share a whole stretch, which
// gives no single point.
INSTANTIATE_TEST_SUITE_P(Cases, BearIntWithoutIntersection,
                         ::testing::Values(BearingsCase{"PointingAway", "225", "135"},
                                           BearingsCase{"Parallel", "30", "30"},
                                           BearingsCase{"TowardsEachOther", "90", "270"}),
                         CaseName());

TEST_F(IntersectionDlgTest, BearIntShowDrawsTheRaysAndApplyRemovesThem)
{
    OpenDialog<CBearingIntersectionDlg>();
    Fill({{"point1", "1"}, {"bearing1", "45"}, {"point2", "2"}, {"bearing2", "315"}});
    Click("show");

    ASSERT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kRay, calc_msg::kRay));
    // get_if gives null when the request holds another kind of figure, so both pointers are
    // asserted before their members are read.
    const auto* ray1 = std::get_if<CalcRay>(&view_.requests[0].figure);
    const auto* ray2 = std::get_if<CalcRay>(&view_.requests[1].figure);
    ASSERT_NE(ray1, nullptr);
    ASSERT_NE(ray2, nullptr);
    EXPECT_EQ(ray1->pointNumber, 1);
    EXPECT_EQ(ray1->easting, 0.0);
    EXPECT_EQ(ray1->northing, 0.0);
    EXPECT_DOUBLE_EQ(ray1->bearingDms, 45.0);
    EXPECT_EQ(ray2->pointNumber, 2);
    EXPECT_EQ(ray2->easting, 100.0);
    EXPECT_DOUBLE_EQ(ray2->bearingDms, 315.0);
    Pick(4);
    EXPECT_EQ(Text("point1"), "1") << "Show leaves no point field taking picks";

    Button("apply")->setFocus();
    // Drops the two requests made by Show, so the sequence below holds what Apply and the closing
    // send.
    view_.requests.clear();
    Click("apply");
    DeleteClosedDialogs();

    // The rays again (removed), the point marked, the closing.
    ASSERT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kRay, calc_msg::kRay, calc_msg::kPointsStored,
                                             calc_msg::kDialogClosing));
    EXPECT_EQ(std::get<CalcRay>(view_.requests[0].figure).pointNumber, 1);
    EXPECT_EQ(std::get<CalcRay>(view_.requests[1].figure).pointNumber, 2);
    ExpectPointAt(101, 50, 50);
}

TEST_F(IntersectionDlgTest, BearIntReadsBearingsInTheJobsUnit)
{
    // The unit is set before the dialog opens. One grad is 0.9°, so 50 becomes 45° and 350 becomes
    // 315°, and the point is the same (50, 50) as with degrees.
    doc_.m_modes.bearingInputUnit = kGrads;
    OpenDialog<CBearingIntersectionDlg>();
    // 50g and 350g are 45° and 315°.
    Fill({{"point1", "1"}, {"bearing1", "50"}, {"point2", "2"}, {"bearing2", "350"}});
    Click("apply");
    // A bearing typed in grads becomes a d.mmss value 1e-6° (0.0036") larger: 2 um here.
    const std::uint16_t record = doc_.m_pointStore.FindByNumber(101);
    // FindByNumber gives kNotFound for a missing point, which must not be used as a record index.
    ASSERT_NE(record, kNotFound);
    EXPECT_NEAR(doc_.m_pointStore.GetEasting(record), 50, 1e-5);
    EXPECT_NEAR(doc_.m_pointStore.GetNorthing(record), 50, 1e-5);
}

// --- The dialogs with two solutions ---------------------------------------------------------------

TEST_F(IntersectionDlgTest, DistIntTabOrder)
{
    OpenDialog<CDistanceIntersectionDlg>();
    EXPECT_THAT(TabWalk(7), ElementsAre("point1", "distance1", "point2", "distance2", "newPoint", "apply",
                                        "cancel", "point1"));
}

TEST_F(IntersectionDlgTest, BearDistIntTabOrderAndUnitNames)
{
    doc_.m_modes.bearingInputUnit = kGrads;
    doc_.m_modes.distanceInputUnit = kDecimalFeet;
    OpenDialog<CBearingDistanceIntersectionDlg>();
    EXPECT_THAT(TabWalk(7), ElementsAre("point1", "bearing", "point2", "distance", "newPoint", "apply",
                                        "cancel", "point1"));
    EXPECT_THAT(Labels(), IsSupersetOf({"Bearing (grad)", "Distance (dec.ft)"}));
}

// Points 1 and 3 are 60 apart, so two circles of 50 cross at (30, 40) and (30, -40). The click at
// (35, -35) is about 7.1 from the lower crossing and 75.2 from the upper one, so the lower one is
// stored.
TEST_F(IntersectionDlgTest, DistIntDrawsTheCirclesAndTheClickChoosesTheNearerCrossing)
{
    OpenDialog<CDistanceIntersectionDlg>();
    Fill({{"point1", "1"}, {"distance1", "50"}, {"point2", "3"}, {"distance2", "50"}});
    Click("apply");

    ASSERT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kTwoCircles));
    const auto* circles = std::get_if<CalcTwoCircles>(&view_.requests[0].figure);
    ASSERT_NE(circles, nullptr);
    EXPECT_EQ(circles->first.centreEasting, 0.0);
    EXPECT_EQ(circles->first.radius, 50.0);
    EXPECT_EQ(circles->second.centreEasting, 60.0);
    EXPECT_EQ(circles->second.centreNorthing, 0.0);
    EXPECT_EQ(circles->second.radius, 50.0);
    EXPECT_EQ(host_.PromptLine(), "Select the appropriate intersection point");
    EXPECT_EQ(SortedNumbers(), JobNumbers()) << "the choice is still to come";

    // Below the base line the other crossing is nearer.
    ClickAt(35, -35);
    DeleteClosedDialogs();

    ExpectPointAt(101, 30, -40);
    // The point is marked before the circles are removed, and the closing comes last.
    ASSERT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kTwoCircles, calc_msg::kPointsStored,
                                             calc_msg::kTwoCircles, calc_msg::kDialogClosing));
    EXPECT_EQ(std::get<CalcTwoCircles>(view_.requests[2].figure).second.centreEasting, 60.0)
        << "the same circles again remove them";
}

TEST_F(IntersectionDlgTest, AClickAsNearToBothCrossingsTakesTheSecond)
{
    // From (10, 0) both (30, 40) and (30, -40) are about 44.7 away. The first crossing therefore
    // has to be strictly nearer to be taken.
    OpenDialog<CDistanceIntersectionDlg>();
    Fill({{"point1", "1"}, {"distance1", "50"}, {"point2", "3"}, {"distance2", "50"}});
    Click("apply");
    // On the base line: the crossing on the left of the line from Point 1 to Point 2 is the second.
    ClickAt(10, 0);
    ExpectPointAt(101, 30, 40);
}

TEST_F(IntersectionDlgTest, DistIntWithCirclesThatDoNotMeetHasNoValidSolution)
{
    OpenDialog<CDistanceIntersectionDlg>();
    // The radii add up to 40 while the centres are 60 apart, so the circles cannot meet. With no
    // choice pending, the click that follows stores nothing and adds no message.
    Fill({{"point1", "1"}, {"distance1", "20"}, {"point2", "3"}, {"distance2", "20"}});
    Click("apply");
    ClickAt(30, 0);

    EXPECT_THAT(ui_.Messages(), ElementsAre("There is no valid solution"));
    EXPECT_THAT(view_.Opcodes(), IsEmpty());
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(IntersectionDlgTest, BearDistIntDrawsTheRayAndCircleAndIgnoresPointPicksWhileTheyShow)
{
    OpenDialog<CBearingDistanceIntersectionDlg>();
    // Typed bearings are in degrees and minutes after the point: 90.3 is 90°30', which reaches the
    // view as 90.5 decimal degrees.
    Fill({{"point1", "1"}, {"bearing", "90.3"}, {"point2", "5"}, {"distance", "10"}});
    Click("apply");

    ASSERT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kRayAndCircle));
    const auto* figure = std::get_if<CalcRayAndCircle>(&view_.requests[0].figure);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->easting, 0.0);
    EXPECT_EQ(figure->northing, 0.0);
    EXPECT_NEAR(figure->bearingDegrees, 90.5, 1e-7) << "in decimal degrees";
    EXPECT_EQ(figure->circle.centreEasting, 50.0);
    EXPECT_EQ(figure->circle.radius, 10.0);

    // Focus on point1 would normally direct a pick there. While the figures wait for a choice the
    // number 6 must not replace the 1.
    Field("point1")->setFocus();
    Pick(6);
    EXPECT_EQ(Text("point1"), "1");

    ClickAt(39, 0);
    // The line at 90°30' from (0, 0) crosses the circle of 10 about (50, 0) near (40, -0.35).
    const double bearing = 90.5 * std::numbers::pi / 180;
    // Distances run along the line from (0, 0). The foot of the perpendicular from the centre is
    // at about 49.998, and the centre lies about 0.436 off the line, which leaves a half chord of
    // about 9.990. The nearer crossing is thus at about 40.008, which gives (40.006, -0.349), next
    // to the click at (39, 0).
    const double foot = 50 * std::sin(bearing);
    const double halfChord = std::sqrt(100 - std::pow(50 * std::cos(bearing), 2));
    ExpectPointAt(101, (foot - halfChord) * std::sin(bearing), (foot - halfChord) * std::cos(bearing));
}

TEST_F(IntersectionDlgTest, CancelWithTheFiguresShownRemovesThem)
{
    OpenDialog<CBearingDistanceIntersectionDlg>();
    Fill({{"point1", "1"}, {"bearing", "90"}, {"point2", "5"}, {"distance", "10"}});
    Click("apply");
    Click("cancel");
    DeleteClosedDialogs();

    // The second request repeats the figure to take it off the view, and it has to come before the
    // closing. The prompt asking for a choice is hidden too.
    ASSERT_THAT(view_.Opcodes(),
                ElementsAre(calc_msg::kRayAndCircle, calc_msg::kRayAndCircle, calc_msg::kDialogClosing));
    EXPECT_EQ(std::get<CalcRayAndCircle>(view_.requests[1].figure).circle.centreEasting, 50.0);
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_EQ(host_.PromptLine(), "");
}

TEST_F(IntersectionDlgTest, ApplyAgainReplacesTheFigures)
{
    OpenDialog<CDistanceIntersectionDlg>();
    Fill({{"point1", "1"}, {"distance1", "50"}, {"point2", "3"}, {"distance2", "50"}});
    Click("apply");
    Fill({{"distance2", "40"}});
    Click("apply");

    // The removal must repeat the circles as drawn, with radius 50, although the field already
    // says 40; drawn from the new value it would leave the old circle in view.
    ASSERT_THAT(view_.Opcodes(),
                ElementsAre(calc_msg::kTwoCircles, calc_msg::kTwoCircles, calc_msg::kTwoCircles));
    EXPECT_EQ(std::get<CalcTwoCircles>(view_.requests[1].figure).second.radius, 50.0)
        << "the old ones removed";
    EXPECT_EQ(std::get<CalcTwoCircles>(view_.requests[2].figure).second.radius, 40.0);
    // 50 from (0, 0) and 40 from (60, 0): a 3-4-5 triangle of 30, 40, 50 scaled: x = 1700 / 120.
    ClickAt(14, 40);
    // The easting is (50² - 40² + 60²) / (2 * 60) = 4500 / 120 = 37.5, and the northing sqrt(2500
    // - 1406.25), about 33.07. The click at (14, 40) is nearer to this crossing than to its mirror
    // image below the base line.
    const double x = (2500.0 - 1600.0 + 3600.0) / 120.0;
    ExpectPointAt(101, x, std::sqrt(2500.0 - x * x));
}

}  // namespace
}  // namespace qm::test
