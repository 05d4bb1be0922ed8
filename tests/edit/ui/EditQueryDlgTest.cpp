/*
 * Drives the Edit / Query dialog with simulated clicks and keys over a small job, then compares
 * its fields and focus, the stored points and what the user and the plan view were told. The
 * fixture opens a document, fills its point store and hands the dialog that document and a
 * recording view. Questions and messages land in the scripted services, so an answer has to be
 * queued before the action that asks. The document lives for a whole test: loops whose cases save
 * a height first put the stored one back, and delete their dialog before opening the next.
 */
#include "edit/ui/EditQueryDlg.h"

#include "PointDialogTesting.h"
#include "document/Qm1Doc.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace qm::test {
namespace {

constexpr char kSavePoint3[] = "Save Changes to Point Number 3";

// A job whose live points are 3, 5 and 9 (1, 4 and 7 are deleted), and the Edit / Query dialog of
// its plan view, which records the dialog's calculation messages.
class EditQueryDlgTest : public ::testing::Test {
protected:
    // The points are added first and three of them deleted afterwards, so the store really holds
    // deleted points instead of mere gaps in the numbering.
    void SetUp() override
    {
        WriteBytes(folder_ / "db.job", {});
        ASSERT_TRUE(doc_.OnOpenDocument(folder_.Folder() + "db.job"));
        PointValues three = FullPoint();
        // Both coordinates carry a fourth decimal that the dialog does not show: 1000.0004 appears
        // as 1000.000. A save that wrote the shown text back would therefore change the stored
        // value, and the tests would notice.
        three.easting = 1000.0004;
        three.northing = 2000.5004;
        three.attribute = kAttributeBothHeights | kAttributeDesignHeightForModels | kAttributeNotContourable;
        Add(1, PointValues());
        Add(3, three);
        Add(4, PointValues());
        Add(5, At(1100.0, 2100.0, 20.0));
        Add(7, PointValues());
        Add(9, At(1200.0, 2200.0, 30.0));
        // The deleted numbers lie below the first live point, between 3 and 5, and between 5 and
        // 9, so opening and stepping both meet one.
        for (const int deleted : {1, 4, 7})
            ASSERT_EQ(Store().DeletePoint(deleted, true), 0);
        // Whatever was recorded while the job was set up is dropped, so a test starts with its own
        // messages.
        ui_.ClearRecords();
    }

    void TearDown() override
    {
        // The dialog was given a reference to the document, so it goes before the document is
        // closed. If the test has already destroyed it, the pointer is null and the delete does
        // nothing.
        delete dialog_.data();
        // Checked after every test, so a question that no test expected fails even where the test
        // body does not look at the questions.
        EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
        EXPECT_TRUE(doc_.OnCloseDocument());
    }

    // Fields not set here keep the defaults of PointValues, unlike point 3, which starts from
    // FullPoint().
    static PointValues At(double easting, double northing, double height)
    {
        PointValues values;
        values.easting = easting;
        values.northing = northing;
        values.height = height;
        values.code = "KB";
        return values;
    }

    // Returns void because ASSERT_NE can be used only in such a function. A failure leaves this
    // helper, not the function that called it.
    void Add(int number, const PointValues& values)
    {
        ASSERT_NE(Store().AddPoint(values, number, true, false), kNotFound);
    }

    CPointStore& Store() { return doc_.m_pointStore; }
    // Looks the record up afresh on each call and gives kNotFound for a number that is not in the
    // job.
    std::uint16_t Record(int number) { return Store().FindByNumber(number); }

