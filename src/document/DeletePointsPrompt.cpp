/*
 * Stands in while no dialog is installed: a single shared prompt that refuses and leaves the
 * caller's choice untouched.
 */
#include "document/DeletePointsPrompt.h"

namespace qm {

namespace {

class CancellingPrompt final : public DeletePointsPrompt {
public:
    bool Ask(const std::string&, const std::string&, DeletePointsChoice&) override { return false; }
};

}  // namespace

DeletePointsPrompt& DeletePointsPrompt::Fallback()
{
    static CancellingPrompt cancelling;
    return cancelling;
}

}  // namespace qm
