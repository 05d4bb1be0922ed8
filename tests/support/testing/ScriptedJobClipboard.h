#pragma once

#include "document/JobClipboard.h"

namespace qm::test {

// A clipboard for tests: keeps the block it was given and offers it, or refuses every block when
// told to. It installs itself for its lifetime.
class ScriptedJobClipboard final : public JobClipboard {
public:
    ScriptedJobClipboard() = default;
    ScriptedJobClipboard(const ScriptedJobClipboard&) = delete;
    ScriptedJobClipboard& operator=(const ScriptedJobClipboard&) = delete;

    bool Put(const std::vector<std::uint8_t>& block) override
    {
        if (refuses)
            return false;
        offered = block;
        return true;
    }
    std::optional<std::vector<std::uint8_t>> Take() override { return offered; }

    bool refuses = false;
    std::optional<std::vector<std::uint8_t>> offered;

private:
    ScopedInstall<JobClipboard> install_{*this};
};

}  // namespace qm::test
