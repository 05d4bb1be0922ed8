/*
 * Supplies the prompt used while no dialog is installed: one shared object that answers every
 * request as Cancel does, with no answer.
 */
#include "document/JoinStringsPrompt.h"

namespace qm {

namespace {

class CancellingPrompt final : public JoinStringsPrompt {
public:
    std::optional<JoinStringsAnswer> Ask(const std::vector<SelectedString>&, JoinStringsAnswer) override
    {
        return std::nullopt;
    }
};

}  // namespace

JoinStringsPrompt& JoinStringsPrompt::Fallback()
{
    static CancellingPrompt cancelling;
    return cancelling;
}

}  // namespace qm
