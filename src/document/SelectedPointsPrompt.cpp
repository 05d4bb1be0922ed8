/*
 * Answers the selection question without asking anyone: one shared object, made at the first
 * Fallback call, always replies Replace.
 */
#include "document/SelectedPointsPrompt.h"

namespace qm {

namespace {

class ReplacingPrompt final : public SelectedPointsPrompt {
public:
    std::optional<SelectionCombine> Ask() override { return SelectionCombine::Replace; }
};

}  // namespace

SelectedPointsPrompt& SelectedPointsPrompt::Fallback()
{
    static ReplacingPrompt replacing;
    return replacing;
}

}  // namespace qm
