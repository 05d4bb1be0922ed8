/*
 * Drives the bearing and distance dialog through its named widgets, as a user would, and checks
 * the points it stores. The fixture supplies a job with points 10 and 100; a test that needs other
 * job modes sets them before opening the dialog, then types values and applies them by click or
 * Enter. Results are read from the point store, from the dialog's fields and focus, and from the
 * recorded messages and view requests. Expected coordinates are worked out from point 10 at
 * easting 1000, northing 2000.
 */
#include "cogo/ui/BearingDistanceDlg.h"

#include "common/UnitTables.h"
#include "common/ValueExchange.h"
#include "common/ui/DataExchange.h"
#include "testing/CalculationJobTesting.h"
#include "testing/CaseName.h"
#include "testing/Screenshots.h"

#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cmath>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

constexpr double kTolerance = 1e-6;

class BearingDistanceDlgTest : public CalculationJobTest {
protected:
    // Has to run before Field, Button, Text, Fill or FocusName, which all go through dialog_.
    CBearingDistanceDlg* OpenDialog(bool radiate = false)
    {
        dialog_ = Open<CBearingDistanceDlg>(radiate);
        return dialog_;
    }

    QLineEdit* Field(const char* name) const
    {
        auto* field = dialog_->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    QPushButton* Button(const char* name) const
    {
        return dialog_->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    std::string Text(const char* name) const { return Field(name)->text().trimmed().toStdString(); }
    std::string FocusName() const
    {
        // Asks the dialog for its own focus child, not the application for the focused widget, so
        // the answer does not depend on the window being active.
        QWidget* focused = dialog_->focusWidget();
        return focused != nullptr ? focused->objectName().toStdString() : std::string();
    }

    // Types the values of one calculation as a user does.
    void Fill(const QString& from, const QString& bearing, const QString& distance)
    {
        // The order matters to later checks: distance is typed last, so the focus ends there, as
        // the test for a picked point asserts.
        Type(Field("fromPoint"), from);
        Type(Field("bearing"), bearing);
        Type(Field("distance"), distance);
    }
    void ClickApply() { QTest::mouseClick(Button("apply"), Qt::LeftButton); }

    // A missing point ends this helper before kNotFound can be used as a record index, but ASSERT
    // returns only from here, so the calling test carries on.
    void ExpectPointAt(int number, double easting, double northing)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        ASSERT_NE(record, kNotFound) << "point " << number;
        EXPECT_NEAR(doc_.m_pointStore.GetEasting(record), easting, kTolerance) << "point " << number;
        EXPECT_NEAR(doc_.m_pointStore.GetNorthing(record), northing, kTolerance) << "point " << number;
    }

    // Set by OpenDialog. After Cancel and DeleteClosedDialogs it points at a destroyed dialog,
    // which is why the cancel test watches a QPointer instead.
    CBearingDistanceDlg* dialog_ = nullptr;
};

TEST_F(BearingDistanceDlgTest, OpensReadyForTheFromPoint)
{
    OpenDialog();

    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Bear & Dist"));
    EXPECT_FALSE(dialog_->isModal());
    // The job's highest point is 100, so the suggestion is 101, not the free number 11 after point
    // 10.
    EXPECT_EQ(Text("newPoint"), "101") << "the highest number + 1";
    EXPECT_EQ(Text("multiple"), "1");
    EXPECT_EQ(ReadBearingField(EditText(Field("addedAngle")), kDegrees, false), 0.0);
    EXPECT_EQ(FocusName(), "fromPoint");
    EXPECT_TRUE(Button("apply")->isDefault());
    EXPECT_EQ(Button("apply")->text(), QStringLiteral("Apply"));
    EXPECT_EQ(Button("cancel")->text(), QStringLiteral("Cancel"));
    std::vector<std::string> labels;
    for (const QLabel* label : dialog_->findChildren<QLabel*>())
        labels.push_back(label->text().toStdString());
    EXPECT_THAT(labels,
                IsSupersetOf({"From Point", "Bearing", "Distance", "Grade", "New Point", "Multiple", "Az."}));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "BearingDistanceDlg").empty());
}

