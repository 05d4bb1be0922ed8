/*
 * Drives the 3 Pt Arc and Arc / Chord dialogs through their fields, picks and buttons, and checks
 * the messages, stored points and figures that result. Both fixtures build on CurveDlgTest, whose
 * points 21, 22 and 23 lie 10 from point 1 at (0, 0), so the expected values can be worked out by
 * hand. A test fills or picks the inputs, clicks, and then reads ui_ for messages and questions,
 * view_ for the requests sent to the drawing, and SortedNumbers for what the job holds. New points
 * are numbered from 101.
 */
#include "cogo/PointsAroundCircle.h"
#include "cogo/ui/ArcChordDlg.h"
#include "cogo/ui/ThreePointArcDlg.h"

#include "CurveDlgTesting.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QRadioButton>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// --- 3 Pt Arc -------------------------------------------------------------------------------------

class ThreePointArcDlgTest : public CurveDlgTest {
protected:
    void SetUp() override
    {
        // The curve points are stored and ui_ is cleared before the dialog opens, so the messages
        // a test reads come from the dialog.
        CurveDlgTest::SetUp();
        OpenDialog<CThreePointArcDlg>();
    }
    std::string RadiusText() const
    {
        return dialog_->findChild<QLabel*>(QStringLiteral("radiusText"))->text().trimmed().toStdString();
    }
};

TEST_F(ThreePointArcDlgTest, ThreePicksFillThePointsInTurn)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("3 Pt Arc"));
    EXPECT_EQ(FocusName(), "point1");
    EXPECT_THAT(Labels(), IsSupersetOf({"Point 1", "Point 2", "Point 3", "New Point"}));
    // A pick goes to the field with the focus and moves the focus on, so three picks in a row need
    // no click between them.
    Pick(21);
    EXPECT_EQ(FocusName(), "point2");
    Pick(22);
    EXPECT_EQ(FocusName(), "point3");
    Pick(23);
    EXPECT_EQ(FocusName(), "point1") << "the fourth pick starts again";
    EXPECT_EQ(Text("point1"), "21");
    EXPECT_EQ(Text("point2"), "22");
    EXPECT_EQ(Text("point3"), "23");
    // The string editor keeps the picks while this dialog is active.
    dialog_->activateWindow();
    QCoreApplication::processEvents();
    for (const auto& request : view_.requests)
        EXPECT_NE(request.opcode, calc_msg::kCalculationDialogPicks);
}

TEST_F(ThreePointArcDlgTest, RadiusShowsTheRadiusInEitherOrder)
{
    // 21, 22, 23 run clockwise round the circle and 23, 22, 21 anticlockwise; the radius must read
    // 10.000 both ways, with no sign for the turn.
    for (const auto& order : {std::array{"21", "22", "23"}, std::array{"23", "22", "21"}}) {
        Fill({{"point1", order[0]}, {"point2", order[1]}, {"point3", order[2]}});
        Click("radius");
        EXPECT_EQ(RadiusText(), "10.000");
    }
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers()) << "Radius stores nothing";
    EXPECT_FALSE(SaveScreenshot(*dialog_, "ThreePointArcDlg").empty());
}

TEST_F(ThreePointArcDlgTest, ApplyShowsTheCircleAndStoresTheCentreOnYes)
{
    Fill({{"point1", "21"}, {"point2", "22"}, {"point3", "23"}});
    // The answer is queued before the click because the question comes up while Apply is still
    // running.
    ui_.QueueAnswer(Answer::Yes);
    Click("apply");
    ExpectPointAt(101, 0, 0);
    EXPECT_EQ(Text("newPoint"), "102");
    EXPECT_EQ(RadiusText(), "10.000");
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, "Put center point into the database");
    // The first kCircle draws the circle and the second takes it off again, the toggle that
    // FiguresLeft counts by. The centre is stored between the two.
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kCircle, calc_msg::kPointsStored, calc_msg::kCircle));
    const auto& circle = std::get<CalcCircle>(view_.requests[0].figure);
    EXPECT_NEAR(circle.centreEasting, 0, 1e-9);
    EXPECT_NEAR(circle.centreNorthing, 0, 1e-9);
    EXPECT_NEAR(circle.radius, 10, 1e-9);
    // -1 ends the list of stored numbers, so the centre 101 is the one point in it.
    EXPECT_THAT(view_.StoredPointLists(), ElementsAre(ElementsAre(101, -1)));
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(ThreePointArcDlgTest, NoStoresNothingAndTheCircleGoesAgain)
{
    Fill({{"point1", "21"}, {"point2", "22"}, {"point3", "23"}});
    ui_.QueueAnswer(Answer::No);
    Click("apply");
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
    // A refused centre uses up no number: 101 is still on offer, where Yes would have moved the
    // field to 102.
    EXPECT_EQ(Text("newPoint"), "101");
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 0);
}

