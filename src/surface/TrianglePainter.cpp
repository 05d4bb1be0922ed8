#include "surface/TrianglePainter.h"

#include "common/DeviceMapping.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "exchange/DrawingExport.h"
#include "platform/DeviceContext.h"
#include "surface/TriangleSet.h"
#include "surface/WorkingTriangleModel.h"

#include <cmath>

namespace qm {

namespace {

// The sheet values beyond which a triangle is left out on paper.
constexpr double kSheetLimitMm = 3200.0;

void DrawOnPaper(CTriangleSet& model, const TrianglePainting& painting)
{
    for (int i = 0; i < model.GetCount(); ++i) {
        double e[3];
        double n[3];
        if (model.IsValid(i) == 0 || !model.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]))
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

void DrawOnScreen(CTriangleSet& model, const TrianglePainting& painting)
{
    const PlanViewTransforms& transforms = painting.transforms;
    const int width = painting.dc.GetDeviceCaps(DeviceCap::HorzRes);
    const int height = painting.dc.GetDeviceCaps(DeviceCap::VertRes);
    std::vector<DcPoint> outline(4);
    for (int i = 0; i < model.GetCount(); ++i) {
        if (painting.stop && painting.stop())
            return;
        double e[3];
        double n[3];
        if (model.IsValid(i) == 0 || !model.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]))
            continue;
        bool inside = true;
        for (std::size_t k = 0; k < 3; ++k) {
            outline[k] = {transforms.WorldToPixelX(e[k]), transforms.WorldToPixelY(n[k])};
            inside = inside && outline[k].x >= 0 && outline[k].x <= width && outline[k].y >= 0 &&
                     outline[k].y <= height;
        }
        outline[3] = outline[0];
        // A triangle inside the device is one closed outline; one reaching beyond it, its edges clipped.
        if (inside) {
            painting.dc.Polyline(outline);
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            DcPoint from = outline[k];
            DcPoint to = outline[k + 1];
            if (!ClipLineToDevice(painting.dc, from.x, from.y, to.x, to.y))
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
    for (int i = 0; i < model.GetCount(); ++i) {
        double e[3];
        double n[3];
        double z[3];
        if (model.IsValid(i) == 0 || !model.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]) ||
            !model.GetTriangleHeights(i, z[0], z[1], z[2]))
            continue;
        collector.Add3DFaceTriangle(layer, e[0], n[0], z[0], e[1], n[1], z[1], e[2], n[2], z[2], colour, 1);
    }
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
