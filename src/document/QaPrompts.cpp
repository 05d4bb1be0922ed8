/*
 * Supplies fallback prompts for the QA checks that answer as a cancelled dialog would. Each Ask
 * returns an empty optional without showing anything, and each Fallback hands out one shared
 * instance of the matching class. Callers must therefore test the result before reading settings
 * from it.
 */
#include "document/QaPrompts.h"

namespace qm {

namespace {

class CancellingDuplicatesPrompt final : public QaDuplicatesPrompt {
public:
    std::optional<DuplicateFilterSettings> Ask() override { return std::nullopt; }
};

class CancellingPairPrompt final : public QaDuplicatePairPrompt {
public:
    // The arguments are ignored, so the answer is the same for every pair.
    std::optional<DuplicatePairChoice> Ask(CQm1Doc&, int, int, bool) override { return std::nullopt; }
};

class CancellingStringPointsPrompt final : public QaStringPointsPrompt {
public:
    std::optional<StringPointsCheck> Ask() override { return std::nullopt; }
};

class CancellingStepsPrompt final : public QaStepsPrompt {
public:
    std::optional<StepCheckSettings> Ask() override { return std::nullopt; }
};

class CancellingCodeLibraryPrompt final : public QaCodeLibraryPrompt {
public:
    std::optional<std::string> Ask() override { return std::nullopt; }
};

}  // namespace

QaDuplicatesPrompt& QaDuplicatesPrompt::Fallback()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable between calls.
    static CancellingDuplicatesPrompt cancelling;
    return cancelling;
}

QaDuplicatePairPrompt& QaDuplicatePairPrompt::Fallback()
{
    static CancellingPairPrompt cancelling;
    return cancelling;
}

QaStringPointsPrompt& QaStringPointsPrompt::Fallback()
{
    static CancellingStringPointsPrompt cancelling;
    return cancelling;
}

QaStepsPrompt& QaStepsPrompt::Fallback()
{
    static CancellingStepsPrompt cancelling;
    return cancelling;
}

QaCodeLibraryPrompt& QaCodeLibraryPrompt::Fallback()
{
    static CancellingCodeLibraryPrompt cancelling;
    return cancelling;
}

}  // namespace qm
