/*
 * Runs the point calculation dialogs from their commands against the grid job, picking points with
 * clicks in the plan and typing the other values. A pick fills the field that has the focus and
 * moves the focus on, so the order of clicks matters. Some dialogs draw figures in the view's
 * overlay, wait for a click that chooses a solution, store the point and close; others store at
 * once, and some of these stay open. Two parameterised suites cover the dialogs that stay open and
 * the enabling of every listed command. Closed dialogs are deleted later by Qt, so the tests flush
 * those deletions before looking at what remains.
 */
#include "Qm1ViewTesting.h"

#include "cogo/ui/AngleDistanceDlg.h"
#include "cogo/ui/ArcChordDlg.h"
#include "cogo/ui/BearingDistanceIntersectionDlg.h"
#include "cogo/ui/BearingIntersectionDlg.h"
#include "cogo/ui/CurveCalculatorDlg.h"
#include "cogo/ui/DistanceIntersectionDlg.h"
#include "cogo/ui/DistanceOffsetDlg.h"
#include "cogo/ui/ParallelOffsetDlg.h"
#include "cogo/ui/RadiationOffsetDlg.h"
#include "cogo/ui/SimilarReverseCurvesDlg.h"
#include "cogo/ui/TangentToCircleDlg.h"
#include "cogo/ui/ThreePointArcDlg.h"
#include "document/Commands.h"
#include "testing/CaseName.h"
#include "testing/Screenshots.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

