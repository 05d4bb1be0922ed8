#pragma once

#include "document/AddPointPrompt.h"

#include <deque>
#include <functional>
#include <vector>

namespace qm::test {

// An Add dialog for tests: it records every request it is shown and answers from a queue, as a
// user would edit the fields and press OK, or Cancel. It installs itself for its lifetime. With
// nothing queued it answers Cancel.
class ScriptedAddPointPrompt final : public AddPointPrompt {
public:
    using Edit = std::function<void(AddPointRequest&)>;

    ScriptedAddPointPrompt() = default;
    ScriptedAddPointPrompt(const ScriptedAddPointPrompt&) = delete;
    ScriptedAddPointPrompt& operator=(const ScriptedAddPointPrompt&) = delete;

    // OK after the edit (none: the fields as shown).
    void QueueOk(Edit edit = nullptr) { answers_.push_back({true, std::move(edit)}); }
    void QueueCancel() { answers_.push_back({false, nullptr}); }

    bool Ask(AddPointRequest& request) override
    {
        requests.push_back(request);
        if (answers_.empty())
            return false;
        const Answer answer = std::move(answers_.front());
        answers_.pop_front();
        if (answer.ok && answer.edit)
            answer.edit(request);
        return answer.ok;
    }

    // The requests as the dialog was shown them.
    std::vector<AddPointRequest> requests;

private:
    struct Answer {
        bool ok;
        Edit edit;
    };
    std::deque<Answer> answers_;
    ScopedInstall<AddPointPrompt> install_{*this};
};

}  // namespace qm::test
