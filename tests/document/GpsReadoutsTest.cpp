/*
 * Checks the colours and texts of the GPS readouts with plain values. A readout's colour depends
 * on its value and two thresholds, while the number texts have fixed decimals that must not follow
 * the process locale. The colour table takes many of its thresholds from a default GpsThresholds,
 * whose numbers a separate test pins down.
 */
#include "document/GpsReadouts.h"

#include "testing/ProcessLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::test {

namespace {

// A colour as a readable text, so that a failure names both colours.
std::string Described(Rgb colour)
{
    return "RGB(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kOrange{255, 128, 0};
constexpr Rgb kGreen{0, 255, 0};

struct ColourCase {
    double value;
    double alarm;
    double warning;
    Rgb expected;
};

TEST(GpsReadouts, ColourFollowsTheAlarmAndWarningThresholds)
{
    // A value below the alarm is red, one from the alarm up to but not including the warning is
    // orange, and one at the warning or above is green. With 4 and 6, a count of 4 is orange and 6
    // is green.
    const GpsThresholds defaults;
    const ColourCase cases[] = {
        // Satellite counts with the default thresholds 4 and 6.
        {0, defaults.alarmSatellites, defaults.warningSatellites, kRed},
        {3, defaults.alarmSatellites, defaults.warningSatellites, kRed},
        {4, defaults.alarmSatellites, defaults.warningSatellites, kOrange},
        {5, defaults.alarmSatellites, defaults.warningSatellites, kOrange},
        {6, defaults.alarmSatellites, defaults.warningSatellites, kGreen},
        {12, defaults.alarmSatellites, defaults.warningSatellites, kGreen},
        // Deviations with the default thresholds 0.2 and 1.2; a missing one (1e15) is green too.
        {0.1, defaults.alarmDeviation1, defaults.warningDeviation1, kRed},
        {0.2, defaults.alarmDeviation1, defaults.warningDeviation1, kOrange},
        {0.5, defaults.alarmDeviation1, defaults.warningDeviation1, kOrange},
        {1.1999, defaults.alarmDeviation1, defaults.warningDeviation1, kOrange},
        {1.2, defaults.alarmDeviation1, defaults.warningDeviation1, kGreen},
        {1e15, defaults.alarmDeviation1, defaults.warningDeviation1, kGreen},
        {0.1, defaults.alarmDeviation2, defaults.warningDeviation2, kRed},
        {0.5, defaults.alarmDeviation2, defaults.warningDeviation2, kOrange},
        {1.2, defaults.alarmDeviation2, defaults.warningDeviation2, kGreen},
        // Thresholds of the user's own.
        {-1, 0, 10, kRed},
        {0, 0, 10, kOrange},
        {9.5, 0, 10, kOrange},
        {10, 0, 10, kGreen},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(Described(GpsReadoutColour(c.value, c.alarm, c.warning)), Described(c.expected))
            << c.value << " with alarm " << c.alarm << " and warning " << c.warning;
}

TEST(GpsReadouts, DefaultThresholds)
{
    // The colour table reads its defaults from the same struct, so its expectations can break when
    // these numbers change; here they are fixed as literals.
    const GpsThresholds defaults;
    EXPECT_EQ(defaults.alarmSatellites, 4.0);
    EXPECT_EQ(defaults.warningSatellites, 6.0);
    EXPECT_EQ(defaults.alarmDeviation1, 0.2);
    EXPECT_EQ(defaults.warningDeviation1, 1.2);
    EXPECT_EQ(defaults.alarmDeviation2, 0.2);
    EXPECT_EQ(defaults.warningDeviation2, 1.2);
}

struct DeviationCase {
    double deviation;
    const char* expected;
};

TEST(GpsReadouts, DeviationTextIsNullAboveTenToTheTen)
{
    // The limit itself still prints: 1e10 gives its digits, while 1.0000001e10, which is
    // 10000001000, gives Null. Up to the limit the text is rounded to three decimals, so 0.1236
    // becomes 0.124.
    const DeviationCase cases[] = {
        {0, "0.000"},        {0.1234, "0.123"},         {0.1236, "0.124"},      {-0.5, "-0.500"},
        {12.3456, "12.346"}, {1e10, "10000000000.000"}, {1.0000001e10, "Null"}, {1e15, "Null"},
    };
    for (const DeviationCase& c : cases)
        EXPECT_EQ(GpsDeviationText(c.deviation), c.expected) << c.deviation;
}

TEST(GpsReadouts, SatellitesText)
{
    EXPECT_EQ(GpsSatellitesText(0), "0");
    EXPECT_EQ(GpsSatellitesText(7), "7");
    EXPECT_EQ(GpsSatellitesText(12), "12");
    EXPECT_EQ(GpsSatellitesText(-1), "-1");
}

TEST(GpsReadouts, CoordinateTextIsTwelveWideWithThreeDecimals)
{
    EXPECT_EQ(GpsCoordinateText(0), "       0.000");
    EXPECT_EQ(GpsCoordinateText(512345.6784), "  512345.678");
    EXPECT_EQ(GpsCoordinateText(-12.3456), "     -12.346");
    EXPECT_EQ(GpsCoordinateText(98765432.1), "98765432.100");
    // Twelve is a minimum width: this number takes 14 characters and is neither cut nor padded.
    EXPECT_EQ(GpsCoordinateText(1234567890.5), "1234567890.500");
}

TEST(GpsReadouts, TextsKeepTheDecimalPointInAGermanLocale)
{
    ProcessLocale german("de_DE.UTF-8");
    // Without the German locale in force the checks below would pass and prove nothing, so the
    // test stops here. German writes a comma where the texts must keep a point.
    ASSERT_TRUE(german.Active());
    EXPECT_EQ(GpsCoordinateText(512345.6784), "  512345.678");
    EXPECT_EQ(GpsDeviationText(0.5), "0.500");
}

}  // namespace

}  // namespace qm::test
