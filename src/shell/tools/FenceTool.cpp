#include "shell/tools/FenceTool.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "shell/SurfacePlanCommands.h"
#include "shell/tools/ProfileAlongFence.h"

#include <cmath>

namespace qm {

namespace {

// The area inside the polygon, the last vertex joined to the first.
double PolygonArea(const std::vector<WorldPoint>& polygon)
{
    if (polygon.empty())
        return 0.0;
    const double baseNorthing = polygon.front().northing;
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const WorldPoint& from = polygon[i];
        const WorldPoint& to = polygon[(i + 1) % polygon.size()];
        sum += (to.easting - from.easting) * (from.northing + to.northing - baseNorthing);
    }
    return std::abs(sum) * 0.5;
}

}  // namespace

void FenceTool::Arm(FenceAction action)
{
    const bool shown = m_fenceCount >= 2;
    Reset();
    m_fenceCount = 1;
    const bool open = action == FenceAction::SimpleProfile || action == FenceAction::MultiProfile ||
                      action == FenceAction::SelectTrianglesCrossed;
    m_fenceClosed = open ? 0 : 1;
    m_fenceAction = action;
    // The lines of the fence dropped go with a full repaint.
    if (shown)
        view_.Redraw();
}

bool FenceTool::Finish()
{
    if (!IsArmed())
        return false;
    FinishFence();
    return true;
}

void FenceTool::Line(const FenceVertex& from, const FenceVertex& to)
{
    view_.DrawInvertedPolyline({{from.x, from.y}, {to.x, to.y}});
}

void FenceTool::AddFenceVertex(int x, int y)
{
    if (m_fenceCount >= kFenceRecords)
        return;
    FenceVertex vertex{x, y, 0, 0};
    if (IsArmedFor(FenceAction::Surround)) {
        const double easting = view_.m_transforms.ScreenToWorldX(x);
        const double northing = view_.m_transforms.ScreenToWorldY(y);
        if (const std::optional<int> picked = view_.PickPoint(x, easting, northing)) {
            CPointStore& store = *view_.Store();
            vertex = {view_.m_transforms.WorldToPixelX(store.GetEasting(*picked)),
                      view_.m_transforms.WorldToPixelY(store.GetNorthing(*picked)), 1,
                      store.GetNumber(*picked)};
        }
    }
    // The rubber band is brought to the vertex, which a snap may have moved from the mouse, so that
    // the lines shown end where the vertex is.
    if (m_fenceCount >= 2)
        DragFenceRubberBand(vertex.x, vertex.y);
    Record(m_fenceCount) = vertex;
    ++m_fenceCount;
    if (m_fenceCount <= kFenceRecords)
        Record(m_fenceCount) = FenceVertex();
    // A simple profile needs no Enter: its second vertex finishes it.
    if (IsArmedFor(FenceAction::SimpleProfile) && m_fenceCount == 3)
        FinishFence();
}

void FenceTool::DragFenceRubberBand(int x, int y)
{
    const int n = m_fenceCount;
    if (n < 2)
        return;
    const bool closing = m_fenceClosed != 0 && n > 2;
    const FenceVertex& first = Record(1);
    const FenceVertex& last = Record(n - 1);
    FenceVertex& end = Record(n);
    if (end.x != -1)
        Line(last, end);
    if (closing) {
        if (end.x != -1)
            Line(first, end);
        else if (n > 3)
            Line(first, last);  // the closing line that ended where the last vertex now is
    }
    const FenceVertex mouse{x, y, 0, 0};
    Line(last, mouse);
    if (closing)
        Line(first, mouse);
    end.x = x;
    end.y = y;
}

void FenceTool::FinishFence()
{
    const int n = m_fenceCount;
    const int vertices = n - 1;
    if (n >= 2 && Record(n).x != -1) {
        const FenceVertex& first = Record(1);
        const FenceVertex& last = Record(n - 1);
        const FenceVertex& end = Record(n);
        Line(last, end);
        if (m_fenceClosed != 0 && n > 2)
            Line(first, end);
        // The closing line stays with the outline until the next repaint.
        if (m_fenceClosed != 0 && n > 3)
            Line(first, last);
    }
    // The fence is reset before its action, so that the repaint the action asks for takes the
    // outline off.
    const std::vector<WorldPoint> polygon = WorldVertices(vertices);
    const FenceAction action = m_fenceAction;
    Reset();
    CQm1Doc* document = view_.GetDocument();
    if (polygon.empty() || document == nullptr || view_.Store() == nullptr)
        return;
    switch (action) {
    case FenceAction::Surround: Surround(*document, polygon); break;
    case FenceAction::SelectPoints: document->SelectPointsInPolygon(polygon); break;
    case FenceAction::SelectStrings: document->ToggleStringsInPolygon(polygon); break;
    case FenceAction::SimpleProfile:
    case FenceAction::MultiProfile: ProfileAlongFence(view_, *document, polygon); break;
    case FenceAction::SelectTriangles: SelectFencedTriangles(view_, polygon, true); break;
    case FenceAction::SelectTrianglesCrossed: SelectFencedTriangles(view_, polygon, false); break;
    case FenceAction::SurfaceArea: view_.AddSurfaceAreaPolygon(polygon); break;
    }
}

std::vector<WorldPoint> FenceTool::WorldVertices(int vertices)
{
    CPointStore* store = view_.Store();
    std::vector<WorldPoint> polygon;
    for (int k = 1; k <= vertices && k < kFenceRecords; ++k) {
        const FenceVertex& vertex = Record(k);
        const std::uint16_t record =
            vertex.snapped != 0 && store != nullptr ? store->FindByNumber(vertex.pointNumber) : kNotFound;
        if (record != kNotFound)
            polygon.push_back({store->GetEasting(record), store->GetNorthing(record)});
        else
            polygon.push_back(
                {view_.m_transforms.ScreenToWorldX(vertex.x), view_.m_transforms.ScreenToWorldY(vertex.y)});
    }
    return polygon;
}

void FenceTool::Surround(const CQm1Doc& document, const std::vector<WorldPoint>& polygon)
{
    const int unit = document.m_modes.distanceOutputUnit;
    double area = PolygonArea(polygon);
    AreaToDisplay(unit, area);
    std::string text = FormatC("Surround area is %8.3f sq.", area);
    AppendDistanceSuffix(unit, text, true);
    UiServices::Current().Message(text);
}

void FenceTool::Reset()
{
    m_fenceCount = 0;
    m_fenceClosed = 0;
    m_fenceAction = FenceAction::SelectStrings;
    m_fenceVertices.fill(FenceVertex());
}

void FenceTool::OverlayCleared()
{
    // The repaint took the fence's lines off: its placed edges are shown again, as they stand after
    // a vertex was placed, with no rubber band.
    const int n = m_fenceCount;
    if (n < 2)
        return;
    for (int k = 1; k + 1 <= n - 1; ++k)
        Line(Record(k), Record(k + 1));
    if (m_fenceClosed != 0 && n > 3)
        Line(Record(1), Record(n - 1));
    Record(n) = FenceVertex();
}

}  // namespace qm
