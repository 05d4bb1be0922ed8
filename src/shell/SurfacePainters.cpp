/*
 * Draws the plan drawing's surface layers: depth faces, triangles, contours and area polygons. The
 * painters are called by layer and share no state; each takes the surface number, the document and
 * the outputs from the PlanPaintContext it is given, and returns without drawing when the surface,
 * model or contour set it needs is not found. The context also decides the route: a sheet
 * placement is used for printing, the collector can take the output when there is no device
 * context, and drawing on the screen polls for an abort.
 */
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
#include "surface/DepthFacePainter.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/TrianglePainter.h"
#include "surface/WorkingTriangleModel.h"

namespace qm {

namespace {

// Without a device context the triangles go to the collector as faces, if there is one. Otherwise
// they are drawn on the device context, with a sheet placement and the pen's colour when printing,
// or with an abort poll when not.
void PaintTriangles(PlanPaintContext& context)
{
    CPlotControlParams& plot = context.plot;
    // The plan drawing asks for them on paper whatever the plot's switch says.
    if (context.IsPrinting() && plot.m_triangles == 0)
        return;
    CTriangleSetEx* model = WorkingModelShowing(context.document, context.display.m_surfaceNumber);
    if (model == nullptr)
        return;
    const Rgb paperColour = Rgb::FromColorRef(plot.m_contourPens[kTrianglePen]);
    if (context.dc == nullptr) {
        if (context.collector != nullptr)
            AddModelTriangleFaces(*model, *context.collector, plot.m_contourLayers[kTrianglePen],
                                  paperColour);
        return;
    }
    TrianglePainting painting{*context.dc, context.transforms, nullptr, {}, {}};
    // Declared outside the branch because painting keeps its address, which must stay valid until
    // DrawModelTriangles returns.
    SheetPlacement placement;
    if (context.IsPrinting()) {
        placement = PlacementOf(plot);
        painting.sheet = &placement;
        painting.paperColour = paperColour;
    } else {
        painting.stop = [&context] { return context.abort.Poll(); };
    }
    DrawModelTriangles(*model, painting);
}

void PaintDepthFaces(PlanPaintContext& context)
{
    CSurfaceList* surfaces = SurfacesOf(context.document);
    const int number = context.display.m_surfaceNumber;
    const CSurface* surface = surfaces == nullptr ? nullptr : surfaces->FindByNumber(number);
    // The surface is tested before the model is looked up: with its colours switched off or with
    // no colour bands there is nothing to paint.
    if (surface == nullptr || !surface->GetUseColors() || surface->GetColorBandCount() == 0)
        return;
    CTriangleSetEx* model = WorkingModelShowing(context.document, number);
    if (model == nullptr)
        return;
    DepthFaceTarget target{context.dc, context.collector, context.transforms, nullptr, {}};
    SheetPlacement placement;
    if (context.IsPrinting()) {
        placement = PlacementOf(context.plot);
        target.sheet = &placement;
    } else if (context.dc != nullptr) {
        // Only drawing on a device context that is not a printer's can be stopped; output that
        // goes to the collector alone runs to its end.
        target.stop = [&context] { return context.abort.Poll(); };
    }
    DrawDepthFaces(*model, *surface, target, context.document.m_modes.distanceOutputUnit);
}

// The view's transforms as the contour drawing's mapping (the origin shifted when the transforms
// put the window's corner elsewhere than at 0, as a symbol export does).
ContourScreenMapping ContourMappingOf(const PlanViewTransforms& transforms)
{
    // The scale is the screen distance of one world unit, and the origin is the easting that falls
    // on screen x 0. With minE 1000 shown at x 10 and a scale of 2, the origin is 1000 - 10 / 2 =
    // 995, and (1000 - 995) * 2 gives 10 again.
    const WorldExtents window = transforms.Window();
    const double scale =
        transforms.WorldToScreenX(window.minE + 1.0) - transforms.WorldToScreenX(window.minE);
    // A zero scale would make the origin's division below a division by zero, so the window's own
    // corner is returned as the origin.
    if (scale == 0.0)
        return {window.minE, window.minN, 0.0, transforms.WorldToScreenY(window.minN)};
    return {window.minE - transforms.WorldToScreenX(window.minE) / scale, window.minN, scale,
            transforms.WorldToScreenY(window.minN)};
}

void PaintContours(PlanPaintContext& context)
{
    CContourSet* contours = ContoursOfSurface(&context.document, context.display.m_surfaceNumber);
    if (contours == nullptr)
        return;
    const int distanceUnit = context.document.m_modes.distanceOutputUnit;
    const auto stop = [&context] { return context.abort.Poll(); };
    const CPlotControlParams& plot = context.plot;
    // Paper and export go through DrawLabels with the line types loaded. This comes before the
    // test for a missing device context because DrawLabels is also given the collector.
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

// The area polygons of the view's surface, on the screen only.
void PaintAreaPolygons(PlanPaintContext& context)
{
    if (context.dc == nullptr || context.IsPrinting() || context.IsExporting())
        return;
    CSurfaceList* surfaces = SurfacesOf(context.document);
    const CSurface* surface =
        surfaces == nullptr ? nullptr : surfaces->FindByNumber(context.display.m_surfaceNumber);
    if (surface == nullptr)
        return;
    // The same mapping as for the contours, so that both layers line up. The height is passed as a
    // whole number, its fraction cut off: 599.8 becomes 599.
    const ContourScreenMapping mapping = ContourMappingOf(context.transforms);
    surface->DrawAreaPolygons(*context.dc, mapping.originEasting, mapping.originNorthing, mapping.scale,
                              static_cast<int>(mapping.clientHeight));
}

}  // namespace

// The painters are local to this file, so the drawing reaches them only through this registration.
void RegisterSurfacePainters()
{
    PlanLayerPainters::Register(PlanLayer::DepthFaces, PaintDepthFaces);
    PlanLayerPainters::Register(PlanLayer::Triangles, PaintTriangles);
    PlanLayerPainters::Register(PlanLayer::Contours, PaintContours);
    PlanLayerPainters::Register(PlanLayer::AreaPolygons, PaintAreaPolygons);
}

}  // namespace qm
