/*
 * Drives the tangent dialog through its fields, buttons, point picks and view clicks, and checks
 * what it draws and stores. OK with valid fields draws two tangent lines and the circle, then the
 * dialog waits for a click that chooses the tangent point to store. Refused fields leave it open
 * with nothing waiting, and Cancel takes the figures away. The view, the job and the messages come
 * from the base fixture, so its SetUp has to run before the dialog is opened.
 */
#include "cogo/ui/TangentToCircleDlg.h"
#include "cogo/CircleTangents.h"

#include "CurveDlgTesting.h"
#include "testing/Screenshots.h"

#include <cmath>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TangentToCircleDlgTest : public CurveDlgTest {
protected:
    void SetUp() override
    {
        CurveDlgTest::SetUp();
        OpenDialog<CTangentToCircleDlg>();
    }
    // From point 25 (0, 20) to the circle of the radius about point 1 (0, 0).
    void OfferTangents(const char* radius)
    {
        // Point 25 lies 20 from the centre, so the radius decides the case: below 20 gives two
        // tangent points, 20 gives one and above 20 gives none.
        Fill({{"tangentPoint", "25"}, {"centre", "1"}, {"radius", radius}});
        Click("ok");
    }
};

TEST_F(TangentToCircleDlgTest, PicksFillThePointAndTheCentreAndKeepWhatWasTyped)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Tangent To Circle"));
    EXPECT_EQ(FocusName(), "tangentPoint");
    Pick(25);
    EXPECT_EQ(FocusName(), "centre");
    Fill({{"radius", "7.5"}, {"newPoint", "300"}});
    // A pick goes to the field that has the focus, so the focus is put back on the centre after
    // the typing. Each pick then moves it on to the next field.
    Field("centre")->setFocus();
    Pick(1);
    EXPECT_EQ(Text("tangentPoint"), "25");
    EXPECT_EQ(Text("centre"), "1");
    EXPECT_EQ(Text("radius"), "7.5") << "a pick keeps the text typed into the other fields";
    EXPECT_EQ(Text("newPoint"), "300");
    EXPECT_EQ(FocusName(), "radius");
    EXPECT_FALSE(SaveScreenshot(*dialog_, "TangentToCircleDlg").empty());
}

TEST_F(TangentToCircleDlgTest, OkDrawsBothTangentsAndTheClickStoresTheNearerAndCloses)
{
    OfferTangents("10");
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kLine, calc_msg::kLine, calc_msg::kCircle));
    // T1's line is requested first. With cos α = radius / distance = 10 / 20, T1 lies at (10 sin
    // 60°, 10 cos 60°), and T2 mirrors it across the line from the centre to point 25.
    const auto& line1 = std::get<CalcLine>(view_.requests[0].figure);
    // α = 60°: T1 = (8.660, 5), T2 = (-8.660, 5).
    EXPECT_NEAR(line1.easting2, 10 * std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(line1.northing2, 5, 1e-9);
    Pick(2);
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 2) << "a point pick while waiting is ignored";
    // About 1.06 from T1 and 17.7 from T2, so T1 is stored.
    ClickAt(9, 4);
    DeleteClosedDialogs();
    ExpectPointAt(101, 10 * std::sqrt(3.0) / 2, 5);
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 0);
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 0);
    EXPECT_THAT(view_.StoredPointLists(), ElementsAre(ElementsAre(101, -1)));
    ASSERT_FALSE(view_.requests.empty());
    EXPECT_EQ(view_.requests.back().opcode, calc_msg::kDialogClosing);
}

TEST_F(TangentToCircleDlgTest, AClickHalfwayStoresT2)
{
    OfferTangents("10");
    // (0, 5) is 8.660 from both tangent points. T1 has to be strictly nearer to win, so a tie goes
    // to T2.
    ClickAt(0, 5);
    DeleteClosedDialogs();
    ExpectPointAt(101, -10 * std::sqrt(3.0) / 2, 5);
}

TEST_F(TangentToCircleDlgTest, APointOnTheCircleIsStoredAtItself)
{
    // Radius equals distance, so α is 0 and T1 and T2 both fall on point 25 itself. Where the
    // click lands then makes no difference.
    OfferTangents("20");
    ClickAt(50, 50);
    DeleteClosedDialogs();
    ExpectPointAt(101, 0, 20);
}

TEST_F(TangentToCircleDlgTest, RefusedFieldsAndMissingPointsStopBeforeAnythingIsDrawn)
{
    // A null message means that a message must appear but its wording is not compared. The focus
    // column names the field that the user is sent back to.
    const struct {
        const char* tangentPoint;
        const char* centre;
        const char* radius;
        const char* message;
        const char* focus;
    } cases[] = {{"25", "1", "25", kPointInsideCircle, "tangentPoint"},
                 {"25", "77", "5", "Centre point used was not found in the database", "centre"},
                 {"77", "1", "5", "Start point used was not found in the database", "tangentPoint"},
                 {"25", "1", "0", "Please enter a radius greater than zero.", "radius"},
                 {"25", "1", "-3", "Please enter a radius greater than zero.", "radius"},
                 {"25", "1", "NULL", nullptr, "radius"},
                 {"25", "65535", "5", "Please enter an integer between 1 and 65534.", "centre"},
                 {"70000", "1", "5", "Please enter an integer between 1 and 65534.", "tangentPoint"}};
    for (const auto& c : cases) {
        // Records are cleared for each case so that the count of one message below belongs to this
        // case alone.
        ui_.ClearRecords();
        Fill({{"tangentPoint", c.tangentPoint}, {"centre", c.centre}, {"radius", c.radius}});
        Click("ok");
        ASSERT_EQ(ui_.Messages().size(), 1u) << c.radius;
        if (c.message != nullptr) {
            EXPECT_EQ(ui_.Messages()[0], c.message);
        }
        EXPECT_EQ(FocusName(), c.focus) << c.tangentPoint << " " << c.centre << " " << c.radius;
        EXPECT_EQ(FiguresLeft(calc_msg::kLine), 0);
        // Nothing waits: a click stores nothing.
        ClickAt(0, 5);
    }
    // Checked once after the loop: had a click in one of the cases stored a point, its number
    // would still be in the job here.
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(TangentToCircleDlgTest, OkAgainWhileWaitingDrawsTheNewTangentsAndCancelStoresNothing)
{
    OfferTangents("10");
    Fill({{"radius", "5"}});
    // The second OK replaces the waiting figures. If the first set stayed, four lines and two
    // circles would be left.
    Click("ok");
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 2);
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 1);
    Click("cancel");
    DeleteClosedDialogs();
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 0);
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 0);
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