// The point calculations from the plan view's commands: picks by real clicks in the plan, the
// figures in the view's overlay, the point stored where the worked example puts it.
class PointCalculationsEndToEndTest : public Qm1ViewTest {
protected:
    // Finds a line edit by object name. A missing one is recorded as a failure and null is
    // returned, since a fatal assertion cannot be used in a function that returns a value.
    QLineEdit* Field(QWidget& dialog, const char* name)
    {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    QPushButton* Button(QWidget& dialog, const char* name)
    {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    // Clicks into the field, as the user does before typing or picking into it.
    static void ClickInto(QLineEdit* field) { QTest::mouseClick(field, Qt::LeftButton); }
    // Replaces the field's content: the old text is selected first, so that the first key
    // overwrites it. Real key events are sent, so the dialog sees the editing as it would from a
    // user.
    static void Type(QLineEdit* field, const char* text)
    {
        ClickInto(field);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
    }

    // Runs the command and casts the view's current dialog to the expected type. The result is
    // null when no dialog or one of another type is open, so callers assert on it. It waits until
    // the window is exposed, because the clicks and the focus checks that follow need it on
    // screen.
    template <typename Dialog>
    Dialog* OpenFromCommand(int command)
    {
        RunCommand(command);
        auto* dialog = qobject_cast<Dialog*>(view_->CurrentDialog());
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // Point 1 (1000, 2000) and point 7 (1060, 2000) picked by clicks in the plan into Point 1 and
    // Point 2, with the values typed after each.
    void PickBothPoints(QWidget& dialog, const char* first, const char* firstValue, const char* second,
                        const char* secondValue)
    {
        // The field is clicked before the plan, because a pick goes into the field that has the
        // focus.
        ClickInto(Field(dialog, "point1"));
        Click(PixelOf(1000, 2000));
        EXPECT_EQ(Field(dialog, "point1")->text().trimmed(), "1");
        // The pick itself must move the focus on to the value field; the typing below clicks into
        // that field anyway and would hide a focus that stayed behind.
        EXPECT_EQ(dialog.focusWidget(), Field(dialog, first));
        Type(Field(dialog, first), firstValue);
        ClickInto(Field(dialog, "point2"));
        Click(PixelOf(1060, 2000));
        EXPECT_EQ(Field(dialog, "point2")->text().trimmed(), "7");
        EXPECT_EQ(dialog.focusWidget(), Field(dialog, second));
        Type(Field(dialog, second), secondValue);
    }

    // Checks a stored point by its number, to within a millionth in each coordinate. The fatal
    // assertion leaves early when the point is absent, so that kNotFound is never used as a
    // record. The tests look for 403, the number a new point gets in the grid job.
    void ExpectPointAt(int number, double easting, double northing)
    {
        CPointStore& store = document_->m_pointStore;
        const std::uint16_t record = store.FindByNumber(number);
        ASSERT_NE(record, kNotFound) << "point " << number;
        EXPECT_NEAR(store.GetEasting(record), easting, 1e-6);
        EXPECT_NEAR(store.GetNorthing(record), northing, 1e-6);
    }

    // Carries out the pending deleteLater calls now. They otherwise wait for an event loop to
    // regain control, and a QPointer to a closed dialog would not be null yet.
    static void DeleteClosedDialogs() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(PointCalculationsEndToEndTest, DistIntDrawsItsCirclesAndTheClickInThePlanStoresTheChosenCrossing)
{
    CQm1View& view = Open(GridJob());
    // The window begins west of 950, the leftmost reach of the circle about point 1, so that the
    // circle's edge can be tested in the image.
    ShowWindowFrom(940.0, 1940.0, 4.0);
    auto* dialog = OpenFromCommand<CDistanceIntersectionDlg>(command::kDistanceIntersection);
    ASSERT_NE(dialog, nullptr);
    // Becomes null when the dialog is deleted, so it can be asked after the close, when the plain
    // pointer may no longer be used.
    const QPointer<CDistanceIntersectionDlg> alive(dialog);
    Frame().UpdateCommandStates();
    for (const int calculation :
         {command::kBearingIntersection, command::kDistanceOffset, command::kAngleDistance})
        EXPECT_FALSE(Action(calculation)->isEnabled()) << "one calculation dialog at a time: " << calculation;

    // 50 m from (1000, 2000) and from (1060, 2000): (1030, 2040) and (1030, 1960).
    PickBothPoints(*dialog, "distance1", "50", "distance2", "50");
    QTest::mouseClick(Button(*dialog, "apply"), Qt::LeftButton);
    EXPECT_EQ(view.Overlay().Figures().size(), 2u) << "the two circles";
    EXPECT_TRUE(alive) << "the dialog waits for the choice";
    const QImage circles = view.grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(circles, "distance-intersection-circles").empty());
    // The circles pass through the crossings and the points 50 m east and west of point 1.
    EXPECT_NE(circles.pixel(PixelOf(950, 2000)), qRgb(255, 255, 255));
    // Easting 1110 is 50 m east of point 7 and 110 m from point 1, so this pixel belongs to the
    // second circle alone.
    EXPECT_NE(circles.pixel(PixelOf(1110, 2000)), qRgb(255, 255, 255));

    // A full repaint on the way (a zoom, a resize) draws the circles again over the new drawing.
    view.Redraw();
    // Lets the requested repaint happen before the figures are counted again.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.Overlay().Figures().size(), 2u);

    // The click near the upper crossing, away from any point of the job.
    Click(PixelOf(1034, 2034));
    DeleteClosedDialogs();

    // The click at (1034, 2034) is about 7.2 m from (1030, 2040) and about 74 m from (1030, 1960),
    // so the upper crossing is the one stored.
    ExpectPointAt(403, 1030, 2040);
    EXPECT_TRUE(alive.isNull()) << "the dialog closes after storing";
    EXPECT_EQ(view.CurrentDialog(), nullptr);
    EXPECT_TRUE(view.Overlay().Figures().empty()) << "the circles are gone";
    EXPECT_EQ(view.grab().toImage().pixel(PixelOf(1030, 2040)), qRgb(255, 0, 0)) << "the point is marked";
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Action(command::kDistanceIntersection)->isEnabled());
}

TEST_F(PointCalculationsEndToEndTest, BearDistIntTakesTheClickAsTheChoiceAndIgnoresThePointUnderIt)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(940.0, 1940.0, 4.0);
    auto* dialog = OpenFromCommand<CBearingDistanceIntersectionDlg>(command::kBearingDistanceIntersection);
    ASSERT_NE(dialog, nullptr);

    // East from (1000, 2000) against the circle of 10 about (1060, 2000): (1050, 2000) or (1070, 2000).
    PickBothPoints(*dialog, "bearing", "90", "distance", "10");
    // Puts the focus in a point field, the very place where a pick would land. Without this the
    // test could not show that the click is taken as a choice and not as a pick.
    ClickInto(Field(*dialog, "point1"));
    QTest::mouseClick(Button(*dialog, "apply"), Qt::LeftButton);
    EXPECT_EQ(view.Overlay().Figures().size(), 2u) << "the ray and the circle";

    // Point 8 lies at (1070, 2000): the click on it chooses the crossing there, and its number does
    // not go into a field.
    Click(PixelOf(1070, 2000));
    DeleteClosedDialogs();

    // The new point gets its own number, 403, although point 8 already lies at the same position.
    ExpectPointAt(403, 1070, 2000);
    EXPECT_EQ(view.CurrentDialog(), nullptr);
    EXPECT_TRUE(view.Overlay().Figures().empty());
}

TEST_F(PointCalculationsEndToEndTest, CancelWithTheFiguresShownLeavesTheOverlayEmpty)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(940.0, 1940.0, 4.0);
    auto* dialog = OpenFromCommand<CBearingIntersectionDlg>(command::kBearingIntersection);
    ASSERT_NE(dialog, nullptr);
    // The rays run north-east from point 1 and north-west from point 7, so they do cross, at
    // (1030, 2030); Show still only draws them.
    PickBothPoints(*dialog, "bearing1", "45", "bearing2", "315");
    QTest::mouseClick(Button(*dialog, "show"), Qt::LeftButton);
    EXPECT_EQ(view.Overlay().Figures().size(), 2u) << "the two rays";
    // Repaints with the figures shown, so that Cancel also has to clear figures that have been
    // drawn again.
    view.Redraw();
    QCoreApplication::processEvents();

