/*
 * Pins an ordering of texts in which runs of digits compare as numbers, so a9 comes before a10,
 * together with the trimming of blanks. The table fixes single results, and a second test checks
 * that they add up to an order that std::sort can use.
 */
#include "common/CompareNatural.h"
#include "common/TextBlanks.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

struct CompareCase {
    bool caseSensitive;
    std::string a;
    std::string b;
    int expected;
};

TEST(CompareNatural, OrdersCodesWithDigitRunsAsNumbers)
{
    // Leading zeros decide last: a1 comes before a01, but a01 comes before a1b because the rest of
    // the text is compared first. Digit runs can exceed 64 bits, so they cannot be turned into an
    // integer. Bytes from 0x80 up sort before ASCII, and \xE9 and \xC9 are not folded into one
    // letter.
    const CompareCase cases[] = {
        {false, "a9", "a10", -1},
        {false, "A1", "a1", 0},
        {false, "a1", "a01", -1},
        {true, "A1", "a1", -1},
        {true, "abc", "abc", 0},
        {false, "", "", 0},
        {false, "   ", "", 0},
        {false, "", "a", -1},
        {false, "  abc ", "ABC", 0},
        {false, "\tx1\r\n", "X1", 0},
        {false, "a", "ab", -1},
        {false, "a10b", "a10c", -1},
        {false, "10", "9", 1},
        {false, "007", "7", 1},
        {false, "1", "a", -1},
        {false, "a-1", "a1", -1},
        {false, "a1b", "a01", 1},
        {false, "a01b", "a1c", -1},
        {false, "a001", "a1b", -1},
        {false, "x99999999999999999999999", "x100000000000000000000000", -1},
        {false, "99999999999999999999", "99999999999999999998", 1},
        {false, "x000000000000000000000000123", "x123", 1},
        {false, "p000000000000000000000000123q", "p123r", -1},
        {true, "\xE9", "z", -1},
        {false, "a\x80", "a1", -1},
        {false, "\xE9", "\xC9", 1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(CompareNatural(c.caseSensitive, c.a, c.b), c.expected)
            << '"' << c.a << "\" vs \"" << c.b << '"';
        // Swapping the arguments must flip the sign, and results are exactly -1, 0 or 1.
        EXPECT_EQ(CompareNatural(c.caseSensitive, c.b, c.a), -c.expected)
            << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

TEST(CompareNatural, IsAStrictWeakOrderSoItCanSort)
{
    const std::vector<std::string> texts = {"a1b",  "a01",  "a1c", "a001", "a1", "A01B", "a",
                                            "",     " a1 ", "a10", "a9",   "b",  "1",    "01",
                                            "a1b0", "a01b", "-",   "a-1",  "Z",  "z2"};
    // Goes through all 8000 triples of the 20 texts. An order that is not transitive would make
    // std::sort undefined.
    for (const std::string& x : texts) {
        EXPECT_EQ(CompareNatural(false, x, x), 0) << x;
        for (const std::string& y : texts) {
            for (const std::string& z : texts) {
                if (CompareNatural(false, x, y) <= 0 && CompareNatural(false, y, z) <= 0) {
                    EXPECT_LE(CompareNatural(false, x, z), 0)
                        << '"' << x << "\" <= \"" << y << "\" <= \"" << z << '"';
                }
            }
        }
    }

    // No two of these compare equal, so there is one correct result even though std::sort is not
    // stable.
    std::vector<std::string> sorted = {"B2", "a10", "a9", "a01", "a1", "A2"};
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return CompareNatural(false, a, b) < 0; });
    EXPECT_EQ(sorted, (std::vector<std::string>{"a1", "a01", "A2", "a9", "a10", "B2"}));
}

TEST(TrimBlanks, RemovesBlanksAtBothEndsOnly)
{
    // Tabs and line ends count as blanks too, and the blank between a and b stays.
    EXPECT_EQ(TrimBlanks(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    EXPECT_EQ(TrimBlanks("x"), "x");
}

}  // namespace
}  // namespace qm
