/*
 * Keeps one replaceable first-run prompt; while none is installed, Ask returns false and leaves
 * the choice as the caller set it.
 */
#include "app/FirstRunPrompt.h"

namespace qm {

namespace {

class CancellingPrompt final : public FirstRunPrompt {
public:
    bool Ask(FirstRunChoice&) override { return false; }
};

FirstRunPrompt* g_installed = nullptr;

}  // namespace

FirstRunPrompt& FirstRunPrompt::Current()
{
    static CancellingPrompt cancelling;
    return g_installed ? *g_installed : cancelling;
}

void FirstRunPrompt::Install(FirstRunPrompt* prompt)
{
    g_installed = prompt;
}

}  // namespace qm