    QTest::mouseClick(Button(*dialog, "cancel"), Qt::LeftButton);
    DeleteClosedDialogs();

    EXPECT_TRUE(view.Overlay().Figures().empty());
    EXPECT_EQ(view.CurrentDialog(), nullptr);
    // The number a new point would get is still unused, so nothing was stored.
    EXPECT_EQ(document_->m_pointStore.FindByNumber(403), kNotFound);
}

TEST_F(PointCalculationsEndToEndTest, TangentToCircleStoresTheTouchingPointNearerTheClickAndCloses)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(940.0, 1940.0, 4.0);
    auto* dialog = OpenFromCommand<CTangentToCircleDlg>(command::kTangent);
    ASSERT_NE(dialog, nullptr);
    // From point 81 (1000, 2040) to the circle of 20 about point 1 (1000, 2000): α = 60°, the
    // touching points (1017.321, 2010) and (982.679, 2010).
    ClickInto(Field(*dialog, "tangentPoint"));
    Click(PixelOf(1000, 2040));
    EXPECT_EQ(Field(*dialog, "tangentPoint")->text().trimmed(), "81");
    // No field is clicked before this pick: the first pick must already have moved the focus to
    // the centre field.
    Click(PixelOf(1000, 2000));
    EXPECT_EQ(Field(*dialog, "centre")->text().trimmed(), "1");
    Type(Field(*dialog, "radius"), "20");
    // With two possible touching points OK does not store yet; it draws the figures and waits for
    // the click that chooses.
    QTest::mouseClick(Button(*dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(view.Overlay().Figures().size(), 3u) << "the two tangents and the circle";
    EXPECT_FALSE(SaveScreenshotImage(view.grab().toImage(), "tangent-to-circle").empty());

    // Near the eastern touching point, beside grid point 22 (1010, 2010).
    Click(PixelOf(1015, 2011));
    DeleteClosedDialogs();
    CPointStore& store = document_->m_pointStore;
    const std::uint16_t record = store.FindByNumber(403);
    ASSERT_NE(record, kNotFound);
    // The offset is 20 * sin 60° = 10 * √3, about 17.321. The click at (1015, 2011) is about 2.5 m
    // from this point and over 32 m from the western one.
    EXPECT_NEAR(store.GetEasting(record), 1000 + 10 * std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(store.GetNorthing(record), 2010, 1e-6);
    EXPECT_EQ(view.CurrentDialog(), nullptr) << "the dialog closes after storing";
    EXPECT_TRUE(view.Overlay().Figures().empty());
}

TEST_F(PointCalculationsEndToEndTest, SimilarReverseOtherTogglesTheTangentInThePlan)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(940.0, 1940.0, 4.0);
    auto* dialog = OpenFromCommand<CSimilarReverseCurvesDlg>(command::kReverseCurves);
    ASSERT_NE(dialog, nullptr);
    // Circles of 10 about points 1 (1000, 2000) and 7 (1060, 2000).
    Type(Field(*dialog, "firstCentre"), "1");
    Type(Field(*dialog, "firstRadius"), "10");
    Type(Field(*dialog, "secondCentre"), "7");
    Type(Field(*dialog, "secondRadius"), "10");
    QTest::mouseClick(Button(*dialog, "show"), Qt::LeftButton);
    // The centres are 60 m apart and the radii add up to 20 m, so the circles lie clear of each
    // other.
    ASSERT_EQ(view.Overlay().Figures().size(), 3u) << "two circles and a tangent";
    const QImage first = view.grab().toImage();
    QTest::mouseClick(Button(*dialog, "other"), Qt::LeftButton);
    EXPECT_EQ(view.Overlay().Figures().size(), 3u);
    const QImage second = view.grab().toImage();
    EXPECT_NE(first, second) << "the other tangent is drawn";
    QTest::mouseClick(Button(*dialog, "other"), Qt::LeftButton);
    // The images are compared pixel for pixel, so nothing else in the plan may change between the
    // grabs, neither a marker nor the drawing below.
    EXPECT_EQ(view.grab().toImage(), first) << "twice shows the first tangent again";
    QTest::mouseClick(Button(*dialog, "cancel"), Qt::LeftButton);
    DeleteClosedDialogs();
    EXPECT_TRUE(view.Overlay().Figures().empty());
}

TEST_F(PointCalculationsEndToEndTest, CurveCalculatorDrawsTheStraightsAndTheArcInThePlan)
{
    CQm1View& view = Open(GridJob());
    // This window starts further east and north than the others, since the figures lie around the
    // IP at (1050, 2050) and the centre at (1080, 2020).
    ShowWindowFrom(1000.0, 1990.0, 4.0);
    auto* dialog = OpenFromCommand<CCurveCalculatorDlg>(command::kIpRadius);
    ASSERT_NE(dialog, nullptr);
    // IP 106 (1050, 2050), north then east, radius 30: tangent points (1050, 2020) and
    // (1080, 2050), centre (1080, 2020).
    Click(PixelOf(1050, 2050));
    // The pick lands in the IP field without a click into it first, so that field must have the
    // focus when the dialog opens.
    EXPECT_EQ(Field(*dialog, "ipPoint")->text().trimmed(), "106");
    for (const auto& [name, text] : {std::pair{"bearingIn", "0"}, {"bearingOut", "90"}, {"radius", "30"}}) {
        Type(Field(*dialog, name), text);
        // Tab leaves the field as a user would. The angle and tangent below are read before any
        // button is pressed, so the dialog must work them out from the entries alone.
        QTest::keyClick(Field(*dialog, name), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The direction turns from 0 to 90, an angle of 90, and the tangent length is 30 * tan 45° =
    // 30.
    EXPECT_EQ(Field(*dialog, "angle")->text().trimmed(), "90.0000");
    EXPECT_EQ(Field(*dialog, "tangent")->text().trimmed(), "30.000");
    QTest::mouseClick(Button(*dialog, "show"), Qt::LeftButton);
    EXPECT_EQ(view.Overlay().Figures().size(), 3u) << "two rays and the arc";
    const QImage shown = view.grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(shown, "curve-calculator-figures").empty());
    // The middle of the arc, 30 m from the centre towards the IP, drawn within a pixel's rounding.
    const double middle = 30 / std::sqrt(2.0);
    // 30 / √2 is about 21.213, which puts the middle of the arc at about (1058.787, 2041.213).
    const QPoint onArc = PixelOf(1080 - middle, 2020 + middle);
    // Looks for any pixel that is not white in the 5 by 5 square about the point. The check after
    // Cancel needs this square to be free of the job's own drawing.
    const auto drawnNear = [&onArc](const QImage& image) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.pixel(onArc + QPoint(dx, dy)) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(drawnNear(shown));

    QTest::mouseClick(Button(*dialog, "cancel"), Qt::LeftButton);
    DeleteClosedDialogs();
    EXPECT_TRUE(view.Overlay().Figures().empty());
    EXPECT_FALSE(drawnNear(view.grab().toImage())) << "the arc is gone";
}

// Two rays have a single crossing, so Apply stores it without a click to choose. From (1000, 2000)
// at 45 and (1060, 2000) at 315 they meet halfway, 30 m east and 30 m north of point 1, at (1030,
// 2030).
TEST_F(PointCalculationsEndToEndTest, BearIntStoresTheCrossingAndCloses)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(940.0, 1940.0, 4.0);
    auto* dialog = OpenFromCommand<CBearingIntersectionDlg>(command::kBearingIntersection);
    ASSERT_NE(dialog, nullptr);
    PickBothPoints(*dialog, "bearing1", "45", "bearing2", "315");
    QTest::mouseClick(Button(*dialog, "apply"), Qt::LeftButton);
    DeleteClosedDialogs();

    ExpectPointAt(403, 1030, 2030);
    EXPECT_EQ(view.CurrentDialog(), nullptr);
}

// A dialog that stays open: its points picked by clicks in the plan, each into the field clicked
// before, the values typed, OK or Apply clicked.
struct PickedPoint {
    const char* field;  // clicked into before the click in the plan
    int number;
    // Where the plan is clicked; it must be the position of the point with the number above, or
    // the pick fills in another one.
    WorldPoint position;
    const char* next;  // the field that has the focus after the pick
};

// One dialog with its input and result. The picks are made in order, then the texts are typed as
// pairs of field and value, then the button with the given object name is clicked.
struct StaysOpenCase {
    const char* name;
    int command;
    std::vector<PickedPoint> picks;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* button;
    // Bearings count clockwise from north and a positive offset lies to the right. AngleDistance:
    // the backsight is due north, so 90 turns east and 50 m leads to (1050, 2000). DistanceOffset:
    // 5 m right of the line north through point 1 gives easting 1005, and 20 m north of point 21
    // gives northing 2030.
    WorldPoint expected;
};

class StayingOpenCalculations : public PointCalculationsEndToEndTest,
                                public ::testing::WithParamInterface<StaysOpenCase> {};

TEST_P(StayingOpenCalculations, PicksInThePlanFillTheFieldsAndTheButtonStoresThePoint)
{
    const StaysOpenCase& c = GetParam();
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(940.0, 1940.0, 4.0);
    RunCommand(c.command);
    // Held as a plain QWidget, since the dialog's type differs from case to case; its fields are
    // reached by object name only.
    QWidget* dialog = view.CurrentDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    for (const PickedPoint& pick : c.picks) {
        ClickInto(Field(*dialog, pick.field));
        Click(PixelOf(pick.position.easting, pick.position.northing));
        EXPECT_EQ(Field(*dialog, pick.field)->text().trimmed().toStdString(), std::to_string(pick.number));
        // Fatal, because the next line reads the name of the focused widget.
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName().toStdString(), pick.next)
            << "after the pick into " << pick.field;
    }
    for (const auto& [field, text] : c.typed)
        Type(Field(*dialog, field), text);
    QTest::mouseClick(Button(*dialog, c.button), Qt::LeftButton);

    // ParallelOffset: 2 m right of north through point 1 gives easting 1002, and -3 from the line
    // east through point 21 lies to its left, northing 2013. RadiationFromOffset measures both
    // offsets from point 1, hence (1002, 2003).
    ExpectPointAt(403, c.expected.easting, c.expected.northing);
    // It must be the same dialog object, not a second one opened in its place.
    EXPECT_EQ(view.CurrentDialog(), dialog) << "the dialog stays open for the next point";
    EXPECT_TRUE(ui_.Messages().empty());
    // The stored point is marked red in the plan while the dialog is still open.
    EXPECT_EQ(view.grab().toImage().pixel(PixelOf(c.expected.easting, c.expected.northing)), qRgb(255, 0, 0));
}

