#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

// Runs produce(k) for k = 0 .. count - 1 on worker threads, which take the indices in ascending
// order, and hands each result to consume(k, result) on the calling thread in the order of k, as
// soon as it is ready: independent pieces of work made in parallel and written out in order. An
// exception of produce or consume stops the workers (each finishes the piece in hand) and is
// rethrown here.
template <typename Result, typename Produce, typename Consume>
void ProduceInOrder(std::size_t count, Produce&& produce, Consume&& consume)
{
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr error;
        bool done = false;
    };
    if (count == 0)
        return;
    std::vector<Slot> slots(count);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    const auto work = [&] {
        while (!stop.load()) {
            const std::size_t k = next.fetch_add(1);
            if (k >= count)
                return;
            Slot made;
            try {
                made.result.emplace(produce(k));
            } catch (...) {
                made.error = std::current_exception();
                stop.store(true);
            }
            made.done = true;
            {
                const std::lock_guard lock(mutex);
                slots[k] = std::move(made);
            }
            ready.notify_all();
        }
    };
    const std::size_t threadCount = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, count);
    // Declared last, so that leaving by an exception joins the workers before the slots go.
    std::vector<std::jthread> workers;
    workers.reserve(threadCount);
    const auto stopWorkers = [&] {
        stop.store(true);
        workers.clear();
    };
    try {
        for (std::size_t t = 0; t < threadCount; ++t) {
            try {
                workers.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        // Without any thread to be had, the work is all done here first.
        if (workers.empty())
            work();
        for (std::size_t k = 0; k < count; ++k) {
            Slot taken;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [&] { return slots[k].done; });
                taken = std::move(slots[k]);
            }
            if (taken.error)
                std::rethrow_exception(taken.error);
            consume(k, *taken.result);
        }
    } catch (...) {
        stopWorkers();
        throw;
    }
    stopWorkers();
}

}  // namespace qm
