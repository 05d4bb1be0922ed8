/*
 * Tests which string IDs a typed selection of single IDs and ranges takes in.
 */
#include "edit/StringTreeText.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

TEST(StringIdRanges, IdsLieInRangesInNaturalOrderWithoutCase)
{
    // Natural order compares runs of digits as numbers, so 10 lies outside 1~5 and a10 outside
    // a1~A9. An empty selection takes in no ID.
    const struct {
        const char* selection;
        const char* id;
        bool inside;
    } cases[] = {
        {"1~5", "1", true},         {"1~5", "2", true},    {"1~5", "10", false}, {" 1 ~ 5 ", "5", true},
        {"a1~A9", "a10", false},    {"a1~A9", "A3", true}, {"k2", "K2", true},   {"k2, 7 ~ 9", "8", true},
        {"k2, 7 ~ 9", "k3", false}, {"", "1", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.selection) + " / " + test.id);
        EXPECT_EQ(StringIdInRanges(test.id, ParseStringIdRanges(test.selection)), test.inside);
    }
}

}  // namespace
}  // namespace qm::test
