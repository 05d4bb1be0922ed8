/*
 * Drives the angle, bearing, distance, grade and point list edits with synthetic clicks and keys
 * in a shown dialog. A test types with TypeInto and then calls Leave, whose focus change triggers
 * the completion of sums, the range checks and the snapping of point pairs. What the edits ask of
 * the view lands in the fake host as pick requests, snapped numbers and prompts, and their
 * messages land in the scripted UI services. Picks come back through OnCoordMsg, which the tests
 * call directly in place of a view.
 */
#include "common/ui/AngleEdit.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DistanceEdit.h"
#include "common/ui/GradeEdit.h"
#include "common/ui/PointListEdit.h"

#include "common/CoordMsg.h"
#include "common/UnitTables.h"
#include "testing/FakeEntryEditHost.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

constexpr char kMinutes[] = "Minutes must lie between 0 and 59 inclusive";
constexpr char kSeconds[] = "Seconds must lie between 0 and 59.9999 etc";
constexpr char kAngles[] = "Angles must be between -359 and 359 inclusive";
constexpr char kDegreesMessage[] = "Degrees must be between 0 and 359 inclusive";

using Strings = std::vector<std::string>;

// A dialog with one edit of each kind and a plain box to move the focus to.
class EntryEditsTest : public testing::Test {
protected:
    // The window must be active before the first click because the tests depend on real focus
    // changes. The records are cleared last, since showing the dialog and leaving its first box
    // may already have added prompts.
    void SetUp() override
    {
        auto* layout = new QFormLayout(&dialog);
        layout->addRow("Angle", angle);
        layout->addRow("Bearing", bearing);
        layout->addRow("Distance", distance);
        layout->addRow("Grade", grade);
        layout->addRow("Points", points);
        layout->addRow("Other", other);
        for (CEntryEdit* edit : std::initializer_list<CEntryEdit*>{angle, bearing, distance, grade})
            edit->Attach(&host);
        points->Attach(&host);
        points->SetShowCommand([this] { ++shows; });
        host.bearingUnit = kDegrees;
        host.distanceUnit = kMetres;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The dialog gives its first box the focus; the tests start outside the edits.
        Leave();
        host.prompts.clear();
        host.promptsHidden = 0;
    }