    // The dialog as the plan view creates it, shown and active.
    CEditQueryDlg& Open(int coordinateOrder = 0)
    {
        // The pointer to an earlier dialog is simply replaced, so a loop has to delete that dialog
        // before it opens another.
        Create(coordinateOrder);
        Show();
        return *dialog_;
    }
    // Builds the dialog without showing it, for the test that needs the state before the number
    // has had the focus. Order 0 puts the easting first, order 1 the northing.
    void Create(int coordinateOrder = 0)
    {
        dialog_ = new CEditQueryDlg(CalculationSetting{&view_, nullptr, doc_}, coordinateOrder);
    }
    void Show()
    {
        // The window must be active before keys are sent, since Qt gives focus events to the
        // widgets of an active window and many tests depend on the focus moving.
        dialog_->show();
        dialog_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_));
    }

    QLineEdit& Field(const char* name) { return Child<QLineEdit>(*dialog_, name); }
    // Trimming keeps padding out of the comparisons, and an emptied field equals QString() because
    // Qt treats null and empty strings as equal.
    QString Text(const char* name) { return Field(name).text().trimmed(); }
    void Click(const char* button)
    {
        QTest::mouseClick(&Child<QPushButton>(*dialog_, button), Qt::LeftButton);
    }
    // Enter in the number edit: the focus moves on, and the typed number is shown.
    void EnterNumber(const char* number)
    {
        Retype(Field("number"), number);
        QTest::keyClick(&Field("number"), Qt::Key_Return);
    }
    QString FocusName() const
    {
        // Asks the dialog for its own focus widget, not the application for its current one. With
        // no such widget the name is empty, which matches none of the expected names.
        return dialog_->focusWidget() ? dialog_->focusWidget()->objectName() : QString();
    }
    // Deletes a dialog that has closed.
    void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Gives the texts alone, so that one comparison checks the number of questions, their order
    // and their wording.
    std::vector<std::string> QuestionTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& question : ui_.Questions())
            texts.push_back(question.text);
        return texts;
    }

    // Members are destroyed in reverse order, so the services and the folder declared above the
    // document outlive it.
    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    RecordingCalcView view_;
    // Does not own the dialog. It turns null when the dialog is destroyed, which is how the
    // closing tests tell a deleted dialog from one that stayed open.
    QPointer<CEditQueryDlg> dialog_;
};

TEST_F(EditQueryDlgTest, OpensOnTheFirstLivePoint)
{
    Open();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Edit / Query"));
    EXPECT_EQ(Child<QLabel>(*dialog_, "firstLabel").text(), QStringLiteral("Easting"));
    EXPECT_EQ(Child<QLabel>(*dialog_, "secondLabel").text(), QStringLiteral("Northing"));
    // Lengths are shown with three decimals and the road as a plain number. What SetUp did not set
    // for point 3 comes from FullPoint().
    const struct {
        const char* field;
        const char* text;
    } shown[] = {{"number", "3"},
                 {"firstCoordinate", "1000.000"},
                 {"secondCoordinate", "2000.500"},
                 {"height", "10.500"},
                 {"designHeight", "11.250"},
                 {"chainage", "120.250"},
                 {"offset", "-4.500"},
                 {"code", "FENCE"},
                 {"description", "post at corner"},
                 {"layer", "PITS"},
                 {"road", "3"}};
    for (const auto& value : shown)
        EXPECT_EQ(Text(value.field), QLatin1String(value.text)) << value.field;
    // Point 3 has three attribute bits set but two boxes ticked: the design height bit and the not
    // contourable bit show here, while the both heights bit ticks neither of the other two boxes.
    EXPECT_FALSE(Child<QCheckBox>(*dialog_, "fixed").isChecked());
    EXPECT_FALSE(Child<QCheckBox>(*dialog_, "notInCombined").isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*dialog_, "designHeightInCombined").isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*dialog_, "nonContourable").isChecked());
    EXPECT_EQ(FocusName(), QStringLiteral("number"));

    const auto markers = view_.Of(calc_msg::kLeaderLine);
    ASSERT_EQ(markers.size(), 1u);
    // The marker carries the stored position with its fourth decimal, not the rounded text of the
    // fields.
    EXPECT_EQ(markers[0].marker.easting, 1000.0004);
    EXPECT_EQ(markers[0].marker.northing, 2000.5004);
    EXPECT_FALSE(SaveScreenshot(*dialog_, "edit-query-dialog").empty());
}

