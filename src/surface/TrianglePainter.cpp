#include "surface/TrianglePainter.h"

#include "common/DeviceMapping.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "exchange/DrawingExport.h"
#include "platform/DeviceContext.h"
#include "surface/TriangleSet.h"
#include "surface/WorkingTriangleModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qm {

namespace {

// The sheet values beyond which a triangle is left out on paper.
constexpr double kSheetLimitMm = 3200.0;

void DrawOnPaper(CTriangleSet& model, const TrianglePainting& painting)
{
    for (int i = 0; i < model.GetCount(); ++i) {
        double e[3];
        double n[3];
        if (!model.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]))
            continue;
        bool onSheet = true;
        for (int k = 0; k < 3 && onSheet; ++k)
            onSheet = painting.transforms.WorldToSheet(e[k], n[k], *painting.sheet) &&
                      std::fabs(e[k]) <= kSheetLimitMm && std::fabs(n[k]) <= kSheetLimitMm;
        if (!onSheet)
            continue;
        std::vector<DcPoint> outline;
        for (int k = 0; k <= 3; ++k)
            outline.push_back({static_cast<int>(e[k % 3] * 10.0), static_cast<int>(n[k % 3] * 10.0)});
        painting.dc.Polyline(outline);
    }
}

// The corners that edge k of a slot joins (edge 0 the second and third, as the edge table counts).
constexpr std::size_t kEdgeCorners[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// Whether the edge was drawn already with the slot across it in the model's edge table: one drawn
// before that holds both of its points (the table may be older than the triangles).
bool DrawnAcross(const CTriangleSet& model, int slot, std::size_t edge,
                 const std::array<std::int32_t, 3>& points, const std::vector<bool>& drawn)
{
    const int across = model.GetNeighbour(slot, static_cast<int>(edge));
    if (across < 0 || across >= slot || !drawn[static_cast<std::size_t>(across)])
        return false;
    std::array<std::int32_t, 3> other{};
    model.GetTrianglePoints(across, other);
    const auto holds = [&other](std::int32_t point) {
        return std::find(other.begin(), other.end(), point) != other.end();
    };
    return holds(points[kEdgeCorners[edge][0]]) && holds(points[kEdgeCorners[edge][1]]);
}

// Each edge is drawn from its lower-numbered point, so that an edge drawn from either of its
// triangles gives the same pixels; an edge the two share is drawn once where the edge table says.
void DrawOnScreen(CTriangleSet& model, const TrianglePainting& painting)
{
    const PlanViewTransforms& transforms = painting.transforms;
    const int width = painting.dc.GetDeviceCaps(DeviceCap::HorzRes);
    const int height = painting.dc.GetDeviceCaps(DeviceCap::VertRes);
    std::vector<bool> drawn(static_cast<std::size_t>(model.GetCount()), false);
    DcPoint corners[3];
    std::array<std::int32_t, 3> points{};
    for (int i = 0; i < model.GetCount(); ++i) {
        if (painting.stop && painting.stop())
            return;
        double e[3];
        double n[3];
        if (!model.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]))
            continue;
        model.GetTrianglePoints(i, points);
        bool inside = true;
        for (std::size_t k = 0; k < 3; ++k) {
            corners[k] = {transforms.WorldToPixelX(e[k]), transforms.WorldToPixelY(n[k])};
            inside = inside && corners[k].x >= 0 && corners[k].x <= width && corners[k].y >= 0 &&
                     corners[k].y <= height;
        }
        drawn[static_cast<std::size_t>(i)] = true;
        for (std::size_t edge = 0; edge < 3; ++edge) {
            if (DrawnAcross(model, i, edge, points, drawn))
                continue;
            std::size_t a = kEdgeCorners[edge][0];
            std::size_t b = kEdgeCorners[edge][1];
            if (points[b] < points[a])
                std::swap(a, b);
            DcPoint from = corners[a];
            DcPoint to = corners[b];
            // A triangle reaching beyond the device has its edges clipped to it.
            if (!inside && !ClipLineToDevice(painting.dc, from.x, from.y, to.x, to.y))
                continue;
            painting.dc.MoveTo(from);
            painting.dc.LineTo(to);
        }
    }
}

}  // namespace

void DrawModelTriangles(CTriangleSet& model, const TrianglePainting& painting)
{
    if (model.GetCount() == 0)
        return;
    const Pen previous = painting.dc.SelectPen(
        Pen{PenStyle::Solid, 1, painting.sheet != nullptr ? painting.paperColour : kScreenTriangleColour});
    if (painting.sheet != nullptr)
        DrawOnPaper(model, painting);
    else
        DrawOnScreen(model, painting);
    painting.dc.SelectPen(previous);
}

void AddModelTriangleFaces(CTriangleSet& model, CDrawingExport& collector, std::string_view layer, Rgb colour)
{
    for (const CTriangleSet::CornerValues& c : model.ReadAllCorners())
        collector.Add3DFaceTriangle(layer, c.eastings[0], c.northings[0], c.heights[0], c.eastings[1],
                                    c.northings[1], c.heights[1], c.eastings[2], c.northings[2], c.heights[2],
                                    colour, 1);
}

CTriangleSetEx* WorkingModelShowing(CQm1Doc& document, int surface)
{
    CTriangleSetEx* model = WorkingModelOf(document);
    if (model == nullptr || model->GetSurfaceNumber() == surface)
        return model;
    // The change replaces the working model: it is found again.
    if (!document.ChangeActiveSurface(static_cast<std::int16_t>(surface)))
        return nullptr;
    return WorkingModelOf(document);
}

}  // namespace qm