// Point 1 lies at (1000, 2000), point 21 10 m north of it.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, StayingOpenCalculations,
    ::testing::Values(
        StaysOpenCase{"AngleDistance",
                      command::kAngleDistance,
                      {{"backsight", 21, {1000, 2010}, "fromPoint"}, {"fromPoint", 1, {1000, 2000}, "angle"}},
                      {{"angle", "90"}, {"distance", "50"}},
                      "apply",
                      {1050, 2000}},
        StaysOpenCase{"DistanceOffset",
                      command::kDistanceOffset,
                      {{"offsetOrigin", 1, {1000, 2000}, "offsetBearing"},
                       {"distanceOrigin", 21, {1000, 2010}, "distanceBearing"}},
                      {{"offsetBearing", "0"}, {"distanceBearing", "0"}, {"distance", "20"}, {"offset", "5"}},
                      "ok",
                      {1005, 2030}},
        StaysOpenCase{
            "ParallelOffset",
            command::kParallelOffset,
            {{"firstPoint", 1, {1000, 2000}, "firstBearing"},
             {"secondPoint", 21, {1000, 2010}, "secondBearing"}},
            {{"firstBearing", "0"}, {"firstOffset", "2"}, {"secondBearing", "90"}, {"secondOffset", "-3"}},
            "apply",
            {1002, 2013}},
        StaysOpenCase{
            "RadiationFromOffset",
            command::kRadiationFromOffset,
            {{"cornerPoint", 1, {1000, 2000}, "firstBearing"}},
            {{"firstBearing", "0"}, {"firstOffset", "2"}, {"secondBearing", "90"}, {"secondOffset", "-3"}},
            "ok",
            {1002, 2003}}),
    CaseName());

