/*
 * Pins down the one-line text form of relay messages, in both directions. Each good line is parsed
 * to its message and the message formatted back to the line, so the two functions must agree
 * exactly. Lists of bad lines then show what the parser refuses: wrong names, spacing, integers,
 * opcodes and GPS texts. The last tests cover messages that cannot be written as a line, and a
 * locale with other number rules.
 */
#include "document/RelayMessage.h"
#include "testing/RelayMessagePrinting.h"

#include "testing/ProcessLocale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qm::test {

namespace {

// The line carries no line end: the parser refuses one, and the formatter adds it.
struct GoodLine {
    std::string line;
    RelayMessage message;
};

void PrintTo(const GoodLine& good, std::ostream* out)
{
    *out << '"' << good.line << '"';
}

// 255 characters is the longest GPS text taken; the refused lines below include one of 256.
const std::string kLongestGpsText(255, 'x');

class RelayGoodLine : public testing::TestWithParam<GoodLine> {};

TEST_P(RelayGoodLine, ParsesToTheMessage)
{
    const std::optional<RelayMessage> parsed = ParseRelayMessage(GetParam().line);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, GetParam().message);
}

TEST_P(RelayGoodLine, FormatsBackToTheSameLine)
{
    // This holds only for lines in their shortest form. Lines with leading zeros or -0 parse too
    // but would be written differently, so they have a test of their own.
    EXPECT_EQ(FormatRelayMessage(GetParam().message), GetParam().line + "\n");
}

// The numbers reach both ends of the 32-bit range. Of the field opcodes, 15 comes with a number
// from 1 up, 17 and 19 with one from 0 up, and 25 with 0. In the GPS line with two spaces the
// first is the separator and the second belongs to the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, RelayGoodLine,
    testing::Values(
        GoodLine{"QMROAD 0 1", {RelayKind::Road, 0, 1, ""}},
        GoodLine{"QMROAD 0 0", {RelayKind::Road, 0, 0, ""}},
        GoodLine{"QMROAD 3 -7", {RelayKind::Road, 3, -7, ""}},
        GoodLine{"QMIMPORT 0 1", {RelayKind::Import, 0, 1, ""}},
        GoodLine{"QMIMPORT 2147483647 -2147483648", {RelayKind::Import, 2147483647, -2147483648, ""}},
        GoodLine{"QMIMPORT -2147483648 2147483647", {RelayKind::Import, -2147483648, 2147483647, ""}},
        GoodLine{"QMFIELD 15 1", {RelayKind::Field, 15, 1, ""}},
        GoodLine{"QMFIELD 15 2147483647", {RelayKind::Field, 15, 2147483647, ""}},
        GoodLine{"QMFIELD 17 0", {RelayKind::Field, 17, 0, ""}},
        GoodLine{"QMFIELD 17 42", {RelayKind::Field, 17, 42, ""}},
        GoodLine{"QMFIELD 19 0", {RelayKind::Field, 19, 0, ""}},
        GoodLine{"QMFIELD 19 9999", {RelayKind::Field, 19, 9999, ""}},
        GoodLine{"QMFIELD 25 0", {RelayKind::Field, 25, 0, ""}},
        GoodLine{"gps_input 1000.5,2000.25,10.0", {RelayKind::GpsInput, 0, 0, "1000.5,2000.25,10.0"}},
        GoodLine{"gps_input 1.0,2.0,3.0,0.5,0.7,4,RTK Fixed,ok,",
                 {RelayKind::GpsInput, 0, 0, "1.0,2.0,3.0,0.5,0.7,4,RTK Fixed,ok,"}},
        GoodLine{"gps_input x", {RelayKind::GpsInput, 0, 0, "x"}},
        GoodLine{"gps_input  ~!", {RelayKind::GpsInput, 0, 0, " ~!"}},
        GoodLine{"gps_input " + kLongestGpsText, {RelayKind::GpsInput, 0, 0, kLongestGpsText}}));

TEST(RelayMessage, LeadingZerosAndMinusZeroAreIntegers)
{
    // Ten digits are still accepted, whatever their value; the refused integers below include a 1
    // written with eleven.
    EXPECT_EQ(ParseRelayMessage("QMROAD 0000000001 -0"), (RelayMessage{RelayKind::Road, 1, 0, ""}));
    EXPECT_FALSE(ParseRelayMessage("QMFIELD 015 -0000000000").has_value());  // 15 takes at least 1
    EXPECT_EQ(ParseRelayMessage("QMFIELD 025 -0"), (RelayMessage{RelayKind::Field, 25, 0, ""}));
}

class RelayBadLine : public testing::TestWithParam<std::string> {};

TEST_P(RelayBadLine, IsRefused)
{
    EXPECT_FALSE(ParseRelayMessage(GetParam()).has_value());
}

// Names must match in case and in full, start the line and be followed by a space, not a tab. A
// GPS line also needs at least one character of text.
INSTANTIATE_TEST_SUITE_P(Names, RelayBadLine,
                         testing::Values("", " ", "QMROAD", "QMROAD ", "qmroad 0 1", "QmRoad 0 1",
                                         "QMIMPORTX 0 1", "QMIMPORT0 1", "GPS_INPUT 1,2,3", "gps_input",
                                         "gps_input ", "QMFIELDS 25 0", "CalcMsg 25 0", " QMROAD 0 1",
                                         "QMROAD\t0 1"));