TEST_F(EditQueryDlgTest, AnEmptyJobShowsNothing)
{
    // Takes away the three points SetUp left, so the store has deleted points but no live one.
    for (const int number : {3, 5, 9})
        ASSERT_EQ(Store().DeletePoint(number, true), 0);
    Open();
    EXPECT_EQ(Text("number"), QString());
    EXPECT_EQ(Text("firstCoordinate"), QString());
    EXPECT_TRUE(view_.Of(calc_msg::kLeaderLine).empty());
}

TEST_F(EditQueryDlgTest, NextAndPreviousPassOverDeletedPointsToTheEnds)
{
    Open();
    // One continuous walk in which a step starts where the last one ended: 3, 5, 9, then 9 again
    // with the message, and back down. A null message means that nothing may be said.
    const struct {
        const char* button;
        const char* number;
        const char* message;
    } steps[] = {
        {"next", "5", nullptr},
        {"next", "9", nullptr},
        {"next", "9", "Maximum Point in Database"},
        {"previous", "5", nullptr},
        {"previous", "3", nullptr},
        {"previous", "3", "Minimum Point in Database"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.button << " to " << step.number);
        // Cleared per step, or the message from the upper end would still be there when the walk
        // back is checked.
        ui_.ClearRecords();
        Click(step.button);
        EXPECT_EQ(Text("number"), QLatin1String(step.number));
        if (step.message != nullptr) {
            EXPECT_EQ(ui_.Messages(), std::vector<std::string>{step.message});
        } else {
            EXPECT_TRUE(ui_.Messages().empty());
        }
        EXPECT_EQ(FocusName(), QStringLiteral("number"));
    }
    EXPECT_EQ(Text("firstCoordinate"), QStringLiteral("1000.000"));
    EXPECT_TRUE(ui_.Questions().empty()) << "nothing was edited, so nothing is asked";
}

TEST_F(EditQueryDlgTest, EnterMovesOnAndPressesAFocusedButton)
{
    Open();
    Field("height").setFocus();
    QTest::keyClick(&Field("height"), Qt::Key_Return);
    EXPECT_EQ(FocusName(), QStringLiteral("designHeight"));
    // The button gets the focus without a click, so the step to point 5 can come from the Return
    // key alone.
    QPushButton& next = Child<QPushButton>(*dialog_, "next");
    next.setFocus();
    QTest::keyClick(&next, Qt::Key_Return);
    EXPECT_EQ(Text("number"), QStringLiteral("5"));
    EXPECT_TRUE(ui_.Questions().empty());
}

// The answer to "Save Changes" decides whether an edited height is written and whether the next
// point is shown.
TEST_F(EditQueryDlgTest, AnEditedHeightIsSavedOnYesOnly)
{
    // Yes stores and moves on, No drops the edit and moves on, Cancel does neither and stays on
    // point 3.
    const struct {
        Answer answer;
        double storedHeight;
        const char* shownNumber;
    } cases[] = {
        {Answer::Yes, 12.5, "5"},
        {Answer::No, 10.5, "5"},
        {Answer::Cancel, 10.5, "3"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.answer));
        // The Yes case leaves 12.5 in the store, so without this the No and Cancel cases would not
        // start from 10.5.
        Store().SetHeight(Record(3), 10.5);
        Open();
        ui_.ClearRecords();
        Retype(Field("height"), "12.5");
        // Queued before the click because the question is asked and answered while the click is
        // being handled.
        ui_.QueueAnswer(test.answer);
        Click("next");
        ASSERT_EQ(ui_.Questions().size(), 1u);
        EXPECT_EQ(ui_.Questions()[0].text, kSavePoint3);
        EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::YesNoCancel);
        EXPECT_EQ(Store().GetHeight(Record(3)), test.storedHeight);
        EXPECT_EQ(Text("number"), QLatin1String(test.shownNumber));
        if (test.answer == Answer::Cancel) {
            EXPECT_EQ(Text("height"), QStringLiteral("12.5")) << "the edit stays on screen";
        }
        // The other fields are written back as they were.
        EXPECT_EQ(Store().GetEasting(Record(3)), 1000.0004);
        EXPECT_EQ(Store().GetNorthing(Record(3)), 2000.5004);
        EXPECT_EQ(Store().GetCode(Record(3)), "FENCE");
        EXPECT_EQ(Store().GetLayerName(Record(3)), "PITS");
        EXPECT_EQ(Store().GetChainage(Record(3)), 120.25);
        delete dialog_.data();
    }
}

