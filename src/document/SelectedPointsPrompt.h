#pragma once

#include "platform/ServiceSlot.h"

#include <optional>

namespace qm {

// How a new point selection meets the points already selected.
enum class SelectionCombine {
    Replace = 0,  // "Replace previous selection"
    Or = 1,       // "Or (selections added together)"
    And = 2,      // "And ( Intersection of selections)"
};

// The "Selected Points" dialog, asked when a new point selection is made while points are selected:
// none on Cancel. The editing subsystem installs its dialog; until then the answer is the dialog
// closed at once with OK, Replace.
class SelectedPointsPrompt : public ServiceSlot<SelectedPointsPrompt> {
public:
    virtual ~SelectedPointsPrompt() = default;
    virtual std::optional<SelectionCombine> Ask() = 0;

    static SelectedPointsPrompt& Fallback();
};

}  // namespace qm
