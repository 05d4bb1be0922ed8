/*
 * Checks how a label steps up or down and how it splits into a letter index and a number. Each
 * table row gets a fresh counter, which is set, stepped and then read back. Both the returned flag
 * and the label are compared, since a refused step must return false and leave the label as it
 * was. The largest rows need a 64-bit long.
 */
#include "common/LabelCounter.h"

#include <string>

#include <gtest/gtest.h>

namespace qm {
namespace {

enum class Step { Next, Previous, Add };

struct StepCase {
    std::string start;
    Step step;
    long n;  // for Add
    std::string expected;
    bool stepped;
};

bool Apply(CLabelCounter& counter, const StepCase& c)
{
    switch (c.step) {
    case Step::Next: return counter.Next();
    case Step::Previous: return counter.Previous();
    case Step::Add: return counter.Add(c.n);
    }
    return false;
}

TEST(CLabelCounter, StepsTheNumberOrTheLastLetter)
{
    // A trailing number steps as a number; its leading zeros and any text after it are lost, so
    // A007 gives A8 and B12x gives B13. A hyphen before the digits belongs to the text, so A-1
    // goes up to A-2. Without a number the last character moves by its code: A (65) plus 25 is Z
    // (90), while plus 300 leaves the byte range and is refused.
    const StepCase cases[] = {
        {"A9", Step::Next, 0, "A10", true},
        {"A10", Step::Previous, 0, "A9", true},
        {"Z", Step::Next, 0, "[", true},
        {"9", Step::Next, 0, "10", true},
        {"B12", Step::Add, 5, "B17", true},
        {"B12", Step::Add, -20, "B-8", true},
        {"A1", Step::Previous, 0, "A0", true},
        {"A0", Step::Previous, 0, "A-1", true},
        {"LOT-5", Step::Next, 0, "LOT-6", true},
        {"A-1", Step::Next, 0, "A-2", true},
        {"AB", Step::Add, 2, "AD", true},
        {"a", Step::Previous, 0, "`", true},
        {"X-", Step::Next, 0, "X.", true},
        {"B12x", Step::Next, 0, "B13", true},
        {"A007", Step::Next, 0, "A8", true},
        {" A5 ", Step::Next, 0, "A6", true},
        {" A5 ", Step::Add, 1, " A6", true},
        {"", Step::Next, 0, "1", true},
        {"", Step::Previous, 0, "1", true},
        {"", Step::Add, 3, "", false},
        {"\xFF", Step::Next, 0, "\xFF", false},
        {"\x01", Step::Previous, 0, "\x01", false},
        {"A", Step::Add, 300, "A", false},
        {"A", Step::Add, 25, "Z", true},
        {"A9223372036854775807", Step::Next, 0, "A9223372036854775807", false},
        {"A9223372036854775807", Step::Add, -1, "A9223372036854775806", true},
    };
    for (const StepCase& c : cases) {
        CLabelCounter counter;
        counter.SetLabel(c.start);
        EXPECT_EQ(Apply(counter, c), c.stepped) << '"' << c.start << '"';
        EXPECT_EQ(counter.GetLabel(), c.expected) << '"' << c.start << '"';
    }
}

TEST(CLabelCounter, MadeEmptyAndCountsUpFromOne)
{
    CLabelCounter counter;
    EXPECT_EQ(counter.GetLabel(), "");
    counter.Next();
    counter.Next();
    counter.Next();
    EXPECT_EQ(counter.GetLabel(), "3");
}

TEST(CLabelCounter, SplitsIntoLetterIndexAndNumber)
{
    struct SplitCase {
        std::string label;
        int letterIndex;
        long number;
    };
    // The first character alone gives the letter index, as its code less 64: L gives 12 and a (97)
    // gives 33, so case is not folded. A leading digit gives 0.
    const SplitCase cases[] = {
        {"C7", 3, 7},     {"15", 0, 15},   {"D", 4, 0},   {"", 0, 0},
        {"LOT-5", 12, 5}, {"AB12", 1, 12}, {"a3", 33, 3}, {"B12x", 2, 12},
    };
    for (const SplitCase& c : cases) {
        CLabelCounter counter;
        counter.SetLabel(c.label);
        // No row expects -99, so an output that Split leaves unwritten fails.
        int letterIndex = -99;
        long number = -99;
        counter.Split(letterIndex, number);
        EXPECT_EQ(letterIndex, c.letterIndex) << '"' << c.label << '"';
        EXPECT_EQ(number, c.number) << '"' << c.label << '"';
    }
}

}  // namespace
}  // namespace qm
