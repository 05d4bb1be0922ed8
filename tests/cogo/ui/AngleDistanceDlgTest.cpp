/*
 * Drives the angle and distance dialog through its widgets against a small job of numbered points.
 * A test fills fields or sends picks, clicks a button, then reads back the stored points, field
 * texts, focus and messages. The new point lies at the given distance from the station, in the
 * direction of the backsight turned clockwise by the angle. In Traverse mode a stored point
 * becomes the next station, so what a second Apply gives depends on the first.
 */
#include "cogo/ui/AngleDistanceDlg.h"

#include "testing/CaseName.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <QComboBox>

#include <algorithm>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

class AngleDistanceDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        OpenDialog<CAngleDistanceDlg>();
    }

    // Looked up by object name in the current dialog_ at each call, so it still works after a test
    // opens the dialog again. It gives null if there is no such child.
    QComboBox* Mode() const { return dialog_->findChild<QComboBox*>(QStringLiteral("mode")); }

    // Backsight 4 (0, 100), station 1 (0, 0).
    void FillRun(const char* angle, const char* distance)
    {
        // New Point is left out, so the number proposed by the dialog stands. The backsight is due
        // north of the station: 90 and 50 lead to (50, 0).
        Fill({{"backsight", "4"}, {"fromPoint", "1"}, {"angle", angle}, {"distance", distance}});
    }
};

TEST_F(AngleDistanceDlgTest, OpensOnTheBacksightInTraverseMode)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Angle & Distance"));
    ASSERT_NE(Mode(), nullptr);
    ASSERT_EQ(Mode()->count(), 2);
    EXPECT_EQ(Mode()->itemText(0), QStringLiteral("Traverse"));
    EXPECT_EQ(Mode()->itemText(1), QStringLiteral("Radiate"));
    EXPECT_EQ(Mode()->currentIndex(), 0);
    EXPECT_EQ(FocusName(), "backsight");
    EXPECT_EQ(Text("newPoint"), "101") << "the highest number + 1";
    EXPECT_TRUE(Button("apply")->isDefault());
    EXPECT_THAT(Labels(), IsSupersetOf({"Back Sight Point", "From Point", "Angle", "Distance", "New Point"}));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "AngleDistanceDlg").empty());
}

TEST_F(AngleDistanceDlgTest, NewPointIgnoresTheJobsNextNumber)
{
    // SetUp has already opened a dialog with its number filled in, so the dialog is opened again
    // once the job's next number is 500.
    doc_.SetNextPointNumber(500);
    OpenDialog<CAngleDistanceDlg>();
    EXPECT_EQ(Text("newPoint"), "101");
}

TEST_F(AngleDistanceDlgTest, TabOrder)
{
    Field("fromPoint")->setFocus();
    // Eight steps give nine names. The last repeats the first, which shows that the order closes
    // into a ring.
    EXPECT_THAT(TabWalk(8), ElementsAre("fromPoint", "angle", "distance", "newPoint", "apply", "cancel",
                                        "backsight", "mode", "fromPoint"));
}

TEST_F(AngleDistanceDlgTest, PicksFillTheBacksightAndThenTheStation)
{
    // A pick goes to the field with the focus and moves the focus on, so two picks in a row fill
    // two fields.
    Pick(4);
    EXPECT_EQ(Text("backsight"), "4");
    EXPECT_EQ(FocusName(), "fromPoint");
    Pick(1);
    EXPECT_EQ(Text("fromPoint"), "1");
    EXPECT_EQ(FocusName(), "angle");
    // The angle's focus leaves the picks with From Point.
    Pick(6);
    EXPECT_EQ(Text("fromPoint"), "6");
    EXPECT_EQ(Text("backsight"), "4");
    Field("newPoint")->setFocus();
    Pick(5);
    EXPECT_EQ(Text("fromPoint"), "6") << "New Point takes no picks";
    Mode()->setFocus();
    Pick(5);
    EXPECT_EQ(Text("backsight"), "4") << "the mode list takes no picks";
    EXPECT_EQ(Text("fromPoint"), "6");
}

