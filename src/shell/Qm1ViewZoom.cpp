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
    KeepPreviousWindow();
    if (!SetWindowToExtents(StoreExtents(*store)))
        return;
    FitWindowToClient();
    if (PreviousWindow().maxE > kUnsetLimit)
        KeepPreviousWindow();
}

void CQm1View::FitWindowToClient()
{
    if (Store() == nullptr || width() < 2 || height() < 2)
        return;
    // Zooming to the extents fits the window already.
    if (IsWindowUnset()) {
        ZoomToExtents();
        return;
    }
    FitWindowTo(width(), height());
}

void CQm1View::ZoomToBox(int x, int y)
{
    KeepPreviousWindow();
    m_zoomWindow = 0;
    SetWindowToBox(m_anchorX, m_anchorY, x, y);
    FitWindowToClient();
    Redraw();
}

void CQm1View::ZoomPrevious()
{
    SwapWithPreviousWindow();
}

void CQm1View::ZoomMagnification()
{
    KeepPreviousWindow();
    CZoomMagnificationDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        Magnify(dialog.Factor());
}

void CQm1View::ComputePrintExtent(DcRect& rectangle)
{
    CPointStore* store = Store();
    rectangle = PrintExtentOf(store == nullptr ? WorldExtents{} : StoreExtents(*store));
}

void CQm1View::DisarmZoomWindow()
{
    m_zoomWindow = 0;
    m_zoomState = 0;
    unsetCursor();
}

}  // namespace qm
