/*
 * Drives the curve calculator, which works out a circular curve from an intersection point, two
 * bearings and one further element. Leaving a field triggers the calculation, so the tests type
 * with TypeAndLeave and read the other fields afterwards. Show draws two rays and an arc; Apply
 * also stores the tangent points and the centre, and can put them into strings in place of the IP.
 * Figures are toggled by repeated requests, so tests count what is left with FiguresLeft and look
 * at single records with Figures.
 */
#include "cogo/ui/CurveCalculatorDlg.h"

#include "CurveDlgTesting.h"
#include "testing/Screenshots.h"
#include "testing/StringFolderTesting.h"

#include <QCheckBox>

#include <tuple>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Angles worked out through d.mmss carry DegreesToDms's 1e-6° nudge: 2 micrometres at 100 m.
constexpr double kKeyPointTolerance = 1e-5;

class CurveCalculatorDlgTest : public CurveDlgTest {
protected:
    void SetUp() override
    {
        CurveDlgTest::SetUp();
        OpenDialog<CCurveCalculatorDlg>();
    }
    std::string Area(const char* name) const
    {
        return dialog_->findChild<QLabel*>(QString::fromLatin1(name))->text().trimmed().toStdString();
    }
    // IP 24 (1000, 1000), a right quarter turn from north to east of radius 100.
    void FillQuarterTurn()
    {
        // The pick only lands in the IP field while that has the focus, as it does in a newly
        // opened dialog; it then moves the focus to bearingIn.
        Pick(24);
        TypeAndLeave("bearingIn", "0");
        TypeAndLeave("bearingOut", "90");
        Type(Field("radius"), QStringLiteral("100"));
        Leave("radius");
    }
    // Record has to be the type the opcode carries, since std::get throws on another one. Requests
    // that remove a figure are returned too, so this gives what was sent, not what is still shown.
    template <typename Record>
    std::vector<Record> Figures(int opcode) const
    {
        std::vector<Record> figures;
        for (const auto& request : view_.requests)
            if (request.opcode == opcode)
                figures.push_back(std::get<Record>(request.figure));
        return figures;
    }
};

TEST_F(CurveCalculatorDlgTest, LeavingTheFieldsWorksOutTheCurve)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Curve Calculator"));
    EXPECT_EQ(FocusName(), "ipPoint");
    Pick(24);
    EXPECT_EQ(Text("ipPoint"), "24");
    EXPECT_EQ(FocusName(), "bearingIn");
    TypeAndLeave("bearingIn", "0");
    TypeAndLeave("bearingOut", "90");
    EXPECT_EQ(Text("angle"), "90.0000");
    // Leave works on the field with the focus, so the test stops here if Tab from bearingOut led
    // elsewhere.
    ASSERT_EQ(FocusName(), "angle");
    Leave("angle");
    TypeAndLeave("radius", "100");
    // For radius 100 and 90° the arc is 100 * pi / 2, the chord 200 * sin 45°, the tangent 100 *
    // tan 45° and the mid-ordinate 100 * (1 - cos 45°). The segment is the sector less the
    // triangle of 5000.
    EXPECT_EQ(Text("arc"), "157.080");
    EXPECT_EQ(Text("chord"), "141.421");
    EXPECT_EQ(Text("tangent"), "100.000");
    EXPECT_EQ(Text("midOrdinate"), "29.289");
    EXPECT_EQ(Area("sector"), "7853.982 sq. m");
    EXPECT_EQ(Area("segment"), "2853.982 sq. m");
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(CurveCalculatorDlgTest, TypingAnElementSetsTheRadius)
{
    FillQuarterTurn();
    const struct {
        const char* field;
        const char* value;
        const char* radius;
    } cases[] = {{"tangent", "200", "200.000"},
                 {"arc", "157.080", "100.000"},
                 {"chord", "282.843", "200.000"},
                 {"midOrdinate", "29.2893", "100.000"}};
    for (const auto& c : cases) {
        TypeAndLeave(c.field, c.value);
        EXPECT_EQ(Text("radius"), c.radius) << c.field;
    }
    // With no deflection the radius stays.
    TypeAndLeave("angle", "0");
    TypeAndLeave("radius", "50");
    // A straight has a tangent length of 0 whatever its radius, so 75 gives nothing to work a
    // radius out from.
    TypeAndLeave("tangent", "75");
    EXPECT_EQ(Text("radius"), "50.000");
}