TEST_F(EditQueryDlgTest, ANullHeightDropsTheBothHeightsBits)
{
    Open();
    Retype(Field("height"), "null");
    ui_.QueueAnswer(Answer::Yes);
    Click("next");
    // A missing value is held as a huge number, so the tests look for 1e10 or more and not for one
    // exact figure.
    EXPECT_GE(Store().GetHeight(Record(3)), 1e10);
    EXPECT_EQ(Store().GetAttribute(Record(3)), kAttributeDesignHeightForModels | kAttributeNotContourable);
}

TEST_F(EditQueryDlgTest, TheCheckBoxesSetTheAttribute)
{
    // Point 3 starts with both heights, design height for models and not contourable. Ticking the
    // first box adds the fixed bit, unticking the second removes the design height bit, and the
    // other two bits must survive.
    Open();
    QTest::mouseClick(&Child<QCheckBox>(*dialog_, "fixed"), Qt::LeftButton);
    QTest::mouseClick(&Child<QCheckBox>(*dialog_, "designHeightInCombined"), Qt::LeftButton);
    ui_.QueueAnswer(Answer::Yes);
    Click("next");
    EXPECT_EQ(QuestionTexts(), std::vector<std::string>{kSavePoint3});
    EXPECT_EQ(Store().GetAttribute(Record(3)),
              kAttributeFixed | kAttributeBothHeights | kAttributeNotContourable);
}

// An emptied height, design height, chainage or offset is no value, not the distance exchange's
// blank marker -99999.
TEST_F(EditQueryDlgTest, AnEmptiedLengthIsNoValue)
{
    Open();
    for (const char* field : {"height", "designHeight", "chainage", "offset"})
        Retype(Field(field), "");
    ui_.QueueAnswer(Answer::Yes);
    Click("next");
    const std::uint16_t record = Record(3);
    EXPECT_GE(Store().GetHeight(record), 1e10);
    EXPECT_GE(Store().GetDesignHeight(record), 1e10);
    EXPECT_GE(Store().GetChainage(record), 1e10);
    EXPECT_GE(Store().GetOffset(record), 1e10);
    // With the design height gone as well, its bit is dropped together with the both heights bit.
    // When the height alone is null, the design height bit stays.
    EXPECT_EQ(Store().GetAttribute(record), kAttributeNotContourable);
}

// A point cannot lose a coordinate: the save is refused with a message and the dialog stays on the
// point with the focus on the coordinate.
TEST_F(EditQueryDlgTest, AnEmptyOrNullCoordinateIsRefused)
{
    // Order 1 swaps the fields, so the message must follow the coordinate and not the position: an
    // empty first field then asks for the northing. Blanks count as empty, and null is taken in
    // capitals or small letters.
    const struct {
        int order;
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {0, "firstCoordinate", "", "Please enter the easting."},
        {0, "secondCoordinate", "NULL", "Please enter the northing."},
        {1, "firstCoordinate", "  ", "Please enter the northing."},
        {1, "secondCoordinate", "null", "Please enter the easting."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.order << " " << test.field);
        Open(test.order);
        ui_.ClearRecords();
        // A valid edit goes along with the bad coordinate, to show that a refused save stores none
        // of the fields, not even the good ones.
        Retype(Field("height"), "77");
        Retype(Field(test.field), test.text);
        ui_.QueueAnswer(Answer::Yes);
        Click("next");
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{test.message});
        EXPECT_EQ(Text("number"), QStringLiteral("3"));
        EXPECT_EQ(FocusName(), QLatin1String(test.field));
        EXPECT_EQ(Store().GetHeight(Record(3)), 10.5) << "nothing is saved";
        EXPECT_EQ(Store().GetEasting(Record(3)), 1000.0004);
        EXPECT_EQ(Store().GetNorthing(Record(3)), 2000.5004);
        delete dialog_.data();
    }
}

