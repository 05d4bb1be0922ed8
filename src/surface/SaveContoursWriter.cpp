/*
 * A mutex-guarded queue feeds one worker thread: Write appends a buffer and wakes the worker,
 * which takes the front buffer, writes it with the lock released and then signals, while Finish
 * waits for an empty queue with no write in hand.
 */
#include "surface/SaveContoursWriter.h"

#include <system_error>

namespace qm {

SaveContoursWriter::SaveContoursWriter(SafeFileWriter& writer) : writer_(writer)
{
    try {
        thread_ = std::jthread([this] { Run(); });
    } catch (const std::system_error&) {
        // Writes are made by the caller.
    }
}

SaveContoursWriter::~SaveContoursWriter()
{
    Finish();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

void SaveContoursWriter::Write(std::vector<std::uint8_t> bytes)
{
    if (!thread_.joinable()) {
        writer_.Write(bytes.data(), bytes.size());
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(bytes));
    }
    changed_.notify_all();
}

void SaveContoursWriter::Finish()
{
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: a buffer leaves the queue before it is written, and writing_
    // covers that gap.
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void SaveContoursWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Stopping takes effect once the queue is empty, so buffers queued before it are still
        // written.
        if (waiting_.empty())
            return;
        std::vector<std::uint8_t> bytes = std::move(waiting_.front());
        waiting_.pop_front();
        writing_ = true;
        lock.unlock();
        // After a failure the writer refuses every later write; Commit reports it.
        writer_.Write(bytes.data(), bytes.size());
        bytes = {};
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace qm
