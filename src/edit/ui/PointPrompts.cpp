/*
 * Runs the point dialogs and hands back their outcome: cancelling the add dialog leaves the
 * caller's request untouched, while the duplicate number dialog gives its answer however it was
 * closed.
 */
#include "edit/ui/PointPrompts.h"

#include "edit/ui/AddPointDlg.h"
#include "edit/ui/DuplicatePointDlg.h"

#include <QApplication>

namespace qm {

bool QtAddPointPrompt::Ask(AddPointRequest& request)
{
    CAddPointDlg dialog(request, request.distanceUnit, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request = dialog.Request();
    return true;
}

DuplicateNumberAnswer QtDuplicateNumberPrompt::Ask(CPointStore& store, int existingNumber)
{
    CDuplicatePointDlg dialog(store, existingNumber, QApplication::activeWindow());
    dialog.exec();
    return dialog.Answer();
}

}  // namespace qm
