#include "common/WorkerTeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace qm {
namespace {

constexpr std::size_t kLargePass = 1'000'000;

int ExpectedMembersOfALargePass()
{
    return static_cast<int>(std::min(4U, std::max(1U, std::thread::hardware_concurrency())));
}

TEST(WorkerTeamTest, APassTooSmallToShareIsTheCallingThreadAlone)
{
    for (const std::size_t items : {std::size_t{0}, std::size_t{1}, std::size_t{16383}}) {
        WorkerTeam team(items);
        EXPECT_EQ(team.Size(), 1) << items;
        int calls = 0;
        team.Run([&](int member) {
            EXPECT_EQ(member, 0);
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(team.Share(items, 0), (std::pair<std::size_t, std::size_t>{0, items}));
    }
}

// Every member takes each step once, its share in turn, the shares together each item once in
// ascending order; what one step wrote is seen by every member in the next.
TEST(WorkerTeamTest, EveryMemberTakesEachStepAndTheSharesCoverTheItemsInOrder)
{
    WorkerTeam team(kLargePass);
    ASSERT_EQ(team.Size(), ExpectedMembersOfALargePass());
    constexpr std::size_t kItems = 20'003;
    std::vector<int> owner(kItems, -1);
    std::vector<int> steps(static_cast<std::size_t>(team.Size()), 0);
    std::vector<long long> sums(static_cast<std::size_t>(team.Size()), 0);
    for (int step = 0; step < 50; ++step) {
        team.Run([&](int member) {
            ++steps[static_cast<std::size_t>(member)];
            const auto [first, end] = team.Share(kItems, member);
            for (std::size_t item = first; item < end; ++item)
                owner[item] = member + step;
        });
        team.Run([&](int member) {
            long long sum = 0;
            for (const int mark : owner)
                sum += mark - step;
            sums[static_cast<std::size_t>(member)] = sum;
        });
        ASSERT_TRUE(std::is_sorted(owner.begin(), owner.end())) << step;
        ASSERT_EQ(owner.front(), step);
        ASSERT_EQ(owner.back(), team.Size() - 1 + step);
        long long expected = 0;
        for (int member = 0; member < team.Size(); ++member) {
            const auto [first, end] = team.Share(kItems, member);
            expected += static_cast<long long>(end - first) * member;
        }
        ASSERT_EQ(std::count(sums.begin(), sums.end(), expected), team.Size()) << step;
    }
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 50), team.Size());
}

// One pass has the helpers at a time: a team made during another's pass, on its calling thread or
// a helper, works alone, and the helpers serve the next team once the first is gone.
TEST(WorkerTeamTest, APassMadeWhileAnotherHasTheHelpersWorksAlone)
{
    {
        WorkerTeam first(kLargePass);
        std::vector<int> innerSizes(static_cast<std::size_t>(first.Size()), 0);
        first.Run([&](int member) {
            WorkerTeam inner(kLargePass);
            int calls = 0;
            inner.Run([&](int) { ++calls; });
            innerSizes[static_cast<std::size_t>(member)] = inner.Size() * 10 + calls;
        });
        EXPECT_EQ(std::count(innerSizes.begin(), innerSizes.end(), 11), first.Size());
        std::thread other([] { EXPECT_EQ(WorkerTeam(kLargePass).Size(), 1); });
        other.join();
    }
    EXPECT_EQ(WorkerTeam(kLargePass).Size(), ExpectedMembersOfALargePass());
}

// A child process forked once the helpers have started has none of them: its passes run alone
// (a child that waited for them would be stopped by the alarm).
TEST(WorkerTeamTest, AProcessForkedWhileTheHelpersRunWorksAlone)
{
    {
        WorkerTeam team(kLargePass);
        team.Run([](int) {});
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        WorkerTeam team(kLargePass);
        int calls = 0;
        team.Run([&](int) { ++calls; });
        std::_Exit(team.Size() == 1 && calls == 1 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A step that fails on the calling thread fails the pass once every helper has finished its share.
TEST(WorkerTeamTest, AFailureOfTheCallingThreadsShareIsRethrownWhenTheHelpersHaveFinished)
{
    WorkerTeam team(kLargePass);
    std::vector<std::atomic<int>> finished(static_cast<std::size_t>(team.Size()));
    EXPECT_THROW(team.Run([&](int member) {
        if (member == 0)
            throw std::runtime_error("failed");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished[static_cast<std::size_t>(member)].store(1);
    }),
                 std::runtime_error);
    for (int member = 1; member < team.Size(); ++member)
        EXPECT_EQ(finished[static_cast<std::size_t>(member)].load(), 1) << member;
}

}  // namespace
}  // namespace qm
