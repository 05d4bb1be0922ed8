/*
 * Tests the dialogs that rotate, translate and transform the selected points, from opening to the
 * moved coordinates. Fields are filled by typing or by picking points, the dialog is run with
 * Enter or OK, and the point store is compared with values worked out by hand. Unselected points
 * must stay where they are. The dialogs treat bad input differently: a missing pivot closes the
 * rotation, while the other two stay open for another try. The last test covers the cached
 * extents, which opening a dialog makes stale.
 */
#include "edit/ui/RotatePointsDlg.h"
#include "edit/ui/SimilarityDlg.h"
#include "edit/ui/TranslatePointsDlg.h"

#include "common/AngleConversions.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"

#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cmath>

#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The calculation job with points about station 10 (1000, 2000):
//   11 (1000, 2010)  12 (1010, 2000)  13 (1100, 2100)
// Points 11, 12 and 100 (0, 0) are selected.
class MovePointsDlgTest : public PointCalculationDlgTest {
protected:
    // The base class sets up the job first, as the points are added to its store.
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        for (const auto& [number, easting, northing] : std::vector<std::tuple<int, double, double>>{
                 {11, 1000, 2010}, {12, 1010, 2000}, {13, 1100, 2100}}) {
            PointValues values;
            values.easting = easting;
            values.northing = northing;
            ASSERT_NE(doc_.m_pointStore.addpoints(0, number, values, true), kNotFound);
        }
        // Selected in descending order, so that finding 11, 12, 100 later shows that opening a
        // dialog sorted the selection. Points 10 and 13 stay unselected.
        for (const int number : {100, 12, 11})
            doc_.SelectPoint(number);
        ui_.ClearRecords();
    }

    void ClickOk() { Click("ok"); }
    // The dialog closed as the frame closes: "CalcMsg" 2 sent and the window gone.
    void ExpectClosed()
    {
        EXPECT_THAT(view_.Opcodes(), ::testing::Contains(calc_msg::kDialogClosing));
        DeleteClosedDialogs();
    }
    // Covers the three selected points, the ones a run would move.
    void ExpectUnmoved()
    {
        ExpectPointAt(11, 1000, 2010);
        ExpectPointAt(12, 1010, 2000);
        ExpectPointAt(100, 0, 0);
    }
};

TEST_F(MovePointsDlgTest, RotateOpensOnThePivotWithTheSelectionSorted)
{
    doc_.m_pointStore.GetMinEasting();
    OpenDialog<CRotatePointsDlg>();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Rotate Selected Points"));
    EXPECT_EQ(FocusName(), "pivot");
    EXPECT_EQ(Field("pivot")->text(), QStringLiteral("0"));
    EXPECT_EQ(Field("angle")->text(), QStringLiteral("0"));
    EXPECT_TRUE(Button("ok")->isDefault());
    EXPECT_THAT(Labels(), IsSupersetOf({"Rotate About Which Point", "Angle of Rotation"}));
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(11, 12, 100));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "RotatePointsDlg").empty());
}

TEST_F(MovePointsDlgTest, RotatePickFillsThePivotAndMovesToTheAngle)
{
    OpenDialog<CRotatePointsDlg>();
    Pick(10);
    EXPECT_EQ(Field("pivot")->text(), QStringLiteral("10"));
    EXPECT_EQ(FocusName(), "angle");
    // Focus is now on the angle, so the pick has no field to fill and must not fall back to the
    // pivot.
    Pick(13);
    EXPECT_EQ(Field("pivot")->text(), QStringLiteral("10")) << "the angle takes no pick";
}

