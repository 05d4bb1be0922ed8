/*
 * Follows an audit trail from its creation to the RTF report on disk. A trail starts with one date
 * line, collects further lines in memory, and puts them into the file when Write is called. The
 * file name comes from the folder and the job name, so two trails of one job share a report and
 * the later Write has to extend it. Temporary folders hold the reports, and the scripted UI
 * collects the messages.
 */
#include "common/AuditTrail.h"

#include "common/TodayText.h"
#include "platform/FileReading.h"
#include "testing/ProcessLocale.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

using test::ProcessLocale;

std::tm LocalTime(int year, int month, int day, int hour, int minute)
{
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so March 2001 is stored as 101 and 2.
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

const std::tm kOpened = LocalTime(2001, 3, 5, 9, 7);
const std::string kDateLine = "Date: 05/03/2001  Time: 09:07";
const std::string kParagraphEnd = "\\par \r\n";

std::string ReadAll(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    // An empty error text means success. The second argument, 1048576, is passed as the size
    // limit.
    const std::string error = ReadWholeFile(path, 1u << 20, bytes);
    EXPECT_EQ(error, "");
    return std::string(bytes.begin(), bytes.end());
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search resumes one character after each hit, so overlapping occurrences would be counted
    // as well.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(TodayText, WritesDayMonthAndYearWithTheSeparator)
{
    EXPECT_EQ(FormatDate(LocalTime(2001, 3, 5, 0, 0), '.'), "05.03.2001");
    EXPECT_EQ(FormatDate(LocalTime(1999, 12, 31, 23, 59), '/'), "31/12/1999");
    // Today's date changes from run to run, so just its shape is compared.
    EXPECT_TRUE(std::regex_match(FormatToday('-'), std::regex(R"(\d\d-\d\d-\d{4})"))) << FormatToday('-');
}

TEST(AuditTrail, IsNamedAfterTheJobAndStartsWithTheDateLine)
{
    test::TempFolder folder;
    const CAuditTrail trail("", folder.Folder(), "road", kOpened);

    EXPECT_EQ(trail.FileName(), folder.Folder() + "road AuditTrail.rtf");
    ASSERT_EQ(trail.Lines().size(), 1u);
    EXPECT_EQ(trail.Lines()[0].text, kDateLine);
    EXPECT_FALSE(trail.Lines()[0].isRawRtf);

    // Without a time argument the trail takes its own, which can be checked by pattern alone.
    const CAuditTrail now("", folder.Folder(), "road");
    ASSERT_EQ(now.Lines().size(), 1u);
    EXPECT_TRUE(
        std::regex_match(now.Lines()[0].text, std::regex(R"(Date: \d\d/\d\d/\d{4}  Time: \d\d:\d\d)")))
        << now.Lines()[0].text;
}

TEST(AuditTrail, OnlyTheDateLineWritesNothing)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    const CAuditTrail trail("", folder.Folder(), "road", kOpened);

    // Having nothing to report counts as success: the result is true although no file is made.
    EXPECT_TRUE(trail.Write());

    EXPECT_FALSE(fs::exists(trail.FileName()));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(AuditTrail, EachCloseAppendsItsLinesToTheReport)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    CAuditTrail first("", folder.Folder(), "road", kOpened);
    first.AddLine("Traverse closed");
    // Both trails exist before either one writes, so the second must find the first one's text
    // when Write runs and not when it is made.
    CAuditTrail second("", folder.Folder(), "road", LocalTime(2001, 3, 6, 14, 30));
    second.AddLine("Area {lot 5}");

    ASSERT_TRUE(first.Write());
    ASSERT_TRUE(second.Write());

    const std::string rtf = ReadAll(first.FileName());
    // The closing brace ends the RTF group and must stay last, so the second Write has to place
    // its paragraphs ahead of the brace left by the first. Braces inside a line are escaped, since
    // bare ones would open or close a group.
    const std::string paragraphs = kDateLine + kParagraphEnd + "Traverse closed" + kParagraphEnd +
                                   "Date: 06/03/2001  Time: 14:30" + kParagraphEnd + "Area \\{lot 5\\}" +
                                   kParagraphEnd + "}";
    // Keeps the subtraction below from wrapping around if the file is too short.
    ASSERT_GT(rtf.size(), paragraphs.size());
    EXPECT_EQ(rtf.substr(rtf.size() - paragraphs.size()), paragraphs);
    // rfind with position 0 can match at the very start alone, so this tests the prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf\\ansi", 0), 0u);
    EXPECT_EQ(Occurrences(rtf, "{\\rtf"), 1u);
    EXPECT_EQ(Occurrences(rtf, "\\landscape"), 0u);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(AuditTrail, AFormattedLineWritesADecimalPointUnderAGermanLocale)
{
    ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Active()) << "the de_DE.UTF-8 locale is not installed (scripts/install-deps makes it)";
    test::TempFolder folder;
    CAuditTrail trail("", folder.Folder(), "road", kOpened);

    // German number formatting uses a decimal comma, so plain locale-dependent formatting would
    // write 1234,500.
    trail.AddLineF("Misclose %.3f m in %d legs", 1234.5, 4);
    // A null format adds no line, hence the count of two: the date line and the misclose.
    trail.AddLineF(nullptr);

    ASSERT_EQ(trail.Lines().size(), 2u);
    EXPECT_EQ(trail.Lines()[1].text, "Misclose 1234.500 m in 4 legs");
    ASSERT_TRUE(trail.Write());
    EXPECT_NE(ReadAll(trail.FileName()).find("Misclose 1234.500 m in 4 legs" + kParagraphEnd),
              std::string::npos);
}

TEST(AuditTrail, AFailedWriteIsReported)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    // The folder "gone/" is never created, so the report cannot be opened.
    CAuditTrail trail("", folder.Folder() + "gone/", "road", kOpened);
    trail.AddLine("Traverse closed");

    EXPECT_FALSE(trail.Write());

    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"error opening file " + trail.FileName()});
}

}  // namespace
}  // namespace qm
