/*
 * Sets the area of the view's surface from a dialog choice: the job's extents, a box, drawn
 * polygons or the intri folders' polygons. Extents and intri polygons take effect at once, while a
 * box or a drawn polygon only arms a mouse tool and is finished after OnSurfaceArea has returned.
 * The surface is therefore looked up by the view's surface number each time it is needed.
 */
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfaceAreaChoice.h"
#include "surface/SurfaceList.h"
#include "surface/ui/SurfaceAreaDlg.h"

namespace qm {

namespace {

CSurface* ViewSurface(CQm1Doc& document, int number)
{
    CSurfaceList* surfaces = SurfacesOf(document);
    return surfaces == nullptr ? nullptr : surfaces->FindByNumber(number);
}

}  // namespace

void CQm1View::OnSurfaceArea()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    // Collected before the dialog opens, since the intri choice is offered only if there is at
    // least one such folder; the same list is used again after OK.
    const std::vector<CStringFolder*> intri = IntriFolders(*document);
    CSurfaceAreaDlg dialog(this);
    dialog.m_display = m_display.m_showAreaPolygons != 0;
    dialog.m_intriEnabled = !intri.empty();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int display = dialog.m_display ? 1 : 0;
    const bool displayChanged = display != m_display.m_showAreaPolygons;
    m_display.m_showAreaPolygons = display;
    CSurface* surface = ViewSurface(*document, m_display.m_surfaceNumber);
    // Starts from the display switch alone, and the choices that change the area at once add to
    // it. With polygons shown before and after, displayChanged is false, yet choosing the extents
    // still redraws because display is 1.
    bool redraw = displayChanged;
    if (surface != nullptr) {
        switch (dialog.m_choice) {
        case CSurfaceAreaDlg::kExtents:
            UseJobExtentsAsArea(*surface, document->m_pointStore);
            redraw = redraw || display != 0;
            break;
        case CSurfaceAreaDlg::kWindow:
            // Other modes are cancelled before the tool is armed; the other way round, CancelModes
            // would cancel the new box as well, as it goes through the view's tools.
            CancelModes();
            m_zoomBoxTool.ArmForBox([this](DcPoint corner, DcPoint otherCorner) {
                // This runs when the box is done, by which time the document or the surface may be
                // gone, so both are found afresh instead of being captured.
                CQm1Doc* boxDocument = GetDocument();
                CSurface* boxSurface =
                    boxDocument == nullptr ? nullptr : ViewSurface(*boxDocument, m_display.m_surfaceNumber);
                if (boxSurface != nullptr)
                    UseRectangleAsArea(
                        *boxSurface,
                        {m_transforms.ScreenToWorldX(corner.x), m_transforms.ScreenToWorldY(corner.y)},
                        {m_transforms.ScreenToWorldX(otherCorner.x),
                         m_transforms.ScreenToWorldY(otherCorner.y)});
                Redraw();
            });
            break;
        case CSurfaceAreaDlg::kPolygon:
        case CSurfaceAreaDlg::kAdditionalPolygons:
            // The flag is true for a new polygon and false for additional ones. The polygon itself
            // comes later, through AddSurfaceAreaPolygon.
            UseAreaPolygons(*surface, dialog.m_choice == CSurfaceAreaDlg::kPolygon);
            CancelModes();
            m_fenceTool.Arm(FenceAction::SurfaceArea);
            break;
        case CSurfaceAreaDlg::kIntriPolygons:
            UseIntriPolygons(*surface, intri, document->m_pointStore);
            redraw = redraw || display != 0;
            break;
        default: break;
        }
    }
    if (redraw)
        Redraw();
}

void CQm1View::AddSurfaceAreaPolygon(const std::vector<WorldPoint>& polygon)
{
    CQm1Doc* document = GetDocument();
    if (CSurface* surface = document == nullptr ? nullptr : ViewSurface(*document, m_display.m_surfaceNumber))
        AddDrawnAreaPolygon(*surface, polygon);
    if (m_display.m_showAreaPolygons != 0)
        Redraw();
}

}  // namespace qm
