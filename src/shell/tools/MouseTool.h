#pragma once

namespace qm {

// Where the mouse is over a view: client pixels (y down) and the world position under them.
struct MousePosition {
    int x = 0;
    int y = 0;
    double easting = 0.0;
    double northing = 0.0;
};

// One way a view serves the left mouse button, one mode each. A tool that is armed takes the press;
// a tool that drags (its press started it) takes the moves and the release that follow. The view
// offers each to its tools in its fixed order (CQm1View::ToolOrder), and the first that takes it gets
// it, so Press runs only while TakesPress holds and Move and Release only while Drags holds. A tool
// draws its rubber band inverted in the view's transient overlay (RubberBand) and shows its cursor
// while it is armed.
class MouseTool {
public:
    MouseTool() = default;
    MouseTool(const MouseTool&) = delete;
    MouseTool& operator=(const MouseTool&) = delete;
    virtual ~MouseTool() = default;

    // Armed: a press of the left button now goes to this tool.
    virtual bool TakesPress() const = 0;
    virtual void Press(const MousePosition& at) = 0;
    // Dragging: the moves and the release go to this tool.
    virtual bool Drags() const { return false; }
    virtual void Move(const MousePosition&) {}
    virtual void Release(const MousePosition&) {}
    // Escape, or another mode switched on: a mode the user switched on switches off. What Escape
    // leaves (the zoom and the pan armed, picks an entry edit or a dialog waits for) stays.
    virtual void Cancel() {}
    // Enter: a tool drawing a figure of many clicks (a fence, a contour label line) ends it; true when
    // it did.
    virtual bool Finish() { return false; }
    // The overlay was cleared by a full repaint: the tool's rubber band is no longer on the screen.
    virtual void OverlayCleared() {}
};

}  // namespace qm