    // Clicks into the box, selects what it holds and types the text over it.
    template <typename Edit>
    static void TypeInto(Edit* edit, const QString& text)
    {
        // Ctrl+A selects the old text so that the first typed character replaces it. With an empty
        // text no character follows, and the old content stays in the box, selected. A failed
        // ASSERT here ends only this helper, not the calling test.
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    // Leaves the box the user typed into by clicking into another one.
    void Leave()
    {
        QTest::mouseClick(other, Qt::LeftButton);
        ASSERT_TRUE(other->hasFocus());
    }

    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    static std::string Text(const CPointListEdit* edit) { return edit->toPlainText().toStdString(); }

    // Declared before the dialog: the edits reach both until the dialog is gone.
    ScriptedUiServices ui;
    FakeEntryEditHost host;
    int shows = 0;
    QDialog dialog;
    // The dialog is the parent and deletes the edits, so nothing here does. It has to be declared
    // before them because their initialisers pass its address to the constructors.
    CAngleEdit* angle = new CAngleEdit(&dialog);
    CBearingEdit* bearing = new CBearingEdit(&dialog);
    CDistanceEdit* distance = new CDistanceEdit(&dialog);
    CGradeEdit* grade = new CGradeEdit(&dialog);
    CPointListEdit* points = new CPointListEdit(&dialog);
    // Created last, right after the point list, which makes it the next box in Qt's default tab
    // order; the point list test relies on that when it presses Tab.
    QLineEdit* other = new QLineEdit(&dialog);
};

// The letter is not typed but adds or subtracts 90 degrees, and the result is wrapped into the
// full circle and padded to eight characters: 300 + 90 = 390 becomes 30, and 45 - 90 = -45 becomes
// 315. S45W is 225, so R gives 315 as well.
TEST_F(EntryEditsTest, LAndRTurnTheTypedBearingByARightAngle)
{
    struct Turn {
        const char* typed;
        char key;
        const char* expected;
    };
    for (const Turn& c : {Turn{"300.0000", 'R', " 30.0000"}, Turn{"45.0000", 'L', "315.0000"},
                          Turn{"45.0000", 'l', "315.0000"}, Turn{"S45W", 'r', "315.0000"}}) {
        TypeInto(bearing, c.typed);
        QTest::keyClick(bearing, c.key);
        EXPECT_EQ(Text(bearing), c.expected) << c.typed << ' ' << c.key;
    }
    // The job types quadrants: the first digit is the quadrant (345 is S45°W).
    host.bearingUnit = kQuadrants;
    // 345 is read as quadrant 3 with 45 degrees, so 225, and the turn to the right gives 315. The
    // result is written as a whole-circle bearing although the job types quadrants.
    TypeInto(bearing, "345");
    QTest::keyClick(bearing, 'R');
    EXPECT_EQ(Text(bearing), "315.0000");
    EXPECT_TRUE(host.pickRequests.empty());
}

// NULL can be typed into a bearing box: the L of it turned the bearing (so NULL became 180.0000).
TEST_F(EntryEditsTest, LAndRAreLettersInATextThatIsNoBearing)
{
    TypeInto(bearing, "NULL");
    EXPECT_EQ(bearing->text(), QStringLiteral("NULL"));
    TypeInto(bearing, "null");
    EXPECT_EQ(bearing->text(), QStringLiteral("null"));
    EXPECT_TRUE(host.pickRequests.empty());
}

// The digits after the point are minutes and seconds, so the sum carries at 60: 45°30' + 10°45' is
// 56°15', where a decimal sum would give 55.75. A negative difference gets 360 added: 10 - 20 =
// -10 becomes 350.
TEST_F(EntryEditsTest, ASumOrDifferenceIsCompletedOnLeaving)
{
    struct Sum {
        const char* typed;
        const char* expected;
    };
    for (const Sum& c : {Sum{"45.3000+10.4500", " 56.1500"}, Sum{"10.0000-20.0000", "350.0000"}}) {
        TypeInto(bearing, c.typed);
        EXPECT_EQ(Text(bearing), c.typed);  // nothing changes while the user types
        Leave();
        EXPECT_EQ(Text(bearing), c.expected) << c.typed;
    }
    EXPECT_EQ(ui.Messages(), Strings{});
}

TEST_F(EntryEditsTest, RangesAreCheckedOnLeavingInDegreesOnly)
{
    struct Check {
        QLineEdit* edit;
        std::optional<int> unit;  // none: the edit has no host
        const char* typed;
        std::optional<std::string> message;
    };
    const Check cases[] = {
        {bearing, kDegrees, "359.6000", kMinutes},   {bearing, std::nullopt, "359.6000", kMinutes},
        {bearing, kDegrees, "12.3060", kSeconds},  // 60 seconds used to pass
        {bearing, kDegrees, "-5", kDegreesMessage},  {bearing, kDegrees, "359.5959", std::nullopt},
        {bearing, kGrads, "359.6000", std::nullopt}, {bearing, kQuadrants, "359.6000", std::nullopt},
        {angle, kDegrees, "400", kAngles},           {angle, kDegrees, "-12.3075", kSeconds},
        {angle, std::nullopt, "12.9", kMinutes},     {angle, kDegrees, "-359.5959", std::nullopt},
        {angle, kMils, "400", std::nullopt},
    };
    for (const Check& c : cases) {
        ui.ClearRecords();
        host.bearingUnit = c.unit;
        static_cast<CEntryEdit*>(c.edit)->Attach(c.unit ? &host : nullptr);
        TypeInto(c.edit, c.typed);
        Leave();
        if (c.message) {
            EXPECT_EQ(ui.Messages(), Strings{*c.message}) << c.typed;
            EXPECT_EQ(Text(c.edit), "0.0000") << c.typed;
        } else {
            EXPECT_EQ(ui.Messages(), Strings{}) << c.typed;
            EXPECT_EQ(Text(c.edit), c.typed);
        }
    }
}

// The slope angle becomes 100 times its tangent: 45 degrees gives 100 percent. The tangent has no
// finite value at 90 degrees, so the grade ends at 999.999 there. A plain number is left as typed,
// without padding.
TEST_F(EntryEditsTest, HaAndASlopeAngleGiveTheGrade)
{
    TypeInto(grade, "ha45");
    Leave();
    EXPECT_EQ(Text(grade), " 100.000");
    TypeInto(grade, "HA90");
    Leave();
    EXPECT_EQ(Text(grade), "999.999");
    TypeInto(grade, "2.5");
    Leave();
    EXPECT_EQ(Text(grade), "2.5");
}

TEST_F(EntryEditsTest, PAsksTheViewForTwoPointsAndThePicksGiveTheBearing)
{
    host.bearingUnit = kGrads;
    TypeInto(bearing, "123");
    // P empties the box and sends the view a request of kind 1 that names this edit as the
    // receiver of the picks.
    QTest::keyClick(bearing, 'p');
    EXPECT_EQ(Text(bearing), "");
    ASSERT_EQ(host.pickRequests.size(), 1u);
    EXPECT_EQ(host.pickRequests[0], std::make_pair(1, static_cast<QObject*>(bearing)));

    bearing->OnCoordMsg(coord_msg::kPointNumber, 12);
    bearing->OnCoordMsg(coord_msg::kPointNumber, 15);
    EXPECT_EQ(Text(bearing), "12,15");

    // Seen from the first point, northEast lies 10 east and 10 north, which is 45 degrees or 50
    // grads; east lies 20 east and 0 north, which is 90 degrees or 100 grads.
    const PickedPosition first{100.0, 100.0, 0.0};
    const PickedPosition northEast{110.0, 110.0, 0.0};
    const PickedPosition east{120.0, 100.0, 0.0};
    bearing->OnCoordMsg(coord_msg::kPosition, &first);
    EXPECT_EQ(host.prompts.back(), "Snap second point");
    EXPECT_EQ(Text(bearing), "12,15");
    bearing->OnCoordMsg(coord_msg::kPosition, &northEast);
    EXPECT_EQ(Text(bearing), "50.0000g");              // in the job's unit
    bearing->OnCoordMsg(coord_msg::kPosition, &east);  // later positions replace the second one
    EXPECT_EQ(Text(bearing), "100.0000g");

    // After the reset the next position is a first one again.
    bearing->OnCoordMsg(coord_msg::kSnapComplete, &east);
    host.prompts.clear();
    bearing->OnCoordMsg(coord_msg::kPosition, &northEast);
    EXPECT_EQ(Text(bearing), "100.0000g");
    EXPECT_EQ(host.prompts, Strings{"Snap second point"});

    // A coordinate of 1e15 yields NULL rather than a bearing computed from it.
    const PickedPosition missing{1e15, 0.0, 0.0};
    bearing->OnCoordMsg(coord_msg::kPosition, &missing);
    EXPECT_EQ(Text(bearing), "NULL");

    QTest::keyClick(bearing, 'D');
    EXPECT_EQ(host.pickRequests.back(), std::make_pair(2, static_cast<QObject*>(bearing)));
}

// The picks are in metres. The two positions are 3 and 4 apart in plan, so 5 m or 16.404 decimal
// feet; the height difference of 1 is left out of the distance. The grade takes the same positions
// as a rise of 1 over 5, which is 20 percent in any distance unit.
TEST_F(EntryEditsTest, DistanceAndGradePicksUseTheJobsUnits)
{
    host.distanceUnit = kDecimalFeet;
    const PickedPosition first{0.0, 0.0, 10.0};
    const PickedPosition second{3.0, 4.0, 11.0};

    TypeInto(distance, "");
    QTest::keyClick(distance, 'P');
    host.prompts.clear();
    distance->OnCoordMsg(coord_msg::kPosition, &first);
    distance->OnCoordMsg(coord_msg::kPosition, &second);
    EXPECT_EQ(Text(distance), "  16.404");
    EXPECT_EQ(host.prompts, Strings{});  // the distance edit does not ask for the second point
    QTest::keyClick(distance, 'd');
    EXPECT_EQ(host.pickRequests.back(), std::make_pair(2, static_cast<QObject*>(distance)));

    TypeInto(grade, "");
    QTest::keyClick(grade, 'p');
    EXPECT_EQ(host.pickRequests.back(), std::make_pair(1, static_cast<QObject*>(grade)));
    grade->OnCoordMsg(coord_msg::kPosition, &first);
    EXPECT_EQ(host.prompts.back(), "Snap second point");
    grade->OnCoordMsg(coord_msg::kPosition, &second);
    EXPECT_EQ(Text(grade), "  20.000");
    // The grade edit offers no drag: D is typed.
    const size_t requests = host.pickRequests.size();
    TypeInto(grade, "D");
    EXPECT_EQ(Text(grade), "D");
    EXPECT_EQ(host.pickRequests.size(), requests);
}

TEST_F(EntryEditsTest, WithoutAViewThePickLettersAreTyped)
{
    bearing->Attach(nullptr);
    TypeInto(bearing, "Pd");
    EXPECT_EQ(Text(bearing), "Pd");
    EXPECT_TRUE(host.pickRequests.empty());
}

TEST_F(EntryEditsTest, APointPairIsSnappedByTheViewOnLeaving)
{
    // Leaving with two point numbers in the box sends the same kind 1 request as P, together with
    // the numbers, and keeps the pair as text.
    for (CPickEntryEdit* edit : std::initializer_list<CPickEntryEdit*>{bearing, distance, grade}) {
        host.pickRequests.clear();
        host.snappedNumbers.clear();
        TypeInto(edit, "12,15");
        Leave();
        ASSERT_EQ(host.pickRequests.size(), 1u);
        EXPECT_EQ(host.pickRequests[0], std::make_pair(1, static_cast<QObject*>(edit)));
        EXPECT_EQ(host.snappedNumbers, (std::vector<int>{12, 15}));
        EXPECT_EQ(Text(edit), "12,15");
    }
    EXPECT_EQ(ui.Messages(), Strings{});
}

TEST_F(EntryEditsTest, GainingTheFocusShowsThePromptAndLeavingHidesIt)
{
    struct Prompted {
        QLineEdit* edit;
        const char* prompt;
    };
    const Prompted cases[] = {
        {angle, "Enter the angle"},
        {bearing, "Enter the bearing or use P,R,L,D,+,-"},
        {distance, "Enter the distance or use P,D"},
        {grade, "Enter the grade or use p, ha(hor angle) command"},
    };
    for (const Prompted& c : cases) {
        host.prompts.clear();
        const int hidden = host.promptsHidden;
        QTest::mouseClick(c.edit, Qt::LeftButton);
        EXPECT_EQ(host.prompts, Strings{c.prompt});
        Leave();
        EXPECT_EQ(host.promptsHidden, hidden + 1);
    }
}

TEST_F(EntryEditsTest, ThePointListTakesOnlyItsCharactersAndShowsAfterAFinishedNumber)
{
    TypeInto(points, "1a2x");
    EXPECT_EQ(Text(points), "12");
    EXPECT_EQ(shows, 0);
    QTest::keyClick(points, ',');
    EXPECT_EQ(shows, 1);
    // This comma follows a comma and finishes no number, so the show command does not run again.
    // The backspace removes it before the ranges are typed.
    QTest::keyClick(points, ',');
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Text(points), "12,,");
    QTest::keyClick(points, Qt::Key_Backspace);
    QTest::keyClicks(points, "15-20.5+3");
    EXPECT_EQ(Text(points), "12,15-20.5+3");

    // B picks the point at the mouse into the view's dialog and is not typed.
    QTest::keyClick(points, 'B');
    QTest::keyClick(points, 'b');
    EXPECT_EQ(host.mousePicks, 2);
    EXPECT_EQ(Text(points), "12,15-20.5+3");

    // Pasting would bring in letters.
    QApplication::clipboard()->setText("abc");
    QTest::keyClick(points, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(points), "12,15-20.5+3");

    // The list may run over several lines, but Enter and Tab are the dialog's: Tab moves on.
    QTest::keyClick(points, Qt::Key_Return);
    EXPECT_EQ(Text(points), "12,15-20.5+3");
    QTest::keyClick(points, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(EntryEditsTest, TheEditsInADialog)
{
    // The texts are set directly and no box is left afterwards, so the picture shows them without
    // the completion that leaving would run.
    angle->setText("12.3015");
    bearing->setText("N45\u00B030'E");
    distance->setText("5'6");
    grade->setText("ha10");
    points->setPlainText("12,15-20");
    EXPECT_FALSE(SaveScreenshot(dialog, "entry-edits").empty());
}

}  // namespace
}  // namespace qm::test
