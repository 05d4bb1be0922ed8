#include "surface/TrianglePainter.h"

#include "common/DeviceMapping.h"
#include "document/PlanViewTransforms.h"
#include "platform/DeviceContext.h"
#include "surface/TriangleSet.h"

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
    for (int i = 0; i < model.GetCount(); ++i) {
        if (painting.stop && painting.stop())
            return;
        double e[3];
        double n[3];
        if (model.IsValid(i) == 0 || !model.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]))
            continue;
        int x[3];
        int y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = transforms.WorldToPixelX(e[k]);
            y[k] = transforms.WorldToPixelY(n[k]);
        }
        for (int k = 0; k < 3; ++k) {
            int x1 = x[k];
            int y1 = y[k];
            int x2 = x[(k + 1) % 3];
            int y2 = y[(k + 1) % 3];
            if (!ClipLineToDevice(painting.dc, x1, y1, x2, y2))
                continue;
            painting.dc.MoveTo({x1, y1});
            painting.dc.LineTo({x2, y2});
        }
    }
}

}  // namespace

void DrawModelTriangles(CTriangleSet& model, int viewSurface, const TrianglePainting& painting)
{
    if (model.GetSurfaceNumber() != viewSurface) {
        model.ClearArrays();
        model.SetSurfaceNumber(viewSurface);
        model.Load(false);
    }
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

}  // namespace qm
