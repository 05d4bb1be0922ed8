/*
 * Checks ProduceInOrder, which is given a count, a callable that makes the result for an index and
 * one that takes each result. The lambdas record what was taken, so the tests can pin the order,
 * the empty run and the point at which an exception from either callable ends it.
 */
#include "surface/ContourSetWorkers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qm::test {
namespace {

TEST(ProduceInOrderTest, ResultsAreTakenInIndexOrderWhateverOrderTheyAreReadyIn)
{
    // The first pieces take longest, so that later ones are ready before them.
    constexpr std::size_t kCount = 40;
    std::vector<std::size_t> taken;
    ProduceInOrder<std::size_t>(
        kCount,
        [](std::size_t k) {
            // Piece 0 sleeps 80 ms, piece 3 sleeps 20 ms and the rest not at all. The test on k
            // also keeps the unsigned 4 - k from wrapping round.
            if (k < 4)
                std::this_thread::sleep_for(std::chrono::milliseconds(20 * (4 - k)));
            return k * k;
        },
        [&](std::size_t k, const std::size_t& result) {
            EXPECT_EQ(result, k * k);
            taken.push_back(k);
        });
    ASSERT_EQ(taken.size(), kCount);
    for (std::size_t k = 0; k < kCount; ++k)
        EXPECT_EQ(taken[k], k);
}

TEST(ProduceInOrderTest, NoWorkTakesNothing)
{
    int taken = 0;
    ProduceInOrder<int>(
        0, [](std::size_t) { return 1; }, [&](std::size_t, const int&) { ++taken; });
    EXPECT_EQ(taken, 0);
}

TEST(ProduceInOrderTest, AFailedPieceStopsTheTakingThereAndIsRethrown)
{
    std::vector<std::size_t> taken;
    const auto run = [&] {
        ProduceInOrder<std::size_t>(
            100,
            [](std::size_t k) {
                if (k == 7)
                    throw std::runtime_error("piece 7");
                return k;
            },
            [&](std::size_t k, const std::size_t&) { taken.push_back(k); });
    };
    EXPECT_THROW(run(), std::runtime_error);
    // Pieces 0 to 6 come before the failing one, so exactly seven are taken, even if later pieces
    // were already finished.
    ASSERT_EQ(taken.size(), 7u);
    EXPECT_EQ(taken.back(), 6u);
}

TEST(ProduceInOrderTest, AFailureWhileTakingStopsTheWorkersAndIsRethrown)
{
    const auto run = [] {
        ProduceInOrder<int>(
            1000, [](std::size_t) { return 1; },
            [](std::size_t k, const int&) {
                if (k == 3)
                    throw std::runtime_error("taking 3");
            });
    };
    EXPECT_THROW(run(), std::runtime_error);
}

}  // namespace
}  // namespace qm::test
