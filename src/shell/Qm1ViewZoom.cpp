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
    if (m_transforms.PreviousWindow().maxE > PlanViewTransforms::kUnsetLimit)
        m_transforms.KeepPreviousWindow();
}

void CQm1View::FitWindowToClient()
{
    if (Store() == nullptr || width() < 2 || height() < 2)
        return;
    // Zooming to the extents fits the window already.
    if (m_transforms.IsWindowUnset()) {
        ZoomToExtents();
        return;
    }
    m_transforms.FitWindowTo(width(), height());
}

void CQm1View::ZoomToBox(int x, int y)
{
    m_transforms.KeepPreviousWindow();
    m_zoomWindow = 0;
    m_transforms.SetWindowToBox(m_anchorX, m_anchorY, x, y);
    FitWindowToClient();
    Redraw();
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
    rectangle = m_transforms.PrintExtentOf(store == nullptr ? WorldExtents{} : StoreExtents(*store));
}

void CQm1View::DisarmZoomWindow()
{
    m_zoomWindow = 0;
    m_zoomState = 0;
    unsetCursor();
}

}  // namespace qm