TEST_F(ThreePointArcDlgTest, PointsOnALineOrMissingAreReported)
{
    const struct {
        const char* points[3];
        const char* message;
        const char* focus;
    } cases[] = {{{"1", "5", "2"}, "No solution. 3points lie on a straight line", "point1"},
                 {{"1", "2", "5"}, "No solution. 3points lie on a straight line", "point1"},
                 {{"77", "2", "5"}, "First point used was not found in the database", "point1"},
                 {{"1", "77", "5"}, "Second point used was not found in the database", "point2"},
                 {{"1", "2", "77"}, "Third point used was not found in the database", "point3"}};
    for (const auto& c : cases) {
        // Messages pile up from case to case, so without this ElementsAre would also see those of
        // the earlier cases.
        ui_.ClearRecords();
        Fill({{"point1", c.points[0]}, {"point2", c.points[1]}, {"point3", c.points[2]}});
        Click("apply");
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message));
        EXPECT_EQ(FocusName(), c.focus);
        EXPECT_THAT(ui_.Questions(), IsEmpty());
    }
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 0);
}

// --- Arc / Chord ----------------------------------------------------------------------------------

class ArcChordDlgTest : public CurveDlgTest {
protected:
    void SetUp() override
    {
        CurveDlgTest::SetUp();
        OpenDialog<CArcChordDlg>();
    }
    QRadioButton* Radio(const char* name) const
    {
        return dialog_->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    QCheckBox* Multiple() const { return dialog_->findChild<QCheckBox*>(QStringLiteral("multiple")); }
    // Centre 1 (0, 0), start 21 (0, 10).
    void FillCircle(const char* length) { Fill({{"centre", "1"}, {"start", "21"}, {"length", length}}); }
};

TEST_F(ArcChordDlgTest, OpensOnTheCentreWithArcsAbsoluteAndClockwise)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Arc / Chord Distance calculations"));
    EXPECT_EQ(FocusName(), "centre");
    EXPECT_TRUE(Radio("arcs")->isChecked());
    EXPECT_TRUE(Radio("absolute")->isChecked());
    EXPECT_TRUE(Radio("clockwise")->isChecked());
    EXPECT_FALSE(Multiple()->isEnabled());
    EXPECT_FALSE(Field("number")->isEnabled());
    EXPECT_EQ(Text("number"), "1");
    EXPECT_EQ(Text("newPoint"), "101");
    Pick(1);
    EXPECT_EQ(FocusName(), "start");
    Pick(21);
    EXPECT_EQ(FocusName(), "length");
    EXPECT_EQ(Text("centre"), "1");
    EXPECT_EQ(Text("start"), "21");
    EXPECT_FALSE(SaveScreenshot(*dialog_, "ArcChordDlg").empty());
}

