#pragma once

#include "document/DeletePointsPrompt.h"

#include <deque>
#include <string>
#include <vector>

namespace qm::test {

// The "Delete Points as well" prompt as a user answers it: queued choices, Cancel when none is left.
// It installs itself for its lifetime.
class ScriptedDeletePointsPrompt final : public DeletePointsPrompt {
public:
    ScriptedDeletePointsPrompt() = default;
    ScriptedDeletePointsPrompt(const ScriptedDeletePointsPrompt&) = delete;
    ScriptedDeletePointsPrompt& operator=(const ScriptedDeletePointsPrompt&) = delete;

    void QueueChoice(DeletePointsChoice choice) { choices_.push_back(choice); }

    bool Ask(const std::string& folderName, const std::string& stringId, DeletePointsChoice& choice) override
    {
        asked.push_back(folderName + "/" + stringId);
        if (choices_.empty())
            return false;
        choice = choices_.front();
        choices_.pop_front();
        return true;
    }

    std::vector<std::string> asked;

private:
    std::deque<DeletePointsChoice> choices_;
    ScopedInstall<DeletePointsPrompt> install_{*this};
};

}  // namespace qm::test
