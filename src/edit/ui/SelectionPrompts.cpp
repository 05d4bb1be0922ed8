/*
 * Runs the two selection dialogs and turns their outcome into an optional: the user's answer after
 * OK, nothing after Cancel or closing the window.
 */
#include "edit/ui/SelectionPrompts.h"

#include "edit/ui/SelectRangeDlg.h"
#include "edit/ui/SelectedPointsDlg.h"

#include <QApplication>

namespace qm {

std::optional<SelectionCombine> QtSelectedPointsPrompt::Ask()
{
    CSelectedPointsDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

std::optional<PointRangeCriteria> QtPointRangePrompt::Ask(CPointStore& store, int distanceUnit,
                                                          int coordinateOrder)
{
    CSelectRangeDlg dialog(store, distanceUnit, coordinateOrder, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Criteria reads the widgets, so it is called while the local dialog still exists.
    return dialog.Criteria();
}

}  // namespace qm
