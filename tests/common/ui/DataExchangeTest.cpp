/*
 * Runs the DDX and DDV functions against real edit boxes in a dialog on screen. A DataExchange
 * built with true saves from box to variable, and one built with false loads from variable to box.
 * A failed save pass reports a message, which the scripted UI services record, moves the focus to
 * the box at fault and ignores the calls that follow. That state stays with the pass, so a case
 * that may fail gets a DataExchange of its own, and the recorded messages are cleared between
 * cases.
 */
#include "common/ui/DataExchange.h"

#include "common/NullValue.h"
#include "common/UnitTables.h"
#include "common/ValueExchange.h"
#include "common/ui/AngleEdit.h"
#include "common/ui/BearingEdit.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using Strings = std::vector<std::string>;

// A dialog of survey fields as the calculation dialogs lay them out.
class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QFormLayout(&dialog);
        layout->addRow("Bearing", bearing);
        layout->addRow("Angle", angle);
        layout->addRow("Distance", distance);
        layout->addRow("Number", number);
        dialog.show();
        dialog.activateWindow();
        // A widget reports hasFocus only while its window is active, so the focus checks below
        // need this wait. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The value a box gives when the dialog saves it.
    double SavedBearing(const QString& text, int unit, bool signedFlag = false)
    {
        bearing->setText(text);
        DataExchange dx(true);
        // None of the expected bearings is -1, so a save that leaves the variable alone shows up
        // as a wrong value.
        double dms = -1.0;
        DDX_Bearing(dx, bearing, dms, unit, signedFlag);
        return dms;
    }

    ScriptedUiServices ui;
    // Declared ahead of the boxes because their initialisers take it as parent. It also deletes
    // them, so the raw pointers below need no clean-up.
    QDialog dialog;
    CBearingEdit* bearing = new CBearingEdit(&dialog);
    CAngleEdit* angle = new CAngleEdit(&dialog);
    QLineEdit* distance = new QLineEdit(&dialog);
    QLineEdit* number = new QLineEdit(&dialog);
};

TEST_F(DataExchangeTest, BearingsAreSavedInTheirUnit)
{
    struct Saved {
        const char* text;  // as the user types it (UTF-8)
        int unit;
        bool signedFlag;
        double expected;
    };
    // Expected values are degrees with minutes and seconds packed into the decimals, so 225.3 is
    // 225 degrees 30 minutes. Without letters, the hundreds digit of a quadrant bearing picks the
    // quadrant: 245.3 is 45°30' in the second, 180° - 45°30' = 134°30', or 134.3. With letters,
    // the number is read in the box's unit: S50W in grads is 200 + 50 = 250 grads, which is 225
    // degrees, and S800W in mils is 3200 + 800 = 4000 of 6400, also 225.
    const Saved cases[] = {
        {"S 45\u00B030' W", kQuadrants, false, 225.3},
        {"N 10 E", kQuadrants, false, 10.0},
        {"245.3", kQuadrants, false, 134.3},
        {"12\u00B030'15\"", kDegrees, false, 12.3015},
        {"-12\u00B030'", kDegrees, true, -12.3},
        {"100.0000g", kGrads, false, 90.0},
        {"1600.000mil", kMils, false, 90.0},
        {"null", kDegrees, false, kNullValue},
        // The quadrant letters in every unit.
        {"N10E", kDegrees, false, 10.0},
        {"S45W", kDegrees, false, 225.0},
        {"S50W", kGrads, false, 225.0},
        {"N10E", kGrads, false, 9.0},
        {"S800W", kMils, false, 225.0},
    };
    for (const Saved& c : cases)
        EXPECT_NEAR(SavedBearing(QString::fromUtf8(c.text), c.unit, c.signedFlag), c.expected, 1e-6)
            << c.text;
}

TEST_F(DataExchangeTest, BearingsLoadAndSaveBackInEveryUnit)
{
    struct Loaded {
        int unit;
        double dms;
        const char* shown;
    };
    const Loaded cases[] = {
        {kDegrees, 90.0, " 90\u00B000'00\""}, {kGrads, 90.0, " 100.0000g"},
        {kMils, 90.0, "1600.000mil"},         {kQuadrants, 225.3, "S45\u00B030'00\"W"},
        {kDegrees, kNullValue, "null"},
    };
    for (const Loaded& c : cases) {
        double dms = c.dms;
        DataExchange load(false);
        DDX_Bearing(load, bearing, dms, c.unit, false);
        EXPECT_EQ(bearing->text(), QString::fromUtf8(c.shown));
        DataExchange save(true);
        // Overwrites the loaded value, so the comparison below can pass only if the save reads it
        // back from the text shown in the box.
        dms = -1.0;
        DDX_Bearing(save, bearing, dms, c.unit, false);
        EXPECT_NEAR(dms, c.dms, 1e-6) << c.shown;
    }
}