TEST_F(EditQueryDlgTest, ACoordinateMovedByLessThanAMillimetreIsKept)
{
    Open();
    Retype(Field("firstCoordinate"), "1000.001");   // 0.0006 from the stored easting
    Retype(Field("secondCoordinate"), "2000.502");  // 0.0016 from the stored northing
    ui_.QueueAnswer(Answer::Yes);
    Click("next");
    // The same tolerance protects a coordinate nobody touched: its text 1000.000 is 0.0004 from
    // the stored 1000.0004, so the save leaves the stored value as it is.
    EXPECT_EQ(Store().GetEasting(Record(3)), 1000.0004);
    EXPECT_EQ(Store().GetNorthing(Record(3)), 2000.502);
}

TEST_F(EditQueryDlgTest, NorthingFirstShowsAndSavesTheNorthingFirst)
{
    Open(1);
    EXPECT_EQ(Child<QLabel>(*dialog_, "firstLabel").text(), QStringLiteral("Northing"));
    EXPECT_EQ(Child<QLabel>(*dialog_, "secondLabel").text(), QStringLiteral("Easting"));
    EXPECT_EQ(Text("firstCoordinate"), QStringLiteral("2000.500"));
    EXPECT_EQ(Text("secondCoordinate"), QStringLiteral("1000.000"));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "edit-query-dialog-northing-first").empty());
    Retype(Field("firstCoordinate"), "2050");
    ui_.QueueAnswer(Answer::Yes);
    Click("next");
    EXPECT_EQ(Store().GetNorthing(Record(3)), 2050.0);
    EXPECT_EQ(Store().GetEasting(Record(3)), 1000.0004);
    // The last request belongs to point 5, reached by the step. The marker keeps easting and
    // northing in their own members whatever order the fields have.
    const auto markers = view_.Of(calc_msg::kLeaderLine);
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(markers.back().marker.easting, 1100.0);
    EXPECT_EQ(markers.back().marker.northing, 2100.0);
}

TEST_F(EditQueryDlgTest, ATypedNumberIsShownWhenTheFocusMovesOn)
{
    Open();
    EnterNumber("9");
    EXPECT_EQ(Text("number"), QStringLiteral("9"));
    EXPECT_EQ(Text("firstCoordinate"), QStringLiteral("1200.000"));
    // Return would normally move to the next field, but after a typed number the focus is back on
    // the number, ready for another.
    EXPECT_EQ(FocusName(), QStringLiteral("number"));
    EXPECT_TRUE(ui_.Questions().empty());

    EnterNumber("4");
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Point does not exist"});
    EXPECT_EQ(Text("number"), QStringLiteral("4"));
    EXPECT_EQ(FocusName(), QStringLiteral("number"));
}

// A number that is not in the job shows no point: the fields of the point shown before used to stay,
// as if they were the missing number's.
TEST_F(EditQueryDlgTest, ANumberNotInTheJobClearsTheFields)
{
    Open();
    // Point 3 leaves this box unticked, so it is ticked here to give the clearing something to
    // undo.
    Child<QCheckBox>(*dialog_, "fixed").setChecked(true);
    EnterNumber("4");
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Point does not exist"});
    for (const char* field : {"firstCoordinate", "secondCoordinate", "height", "designHeight", "chainage",
                              "offset", "code", "description", "layer", "road"})
        EXPECT_EQ(Text(field), QString()) << field;
    for (const char* box : {"fixed", "notInCombined", "designHeightInCombined", "nonContourable"})
        EXPECT_FALSE(Child<QCheckBox>(*dialog_, box).isChecked()) << box;
    EXPECT_FALSE(SaveScreenshot(*dialog_, "edit-query-dialog-missing-point").empty());

    // Stepping on from there asks nothing.
    ui_.ClearRecords();
    EnterNumber("5");
    EXPECT_TRUE(ui_.Questions().empty());
    EXPECT_EQ(Text("firstCoordinate"), QStringLiteral("1100.000"));
}

