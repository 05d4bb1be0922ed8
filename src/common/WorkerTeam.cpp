#include "common/WorkerTeam.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qm {

namespace {

constexpr std::size_t kItemsAMember = 16384;
constexpr int kMostMembers = 4;
// About 200 microseconds of spinning: the wait of a helper for the next step of a pass before it
// sleeps.
constexpr std::uint32_t kSpinsBeforeSleep = 2000;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// The helper threads of every team, started at the first use and stopped at exit. Each step is
// published as a new count of steps, which the helpers wait for.
class Helpers {
public:
    static Helpers& Shared()
    {
        static Helpers helpers;
        return helpers;
    }

    ~Helpers()
    {
        m_stopping.store(true, std::memory_order_release);
        m_steps.fetch_add(1, std::memory_order_release);
        m_steps.notify_all();
        m_threads.clear();
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    // Takes the helpers for one pass; false while another pass has them, the calling thread's own
    // included, and in a child process forked since they started, which has none of them.
    bool Take() { return ::getpid() == m_process && !m_inUse.exchange(true, std::memory_order_acquire); }
    void Give() { m_inUse.store(false, std::memory_order_release); }
    int Count() const { return static_cast<int>(m_threads.size()); }

    // Runs call(step, member) on members 1 .. used of the helpers and on member 0 here; returns when
    // all have finished. Every helper answers each step, used or not, so that none can take the
    // next step's call for this one. The caller has taken the helpers.
    void Run(const void* step, WorkerTeam::Call call, int used)
    {
        m_step = step;
        m_call = call;
        m_used = used;
        m_finished.store(0, std::memory_order_relaxed);
        m_steps.fetch_add(1, std::memory_order_release);
        m_steps.notify_all();
        std::exception_ptr failure;
        try {
            call(step, 0);
        } catch (...) {
            failure = std::current_exception();
        }
        while (m_finished.load(std::memory_order_acquire) != Count())
            Pause();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    Helpers()
    {
        const int processors = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
        const int helpers = std::min(kMostMembers, processors) - 1;
        m_threads.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
        for (int helper = 1; helper <= helpers; ++helper) {
            try {
                m_threads.emplace_back([this, helper] { Serve(helper); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    void Serve(int member)
    {
        std::uint64_t seen = 0;
        for (;;) {
            std::uint64_t steps = m_steps.load(std::memory_order_acquire);
            for (std::uint32_t spins = 0; steps == seen; ++spins) {
                if (spins < kSpinsBeforeSleep)
                    Pause();
                else
                    m_steps.wait(seen, std::memory_order_acquire);
                steps = m_steps.load(std::memory_order_acquire);
            }
            seen = steps;
            if (m_stopping.load(std::memory_order_acquire))
                return;
            if (member <= m_used) {
                try {
                    m_call(m_step, member);
                } catch (...) {
                    std::terminate();
                }
            }
            m_finished.fetch_add(1, std::memory_order_release);
        }
    }

    const pid_t m_process = ::getpid();
    std::atomic<bool> m_inUse{false};
    std::atomic<std::uint64_t> m_steps{0};
    std::atomic<int> m_finished{0};
    std::atomic<bool> m_stopping{false};
    const void* m_step = nullptr;
    WorkerTeam::Call m_call = nullptr;
    int m_used = 0;
    std::vector<std::jthread> m_threads;
};

}  // namespace

WorkerTeam::WorkerTeam(std::size_t items)
{
    const auto wanted = static_cast<int>(std::min<std::size_t>(items / kItemsAMember, kMostMembers));
    if (wanted < 2)
        return;
    Helpers& helpers = Helpers::Shared();
    m_hasHelpers = helpers.Take();
    if (m_hasHelpers)
        m_size = std::min(wanted, helpers.Count() + 1);
}

WorkerTeam::~WorkerTeam()
{
    if (m_hasHelpers)
        Helpers::Shared().Give();
}

void WorkerTeam::RunStep(const void* step, Call call)
{
    if (m_size == 1) {
        call(step, 0);
        return;
    }
    Helpers::Shared().Run(step, call, m_size - 1);
}

}  // namespace qm
