#pragma once

namespace qm {

struct ModeSettings;

// Which of the status bar's four unit panes take the job's units: every one, or only those whose unit
// is not the first of its list (a unit 0 leaves what its pane shows).
enum class UnitPaneFill { All, SkipFirstUnits };

// Shows the mode settings' units in the status bar: pane 4 the distance input unit, 5 the distance
// output unit, 6 the bearing input unit, 7 the bearing output unit.
void ShowUnitPanes(const ModeSettings& modes, UnitPaneFill fill);

}  // namespace qm
