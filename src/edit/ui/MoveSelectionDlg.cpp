#include "edit/ui/MoveSelectionDlg.h"

#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/PointTransforms.h"
#include "jobdb/PointStore.h"

#include <QKeyEvent>

namespace qm {

CMoveSelectionDlg::CMoveSelectionDlg(const CalculationSetting& setting, EnterKey enter, QWidget* parent)
    : CCalculationDialog(setting, parent), enter_(enter)
{
    Document().SortPointSelection(0, false);
    // The points are about to move: the extents are found again at the next query.
    Store().MarkExtentsStale();
}

void CMoveSelectionDlg::MoveSelectionAndClose(const PlaneMotion& motion)
{
    MoveSelectedPoints(Store(), Document().GetSelectedPoints(), motion);
    // Moved points move their strings too, whose labels are placed again.
    Document().UpdateAllViews(kHintJobData);
    OnCancel();
}

void CMoveSelectionDlg::keyPressEvent(QKeyEvent* event)
{
    if (enter_ == EnterKey::RunsOk && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OnOK();
        event->accept();
        return;
    }
    CCalculationDialog::keyPressEvent(event);
}

}  // namespace qm
