/*
 * Moves the plan view's world window: to the job's extents, to a box, along a pan line, back to
 * the previous window or by a factor. The handlers change m_transforms, and those that set a new
 * extent or box then fit it to the client area. Of these methods only ZoomToBox redraws; after the
 * others that is left to the caller.
 */
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"
#include "shell/ZoomMagnificationDlg.h"

namespace qm {

namespace {

WorldExtents StoreExtents(CPointStore& store)
{
    return {store.GetMinEasting(), store.GetMaxEasting(), store.GetMinNorthing(), store.GetMaxNorthing()};
}

}  // namespace

void CQm1View::ZoomToExtents()
{
    CPointStore* store = Store();
    if (store == nullptr)
        return;
    m_transforms.KeepPreviousWindow();
    if (!m_transforms.SetWindowToExtents(StoreExtents(*store)))
        return;
    FitWindowToClient();
    // If the window kept above had a maxE beyond kUnsetLimit, the window just fitted is kept in
    // its place, so that ZoomPrevious has a usable one to swap in.
    if (m_transforms.PreviousWindow().maxE > PlanViewTransforms::kUnsetLimit)
        m_transforms.KeepPreviousWindow();
}

void CQm1View::FitWindowToClient()
{
    if (Store() == nullptr || width() < 2 || height() < 2)
        return;
    // Zooming to the extents fits the window already.
    if (m_transforms.IsWindowUnset()) {
        // ZoomToExtents calls back into this method. The calls end because a successful
        // SetWindowToExtents leaves a window that is no longer unset.
        ZoomToExtents();
        return;
    }
    m_transforms.FitWindowTo(width(), height());
}

void CQm1View::ZoomToBox(DcPoint corner, DcPoint opposite)
{
    m_transforms.KeepPreviousWindow();
    m_transforms.SetWindowToBox(corner.x, corner.y, opposite.x, opposite.y);
    FitWindowToClient();
    Redraw();
    ResumeTablet();
}

void CQm1View::PanAlong(DcPoint from, DcPoint to)
{
    // The shift is start minus end, so the ground follows the mouse. A drag from easting 100 to
    // 130 gives -30, and a window of 0 to 200 becomes -30 to 170: easting 100 now lies where the
    // button was released.
    const double shiftE = m_transforms.ScreenToWorldX(from.x) - m_transforms.ScreenToWorldX(to.x);
    const double shiftN = m_transforms.ScreenToWorldY(from.y) - m_transforms.ScreenToWorldY(to.y);
    const WorldExtents window = m_transforms.Window();
    m_transforms.SetWindow(
        {window.minE + shiftE, window.maxE + shiftE, window.minN + shiftN, window.maxN + shiftN});
    ResumeTablet();
}

void CQm1View::ZoomPrevious()
{
    m_transforms.SwapWithPreviousWindow();
}

void CQm1View::ZoomMagnification()
{
    m_transforms.KeepPreviousWindow();
    CZoomMagnificationDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        m_transforms.Magnify(dialog.Factor());
}

void CQm1View::ComputePrintExtent(DcRect& rectangle)
{
    CPointStore* store = Store();
    // Without a store the print extent is worked out from default extents, so the rectangle is
    // still assigned.
    rectangle = m_transforms.PrintExtentOf(store == nullptr ? WorldExtents{} : StoreExtents(*store));
}

}  // namespace qm
