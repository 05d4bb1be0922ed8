/*
 * Checks the text forms of angles and lengths: degree marks, feet and inches, and quadrant
 * bearings read and written. The formatting functions write into a string that the caller passes
 * in, and for feet and inches its length on entry is also the wanted width. Packed angles are
 * d.mmss, as in 45.3015 for 45°30'15".
 */
#include "common/AngleText.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace qm {
namespace {

// The degree sign as a single byte. It is joined with + because a hex escape takes in every hex
// digit after it, so "\xB030" would be read as one escape.
const std::string kDeg = "\xB0";

TEST(FormatDmsText, WritesDegreesMinutesAndSecondsMarks)
{
    struct Case {
        double dms;
        std::string expected;
    };
    const Case cases[] = {
        {45.3015, " 45" + kDeg + "30'15\""},
        {5.0906, "  5" + kDeg + "09'06\""},
        {123.4559, "123" + kDeg + "45'59\""},
        {0.0, "  0" + kDeg + "00'00\""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case& c : cases) {
        // Old text shows that the output is replaced, and that a non-finite angle clears it.
        std::string text = "previous";
        FormatDmsText(c.dms, text);
        EXPECT_EQ(text, c.expected) << c.dms;
    }
}

TEST(FormatFeetInches, RightAlignsFeetInchesAndSixteenths)
{
    struct Case {
        double metres;
        size_t width;
        std::string expected;
    };
    // 2 m is 78.7402 inches, or 6 feet 6.7402. The rest is 11.84 sixteenths and shows as 11/16, so
    // it is cut and not rounded up. Fractions are reduced, as 2/16 to 1/8. A width below ten still
    // gives at least ten characters, and a longer text is not cut off.
    const Case cases[] = {
        {1.5, 8, "      4'11"},
        {2.0, 1, "6' 6 11/16"},
        {10.0, 1, "32' 9 11/16"},
        {10.0, 14, "   32' 9 11/16"},
        {-0.3048, 9, "      -1' 0"},
        {-0.3048, 14, "         -1' 0"},
        {(78.0 + 2.0 / 16) * 0.0254, 1, "  6' 6 1/8"},
        {(78.0 + 15.0 / 16) * 0.0254, 1, "6' 6 15/16"},
        // A length that rounds to nothing shows no sign.
        {-0.00001, 1, "      0' 0"},
        // Three feet less half the last place: the inches come out a hair below 0.
        {3 * 0.3048 - 0.00005, 1, "      3' 0"},
    };
    for (const Case& c : cases) {
        std::string text(c.width, 'x');
        FormatFeetInches(c.metres, text);
        EXPECT_EQ(text, c.expected) << c.metres << " in " << c.width;
    }
}

TEST(FormatFeetInches, LeavesAnEmptyTextAndBlanksAnInvalidLength)
{
    // An empty string asks for a width of 0, so nothing is written even for a valid length.
    std::string empty;
    FormatFeetInches(2.0, empty);
    EXPECT_EQ(empty, "");

    std::string text(7, 'x');
    FormatFeetInches(std::numeric_limits<double>::infinity(), text);
    EXPECT_EQ(text, std::string(7, ' '));
}

TEST(ParseBearingText, ReadsQuadrantLettersMarksAndDegreeCodes)
{
    struct Case {
        std::string text;
        bool quadrantDigit;
        double expected;
    };
    // Letters measure from north or south: S 30°15'20" E is 180° less that angle, 149°44'40". With
    // the flag set, a leading digit names the quadrant: 345 is 45° in the third, 180 + 45 = 225,
    // and 445 is 360 - 45 = 315. Without an east or west letter, "S 10" stays 10.
    const Case cases[] = {
        {"S 30" + kDeg + "15'20 E", false, 149.4440},
        {"S 30" + kDeg + "15'20\" E", false, 149.4440},
        {"S 30" + kDeg + "1520 E", false, 149.4440},
        {"s 30" + kDeg + "15'20 e", false, 149.4440},
        {"N 10" + kDeg + "00'00 W", false, 350.0},
        {"S 10" + kDeg + "30'00 W", false, 190.30},
        {"N 10 E W", false, 10.0},
        {"S 10", false, 10.0},
        {"200%%D30'", false, 200.30},
        {"200%%d30'", false, 200.30},
        {"  123" + kDeg + "45'10\"", false, 123.4510},
        {"345.0000", false, 345.0},
        {"345.0000", true, 225.0},
        {"445.0000", true, 315.0},
        {"145.3015", true, 45.3015},
        {"  245.3000", true, 134.30},
        {"", true, 0.0},
        {"   ", true, 0.0},
        {"S 45.0000 E", true, 135.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParseBearingText(c.text, c.quadrantDigit), c.expected, 2e-6) << c.text;
}

TEST(FormatQuadrantBearing, RewritesWholeCircleBearings)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // 300°15'30" is 59°44'30" short of a full turn, hence N and W. In the first quadrant the
    // digits are kept and just the letters are added. The padded 135.0000 keeps its 14 characters,
    // while the bare one grows from 8 to 13.
    const Case cases[] = {
        {"135.0000", "S 45" + kDeg + "00'00\" E"},
        {"45.0000", "N45.0000 E"},
        {"225.3000", "S 45" + kDeg + "30'00\" W"},
        {"300.1530", "N 59" + kDeg + "44'30\" W"},
        {"400.0000", "400.0000"},
        {"      135.0000", " S 45" + kDeg + "00'00\" E"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        FormatQuadrantBearing(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(FormatQuadrantBearing, IsAppliedOnlyWhenAsked)
{
    std::string kept = "135.0000";
    ConvertToQuadrantBearingIf(kept, false);
    EXPECT_EQ(kept, "135.0000");

    std::string converted = "135.0000";
    ConvertToQuadrantBearingIf(converted, true);
    EXPECT_EQ(converted, "S 45" + kDeg + "00'00\" E");
}

}  // namespace
}  // namespace qm
