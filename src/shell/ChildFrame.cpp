/*
 * Ties the window's closing to the application, which can refuse it, and frees the frame once a
 * close goes through.
 */
#include "shell/ChildFrame.h"

#include "shell/Qm1App.h"
#include "shell/QmSuperView.h"

#include <QCloseEvent>

namespace qm {

CChildFrame::CChildFrame(CQm1App& app, CQmSuperView* view) : app_(app), view_(view)
{
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!app_.CloseViewFrame(*this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace qm
