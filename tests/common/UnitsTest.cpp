/*
 * Checks the conversion, formatting and parsing of lengths, areas, volumes and angles in each
 * display unit. Lengths are held in metres and angles in radians; the tests convert to a unit,
 * write the text and, for feet and inches, read it back. Typed angles take another form, d.mmss,
 * in which 12.3015 means 12 degrees 30 minutes 15 seconds. The tables also fix what happens
 * outside the known units: a length counts as metres, whereas an angle is left as it is. Null,
 * infinite and NaN values have expected results of their own.
 */
#include "common/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "testing/ProcessLocale.h"

#include "common/NullValue.h"

namespace qm {
namespace {

constexpr double pi = std::numbers::pi;
// The degree sign as a single Windows-1252 byte. Keeping it a string of its own stops the hex
// escape from swallowing the digits that follow it in the expected texts.
const std::string kDeg = "\xB0";
// Metres in one inch.
constexpr double kInch = 0.0254;

// Takes the parts as positive numbers; a negative angle is made by negating the result, as in
// -Radians(30, 15, 0), so that the minutes and seconds carry the sign too.
double Radians(double degrees, double minutes, double seconds)
{
    return (degrees + minutes / 60.0 + seconds / 3600.0) * pi / 180.0;
}

using test::ProcessLocale;

TEST(UnitConversions, UseTheFactorsOfEachUnit)
{
    struct Case {
        int unit;
        double unitsPerMetre;
        double metresPerUnit;
        double squareMetresToDisplay;
        double displayToSquareMetres;
        double cubicMetresToDisplay;
    };
    // Area and volume factors are the square and cube of the length factor: a link is 0.201168 m,
    // so a square link is 0.040468564224 square metres. Units 7 and -1 are not known and must
    // behave as metres, with factors of 1.
    const Case cases[] = {
        {kMetres, 1.0, 1.0, 1.0, 1.0, 1.0},
        {kDecimalFeet, 3.280839895013123, 0.3048, 10.763910416709722, 0.09290304, 35.31466672148858},
        {kFeetAndInches, 3.280839895013123, 0.3048, 10.763910416709722, 0.09290304, 35.31466672148858},
        {kLinks, 4.970969537898672, 0.201168, 24.71053814671653, 0.040468564224000005, 122.83533239241096},
        {kUsSurveyFeet, 3.2808333333333333, 0.3048006096012192, 10.76386736111111, 0.09290341161327485,
         35.31445483391203},
        {kSpanishVaras, 1.0 / 0.8382, 0.8382, 1.0 / (0.8382 * 0.8382), 0.8382 * 0.8382,
         1.0 / (0.8382 * 0.8382 * 0.8382)},
        {7, 1.0, 1.0, 1.0, 1.0, 1.0},
        {-1, 1.0, 1.0, 1.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The functions change their argument in place, so starting from 1.0 leaves the bare
        // factor to compare. The variable is set again before each call because the one before has
        // overwritten it.
        double length = 1.0;
        MetresToDisplay(c.unit, length);
        EXPECT_DOUBLE_EQ(length, c.unitsPerMetre);
        // The variant that returns its result gets 2.0, so that returning the bare factor would
        // not pass.
        EXPECT_DOUBLE_EQ(MetresToDisplayValue(c.unit, 2.0), 2.0 * c.unitsPerMetre);
        length = 1.0;
        DisplayToMetres(c.unit, length);
        EXPECT_DOUBLE_EQ(length, c.metresPerUnit);
        double area = 1.0;
        AreaToDisplay(c.unit, area);
        EXPECT_DOUBLE_EQ(area, c.squareMetresToDisplay);
        area = 1.0;
        DisplayAreaToMetres(c.unit, area);
        EXPECT_DOUBLE_EQ(area, c.displayToSquareMetres);
        double volume = 1.0;
        VolumeToDisplay(c.unit, volume);
        EXPECT_DOUBLE_EQ(volume, c.cubicMetresToDisplay);
    }
}

TEST(UnitConversions, AVaraIsThirtyThreeInches)
{
    double varaInFeet = 1.0;
    // There is no direct conversion between two display units; the value goes through metres: 1
    // vara is 0.8382 m, and 0.8382 / 0.3048 is 2.75 ft, or 33 inches.
    DisplayToMetres(kSpanishVaras, varaInFeet);
    MetresToDisplay(kDecimalFeet, varaInFeet);
    EXPECT_NEAR(varaInFeet, 2.75, 1e-12);

    double squareVaraInSquareFeet = 1.0;
    DisplayAreaToMetres(kSpanishVaras, squareVaraInSquareFeet);
    AreaToDisplay(kDecimalFeet, squareVaraInSquareFeet);
    EXPECT_NEAR(squareVaraInSquareFeet, 2.75 * 2.75, 1e-9);

    double cubicMetre = 1.0;
    VolumeToDisplay(kSpanishVaras, cubicMetre);
    // Ties the volume factor to the length factor, so the two cannot drift apart: both sides are
    // (1 / 0.8382) cubed, about 1.698.
    EXPECT_NEAR(cubicMetre, std::pow(MetresToDisplayValue(kSpanishVaras, 1.0), 3), 1e-12);
}

TEST(UnitConversions, MetresToDisplayAndBackReturnsTheLength)
{
    const double lengths[] = {0.0, 0.001, 1.0, 123.456, -98765.4321};
    for (int unit = -1; unit <= 7; ++unit) {
        for (double metres : lengths) {
            double length = metres;
            MetresToDisplay(unit, length);
            DisplayToMetres(unit, length);
            // The allowed error grows with the length above 1 m: for -98765.4321 it is about 1e-7,
            // while 0.001 keeps the plain 1e-12.
            EXPECT_NEAR(length, metres, 1e-12 * std::max(1.0, std::fabs(metres))) << unit;
        }
    }
    double unknown = 123.456;
    MetresToDisplay(7, unknown);
    // Compared exactly, as an unknown unit must not alter the value even by rounding.
    EXPECT_EQ(unknown, 123.456);
    DisplayToMetres(7, unknown);
    EXPECT_EQ(unknown, 123.456);
}

TEST(FormatDistance, WritesTheLengthInTheUnit)
{
    struct Case {
        int unit;
        double length;
        int width;
        int precision;
        std::string expected;
    };
    const Case cases[] = {
        {kMetres, 12.3456, 10, 3, "    12.346"},
        {kDecimalFeet, -7.5, 6, 1, "  -7.5"},
        {kLinks, 100.0, 0, 2, "100.00"},
        {7, 2.5, 5, 1, "  2.5"},
        {kMetres, 1.5, -8, 2, "1.50"},
        {kMetres, 1.25, 4, -1, "   1"},
        {kFeetAndInches, 6.5, 12, 3, "        6' 6"},
        {kFeetAndInches, 6.5, 0, 3, "      6' 6"},
        {kFeetAndInches, 2.0 / 0.3048, 0, 3, "6' 6 11/16"},
        {kFeetAndInches, -1.0, 0, 3, "      -1' 0"},
    };
    for (const Case& c : cases) {
        // The earlier content shows that the text is replaced, not added to.
        std::string text = "previous";
        FormatDistance(c.unit, c.length, text, c.width, c.precision);
        EXPECT_EQ(text, c.expected) << c.unit << " " << c.length;
        EXPECT_EQ(FormatDistanceString(c.unit, c.length, c.width, c.precision), c.expected);
    }
}

TEST(FormatDistance, WritesADecimalPointUnderAGermanLocale)
{
    // This locale writes a decimal comma, so formatting or parsing through the process locale
    // would give "1234,50" or stop at the point in "12.5".
    ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Active()) << "the de_DE.UTF-8 locale is not installed (scripts/install-deps makes it)";
    EXPECT_EQ(FormatDistanceString(kMetres, 1234.5, 0, 2), "1234.50");
    EXPECT_EQ(FormatBearingString(kGrads, pi / 2, 0), "100.0000g");
    EXPECT_DOUBLE_EQ(ParseDistance(kMetres, "12.5"), 12.5);
}

TEST(AppendDistanceSuffix, AppendsTheUnitSuffix)
{
    struct Case {
        int unit;
        std::string text;
        bool blank;
        std::string expected;
    };
    // A feet-and-inches text that carries its feet mark gets no "ft", though the requested blank
    // is still added. An unknown unit takes the suffix of metres.
    const Case cases[] = {
        {kMetres, "12.5", false, "12.5m"},
        {kDecimalFeet, "3", true, "3 ft"},
        {kFeetAndInches, "6.5", false, "6.5ft"},
        {kFeetAndInches, "6' 6", true, "6' 6 "},
        {kFeetAndInches, "6' 6", false, "6' 6"},
        {kLinks, "", false, "lk"},
        {kUsSurveyFeet, "1", true, "1 ft"},
        {kSpanishVaras, "1", false, "1v"},
        {7, "1", false, "1m"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        AppendDistanceSuffix(c.unit, text, c.blank);
        EXPECT_EQ(text, c.expected) << c.unit;
    }
}

TEST(AppendUnitName, AppendsTheShortNameWithBlankAndBrackets)
{
    struct Case {
        bool angle;
        int unit;
        bool blank;
        bool bracket;
        std::string expected;
    };
    // The blank goes before the bracket. The unknown units differ: distance unit 9 falls back to
    // "m", while angle unit 4 adds nothing at all, not even the blank or the brackets.
    const Case cases[] = {
        {false, kMetres, false, false, "Dm"},
        {false, kDecimalFeet, true, false, "D dec.ft"},
        {false, kFeetAndInches, true, true, "D (ft'in\")"},
        {false, kLinks, false, true, "D(links)"},
        {false, kUsSurveyFeet, false, false, "DUSft"},
        {false, kSpanishVaras, true, false, "D varas"},
        {false, 9, true, true, "D (m)"},
        {true, kDegrees, true, true, "D (deg)"},
        {true, kGrads, false, false, "Dgrad"},
        {true, kMils, true, false, "D mil"},
        {true, kQuadrants, false, true, "D(quad)"},
        {true, 4, true, true, "D"},
    };
    for (const Case& c : cases) {
        std::string text = "D";
        if (c.angle)
            AppendAngleUnitName(c.unit, text, c.blank, c.bracket);
        else
            AppendDistanceUnitName(c.unit, text, c.blank, c.bracket);
        EXPECT_EQ(text, c.expected) << c.angle << " " << c.unit;
    }
}

TEST(ParseDistance, ReadsNumbersAndFeetAndInches)
{
    // 70.75 inches, or 1.79705 m.
    const double fiveTenAndThreeQuarters = (5 * 12 + 10.75) * kInch;
    struct Case {
        int unit;
        std::string text;
        double metres;
    };
    // The sign applies to the whole length: -5'6 is -66 inches, not -5 feet plus 6 inches. In
    // "5'103/4" the last digit before the slash is the numerator, giving 10 3/4, whereas "5'3/4"
    // has no whole inches. In metres the feet mark only ends the number, so "5'6" reads as 5, and
    // a text without a number reads as 0.
    const Case cases[] = {
        {kDecimalFeet, "10", 3.048},
        {kDecimalFeet, "-5'6", -1.6764},
        {kFeetAndInches, "  -5'6  ", -1.6764},
        {kFeetAndInches, "5'", 5 * 0.3048},
        {kFeetAndInches, "12.5", 12.5 * 0.3048},
        {kFeetAndInches, "5'10 3/4", fiveTenAndThreeQuarters},
        {kFeetAndInches, "5'10\" 3/4", fiveTenAndThreeQuarters},
        {kFeetAndInches, "5'10\"3/4", fiveTenAndThreeQuarters},
        {kFeetAndInches, "5'103/4", fiveTenAndThreeQuarters},
        {kDecimalFeet, "5'10 3/4", fiveTenAndThreeQuarters},
        {kFeetAndInches, "-5'10 3/4", -fiveTenAndThreeQuarters},
        {kFeetAndInches, "5'3/4", (60 + 0.75) * kInch},
        {kFeetAndInches, "5'0 3/4", (60 + 0.75) * kInch},
        // The form FormatDistance writes, with a blank before inches below 10.
        {kFeetAndInches, "  6' 6 11/16", (78 + 11.0 / 16) * kInch},
        {kFeetAndInches, "6' 6", 78 * kInch},
        {kMetres, "12.5m", 12.5},
        {kMetres, "-3.25", -3.25},
        {kMetres, "abc", 0.0},
        {kMetres, "5'6", 5.0},
        {kLinks, "100", 20.1168},
        {kUsSurveyFeet, "1", 0.3048006096012192},
        {kSpanishVaras, "1", 0.8382},
        {7, "2.5", 2.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParseDistance(c.unit, c.text), c.metres, 1e-12) << c.unit << " " << c.text;
}

// A fraction over zero, a number beyond the range of a double and the words inf and nan all come
// back as kNullValue, so no infinity or NaN reaches later arithmetic.
TEST(ParseDistance, RefusesAValueThatIsNotFinite)
{
    const std::string texts[] = {"5'10 3/0", "5'10\" 1/0", "5'100/0", "inf", "1e400", "nan"};
    for (int unit : {kDecimalFeet, kFeetAndInches}) {
        for (const std::string& text : texts)
            EXPECT_EQ(ParseDistance(unit, text), kNullValue) << unit << " " << text;
    }
    EXPECT_EQ(ParseDistance(kMetres, "inf"), kNullValue);
}

TEST(ParseDistance, ReadsBackWhatFormatDistanceWritesInFeetAndInches)
{
    // Sixteenths are cut off, so the length read back is normally a little short. For 2 m the text
    // is 6' 6 11/16, which is 1.99866 m.
    for (double metres : {0.01, 0.3, 1.5, 2.0, 10.0, 123.456}) {
        const std::string text =
            FormatDistanceString(kFeetAndInches, MetresToDisplayValue(kFeetAndInches, metres), 12, 3);
        const double back = ParseDistance(kFeetAndInches, text);
        // The text keeps whole sixteenths of an inch after rounding by half the last place.
        EXPECT_LE(back, metres + 0.00005 + 1e-12) << text;
        // The loss must stay under one sixteenth of an inch, about 1.59 mm; the 2 m example loses
        // 1.34 mm.
        EXPECT_GT(back, metres + 0.00005 - kInch / 16) << text;
    }
}

TEST(FormatAngle, WritesTheAngleInEachUnit)
{
    struct Case {
        int unit;
        double radians;
        int width;
        std::string expected;
    };
    // Seconds are rounded before the parts are split, so 359 degrees 59'59.6" carries all the way
    // round to 0 and not to 60 seconds. Whole turns are removed. Quadrants count from north or
    // south: 315 degrees is 360 - 45, so N45W, and 135 is 180 - 45, so S45E. A negative angle
    // keeps its minus in degrees but becomes a westerly bearing in quadrants, and a width that is
    // too small cuts nothing.
    const Case cases[] = {
        {kDegrees, pi / 2, 10, " 90" + kDeg + "00'00\""},
        {kDegrees, pi, 10, "180" + kDeg + "00'00\""},
        {kDegrees, pi / 2, 0, "90" + kDeg + "00'00\""},
        {kDegrees, Radians(12, 30, 15.4), 12, "   12" + kDeg + "30'15\""},
        {kDegrees, Radians(12, 30, 15.5), 9, "12" + kDeg + "30'16\""},
        {kDegrees, Radians(359, 59, 59.6), 10, "  0" + kDeg + "00'00\""},
        {kDegrees, Radians(10, 59, 59.7), 10, " 11" + kDeg + "00'00\""},
        {kDegrees, 2 * pi, 10, "  0" + kDeg + "00'00\""},
        {kDegrees, 4 * pi + pi / 2, 10, " 90" + kDeg + "00'00\""},
        {kDegrees, -Radians(30, 15, 0), 10, "-30" + kDeg + "15'00\""},
        {kDegrees, -1e-9, 10, "  0" + kDeg + "00'00\""},
        {kGrads, pi / 2, 10, " 100.0000g"},
        {kGrads, pi, 0, "200.0000g"},
        {kGrads, pi / 2, -5, "100.0000g"},
        {kGrads, 2 * pi + pi, 0, "200.0000g"},
        {kMils, pi / 2, 12, " 1600.000mil"},
        {kMils, pi, 8, "3200.000mil"},
        {kQuadrants, 7 * pi / 4, 11, "N45" + kDeg + "00'00\"W"},
        {kQuadrants, 3 * pi / 4, 11, "S45" + kDeg + "00'00\"E"},
        {kQuadrants, 5 * pi / 4, 11, "S45" + kDeg + "00'00\"W"},
        {kQuadrants, pi / 36, 11, "N 5" + kDeg + "00'00\"E"},
        {kQuadrants, Radians(30, 15, 20), 14, "   N30" + kDeg + "15'20\"E"},
        {kQuadrants, pi / 4, 5, "N45" + kDeg + "00'00\"E"},
        {kQuadrants, -pi / 4, 11, "N45" + kDeg + "00'00\"W"},
        {kQuadrants, 2 * pi + pi / 4, 11, "N45" + kDeg + "00'00\"E"},
    };
    for (const Case& c : cases) {
        std::string text = "previous";
        FormatAngle(c.unit, c.radians, text, c.width);
        EXPECT_EQ(text, c.expected) << c.unit << " " << c.radians << " in " << c.width;
        EXPECT_EQ(FormatBearingString(c.unit, c.radians, c.width), c.expected);
    }
}

// Exactly -1.0 is a marker and not an angle of minus one radian. It is tested before the unit, so
// unknown units give the text too, and the 11 characters are not padded to the width of 12.
TEST(FormatAngle, WritesNoBearingForMinusOneInEveryUnit)
{
    for (int unit = -1; unit <= 7; ++unit)
        EXPECT_EQ(FormatBearingString(unit, -1.0, 12), "NO BEARING.") << unit;
}

TEST(FormatAngle, BlanksANullOrNonFiniteAngle)
{
    const double invalid[] = {kNullValue, -kNullValue, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (int unit = kDegrees; unit <= kQuadrants; ++unit) {
        for (double radians : invalid) {
            // An invalid angle still fills its column, so a table keeps its alignment; a negative
            // width leaves nothing to fill.
            EXPECT_EQ(FormatBearingString(unit, radians, 9), std::string(9, ' ')) << unit;
            EXPECT_EQ(FormatBearingString(unit, radians, -3), "") << unit;
        }
    }
}

// An unknown unit leaves the caller's text alone, even for a null angle that a known unit would
// blank.
TEST(FormatAngle, LeavesTheTextInAnUnknownUnit)
{
    std::string text = "kept";
    FormatAngle(4, 1.0, text, 10);
    EXPECT_EQ(text, "kept");
    FormatAngle(4, kNullValue, text, 10);
    EXPECT_EQ(text, "kept");
}

TEST(DisplayAngleToDms, TurnsTypedAnglesIntoDms)
{
    struct Case {
        int unit;
        double value;
        double dms;
    };
    // 50.5 grads are 45.45 degrees, or 45 degrees 27 minutes, hence 45.27. In the quadrant unit
    // the hundreds name the quadrant: 245.3 is S 45 degrees 30' E, and 180 degrees less 45 degrees
    // 30' is 134 degrees 30', hence 134.3. Null must pass through without being scaled or taken
    // for a quadrant number.
    const Case cases[] = {
        {kDegrees, 12.3015, 12.3015},
        {kGrads, 100.0, 90.0},
        {kGrads, 50.5, 45.2700},
        {kGrads, 400.0, 0.0},
        {kMils, 1600.0, 90.0},
        {kMils, 800.0, 45.0},
        {kQuadrants, 45.3, 45.3},
        {kQuadrants, 145.3, 45.3},
        {kQuadrants, 245.3, 134.3},
        {kQuadrants, 345.3, 225.3},
        {kQuadrants, 445.3, 314.3},
        {7, 123.4, 123.4},
        {kGrads, kNullValue, kNullValue},
        {kQuadrants, kNullValue, kNullValue},
    };
    for (const Case& c : cases) {
        double angle = c.value;
        DisplayAngleToDms(c.unit, angle);
        // In d.mmss one second is 0.0001, so this allows 0.02 seconds.
        EXPECT_NEAR(angle, c.dms, 2e-6) << c.unit << " " << c.value;
    }
}

// Reads the number at the start of the text, ignores what follows it, such as "g" or "x", and
// converts as DisplayAngleToDms does. An empty text is 0, while an infinite number is null.
TEST(ParseAngleValue, ReadsTheNumberInTheAngleUnit)
{
    EXPECT_NEAR(ParseAngleValue(kGrads, "100g"), 90.0, 2e-6);
    EXPECT_NEAR(ParseAngleValue(kQuadrants, " 245.3000"), 134.3, 2e-6);
    EXPECT_NEAR(ParseAngleValue(kDegrees, "12.3015x"), 12.3015, 1e-12);
    EXPECT_EQ(ParseAngleValue(kDegrees, ""), 0.0);
    EXPECT_EQ(ParseAngleValue(kMils, "inf"), kNullValue);
}

}  // namespace
}  // namespace qm
