#include "shell/SurfacePainters.h"

#include "document/ViewDisplaySettings.h"
#include "draw/PlanLayerPainters.h"
#include "draw/PlanPaintContext.h"
#include "plot/PlotControlParams.h"
#include "surface/TrianglePainter.h"
#include "surface/WorkingTriangleModel.h"

namespace qm {

namespace {

void PaintTriangles(PlanPaintContext& context)
{
    CTriangleSetEx* model = WorkingModelOf(context.document);
    // A drawing export takes the triangles as 3D faces once the exports are built; none yet.
    if (model == nullptr || context.dc == nullptr)
        return;
    TrianglePainting painting{*context.dc, context.transforms, nullptr, {}, {}};
    SheetPlacement placement;
    if (context.IsPrinting()) {
        placement = PlacementOf(context.plot);
        painting.sheet = &placement;
        painting.paperColour = Rgb::FromColorRef(context.plot.m_contourPens[kTrianglePen]);
    } else {
        painting.stop = [&context] { return context.abort.Poll(); };
    }
    DrawModelTriangles(*model, context.display.m_surfaceNumber, painting);
}

}  // namespace

void RegisterSurfacePainters()
{
    PlanLayerPainters::Register(PlanLayer::Triangles, PaintTriangles);
}

}  // namespace qm