TEST_F(ArcChordDlgTest, AbsoluteArcsAndChordsEitherWay)
{
    // A quarter of the circumference is 2 * pi * 10 / 4 = 15.708. Clockwise from (0, 10) that ends
    // due east at (10, 0), anticlockwise due west at (-10, 0). The length is rounded to three
    // decimals, hence the wider tolerance.
    FillCircle("15.708");
    Click("apply");
    ExpectPointAt(101, 10, 0, 0.001);
    Radio("anticlockwise")->click();
    Click("apply");
    ExpectPointAt(102, -10, 0, 0.001);
    Radio("chords")->click();
    Radio("clockwise")->click();
    // The chord of the same quarter turn is 2 * 10 * sin 45° = 14.142, so the point falls at (10,
    // 0) again.
    Fill({{"length", "14.142"}});
    Click("apply");
    ExpectPointAt(103, 10, 0, 0.001);
    EXPECT_EQ(Text("start"), "21") << "absolute distances keep the start";
    EXPECT_EQ(Text("newPoint"), "104");
    EXPECT_THAT(view_.StoredPointLists(),
                ElementsAre(ElementsAre(101, -1), ElementsAre(102, -1), ElementsAre(103, -1)));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ArcChordDlgTest, ChainedSinglePointsMoveTheStartOn)
{
    Radio("chained")->click();
    EXPECT_TRUE(Multiple()->isEnabled());
    EXPECT_FALSE(Field("number")->isEnabled()) << "Number counts only while Multiple is ticked";
    FillCircle("15.708");
    // Number holds 4 while Multiple is not ticked, so an Apply that stored four points here would
    // show up in the count at the end.
    Fill({{"number", "4"}});
    Click("apply");
    ExpectPointAt(101, 10, 0, 0.001);
    EXPECT_EQ(Text("start"), "101");
    // This Apply starts from 101 at (10, 0), where the last one left the start, so another quarter
    // turn reaches (0, -10).
    Click("apply");
    ExpectPointAt(102, 0, -10, 0.001);
    EXPECT_EQ(Text("start"), "102");
    EXPECT_EQ(SortedNumbers().size(), CurveJobNumbers().size() + 2);
}

TEST_F(ArcChordDlgTest, MultipleChainedPointsGoRoundToTheStart)
{
    Radio("chained")->click();
    Multiple()->click();
    EXPECT_TRUE(Field("number")->isEnabled());
    FillCircle("15.708");
    Fill({{"number", "4"}});
    Click("apply");
    ExpectPointAt(101, 10, 0, 0.001);
    ExpectPointAt(102, 0, -10, 0.001);
    ExpectPointAt(103, -10, 0, 0.001);
    // Four quarter turns close the circle: the last point is stored under its own number although
    // it falls on start point 21.
    ExpectPointAt(104, 0, 10, 0.001);
    EXPECT_EQ(Text("start"), "21") << "the start stays";
    EXPECT_EQ(Text("newPoint"), "105");
    // Back to absolute distances: one point again.
    Radio("absolute")->click();
    EXPECT_FALSE(Multiple()->isEnabled());
    Click("apply");
    // Four points from the multiple run and one from this Apply make 5, although Number still
    // holds 4.
    EXPECT_EQ(SortedNumbers().size(), CurveJobNumbers().size() + 5);
}

TEST_F(ArcChordDlgTest, LengthsThatDoNotFitAndMissingPointsAreReported)
{
    const struct {
        const char* centre;
        const char* start;
        bool chords;
        const char* length;
        const char* message;
    } cases[] = {{"1", "21", true, "25", kArcWillNotFit},
                 {"1", "21", false, "0", kNoArcChordLength},
                 {"1", "1", false, "5", kArcWillNotFit},
                 {"77", "21", false, "5", "Centre point used was not found in the database"},
                 {"1", "77", false, "5", "Start point used was not found in the database"}};
    for (const auto& c : cases) {
        ui_.ClearRecords();
        (c.chords ? Radio("chords") : Radio("arcs"))->click();
        Fill({{"centre", c.centre}, {"start", c.start}, {"length", c.length}});
        Click("apply");
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message)) << c.length;
    }
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
}

TEST_F(ArcChordDlgTest, AnEmptyLengthIsRefused)
{
    FillCircle("");
    Click("apply");
    // One message and no more; its wording is left open here.
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(FocusName(), "length");
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
}

}  // namespace
}  // namespace qm::test
