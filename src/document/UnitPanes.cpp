/*
 * Writes the names of the job's distance and bearing units, input and output, into four status bar
 * panes through UiServices.
 */
#include "document/UnitPanes.h"

#include "common/Units.h"
#include "document/ModeSettings.h"
#include "platform/UiServices.h"

#include <string>

namespace qm {

namespace {

constexpr int kDistanceInputPane = 4;
constexpr int kDistanceOutputPane = 5;
constexpr int kBearingInputPane = 6;
constexpr int kBearingOutputPane = 7;

void ShowUnit(int pane, int unit, bool angle, UnitPaneFill fill)
{
    // Returning before StatusPane is called leaves the pane's text as it was; with All, a unit of
    // 0 is named and sent like the others.
    if (fill == UnitPaneFill::SkipFirstUnits && unit <= 0)
        return;
    std::string text;
    if (angle)
        AppendAngleUnitName(unit, text, false, false);
    else
        AppendDistanceSuffix(unit, text, false);
    UiServices::Current().StatusPane(pane, text);
}

}  // namespace

void ShowUnitPanes(const ModeSettings& modes, UnitPaneFill fill)
{
    ShowUnit(kDistanceInputPane, modes.distanceInputUnit, false, fill);
    ShowUnit(kDistanceOutputPane, modes.distanceOutputUnit, false, fill);
    ShowUnit(kBearingInputPane, modes.bearingInputUnit, true, fill);
    ShowUnit(kBearingOutputPane, modes.bearingOutputUnit, true, fill);
}

}  // namespace qm
