/*
 * Hands out the installed prompt for adding a point, or a fallback whose Ask returns false.
 */
#include "app/AddPointPrompt.h"

namespace qm {

namespace {

class CancellingPrompt final : public AddPointPrompt {
public:
    bool Ask(AddPointRequest&) override { return false; }
};

AddPointPrompt* g_installed = nullptr;

}  // namespace

AddPointPrompt& AddPointPrompt::Current()
{
    static CancellingPrompt cancelling;
    return g_installed ? *g_installed : cancelling;
}

void AddPointPrompt::Install(AddPointPrompt* prompt)
{
    // Only the pointer is kept; null brings the fallback back.
    g_installed = prompt;
}

}  // namespace qm
