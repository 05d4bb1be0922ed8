/*
 * Checks the rounding and wording of the labels written along strings: distances, bearings, areas,
 * chainages, vertex angles and arc data. Most tests walk a table of cases, passing a value and a
 * step and comparing the finished text. The step sets both the multiple to which a value is
 * rounded or floored and the number of decimals or angle parts shown. Angles are packed numbers,
 * with degrees before the point and two digits each for minutes and seconds after it.
 */
#include "draw/StringLabelText.h"

#include "common/UnitTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qm {
namespace {

struct RoundCase {
    double x;
    double rounded;
};

TEST(StringLabelTextTest, LabelRoundTakesTheNextWholeNumberOnlyAboveAFractionOf04999)
{
    // The fraction is measured from the whole number below, so -1.5 is -2 plus 0.5 and goes up to
    // -1, while -1.6 is -2 plus 0.4 and stays at -2. std::round would take -1.5 to -2 instead.
    const RoundCase cases[] = {
        {2.0, 2.0}, {2.4999, 2.0}, {2.49995, 3.0}, {2.5, 3.0},
        {2.9, 3.0}, {-1.5, -1.0},  {-1.6, -2.0},   {0.0, 0.0},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(LabelRound(c.x), c.rounded) << c.x;
}

struct NumberCase {
    double step;
    const char* plain;
    const char* chainage;
    const char* angle;
};

TEST(StringLabelTextTest, TheStepChoosesTheDecimalsOfEveryNumberFormat)
{
    // Steps from 1 upwards show no decimals, 0.1 and 0.5 one, 0.01 and 0.05 two, 0.001 and 0.005
    // three. At 0.0001 only the angle goes on to a fourth, which its seconds need. The formatting
    // does not move the value to a multiple of the step: 12.3749 at 0.05 gives 12.37, not 12.35.
    const NumberCase cases[] = {
        {5.0, "12", "   12", "   12"},
        {1.0, "12", "   12", "   12"},
        {0.5, "12.4", "   12.4", "   12.4"},
        {0.1, "12.4", "   12.4", "   12.4"},
        {0.05, "12.37", "   12.37", "   12.37"},
        {0.01, "12.37", "   12.37", "   12.37"},
        {0.005, "12.375", "   12.375", "   12.375"},
        {0.001, "12.375", "   12.375", "   12.375"},
        {0.0001, "12.375", "   12.375", "   12.3749"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(FormatLabelNumber(12.3749, c.step), c.plain) << c.step;
        EXPECT_EQ(FormatChainageNumber(12.3749, c.step), c.chainage) << c.step;
        EXPECT_EQ(FormatAngleNumber(12.3749, c.step), c.angle) << c.step;
    }
}

struct DistanceCase {
    double metres;
    double step;
    int unit;
    const char* rounded;
    const char* floored;
};

TEST(StringLabelTextTest, DistancesRoundToTheStepWhileArcLengthsAndChordsAreFloored)
{
    // 12.3749 / 0.05 is 247.498 and goes down to 247 steps, or 12.35, both ways. 12.3999 / 0.05 is
    // 247.998, which rounds to 248 steps (12.40) but floors to 247 (12.35).
    const DistanceCase cases[] = {
        {12.3749, 0.05, kMetres, "12.35", "12.35"},
        {12.3999, 0.05, kMetres, "12.40", "12.35"},
        {12.35, 0.05, kMetres, "12.35", "12.35"},       // on the step: not floored to the step below
        {12.3749, 0.001, kMetres, "12.375", "12.375"},  // no rounding at 0.001
        {12.3749, 1.0, kMetres, "12", "12"},
        {12.6, 1.0, kMetres, "13", "12"},
        {10.0, 0.001, kDecimalFeet, "32.808", "32.808"},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(DistanceLabelText(c.metres, c.step, c.unit), c.rounded) << c.metres << " by " << c.step;
        EXPECT_EQ(FlooredDistanceLabelText(c.metres, c.step, c.unit), c.floored)
            << c.metres << " by " << c.step;
    }
}

struct BearingCase {
    double dms;
    double step;
    // The degree sign is a separate literal from the digits after it. A hex escape takes in every
    // hex digit that follows, so \xB0 written directly before 30 would be read as one longer
    // number.
    const char* text;
};

TEST(StringLabelTextTest, BearingsRoundToTheirStepAndShowDegreesMinutesAndSeconds)
{
    // 45.295912 stands for 45 degrees 29 minutes 59.12 seconds. A step is packed in the same way:
    // 0.0001 is one second, 0.001 ten seconds, 0.01 one minute. With 5-degree steps 7 / 5 = 1.4
    // goes down to 5, and 8 / 5 = 1.6 goes up to 10.
    const BearingCase cases[] = {
        {45.3015, 0.0001,
         "45\xB0"
         "30'15\""},
        {45.295912, 0.0001,
         "45\xB0"
         "29'59\""},
        {45.295912, 0.001,
         "45\xB0"
         "30'00\""},  // ten seconds: 59 rounds to 60 and carries
        {45.2932, 0.0005,
         "45\xB0"
         "29'30\""},  // five seconds
        {45.295912, 0.01,
         "45\xB0"
         "30'"},  // minutes: the seconds and their mark go
        {45.2929, 0.01,
         "45\xB0"
         "29'"},
        {45.2959, 0.05,
         "45\xB0"
         "30'"},                   // five minutes
        {45.2959, 1.0, "45\xB0"},  // degrees: minutes up to 30 stay below
        {45.3100, 1.0, "46\xB0"},
        {7.0, 5.0, "5\xB0"},
        {8.0, 5.0, "10\xB0"},
        {0.0, 0.0001,
         "0\xB0"
         "00'00\""},
    };
    for (const BearingCase& c : cases)
        EXPECT_EQ(BearingLabelText(c.dms, c.step, LabelTarget::Device, false), c.text)
            << c.dms << " by " << c.step;
}

TEST(StringLabelTextTest, SixtyMinutesCarryIntoTheDegreesAndAFullTurnComesBackToNought)
{
    // Rounding has to carry through base 60 and then wrap at 360. 359 degrees 59 minutes 59.59
    // seconds by ten seconds becomes 60 seconds, then 60 minutes, then 360 degrees, which is
    // written as 0. In the last case 358 / 5 = 71.6 rounds to 72 steps, again 360.
    const BearingCase cases[] = {
        {45.595959, 0.001,
         "46\xB0"
         "00'00\""},  // seconds carry into 60 minutes
        {45.595959, 0.0002,
         "46\xB0"
         "00'00\""},
        {359.595959, 0.001,
         "0\xB0"
         "00'00\""},
        {45.5945, 0.01,
         "46\xB0"
         "00'"},  // minutes round up to 60
        {359.5945, 0.01,
         "0\xB0"
         "00'"},
        {359.45, 1.0, "0\xB0"},  // degrees round up to 360
        {358.0, 5.0, "0\xB0"},
    };
    for (const BearingCase& c : cases)
        EXPECT_EQ(BearingLabelText(c.dms, c.step, LabelTarget::Device, false), c.text)
            << c.dms << " by " << c.step;
}

TEST(StringLabelTextTest, RoundedBearingsStayWithinOneTurn)
{
    for (const double step : {0.0002, 0.001, 0.005, 0.01, 0.1, 0.3, 1.0, 5.0, 10.0}) {
        for (const double degrees : {0.0, 44.0, 45.0, 179.0, 354.0, 358.0, 359.0}) {
            for (const double minutes : {0.0, 29.0, 30.0, 59.0}) {
                for (const double seconds : {0.0, 29.6, 59.9}) {
                    // Packs the parts into one number: 44 degrees, 29 minutes and 29.6 seconds
                    // become 44 + 0.29 + 0.00296 = 44.29296.
                    const double dms = degrees + minutes / 100 + seconds / 10000;
                    const double rounded = RoundBearingToStep(dms, step);
                    EXPECT_GE(rounded, 0.0) << dms << " by " << step;
                    EXPECT_LT(rounded, 360.0) << dms << " by " << step;
                    // The fraction times 100 has the minutes before its point. A proper 59 minutes
                    // 59 seconds gives 59.59, while an uncarried 60 minutes gives 60; the limit
                    // just below 60 also catches a 60 blurred by floating-point error.
                    EXPECT_LT((rounded - std::floor(rounded)) * 100, 59.995) << dms << " by " << step;
                }
            }
        }
    }
}

TEST(StringLabelTextTest, AnExportSpellsTheDegreeSignAsItsDrawingCode)
{
    // The step still decides which parts appear; only the degree sign changes with the target, not
    // the minute and second marks.
    EXPECT_EQ(BearingLabelText(45.295912, 0.0001, LabelTarget::Export, false), "45%%d29'59\"");
    EXPECT_EQ(BearingLabelText(45.295912, 0.01, LabelTarget::Export, false), "45%%d30'");
    EXPECT_EQ(BearingLabelText(45.295912, 1.0, LabelTarget::Export, false), "45%%d");
}

TEST(StringLabelTextTest, QuadrantOutputNamesTheMeridianAndTheSide)
{
    // The angle is counted from the nearer end of the meridian: 180 - 135 = 45 towards the east,
    // and 225 degrees 30 minutes less 180 = 45 degrees 30 minutes towards the west.
    EXPECT_EQ(BearingLabelText(135.0, 0.0001, LabelTarget::Device, true), "S 45\xB0"
                                                                          "00'00\" E");
    EXPECT_EQ(BearingLabelText(225.3, 0.0001, LabelTarget::Device, true), "S 45\xB0"
                                                                          "30'00\" W");
    EXPECT_EQ(BearingLabelText(135.0, 0.0001, LabelTarget::Device, false), "135\xB0"
                                                                           "00'00\"");
}

TEST(StringLabelTextTest, AreasCarryTheirUnitSquaredOnADeviceAndInWordsInAnExport)
{
    EXPECT_EQ(AreaLabelText(1234.5678, 0.01, kMetres, LabelTarget::Device), "1234.57 m\xB2");
    EXPECT_EQ(AreaLabelText(1234.5678, 0.01, kMetres, LabelTarget::Export), "1234.57 sq. m");
    EXPECT_EQ(AreaLabelText(1234.5678, 1.0, kMetres, LabelTarget::Device), "1235 m\xB2");
    EXPECT_EQ(AreaLabelText(1234.5678, 0.0001, kMetres, LabelTarget::Device), "1234.568 m\xB2");
    // An area takes the square of the length factor: 1000 times about 3.2808 squared is 10763.91.
    // Using the plain factor would give about 3280.84.
    EXPECT_EQ(AreaLabelText(1000.0, 0.01, kDecimalFeet, LabelTarget::Device), "10763.91 ft\xB2");
}

TEST(StringLabelTextTest, AreasOfHalfAHundredthOrLessGetNoLabel)
{
    EXPECT_EQ(AreaLabelText(0.0, 0.01, kMetres, LabelTarget::Device), "");
    EXPECT_EQ(AreaLabelText(0.005, 0.01, kMetres, LabelTarget::Device), "");
    EXPECT_EQ(AreaLabelText(-0.004, 0.01, kMetres, LabelTarget::Export), "");
    // The limit does not follow the step: 0.005 is already left out, and the first value above it
    // gets its label even though it is less than a hundredth.
    EXPECT_EQ(AreaLabelText(0.006, 0.001, kMetres, LabelTarget::Device), "0.006 m\xB2");
}

TEST(StringLabelTextTest, ChainagesAreFlooredToTheirStepBehindThreeBlanks)
{
    // Rounding would give 12.35 here, so the text shows that the value is floored before it is
    // formatted.
    EXPECT_EQ(ChainageLabelText(12.3456, 0.01, kMetres), "   12.34");
    EXPECT_EQ(ChainageLabelText(12.3456, 0.0001, kMetres), "   12.346");  // no floor at 0.0001
    EXPECT_EQ(ChainageLabelText(120.0, 1.0, kMetres), "   120");
    // The unit is converted before flooring: 10 m is 32.8084 feet, which floors to 32.80, where
    // rounding would show 32.81.
    EXPECT_EQ(ChainageLabelText(10.0, 0.01, kDecimalFeet), "   32.80");
}

TEST(StringLabelTextTest, VertexAnglesAreFlooredToTheirStepInDegreesMinutesAndSeconds)
{
    // The packed digits are printed as they are, without degree, minute or second marks. By ten
    // seconds 59 goes down to 50, and the three decimals show it as .295.
    EXPECT_EQ(AngleLabelText(45.295912, 0.0001), "   45.2959");
    EXPECT_EQ(AngleLabelText(45.295912, 0.001), "   45.295");  // ten seconds: 29'50"
    EXPECT_EQ(AngleLabelText(45.295912, 0.01), "   45.29");
    EXPECT_EQ(AngleLabelText(90.0, 0.01), "   90.00");  // a right angle stays whole
    EXPECT_EQ(AngleLabelText(90.0, 0.0002), "   90.0000");
    // The step is two seconds, so 59 seconds goes down to 58. Nothing carries, as flooring cannot
    // reach 60.
    EXPECT_EQ(AngleLabelText(359.5959, 0.0002), "   359.5958");
    EXPECT_EQ(AngleLabelText(45.295912, 1.0), "   45");
}

TEST(StringLabelTextTest, ShortSegmentsAreTaggedByTheirNumber)
{
    EXPECT_EQ(ShortLineTag(1), "#1");
    EXPECT_EQ(ShortLineTag(27), "#27");
}

struct ArcCase {
    bool distanceOn;
    bool bearingOn;
    const char* text1;
    const char* text2;
};

TEST(StringLabelTextTest, ArcLabelsHoldTheirPartsByTheSwitches)
{
    // Radius, arc length, chord and bearing, in that order, already formatted as text. The numbers
    // fit a quarter circle: 25 times pi / 2 is 39.270, and 25 times the root of 2 is 35.355.
    const ArcLabelValues values{"25.000", "39.270", "35.355",
                                "45\xB0"
                                "00'00\""};
    // The distance switch governs arc length, radius and chord, although the chord stands in the
    // second text. The bearing comes before it there, and the two blanks between them appear only
    // when both are present.
    const ArcCase cases[] = {
        {true, true, "A 39.270  R 25.000",
         "45\xB0"
         "00'00\"  C 35.355"},
        {false, true, "",
         "45\xB0"
         "00'00\""},
        {true, false, "A 39.270  R 25.000", "C 35.355"},
    };
    for (const ArcCase& c : cases) {
        // Both strings start with old content, so the case that expects an empty first text proves
        // that the function clears it and does not just leave it alone.
        std::string text1 = "old";
        std::string text2 = "old";
        ArcLabelTexts(values, c.distanceOn, c.bearingOn, text1, text2);
        EXPECT_EQ(text1, c.text1) << c.distanceOn << c.bearingOn;
        EXPECT_EQ(text2, c.text2) << c.distanceOn << c.bearingOn;
    }
}

}  // namespace
}  // namespace qm