// A command with the exact title of its dialog and a test for the dialog's type. The titles are
// compared character by character, including the two spaces in one of them.
struct CommandCase {
    const char* name;
    int command;
    const char* title;
    std::function<bool(QWidget*)> isItsDialog;
};

// Wraps the type check in a function object, so that a table of values can carry a type known only
// at compile time. The cast of a null pointer is null, so the check is also false when the command
// opened no dialog.
template <typename Dialog>
std::function<bool(QWidget*)> Is()
{
    return [](QWidget* widget) { return qobject_cast<Dialog*>(widget) != nullptr; };
}

class PointCalculationCommands : public PointCalculationsEndToEndTest,
                                 public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PointCalculationCommands, OpenTheirDialogOnceAndAreEnabledAgainAfterCancel)
{
    const CommandCase& c = GetParam();
    CQm1View& view = Open(GridJob());
    // The enabled state is refreshed by hand before each check, here, with the dialog open and
    // after the close, so that the action reflects the present state.
    Frame().UpdateCommandStates();
    ASSERT_TRUE(Action(c.command)->isEnabled());
    RunCommand(c.command);
    QWidget* dialog = view.CurrentDialog();
    ASSERT_TRUE(c.isItsDialog(dialog));
    EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.title));
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Action(c.command)->isEnabled());

    // click() triggers the button directly, with no mouse event, so this test need not wait for
    // the window to be exposed.
    Button(*dialog, "cancel")->click();
    DeleteClosedDialogs();
    EXPECT_EQ(view.CurrentDialog(), nullptr);
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Action(c.command)->isEnabled());
}

