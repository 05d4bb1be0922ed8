#pragma once

namespace qm {

// What a left click in the plan view does, by the mode armed. When several are armed the first in
// this order wins.
enum class PlanClickMode {
    DistanceSnap,    // an entry edit measures a distance: the click starts the rubber line
    BearingSnap,     // an entry edit measures a bearing: the click picks a point
    ZoomBox,         // the Zoom command is armed: the click starts the box
    PanLine,         // the Pan command is armed: the click starts the line
    DialogPicks,     // a calculation or string dialog waits for picks
    AddPoints,       // the click stores a point
    SelectPoint,     // the click selects a point
    SelectString,    // the click selects a string
    SelectTriangle,  // the click selects a triangle of the working model
    None,
};

// The modes armed when the button goes down.
struct PlanClickState {
    int distanceSnap = 0;  // the main frame's snap states
    int bearingSnap = 0;
    int zoomState = 0;  // the view's zoom and pan states (1 armed)
    int panState = 0;
    bool calculationDialog = false;  // the view keeps a calculation dialog
    bool stringDialog = false;       // the view keeps a string dialog
    int addPointsMode = 0;
    int selectPointMode = 0;
    int selectStringMode = 0;
    int selectTriangleMode = 0;
};

// The first mode that holds, in the fixed order above. The string dialog takes picks only while
// points are not being added.
PlanClickMode ClickModeFor(const PlanClickState& state);

}  // namespace qm