TEST_F(CurveCalculatorDlgTest, ALeftTurnGivesANegativeAngleAndTheCentreOnTheLeft)
{
    Pick(24);
    TypeAndLeave("bearingIn", "90");
    // From 90 to 45 is 45 to the left. The tangent length is 100 * tan 22.5° = 41.421, which sets
    // tangent point 1 that far west of the IP, with the centre 100 north of it.
    TypeAndLeave("bearingOut", "45");
    EXPECT_EQ(Text("angle"), "-45.0000");
    TypeAndLeave("radius", "100");
    Click("show");
    const std::vector<CalcArc> arcs = Figures<CalcArc>(calc_msg::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].direction, 0);
    // Due north of tangent point 1, west of the IP.
    EXPECT_NEAR(arcs[0].startEasting, 1000 - 41.421356, kKeyPointTolerance);
    EXPECT_NEAR(arcs[0].centreEasting, arcs[0].startEasting, kKeyPointTolerance);
    EXPECT_NEAR(arcs[0].centreNorthing, 1100, kKeyPointTolerance);
}

TEST_F(CurveCalculatorDlgTest, ShowDrawsTheStraightsAndTheArcAndApplyStoresThreePoints)
{
    FillQuarterTurn();
    Click("show");
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kRay, calc_msg::kRay, calc_msg::kArc));
    const std::vector<CalcRay> rays = Figures<CalcRay>(calc_msg::kRay);
    EXPECT_EQ(rays[0].pointNumber, 24);
    EXPECT_NEAR(rays[0].bearingDms, 180.0, 1e-6) << "back along the incoming straight";
    EXPECT_NEAR(rays[1].bearingDms, 90.0, 1e-6);
    // The tangent length is 100, so the arc starts 100 south of the IP and ends 100 east of it,
    // about a centre 100 east of the start.
    const CalcArc arc = Figures<CalcArc>(calc_msg::kArc)[0];
    EXPECT_NEAR(arc.startEasting, 1000, kKeyPointTolerance);
    EXPECT_NEAR(arc.startNorthing, 900, kKeyPointTolerance);
    EXPECT_NEAR(arc.centreEasting, 1100, kKeyPointTolerance);
    EXPECT_NEAR(arc.centreNorthing, 900, kKeyPointTolerance);
    EXPECT_NEAR(arc.endEasting, 1100, kKeyPointTolerance);
    EXPECT_NEAR(arc.endNorthing, 1000, kKeyPointTolerance);
    EXPECT_EQ(arc.direction, 1);
    EXPECT_FALSE(SaveScreenshot(*dialog_, "CurveCalculatorDlg").empty());

    Click("apply");
    // Stored in the order start, centre, end; the arc flags and the string vertices below rely on
    // these numbers.
    ExpectPointAt(101, 1000, 900, kKeyPointTolerance);
    ExpectPointAt(102, 1100, 900, kKeyPointTolerance);
    ExpectPointAt(103, 1100, 1000, kKeyPointTolerance);
    EXPECT_EQ(Text("nextPoint"), "104");
    // The old figures went, the new ones are shown, and the three points are marked as an arc.
    ASSERT_FALSE(view_.requests.empty());
    // The notice of the stored points has to be the last request, after the figures were
    // exchanged.
    const auto& stored = view_.requests.back();
    EXPECT_EQ(stored.opcode, calc_msg::kArcPointsStored);
    ASSERT_EQ(stored.arcPairs.size(), 4u);
    // The centre 102 carries the flag, the two tangent points carry 0, and -1 ends the list.
    const int expected[4][2] = {{101, 0}, {102, 2}, {103, 0}, {-1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stored.arcPairs[i].pointNumber, expected[i][0]) << i;
        EXPECT_EQ(stored.arcPairs[i].flag, expected[i][1]) << i;
    }
    // Show and Apply draw the same figures, so each goes out three times: drawn, removed, drawn.
    // Without the removal the second drawing would switch them off and leave 0.
    EXPECT_EQ(FiguresLeft(calc_msg::kRay), 2) << "Show's figures removed, Apply's shown";
    EXPECT_EQ(FiguresLeft(calc_msg::kArc), 1);
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(CurveCalculatorDlgTest, AddToStringsPutsTheArcInPlaceOfTheIp)
{
    // A road from 31 (1000, 800) north to the IP, then east to 32 (1200, 1000); and the same road
    // walked the other way.
    for (const auto& [number, easting, northing] :
         {std::tuple{31, 1000.0, 800.0}, std::tuple{32, 1200.0, 1000.0}}) {
        PointValues values;
        values.easting = easting;
        values.northing = northing;
        int stored = number;
        ASSERT_NE(doc_.m_pointStore.AddPoint(values, stored, true, false), kNotFound);
    }
    CStringFolder* road = AddJobFolder(doc_, "road");
    ASSERT_NE(road, nullptr);
    // The two strings share the name "r" and are told apart below by their index, 0 and 1.
    AddPlainString(*road, "r", {31, 24, 32});
    AddPlainString(*road, "r", {32, 24, 31});
    FillQuarterTurn();
    dialog_->findChild<QCheckBox*>(QStringLiteral("addToStrings"))->setChecked(true);
    Click("apply");
    EXPECT_THAT(VertexList(*road, 0),
                ElementsAre(std::pair{31, 0}, std::pair{101, 0}, std::pair{102, kArcClockwise},
                            std::pair{103, 0}, std::pair{32, 0}));
    // Walked from 32 the same arc is met at its end, so 103 comes before 101 and the centre's flag
    // turns to anticlockwise.
    EXPECT_THAT(VertexList(*road, 1),
                ElementsAre(std::pair{32, 0}, std::pair{103, 0}, std::pair{102, kArcAnticlockwise},
                            std::pair{101, 0}, std::pair{31, 0}));
    EXPECT_EQ(FiguresLeft(calc_msg::kRay), 0) << "the figures went with the IP";
    EXPECT_EQ(FiguresLeft(calc_msg::kArc), 0);
}