// The similar and reverse commands share one dialog class and title, so this suite cannot tell
// which of the two was opened; it checks only that each opens that dialog and is enabled again.
INSTANTIATE_TEST_SUITE_P(
    Commands, PointCalculationCommands,
    ::testing::Values(
        CommandCase{"BearingIntersection", command::kBearingIntersection, "Bear Int",
                    Is<CBearingIntersectionDlg>()},
        CommandCase{"DistanceIntersection", command::kDistanceIntersection, "Dist  Int",
                    Is<CDistanceIntersectionDlg>()},
        CommandCase{"BearingDistanceIntersection", command::kBearingDistanceIntersection, "Bear & Dist",
                    Is<CBearingDistanceIntersectionDlg>()},
        CommandCase{"AngleDistance", command::kAngleDistance, "Angle & Distance", Is<CAngleDistanceDlg>()},
        CommandCase{"DistanceOffset", command::kDistanceOffset, "Distance and Offset",
                    Is<CDistanceOffsetDlg>()},
        CommandCase{"ParallelOffset", command::kParallelOffset, "Parallel Offset", Is<CParallelOffsetDlg>()},
        CommandCase{"RadiationFromOffset", command::kRadiationFromOffset, "Radiation from Offset",
                    Is<CRadiationOffsetDlg>()},
        CommandCase{"IpRadius", command::kIpRadius, "Curve Calculator", Is<CCurveCalculatorDlg>()},
        CommandCase{"ThreePointArc", command::kThreePointArc, "3 Pt Arc", Is<CThreePointArcDlg>()},
        CommandCase{"ArcChord", command::kArcChord, "Arc / Chord Distance calculations", Is<CArcChordDlg>()},
        CommandCase{"Tangent", command::kTangent, "Tangent To Circle", Is<CTangentToCircleDlg>()},
        CommandCase{"Similar", command::kSimilarCurves, "Similar / Reverse Curves",
                    Is<CSimilarReverseCurvesDlg>()},
        CommandCase{"Reverse", command::kReverseCurves, "Similar / Reverse Curves",
                    Is<CSimilarReverseCurvesDlg>()}),
    CaseName());

}  // namespace
}  // namespace qm::test
