/*
 * Routes the question about deleting points to the installed prompt, or else to one that declines.
 */
#include "app/DeletePointsPrompt.h"

namespace qm {

namespace {

class CancellingPrompt final : public DeletePointsPrompt {
public:
    bool Ask(const std::string&, const std::string&, DeletePointsChoice&) override { return false; }
};

DeletePointsPrompt* g_installed = nullptr;

}  // namespace

DeletePointsPrompt& DeletePointsPrompt::Current()
{
    static CancellingPrompt cancelling;
    return g_installed ? *g_installed : cancelling;
}

void DeletePointsPrompt::Install(DeletePointsPrompt* prompt)
{
    // Not owned here: the prompt must stay alive until another, or null, replaces it.
    g_installed = prompt;
}

}  // namespace qm