TEST_F(AngleDistanceDlgTest, ATraverseWalksOnFromEachStoredPoint)
{
    FillRun("90", "50");
    Click("apply");

    ExpectPointAt(101, 50, 0);
    EXPECT_EQ(Text("backsight"), "1") << "the old station becomes the backsight";
    EXPECT_EQ(Text("fromPoint"), "101");
    EXPECT_EQ(Text("newPoint"), "102");
    EXPECT_EQ(FocusName(), "angle");
    // The kept angle is selected, so typing replaces it while Enter alone accepts it.
    EXPECT_EQ(Field("angle")->selectedText(), Field("angle")->text());

    // Enter on the angle and distance kept, New Point, then the focused Apply.
    for (const char* name : {"angle", "distance", "newPoint"}) {
        ASSERT_EQ(FocusName(), name);
        Press(dialog_, Qt::Key_Return);
    }
    ASSERT_EQ(FocusName(), "apply");
    // The one extra number is 101, stored by the click on Apply above.
    EXPECT_EQ(SortedNumbers().size(), JobNumbers().size() + 1) << "Enter in the fields stores nothing";
    Press(dialog_, Qt::Key_Return);

    // West is the backsight at (50, 0): 90° clockwise from it points north.
    ExpectPointAt(102, 50, 50);
    EXPECT_EQ(Text("backsight"), "101");
    EXPECT_EQ(Text("fromPoint"), "102");
    EXPECT_EQ(Text("newPoint"), "103");
    // The view is told of the points in one list per Apply, ended by -1.
    EXPECT_THAT(view_.StoredPointLists(), ElementsAre(ElementsAre(101, -1), ElementsAre(102, -1)));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(AngleDistanceDlgTest, RadiatingKeepsTheStation)
{
    Mode()->setCurrentIndex(1);
    FillRun("90", "50");
    Click("apply");
    // Nothing changes between the clicks, so both points land on (50, 0) and differ by number
    // alone. A position already in use is no ground for refusal.
    Click("apply");

    ExpectPointAt(101, 50, 0);
    ExpectPointAt(102, 50, 0);
    EXPECT_EQ(Text("backsight"), "4");
    EXPECT_EQ(Text("fromPoint"), "1");
    EXPECT_EQ(Text("newPoint"), "103");
}

TEST_F(AngleDistanceDlgTest, ANegativeAngleTurnsLeft)
{
    FillRun("-90", "50");
    Click("apply");
    ExpectPointAt(101, -50, 0);
}

TEST_F(AngleDistanceDlgTest, AnAngleAcrossNorth)
{
    // From the backsight 6 (100, 100), north-east of station 1: 45° + 330° = 15°.
    Fill({{"backsight", "6"}, {"fromPoint", "1"}, {"angle", "330"}, {"distance", "10"}});
    Click("apply");
    // Directions run clockwise from north, so the sine gives the easting and the cosine the
    // northing: about (2.59, 9.66).
    const double direction = 15 * std::numbers::pi / 180;
    ExpectPointAt(101, 10 * std::sin(direction), 10 * std::cos(direction));
}

// The message is the whole expected text, and focus is the object name of the field at fault,
// where the cursor has to land.
struct MissingCase {
    const char* name;
    const char* backsight;
    const char* fromPoint;
    const char* message;
    const char* focus;
};

class AngleDistanceMissingPoint : public AngleDistanceDlgTest,
                                  public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AngleDistanceMissingPoint, IsReportedAndNothingIsStored)
{
    const MissingCase& c = GetParam();
    Fill({{"backsight", c.backsight}, {"fromPoint", c.fromPoint}, {"angle", "90"}, {"distance", "50"}});
    Click("apply");

    EXPECT_THAT(ui_.Messages(), ElementsAre(c.message));
    EXPECT_EQ(FocusName(), c.focus);
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_THAT(view_.StoredPointLists(), IsEmpty());
    EXPECT_EQ(Text("backsight"), c.backsight);
    EXPECT_EQ(Text("fromPoint"), c.fromPoint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleDistanceMissingPoint,
    ::testing::Values(
        MissingCase{"Backsight", "55", "1", "Error Backsight Point 55 is not in the database", "backsight"},
        MissingCase{"FromPoint", "4", "56", "Error From Point 56 is not in the database", "fromPoint"},
        // Point 100 lies at (0, 0) as station 1 does: no direction to turn the angle from.
        MissingCase{"BacksightOnTheStation", "100", "1",
                    "Error Backsight Point 100 is at the position of From Point 1", "backsight"}),
    CaseName());

TEST_F(AngleDistanceDlgTest, AnEmptyAngleOrDistanceIsRefused)
{
    for (const auto& [field, text, message] : {std::tuple{"angle", "", "Please enter an angle."},
                                               std::tuple{"angle", "NULL", "Please enter an angle."},
                                               std::tuple{"distance", "", "Please enter a distance."}}) {
        // One dialog serves the three rows, so the messages of the row before must go: ElementsAre
        // accepts exactly one. FillRun then restores the field that row had spoiled. Without it
        // the angle would still read "NULL" in the distance row.
        ui_.ClearRecords();
        FillRun("90", "50");
        Field(field)->setText(QString::fromLatin1(text));
        Click("apply");
        EXPECT_THAT(ui_.Messages(), ElementsAre(message)) << field << " '" << text << "'";
        EXPECT_EQ(SortedNumbers(), JobNumbers());
    }
}

TEST_F(AngleDistanceDlgTest, ACancelledStoreLeavesTheStation)
{
    // Number 6 belongs to an existing point, so Apply raises the duplicate prompt. This object has
    // to be in place before the click.
    const ScriptedDuplicateNumberPrompt duplicate;
    FillRun("90", "50");
    Fill({{"newPoint", "6"}});
    Click("apply");

    EXPECT_EQ(duplicate.Prompts().size(), 1u);
    // Point 6 keeps its own position; the calculated one would have been (50, 0).
    ExpectPointAt(6, 100, 100);
    EXPECT_EQ(Text("backsight"), "4");
    EXPECT_EQ(Text("fromPoint"), "1");
    EXPECT_THAT(view_.StoredPointLists(), IsEmpty());
}

TEST_F(AngleDistanceDlgTest, TheFieldsShowTheirPromptsAndChoosingAModeMovesToTheBacksight)
{
    Field("fromPoint")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Snap existing point or enter point number");
    Field("newPoint")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Enter point number of the point to be calculated");
    Mode()->setFocus();
    // Qt takes a key press as a user's choice and sends activated with the index change, which
    // setCurrentIndex does not.
    QTest::keyClick(Mode(), Qt::Key_Down);
    EXPECT_EQ(Mode()->currentIndex(), 1);
    EXPECT_EQ(FocusName(), "backsight");
}

TEST_F(AngleDistanceDlgTest, CancelForgetsTheApplyRemainingAnswer)
{
    // The flag lives in the document, which outlasts the dialog, so closing has to reset it.
    doc_.m_pointStore.m_applyToRemaining = true;
    Click("cancel");
    DeleteClosedDialogs();
    EXPECT_FALSE(doc_.m_pointStore.m_applyToRemaining);
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kDialogClosing));
}

}  // namespace
}  // namespace qm::test
