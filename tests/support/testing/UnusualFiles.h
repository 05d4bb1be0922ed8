#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace qm::test {

// Makes a FIFO at path; false when it cannot.
inline bool MakeFifo(const std::filesystem::path& path)
{
    return ::mkfifo(path.c_str(), 0644) == 0;
}

// Runs work, which opens the FIFO at path, and tells whether it returned without waiting for a
// writer. When it still waits after two seconds, the FIFO is opened for writing and closed, so that
// the work returns and the test can go on to fail.
inline bool ReturnsWithoutAWriter(const std::filesystem::path& path, const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool returned = done;
    while (!done) {
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    worker.join();
    return returned;
}

// Makes a sparse file of the given size at path, which takes no room on the disk; false when it
// cannot.
inline bool MakeSparseFile(const std::filesystem::path& path, off_t size)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    const bool sized = ::ftruncate(descriptor, size) == 0;
    return ::close(descriptor) == 0 && sized;
}

}  // namespace qm::test
