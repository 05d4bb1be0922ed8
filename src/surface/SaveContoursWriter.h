#pragma once

#include "platform/SafeFileWriter.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

// Hands the writes of a SafeFileWriter to a thread of its own, which makes them in the order given:
// Save Contours writes the contour file and its copy at once while it joins the next groups.
// Opening and committing stay the caller's, after Finish. Without a thread to be had, each write
// is made at once.
class SaveContoursWriter {
public:
    explicit SaveContoursWriter(SafeFileWriter& writer);
    ~SaveContoursWriter();
    SaveContoursWriter(const SaveContoursWriter&) = delete;
    SaveContoursWriter& operator=(const SaveContoursWriter&) = delete;

    void Write(std::vector<std::uint8_t> bytes);
    // Returns once every write given has been made.
    void Finish();

private:
    void Run();

    SafeFileWriter& writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<std::uint8_t>> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    // Declared last: started once the rest is made, joined before it goes.
    std::jthread thread_;
};

}  // namespace qm