// Changes typed while a missing number is shown cannot be saved: Yes to the question says so, where it
// used to store nothing and say nothing.
TEST_F(EditQueryDlgTest, SavingChangesForANumberNotInTheJobSaysTheyWereNotSaved)
{
    const double height = Store().GetHeight(Record(3));
    Open();
    EnterNumber("99");
    ui_.ClearRecords();
    Retype(Field("height"), "12.5");
    Retype(Field("firstCoordinate"), "1500");
    // Taken before the save, so that a point added for number 99 would show up as a higher count.
    const int count = Store().GetCount();
    ui_.QueueAnswer(Answer::Yes);
    Click("ok");
    EXPECT_EQ(QuestionTexts(), std::vector<std::string>{"Save Changes to Point Number 99"});
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{"Point 99 does not exist: the changes were not saved"});
    EXPECT_EQ(Store().GetCount(), count);
    EXPECT_EQ(Store().FindByNumber(99), kNotFound);
    EXPECT_EQ(Store().GetHeight(Record(3)), height) << "no other point took them";
}

// The point number is a point number: 0, a negative number (the store's deleted points) or a text is
// refused with a message, and the point shown stays.
TEST_F(EditQueryDlgTest, ANumberBelowOneIsRefused)
{
    // A negative number, zero, and a number with text behind it, which must not be read as 5.
    for (const char* typed : {"-4", "0", "5x"}) {
        SCOPED_TRACE(typed);
        Open();
        ui_.ClearRecords();
        EnterNumber(typed);
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Please enter a point number of 1 or more."});
        EXPECT_EQ(FocusName(), QStringLiteral("number"));
        EXPECT_EQ(Text("firstCoordinate"), QStringLiteral("1000.000")) << "point 3 stays";
        delete dialog_.data();
    }
}

// Moving to another point by typing its number or picking it offers the changes first; Cancel there
// keeps the point shown, its number and the edits.
TEST_F(EditQueryDlgTest, CancelWhenMovingToAnotherPointKeepsTheEdits)
{
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "picked in the plan" : "typed");
        Store().SetHeight(Record(3), 10.5);
        Open();
        ui_.ClearRecords();
        Retype(Field("height"), "12.5");
        ui_.QueueAnswer(Answer::Cancel);
        if (pick)
            dialog_->OnCoordMsg(coord_msg::kPointNumber, 9);
        else
            EnterNumber("9");
        EXPECT_EQ(QuestionTexts(), std::vector<std::string>{kSavePoint3});
        // In the typed case the edit held 9, so Cancel also has to put the 3 back.
        EXPECT_EQ(Text("number"), QStringLiteral("3"));
        EXPECT_EQ(Text("height"), QStringLiteral("12.5"));
        EXPECT_EQ(Text("firstCoordinate"), QStringLiteral("1000.000"));
        EXPECT_EQ(Store().GetHeight(Record(3)), 10.5);

        // The edits are still offered, and saved to the point they belong to.
        ui_.QueueAnswer(Answer::Yes);
        Click("next");
        // The records were not cleared in between: the cancelled question is the first and this
        // one the second.
        EXPECT_EQ(ui_.Questions().size(), 2u);
        EXPECT_EQ(Store().GetHeight(Record(3)), 12.5);
        EXPECT_EQ(Text("number"), QStringLiteral("5"));
        delete dialog_.data();
    }
}

