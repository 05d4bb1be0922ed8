/*
 * Tests the dialog that joins points in three modes: a line with bearing, distance and grade, an
 * arc about a centre, and the angles at a point. Points are typed or handed over with TakeClick,
 * which fills the field in turn and calculates once the entry is complete. Results are read from
 * the dialog's fields, the drawing requests and the audit trail.
 */
#include "cogo/ui/JoinDlg.h"
#include "common/AuditTrail.h"

#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"

#include <QRadioButton>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class JoinDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        CPointStore& store = doc_.m_pointStore;
        // Only points 1 and 6 are given heights here, 10 and 12. Joined over 141.421 m they give a
        // grade of 2 / 141.421, or 1.41%; a join with point 2 shows N/A.
        store.SetHeight(store.FindByNumber(1), 10.0);
        store.SetHeight(store.FindByNumber(6), 12.0);
        join_ = OpenDialog<CJoinDlg>();
    }
    // Chooses the mode from the keyboard, as a user tabbing to it does.
    void Mode(const char* name)
    {
        auto* button = dialog_->findChild<QRadioButton*>(name);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    std::vector<std::string> AuditLines()
    {
        std::vector<std::string> lines;
        for (const ReportLine& line : doc_.GetAuditTrail()->Lines())
            lines.push_back(line.text);
        // Relies on the trail holding at least its date line, since erasing from an empty list is
        // undefined.
        lines.erase(lines.begin());  // the date line
        return lines;
    }
    JoinClick PointClick(int number)
    {
        JoinClick click;
        click.pointNumber = number;
        return click;
    }
    JoinClick SpaceClick(double easting, double northing)
    {
        JoinClick click;
        click.position = {easting, northing};
        return click;
    }

    CJoinDlg* join_ = nullptr;
};

TEST_F(JoinDlgTest, LineGivesBearingDistanceAndGradeDrawsTheLineAndWritesTheAuditTrail)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Join"));
    EXPECT_FALSE(Field("thirdPoint")->isVisible());
    join_->TakeClick(PointClick(1));
    EXPECT_EQ(FocusName(), "secondPoint");
    join_->TakeClick(PointClick(6));
    // The literal is split because a hex escape would take the zeros after it as further digits.
    // The field shows the degree sign in UTF-8, whereas the audit line below carries it as the
    // single byte B0.
    EXPECT_EQ(Text("bear"), "45\xC2\xB0"
                            "00'00\"");
    EXPECT_EQ(Text("dist"), "141.421 m");
    EXPECT_EQ(Text("grade"), "1.41%");
    EXPECT_EQ(FocusName(), "point1");
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kLine));
    EXPECT_THAT(AuditLines(), ElementsAre("Join 1, 6 Bearing  45\xB0"
                                          "00'00\" Distance 141.421 m Grade 1.41%",
                                          ""));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "JoinDlg").empty());

    // Calculating again removes the line it drew before drawing the new one.
    Fill({{"secondPoint", "2"}});
    Click("calculate");
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kLine, calc_msg::kLine, calc_msg::kLine));
    EXPECT_EQ(Text("grade"), "N/A") << "point 2 has no height";
}

TEST_F(JoinDlgTest, ArcTakesItsSenseFromTheCentresSign)
{
    Mode("arc");
    EXPECT_TRUE(Field("thirdPoint")->isVisible());
    EXPECT_FALSE(Field("bear")->isVisible());
    EXPECT_THAT(Labels(), ::testing::IsSupersetOf({"Centre", "Point 2"}));
    // The arc runs from point 2 at (100, 0) to point 4 at (0, 100) about point 1, with radius 100.
    // A plus means clockwise, through 270°: 1.5 * pi * 100 = 471.239. A minus takes the remaining
    // 90°, which is 157.080. Without a sign nothing is calculated.
    Fill({{"point1", "2"}, {"secondPoint", "1"}, {"thirdPoint", "4"}});
    Click("calculate");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Centre must indicate direction with + or -"));
    Fill({{"secondPoint", "+1"}});
    Click("calculate");
    EXPECT_EQ(Text("dist"), "471.239 m");
    Fill({{"secondPoint", "-1"}});
    Click("calculate");
    EXPECT_EQ(Text("dist"), "157.080 m");
    EXPECT_THAT(view_.Opcodes(), IsEmpty()) << "an arc is not drawn";
    // Each calculation writes its line and a blank one, and the refused attempt wrote none, so the
    // second arc is at index 2.
    EXPECT_EQ(AuditLines().at(2), "Join 2, -1, 4 Arc Length 157.080 m Grade N/A");
}