TEST_F(DataExchangeTest, DistancesKeepTheirValueWhenLeftEmpty)
{
    // Starts at a value the blank box could not supply, which shows that the save left it alone.
    double metres = 7.0;
    distance->setText("   ");
    DataExchange save(true);
    DDX_Distance(save, distance, metres, kMetres, 3);
    EXPECT_EQ(metres, 7.0);

    // The foot mark outranks the metres asked for: 5 feet 6 inches is 5.5 x 0.3048 = 1.6764 m.
    distance->setText("5'6");
    DDX_Distance(save, distance, metres, kMetres, 3);
    EXPECT_NEAR(metres, 1.6764, 1e-12);
    distance->setText("NULL");
    DDX_Distance(save, distance, metres, kDecimalFeet, 3);
    EXPECT_EQ(metres, kNullValue);

    DataExchange load(false);
    DDX_Distance(load, distance, metres, kMetres, 3);
    EXPECT_EQ(distance->text(), QStringLiteral("null"));
    // Blank and null are separate values: null loads as the word, blank as an empty box.
    metres = kBlankDistance;
    DDX_Distance(load, distance, metres, kMetres, 3);
    EXPECT_EQ(distance->text(), QString());
    // 3.048 m is 10 feet, shown with two decimals and padded on the left to eight characters.
    metres = 3.048;
    DDX_Distance(load, distance, metres, kDecimalFeet, 2);
    EXPECT_EQ(distance->text(), QStringLiteral("   10.00"));
    // Both passes were reused throughout, which works only because no step failed: a failed pass
    // would have skipped the rest.
    EXPECT_FALSE(save.Failed() || load.Failed());
    EXPECT_EQ(ui.Messages(), Strings{});
}

TEST_F(DataExchangeTest, PlainAndNullableNumbers)
{
    DataExchange load(false);
    int whole = 7;
    DDX_NullableInt(load, number, whole);
    // These numbers are padded on the right to eight characters, unlike distances, which are
    // padded on the left.
    EXPECT_EQ(number->text(), QStringLiteral("7       "));
    float real = 2.5f;
    DDX_NullableReal(load, number, real, 2);
    EXPECT_EQ(number->text(), QStringLiteral("2.50    "));
    // 9.290304 square metres is 100 square feet, so the area is converted by the square of the
    // length factor.
    double area = 9.290304;
    DDX_Area(load, number, area, kDecimalFeet, 1);
    EXPECT_EQ(number->text(), QStringLiteral("100.0   "));

    DataExchange save(true);
    // The nullable real and double accept any text that starts with NULL, whatever follows it.
    number->setText("NULL123");
    DDX_NullableReal(save, number, real, 2);
    // The variable is a float, so the null value has to be narrowed the same way before an exact
    // comparison.
    EXPECT_EQ(real, static_cast<float>(kNullValue));
    double value = 0.0;
    DDX_NullableDouble(save, number, value, 2);
    EXPECT_EQ(value, kNullValue);
    number->setText(" NULL ");
    DDX_Area(save, number, area, kMetres, 2);  // only the whole word is null here
    EXPECT_EQ(area, kNullValue);
    // In an integer the word null is saved as 0, not as the null value.
    number->setText("null");
    DDX_NullableInt(save, number, whole);
    EXPECT_EQ(whole, 0);
    number->setText(" 42 ");
    DDX_Int(save, number, whole);
    EXPECT_EQ(whole, 42);
    number->setText("0.125");
    DDX_Double(save, number, value);
    EXPECT_EQ(value, 0.125);
    EXPECT_FALSE(save.Failed());
}

TEST_F(DataExchangeTest, TextsCrossTheEdgeInTheJobsCodePage)
{
    std::string text = "12\xB0 north";  // Windows-1252
    DataExchange load(false);
    DDX_Text(load, number, text);
    EXPECT_EQ(number->text(), QString::fromUtf8("12\u00B0 north"));
    number->setText(QString::fromUtf8("caf\u00E9"));
    DataExchange save(true);
    DDX_Text(save, number, text);
    // The accented letter is two bytes in UTF-8 but a single byte, E9, in the saved text.
    EXPECT_EQ(text, "caf\xE9");
}

