#pragma once

#include "document/AddPointPrompt.h"
#include "jobdb/DuplicateNumberPrompt.h"

namespace qm {

// The prompts of the point store and the job document as the user sees them: the "Add" dialog and
// the "Recalc / Select or Find point" dialog, each run modally over the active window. The program
// installs them at start-up (AddPointPrompt::Install, DuplicateNumberPrompt::Install).

class QtAddPointPrompt final : public AddPointPrompt {
public:
    bool Ask(AddPointRequest& request) override;
};

class QtDuplicateNumberPrompt final : public DuplicateNumberPrompt {
public:
    DuplicateNumberAnswer Ask(CPointStore& store, int existingNumber) override;
};

}  // namespace qm
