/*
 * Stands in while no first-run dialog is installed: it refuses and leaves the passed choice
 * unchanged.
 */
#include "document/FirstRunPrompt.h"

namespace qm {

namespace {

class CancellingPrompt final : public FirstRunPrompt {
public:
    bool Ask(FirstRunChoice&) override { return false; }
};

}  // namespace

FirstRunPrompt& FirstRunPrompt::Fallback()
{
    static CancellingPrompt cancelling;
    return cancelling;
}

}  // namespace qm
