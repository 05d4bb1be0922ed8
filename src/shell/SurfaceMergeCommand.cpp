/*
 * Runs the merge dialog and, once it is accepted, points the plan view at the merged surface and
 * has the view form and redraw it.
 */
#include "shell/SurfaceMergeCommand.h"

#include "document/Qm1Doc.h"
#include "document/ViewDisplaySettings.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "surface/ui/MergeSurfacesDlg.h"

#include <QApplication>

namespace qm {

void RunMergeSurfaces(CQm1Doc& document)
{
    CMergeSurfacesDlg dialog(document, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The cast gives null both when no plan view is found and when the one found is of another
    // type; either way the dialog has already been accepted by then.
    auto* view = dynamic_cast<CQm1View*>(document.FindPlanView());
    if (view == nullptr) {
        UiServices::Current().Message("If you wan't a model formed you need a plan view shown",
                                      MessageIcon::Information);
        return;
    }
    // Form Model forms the view's surface: the merged one, which the document holds now.
    view->DisplaySettings().m_surfaceNumber = dialog.m_merged;
    view->OnFormModel();
    view->InvalidateView();
}

}  // namespace qm