TEST_F(BearingDistanceDlgTest, AnEmptyJobStartsAtPointOne)
{
    // Removing 10 and 100 leaves no highest number to add one to, and the suggestion falls back to
    // 1.
    doc_.m_pointStore.DeletePoint(10, true);
    doc_.m_pointStore.DeletePoint(100, true);
    OpenDialog();
    EXPECT_EQ(Text("newPoint"), "1");
}

TEST_F(BearingDistanceDlgTest, TabVisitsTheControlsInTheirOrder)
{
    // With a grade switch on, the grade field is enabled and takes its place in the tab chain; Qt
    // skips disabled widgets.
    doc_.m_modes.heightByGrade = 1;
    OpenDialog();
    std::vector<std::string> visited{FocusName()};
    for (int i = 0; i < 9; ++i) {
        Press(dialog_, Qt::Key_Tab);
        visited.push_back(FocusName());
    }
    EXPECT_THAT(visited, ElementsAre("fromPoint", "bearing", "distance", "grade", "newPoint", "apply",
                                     "cancel", "multiple", "addedAngle", "fromPoint"));
}

TEST_F(BearingDistanceDlgTest, EnterWalksTheFieldsAndOnlyTheFocusedApplyStores)
{
    OpenDialog();
    QTest::keyClicks(Field("fromPoint"), QStringLiteral("10"));
    Press(dialog_, Qt::Key_Return);
    EXPECT_EQ(FocusName(), "bearing");
    QTest::keyClicks(Field("bearing"), QStringLiteral("90"));
    Press(dialog_, Qt::Key_Return);
    EXPECT_EQ(FocusName(), "distance");
    QTest::keyClicks(Field("distance"), QStringLiteral("25"));
    Press(dialog_, Qt::Key_Return);
    EXPECT_EQ(FocusName(), "newPoint") << "Grade is off: no Grade switch is on";
    // Apply is the default button, yet Enter in newPoint only moves the focus to it. Storing takes
    // one more Enter, with Apply itself focused.
    Press(dialog_, Qt::Key_Return);
    EXPECT_EQ(FocusName(), "apply");
    EXPECT_THAT(StoredNumbers(), ElementsAre(10, 100)) << "nothing is stored before Apply";

    Press(dialog_, Qt::Key_Return);

    EXPECT_THAT(StoredNumbers(), ElementsAre(10, 100, 101));
    ExpectPointAt(101, 1025.0, 2000.0);
    // The stored point becomes the next start, so legs can be chained: 101 is now the from point
    // and 102 the next number. The text is selected, so typing replaces it.
    EXPECT_EQ(Text("fromPoint"), "101");
    EXPECT_EQ(Text("newPoint"), "102");
    EXPECT_EQ(FocusName(), "fromPoint");
    EXPECT_EQ(Field("fromPoint")->selectedText(), QStringLiteral("101"));
}

