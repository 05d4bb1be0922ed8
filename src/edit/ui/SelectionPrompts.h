#pragma once

#include "document/SelectedPointsPrompt.h"
#include "edit/SelectByRange.h"

namespace qm {

// The selection dialogs as the user sees them, run modally over the active window. The program
// installs them at start-up (SelectedPointsPrompt::Install, PointRangePrompt::Install).

class QtSelectedPointsPrompt final : public SelectedPointsPrompt {
public:
    std::optional<SelectionCombine> Ask() override;
};

class QtPointRangePrompt final : public PointRangePrompt {
public:
    std::optional<PointRangeCriteria> Ask(CPointStore& store, int distanceUnit, int coordinateOrder) override;
};

}  // namespace qm
