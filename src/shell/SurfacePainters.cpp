#include "shell/SurfacePainters.h"

#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "document/ViewDisplaySettings.h"
#include "draw/LineTypeSet.h"
#include "draw/PlanLayerPainters.h"
#include "draw/PlanPaintContext.h"
#include "plot/PlotControlParams.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetPart.h"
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

// The view's transforms as the contour drawing's mapping (the origin shifted when the transforms
// put the window's corner elsewhere than at 0, as a symbol export does).
ContourScreenMapping ContourMappingOf(const PlanViewTransforms& transforms)
{
    const WorldExtents window = transforms.Window();
    const double scale =
        transforms.WorldToScreenX(window.minE + 1.0) - transforms.WorldToScreenX(window.minE);
    if (scale == 0.0)
        return {window.minE, window.minN, 0.0, transforms.WorldToScreenY(window.minN)};
    return {window.minE - transforms.WorldToScreenX(window.minE) / scale, window.minN, scale,
            transforms.WorldToScreenY(window.minN)};
}

void PaintContours(PlanPaintContext& context)
{
    CContourSet* contours = ContoursOf(context.document);
    if (contours == nullptr)
        return;
    contours->m_surfaceNumber = context.display.m_surfaceNumber;
    const int distanceUnit = context.document.m_modes.distanceOutputUnit;
    const auto stop = [&context] { return context.abort.Poll(); };
    const CPlotControlParams& plot = context.plot;
    if (context.IsExporting() || context.IsPrinting()) {
        CLineTypeSet lineTypes;
        lineTypes.Load();
        contours->DrawLabels({context.dc, context.collector, plot, lineTypes, distanceUnit, stop});
        return;
    }
    if (context.dc == nullptr)
        return;
    contours->Draw(ContourMappingOf(context.transforms), *context.dc, ContourPensOf(plot), distanceUnit,
                   stop);
}

}  // namespace

void RegisterSurfacePainters()
{
    PlanLayerPainters::Register(PlanLayer::Triangles, PaintTriangles);
    PlanLayerPainters::Register(PlanLayer::Contours, PaintContours);
}

}  // namespace qm