TEST_F(BearingDistanceDlgTest, MultipleStoresARunAndMarksEachPoint)
{
    OpenDialog();
    Fill(QStringLiteral("10"), QStringLiteral("90.0000"), QStringLiteral("25"));
    Type(Field("multiple"), QStringLiteral("3"));
    view_.requests.clear();

    ClickApply();

    // Each point of the run starts from the one before: 1000 + 25 = 1025, then 1050, then 1075.
    ExpectPointAt(101, 1025.0, 2000.0);
    ExpectPointAt(102, 1050.0, 2000.0);
    ExpectPointAt(103, 1075.0, 2000.0);
    // The view gets one list per point, each closed by -1, and not a single list of three.
    EXPECT_THAT(view_.StoredPointLists(),
                ElementsAre(ElementsAre(101, -1), ElementsAre(102, -1), ElementsAre(103, -1)));
    EXPECT_EQ(Text("fromPoint"), "103");
    EXPECT_EQ(Text("newPoint"), "104");
    EXPECT_EQ(FocusName(), "fromPoint");
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(BearingDistanceDlgTest, RadiateKeepsTheFromPoint)
{
    OpenDialog(true);
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Radiate"));
    EXPECT_FALSE(Field("multiple")->isEnabled());
    EXPECT_FALSE(SaveScreenshot(*dialog_, "BearingDistanceDlgRadiate").empty());

    Fill(QStringLiteral("10"), QStringLiteral("90"), QStringLiteral("25"));
    ClickApply();
    ClickApply();

    // Both clicks measure from point 10 with the same values, so 101 and 102 land on the same
    // spot; only the new point number moves on.
    ExpectPointAt(101, 1025.0, 2000.0);
    ExpectPointAt(102, 1025.0, 2000.0);
    EXPECT_EQ(Text("fromPoint"), "10");
    EXPECT_EQ(Text("newPoint"), "103");
}

TEST_F(BearingDistanceDlgTest, APickGoesIntoFromPointWhateverHasTheFocus)
{
    OpenDialog();
    Fill(QStringLiteral("10"), QStringLiteral("45"), QStringLiteral("25"));
    ASSERT_EQ(FocusName(), "distance");

    // Point 12 is not in the job, and the pick is still accepted: the number is only entered here,
    // and a missing from point is reported at Apply.
    EXPECT_EQ(dialog_->OnCoordMsg(coord_msg::kPointNumber, 12), 1);

    EXPECT_EQ(Text("fromPoint"), "12");
    EXPECT_EQ(FocusName(), "bearing");
    EXPECT_EQ(Field("bearing")->selectedText(), Field("bearing")->text());
    EXPECT_FALSE(Field("bearing")->selectedText().isEmpty());
}

TEST_F(BearingDistanceDlgTest, OtherPicksAreIgnored)
{
    OpenDialog();
    Type(Field("distance"), QStringLiteral("25"));
    const PickedPosition position{5.0, 6.0, 0.0};

    // The call returns 1 just as it does for a point number, but a position changes nothing: the
    // from point keeps its opening 0 and the focus stays.
    EXPECT_EQ(dialog_->OnCoordMsg(coord_msg::kPosition, &position), 1);

    EXPECT_EQ(Text("fromPoint"), "0");
    EXPECT_EQ(FocusName(), "distance");
}

TEST_F(BearingDistanceDlgTest, TheAddedAngleTurnsTheBearing)
{
    OpenDialog();
    // The digits after the point are minutes and seconds: 45.3000 is 45°30' and 0.3000 is 30',
    // which add up to 46°. Read as decimal degrees they would give 45.6.
    Fill(QStringLiteral("10"), QStringLiteral("45.3000"), QStringLiteral("100"));
    Type(Field("addedAngle"), QStringLiteral("0.3000"));
    ClickApply();

    const double direction = 46.0 * std::numbers::pi / 180.0;
    ExpectPointAt(101, 1000.0 + 100.0 * std::sin(direction), 2000.0 + 100.0 * std::cos(direction));
}

class BearingDistanceNoAddedAngle : public BearingDistanceDlgTest,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(BearingDistanceNoAddedAngle, AddsNothing)
{
    OpenDialog();
    Fill(QStringLiteral("10"), QStringLiteral("90"), QStringLiteral("25"));
    Field("addedAngle")->setText(QString::fromLatin1(GetParam()));
    ClickApply();

    ExpectPointAt(101, 1025.0, 2000.0);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

// Spaces and NULL count as no added angle and leave bearing 90 as it is, whereas NULL in the
// bearing field itself is refused.
INSTANTIATE_TEST_SUITE_P(Texts, BearingDistanceNoAddedAngle, ::testing::Values("", "   ", "NULL"));

TEST_F(BearingDistanceDlgTest, ValuesAreTypedInTheJobsInputUnits)
{
    doc_.m_modes.bearingInputUnit = kGrads;
    doc_.m_modes.distanceInputUnit = kDecimalFeet;
    OpenDialog();
    // 100 grads is a right angle, so the point lies due east, and 82.021 feet is about 25 metres.
    // The store keeps metres, hence the conversion in the expected easting.
    Fill(QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("82.021"));
    ClickApply();

    ExpectPointAt(101, 1000.0 + 82.021 * kMetresPerFoot, 2000.0);
}

TEST_F(BearingDistanceDlgTest, TheHeightFollowsTheGrade)
{
    doc_.m_modes.heightByGrade = 1;
    OpenDialog();
    Fill(QStringLiteral("10"), QStringLiteral("90"), QStringLiteral("25"));
    Type(Field("grade"), QStringLiteral("-2"));
    ClickApply();

    const std::uint16_t record = doc_.m_pointStore.FindByNumber(101);
    ASSERT_NE(record, kNotFound);
    // The grade is a percentage: 25 × -2 / 100 = -0.5, added to the station's height of 50. The
    // value 49.5 is exact in binary, so the strict comparison holds.
    EXPECT_DOUBLE_EQ(doc_.m_pointStore.GetHeight(record), 49.5);
}

struct GradeSwitchCase {
    int heightByGrade;
    int designHeightByGrade;
    bool gradeEnabled;
};

class BearingDistanceGradeSwitch : public BearingDistanceDlgTest,
                                   public ::testing::WithParamInterface<GradeSwitchCase> {};

TEST_P(BearingDistanceGradeSwitch, GradeIsOnlyOfferedWhenAHeightFollowsIt)
{
    doc_.m_modes.heightByGrade = GetParam().heightByGrade;
    doc_.m_modes.designHeightByGrade = GetParam().designHeightByGrade;
    OpenDialog();
    EXPECT_EQ(Field("grade")->isEnabled(), GetParam().gradeEnabled);
}

// The four combinations of the two switches: either one alone is enough to enable the field.
INSTANTIATE_TEST_SUITE_P(Switches, BearingDistanceGradeSwitch,
                         ::testing::Values(GradeSwitchCase{0, 0, false}, GradeSwitchCase{1, 0, true},
                                           GradeSwitchCase{0, 1, true}, GradeSwitchCase{1, 1, true}));

// A field the calculation cannot take: Apply shows the message, stores nothing and leaves the
// focus in the field.
struct RefusedCase {
    const char* name;
    const char* field;
    const char* text;
    const char* message;
};

class BearingDistanceRefusal : public BearingDistanceDlgTest,
                               public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BearingDistanceRefusal, StopsApplyBeforeAnythingIsStored)
{
    const RefusedCase& refused = GetParam();
    OpenDialog();
    // One good calculation first: it stores 101 and leaves valid values behind, so a refused field
    // that fell back on them would show up as extra points.
    Fill(QStringLiteral("10"), QStringLiteral("90"), QStringLiteral("25"));
    ClickApply();
    ASSERT_THAT(StoredNumbers(), ElementsAre(10, 100, 101));
    // A run of three with a value that must not be taken from the last calculation.
    Type(Field("multiple"), QStringLiteral("3"));
    QLineEdit* field = Field(refused.field);
    field->setFocus();
    field->setText(QString::fromLatin1(refused.text));
    ui_.ClearRecords();
    view_.requests.clear();

    ClickApply();

    EXPECT_THAT(ui_.Messages(), ElementsAre(refused.message));
    EXPECT_THAT(StoredNumbers(), ElementsAre(10, 100, 101));
    EXPECT_THAT(view_.StoredPointLists(), IsEmpty());
    EXPECT_EQ(FocusName(), refused.field);
    EXPECT_EQ(field->selectedText(), field->text());
}

// Numbers must be read to their end: 3x and 25x are refused, not taken as 3 and 25, and 1O2 has a
// letter O in the middle. The multiple is tried on both sides of its range of 1 to 1000.
INSTANTIATE_TEST_SUITE_P(
    Fields, BearingDistanceRefusal,
    ::testing::Values(RefusedCase{"MultipleAboveItsRange", "multiple", "5000",
                                  "Please enter an integer between 1 and 1000."},
                      RefusedCase{"MultipleBelowItsRange", "multiple", "0",
                                  "Please enter an integer between 1 and 1000."},
                      RefusedCase{"MultipleNotANumber", "multiple", "3x", "Please enter an integer."},
                      RefusedCase{"FromPointEmpty", "fromPoint", "", kPointNumberMessage},
                      RefusedCase{"FromPointNegative", "fromPoint", "-10", kPointNumberMessage},
                      RefusedCase{"NewPointNotANumber", "newPoint", "1O2", kPointNumberMessage},
                      RefusedCase{"NewPointZero", "newPoint", "0", kPointNumberMessage},
                      RefusedCase{"BearingEmpty", "bearing", "", "Please enter a bearing."},
                      RefusedCase{"BearingNull", "bearing", "NULL", "Please enter a bearing."},
                      RefusedCase{"BearingNotABearing", "bearing", "abc", "Please enter a bearing."},
                      RefusedCase{"BearingUnsnappedPair", "bearing", "12,15", "Please enter a bearing."},
                      RefusedCase{"AddedAngleNotAnAngle", "addedAngle", "x5", "Please enter a bearing."},
                      RefusedCase{"DistanceEmpty", "distance", "", "Please enter a distance."},
                      RefusedCase{"DistanceNull", "distance", "null", "Please enter a distance."},
                      RefusedCase{"DistanceNotANumber", "distance", "abc", "Please enter a distance."},
                      RefusedCase{"DistanceWithTrailingText", "distance", "25x", "Please enter a distance."}),
    CaseName());

TEST_F(BearingDistanceDlgTest, AMissingFromPointIsReported)
{
    OpenDialog();
    // 55 is a well-formed point number, so it passes the field check and fails only when the point
    // is looked up. Number 101 is not used up and is still offered afterwards.
    Fill(QStringLiteral("55"), QStringLiteral("90"), QStringLiteral("25"));
    ClickApply();

    EXPECT_THAT(ui_.Messages(), ElementsAre("Error point  55 is not in the database"));
    EXPECT_THAT(StoredNumbers(), ElementsAre(10, 100));
    EXPECT_EQ(Text("fromPoint"), "55");
    EXPECT_EQ(Text("newPoint"), "101");
    EXPECT_EQ(FocusName(), "fromPoint");
}

TEST_F(BearingDistanceDlgTest, CancelTellsTheViewAndDeletesTheDialog)
{
    OpenDialog();
    const QPointer<CBearingDistanceDlg> alive(dialog_);
    // Taken while the dialog lives and later only compared as an address, never dereferenced,
    // because the dialog is gone by then.
    const CoordMsgReceiver* const receiver = dialog_;
    doc_.m_pointStore.m_applyToRemaining = true;
    view_.requests.clear();

    QTest::mouseClick(Button("cancel"), Qt::LeftButton);
    DeleteClosedDialogs();

    EXPECT_TRUE(alive.isNull());
    ASSERT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kDialogClosing));
    EXPECT_EQ(view_.requests[0].closing, receiver);
    EXPECT_FALSE(doc_.m_pointStore.m_applyToRemaining) << "a later calculation asks about duplicates again";
}