TEST_F(MovePointsDlgTest, RotateRunsOnOkAndCloses)
{
    OpenDialog<CRotatePointsDlg>();
    Pick(10);
    Type(Field("angle"), QStringLiteral("90.0000"));
    // Enter walks the fields first, then presses OK.
    Press(dialog_, Qt::Key_Return);
    // The first Return just moves from the angle to OK, and the points are checked before the
    // second one runs the rotation.
    EXPECT_EQ(FocusName(), "ok");
    ExpectUnmoved();
    Press(dialog_, Qt::Key_Return);
    // A positive angle turns clockwise. Point 11 lies 10 north of the pivot and ends 10 east of
    // it; point 12 goes from 10 east to 10 south.
    ExpectPointAt(11, 1010, 2000);
    ExpectPointAt(12, 1000, 1990);
    ExpectPointAt(10, 1000, 2000);
    // The offset from the pivot is (-1000, -2000). A quarter turn clockwise makes (e, n) into (n,
    // -e), here (-2000, 1000), which added to the pivot (1000, 2000) gives (-1000, 3000).
    ExpectPointAt(100, -2000 + 1000 + 0, 2000 + 1000);
    ExpectPointAt(13, 1100, 2100);
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(11, 12, 100)) << "the selection stays";
    EXPECT_TRUE(ui_.Messages().empty());
    ExpectClosed();
}

TEST_F(MovePointsDlgTest, RotateAboutAMissingPivotSaysSoAndCloses)
{
    OpenDialog<CRotatePointsDlg>();
    Type(Field("pivot"), QStringLiteral("77"));
    Type(Field("angle"), QStringLiteral("45"));
    Button("ok")->setFocus();
    ClickOk();
    // The message does not keep this dialog open: it closes with the points unmoved.
    EXPECT_THAT(ui_.Messages(), ElementsAre("Point number is not in the database"));
    ExpectUnmoved();
    ExpectClosed();
}

TEST_F(MovePointsDlgTest, TranslateMovesByTheBearingAndDistance)
{
    OpenDialog<CTranslatePointsDlg>();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Translate points"));
    EXPECT_EQ(FocusName(), "bearing");
    EXPECT_THAT(Labels(), IsSupersetOf({"Bearing", "Distance"}));
    Type(Field("bearing"), QStringLiteral("45.0000"));
    Type(Field("distance"), QStringLiteral("14.142"));
    // Enter in a field runs it.
    Press(dialog_, Qt::Key_Return);
    // A bearing of 45 degrees splits the distance equally into east and north, about 10 each, so
    // point 11 ends near (1010, 2020).
    const double step = 14.142 * std::sqrt(0.5);
    ExpectPointAt(11, 1000 + step, 2010 + step);
    ExpectPointAt(12, 1010 + step, 2000 + step);
    ExpectPointAt(100, step, step);
    ExpectPointAt(10, 1000, 2000);
    ExpectClosed();
}

TEST_F(MovePointsDlgTest, TranslateRefusesAnEmptyOrNullValue)
{
    struct Case {
        const char* bearing;
        const char* distance;
        const char* message;
    };
    // The word null counts as no value, in capitals or small letters, and is refused like an empty
    // field.
    const Case cases[] = {
        {"45", "", "Please enter a distance."},
        {"45", "NULL", "Please enter a distance."},
        {"", "10", "Please enter a bearing."},
        {"null", "10", "Please enter a bearing."},
    };
    for (const Case& c : cases) {
        OpenDialog<CTranslatePointsDlg>();
        ui_.ClearRecords();
        Type(Field("bearing"), QString::fromLatin1(c.bearing));
        Type(Field("distance"), QString::fromLatin1(c.distance));
        ClickOk();
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message)) << c.bearing << " / " << c.distance;
        ExpectUnmoved();
        EXPECT_TRUE(dialog_->isVisible()) << "the dialog stays for another try";
        // Closed here because the next round opens a new dialog.
        dialog_->close();
    }
}

