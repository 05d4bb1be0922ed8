#pragma once

#include "platform/ShellOpen.h"

#include <string>
#include <vector>

namespace qm {

// A ShellOpen for tests: keeps the path of every Open and answers with a set result (true unless
// told otherwise) without showing anything. It installs itself for its lifetime.
class RecordingShellOpen final : public ShellOpen {
public:
    RecordingShellOpen() = default;
    RecordingShellOpen(const RecordingShellOpen&) = delete;
    RecordingShellOpen& operator=(const RecordingShellOpen&) = delete;

    bool Open(const std::string& path) override
    {
        paths_.push_back(path);
        return result_;
    }

    // The answer of every later Open.
    void SetResult(bool result) { result_ = result; }
    const std::vector<std::string>& OpenedPaths() const { return paths_; }

private:
    std::vector<std::string> paths_;
    bool result_ = true;
    ScopedInstall<ShellOpen> install_{*this};
};

}  // namespace qm