// Exactly two integers, one space apart, with nothing after them. A minus sign is allowed but a
// plus is not, and the sign is not counted as a digit, since -2147483648 is accepted. The explicit
// length 13 keeps the zero byte in the string; without it the literal would end there and be a
// good line.
INSTANTIATE_TEST_SUITE_P(Integers, RelayBadLine,
                         testing::Values("QMROAD 0", "QMROAD 0 1 2", "QMROAD 0  1", "QMROAD  0 1",
                                         "QMROAD 0 1 ", "QMROAD 0 ", "QMROAD 0 1\r", "QMROAD 0 +1",
                                         "QMROAD 0 -", "QMROAD - 1", "QMROAD 0 1.0", "QMROAD 0 1e3",
                                         "QMROAD 0 0x1", "QMROAD 0 1a", "QMROAD a 1", "QMROAD 0 --1",
                                         "QMROAD 0 2147483648", "QMROAD 0 -2147483649",
                                         "QMIMPORT 0 99999999999", "QMIMPORT 0 00000000001",
                                         "QMIMPORT 0 -00000000001", "QMIMPORT 0\t1", "QMIMPORT 0 1\n",
                                         std::string("QMIMPORT 0 1\0", 13), "QMIMPORT 0 \xD9\xA1"));

// An opcode outside 15, 17, 19 and 25 is refused whatever its number. The lines for those four
// carry a number out of range, none at all, or something after it.
INSTANTIATE_TEST_SUITE_P(FieldOpcodes, RelayBadLine,
                         testing::Values("QMFIELD 1 1000", "QMFIELD 7 1000", "QMFIELD 16 1000",
                                         "QMFIELD 24 1000", "QMFIELD 2 0", "QMFIELD 22 0", "QMFIELD 23 0",
                                         "QMFIELD 0 0", "QMFIELD 3 0", "QMFIELD 18 0", "QMFIELD 20 0",
                                         "QMFIELD 21 0", "QMFIELD 26 0", "QMFIELD -15 1", "QMFIELD 15 0",
                                         "QMFIELD 15 -1", "QMFIELD 17 -1", "QMFIELD 19 -2147483648",
                                         "QMFIELD 25 1", "QMFIELD 25 -1", "QMFIELD 25", "QMFIELD 15 1 ",
                                         "QMFIELD 25 0\r"));

// A text that is too long, or holds a control character or a byte beyond ASCII, is refused as a
// whole and not cut short. The length 16 keeps the zero byte and the ",3" after it.
INSTANTIATE_TEST_SUITE_P(GpsTexts, RelayBadLine,
                         testing::Values("gps_input " + std::string(256, 'x'), "gps_input 1,2,3\r",
                                         "gps_input 1,2\t,3", "gps_input 1,2,3\n",
                                         std::string("gps_input 1,2\0,3", 16), "gps_input 1,2,3\x7F",
                                         "gps_input \x1B[2J", "gps_input 1,2,3,\xB0", "gps_input 1,2,3\r\n"));

TEST(RelayMessage, FormatGivesNothingForAMessageTheParserRefuses)
{
    // A message must fit on one line and lose nothing there. A line break inside the text would
    // make a second line that reads as a road message, and a number beside a GPS text or a text
    // beside a road has no place in the format.
    const RelayMessage unformattable[] = {
        {RelayKind::Field, 1, 4096, ""},        {RelayKind::Field, 24, 4096, ""},
        {RelayKind::Field, 25, 1, ""},          {RelayKind::Field, 15, 0, ""},
        {RelayKind::GpsInput, 0, 0, ""},        {RelayKind::GpsInput, 0, 0, "1,2,3\nQMROAD 0 1"},
        {RelayKind::GpsInput, 0, 0, "1,2,3\r"}, {RelayKind::GpsInput, 0, 0, std::string(256, '1')},
        {RelayKind::GpsInput, 0, 1, "1,2,3"},   {RelayKind::Road, 0, 1, "text"},
    };
    for (const RelayMessage& message : unformattable)
        EXPECT_EQ(FormatRelayMessage(message), "") << testing::PrintToString(message);
}

TEST(RelayMessage, NumbersDoNotDependOnTheLocale)
{
    ProcessLocale german("de_DE.UTF-8");
    // Needs the German locale on the machine. Without it the checks below would pass without
    // testing anything, so the test stops here.
    ASSERT_TRUE(german.Active());
    EXPECT_EQ(FormatRelayMessage({RelayKind::Import, 1234567, -7654321, ""}), "QMIMPORT 1234567 -7654321\n");
    EXPECT_EQ(ParseRelayMessage("QMROAD 1234567 -7654321"),
              (RelayMessage{RelayKind::Road, 1234567, -7654321, ""}));
    // German groups thousands with a point, which the parser must not take for part of a number.
    EXPECT_FALSE(ParseRelayMessage("QMROAD 1.234.567 0").has_value());
}

}  // namespace

}  // namespace qm::test
