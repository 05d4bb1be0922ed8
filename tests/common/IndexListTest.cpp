/*
 * Checks the helpers that keep a list of distinct indexes in the order they were added. Both
 * return 0 for a new value and -1 for one that is negative or already listed.
 */
#include "common/IndexList.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace qm {
namespace {

struct IndexCase {
    std::int32_t value;
    IndexList start;
    int expected;
    IndexList after;
};

TEST(IndexList, AddUniqueIndexAppendsOnlyNewNonNegativeValues)
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // The list holds unsigned values, so a negative one must be refused before conversion, or it
    // would turn into a huge index.
    const IndexCase cases[] = {
        {-1, {}, -1, {}},
        {-1, {4, 5}, -1, {4, 5}},
        {std::numeric_limits<std::int32_t>::min(), {}, -1, {}},
        {4, {4, 5}, -1, {4, 5}},
        {5, {4, 5}, -1, {4, 5}},
        {6, {4, 5}, 0, {4, 5, 6}},
        {0, {}, 0, {0}},
        {kLargest, {1}, 0, {1, static_cast<std::uint32_t>(kLargest)}},
    };
    for (const IndexCase& c : cases) {
        IndexList list = c.start;
        EXPECT_EQ(AddUniqueIndex(c.value, list), c.expected) << "value " << c.value;
        // Comparing the whole list also shows that a refused value leaves it untouched.
        EXPECT_EQ(list, c.after) << "value " << c.value;
    }
}

TEST(IndexList, IsNewIndexAppendsOnlyWhenAsked)
{
    IndexList list = {3, 1};
    // Asking without adding leaves 2 new, so the next call still returns 0; only after that one
    // appends it does 2 give -1.
    EXPECT_EQ(IsNewIndex(2, false, list), 0);
    EXPECT_EQ(list, (IndexList{3, 1}));
    EXPECT_EQ(IsNewIndex(2, true, list), 0);
    EXPECT_EQ(list, (IndexList{3, 1, 2}));
    EXPECT_EQ(IsNewIndex(2, true, list), -1);
    EXPECT_EQ(IsNewIndex(1, false, list), -1);
    EXPECT_EQ(IsNewIndex(-7, true, list), -1);
    EXPECT_EQ(list, (IndexList{3, 1, 2}));
}

}  // namespace
}  // namespace qm
