/*
 * Settles which single action a left click takes when several modes may be armed at once. The
 * tests run from top to bottom and the first match returns, so their order is the priority.
 */
#include "document/PlanClickModes.h"

namespace qm {

PlanClickMode ClickModeFor(const PlanClickState& state)
{
    if (state.distanceSnap > 0)
        return PlanClickMode::DistanceSnap;
    if (state.bearingSnap > 0)
        return PlanClickMode::BearingSnap;
    if (state.zoomState != 0)
        return PlanClickMode::ZoomBox;
    if (state.panState != 0)
        return PlanClickMode::PanLine;
    // A calculation dialog takes the click even while points are being added; a string dialog then
    // lets it fall through to AddPoints.
    if (state.calculationDialog || (state.stringDialog && state.addPointsMode == 0))
        return PlanClickMode::DialogPicks;
    if (state.addPointsMode != 0)
        return PlanClickMode::AddPoints;
    if (state.selectPointMode != 0)
        return PlanClickMode::SelectPoint;
    if (state.selectStringMode != 0)
        return PlanClickMode::SelectString;
    if (state.selectTriangleMode != 0)
        return PlanClickMode::SelectTriangle;
    return PlanClickMode::None;
}

}  // namespace qm