TEST_F(MovePointsDlgTest, SimilarityPicksCycleThroughTheFourFields)
{
    OpenDialog<CSimilarityDlg>();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Similarity Transformation"));
    EXPECT_THAT(Labels(), IsSupersetOf({"Old Point1", "Old Point2", "New Point1", "New point2"}));
    EXPECT_EQ(FocusName(), "oldPoint1");
    std::vector<std::string> visited;
    for (const int number : {10, 13, 11, 12, 100}) {
        Pick(number);
        // The focus is read after the pick, so each name is the field the next pick will fill. The
        // fourth pick returns to oldPoint1, and the fifth therefore replaces its 10 with 100.
        visited.push_back(FocusName());
    }
    EXPECT_THAT(visited, ElementsAre("oldPoint2", "newPoint1", "newPoint2", "oldPoint1", "oldPoint2"));
    EXPECT_EQ(Field("oldPoint1")->text(), QStringLiteral("100"));
    EXPECT_EQ(Field("oldPoint2")->text(), QStringLiteral("13"));
    EXPECT_EQ(Field("newPoint1")->text(), QStringLiteral("11"));
    EXPECT_EQ(Field("newPoint2")->text(), QStringLiteral("12"));
}

TEST_F(MovePointsDlgTest, SimilarityMovesTheOldPairOntoTheNewPair)
{
    OpenDialog<CSimilarityDlg>();
    // Old 10 (1000, 2000) to 13 (1100, 2100); new 100 (0, 0) to 12 (1010, 2000).
    for (const int number : {10, 13, 100, 12})
        Pick(number);
    Press(dialog_, Qt::Key_Return);
    ExpectClosed();
    // The new pair is about 2240.56 apart and the old pair 141.42, a scale of about 15.84.
    const double scale = std::hypot(1010.0, 2000.0) / std::hypot(100.0, 100.0);
    // Point 11 lies 10 m north of old point 1, on a bearing 45° left of the old pair's.
    const double bearing = std::atan2(1010.0, 2000.0) - kPi / 4;
    // Old point 1 maps onto (0, 0), so the scaled and turned offset is itself the result. The
    // bearing is about 26.8 - 45 = -18.2 degrees and the length 158.4, which puts point 11 at
    // (-49.5, 150.5).
    ExpectPointAt(11, 10 * scale * std::sin(bearing), 10 * scale * std::cos(bearing));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(MovePointsDlgTest, SimilarityMessagesKeepTheDialogOpen)
{
    struct Case {
        std::vector<const char*> numbers;
        const char* message;
    };
    const Case cases[] = {
        {{"77", "13", "100", "12"}, "First point in OLD system not found"},
        {{"10", "77", "100", "12"}, "Second point in OLD system not found"},
        {{"10", "13", "0", "12"}, "First point in NEW system not found"},
        {{"10", "13", "100", "77"}, "Second point in NEW system not found"},
        {{"10", "10", "100", "12"}, "Select two points in the old system which are further apart"},
        {{"10", "13", "12", "12"}, "Select two points in the new system which are further apart"},
    };
    // One dialog serves every case, as each refusal must leave it open and usable for the next.
    OpenDialog<CSimilarityDlg>();
    for (const Case& c : cases) {
        ui_.ClearRecords();
        // Same order as the numbers in each case, which must hold four entries.
        const char* names[] = {"oldPoint1", "oldPoint2", "newPoint1", "newPoint2"};
        for (int i = 0; i < 4; ++i)
            Type(Field(names[i]), QString::fromLatin1(c.numbers[static_cast<std::size_t>(i)]));
        ClickOk();
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message));
        EXPECT_TRUE(dialog_->isVisible());
        ExpectUnmoved();
    }
}

TEST_F(MovePointsDlgTest, OpeningMarksTheExtentsStale)
{
    // The extents as found, then a point moved behind the store's back.
    EXPECT_EQ(doc_.m_pointStore.GetMaxEasting(), 1100);
    const std::uint16_t record = doc_.m_pointStore.FindByNumber(13);
    // Point 13 alone held the maximum of 1100. Moving it inward leaves the stored maximum too
    // large until the extents are found again.
    doc_.m_pointStore.SetEasting(record, 500, true);
    EXPECT_EQ(doc_.m_pointStore.GetMaxEasting(), 1100) << "writing only widens";
    OpenDialog<CSimilarityDlg>();
    // With 13 now at 500, the easternmost point is 12 at 1010. Opening the dialog was enough to
    // have the maximum worked out afresh.
    EXPECT_EQ(doc_.m_pointStore.GetMaxEasting(), 1010);
}

}  // namespace
}  // namespace qm::test
