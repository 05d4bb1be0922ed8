#pragma once

#include "document/QaPrompts.h"

namespace qm {

// The QA checks' dialogs as the user sees them, run modally over the active window. The program
// installs them at start-up.

class QtQaStepsPrompt final : public QaStepsPrompt {
public:
    std::optional<StepCheckSettings> Ask() override;
};

class QtQaStringPointsPrompt final : public QaStringPointsPrompt {
public:
    std::optional<StringPointsCheck> Ask() override;
};

class QtQaCodeLibraryPrompt final : public QaCodeLibraryPrompt {
public:
    std::optional<std::string> Ask() override;
};

class QtQaDuplicatesPrompt final : public QaDuplicatesPrompt {
public:
    std::optional<DuplicateFilterSettings> Ask() override;
};

class QtQaDuplicatePairPrompt final : public QaDuplicatePairPrompt {
public:
    std::optional<DuplicatePairChoice> Ask(CQm1Doc& document, int recordA, int recordB,
                                           bool bothInStrings) override;
};

}  // namespace qm
