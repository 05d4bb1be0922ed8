#pragma once

#include "document/ToolLauncher.h"

#include <string>
#include <utility>
#include <vector>

namespace qm {

// A ToolLauncher for tests: keeps the tool and arguments of every Launch and answers with a set
// result (launched unless told otherwise) without starting anything. It installs itself for its
// lifetime.
class RecordingToolLauncher final : public ToolLauncher {
public:
    struct RecordedLaunch {
        std::string tool;
        std::vector<std::string> arguments;
        bool operator==(const RecordedLaunch&) const = default;
    };

    RecordingToolLauncher() = default;
    RecordingToolLauncher(const RecordingToolLauncher&) = delete;
    RecordingToolLauncher& operator=(const RecordingToolLauncher&) = delete;

    ToolLaunchResult Launch(const std::string& tool, const std::vector<std::string>& arguments) override
    {
        launches_.push_back({tool, arguments});
        return result_;
    }

    // The answer of every later Launch.
    void SetResult(ToolLaunchResult result) { result_ = std::move(result); }
    const std::vector<RecordedLaunch>& Launches() const { return launches_; }

private:
    std::vector<RecordedLaunch> launches_;
    ToolLaunchResult result_{ToolLaunchStatus::Launched, {}, {}, {}};
    ScopedInstall<ToolLauncher> install_{*this};
};

}  // namespace qm
