/*
 * Checks the sort that rebuilds an order of records from 64-bit keys. Each value becomes an
 * unsigned key whose order matches the order of the values, and the sort returns record numbers by
 * key. One test compares neighbouring keys, and the other compares whole results with a plain
 * reference sort over many shapes of input.
 */
#include "jobdb/OrderRebuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace qm {
namespace {

// What the rebuild of an order must give: the records by key, equal keys in record order.
template <typename Value>
std::vector<std::uint16_t> SortedPairs(const std::vector<Value>& values)
{
    // Pairs compare by value first and record second, so equal values come out in record order
    // although std::sort is not stable. The two zeros compare equal and are told apart by record
    // alone.
    std::vector<std::pair<Value, std::uint16_t>> pairs;
    for (std::size_t record = 0; record < values.size(); ++record)
        pairs.emplace_back(values[record], static_cast<std::uint16_t>(record));
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::uint16_t> records;
    for (const auto& pair : pairs)
        records.push_back(pair.second);
    return records;
}

// Takes the path under test: one key per value, in record order, so a key's position is its record
// number.
template <typename Value>
std::vector<std::uint16_t> ByOrderedKeys(const std::vector<Value>& values)
{
    std::vector<std::uint64_t> keys;
    for (Value value : values)
        keys.push_back(OrderedKey(value));
    return RecordsInKeyOrder(std::move(keys));
}

TEST(OrderRebuildTest, KeysOrderAsTheirValues)
{
    const double doubles[] = {
        -std::numeric_limits<double>::infinity(), -1e15, -2.5, -1e-300, 0.0, 1e-300, 2.5, 1e15,
        std::numeric_limits<double>::infinity()};
    for (std::size_t i = 1; i < std::size(doubles); ++i)
        EXPECT_LT(OrderedKey(doubles[i - 1]), OrderedKey(doubles[i])) << doubles[i];
    // The two zeros differ in their sign bit but are equal as values, so they must share one key.
    // Otherwise they would not stay in record order.
    EXPECT_EQ(OrderedKey(-0.0), OrderedKey(0.0));
    // The last value is the magnitude of the smallest 32-bit number, one more than an int can
    // hold.
    const std::int64_t integers[] = {std::numeric_limits<std::int64_t>::min(), -1, 0, 1, 2147483648};
    for (std::size_t i = 1; i < std::size(integers); ++i)
        EXPECT_LT(OrderedKey(integers[i - 1]), OrderedKey(integers[i])) << integers[i];
}

// Sets of keys that take each way through the sort: short runs, buckets of equal keys, a cluster
// beside an outlier that needs the buckets divided again, both signs and both zeros.
TEST(OrderRebuildTest, RecordsComeInKeyOrderAndEqualKeysInRecordOrder)
{
    // The fixed seed gives the same inputs on each run of a build, so a failure can be repeated.
    std::mt19937 random(77);
    // Captures the generator by reference, so each call continues the sequence instead of
    // repeating it.
    const auto uniform = [&random](double low, double high, int count) {
        std::vector<double> values(static_cast<std::size_t>(count));
        for (double& value : values)
            value = std::uniform_real_distribution<double>(low, high)(random);
        return values;
    };
    std::vector<std::vector<double>> cases = {
        {},
        {5.0},
        {3.0, 1.0, 2.0, 1.0},
        std::vector<double>(1000, 7.0),
        uniform(300000, 310000, 31),
        uniform(300000, 310000, 33),
        uniform(300000, 310000, 65001),
        uniform(-1e6, 1e6, 5000),
    };
    std::vector<double> grid;
    // 20000 values fall on at most 442 distinct steps, about 45 records to a value, so ties are
    // common.
    for (int i = 0; i < 20000; ++i)
        grid.push_back(300000.0 + 22.6 * static_cast<int>(random() % 442));
    cases.push_back(grid);
    // 3000 values within 0.001 of each other stand against a whole range of 1e15, so an even
    // division of the range cannot separate them.
    std::vector<double> clustered = uniform(300000.0, 300000.001, 3000);
    clustered.push_back(0.0);
    clustered.push_back(-0.0);
    clustered.push_back(1e15);
    cases.push_back(clustered);
    std::vector<double> zeros;
    // Records 2, 5, 8 and so on hold -1 and come first. The zeros of both signs must then follow
    // as 0, 1, 3, 4, in record order.
    for (int i = 0; i < 100; ++i)
        zeros.push_back(i % 3 == 0 ? -0.0 : (i % 3 == 1 ? 0.0 : -1.0));
    cases.push_back(zeros);
    std::vector<double> descending = uniform(0, 1, 4000);
    std::sort(descending.rbegin(), descending.rend());
    cases.push_back(descending);
    for (const std::vector<double>& values : cases)
        EXPECT_EQ(ByOrderedKeys(values), SortedPairs(values)) << values.size();

    std::vector<std::int64_t> magnitudes;
    for (int i = 0; i < 30000; ++i)
        magnitudes.push_back(std::uniform_int_distribution<std::int64_t>(1, 2147483648)(random));
    // Repeats every seventh value, up to index 20993, so equal keys are certain and lie far apart.
    for (int i = 0; i < 3000; ++i)
        magnitudes.push_back(magnitudes[static_cast<std::size_t>(i) * 7]);
    EXPECT_EQ(ByOrderedKeys(magnitudes), SortedPairs(magnitudes));
}

}  // namespace
}  // namespace qm