TEST_F(CurveCalculatorDlgTest, CancelLeavesTheOverlayEmpty)
{
    FillQuarterTurn();
    Click("show");
    Click("cancel");
    DeleteClosedDialogs();
    EXPECT_EQ(FiguresLeft(calc_msg::kRay), 0);
    EXPECT_EQ(FiguresLeft(calc_msg::kArc), 0);
    ASSERT_FALSE(view_.requests.empty());
    // The closing notice comes last, so the figures have to be taken off before it is sent.
    EXPECT_EQ(view_.requests.back().opcode, calc_msg::kDialogClosing);
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
}

TEST_F(CurveCalculatorDlgTest, AMissingIpOrNoRadiusDrawsAndStoresNothing)
{
    FillQuarterTurn();
    Fill({{"ipPoint", "77"}});
    Click("apply");
    EXPECT_THAT(ui_.Messages(), ElementsAre("IP point used was not found in the database"));
    EXPECT_EQ(FocusName(), "ipPoint");
    ui_.ClearRecords();
    // The IP is put right first, so that the radius of 0 is the one thing left to refuse.
    Fill({{"ipPoint", "24"}, {"radius", "0"}});
    Click("show");
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(FocusName(), "radius");
    // The rays do not need a radius, but they must not be left on show without the arc.
    EXPECT_EQ(FiguresLeft(calc_msg::kRay), 0);
    EXPECT_EQ(FiguresLeft(calc_msg::kArc), 0);
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
}

TEST_F(CurveCalculatorDlgTest, AnEmptyOrNullAngleIsRefused)
{
    FillQuarterTurn();
    for (const char* text : {"", "NULL"}) {
        ui_.ClearRecords();
        Fill({{"angle", text}});
        // An empty text has no characters to replace the worked-out 90.0000, so Delete is pressed
        // as well.
        if (*text == '\0')
            QTest::keyClick(Field("angle"), Qt::Key_Delete);
        Click("show");
        // Leaving the field says so, and Show again.
        EXPECT_THAT(ui_.Messages(), AllOf(Not(IsEmpty()), Each(std::string("Please enter a number."))))
            << text;
        EXPECT_EQ(FocusName(), "angle") << text;
        EXPECT_EQ(FiguresLeft(calc_msg::kArc), 0) << text;
    }
}

TEST_F(CurveCalculatorDlgTest, APickNeedsTheIpFieldToHaveTheFocusAgain)
{
    Pick(24);
    // The first pick moved the focus to bearingIn, so this one must leave the IP at 24.
    Pick(21);
    EXPECT_EQ(Text("ipPoint"), "24");
    Field("ipPoint")->setFocus();
    Pick(21);
    EXPECT_EQ(Text("ipPoint"), "21");
}

}  // namespace
}  // namespace qm::test
