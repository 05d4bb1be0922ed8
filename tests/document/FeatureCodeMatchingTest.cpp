/*
 * Runs a table of library codes against point texts and checks both the collected parts and the
 * returned flag. Each MatchCase states the parts it expects, and an empty list also means that the
 * call must return false. Comparison ignores case and the parts come back in capitals; "*" stands
 * for zero or more characters and "?" for exactly one.
 */
#include "document/FeatureCodeMatching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

struct MatchCase {
    const char* libraryCode;
    const char* pointText;
    const char* tag;
    std::vector<std::string> parts;  // empty: no match
};

class FeatureCodeMatchingTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FeatureCodeMatchingTest, CollectsTheMatchingParts)
{
    const MatchCase& c = GetParam();
    std::vector<std::string> parts;
    EXPECT_EQ(MatchFeatureCode(c.libraryCode, c.pointText, c.tag, parts), !c.parts.empty());
    EXPECT_EQ(parts, c.parts);
}

// In {"*+*", "X+Y"} the first "*" collects X and Y and uses the text up, then the second meets Y
// alone: X, Y, Y.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureCodeMatchingTest,
    ::testing::Values(MatchCase{"FE*", "fe12", "+", {"FE12"}}, MatchCase{"FE*", "FE", "+", {"FE"}},
                      MatchCase{"FE*", "FE7", "+", {"FE7"}}, MatchCase{"FE?", "FE", "+", {}},
                      MatchCase{"MH?", "MH1", "+", {"MH1"}}, MatchCase{"MH?", "MH12", "+", {}},
                      MatchCase{"mh1", "MH1", "+", {"MH1"}}, MatchCase{"MH1", "MH", "+", {}},
                      MatchCase{"A+B", "A+B", "+", {"A", "B"}}, MatchCase{"A", "B+A", "+", {"A"}},
                      // The point's text is used up by the first library part: the second part
                      // meets only the point's last part.
                      MatchCase{"B+A", "B+A", "+", {"B", "A"}}, MatchCase{"A+B", "B+A", "+", {"A"}},
                      MatchCase{"*+*", "X+Y", "+", {"X", "Y", "Y"}},
                      // Without a Tag Character neither text is split.
                      MatchCase{"A+B", "A+B", "", {"A+B"}}, MatchCase{"A", "A+B", "", {}},
                      MatchCase{"A*", "A+B", "", {"A+B"}}, MatchCase{"", "FE", "+", {}},
                      MatchCase{"FE", "", "+", {}}, MatchCase{"FE", "FE", "#", {"FE"}}));

TEST(FeatureCodeMatchingTest, AppendsToThePartsAlreadyCollected)
{
    std::vector<std::string> parts{"OLD"};
    // The flag tells of this call alone: OLD is already in the list, yet a failed match returns
    // false and adds nothing.
    EXPECT_FALSE(MatchFeatureCode("X", "Y", "+", parts));
    EXPECT_TRUE(MatchFeatureCode("X", "x", "+", parts));
    EXPECT_EQ(parts, (std::vector<std::string>{"OLD", "X"}));
}

}  // namespace
}  // namespace qm
