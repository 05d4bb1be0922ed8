#pragma once

#include "jobdb/DuplicateNumberPrompt.h"

#include <deque>
#include <vector>

namespace qm {

// A duplicate-number prompt for tests and unattended runs: it answers from a queue of choices, as
// a user would act on the dialog, and records what it was asked. It installs itself for its
// lifetime. With nothing queued it answers Cancel.
class ScriptedDuplicateNumberPrompt final : public DuplicateNumberPrompt {
public:
    struct Prompt {
        int existingNumber;
        DuplicateNumberDefaults defaults;
    };

    ScriptedDuplicateNumberPrompt() = default;
    ScriptedDuplicateNumberPrompt(const ScriptedDuplicateNumberPrompt&) = delete;
    ScriptedDuplicateNumberPrompt& operator=(const ScriptedDuplicateNumberPrompt&) = delete;

    // Queues the user's next action: the button (kDuplicateEnd...), the choice and, for ReSelect,
    // the typed number. A ReSelect number the dialog refuses keeps it open, and the next queued
    // action answers. Apply Remaining while the dialog does not offer it answers Cancel and is
    // counted as unexpected.
    void QueueChoice(int endCode, DuplicateChoice choice, int typedNumber = 0);

    const std::vector<Prompt>& Prompts() const { return prompts_; }
    // The typed ReSelect numbers the dialog refused.
    const std::vector<int>& RefusedNumbers() const { return refusedNumbers_; }
    int UnexpectedChoices() const { return unexpectedChoices_; }

    DuplicateNumberAnswer Ask(CPointStore& store, int existingNumber) override;

private:
    struct Action {
        int endCode;
        DuplicateChoice choice;
        int typedNumber;
    };

    std::deque<Action> actions_;
    std::vector<Prompt> prompts_;
    std::vector<int> refusedNumbers_;
    int unexpectedChoices_ = 0;
    ScopedInstall<DuplicateNumberPrompt> install_{*this};
};

}  // namespace qm
