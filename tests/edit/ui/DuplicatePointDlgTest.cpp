/*
 * Checks how a clash of point numbers is settled when a point is added to the store. Add calls the
 * store's AddPoint, which opens the dialog through the installed prompt, and the test's lambda
 * answers with Find, Re-select or Recalculate. The number is passed by reference and returns the
 * one finally used, so tests compare it with the record, the point count and the old point. Apply
 * Remaining works only between BeginBatch and EndBatch, and the answer it remembers settles the
 * later clashes of that run.
 */
#include "edit/ui/DuplicatePointDlg.h"

#include "PointDialogTesting.h"
#include "edit/ui/PointPrompts.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

// Only the coordinates are set. The other values keep their defaults, which the recalculate test
// relies on as the empty values that must not overwrite existing ones.
PointValues At(double easting, double northing)
{
    PointValues values;
    values.easting = easting;
    values.northing = northing;
    return values;
}

// A job of points 1 to 12 (number 8 is 50), whose duplicate numbers are settled by the dialog as
// the program installs it.
class DuplicatePointDlgTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        // The base class prepares the store, so it must run before points are appended.
        PointStoreTest::SetUp();
        for (int number = 1; number <= 12; ++number)
            Append(number == 8 ? 50 : number, number, number);
        DuplicateNumberPrompt::Install(&prompt_);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the store must not keep a pointer to a prompt that
        // is about to be destroyed.
        DuplicateNumberPrompt::Install(nullptr);
        PointStoreTest::TearDown();
    }

    // Adds the point with the duplicate check while the user acts on the dialog; the record index.
    // number receives the number used; shown tells whether the dialog appeared.
    std::uint16_t Add(const PointValues& values, int& number,
                      const std::function<void(CDuplicatePointDlg&)>& act, bool* shown = nullptr)
    {
        std::uint16_t record = kNotFound;
        // AddPoint blocks while the dialog is open and act runs in the meantime. The record is
        // therefore valid only after this statement.
        const bool appeared = WithModalDialog<CDuplicatePointDlg>(
            [&] { record = store_.AddPoint(values, number, true, true); }, act);
        // Tests that expect no dialog pass shown and check it themselves; for the rest a missing
        // dialog is a failure.
        if (shown != nullptr)
            *shown = appeared;
        else
            EXPECT_TRUE(appeared);
        return record;
    }

    static void Choose(CDuplicatePointDlg& dialog, const char* choice)
    {
        QTest::mouseClick(&Child<QRadioButton>(dialog, choice), Qt::LeftButton);
    }
    static void Press(CDuplicatePointDlg& dialog, const char* button)
    {
        QTest::mouseClick(&Child<QPushButton>(dialog, button), Qt::LeftButton);
    }
    static QLineEdit& Typed(CDuplicatePointDlg& dialog) { return Child<QLineEdit>(dialog, "typedNumber"); }

    // Counts the records that carry exactly this number, which shows whether a clash left two
    // points with the same one.
    int LiveCount(int number)
    {
        int live = 0;
        for (int index = 0; index < store_.GetCount(); ++index)
            live += store_.GetNumber(index) == number ? 1 : 0;
        return live;
    }

    QtDuplicateNumberPrompt prompt_;
};

// Find is the default choice, with 8 as its proposal, while the box for a typed number is
// prefilled with 51. Outside a batch there is nothing to apply an answer to, so Apply Remaining is
// disabled.
TEST_F(DuplicatePointDlgTest, OpensOnFindWithTheProposalAndTheNextNumber)
{
    int number = 6;
    Add(At(1, 1), number, [](CDuplicatePointDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Recalc / Select or Find point"));
        EXPECT_EQ(Child<QLabel>(dialog, "message").text(), QStringLiteral("Point 6 is already in database"));
        EXPECT_TRUE(Child<QRadioButton>(dialog, "find").isChecked());
        EXPECT_FALSE(Child<QRadioButton>(dialog, "recalculate").isChecked());
        EXPECT_FALSE(Child<QRadioButton>(dialog, "reSelect").isChecked());
        EXPECT_EQ(Child<QLabel>(dialog, "proposal").text(), QStringLiteral("8"));
        EXPECT_EQ(Typed(dialog).text().trimmed(), QStringLiteral("51"));
        EXPECT_TRUE(Child<QPushButton>(dialog, "ok").isDefault());
        EXPECT_FALSE(Child<QPushButton>(dialog, "applyRemaining").isEnabled());
        EXPECT_FALSE(SaveScreenshot(dialog, "duplicate-point-dialog").empty());
    });
}

TEST_F(DuplicatePointDlgTest, FindTakesTheProposedNumber)
{
    int number = 6;
    const std::uint16_t record =
        Add(At(777, 888), number, [](CDuplicatePointDlg& dialog) { Press(dialog, "ok"); });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 8);
    EXPECT_EQ(store_.GetNumber(record), 8);
    EXPECT_EQ(store_.GetEasting(record), 777.0);
    // The new point is added beside the old one: 12 points become 13, and number 6 still occurs
    // once.
    EXPECT_EQ(store_.GetCount(), 13);
    EXPECT_EQ(LiveCount(6), 1);
    EXPECT_FALSE(store_.m_applyToRemaining);
}

