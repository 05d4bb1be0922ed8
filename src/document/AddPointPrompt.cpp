/*
 * Supplies one shared fallback prompt, built on first use, which leaves the request as it was.
 */
#include "document/AddPointPrompt.h"

namespace qm {

namespace {

class CancellingPrompt final : public AddPointPrompt {
public:
    bool Ask(AddPointRequest&) override { return false; }
};

}  // namespace

AddPointPrompt& AddPointPrompt::Fallback()
{
    static CancellingPrompt cancelling;
    return cancelling;
}

}  // namespace qm
