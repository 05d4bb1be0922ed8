#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(Cp1252, DegreeAndEuroSignsConvertBothWays)
{
    EXPECT_EQ(Cp1252ToUtf8("45\xB0"), "45\xC2\xB0");
    EXPECT_EQ(Utf8ToCp1252("45\xC2\xB0"), "45\xB0");
    EXPECT_EQ(Cp1252ToUtf8("\x80"
                           "5"),
              "\xE2\x82\xAC"
              "5");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"
                           "5"),
              "\x80"
              "5");
    EXPECT_EQ(Cp1252ToUtf8("Caf\xE9 \xFF"), "Caf\xC3\xA9 \xC3\xBF");
}

TEST(Cp1252, TheRowFrom80To9FConvertsBothWays)
{
    // The code page's table; the five bytes it leaves undefined keep their number.
    const struct {
        unsigned char byte;
        const char* utf8;
    } row[] = {
        {0x80, "\u20AC"},   {0x81, "\xC2\x81"}, {0x82, "\u201A"}, {0x83, "\u0192"},   {0x84, "\u201E"},
        {0x85, "\u2026"},   {0x86, "\u2020"},   {0x87, "\u2021"}, {0x88, "\u02C6"},   {0x89, "\u2030"},
        {0x8A, "\u0160"},   {0x8B, "\u2039"},   {0x8C, "\u0152"}, {0x8D, "\xC2\x8D"}, {0x8E, "\u017D"},
        {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"}, {0x91, "\u2018"}, {0x92, "\u2019"},   {0x93, "\u201C"},
        {0x94, "\u201D"},   {0x95, "\u2022"},   {0x96, "\u2013"}, {0x97, "\u2014"},   {0x98, "\u02DC"},
        {0x99, "\u2122"},   {0x9A, "\u0161"},   {0x9B, "\u203A"}, {0x9C, "\u0153"},   {0x9D, "\xC2\x9D"},
        {0x9E, "\u017E"},   {0x9F, "\u0178"},
    };
    for (const auto& entry : row) {
        const std::string byte(1, static_cast<char>(entry.byte));
        SCOPED_TRACE(static_cast<int>(entry.byte));
        EXPECT_EQ(Cp1252ToUtf8(byte), entry.utf8);
        EXPECT_EQ(Utf8ToCp1252(entry.utf8), byte);
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    // Each byte from 0x80 on takes two or three bytes in UTF-8, so none passed through unchanged.
    EXPECT_GT(utf8.size(), all.size() + 128);
}

TEST(Cp1252, CharactersWithoutAWindows1252FormBecomeQuestionMarks)
{
    const struct {
        const char* utf8;
        const char* expected;
    } cases[] = {
        {"\u4E2D", "?"},          // a CJK character
        {"a\U0001F600b", "a?b"},  // outside the basic plane
        {"\xC2\x80", "?"},        // U+0080, a control character the code page has no byte for
        {"\u0100", "?"},          // just above Latin-1
        {"\u2212", "?"},          // minus sign (the code page has only the hyphen)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected);
    }
}

TEST(Cp1252, MalformedUtf8BecomesOneQuestionMarkPerBadByte)
{
    const struct {
        const char* what;
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"stray continuation byte", "a\x80z", "a?z"},        {"lead byte at the end", "a\xC3", "a?"},
        {"truncated three-byte form", "\xE2\x82z", "??z"},   {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three-byte form", "\xE0\x80\xAF", "???"}, {"surrogate half", "\xED\xA0\x80", "???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},      {"invalid lead bytes", "\xF8\xFE\xFF", "???"},
        {"good after bad", "\xFF\xC2\xB0", "?\xB0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected);
    }
}

}  // namespace
}  // namespace qm