TEST_F(DuplicatePointDlgTest, EnterPressesOk)
{
    // For point 12 the next free number is 13, although the highest number is 50. The key is sent
    // to the typed number box, yet Find is still chosen, so its 51 is not used.
    int number = 12;
    const std::uint16_t record = Add(At(1, 1), number, [](CDuplicatePointDlg& dialog) {
        QTest::keyClick(&Typed(dialog), Qt::Key_Return);
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 13);
}

// A free number is taken as typed, even though it is neither the proposal 8 nor the prefilled 51.
TEST_F(DuplicatePointDlgTest, ReSelectTakesAFreeTypedNumber)
{
    int number = 6;
    const std::uint16_t record = Add(At(777, 888), number, [](CDuplicatePointDlg& dialog) {
        Choose(dialog, "reSelect");
        Retype(Typed(dialog), "40");
        Press(dialog, "ok");
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 40);
    EXPECT_EQ(store_.GetNumber(record), 40);
    EXPECT_EQ(store_.GetCount(), 13);
}

// A typed number that is in use is replaced by the highest + 1, and the dialog stays open with the
// focus on it.
TEST_F(DuplicatePointDlgTest, ReSelectWithAUsedNumberOffersTheNextAndStaysOpen)
{
    // Taken before the clash, while the highest number is 50, so this is 51.
    const int next = store_.GetHighestNumber() + 1;
    int number = 6;
    const std::uint16_t record = Add(At(777, 888), number, [&](CDuplicatePointDlg& dialog) {
        Choose(dialog, "reSelect");
        Retype(Typed(dialog), "7");
        Press(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Typed(dialog).text().trimmed(), QString::number(next));
        // The focus and the full selection let the user type another number straight over the one
        // offered. The test accepts it instead with a second OK.
        EXPECT_EQ(dialog.focusWidget(), &Typed(dialog));
        EXPECT_EQ(Typed(dialog).selectedText(), Typed(dialog).text());
        Press(dialog, "ok");
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, next);
    EXPECT_EQ(store_.GetNumber(record), next);
    EXPECT_EQ(store_.GetEasting(record), 777.0);
    EXPECT_TRUE(ui_.Messages().empty()) << "the number is replaced without a message";
}

// A typed number below 1 is no point number: it is refused with a message (it used to be replaced
// without one), and the dialog stays open for the user to put it right.
TEST_F(DuplicatePointDlgTest, ReSelectWithANumberBelowOneIsRefused)
{
    // A pass leaves its point in the store, so the next one needs a different free number: 61, 62
    // and then 63. Number 6 stays in use throughout, so the clash occurs again each time.
    int freeNumber = 60;
    for (const char* typed : {"0", "-3", "x"}) {
        SCOPED_TRACE(typed);
        const QString chosen = QString::number(++freeNumber);
        // The messages are compared as a whole list, so those of the previous pass have to go
        // first.
        ui_.ClearRecords();
        int number = 6;
        const std::uint16_t record = Add(At(777, 888), number, [&](CDuplicatePointDlg& dialog) {
            Choose(dialog, "reSelect");
            Retype(Typed(dialog), typed);
            Press(dialog, "ok");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Please enter a point number of 1 or more."});
            EXPECT_EQ(dialog.focusWidget(), &Typed(dialog));
            Retype(Typed(dialog), chosen.toLatin1().constData());
            Press(dialog, "ok");
            EXPECT_FALSE(dialog.isVisible());
        });
        ASSERT_NE(record, kNotFound);
        EXPECT_EQ(number, freeNumber);
    }
}

// Text that merely begins with a digit is refused as a whole: 4x is not read as 4, which would
// have been a used number and been replaced without a message.
TEST_F(DuplicatePointDlgTest, ATypedNumberThatIsNotANumberStopsOk)
{
    int number = 6;
    const std::uint16_t record = Add(At(777, 888), number, [this](CDuplicatePointDlg& dialog) {
        Choose(dialog, "reSelect");
        Retype(Typed(dialog), "4x");
        Press(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), &Typed(dialog));
        EXPECT_EQ(ui_.Messages().size(), 1u);
        Retype(Typed(dialog), "44");
        Press(dialog, "ok");
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 44);
}

// Recalculate overwrites the existing point with the new values, keeping each value the new point
// leaves empty.
TEST_F(DuplicatePointDlgTest, RecalculateOverwritesKeepingTheExistingValuesWhereTheNewAreEmpty)
{
    // A point with its values filled in is stored under the free number 60, so that the second
    // AddPoint clashes with it and has something to keep.
    int existing = 60;
    ASSERT_NE(store_.AddPoint(FullPoint(), existing, true, false), kNotFound);
    PointValues fresh = At(1500.0, 2500.0);
    fresh.code = "NEW";
    int number = 60;
    const std::uint16_t record = Add(fresh, number, [](CDuplicatePointDlg& dialog) {
        Choose(dialog, "recalculate");
        Press(dialog, "ok");
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 60);
    // The 12 points of the set-up and point 60 make 13. Overwriting adds no record.
    EXPECT_EQ(store_.GetCount(), 13);
    const PointValues kept = FullPoint();
    EXPECT_EQ(store_.GetNumber(record), 60);
    // The three values given by the new point win: both coordinates and the code. The remaining
    // ones must equal those of the point stored first.
    EXPECT_EQ(store_.GetEasting(record), 1500.0);
    EXPECT_EQ(store_.GetNorthing(record), 2500.0);
    EXPECT_EQ(store_.GetCode(record), "NEW");
    EXPECT_EQ(store_.GetLayerName(record), kept.layer);
    EXPECT_EQ(store_.GetHeight(record), kept.height);
    EXPECT_EQ(store_.GetDesignHeight(record), kept.designHeight);
    EXPECT_EQ(store_.GetChainage(record), kept.chainage);
    EXPECT_EQ(store_.GetOffset(record), kept.offset);
    EXPECT_EQ(store_.GetDescription(record), kept.description);
    EXPECT_EQ(store_.GetRoadNumber(record), kept.road);
    EXPECT_EQ(store_.GetAttribute(record), kept.attribute);
}

TEST_F(DuplicatePointDlgTest, CancelAndEscapeStoreNothing)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        int number = 6;
        const std::uint16_t record = Add(At(777, 888), number, [escape](CDuplicatePointDlg& dialog) {
            // Recalculate is chosen on purpose. If cancelling were taken as an answer, point 6
            // would move to easting 777, which the last check would notice.
            Choose(dialog, "recalculate");
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                Press(dialog, "cancel");
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.Answer().endCode, kDuplicateEndCancel);
        });
        EXPECT_EQ(record, kNotFound);
        EXPECT_EQ(number, 6);
        EXPECT_EQ(store_.GetCount(), 12);
        EXPECT_EQ(store_.GetEasting(store_.FindByNumber(6)), 6.0);
    }
}

// Apply Remaining answers like OK and is remembered: later clashes of the run are settled without
// the dialog.
TEST_F(DuplicatePointDlgTest, ApplyRemainingIsRememberedForTheRestOfTheRun)
{
    // Opens the run in which an answer can be remembered. The button is enabled only because of
    // this call.
    store_.BeginBatch();
    int number = 6;
    std::uint16_t record = Add(At(777, 888), number, [](CDuplicatePointDlg& dialog) {
        EXPECT_TRUE(Child<QPushButton>(dialog, "applyRemaining").isEnabled());
        Press(dialog, "applyRemaining");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Answer().endCode, kDuplicateEndApplyRemaining);
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 8) << "Find with Apply Remaining takes the proposal, as OK does";
    // Read before EndBatch, while the run is still open.
    EXPECT_TRUE(store_.m_applyToRemaining);

    // Starts as true, so the false expected below must come from Add.
    bool shown = true;
    number = 3;
    // The dialog should not open, so the action is empty and shown is passed to keep Add from
    // reporting the absence as a failure.
    record = Add(
        At(1, 1), number, [](CDuplicatePointDlg&) {}, &shown);
    store_.EndBatch();
    EXPECT_FALSE(shown);
    ASSERT_NE(record, kNotFound);
    // By now 1 to 12 are all in use, so a search upwards from 3 would give 13. The remembered
    // answer uses the highest number instead: 50 + 1 = 51.
    EXPECT_EQ(number, 51) << "later clashes take the highest + 1";
}

// The choice made is remembered along with the answer: after Recalculate the second clash
// overwrites point 7 without asking. Its number is unchanged and the count stays at 12.
TEST_F(DuplicatePointDlgTest, ApplyRemainingWithRecalculateOverwritesLaterClashes)
{
    store_.BeginBatch();
    int number = 6;
    Add(At(600, 600), number, [](CDuplicatePointDlg& dialog) {
        Choose(dialog, "recalculate");
        Press(dialog, "applyRemaining");
    });
    bool shown = true;
    number = 7;
    const std::uint16_t record = Add(
        At(700, 700), number, [](CDuplicatePointDlg&) {}, &shown);
    store_.EndBatch();
    EXPECT_FALSE(shown);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(store_.GetEasting(record), 700.0);
    // The first overwrite is checked again after the second, to show that each went to its own
    // point.
    EXPECT_EQ(store_.GetEasting(store_.FindByNumber(6)), 600.0);
    EXPECT_EQ(store_.GetCount(), 12);
}

TEST_F(DuplicatePointDlgTest, ApplyRemainingCannotBePressedOutsideARun)
{
    int number = 6;
    const std::uint16_t record = Add(At(777, 888), number, [](CDuplicatePointDlg& dialog) {
        QPushButton& applyRemaining = Child<QPushButton>(dialog, "applyRemaining");
        EXPECT_FALSE(applyRemaining.isEnabled());
        // A click on a disabled button has no effect in Qt, so the dialog remains open and is then
        // answered with OK, which takes the proposal 8 and leaves nothing remembered.
        QTest::mouseClick(&applyRemaining, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        Press(dialog, "ok");
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 8);
    EXPECT_FALSE(store_.m_applyToRemaining);
}

}  // namespace
}  // namespace qm::test