TEST_F(EditQueryDlgTest, YesOrNoWhenMovingToAnotherPointShowsIt)
{
    const struct {
        bool pick;
        Answer answer;
        double storedHeight;
    } cases[] = {{false, Answer::Yes, 12.5},
                 {false, Answer::No, 10.5},
                 {true, Answer::Yes, 12.5},
                 {true, Answer::No, 10.5}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.pick << " " << static_cast<int>(test.answer));
        Store().SetHeight(Record(3), 10.5);
        Open();
        Retype(Field("height"), "12.5");
        ui_.QueueAnswer(test.answer);
        if (test.pick)
            dialog_->OnCoordMsg(coord_msg::kPointNumber, 9);
        else
            EnterNumber("9");
        EXPECT_EQ(Store().GetHeight(Record(3)), test.storedHeight);
        EXPECT_EQ(Text("number"), QStringLiteral("9"));
        // This is point 9's own height. The 12.5 typed for point 3 must not be carried over.
        EXPECT_EQ(Text("height"), QStringLiteral("30.000"));
        delete dialog_.data();
    }
}

TEST_F(EditQueryDlgTest, PicksCountOnceTheNumberHasHadTheFocus)
{
    Create();
    // The dialog has not been shown yet, so its number has not had the focus and the pick is
    // ignored.
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 9);
    EXPECT_EQ(Text("number"), QStringLiteral("3"));
    Show();
    // This is exactly where point 9 lies, so a dialog that looked for a point at a picked position
    // would jump to 9. A bare position has to leave point 3 shown.
    const PickedPosition position{1200.0, 2200.0, 0.0};
    dialog_->OnCoordMsg(coord_msg::kPosition, &position);
    EXPECT_EQ(Text("number"), QStringLiteral("3"));
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 9);
    EXPECT_EQ(Text("number"), QStringLiteral("9"));
    EXPECT_EQ(Text("firstCoordinate"), QStringLiteral("1200.000"));
}

// Every leader line the dialog asks the view to draw is asked for again, at the same place, before
// the next one and when the dialog closes; then the view is told the dialog closes.
TEST_F(EditQueryDlgTest, TheMarkerRequestsComeInPairs)
{
    // The route covers the ways of changing the point: the button, a pick in the plan and a typed
    // number, with a missing number in between.
    Open();
    Click("next");
    Click("next");
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 3);
    EnterNumber("4");  // not in the job
    EnterNumber("5");
    Click("ok");
    DeleteClosed();
    EXPECT_TRUE(dialog_.isNull());

    const auto markers = view_.Of(calc_msg::kLeaderLine);
    // One easting for each point shown: 3, 5, 9, 3 and 5. Number 4 shows no point and so adds no
    // entry, which makes five lines and ten requests.
    const double eastings[] = {1000.0004, 1100.0, 1200.0, 1000.0004, 1100.0};
    ASSERT_EQ(markers.size(), 2 * std::size(eastings));
    for (std::size_t i = 0; i < markers.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(markers[i].marker.easting, eastings[i / 2]);
        EXPECT_EQ(markers[i + 1].marker.easting, markers[i].marker.easting);
        EXPECT_EQ(markers[i + 1].marker.northing, markers[i].marker.northing);
    }
    ASSERT_FALSE(view_.requests.empty());
    EXPECT_EQ(view_.requests.back().opcode, calc_msg::kDialogClosing);
    EXPECT_NE(view_.requests.back().closing, nullptr);
    EXPECT_EQ(view_.Of(calc_msg::kDialogClosing).size(), 1u);
}

