/*
 * Drives the dialog that divides a line or an arc into equal parts and stores the points between
 * its ends. Tests choose the kind with the radio buttons, fill in point numbers and the number of
 * segments, and press OK, which closes the dialog on success and leaves it open with a message
 * otherwise.
 */
#include "cogo/ui/EqualSegmentsDlg.h"

#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"

#include <QLabel>
#include <QRadioButton>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Points 1 (0, 0), 2 (100, 0) and 4 (0, 100) of the worked examples; new points from 101.
class EqualSegmentsDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        // Set before the dialog opens, so that its nextPoint field starts at 101.
        doc_.SetNextPointNumber(101);
        OpenDialog<CEqualSegmentsDlg>();
    }
    QRadioButton* Radio(const char* name) const
    {
        return dialog_->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    std::string Length() const
    {
        return dialog_->findChild<QLabel*>(QStringLiteral("length"))->text().toStdString();
    }
    // OK as the user presses it: with the focus on the button.
};

TEST_F(EqualSegmentsDlgTest, PicksFillStartAndEndAndTheCentreWaitsForAnArc)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Equal Segments"));
    EXPECT_TRUE(Radio("line")->isChecked());
    EXPECT_FALSE(Field("centre")->isEnabled());
    EXPECT_EQ(Text("nextPoint"), "101");
    Pick(1);
    EXPECT_EQ(FocusName(), "end");
    Pick(2);
    EXPECT_EQ(Text("start"), "1");
    EXPECT_EQ(Text("end"), "2");
    Radio("clockwise")->click();
    EXPECT_TRUE(Field("centre")->isEnabled());
    EXPECT_FALSE(SaveScreenshot(*dialog_, "EqualSegmentsDlg").empty());
}

TEST_F(EqualSegmentsDlgTest, ALineInFourStoresThreePointsAndCloses)
{
    Fill({{"start", "1"}, {"end", "2"}, {"segments", "4"}});
    Click("showDistance");
    EXPECT_EQ(Length(), "100.000");
    PressOk();
    // Four segments of 100 / 4 = 25 need three new points; the ends are in the job already and are
    // not stored again.
    ExpectPointAt(101, 25, 0);
    ExpectPointAt(102, 50, 0);
    ExpectPointAt(103, 75, 0);
    EXPECT_THAT(view_.StoredPointLists(),
                ElementsAre(ElementsAre(101, -1), ElementsAre(102, -1), ElementsAre(103, -1)));
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(EqualSegmentsDlgTest, ArcsTurnTheirWayAboutTheCentre)
{
    Radio("anticlockwise")->click();
    // The arc runs from east (100, 0) to north (0, 100) about (0, 0), and two segments put one
    // point at half its angle, 45°.
    Fill({{"start", "2"}, {"end", "4"}, {"centre", "1"}, {"segments", "2"}});
    PressOk();
    // Anticlockwise from east to north is a quarter circle; clockwise three quarters.
    ExpectPointAt(101, 70.710678, 70.710678, 1e-5);
    EXPECT_FALSE(dialog_->isVisible());
    // OK closed the first dialog, so the clockwise arc needs a new one. Half of its 270° is 135°
    // clockwise from east, in the south-west, and the point gets 102 because 101 is taken.
    OpenDialog<CEqualSegmentsDlg>();
    Radio("clockwise")->click();
    Fill({{"start", "2"}, {"end", "4"}, {"centre", "1"}, {"segments", "2"}});
    PressOk();
    ExpectPointAt(102, -70.710678, -70.710678, 1e-5);
}

TEST_F(EqualSegmentsDlgTest, MissingValuesStopWithTheDialogOpen)
{
    // Start and end are the same point, so there is no length to divide.
    Fill({{"start", "1"}, {"end", "1"}, {"segments", "3"}});
    PressOk();
    EXPECT_THAT(ui_.Messages(), ElementsAre(kNoSegmentLength));
    // The other fields keep their values, so each step changes just what the next message is
    // about.
    Fill({{"end", "77"}});
    PressOk();
    EXPECT_EQ(ui_.Messages().back(), "End point is not in the database");
    Fill({{"end", "2"}, {"segments", "0"}});
    PressOk();
    EXPECT_EQ(ui_.Messages().back(), kFillInSegments);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

}  // namespace
}  // namespace qm::test