TEST_F(DataExchangeTest, ARequiredValueLeftOutFailsThePassAtThatBox)
{
    struct Missing {
        const char* text;
        bool angleBox;
        const char* message;
    };
    const Missing cases[] = {
        {"", false, "Please enter a bearing."},
        {"NULL", false, "Please enter a bearing."},
        {"  ", true, "Please enter an angle."},
    };
    for (const Missing& c : cases) {
        ui.ClearRecords();
        // The two box types differ, so one branch is cast to the common base. The same exchange
        // function serves both, and the box decides whether the message names a bearing or an
        // angle.
        QLineEdit* box = c.angleBox ? static_cast<QLineEdit*>(angle) : bearing;
        box->setText(c.text);
        distance->setText("12.5");
        // Puts the focus on a box outside the case, so finding it on the tested box proves that
        // the failure moved it.
        number->setFocus();
        double dms = 45.0;
        double metres = 1.0;
        DataExchange dx(true);
        DDX_RequiredBearing(dx, box, dms, kDegrees, false);
        ASSERT_TRUE(dx.Failed()) << c.text;
        EXPECT_EQ(dx.FailedControl(), box);
        EXPECT_EQ(ui.Messages(), Strings{c.message});
        EXPECT_EQ(dms, 45.0);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
        // The rest of the pass does nothing.
        DDX_Distance(dx, distance, metres, kMetres, 3);
        EXPECT_EQ(metres, 1.0);
        // The first failure stands: a second one adds no message and does not change the failed
        // control.
        dx.Fail(distance, "another");
        EXPECT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(dx.FailedControl(), box);
    }

    for (const char* text : {"", "-", "null"}) {
        ui.ClearRecords();
        distance->setText(text);
        double metres = 3.0;
        DataExchange dx(true);
        DDX_RequiredDistance(dx, distance, metres, kMetres, 3);
        EXPECT_TRUE(dx.Failed()) << text;
        EXPECT_EQ(ui.Messages(), Strings{"Please enter a distance."});
        EXPECT_EQ(metres, 3.0);
    }

    // Present values pass, and loading never fails.
    bearing->setText("S45W");
    // Zero is a value that was entered, not a missing one, so it passes and replaces the 3.0.
    distance->setText("0");
    double dms = 0.0;
    double metres = 3.0;
    DataExchange dx(true);
    DDX_RequiredBearing(dx, bearing, dms, kDegrees, false);
    DDX_RequiredDistance(dx, distance, metres, kMetres, 3);
    EXPECT_FALSE(dx.Failed());
    EXPECT_NEAR(dms, 225.0, 1e-6);
    EXPECT_EQ(metres, 0.0);
    metres = kBlankDistance;
    DataExchange load(false);
    DDX_RequiredDistance(load, distance, metres, kMetres, 3);
    EXPECT_FALSE(load.Failed());
    EXPECT_EQ(distance->text(), QString());
}

