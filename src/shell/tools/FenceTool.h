#pragma once

#include "common/WorldPoint.h"
#include "shell/tools/MouseTool.h"

#include <array>
#include <vector>

namespace qm {

class CQm1Doc;
class CQm1View;

// One record of the fence: a vertex in client pixels (x and y -1 while the record holds none), and
// for a Surround vertex taken from a point, snapped 1 and the point's number.
struct FenceVertex {
    int x = -1;
    int y = -1;
    int snapped = 0;
    int pointNumber = 0;
};

// What a finished fence does.
enum class FenceAction {
    SelectPoints,            // Select by Polygon of points
    SelectStrings,           // Select by Polygon of strings
    Surround,                // the area inside, its vertices snapped to points
    SimpleProfile,           // a profile along an open line, finished by its second vertex
    MultiProfile,            // a profile along an open line, finished by Enter
    SelectTriangles,         // Select Triangles by Polygon
    SelectTrianglesCrossed,  // Select Tris by Intersecting Line: an open fence
    SurfaceArea,             // an area polygon of the view's surface
};

// The polygon fence of the plan view: once armed, every press places a vertex (before any other
// mode takes it), the mouse drags a rubber band from the last vertex, and back to the first, and
// Enter finishes the fence and runs its action. Escape does not end a fence.
//
// The records are counted from 1, as m_fenceCount counts: the count is 0 with no fence, 1 when
// armed, and one more than the vertices placed; vertex k is in record k, and the record at the count
// holds the rubber band's end (x -1 while none is drawn). At most 99 vertices.
class FenceTool final : public MouseTool {
public:
    static constexpr int kFenceRecords = 100;

    explicit FenceTool(CQm1View& view) : view_(view) {}

    // Arms a fence for the action, closed but for the profiles and the triangles crossed; a fence
    // being drawn is dropped.
    void Arm(FenceAction action);
    bool IsArmed() const { return m_fenceCount >= 1; }
    bool IsArmedFor(FenceAction action) const { return IsArmed() && m_fenceAction == action; }

    bool TakesPress() const override { return IsArmed(); }
    void Press(const MousePosition& at) override { AddFenceVertex(at.x, at.y); }
    bool Drags() const override { return m_fenceCount >= 2; }
    void Move(const MousePosition& at) override { DragFenceRubberBand(at.x, at.y); }
    bool Finish() override;
    void OverlayCleared() override;

    // A vertex at the click (for Surround at the point within reach, when there is one); a click
    // beyond the 99th vertex is ignored.
    void AddFenceVertex(int x, int y);
    // Moves the rubber band's end: the lines shown are taken off in the order that leaves the
    // outline's placed edges on the screen.
    void DragFenceRubberBand(int x, int y);
    // Takes the rubber band off (the closed outline stays until the next repaint), runs the action on
    // the vertices placed (none without a vertex) and resets the fence.
    void FinishFence();

    // Record k, 1 to kFenceRecords.
    FenceVertex& Record(int k) { return m_fenceVertices.at(static_cast<std::size_t>(k - 1)); }

    std::array<FenceVertex, kFenceRecords> m_fenceVertices{};
    int m_fenceCount = 0;
    int m_fenceClosed = 0;
    // What the fence armed does when it is finished.
    FenceAction m_fenceAction = FenceAction::SelectStrings;

private:
    void Line(const FenceVertex& from, const FenceVertex& to);
    void Reset();
    // Shows the area inside the polygon in the job's distance output unit.
    static void Surround(const CQm1Doc& document, const std::vector<WorldPoint>& polygon);
    // The world positions of the vertices placed: snapped vertices at their points.
    std::vector<WorldPoint> WorldVertices(int vertices);

    CQm1View& view_;
};

}  // namespace qm