TEST_F(JoinDlgTest, AngleGivesTheTwoAnglesAndDrawsBothLines)
{
    Mode("angle");
    EXPECT_FALSE(Field("grade")->isVisible());
    // The second point is the vertex. The bearing and distance fields now show the two angles,
    // which add up to 360°, and Enter calculates just as the button does.
    Fill({{"point1", "2"}, {"secondPoint", "1"}, {"thirdPoint", "4"}});
    Press(dialog_, Qt::Key_Return);
    EXPECT_EQ(Text("bear"), "90\xC2\xB0"
                            "00'00\"");
    EXPECT_EQ(Text("dist"), "270\xC2\xB0"
                            "00'00\"");
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kLine, calc_msg::kLine));
    EXPECT_EQ(AuditLines().at(0), "Calc Angle 2, 1, 4 Angle1  90\xB0"
                                  "00'00\" Angle2 270\xB0"
                                  "00'00\"");
}

TEST_F(JoinDlgTest, ClickedPositionsAndSegmentsFillTheFields)
{
    join_->TakeClick(SpaceClick(30, 40));
    EXPECT_EQ(Text("point1"), "30.000, 40.000");
    join_->TakeClick(PointClick(1));
    EXPECT_EQ(Text("dist"), "50.000 m");
    EXPECT_EQ(Text("grade"), "N/A") << "a position in space has no height";

    Mode("arc");
    Field("secondPoint")->setFocus(Qt::MouseFocusReason);
    join_->TakeClick(SpaceClick(5, 5));
    EXPECT_THAT(ui_.Messages(), ElementsAre("You cannot select a point in space for a centre point"));
    EXPECT_EQ(Text("secondPoint"), "");

    JoinClick arc;
    // The clicked arc supplies start 2, end 4, centre 1 and a positive sense, so the centre field
    // gets +1 and the length matches the clockwise arc. The straight segment further down has
    // zeros in the last two places.
    arc.segment = JoinClick::Segment{2, 4, 1, 1};
    join_->TakeClick(arc);
    EXPECT_EQ(Text("point1"), "2");
    EXPECT_EQ(Text("secondPoint"), "+1");
    EXPECT_EQ(Text("thirdPoint"), "4");
    EXPECT_EQ(Text("dist"), "471.239 m");

    Mode("line");
    JoinClick straight;
    straight.segment = JoinClick::Segment{1, 2, 0, 0};
    join_->TakeClick(straight);
    EXPECT_EQ(Text("dist"), "100.000 m");
    // A typed number replaces a clicked position: point 4 (0, 100), not (0, 50), to point 2.
    join_->TakeClick(SpaceClick(0, 50));
    Fill({{"point1", "4"}});
    Click("calculate");
    // From the clicked position (0, 50) the distance would be 111.803, so 141.421 shows that the
    // typed number won.
    EXPECT_EQ(Text("dist"), "141.421 m");
    EXPECT_EQ(Text("point1"), "4");
}

TEST_F(JoinDlgTest, AMissingPointStopsTheCalculation)
{
    Fill({{"point1", "77"}, {"secondPoint", "1"}});
    Click("calculate");
    // The calculation stops at the missing point before a result is shown or an audit line is
    // written.
    EXPECT_THAT(ui_.Messages(), ElementsAre("pt 77 not found in database"));
    EXPECT_EQ(Text("dist"), "");
    EXPECT_THAT(AuditLines(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