TEST_F(BearingDistanceDlgTest, ActivationRoutesThePicksToTheDialog)
{
    OpenDialog();
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kCalculationDialogPicks));
}

TEST_F(BearingDistanceDlgTest, ThePointFieldsShowTheirPrompts)
{
    OpenDialog();
    // The dialog opens with the focus in fromPoint, and Qt sends no focus event to a widget that
    // already has it, so newPoint is visited first.
    Field("newPoint")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Enter point number of the point to be calculated");
    Field("fromPoint")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Snap existing point or enter point number");
    Field("bearing")->setFocus();
    EXPECT_EQ(host_.PromptLine(), "Enter the bearing or use P,R,L,D,+,-");
}

TEST_F(BearingDistanceDlgTest, LeavingMultipleAtOneForgetsTheApplyRemainingAnswer)
{
    OpenDialog();
    doc_.m_pointStore.m_applyToRemaining = true;
    Type(Field("multiple"), QStringLiteral("3"));
    // The flag is judged when the focus leaves multiple: a value of 3 keeps it, a value of 1
    // clears it.
    Field("newPoint")->setFocus();
    EXPECT_TRUE(doc_.m_pointStore.m_applyToRemaining) << "a run of points keeps it";

    Type(Field("multiple"), QStringLiteral("1"));
    Field("newPoint")->setFocus();
    EXPECT_FALSE(doc_.m_pointStore.m_applyToRemaining);
}

}  // namespace
}  // namespace qm::test
