/*
 * Checks that numbers are written and read with a decimal point even when the process locale uses
 * a comma, and that reading takes the leading number and ignores what follows it.
 */
#include "common/NumberText.h"

#include "testing/ProcessLocale.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::ProcessLocale;

TEST(NumberText, WritesAndReadsADecimalPointUnderAGermanLocale)
{
    ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Active()) << "the de_DE.UTF-8 locale is not installed (scripts/install-deps makes it)";
    char buffer[32];
    // Plain printf must show the comma first; otherwise the checks below would pass even for code
    // that follows the locale.
    std::snprintf(buffer, sizeof buffer, "%.3f", 1234.5);
    ASSERT_STREQ(buffer, "1234,500") << "the locale does not change printf, so this test shows nothing";

    EXPECT_EQ(FormatC("%10.3f|%d|%s", 1234.5, -7, "m"), "  1234.500|-7|m");
    EXPECT_DOUBLE_EQ(ReadLeadingDouble("  12.75m"), 12.75);
    // The comma ends the number here; a read that followed the locale would give 1.5.
    EXPECT_DOUBLE_EQ(ReadLeadingDouble("1,5"), 1.0);
    double a = 0.0, b = 0.0;
    EXPECT_EQ(ScanC("CH 12.5 Off -3.25", "CH %lf Off %lf", &a, &b), 2);
    EXPECT_DOUBLE_EQ(a, 12.5);
    EXPECT_DOUBLE_EQ(b, -3.25);
}

TEST(NumberText, ReadsTheNumberAtTheStartAsTheCLibraryDoes)
{
    EXPECT_DOUBLE_EQ(ReadLeadingDouble(""), 0.0);
    EXPECT_DOUBLE_EQ(ReadLeadingDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ReadLeadingDouble("-5'6"), -5.0);
    EXPECT_DOUBLE_EQ(ReadLeadingDouble("1e3x"), 1000.0);
    // The leading zeros do not make the number octal, which would give 34.
    EXPECT_EQ(ReadLeadingLong(" 0042b"), 42);
    EXPECT_EQ(ReadLeadingLong("x1"), 0);
}

TEST(NumberText, FormatsLongTexts)
{
    const std::string longText(1000, 'a');
    EXPECT_EQ(FormatC("%s%d", longText.c_str(), 5), longText + "5");
}

}  // namespace
}  // namespace qm