TEST_F(DataExchangeTest, ATextThatIsNoValueOfItsBoxFailsThePassAndLeavesTheMember)
{
    // Each of these used to be saved as the number at the start of the text, or as 0: "abc" in a
    // distance stored a point on top of the from-point.
    struct Refused {
        const char* text;
        QLineEdit* box;
        // The lambdas below capture nothing, so they convert to this plain function pointer and
        // give exchanges with different arguments one signature.
        void (*exchange)(DataExchange& dx, QLineEdit* box, double& value);
        const char* message;
    };
    const auto bearingIn = [](DataExchange& dx, QLineEdit* box, double& value) {
        DDX_Bearing(dx, box, value, kDegrees, false);
    };
    const auto distanceIn = [](DataExchange& dx, QLineEdit* box, double& value) {
        DDX_Distance(dx, box, value, kMetres, 3);
    };
    const auto areaIn = [](DataExchange& dx, QLineEdit* box, double& value) {
        DDX_Area(dx, box, value, kMetres, 2);
    };
    const auto nullableIn = [](DataExchange& dx, QLineEdit* box, double& value) {
        DDX_NullableDouble(dx, box, value, 2);
    };
    // Goes through an int and back. An exchange that leaves the int alone returns the starting 3.0
    // unchanged.
    const auto wholeIn = [](DataExchange& dx, QLineEdit* box, double& value) {
        int whole = static_cast<int>(value);
        DDX_NullableInt(dx, box, whole);
        value = whole;
    };
    // An empty bearing fails even through the plain exchange, whereas a blank distance keeps its
    // value. NULL123 is refused as an area although the nullable double takes it.
    const Refused cases[] = {
        {"abc", bearing, bearingIn, "Please enter a bearing."},
        {"12,15", bearing, bearingIn, "Please enter a bearing."},
        {"", bearing, bearingIn, "Please enter a bearing."},
        {"12x", angle, bearingIn, "Please enter an angle."},
        {"abc", distance, distanceIn, "Please enter a distance."},
        {"1,5", distance, distanceIn, "Please enter a distance."},
        {"NULL123", number, areaIn, "Please enter a number."},
        {"12.5abc", number, nullableIn, "Please enter a number or NULL."},
        {"12abc", number, wholeIn, "Please enter an integer."},
        {"-", number, wholeIn, "Please enter an integer."},
    };
    for (const Refused& c : cases) {
        ui.ClearRecords();
        c.box->setText(c.text);
        // Several cases in a row use the same box, so the focus is taken away first; otherwise it
        // could be left over from the case before.
        dialog.setFocus();
        double value = 3.0;
        DataExchange dx(true);
        c.exchange(dx, c.box, value);
        EXPECT_TRUE(dx.Failed()) << c.text;
        EXPECT_EQ(dx.FailedControl(), c.box) << c.text;
        EXPECT_EQ(ui.Messages(), Strings{c.message}) << c.text;
        EXPECT_EQ(value, 3.0) << c.text;
        EXPECT_TRUE(c.box->hasFocus()) << c.text;
    }
}

TEST_F(DataExchangeTest, PlainNumbersThatAreNoneFailThePass)
{
    struct Bad {
        const char* text;
        bool whole;
        const char* message;
    };
    for (const Bad& c :
         {Bad{"abc", true, "Please enter an integer."}, Bad{"", true, "Please enter an integer."},
          Bad{"1.5", true, "Please enter an integer."}, Bad{"x", false, "Please enter a number."},
          Bad{"1,5", false, "Please enter a number."}}) {
        ui.ClearRecords();
        number->setText(c.text);
        // Only one of the two variables is handed over in each case, and both must still hold 3
        // afterwards.
        int whole = 3;
        double value = 3.0;
        DataExchange dx(true);
        if (c.whole)
            DDX_Int(dx, number, whole);
        else
            DDX_Double(dx, number, value);
        EXPECT_TRUE(dx.Failed()) << c.text;
        EXPECT_EQ(ui.Messages(), Strings{c.message});
        EXPECT_EQ(whole, 3);
        EXPECT_EQ(value, 3.0);
    }

    ui.ClearRecords();
    number->setText("5");
    int whole = 0;
    DataExchange dx(true);
    DDX_Int(dx, number, whole);
    // The 5 is a valid integer, so the exchange above succeeds and only the range check fails the
    // pass.
    DDV_MinMaxInt(dx, number, whole, 1, 3);
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(ui.Messages(), Strings{"Please enter an integer between 1 and 3."});
    DataExchange inRange(true);
    // The check judges the value passed in, not the text: 2 is accepted while the box still reads
    // 5.
    DDV_MinMaxInt(inRange, number, 2, 1, 3);
    DataExchange loading(false);
    // A loading pass skips the range check, so 5 outside 1 to 3 does not fail it.
    DDV_MinMaxInt(loading, number, 5, 1, 3);
    EXPECT_FALSE(inRange.Failed() || loading.Failed());
}

TEST_F(DataExchangeTest, TheLoadedDialog)
{
    // The values use a different format in each box: 225.3 loads as a quadrant bearing, and 1.6764
    // m is 5 feet 6 inches.
    double dms = 225.3;
    double metres = 1.6764;
    double angleValue = 12.3015;
    int whole = 7;
    DataExchange load(false);
    DDX_Bearing(load, bearing, dms, kQuadrants, false);
    DDX_Bearing(load, angle, angleValue, kDegrees, true);
    DDX_Distance(load, distance, metres, kFeetAndInches, 3);
    DDX_NullableInt(load, number, whole);
    EXPECT_FALSE(SaveScreenshot(dialog, "data-exchange").empty());
}

}  // namespace
}  // namespace qm::test