TEST_F(EditQueryDlgTest, OkCancelAndEscapeOfferTheChangesAndClose)
{
    // The Cancel button and closing the window do not discard the edit by themselves: they ask as
    // OK does, and a Yes stores 12.5.
    const struct {
        const char* how;
        Answer answer;
        double storedHeight;
    } cases[] = {
        {"ok", Answer::Yes, 12.5},    {"ok", Answer::No, 10.5},     {"cancel", Answer::Yes, 12.5},
        {"cancel", Answer::No, 10.5}, {"escape", Answer::No, 10.5}, {"close", Answer::Yes, 12.5},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.how << " " << static_cast<int>(test.answer));
        Store().SetHeight(Record(3), 10.5);
        // The view outlives the dialogs, so its requests are cleared to keep the counts below to
        // one case.
        view_.requests.clear();
        Open();
        Retype(Field("height"), "12.5");
        ui_.QueueAnswer(test.answer);
        const std::string how = test.how;
        if (how == "escape")
            QTest::keyClick(&Field("height"), Qt::Key_Escape);
        else if (how == "close")
            dialog_->close();
        else
            Click(test.how);
        // A closed dialog is deleted through a posted event, which has to be delivered here before
        // the pointer can turn null.
        DeleteClosed();
        EXPECT_TRUE(dialog_.isNull());
        EXPECT_EQ(Store().GetHeight(Record(3)), test.storedHeight);
        EXPECT_EQ(view_.Of(calc_msg::kDialogClosing).size(), 1u);
        // One request draws the line for point 3 and the second repeats it on closing.
        EXPECT_EQ(view_.Of(calc_msg::kLeaderLine).size(), 2u);
        // Does nothing after a normal close. If the dialog failed to close, it keeps that dialog
        // from living on into the next case.
        delete dialog_.data();
    }
}

TEST_F(EditQueryDlgTest, CancellingTheSaveQuestionKeepsTheDialogOpen)
{
    for (const char* how : {"ok", "cancel", "close"}) {
        SCOPED_TRACE(how);
        view_.requests.clear();
        Open();
        Retype(Field("height"), "12.5");
        ui_.QueueAnswer(Answer::Cancel);
        if (std::string(how) == "close")
            dialog_->close();
        else
            Click(how);
        // Delivers pending deletions on purpose: if the cancelled close had scheduled one, the
        // dialog would be gone at the next line.
        DeleteClosed();
        ASSERT_FALSE(dialog_.isNull());
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_TRUE(view_.Of(calc_msg::kDialogClosing).empty());
        EXPECT_EQ(view_.Of(calc_msg::kLeaderLine).size(), 1u) << "the marker stays";
        EXPECT_EQ(Text("height"), QStringLiteral("12.5"));
        delete dialog_.data();
    }
}

// A field that cannot be taken stops the step or the close at once, with the focus on that field.
TEST_F(EditQueryDlgTest, AFieldThatCannotBeTakenStopsAtOnce)
{
    // Covers a whole number refused for the road, a text, a decimal comma and a bad coordinate,
    // spread over the buttons that step and close.
    const struct {
        const char* field;
        const char* text;
        const char* button;
    } cases[] = {
        {"road", "70000", "next"},
        {"height", "abc", "next"},
        {"chainage", "12,5", "ok"},
        {"secondCoordinate", "x", "cancel"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.field << " '" << test.text << "' " << test.button);
        Open();
        ui_.ClearRecords();
        Retype(Field(test.field), test.text);
        Click(test.button);
        DeleteClosed();
        ASSERT_FALSE(dialog_.isNull());
        EXPECT_EQ(ui_.Messages().size(), 1u);
        // The fields are checked before the save question is put, so there is one message and no
        // question, and no answer is queued.
        EXPECT_TRUE(ui_.Questions().empty());
        EXPECT_EQ(Text("number"), QStringLiteral("3"));
        EXPECT_EQ(FocusName(), QLatin1String(test.field));
        delete dialog_.data();
    }
    // Checked once after the loop: no case may store anything, so the values of point 3 must still
    // be those it started with.
    EXPECT_EQ(Store().GetRoadNumber(Record(3)), 3);
    EXPECT_EQ(Store().GetHeight(Record(3)), 10.5);
}

}  // namespace
}  // namespace qm::test
